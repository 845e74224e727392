#include "app/MainWindow.h"

#include "app/FormMemory.h"
#include "app/GlobalHotkey.h"
#include "app/PagePlaceholder.h"
#include "app/SettingsStore.h"
#include "app/StartupLayout.h"
#include "app/TabSettings.h"
#include "app/TabTitles.h"
#include "app/Themes.h"
#include "notes/TabComments.h"
#include "update/Updater.h"
#include "widgets/ComboPopupStyles.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDebug>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString kTrayIconPath = QStringLiteral(":/icons/tray_icon.png");
const QString kTrayToolTip = QStringLiteral("KESTRIVA");
const QString kShowActionText = QStringLiteral("Развернуть");
const QString kQuitActionText = QStringLiteral("Выход");

// Notes every request of the application to quit ("Выход" in the tray menu,
// the start of a downloaded installer, the end of the desktop session). The
// toolkit then asks each window to close, and a refused close would cancel
// the quit; the close handler accepts every close once a quit was requested.
class QuitRequestWatcher : public QObject
{
public:
    QuitRequestWatcher(bool *quitRequested, QObject *parent)
        : QObject(parent)
        , quitRequested(quitRequested)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit)
            *quitRequested = true;
        return false;
    }

private:
    bool *quitRequested;
};

// A hidden window comes back through the tray icon or the global hotkey.
// Without either (a desktop without a tray on Wayland) hiding would leave the
// program running out of the user's reach.
bool hiddenWindowCanComeBack(const GlobalHotkey *hotkey)
{
    return QSystemTrayIcon::isSystemTrayAvailable() || (hotkey && hotkey->isRegistered());
}

void reportNoWayBack()
{
    qWarning().noquote() << QStringLiteral(
        "❌ Нет ни значка в трее, ни горячей клавиши: окно свёрнуто, а не скрыто");
}
} // namespace

MainWindow::MainWindow(QWidget *parent)
    : MainWindow(UpdateSettings::fromBuild(), parent)
{
}

MainWindow::MainWindow(const UpdateSettings &updateSettings, QWidget *parent)
    : QMainWindow(parent)
    , updateSettings(updateSettings)
{
    tabWidget = new QTabWidget;
    formMemory = new FormMemory(FormMemory::defaultFilePath(), this);
    addVisiblePages();
    selectDefaultPage();
    buildPageAt(tabWidget->currentIndex());

    connect(qApp, &QCoreApplication::aboutToQuit, formMemory, &FormMemory::saveNow);

    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);
    layout->addWidget(tabWidget);
    setCentralWidget(central);

    createTrayIcon();

    const QScreen *currentScreen = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect workArea = currentScreen ? currentScreen->availableGeometry() : QRect();
    // Only the current page is built at this point; the placeholders of the
    // other pages ask for no size.
    resize(initialWindowSize(tabWidget->sizeHint(), workArea));

    registerHotkey();
    qApp->installNativeEventFilter(this);

    loadThemeSheet(SettingsStore::theme());

    if (SettingsStore::autoUpdate())
        startUpdateCheck(false);

    connect(tabWidget, &QTabWidget::currentChanged, this, &MainWindow::onCurrentTabChanged);
}

MainWindow::~MainWindow()
{
    // The pages are still whole here; their last inputs are kept.
    formMemory->saveNow();
    if (globalHotkey)
        globalHotkey->unregisterKey();
}

void MainWindow::addVisiblePages()
{
    for (const TabTitle &row : optionalPages()) {
        if (!SettingsStore::isTabVisible(row.key))
            continue;
        tabWidget->addTab(new PagePlaceholder(row), row.caption);
    }
    // The settings page, once built, is kept for the window's lifetime.
    QWidget *settingsPage = settingsTab;
    if (!settingsPage)
        settingsPage = new PagePlaceholder(settingsPageTitle());
    tabWidget->addTab(settingsPage, settingsPageTitle().caption);
}

void MainWindow::selectDefaultPage()
{
    QStringList captions;
    for (int i = 0; i < tabWidget->count(); ++i)
        captions << tabWidget->tabText(i);
    tabWidget->setCurrentIndex(defaultPageIndex(captions, SettingsStore::defaultTab()));
}

void MainWindow::rebuildTabs()
{
    const QString currentCaption = tabWidget->tabText(tabWidget->currentIndex());
    const QWidget *currentPage = tabWidget->currentWidget();

    // Signals stay blocked while pages come and go, so the notes page is not
    // asked to fetch for a page switch the user did not make.
    const bool wasBlocked = tabWidget->blockSignals(true);
    while (tabWidget->count() > 0) {
        QWidget *page = tabWidget->widget(0);
        tabWidget->removeTab(0);
        if (page != settingsTab)
            releasePage(page);
    }
    addVisiblePages();
    tabWidget->blockSignals(wasBlocked);
    selectCaptionOrFirst(currentCaption, currentPage);
}

