#pragma once

#include <QByteArray>
#include <QString>

// Everything the self-update depends on, as one value: which version this
// program is, where the version file, the installer archive and its
// signature are, the key the signature must verify with, the folder under
// which each download gets a private folder of its own, and how long and how
// large each step may be. The program uses fromBuild(); tests build their own
// with a server on 127.0.0.1, a throw-away folder, a throw-away key and short
// delays.
struct UpdateSettings
{
    // No byte for this long aborts a request, which is then reported like
    // any other network error.
    static constexpr int kDefaultTransferTimeoutMs = 30000;
    // The version file and the signature, a few bytes each, must be complete
    // within this time even when bytes keep trickling in.
    static constexpr int kDefaultSmallFileDeadlineMs = 60000;
    // The archive must be complete within this time.
    static constexpr int kDefaultArchiveDeadlineMs = 60 * 60 * 1000;
    // Largest archive accepted; the announced size and the bytes are both
    // checked against it.
    static constexpr qint64 kDefaultMaxArchiveBytes = 512LL * 1024 * 1024;
    // Largest total the archive may unpack to.
    static constexpr qint64 kDefaultMaxUnpackedBytes = 1024LL * 1024 * 1024;
    // The unpacker is stopped after this long.
    static constexpr int kDefaultUnpackTimeLimitMs = 5 * 60 * 1000;
    // The automatic check waits this long after the main window is built,
    // so the window comes up before any network work.
    static constexpr int kDefaultAutomaticCheckDelayMs = 2000;
    // The program quits this long after the installer started.
    static constexpr int kDefaultQuitDelayMs = 1000;

    QString currentVersion;
    QString versionUrl;
    QString downloadUrl;
    QString signatureUrl;
    // The raw Ed25519 public key releases are signed with; empty when the
    // build has none.
    QByteArray publicKey;
    // False when the build still has the placeholder addresses.
    bool addressesConfigured = true;
    // Each download makes a private folder of its own in here.
    QString saveFolder;
    int transferTimeoutMs = kDefaultTransferTimeoutMs;
    int smallFileDeadlineMs = kDefaultSmallFileDeadlineMs;
    int archiveDeadlineMs = kDefaultArchiveDeadlineMs;
    qint64 maxArchiveBytes = kDefaultMaxArchiveBytes;
    qint64 maxUnpackedBytes = kDefaultMaxUnpackedBytes;
    int unpackTimeLimitMs = kDefaultUnpackTimeLimitMs;
    int automaticCheckDelayMs = kDefaultAutomaticCheckDelayMs;
    int quitDelayMs = kDefaultQuitDelayMs;

    // Whether updates can work at all: real addresses and a public key to
    // verify releases with. Without them no check is made.
    bool updatesEnabled() const;

    // The settings of the real program: its own version (kAppVersion), the
    // addresses and the public key compiled in (CMake variables
    // KESTRIVA_VERSION_URL, KESTRIVA_DOWNLOAD_URL, KESTRIVA_SIGNATURE_URL,
    // KESTRIVA_UPDATE_PUBLIC_KEY), the user's temporary folder and the
    // default limits.
    static UpdateSettings fromBuild();
};

// Names inside the private folder of one download.
namespace UpdateFileNames {
// The downloaded archive.
inline const QString kArchive = QStringLiteral("Setup.zip");
// The folder the installer is unpacked into.
inline const QString kUnpackFolder = QStringLiteral("ksv_setup");
} // namespace UpdateFileNames
