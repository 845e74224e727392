/*
 * Opens the whole main window through MainWindowFixture and checks the keys the window handles
 * itself. Digit keys choose tab pages, Escape clears focus, Return and Enter advance the focus,
 * Ctrl+Return runs a calculation, and Up and Down step through combo items and radio buttons.
 * openWindow builds and activates the window, and an optional callback can fill the store before
 * it is built. addFixturePage inserts a page of known controls at tab index 0, so the focus order
 * can be checked apart from the real pages. cleanup closes the window and clears the cached
 * pointers and the application style sheet between tests.
 */
#include "app/MainWindow.h"
#include "app/SettingsStore.h"
#include "common/MainWindowFixture.h"
#include "common/UserActions.h"
#include "widgets/CollapsibleSection.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>

// Keys the main window handles itself: digits switch pages, Escape leaves
// a field, Return and Enter walk the focus chain, Up and Down step through
// list items and radio buttons.
class TestKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void digitSwitchesPage_data();
    void digitSwitchesPage();
    void digitInLineEditIsTyped();
    void digitBeyondShownPagesDoesNothing();
    void digitSixHasNoPage();
    void escapeClearsFocusThenDoesNothing();
    void returnMovesToNextField_data();
    void returnMovesToNextField();
    void ctrlReturnCalculatesWhereReturnMovesOn_data();
    void ctrlReturnCalculatesWhereReturnMovesOn();
    void upDownStepThroughComboItems();
    void upDownMoveFocusAmongRadioButtons();

private:
    // Builds the window, active, on a store without the automatic update
    // check that plant() fills further.
    [[nodiscard]] bool openWindow(const std::function<void()> &plant = {});
    // Finds a QTabWidget below the window, so it is valid only while window is set.
    QTabWidget *tabs() const { return window->findChild<QTabWidget *>(); }
    // A page of the test's own, added to the window, with known controls.
    QWidget *addFixturePage();

    PageFixture<MainWindow> fixture;
    MainWindow *window = nullptr;
    // These pointers are set by addFixturePage and point into the window's widget tree, so they
    // are valid only until cleanup closes the window.
    QLineEdit *firstEdit = nullptr;
    QLineEdit *secondEdit = nullptr;
    QPushButton *button = nullptr;
    QComboBox *combo = nullptr;
    QList<QRadioButton *> radios;
};

// The style sheet is reset on qApp because it belongs to the application, outlives the window, and
// would otherwise reach the next test.
void TestKeyboard::cleanup()
{
    fixture.close();
    window = nullptr;
    radios.clear();
    qApp->setStyleSheet(QString());
}

// window is taken from the fixture even when opening fails, and the window is made active only on
// success, so that key events sent by the tests reach it.
bool TestKeyboard::openWindow(const std::function<void()> &plant)
{
    const bool opened = openMainWindow(fixture, plant);
    window = fixture.page.get();
    if (opened)
        QApplication::setActiveWindow(window);
    return opened;
}

// The layout order of two line edits, the button, the combo and three radios is the focus chain
// that the Return and arrow tests rely on. The first radio is checked so arrow moves can be shown
// to leave the check alone, and inserting at 0 makes the page current.
QWidget *TestKeyboard::addFixturePage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    firstEdit = new QLineEdit;
    secondEdit = new QLineEdit;
    button = new QPushButton(QStringLiteral("Рассчитать"));
    combo = new QComboBox;
    combo->addItems({ QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") });
    layout->addWidget(firstEdit);
    layout->addWidget(secondEdit);
    layout->addWidget(button);
    layout->addWidget(combo);
    for (int i = 0; i < 3; ++i) {
        radios << new QRadioButton(QStringLiteral("option %1").arg(i));
        layout->addWidget(radios.last());
    }
    radios.first()->setChecked(true);
    tabs()->insertTab(0, page, QStringLiteral("fixture"));
    tabs()->setCurrentIndex(0);
    return page;
}

// A digit opens the page at the digit minus one, with or without the keypad modifier, e.g. 3 opens
// index 2.
void TestKeyboard::digitSwitchesPage_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("index");
    QTest::newRow("1 opens Электрика") << int(Qt::Key_1) << int(Qt::NoModifier) << 0;
    QTest::newRow("3 opens ТЭН") << int(Qt::Key_3) << int(Qt::NoModifier) << 2;
    QTest::newRow("5 opens notes") << int(Qt::Key_5) << int(Qt::NoModifier) << 4;
    QTest::newRow("keypad 4 opens cables") << int(Qt::Key_4) << int(Qt::KeypadModifier) << 3;
}