void MainWindow::updateShownPages()
{
    const QString currentCaption = tabWidget->tabText(tabWidget->currentIndex());
    const QWidget *currentPage = tabWidget->currentWidget();

    const bool wasBlocked = tabWidget->blockSignals(true);
    // Walks the table in order with a running tab position, so a page that
    // comes back lands in its table place and the settings page stays last.
    int position = 0;
    for (const TabTitle &row : optionalPages()) {
        const bool present = position < tabWidget->count() && tabWidget->tabText(position) == row.caption;
        const bool wanted = SettingsStore::isTabVisible(row.key);
        if (wanted && !present)
            tabWidget->insertTab(position, new PagePlaceholder(row), row.caption);
        if (!wanted && present) {
            QWidget *page = tabWidget->widget(position);
            tabWidget->removeTab(position);
            releasePage(page);
            continue;
        }
        if (wanted)
            ++position;
    }
    tabWidget->blockSignals(wasBlocked);
    selectCaptionOrFirst(currentCaption, currentPage);
}

QWidget *MainWindow::createPage(const TabTitle &row)
{
    if (!row.createPage)
        return createSettingsPage();
    QWidget *page = row.createPage();
    formMemory->track(row.key, page);
    return page;
}

TabSettings *MainWindow::createSettingsPage()
{
    settingsTab = new TabSettings;
    connect(settingsTab, &TabSettings::requestUpdateCheck, this, [this] { startUpdateCheck(true); });
    connect(settingsTab, &TabSettings::tabVisibilityChanged, this, &MainWindow::updateShownPages);
    connect(settingsTab, &TabSettings::inputsCleared, formMemory, &FormMemory::clearAll);
    connect(settingsTab, &TabSettings::settingsReset, this, &MainWindow::rebuildTabs);
    connect(settingsTab, &TabSettings::hotkeyChanged, this, &MainWindow::registerHotkey);
    settingsTab->showHotkeyRegistration(hotkeyRegistration);
    return settingsTab;
}

void MainWindow::buildPageAt(int index)
{
    auto *placeholder = qobject_cast<PagePlaceholder *>(tabWidget->widget(index));
    if (!placeholder)
        return;
    QWidget *page = createPage(placeholder->row());
    const bool wasCurrent = tabWidget->currentIndex() == index;

    // The page goes in before its placeholder, so the current tab never
    // moves to a neighbour while they change places; with the signals
    // blocked the exchange is no page switch.
    const bool wasBlocked = tabWidget->blockSignals(true);
    tabWidget->insertTab(index, page, tabWidget->tabText(index));
    if (wasCurrent)
        tabWidget->setCurrentIndex(index);
    tabWidget->removeTab(index + 1);
    tabWidget->blockSignals(wasBlocked);
    releasePage(placeholder);
}

void MainWindow::releasePage(QWidget *page)
{
    forgetComboPopupStyles(page);
    page->hide();
    page->deleteLater();
}

void MainWindow::selectCaptionOrFirst(const QString &caption, const QWidget *previousPage)
{
    int index = 0;
    for (int i = 0; i < tabWidget->count(); ++i) {
        if (tabWidget->tabText(i) == caption) {
            index = i;
            break;
        }
    }
    const bool wasBlocked = tabWidget->blockSignals(true);
    tabWidget->setCurrentIndex(index);
    tabWidget->blockSignals(wasBlocked);
    // A page that became current by the change (a new notes page, or the
    // first page after the current one was hidden) is announced as if the
    // user had switched to it.
    if (tabWidget->currentWidget() != previousPage)
        onCurrentTabChanged(index);
}

void MainWindow::onCurrentTabChanged(int index)
{
    // A page shown for the first time is built now; a notes page starts its
    // fetch while it is built, which is this switch's fetch.
    if (qobject_cast<PagePlaceholder *>(tabWidget->widget(index))) {
        buildPageAt(index);
        return;
    }
    if (auto *notes = qobject_cast<TabComments *>(tabWidget->widget(index)))
        notes->fetchNotes();
}

void MainWindow::createTrayIcon()
{
    const QIcon icon(kTrayIconPath);
    setWindowIcon(icon);

    auto *menu = new QMenu(this);
    connect(menu->addAction(kShowActionText), &QAction::triggered, this, &MainWindow::showNormalInFront);
    connect(menu->addAction(kQuitActionText), &QAction::triggered, qApp, &QCoreApplication::quit);

    trayIcon = new QSystemTrayIcon(icon, this);
    trayIcon->setToolTip(kTrayToolTip);
    trayIcon->setContextMenu(menu);
    connect(trayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            toggleFromTray();
    });
    trayIcon->show();

    qApp->installEventFilter(new QuitRequestWatcher(&quitRequested, this));
}

void MainWindow::showNormalInFront()
{
    showNormal();
    raise();
    activateWindow();
}

void MainWindow::toggleFromTray()
{
    // A window minimized on the taskbar counts as visible and is hidden.
    if (isVisible())
        hide();
    else
        showNormal();
    raise();
    activateWindow();
}

