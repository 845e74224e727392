#pragma once

// The main window and how data flows through the program.
//
// MainWindow owns a tab widget with up to six pages in a fixed order (see
// TAB_TITLES): four calculators, the notes page and the settings page. A
// page is built when its tab first becomes current; until then a light
// PagePlaceholder keeps its place and caption. Pages never talk to each
// other. Each calculator page reads its own fields when one of its buttons
// is pressed, hands plain numbers to a stateless calculator and writes the
// formatted result into its own labels.
//
// Preferences live in the per-user settings store (SettingsStore), opened
// afresh at every read and write. The settings page writes them and tells the
// main window about changes that concern it through five signals:
// tabVisibilityChanged() adds or releases the page whose box changed and
// leaves the others with what was typed on them, inputsCleared() empties
// every calculator page and the stored inputs, settingsReset() re-creates
// every shown page (each built again when next shown), hotkeyChanged()
// re-registers the global hotkey,
// requestUpdateCheck() starts a manual check.
//
// What the user typed on the calculator pages is kept between runs by
// FormMemory: every page is restored from it when built and written back
// shortly after each change and at quit; the inputs of a page not built in
// this run stay in the file as they were.
// The main window also owns the tray icon and the current Updater, which it
// builds for every check from one UpdateSettings value (addresses, folder,
// version and the delays of the update flow).

#include "update/ArchiveUnpacker.h"
#include "update/UpdateSettings.h"

#include "app/GlobalHotkey.h"
#include "app/SettingsStore.h"

#include <QAbstractNativeEventFilter>
#include <QMainWindow>
#include <QPointer>
#include <QVersionNumber>

#include <memory>

class FormMemory;
struct TabTitle;
class GlobalHotkey;
class QProgressDialog;
class QSystemTrayIcon;
class QTabWidget;
class TabSettings;
class Updater;

class MainWindow : public QMainWindow, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    // The window of the program, updating itself with UpdateSettings::fromBuild().
    explicit MainWindow(QWidget *parent = nullptr);
    // The same window updating itself with other settings (tests use a
    // server of their own, a throw-away folder and short delays).
    explicit MainWindow(const UpdateSettings &updateSettings, QWidget *parent = nullptr);
    ~MainWindow() override;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

    // Brings the shown pages in line with the visibility preferences page by
    // page: a page that became visible gets its table place (and is built
    // when first shown), a page that became hidden is released, every other
    // page keeps its widgets and inputs. The current page stays current
    // while it is shown.
    void updateShownPages();

    // Re-creates every shown page from scratch (the settings page's reset),
    // so all of them start empty: the current one at once, the others when
    // they are first shown. The settings page is kept and comes last.
    void rebuildTabs();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Replaces the current updater and starts a check: a manual one at once,
    // announcing an up-to-date program; an automatic one after the settings'
    // automaticCheckDelayMs (2 s), silent when there is nothing new.
    void startUpdateCheck(bool userRequested);
    // Unpacks the installer from the downloaded archive into the download's
    // private folder, with a busy dialog while the unpacker runs, and goes on
    // in startInstaller().
    void installUpdate(const QString &filePath);
    // Starts the unpacked installer and quits after the settings'
    // quitDelayMs (1 s), or tells why the update stops here.
    void startInstaller(ArchiveUnpacker::Outcome outcome);

    // Adds a placeholder for every shown page and the settings page last.
    void addVisiblePages();
    // Builds the page whose placeholder sits at index and puts it in the
    // placeholder's place, under the same caption; nothing for a built page.
    void buildPageAt(int index);
    // A new page for row, restored from and watched by the form memory; for
    // the settings page's row, the settings page.
    QWidget *createPage(const TabTitle &row);
    // The settings page, connected to the window and showing the outcome of
    // the last hotkey registration.
    TabSettings *createSettingsPage();
    void releasePage(QWidget *page);
    // Makes current the page captioned caption, or the first page.
    void selectCaptionOrFirst(const QString &caption, const QWidget *previousPage);
    void selectDefaultPage();
    void createTrayIcon();
    void registerHotkey();
    void showNormalInFront();
    void toggleFromTray();
    void toggleFromHotkey();
    void moveFocusAmongRadioButtons(bool forward);
    void onCurrentTabChanged(int index);

    // Update flow (MainWindowUpdate.cpp).
    void showUpdatePrompt(const QVersionNumber &newVersion);
    void showUpToDate();
    void showUpdateError(const QString &error);
    void closeUnpackDialog();

    QSystemTrayIcon *trayIcon = nullptr;
    QTabWidget *tabWidget = nullptr;
    TabSettings *settingsTab = nullptr;
    FormMemory *formMemory = nullptr;
    Updater *updater = nullptr;
    ArchiveUnpacker *unpacker = nullptr;
    QPointer<QProgressDialog> unpackDialog;
    int hotkeyCode = SettingsStore::kDefaultHotkeyCode;
    GlobalHotkey::Registration hotkeyRegistration = GlobalHotkey::Registration::Registered;
    std::unique_ptr<GlobalHotkey> globalHotkey;
    bool quitRequested = false; // the application is quitting: every close is accepted
    const UpdateSettings updateSettings;
};
