/*
 * Checks the settings page TabSettings, built by PageFixture on an empty store. It covers what the
 * controls show for fresh, planted and unknown stored values, what each control writes, and which
 * of tabVisibilityChanged, hotkeyChanged, requestUpdateCheck and settingsReset each action emits.
 * It also covers the hotkey capture's refusal messages and the reset. openPage() runs an optional
 * plant step before the page is built, so the page sees the planted values. showForm() expands the
 * section that holds the form, which starts collapsed, before a test clicks or types into it.
 * init() and cleanup() clear qApp's style sheet, because choosing a theme sets it on the
 * application, which outlives each page.
 */
#include "app/HotkeyCapture.h"
#include "app/TabSettings.h"
#include "app/Themes.h"
#include "common/PageFixture.h"
#include "common/UserActions.h"
#include "core/AppVersion.h"
#include "widgets/CollapsibleSection.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <functional>

// The settings page: what it shows for a store, what each control writes,
// the signals it sends to the main window and the reset.
class TestTabSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void freshStoreShowsDefaultsAndWritesNothing();
    void storedValuesAreShown();
    void unknownStoredValuesFallBack();
    void formIsInsideCollapsedSection();
    void formRowsInOrder();
    void listItemsInOrder_data();
    void listItemsInOrder();
    void listChangesAreStored_data();
    void listChangesAreStored();
    void choosingThemeStoresAndAppliesIt_data();
    void choosingThemeStoresAndAppliesIt();
    void autoUpdateBoxIsStored();
    void checkUpdatesButtonRequestsCheck();
    void tabBoxStoresAndAnnounces_data();
    void tabBoxStoresAndAnnounces();
    void capturedHotkeyIsAnnounced();
    void typingKeyIsRefusedBesideButton_data();
    void typingKeyIsRefusedBesideButton();
    void escapeCancelsCaptureAndClearsRefusal_data();
    void escapeCancelsCaptureAndClearsRefusal();
    void resetRestoresEveryPreference();
    void resetOnFreshStoreStillAnnounces();
    void hotkeyRegistrationIsShownNextToButton();

private:
    // Builds the page on an empty store that plant() fills first.
    [[nodiscard]] bool openPage(const std::function<void()> &plant = {});
    // qFatal ends the whole run, so every name passed here must exist on the page.
    template <typename T> T *child(const QString &name) const
    {
        T *widget = fixture.find<T>(name);
        if (!widget)
            qFatal("no child %s", qUtf8Printable(name));
        return widget;
    }
    // Opens the section that holds the form, as a user does.
    [[nodiscard]] bool showForm();

    // Owns the page and the message box recorder read through fixture.boxes.
    PageFixture<TabSettings> fixture;
    // A non-owning pointer into fixture.page, nulled in cleanup() after the fixture closes.
    TabSettings *page = nullptr;
};

using StoreFixture::rawStore;

// The five pages that have a visibility check box on the form, in display order. The check boxes
// carry these keys as object names; tab_settings has none.
const QStringList kTabKeys = { QStringLiteral("tab_electrical"), QStringLiteral("tab_heater"),
    QStringLiteral("tab_ten"), QStringLiteral("tab_cable"), QStringLiteral("tab_comments") };

void TestTabSettings::init() { qApp->setStyleSheet(QString()); }

void TestTabSettings::cleanup()
{
    fixture.close();
    page = nullptr;
    qApp->setStyleSheet(QString());
}

bool TestTabSettings::openPage(const std::function<void()> &plant)
{
    // The plant step runs inside the factory, right before the page is constructed on the store it
    // filled.
    const bool opened = fixture.open(
        [plant] {
            if (plant)
                plant();
            return std::make_unique<TabSettings>();
        },
        QSize(700, 900));
    // Set even when opening failed, so the caller's QVERIFY is what stops the test.
    page = fixture.page.get();
    return opened;
}

// Expands the first CollapsibleSection found under the page.
bool TestTabSettings::showForm() { return UserActions::expand(page->findChild<CollapsibleSection *>()); }

