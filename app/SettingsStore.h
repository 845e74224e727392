#pragma once

#include "app/AppInfo.h"

#include <QString>

#include <memory>

class QSettings;

// The single owner of the per-user preferences store. Every read and write
// opens the store afresh with its own organization and application names, so
// a read always sees the latest write; the default for an absent key is
// supplied here, at each read, and never written. A write that cannot be
// saved is told to the user in one "Ошибка" box per run.
namespace SettingsStore {

inline const QString kOrganization = QStringLiteral("KSV");
inline const QString kApplication = kAppName;

// When set, the environment variable names an INI file that stands in for
// the platform's own store (the registry on Windows). The tests set it to a
// file in their throw-away folder, so no test run reads or wipes a user's
// real preferences on any system.
inline constexpr char kStoreFileVariable[] = "KESTRIVA_SETTINGS_FILE";

// The store, opened afresh: the file kStoreFileVariable names, or the
// platform's own store under kOrganization and kApplication.
std::unique_ptr<QSettings> openStore();

inline const QString kTheme = QStringLiteral("theme");
inline const QString kHotkeyCode = QStringLiteral("hotkey_code");
inline const QString kDefaultTab = QStringLiteral("default_tab");
inline const QString kOnMinimize = QStringLiteral("on_minimize");
inline const QString kOnClose = QStringLiteral("on_close");
inline const QString kAutoUpdate = QStringLiteral("autoUpdate");

inline const QString kDefaultTheme = QStringLiteral("dark");
inline const QString kResetTheme = QStringLiteral("KSV");
inline constexpr int kDefaultHotkeyCode = 33; // Page Up
inline const QString kDefaultTabKey = QStringLiteral("tab_heater");
inline const QString kHide = QStringLiteral("hide");
inline const QString kMinimize = QStringLiteral("minimize");
inline const QString kQuit = QStringLiteral("quit");

QString theme();
void setTheme(const QString &name);

// A stored text that is not a number reads as 0.
int hotkeyCode();
void setHotkeyCode(int code);

QString defaultTab();
void setDefaultTab(const QString &key);

QString onMinimize();
void setOnMinimize(const QString &action);

QString onClose();
void setOnClose(const QString &action);

bool autoUpdate();
void setAutoUpdate(bool enabled);

// Visibility of the page with the given tab key (absent: shown).
bool isTabVisible(const QString &tabKey);
void setTabVisible(const QString &tabKey, bool visible);

// Removes every key, then writes the reset values.
void resetToDefaults();

} // namespace SettingsStore
