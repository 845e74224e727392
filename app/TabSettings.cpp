/*
 * Builds the settings page. Each control is first filled from SettingsStore; only afterwards does
 * connectReactions wire each control to write its value back, so loading stores nothing. The
 * hotkey status label has two states, a registration message and a refusal message.
 * statusShowsRefusal and registrationStatus let a refusal be shown and then undone without losing
 * the registration message. resetSettings goes through the same connected controls, so each
 * control whose value changes also fires its own reaction.
 */
#include "app/TabSettings.h"

#include "app/AppInfo.h"
#include "app/HotkeyCapture.h"
#include "app/KeyName.h"
#include "app/SettingsStore.h"
#include "app/TabTitles.h"
#include "app/Themes.h"
#include "widgets/CollapsibleSection.h"
#include "widgets/ControlStyles.h"
#include "widgets/MessageBoxes.h"
#include "widgets/TabBuilders.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Every text of the page.
const QString kSectionTitle = QStringLiteral("Настройки интерфейса и обновлений");
const QString kThemeLabel = QStringLiteral("Тема:");
const QString kHotkeyLabel = QStringLiteral("Горячая клавиша сворачивания:");
const QString kDefaultTabLabel = QStringLiteral("Вкладка по умолчанию:");
const QString kMinimizeLabel = QStringLiteral("При сворачивании окна:");
const QString kCloseLabel = QStringLiteral("При закрытии окна:");
const QString kAutoUpdateCaption = QStringLiteral("Проверять обновления при запуске");
const QString kCheckUpdatesCaption = QStringLiteral("Проверить обновления");
const QString kTabsGroupTitle = QStringLiteral("Отображаемые вкладки");
const QString kResetCaption = QStringLiteral("Сбросить настройки");
const QString kVersionPrefix = QStringLiteral("Версия программы: ");
const QString kResetTitle = QStringLiteral("Сброс");
const QString kResetDoneText = QStringLiteral("Настройки сброшены по умолчанию.");
const QString kHotkeyRefusedText
    = QStringLiteral("Клавиша не зарегистрирована: она занята другой программой или недоступна.");
// %1 is the toolkit's name of the refused key.
const QString kHotkeyTypingKeyText
    = QStringLiteral("«%1» нужна для ввода текста. Выберите F1–F12, Pause, Insert, Home, End, PgUp или PgDn; "
                     "Esc — отмена.");
const QString kHotkeyUnsupportedText
    = QStringLiteral("Глобальная горячая клавиша недоступна в этой графической среде (нужен X11).");

// caption is what the list shows; data is the value written to and read from the settings store.
struct ListItem
{
    QString caption;
    QString data;
};

const QList<ListItem> kMinimizeItems = {
    { QStringLiteral("Свернуть в трей"), SettingsStore::kHide },
    { QStringLiteral("Свернуть в панель задач"), SettingsStore::kMinimize },
};
const QList<ListItem> kCloseItems = {
    { QStringLiteral("Скрыть в трей"), SettingsStore::kHide },
    { QStringLiteral("Выйти из программы"), SettingsStore::kQuit },
};

// Object names by which tests and the reset find the controls.
const QString kTabKeyProperty = QStringLiteral("tabKey");

// Each item's data is stored as the combo box's item data, which selectData and currentData later
// search and read.
QComboBox *makeList(const QString &objectName, const QList<ListItem> &items)
{
    auto *list = new QComboBox;
    list->setObjectName(objectName);
    for (const ListItem &item : items)
        list->addItem(item.caption, item.data);
    return list;
}

// Selects the item holding data; fallbackIndex when none does (-1 shows the
// list empty).
void selectData(QComboBox *list, const QString &data, int fallbackIndex)
{
    // findData returns -1 when no item holds data, which is what selects the fallback.
    const int index = list->findData(data);
    list->setCurrentIndex(index >= 0 ? index : fallbackIndex);
}

// When no item is current (index -1), the item data is invalid and this yields an empty string.
QString currentData(const QComboBox *list) { return list->currentData().toString(); }

} // namespace

// buildForm fills every control before connectReactions runs, so the initial setCurrentIndex and
// setChecked calls reach no reaction and write nothing.
TabSettings::TabSettings(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    auto *section = new CollapsibleSection(kSectionTitle, buildForm());

    auto *version = new QLabel(kVersionPrefix + kAppVersion);
    version->setObjectName(QStringLiteral("versionLabel"));
    version->setAlignment(Qt::AlignRight);
    // The opened form is taller than a window of 700 px: the page scrolls
    // rather than forcing the window past the screen.
    layout->addWidget(makeScrollPage(this, { section, version }));

    connectReactions();
}