void TestTabSettings::freshStoreShowsDefaultsAndWritesNothing()
{
    QVERIFY(openPage());
    QCOMPARE(child<QComboBox>("themeList")->currentText(), QStringLiteral("Тёмная"));
    // The empty store's code 33 is labelled PgUp.
    QCOMPARE(child<HotkeyCapture>("hotkeyButton")->text(), QStringLiteral("PgUp"));
    QCOMPARE(child<HotkeyCapture>("hotkeyButton")->virtualKeyCode(), 33);
    QCOMPARE(child<QComboBox>("defaultTabList")->currentText(), QStringLiteral("Нагреватель"));
    QCOMPARE(child<QComboBox>("minimizeList")->currentText(), QStringLiteral("Свернуть в трей"));
    QCOMPARE(child<QComboBox>("closeList")->currentText(), QStringLiteral("Скрыть в трей"));
    QCOMPARE(child<QCheckBox>("autoUpdateBox")->text(), QStringLiteral("Проверять обновления при запуске"));
    QVERIFY(child<QCheckBox>("autoUpdateBox")->isChecked());

    const QList<QCheckBox *> tabBoxes = child<QGroupBox>("tabBoxesGroup")->findChildren<QCheckBox *>();
    QStringList captions;
    for (QCheckBox *box : tabBoxes) {
        captions << box->text();
        QVERIFY(box->isChecked());
    }
    QCOMPARE(captions,
        (QStringList { QStringLiteral("Электрика"), QStringLiteral("Нагреватель"), QStringLiteral("ТЭН"),
            QStringLiteral("Кабельные ввода"), QStringLiteral("Важные замечания") }));
    QCOMPARE(child<QGroupBox>("tabBoxesGroup")->title(), QStringLiteral("Отображаемые вкладки"));
    // The version line uses kAppVersion.
    QCOMPARE(child<QLabel>("versionLabel")->text(), QStringLiteral("Версия программы: ") + kAppVersion);
    QCOMPARE(child<QPushButton>("checkUpdatesButton")->text(), QStringLiteral("Проверить обновления"));
    QCOMPARE(child<QPushButton>("resetButton")->text(), QStringLiteral("Сбросить настройки"));

    // Building and showing the page writes nothing to the store and applies no style sheet.
    QCOMPARE(rawStore()->allKeys(), QStringList());
    QCOMPARE(qApp->styleSheet(), QString());
}

void TestTabSettings::storedValuesAreShown()
{
    QVERIFY(openPage([] {
        const std::unique_ptr<QSettings> store = rawStore();
        store->setValue(QStringLiteral("theme"), QStringLiteral("KSV"));
        // 119 is stored without going through the capture; a page built on it labels it VK_119
        // rather than by the key's name.
        store->setValue(QStringLiteral("hotkey_code"), 119);
        store->setValue(QStringLiteral("default_tab"), QStringLiteral("tab_settings"));
        store->setValue(QStringLiteral("on_minimize"), QStringLiteral("minimize"));
        store->setValue(QStringLiteral("on_close"), QStringLiteral("quit"));
        store->setValue(QStringLiteral("autoUpdate"), false);
        store->setValue(QStringLiteral("tab_ten"), false);
    }));
    QCOMPARE(child<QComboBox>("themeList")->currentText(), QStringLiteral("КЕСТРИВА"));
    QCOMPARE(child<HotkeyCapture>("hotkeyButton")->text(), QStringLiteral("VK_119"));
    QCOMPARE(child<HotkeyCapture>("hotkeyButton")->virtualKeyCode(), 119);
    // tab_settings can be the default tab although it has no visibility box.
    QCOMPARE(child<QComboBox>("defaultTabList")->currentText(), QStringLiteral("Настройки"));
    QCOMPARE(child<QComboBox>("minimizeList")->currentText(), QStringLiteral("Свернуть в панель задач"));
    QCOMPARE(child<QComboBox>("closeList")->currentText(), QStringLiteral("Выйти из программы"));
    QVERIFY(!child<QCheckBox>("autoUpdateBox")->isChecked());
    // The check boxes are found by their tab key as object name.
    QVERIFY(!child<QCheckBox>("tab_ten")->isChecked());
    QVERIFY(child<QCheckBox>("tab_heater")->isChecked());
}

