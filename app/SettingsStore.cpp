#include "app/SettingsStore.h"

#include "app/TabTitles.h"

#include <QSettings>

namespace SettingsStore {

namespace {

QVariant read(const QString &key, const QVariant &fallback)
{
    QSettings settings(kOrganization, kApplication);
    return settings.value(key, fallback);
}

void write(const QString &key, const QVariant &value)
{
    QSettings settings(kOrganization, kApplication);
    settings.setValue(key, value);
}

} // namespace

QString theme() { return read(kTheme, kDefaultTheme).toString(); }
void setTheme(const QString &name) { write(kTheme, name); }

int hotkeyCode() { return read(kHotkeyCode, kDefaultHotkeyCode).toInt(); }
void setHotkeyCode(int code) { write(kHotkeyCode, code); }

QString defaultTab() { return read(kDefaultTab, kDefaultTabKey).toString(); }
void setDefaultTab(const QString &key) { write(kDefaultTab, key); }

QString onMinimize() { return read(kOnMinimize, kHide).toString(); }
void setOnMinimize(const QString &action) { write(kOnMinimize, action); }

QString onClose() { return read(kOnClose, kHide).toString(); }
void setOnClose(const QString &action) { write(kOnClose, action); }

bool autoUpdate() { return read(kAutoUpdate, true).toBool(); }
void setAutoUpdate(bool enabled) { write(kAutoUpdate, enabled); }

bool isTabVisible(const QString &tabKey) { return read(tabKey, true).toBool(); }
void setTabVisible(const QString &tabKey, bool visible) { write(tabKey, visible); }

void resetToDefaults()
{
    QSettings settings(kOrganization, kApplication);
    settings.clear();
    settings.setValue(kTheme, kResetTheme);
    settings.setValue(kHotkeyCode, kDefaultHotkeyCode);
    settings.setValue(kAutoUpdate, true);
    settings.setValue(kDefaultTab, kDefaultTabKey);
    settings.setValue(kOnMinimize, kHide);
    settings.setValue(kOnClose, kHide);
    for (const TabTitle &row : optionalPages())
        settings.setValue(row.key, true);
}

} // namespace SettingsStore