QWidget *TabSettings::buildForm()
{
    // A stored theme name that is not on offer falls back to the first theme listed.
    QList<ListItem> themeItems;
    for (const Theme &theme : availableThemes())
        themeItems.append({ theme.caption, theme.name });
    themeList = makeList(QStringLiteral("themeList"), themeItems);
    selectData(themeList, SettingsStore::theme(), 0);

    defaultTabList = new QComboBox;
    defaultTabList->setObjectName(QStringLiteral("defaultTabList"));
    // Every table row is listed, the settings page included, so the settings page can also be the
    // default tab.
    for (const TabTitle &row : TAB_TITLES)
        defaultTabList->addItem(row.caption, row.key);
    selectData(defaultTabList, SettingsStore::defaultTab(), 0);

    minimizeList = makeList(QStringLiteral("minimizeList"), kMinimizeItems);
    // The fallback of -1 leaves the list blank when the stored value matches neither item, rather
    // than showing a choice that is not stored.
    selectData(minimizeList, SettingsStore::onMinimize(), -1);

    closeList = makeList(QStringLiteral("closeList"), kCloseItems);
    selectData(closeList, SettingsStore::onClose(), -1);

    autoUpdateBox = new QCheckBox(kAutoUpdateCaption);
    autoUpdateBox->setObjectName(QStringLiteral("autoUpdateBox"));
    autoUpdateBox->setChecked(SettingsStore::autoUpdate());

    auto *checkUpdatesButton = new QPushButton(kCheckUpdatesCaption);
    checkUpdatesButton->setObjectName(QStringLiteral("checkUpdatesButton"));
    connect(checkUpdatesButton, &QPushButton::clicked, this, &TabSettings::requestUpdateCheck);

    auto *resetButton = new QPushButton(kResetCaption);
    resetButton->setObjectName(QStringLiteral("resetButton"));
    connect(resetButton, &QPushButton::clicked, this, &TabSettings::resetSettings);

    auto *form = new QWidget;
    auto *formLayout = new QFormLayout(form);
    formLayout->addRow(kThemeLabel, themeList);
    // buildHotkeyRow creates hotkeyStatus here, which must happen before the hide() call below
    // dereferences it.
    formLayout->addRow(kHotkeyLabel, buildHotkeyRow());
    formLayout->addRow(kDefaultTabLabel, defaultTabList);
    formLayout->addRow(kMinimizeLabel, minimizeList);
    formLayout->addRow(kCloseLabel, closeList);
    formLayout->addRow(QString(), autoUpdateBox);
    formLayout->addRow(QString(), checkUpdatesButton);
    formLayout->addRow(buildTabBoxes());
    formLayout->addRow(QString(), resetButton);
    applyFormStyles(form, formLayout, {});
    // Stays out of sight until there is something to say about the hotkey.
    hotkeyStatus->hide();
    return form;
}

QWidget *TabSettings::buildHotkeyRow()
{
    hotkeyButton = new HotkeyCapture;
    hotkeyButton->setObjectName(QStringLiteral("hotkeyButton"));
    const int code = SettingsStore::hotkeyCode();
    // The stored code and its displayed name are set separately; the button shows the result of
    // keyName for that code.
    hotkeyButton->setVirtualKeyCode(code);
    hotkeyButton->setText(keyName(code));

    hotkeyStatus = new QLabel;
    hotkeyStatus->setObjectName(QStringLiteral("hotkeyStatus"));
    hotkeyStatus->setWordWrap(true);

    auto *row = new QWidget;
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->addWidget(hotkeyButton);
    rowLayout->addWidget(hotkeyStatus);
    return row;
}

QGroupBox *TabSettings::buildTabBoxes()
{
    tabBoxesGroup = new QGroupBox(kTabsGroupTitle);
    tabBoxesGroup->setObjectName(QStringLiteral("tabBoxesGroup"));
    auto *column = new QVBoxLayout(tabBoxesGroup);
    // Only rows with a page factory get a box, so the settings page itself cannot be hidden.
    for (const TabTitle &row : optionalPages()) {
        auto *box = new QCheckBox(row.caption);
        // The key is kept twice: once as the object name and once as a dynamic property, which
        // connectReactions reads back to know which page a box controls.
        box->setObjectName(row.key);
        box->setProperty(kTabKeyProperty.toUtf8().constData(), row.key);
        box->setChecked(SettingsStore::isTabVisible(row.key));
        column->addWidget(box);
    }
    return tabBoxesGroup;
}