void TestTabSettings::unknownStoredValuesFallBack()
{
    QVERIFY(openPage([] {
        const std::unique_ptr<QSettings> store = rawStore();
        store->setValue(QStringLiteral("theme"), QStringLiteral("neon"));
        store->setValue(QStringLiteral("default_tab"), QStringLiteral("tab_unknown"));
        store->setValue(QStringLiteral("on_minimize"), QStringLiteral("vanish"));
        store->setValue(QStringLiteral("on_close"), QStringLiteral("explode"));
    }));
    QCOMPARE(child<QComboBox>("themeList")->currentText(), QStringLiteral("Тёмная"));
    // An unknown default tab shows the first item, whereas an unknown theme shows the dark one.
    QCOMPARE(child<QComboBox>("defaultTabList")->currentText(), QStringLiteral("Электрика"));
    // An unknown minimize or close value leaves its list with no current item, index -1 and empty
    // text, rather than a default.
    QCOMPARE(child<QComboBox>("minimizeList")->currentIndex(), -1);
    QCOMPARE(child<QComboBox>("closeList")->currentIndex(), -1);
    QCOMPARE(child<QComboBox>("closeList")->currentText(), QString());
    // Showing the fallback does not write it.
    QCOMPARE(rawStore()->value(QStringLiteral("theme")).toString(), QStringLiteral("neon"));
    QCOMPARE(rawStore()->value(QStringLiteral("on_close")).toString(), QStringLiteral("explode"));
}

void TestTabSettings::formIsInsideCollapsedSection()
{
    QVERIFY(openPage());
    auto *section = page->findChild<CollapsibleSection *>();
    QVERIFY(section);
    QVERIFY(!section->isExpanded());
    QCOMPARE(section->headerButton()->text(), QStringLiteral("▶ Настройки интерфейса и обновлений"));
    QVERIFY(section->isAncestorOf(child<HotkeyCapture>("hotkeyButton")));
    QVERIFY(section->isAncestorOf(child<QPushButton>("resetButton")));
    QVERIFY(!section->isAncestorOf(child<QLabel>("versionLabel")));
}

void TestTabSettings::formRowsInOrder()
{
    QVERIFY(openPage());
    // The form layout is reached through the widget that holds the theme list.
    auto *form = child<QComboBox>("themeList")->parentWidget()->findChild<QFormLayout *>();
    QVERIFY(form);

    // Each row as (label text, object name of the control it holds); rows
    // without a label hold an empty text, the group box spans both columns.
    const QList<QPair<QString, QString>> expected = {
        { QStringLiteral("Тема:"), QStringLiteral("themeList") },
        { QStringLiteral("Горячая клавиша сворачивания:"), QStringLiteral("hotkeyButton") },
        { QStringLiteral("Вкладка по умолчанию:"), QStringLiteral("defaultTabList") },
        { QStringLiteral("При сворачивании окна:"), QStringLiteral("minimizeList") },
        { QStringLiteral("При закрытии окна:"), QStringLiteral("closeList") },
        { QString(), QStringLiteral("autoUpdateBox") },
        { QString(), QStringLiteral("checkUpdatesButton") },
        { QString(), QStringLiteral("tabBoxesGroup") },
        { QString(), QStringLiteral("resetButton") },
    };
    QCOMPARE(form->rowCount(), expected.size());
    for (int row = 0; row < form->rowCount(); ++row) {
        // A row without a label has no label item, which is compared as empty text.
        QLayoutItem *labelItem = form->itemAt(row, QFormLayout::LabelRole);
        const auto *label = labelItem ? qobject_cast<QLabel *>(labelItem->widget()) : nullptr;
        QCOMPARE(label ? label->text() : QString(), expected.at(row).first);

        QLayoutItem *fieldItem = form->itemAt(row, QFormLayout::FieldRole);
        // Rows that span both columns keep their widget in SpanningRole instead of FieldRole.
        if (!fieldItem)
            fieldItem = form->itemAt(row, QFormLayout::SpanningRole);
        QVERIFY(fieldItem && fieldItem->widget());
        QWidget *control = child<QWidget>(expected.at(row).second);
        // A control may be the row's widget itself or sit inside it, as the tab check boxes sit
        // inside their group box.
        QVERIFY2(fieldItem->widget() == control || fieldItem->widget()->isAncestorOf(control),
            qUtf8Printable(expected.at(row).second));
    }
    // Row 7, the tab boxes group, must span both columns.
    QVERIFY(form->itemAt(7, QFormLayout::SpanningRole));
}