void TestKeyboard::digitSwitchesPage()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, index);
    QVERIFY(openWindow());
    // A plain button holds the focus, so the digit goes to the window's page handling instead of
    // being typed into a field.
    auto *focusButton = new QPushButton(QStringLiteral("focus"), tabs()->currentWidget());
    focusButton->show();
    focusButton->setFocus();
    QTest::keyClick(focusButton, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(tabs()->currentIndex(), index);
}

// In a line edit the digit is typed and the page stays. Later keys are sent straight to the window
// to show that the focused widget decides, and that a focused combo box blocks page switching too.
void TestKeyboard::digitInLineEditIsTyped()
{
    QVERIFY(openWindow());
    addFixturePage();
    firstEdit->setFocus();
    QTest::keyClick(firstEdit, Qt::Key_3);
    QCOMPARE(firstEdit->text(), QStringLiteral("3"));
    QCOMPARE(tabs()->currentIndex(), 0);

    // Even handed straight to the window the digit does not switch pages
    // while a line edit has the focus.
    QTest::keyClick(window, Qt::Key_3);
    QCOMPARE(tabs()->currentIndex(), 0);

    combo->setFocus();
    QTest::keyClick(window, Qt::Key_2);
    QCOMPARE(tabs()->currentIndex(), 0);
}

// The callback turns off four pages in the store before the window is built, leaving two tabs.
// Digits beyond the shown count, such as 3 and 5, are ignored rather than clamped, while 1 still
// opens index 0.
void TestKeyboard::digitBeyondShownPagesDoesNothing()
{
    QVERIFY(openWindow([] {
        for (const char *key : { "tab_electrical", "tab_heater", "tab_ten", "tab_cable" })
            StoreFixture::rawStore()->setValue(QLatin1String(key), false);
    }));
    QCOMPARE(tabs()->count(), 2);
    tabs()->setCurrentIndex(1);
    tabs()->currentWidget()->setFocus();
    QTest::keyClick(window, Qt::Key_5);
    QCOMPARE(tabs()->currentIndex(), 1);
    QTest::keyClick(window, Qt::Key_3);
    QCOMPARE(tabs()->currentIndex(), 1);
    QTest::keyClick(window, Qt::Key_1);
    QCOMPARE(tabs()->currentIndex(), 0);
}

// 6 is past the page digits and leaves index 0 current even with the window itself focused.
void TestKeyboard::digitSixHasNoPage()
{
    QVERIFY(openWindow());
    tabs()->setCurrentIndex(0);
    window->setFocus();
    QTest::keyClick(window, Qt::Key_6);
    QCOMPARE(tabs()->currentIndex(), 0);
}

// Escape in a field drops the focus entirely, leaving no focus widget. A second Escape with
// nothing focused must neither focus anything nor hide the window.
void TestKeyboard::escapeClearsFocusThenDoesNothing()
{
    QVERIFY(openWindow());
    addFixturePage();
    firstEdit->setFocus();
    QVERIFY(firstEdit->hasFocus());
    QTest::keyClick(firstEdit, Qt::Key_Escape);
    QVERIFY(!firstEdit->hasFocus());
    QCOMPARE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(window, Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), nullptr);
    QVERIFY(window->isVisible());
}

void TestKeyboard::returnMovesToNextField_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
}

// Return and keypad Enter both follow the layout order: from the first edit to the second, then to
// the button.
void TestKeyboard::returnMovesToNextField()
{
    QFETCH(int, key);
    QVERIFY(openWindow());
    addFixturePage();
    firstEdit->setFocus();
    QTest::keyClick(firstEdit, Qt::Key(key));
    QCOMPARE(QApplication::focusWidget(), secondEdit);
    QTest::keyClick(secondEdit, Qt::Key(key));
    QCOMPARE(QApplication::focusWidget(), button);
}

