/*
 * Reads and writes the preferences, each call opening its own QSettings on either the INI file the
 * environment variable names or the platform store. Reads pass a fallback, so an absent key yields
 * its default without writing it; writes and the reset go through checkWritten, which syncs and
 * reports only the first failure of the run.
 */
#include "app/SettingsStore.h"

#include "app/TabTitles.h"
#include "widgets/MessageBoxes.h"

#include <QDebug>
#include <QDir>
#include <QSettings>

namespace SettingsStore {

std::unique_ptr<QSettings> openStore()
{
    // An unset variable and an empty one both come back empty here and select the platform store.
    const QString file = qEnvironmentVariable(kStoreFileVariable);
    if (!file.isEmpty())
        return std::make_unique<QSettings>(file, QSettings::IniFormat);
    return std::make_unique<QSettings>(kOrganization, kApplication);
}

namespace {

QVariant read(const QString &key, const QVariant &fallback) { return openStore()->value(key, fallback); }

// A write that did not reach the disk (read-only store, full disk, folder
// that cannot be created) would otherwise be lost silently at the next
// start. The user is told once per run; later failures only repeat it.
void checkWritten(QSettings &settings)
{
    // Flushing now makes status() reflect this write instead of a later flush when the store is
    // destroyed.
    settings.sync();
    if (settings.status() == QSettings::NoError)
        return;
    // Function-local static shared by every write and the reset, so at most one box appears per
    // program run.
    static bool reported = false;
    if (reported)
        return;
    reported = true;
    const QString place = QDir::toNativeSeparators(settings.fileName());
    qWarning().noquote() << "❌ Cannot save the settings to" << place;
    MessageBoxes::show(QMessageBox::Critical, QStringLiteral("Ошибка"),
        QStringLiteral("Не удалось сохранить настройки в %1.\n"
                       "Изменения будут потеряны при следующем запуске.")
            .arg(place));
}

void write(const QString &key, const QVariant &value)
{
    const std::unique_ptr<QSettings> settings = openStore();
    settings->setValue(key, value);
    checkWritten(*settings);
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

// The tab key itself serves as the store key, so page visibility sits beside the named
// preferences.
bool isTabVisible(const QString &tabKey) { return read(tabKey, true).toBool(); }
void setTabVisible(const QString &tabKey, bool visible) { write(tabKey, visible); }

void resetToDefaults()
{
    const std::unique_ptr<QSettings> store = openStore();
    QSettings &settings = *store;
    settings.clear();
    // The reset theme differs from kDefaultTheme, the fallback for an absent theme key, so a reset
    // store does not read like an empty one.
    settings.setValue(kTheme, kResetTheme);
    settings.setValue(kHotkeyCode, kDefaultHotkeyCode);
    settings.setValue(kAutoUpdate, true);
    settings.setValue(kDefaultTab, kDefaultTabKey);
    settings.setValue(kOnMinimize, kHide);
    settings.setValue(kOnClose, kHide);
    for (const TabTitle &row : optionalPages())
        settings.setValue(row.key, true);
    // A single sync and check covers every value set above.
    checkWritten(settings);
}

} // namespace SettingsStore