void TestTabSettings::listItemsInOrder_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("values");
    QTest::newRow("theme") << "themeList" << QStringList { "Тёмная", "Светлая", "КЕСТРИВА" }
                           << QStringList { "dark", "light", "KSV" };
    QTest::newRow("default tab") << "defaultTabList"
                                 << QStringList { "Электрика", "Нагреватель", "ТЭН", "Кабельные ввода",
                                        "Важные замечания", "Настройки" }
                                 << QStringList { "tab_electrical", "tab_heater", "tab_ten", "tab_cable",
                                        "tab_comments", "tab_settings" };
    QTest::newRow("minimize") << "minimizeList"
                              << QStringList { "Свернуть в трей", "Свернуть в панель задач" }
                              << QStringList { "hide", "minimize" };
    QTest::newRow("close") << "closeList" << QStringList { "Скрыть в трей", "Выйти из программы" }
                           << QStringList { "hide", "quit" };
}

void TestTabSettings::listItemsInOrder()
{
    QFETCH(QString, list);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, values);
    QVERIFY(openPage());
    auto *combo = child<QComboBox>(list);
    QStringList shownCaptions;
    QStringList storedValues;
    for (int i = 0; i < combo->count(); ++i) {
        shownCaptions << combo->itemText(i);
        // Each item's data holds the value written to the store; the caption is only what is
        // shown.
        storedValues << combo->itemData(i).toString();
    }
    QCOMPARE(shownCaptions, captions);
    QCOMPARE(storedValues, values);
}

void TestTabSettings::listChangesAreStored_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::newRow("default tab settings") << "defaultTabList"
                                          << "Настройки"
                                          << "default_tab"
                                          << "tab_settings";
    QTest::newRow("default tab notes") << "defaultTabList"
                                       << "Важные замечания"
                                       << "default_tab"
                                       << "tab_comments";
    QTest::newRow("minimize to taskbar") << "minimizeList"
                                         << "Свернуть в панель задач"
                                         << "on_minimize"
                                         << "minimize";
    QTest::newRow("close quits") << "closeList"
                                 << "Выйти из программы"
                                 << "on_close"
                                 << "quit";
}

void TestTabSettings::listChangesAreStored()
{
    QFETCH(QString, list);
    QFETCH(QString, caption);
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QVERIFY(openPage());
    QSignalSpy visibility(page, &TabSettings::tabVisibilityChanged);
    QSignalSpy hotkey(page, &TabSettings::hotkeyChanged);
    QVERIFY(showForm());

    auto *combo = child<QComboBox>(list);
    combo->setFocus();
    const int target = combo->findText(caption);
    QVERIFY(target >= 0);
    // Arrow keys move one item per press, so intermediate items are chosen and written on the way.
    // The checks below show only the final one remains.
    while (combo->currentIndex() != target)
        QTest::keyClick(combo, combo->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);

    QCOMPARE(rawStore()->value(key).toString(), stored);
    // Only the list's own key is written; no other preference is touched.
    QCOMPARE(rawStore()->allKeys(), QStringList { key });
    // Neither the tab visibility signal nor the hotkey signal may fire for a list change.
    QCOMPARE(visibility.count(), 0);
    QCOMPARE(hotkey.count(), 0);
}

void TestTabSettings::choosingThemeStoresAndAppliesIt_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("name");
    QTest::newRow("light") << "Светлая"
                           << "light";
    QTest::newRow("KSV") << "КЕСТРИВА"
                         << "KSV";
}

void TestTabSettings::choosingThemeStoresAndAppliesIt()
{
    QFETCH(QString, caption);
    QFETCH(QString, name);
    QVERIFY(openPage());
    QVERIFY(showForm());
    auto *themes = child<QComboBox>("themeList");
    // Set programmatically rather than by the user; the page still stores and applies the theme.
    themes->setCurrentIndex(themes->findText(caption));
    QCOMPARE(rawStore()->value(QStringLiteral("theme")).toString(), name);
    // A guard, so that the next compare cannot pass with both sheets empty.
    QVERIFY(!themeSheetText(name).isEmpty());
    QCOMPARE(qApp->styleSheet(), themeSheetText(name));

    // Back to the dark theme: the new sheet replaces the previous one.
    themes->setCurrentIndex(themes->findText(QStringLiteral("Тёмная")));
    QCOMPARE(rawStore()->value(QStringLiteral("theme")).toString(), QStringLiteral("dark"));
    QCOMPARE(qApp->styleSheet(), themeSheetText(QStringLiteral("dark")));
}

void TestTabSettings::autoUpdateBoxIsStored()
{
    QVERIFY(openPage());
    QVERIFY(showForm());
    auto *box = child<QCheckBox>("autoUpdateBox");
    // Clicks 8 pixels in from the left, halfway down the box.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    QVERIFY(!box->isChecked());
    QCOMPARE(rawStore()->value(QStringLiteral("autoUpdate")).toBool(), false);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    QCOMPARE(rawStore()->value(QStringLiteral("autoUpdate")).toBool(), true);
}

