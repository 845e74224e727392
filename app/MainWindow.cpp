#include "app/MainWindow.h"

#include "app/PageFactory.h"
#include "app/SettingsStore.h"
#include "app/StartupLayout.h"
#include "app/TabSettings.h"
#include "app/TabTitles.h"
#include "app/Themes.h"
#include "notes/TabComments.h"
#include "update/Updater.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QVBoxLayout>

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    tabWidget = new QTabWidget;
    settingsTab = new TabSettings;
    addVisiblePages();
    selectDefaultPage();

    connect(settingsTab, &TabSettings::requestUpdateCheck, this,
            [this] { startUpdateCheck(true); });
    connect(settingsTab, &TabSettings::tabVisibilityChanged, this, &MainWindow::rebuildTabs);

    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);
    layout->addWidget(tabWidget);
    setCentralWidget(central);

    createTrayIcon();

    const QScreen *currentScreen = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect workArea = currentScreen ? currentScreen->availableGeometry() : QRect();
    resize(initialWindowSize(tabWidget->sizeHint(), workArea));

    registerHotkey();
    qApp->installNativeEventFilter(this);

    applyTheme(SettingsStore::theme());

    if (SettingsStore::autoUpdate())
        startUpdateCheck(false);

    connect(tabWidget, &QTabWidget::currentChanged, this, &MainWindow::onCurrentTabChanged);
    connect(settingsTab, &TabSettings::hotkeyChanged, this, &MainWindow::registerHotkey);
}

MainWindow::~MainWindow() = default;

void MainWindow::addVisiblePages()
{
    for (const TabTitle &row : TAB_TITLES) {
        if (row.key == TAB_TITLES.last().key)
            continue;
        if (!SettingsStore::isTabVisible(row.key))
            continue;
        if (QWidget *page = createPage(row.key))
            tabWidget->addTab(page, row.caption);
    }
    tabWidget->addTab(settingsTab, TAB_TITLES.last().caption);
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

    // Signals stay blocked while pages come and go, so the notes page is not
    // asked to fetch for a page switch the user did not make.
    const bool wasBlocked = tabWidget->blockSignals(true);
    while (tabWidget->count() > 0) {
        QWidget *page = tabWidget->widget(0);
        tabWidget->removeTab(0);
        if (page != settingsTab) {
            page->hide();
            page->deleteLater();
        }
    }
    addVisiblePages();

    int current = 0;
    for (int i = 0; i < tabWidget->count(); ++i) {
        if (tabWidget->tabText(i) == currentCaption) {
            current = i;
            break;
        }
    }
    tabWidget->setCurrentIndex(current);
    tabWidget->blockSignals(wasBlocked);
    onCurrentTabChanged(current);
}

void MainWindow::onCurrentTabChanged(int index)
{
    if (auto *notes = qobject_cast<TabComments *>(tabWidget->widget(index)))
        notes->fetchNotes();
}

void MainWindow::createTrayIcon()
{
    trayIcon = new QSystemTrayIcon(this);
}

void MainWindow::registerHotkey()
{
    hotkeyCode = SettingsStore::hotkeyCode();
}

void MainWindow::applyTheme(const QString &name)
{
    loadThemeSheet(name);
}

bool MainWindow::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result)
{
    Q_UNUSED(eventType);
    Q_UNUSED(message);
    Q_UNUSED(result);
    return false;
}

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    QMainWindow::keyPressEvent(event);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    QMainWindow::closeEvent(event);
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
}