void TabSettings::connectReactions()
{
    // The theme is both stored and applied on each index change.
    connect(themeList, &QComboBox::currentIndexChanged, this, [this] {
        const QString name = currentData(themeList);
        SettingsStore::setTheme(name);
        loadThemeSheet(name);
    });
    connect(hotkeyButton, &HotkeyCapture::hotkeyChanged, this, [this] {
        clearHotkeyRefusal();
        emit hotkeyChanged();
    });
    // The registration message is saved only on the first refusal in a row. Otherwise a second
    // refused key would save the first refusal's text and lose the registration message.
    connect(hotkeyButton, &HotkeyCapture::keyRefused, this, [this](const QString &label) {
        if (!statusShowsRefusal)
            registrationStatus = hotkeyStatus->text();
        hotkeyStatus->setText(kHotkeyTypingKeyText.arg(label));
        hotkeyStatus->show();
        statusShowsRefusal = true;
    });
    // Cancelling the capture brings back the registration message as well, through the same
    // restore as a successful change.
    connect(hotkeyButton, &HotkeyCapture::captureCancelled, this, &TabSettings::clearHotkeyRefusal);
    connect(defaultTabList, &QComboBox::currentIndexChanged, this,
        [this] { SettingsStore::setDefaultTab(currentData(defaultTabList)); });
    connect(minimizeList, &QComboBox::currentIndexChanged, this,
        [this] { SettingsStore::setOnMinimize(currentData(minimizeList)); });
    connect(closeList, &QComboBox::currentIndexChanged, this,
        [this] { SettingsStore::setOnClose(currentData(closeList)); });
    connect(autoUpdateBox, &QCheckBox::toggled, this,
        [](bool checked) { SettingsStore::setAutoUpdate(checked); });
    // Each lambda captures its own box's key by value, so every box writes only its own page's
    // visibility and then announces the change.
    for (QCheckBox *box : tabBoxesGroup->findChildren<QCheckBox *>()) {
        const QString key = box->property(kTabKeyProperty.toUtf8().constData()).toString();
        connect(box, &QCheckBox::toggled, this, [this, key](bool checked) {
            SettingsStore::setTabVisible(key, checked);
            emit tabVisibilityChanged();
        });
    }
}

// This is a no-op unless a refusal is on screen. When the saved text is empty, as after a
// successful registration cleared the label, the label is hidden rather than shown empty.
void TabSettings::clearHotkeyRefusal()
{
    // What was said about the registration of the current key comes back.
    if (!statusShowsRefusal)
        return;
    statusShowsRefusal = false;
    hotkeyStatus->setText(registrationStatus);
    hotkeyStatus->setVisible(!registrationStatus.isEmpty());
}

// The flag is cleared first, so a later clearHotkeyRefusal does not overwrite this fresh result
// with an older saved message. Registered returns early so the label stays hidden; the other two
// cases fall through to show().
void TabSettings::showHotkeyRegistration(GlobalHotkey::Registration registration)
{
    statusShowsRefusal = false;
    switch (registration) {
    case GlobalHotkey::Registration::Registered:
        hotkeyStatus->clear();
        hotkeyStatus->hide();
        return;
    case GlobalHotkey::Registration::Refused:
        hotkeyStatus->setText(kHotkeyRefusedText);
        break;
    case GlobalHotkey::Registration::Unsupported:
        hotkeyStatus->setText(kHotkeyUnsupportedText);
        break;
    }
    hotkeyStatus->show();
}

// The store is reset first, then each control is moved to its reset value. A control whose value
// actually changes fires its connected reaction, which writes that same value to the store again.
// A changed theme index also loads the sheet a second time.
void TabSettings::resetSettings()
{
    SettingsStore::resetToDefaults();
    loadThemeSheet(SettingsStore::kResetTheme);

    selectData(themeList, SettingsStore::kResetTheme, 0);
    // The hotkeyChanged signal is emitted explicitly at the end, so listeners hear of the hotkey
    // reset without relying on the button.
    hotkeyButton->setVirtualKeyCode(SettingsStore::kDefaultHotkeyCode);
    hotkeyButton->setText(keyName(SettingsStore::kDefaultHotkeyCode));
    selectData(defaultTabList, SettingsStore::kDefaultTabKey, 0);
    // toggled fires only if the box was unchecked, so an already checked box writes nothing here.
    autoUpdateBox->setChecked(true);
    // Here the fallback is 0, not the -1 used at load, so after a reset the list always shows its
    // first item even if kHide is not found.
    selectData(minimizeList, SettingsStore::kHide, 0);
    selectData(closeList, SettingsStore::kHide, 0);
    // Each box that changes emits tabVisibilityChanged through its reaction; the emit below is
    // unconditional, so listeners hear at least once even when no box changed.
    for (QCheckBox *box : tabBoxesGroup->findChildren<QCheckBox *>())
        box->setChecked(true);

    emit tabVisibilityChanged();
    emit hotkeyChanged();
    // inputsCleared comes before settingsReset, so settingsReset is the last signal, after every
    // preference holds its reset value.
    emit inputsCleared();
    emit settingsReset();

    // The confirmation box appears only after all signals have been emitted.
    MessageBoxes::show(QMessageBox::Information, kResetTitle, kResetDoneText, QMessageBox::Ok);
}