void MainWindow::toggleFromHotkey()
{
    if (isMinimized() || !isVisible())
        showNormalInFront();
    else
        hide();
}

void MainWindow::registerHotkey()
{
    hotkeyCode = SettingsStore::hotkeyCode();
    if (!globalHotkey)
        globalHotkey = createGlobalHotkey();
    globalHotkey->unregisterKey();
    const GlobalHotkey::Registration registration = globalHotkey->registerKey(hotkeyCode);
    hotkeyRegistration = registration;
    switch (registration) {
    case GlobalHotkey::Registration::Registered:
        break;
    case GlobalHotkey::Registration::Refused:
        qWarning().noquote() << QStringLiteral(
            "❌ Горячая клавиша с кодом %1 не зарегистрирована: система отказала")
                                    .arg(hotkeyCode);
        break;
    case GlobalHotkey::Registration::Unsupported:
        qWarning().noquote() << QStringLiteral("❌ Глобальная горячая клавиша недоступна на платформе %1")
                                    .arg(QGuiApplication::platformName());
        break;
    }
    if (settingsTab)
        settingsTab->showHotkeyRegistration(registration);
}

bool MainWindow::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result)
{
    Q_UNUSED(result);
    if (!globalHotkey)
        return false;
    switch (globalHotkey->filterNativeEvent(eventType, message)) {
    case GlobalHotkey::NativeEvent::Unrelated:
        return false;
    case GlobalHotkey::NativeEvent::Swallowed:
        return true;
    case GlobalHotkey::NativeEvent::Pressed:
        // The press may arrive together with window changes the desktop made
        // while the program was busy (a minimize on the taskbar), which the
        // toolkit applies to the window only after the native events. The
        // toggle waits for the next pass of the event loop and brings the
        // window's state up to date first, so it sees the minimized window.
        QTimer::singleShot(0, this, [this] {
            QGuiApplication::sync();
            toggleFromHotkey();
        });
        return true;
    }
    return false;
}

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    QWidget *focused = QApplication::focusWidget();
    const int key = event->key();

    // Digits switch among the optional pages; the settings page has none.
    const int digitPageKeys = optionalPages().size();
    if (key >= Qt::Key_1 && key < Qt::Key_1 + digitPageKeys) {
        if (qobject_cast<QLineEdit *>(focused) || qobject_cast<QComboBox *>(focused)) {
            QMainWindow::keyPressEvent(event);
            return;
        }
        const int page = key - Qt::Key_1;
        if (page < tabWidget->count())
            tabWidget->setCurrentIndex(page);
        return;
    }

    switch (key) {
    case Qt::Key_Escape:
        if (focused)
            focused->clearFocus();
        else
            QMainWindow::keyPressEvent(event);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (focusNextChild()) {
            QWidget *next = QApplication::focusWidget();
            if (next && next != focused)
                next->setFocus(Qt::OtherFocusReason);
        }
        return;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const bool forward = key == Qt::Key_Down;
        if (auto *combo = qobject_cast<QComboBox *>(focused)) {
            const int index = combo->currentIndex() + (forward ? 1 : -1);
            if (index >= 0 && index < combo->count())
                combo->setCurrentIndex(index);
            return;
        }
        if (qobject_cast<QRadioButton *>(focused)) {
            moveFocusAmongRadioButtons(forward);
            return;
        }
        QMainWindow::keyPressEvent(event);
        return;
    }
    default:
        QMainWindow::keyPressEvent(event);
        return;
    }
}

void MainWindow::moveFocusAmongRadioButtons(bool forward)
{
    // Every radio button of the window, built pages that are not current
    // included, in depth-first child order; the checked state is left alone.
    const QList<QRadioButton *> buttons = findChildren<QRadioButton *>();
    const int index = buttons.indexOf(qobject_cast<QRadioButton *>(QApplication::focusWidget()));
    if (index < 0)
        return;
    const int target = index + (forward ? 1 : -1);
    if (target >= 0 && target < buttons.size())
        buttons.at(target)->setFocus(Qt::OtherFocusReason);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (quitRequested) {
        event->accept();
        return;
    }
    const QString action = SettingsStore::onClose();
    if (action == SettingsStore::kQuit) {
        // The program does not end by itself when its last window closes (a
        // message box closed while the window sits in the tray would end
        // it), so closing with "quit" asks for the end explicitly.
        event->accept();
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return;
    }
    event->ignore();
    if (action != SettingsStore::kHide)
        return;
    if (hiddenWindowCanComeBack(globalHotkey.get())) {
        hide();
    } else {
        reportNoWayBack();
        showMinimized();
    }
}

void MainWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange && isMinimized()
        && SettingsStore::onMinimize() == SettingsStore::kHide) {
        // Hiding inside the state change would confuse the window manager;
        // the window is hidden on the next pass of the event loop instead.
        if (hiddenWindowCanComeBack(globalHotkey.get()))
            QTimer::singleShot(0, this, &QWidget::hide);
        else
            reportNoWayBack();
    }
    QMainWindow::changeEvent(event);
}