// On the currentPower field of page 0, plain Return moves to currentVoltage and leaves the result
// label empty. Ctrl+Return stays on the field and calculates, which with the empty input shows the
// error text.
void TestKeyboard::ctrlReturnCalculatesWhereReturnMovesOn_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("focusAfter");
    QTest::addColumn<QString>("result");

    QTest::newRow("Return moves to the next field")
        << int(Qt::NoModifier) << QStringLiteral("currentVoltage") << QString();
    QTest::newRow("Ctrl+Return calculates and stays")
        << int(Qt::ControlModifier) << QStringLiteral("currentPower")
        << QStringLiteral("Ошибка: проверьте ввод!");
}

void TestKeyboard::ctrlReturnCalculatesWhereReturnMovesOn()
{
    QFETCH(int, modifiers);
    QFETCH(QString, focusAfter);
    QFETCH(QString, result);
    QVERIFY(openWindow());
    tabs()->setCurrentIndex(0);
    auto *power = window->findChild<QLineEdit *>(QStringLiteral("currentPower"));
    QVERIFY(power);
    // The power field may sit inside a collapsed section, so each collapsed section holding it is
    // expanded first, letting the field take focus.
    for (CollapsibleSection *section : window->findChildren<CollapsibleSection *>()) {
        if (section->isAncestorOf(power) && !section->isExpanded())
            QVERIFY(UserActions::expand(section));
    }
    power->setFocus();
    QTRY_VERIFY(power->hasFocus());
    QTest::keyClick(power, Qt::Key_Return, Qt::KeyboardModifiers(modifiers));
    // QTRY_COMPARE polls because the focus change after the key is delivered through the event
    // loop.
    QTRY_COMPARE(QApplication::focusWidget()->objectName(), focusAfter);
    QCOMPARE(window->findChild<QLabel *>(QStringLiteral("currentResult"))->text(), result);
}

// Down and Up sent to the window move the focused combo's index by one and stop at the ends
// without wrapping: three Downs from 0 end at 2, and three Ups from 2 end at 0.
void TestKeyboard::upDownStepThroughComboItems()
{
    QVERIFY(openWindow());
    addFixturePage();
    combo->setFocus();
    combo->setCurrentIndex(0);
    // The window's own handling, as for a list that leaves the key unused.
    QTest::keyClick(window, Qt::Key_Down);
    QCOMPARE(combo->currentIndex(), 1);
    QTest::keyClick(window, Qt::Key_Down);
    QTest::keyClick(window, Qt::Key_Down);
    QCOMPARE(combo->currentIndex(), 2);
    QTest::keyClick(window, Qt::Key_Up);
    QCOMPARE(combo->currentIndex(), 1);
    QTest::keyClick(window, Qt::Key_Up);
    QTest::keyClick(window, Qt::Key_Up);
    QCOMPARE(combo->currentIndex(), 0);
}

// Arrows move only the focus among the radio buttons and never the check. all holds every radio in
// the window; it shows that the fixture's last radio is the window's last, so Down there keeps the
// focus in place.
void TestKeyboard::upDownMoveFocusAmongRadioButtons()
{
    QVERIFY(openWindow());
    addFixturePage();
    QList<QRadioButton *> all = window->findChildren<QRadioButton *>();
    const int first = all.indexOf(radios.first());
    QVERIFY(first >= 0);

    radios.first()->setFocus();
    QTest::keyClick(window, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), radios.at(1));
    QVERIFY(radios.first()->isChecked());
    QVERIFY(!radios.at(1)->isChecked());

    QTest::keyClick(window, Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), radios.first());
    QVERIFY(radios.first()->isChecked());

    // The fixture page was added last, so its last button is the last of
    // the whole window and has no successor.
    QCOMPARE(all.last(), radios.last());
    radios.last()->setFocus();
    QTest::keyClick(window, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), radios.last());
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