void TestTabSettings::checkUpdatesButtonRequestsCheck()
{
    QVERIFY(openPage());
    QVERIFY(showForm());
    QSignalSpy requested(page, &TabSettings::requestUpdateCheck);
    QTest::mouseClick(child<QPushButton>("checkUpdatesButton"), Qt::LeftButton);
    QCOMPARE(requested.count(), 1);
    // Asking for an update check writes nothing.
    QCOMPARE(rawStore()->allKeys(), QStringList());
}

void TestTabSettings::tabBoxStoresAndAnnounces_data()
{
    QTest::addColumn<QString>("key");
    // One data row per tab key, named after the key.
    for (const QString &key : kTabKeys)
        QTest::newRow(qUtf8Printable(key)) << key;
}

void TestTabSettings::tabBoxStoresAndAnnounces()
{
    QFETCH(QString, key);
    QVERIFY(openPage());
    QVERIFY(showForm());
    QSignalSpy visibility(page, &TabSettings::tabVisibilityChanged);
    auto *box = child<QCheckBox>(key);

    // Each click writes the key once and emits one visibility change; the first click hides the
    // tab, the second shows it again.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    QCOMPARE(rawStore()->value(key).toBool(), false);
    QCOMPARE(visibility.count(), 1);
    QCOMPARE(rawStore()->allKeys(), QStringList { key });

    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    QCOMPARE(rawStore()->value(key).toBool(), true);
    QCOMPARE(visibility.count(), 2);
}

void TestTabSettings::capturedHotkeyIsAnnounced()
{
    QVERIFY(openPage());
    QVERIFY(showForm());
    QSignalSpy hotkey(page, &TabSettings::hotkeyChanged);
    auto *button = child<HotkeyCapture>("hotkeyButton");
    // The click starts capture, and the next allowed key is taken.
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::keyClick(button, Qt::Key_F8);
    QCOMPARE(hotkey.count(), 1);
    QCOMPARE(button->text(), QStringLiteral("F8"));
    // F8 is stored as code 119 and labelled F8 on the button that captured it.
    QCOMPARE(rawStore()->value(QStringLiteral("hotkey_code")).toInt(), 119);

    // A page built afterwards labels the stored code.
    TabSettings later;
    // A page built afterwards has only the code, so it labels 119 as VK_119.
    QCOMPARE(
        later.findChild<HotkeyCapture *>(QStringLiteral("hotkeyButton"))->text(), QStringLiteral("VK_119"));
}

void TestTabSettings::typingKeyIsRefusedBesideButton_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("keyLabel");
    // Each key here is one used for typing. keyLabel is how the refusal names it.
    QTest::newRow("letter") << int(Qt::Key_A) << QStringLiteral("A");
    QTest::newRow("digit") << int(Qt::Key_1) << QStringLiteral("1");
    QTest::newRow("Space") << int(Qt::Key_Space) << QStringLiteral("Space");
    QTest::newRow("Enter") << int(Qt::Key_Return) << QStringLiteral("Return");
    QTest::newRow("Tab") << int(Qt::Key_Tab) << QStringLiteral("Tab");
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << QStringLiteral("Backspace");
}

void TestTabSettings::typingKeyIsRefusedBesideButton()
{
    QFETCH(int, key);
    QFETCH(QString, keyLabel);
    QVERIFY(openPage());
    QVERIFY(showForm());
    QSignalSpy hotkey(page, &TabSettings::hotkeyChanged);
    auto *button = child<HotkeyCapture>("hotkeyButton");
    auto *status = child<QLabel>("hotkeyStatus");

    QTest::mouseClick(button, Qt::LeftButton);
    QTest::keyClick(button, Qt::Key(key));
    // A refused key shows the status label beside the button.
    QVERIFY(status->isVisible());
    QCOMPARE(status->text(),
        QStringLiteral(
            "«%1» нужна для ввода текста. Выберите F1–F12, Pause, Insert, Home, End, PgUp или PgDn; "
            "Esc — отмена.")
            .arg(keyLabel));
    QCOMPARE(hotkey.count(), 0);
    // A refused key is neither stored nor announced.
    QVERIFY(!rawStore()->contains(QStringLiteral("hotkey_code")));

    // The button still waits; an allowed key is taken and the message goes.
    QTest::keyClick(button, Qt::Key_F8);
    QCOMPARE(hotkey.count(), 1);
    QCOMPARE(rawStore()->value(QStringLiteral("hotkey_code")).toInt(), 119);
    QVERIFY(!status->isVisible());
}

