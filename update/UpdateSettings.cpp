/*
 * Fills the self-update settings from the build (version, addresses, decoded public key, temporary
 * folder) and decides whether updates can run at all.
 */
#include "update/UpdateSettings.h"

#include "core/AppVersion.h"
#include "update/UpdateBuildConfig.h"
#include "update/UpdateSignature.h"

#include <QStandardPaths>

// decodePublicKey returns empty for any malformed text, so a bad compiled-in key disables updates
// just as a missing one does.
bool UpdateSettings::updatesEnabled() const
{
    return addressesConfigured && publicKey.size() == UpdateSignature::kPublicKeyBytes;
}

UpdateSettings UpdateSettings::fromBuild()
{
    UpdateSettings settings;
    settings.currentVersion = kAppVersion;
    settings.versionUrl = QString::fromUtf8(kBuildVersionUrl);
    settings.downloadUrl = QString::fromUtf8(kBuildDownloadUrl);
    settings.signatureUrl = QString::fromUtf8(kBuildSignatureUrl);
    settings.publicKey = UpdateSignature::decodePublicKey(QByteArray(kBuildUpdatePublicKey));
    settings.addressesConfigured = kBuildUpdateAddressesConfigured;
    settings.saveFolder = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    return settings;
}
