#pragma once

#include <QString>
#include <QtNetwork/qtnetworkglobal.h>

#if QT_CONFIG(ssl)
#include <QSslConfiguration>

#include <optional>
#endif

// Where the notes page downloads its text from and how patiently.
struct NotesSource
{
    // No byte for this long aborts a fetch, which is then handled like any
    // network error (the cache is shown).
    static constexpr int kDefaultTransferTimeoutMs = 30000;
    // A fetch still running after this long is aborted even while bytes
    // keep trickling in, and handled like a network error.
    static constexpr int kDefaultDeadlineMs = 120000;
    // Largest notes text accepted from the server or from the cache file.
    static constexpr qint64 kDefaultMaxBytes = 1024 * 1024;

    // Address of the plain-text export; "%1" becomes the current Unix time
    // in whole seconds at every fetch.
    QString addressTemplate;
    // False in a build that still has the placeholder address: nothing is
    // downloaded then, and only a cached text is shown.
    bool downloadEnabled = true;
    int transferTimeoutMs = kDefaultTransferTimeoutMs;
    int deadlineMs = kDefaultDeadlineMs;
    qint64 maxBytes = kDefaultMaxBytes;
#if QT_CONFIG(ssl)
    // Trust settings for HTTPS; without them the system's, which are read
    // (loading the TLS library) only when an HTTPS address is fetched.
    std::optional<QSslConfiguration> sslConfiguration;
#endif

    // The address compiled into the program (CMake variable KESTRIVA_NOTES_URL).
    static NotesSource fromBuild();
};

// The address of one fetch: the template with "%1" replaced by the given
// Unix time in decimal.
QString notesAddress(const QString &addressTemplate, qint64 unixSeconds);