void TestTabSettings::escapeCancelsCaptureAndClearsRefusal_data()
{
    // When true, the page is already showing the refused-registration message before the capture
    // begins.
    QTest::addColumn<bool>("keyWasTaken");
    QTest::addColumn<QString>("statusAfter");
    QTest::newRow("registered key: nothing to say") << false << QString();
    QTest::newRow("key taken by another program: said again")
        << true
        << QStringLiteral("Клавиша не зарегистрирована: она занята другой программой или недоступна.");
}

void TestTabSettings::escapeCancelsCaptureAndClearsRefusal()
{
    QFETCH(bool, keyWasTaken);
    QFETCH(QString, statusAfter);
    // Code 19 is planted before the page is built; the button labels it Pause.
    QVERIFY(openPage([] { rawStore()->setValue(QStringLiteral("hotkey_code"), 19); }));
    QVERIFY(showForm());
    if (keyWasTaken)
        page->showHotkeyRegistration(GlobalHotkey::Registration::Refused);
    QSignalSpy hotkey(page, &TabSettings::hotkeyChanged);
    auto *button = child<HotkeyCapture>("hotkeyButton");
    auto *status = child<QLabel>("hotkeyStatus");

    QTest::mouseClick(button, Qt::LeftButton);
    // Q is refused first, so that Escape has a refusal message to clear.
    QTest::keyClick(button, Qt::Key_Q);
    QVERIFY(status->isVisible());
    QTest::keyClick(button, Qt::Key_Escape);

    // Escape restores the status that was shown before the capture: empty and hidden for a
    // registered key, the refusal text when the key was taken.
    QCOMPARE(status->isVisible(), !statusAfter.isEmpty());
    QCOMPARE(status->text(), statusAfter);
    QCOMPARE(button->text(), QStringLiteral("Pause"));
    QCOMPARE(button->virtualKeyCode(), 19);
    QCOMPARE(rawStore()->value(QStringLiteral("hotkey_code")).toInt(), 19);
    // Escape keeps the planted code, stores nothing new and emits no hotkey change.
    QCOMPARE(hotkey.count(), 0);
}

