#include "update/UpdateSettings.h"

#include "core/AppVersion.h"
#include "update/UpdateBuildConfig.h"

#include <QStandardPaths>

namespace {
const QString kArchiveFileName = QStringLiteral("/Setup.zip");
const QString kUnpackFolderName = QStringLiteral("/ksv_setup");
const QString kInstallerFileName = QStringLiteral("/Setup.exe");
} // namespace

QString UpdateSettings::archivePath() const { return saveFolder + kArchiveFileName; }

QString UpdateSettings::unpackFolder() const { return saveFolder + kUnpackFolderName; }

QString UpdateSettings::installerPath() const { return unpackFolder() + kInstallerFileName; }

UpdateSettings UpdateSettings::fromBuild()
{
    UpdateSettings settings;
    settings.currentVersion = kAppVersion;
    settings.versionUrl = QString::fromUtf8(kBuildVersionUrl);
    settings.downloadUrl = QString::fromUtf8(kBuildDownloadUrl);
    settings.saveFolder = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    return settings;
}