void TestTabSettings::resetRestoresEveryPreference()
{
    QVERIFY(openPage([] {
        const std::unique_ptr<QSettings> store = rawStore();
        store->setValue(QStringLiteral("theme"), QStringLiteral("light"));
        store->setValue(QStringLiteral("hotkey_code"), 119);
        store->setValue(QStringLiteral("default_tab"), QStringLiteral("tab_ten"));
        store->setValue(QStringLiteral("on_minimize"), QStringLiteral("minimize"));
        // An unknown close action is planted to show that the reset overwrites it too.
        store->setValue(QStringLiteral("on_close"), QStringLiteral("nonsense"));
        store->setValue(QStringLiteral("autoUpdate"), false);
        store->setValue(QStringLiteral("tab_ten"), false);
        store->setValue(QStringLiteral("tab_cable"), false);
        // A key that is not a preference, which the reset must remove.
        store->setValue(QStringLiteral("stray_key"), 5);
    }));
    QVERIFY(showForm());
    QSignalSpy visibility(page, &TabSettings::tabVisibilityChanged);
    QSignalSpy hotkey(page, &TabSettings::hotkeyChanged);
    QSignalSpy reset(page, &TabSettings::settingsReset);

    // The reset acts at once; the only box recorded is an information box with an Ok button.
    QTest::mouseClick(child<QPushButton>("resetButton"), Qt::LeftButton);

    QCOMPARE(fixture.boxes->boxes.size(), 1);
    QCOMPARE(fixture.boxes->boxes.first().icon, QMessageBox::Information);
    QCOMPARE(fixture.boxes->boxes.first().title, QStringLiteral("Сброс"));
    QCOMPARE(fixture.boxes->boxes.first().text, QStringLiteral("Настройки сброшены по умолчанию."));
    QCOMPARE(fixture.boxes->boxes.first().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));

    // After the reset the theme list shows КЕСТРИВА, not the dark theme that an empty store shows.
    QCOMPARE(child<QComboBox>("themeList")->currentText(), QStringLiteral("КЕСТРИВА"));
    QCOMPARE(child<HotkeyCapture>("hotkeyButton")->text(), QStringLiteral("PgUp"));
    QCOMPARE(child<HotkeyCapture>("hotkeyButton")->virtualKeyCode(), 33);
    QCOMPARE(child<QComboBox>("defaultTabList")->currentText(), QStringLiteral("Нагреватель"));
    QCOMPARE(child<QComboBox>("minimizeList")->currentText(), QStringLiteral("Свернуть в трей"));
    QCOMPARE(child<QComboBox>("closeList")->currentText(), QStringLiteral("Скрыть в трей"));
    QVERIFY(child<QCheckBox>("autoUpdateBox")->isChecked());
    for (const QString &key : kTabKeys)
        QVERIFY2(child<QCheckBox>(key)->isChecked(), qUtf8Printable(key));

    const std::unique_ptr<QSettings> store = rawStore();
    // The reset writes its own theme value, which differs from the default read from an empty
    // store.
    QCOMPARE(store->value(QStringLiteral("theme")).toString(), QStringLiteral("KSV"));
    QCOMPARE(store->value(QStringLiteral("hotkey_code")).toInt(), 33);
    QCOMPARE(store->value(QStringLiteral("default_tab")).toString(), QStringLiteral("tab_heater"));
    QCOMPARE(store->value(QStringLiteral("on_minimize")).toString(), QStringLiteral("hide"));
    QCOMPARE(store->value(QStringLiteral("on_close")).toString(), QStringLiteral("hide"));
    QCOMPARE(store->value(QStringLiteral("autoUpdate")).toBool(), true);
    for (const QString &key : kTabKeys)
        QCOMPARE(store->value(key).toBool(), true);
    QVERIFY(!store->contains(QStringLiteral("stray_key")));

    // The reset also applies the reset theme's style sheet.
    QCOMPARE(qApp->styleSheet(), themeSheetText(QStringLiteral("KSV")));
    // Two tab boxes were ticked again, then the reset announces once more.
    QCOMPARE(visibility.count(), 3);
    // The hotkey is announced once, on the change from 119 back to 33.
    QCOMPARE(hotkey.count(), 1);
    QCOMPARE(reset.count(), 1);
}

void TestTabSettings::resetOnFreshStoreStillAnnounces()
{
    QVERIFY(openPage());
    QSignalSpy visibility(page, &TabSettings::tabVisibilityChanged);
    QSignalSpy hotkey(page, &TabSettings::hotkeyChanged);
    QSignalSpy reset(page, &TabSettings::settingsReset);
    // Called directly, without a click, on an empty store where every preference already has its
    // default.
    page->resetSettings();
    // No check box changed, yet the reset announces visibility once.
    QCOMPARE(visibility.count(), 1);
    // The hotkey is announced once although the code stays 33.
    QCOMPARE(hotkey.count(), 1);
    QCOMPARE(reset.count(), 1);
    // The information box is still shown.
    QCOMPARE(fixture.boxes->boxes.size(), 1);
    QCOMPARE(rawStore()->value(QStringLiteral("theme")).toString(), QStringLiteral("KSV"));
    QCOMPARE(qApp->styleSheet(), themeSheetText(QStringLiteral("KSV")));
}

void TestTabSettings::hotkeyRegistrationIsShownNextToButton()
{
    QVERIFY(openPage());
    QVERIFY(showForm());
    auto *status = child<QLabel>("hotkeyStatus");
    // With no registration reported, the status label stays hidden.
    QVERIFY(!status->isVisible());

    // Each result replaces the previous message. Refused mentions that the key is taken,
    // Unsupported that it is unavailable.
    page->showHotkeyRegistration(GlobalHotkey::Registration::Refused);
    QVERIFY(status->isVisible());
    QVERIFY(status->text().contains(QStringLiteral("занята")));

    page->showHotkeyRegistration(GlobalHotkey::Registration::Unsupported);
    QVERIFY(status->isVisible());
    QVERIFY(status->text().contains(QStringLiteral("недоступна")));

    // Registered hides the label and empties its text.
    page->showHotkeyRegistration(GlobalHotkey::Registration::Registered);
    QVERIFY(!status->isVisible());
    QCOMPARE(status->text(), QString());
}

QTEST_MAIN(TestTabSettings)
#include "tst_tabsettings.moc"
