#pragma once

#include "update/ArchiveListing.h"

#include <QObject>
#include <QString>
#include <QTimer>

class QProcess;

// Takes the installer out of a downloaded (and already verified) update
// archive without blocking the event loop:
//   1. ArchiveListing checks the archive's directory against the limits;
//   2. the platform's unpacker (InstallerLauncher::prepareUnpacker) extracts
//      the installer entry alone, with no standard input, no file larger than
//      the limit and a time limit after which it is killed;
//   3. the result must be a regular file directly inside the folder, of the
//      size the archive declared.
// Every answer, refusals included, comes through finished() from the event
// loop, never from inside start(). One start per object; a handler of
// finished() that wants the object gone uses deleteLater(), since the answer
// may come from inside the unpacker process's own signal.
class ArchiveUnpacker : public QObject
{
    Q_OBJECT

public:
    struct Limits
    {
        // The sum of the entries' declared sizes may not exceed this; it is
        // also the largest file the unpacker may write.
        qint64 maxUnpackedBytes = 1024LL * 1024 * 1024;
        // The unpacker is killed after this.
        int timeLimitMs = 300000;
        // Tests only: this program runs in place of the platform's unpacker,
        // with its arguments, standard input and limits, so a test can make
        // the unpacker hang or misbehave. Empty in the program.
        QString unpackerProgram;
    };
    enum class Outcome { Unpacked, UnpackFailed, InstallerMissing };
    Q_ENUM(Outcome)

    explicit ArchiveUnpacker(const Limits &limits, QObject *parent = nullptr);
    ~ArchiveUnpacker() override; // kills a running unpacker

    // Checks the listing, then extracts the installer alone into
    // destinationFolder (an existing, empty folder the caller made
    // privately). Returns at once; finished() comes later.
    void start(const QString &archivePath, const QString &destinationFolder);
    // Path of the extracted installer when finished(Unpacked); empty before.
    QString installerPath() const { return extractedInstaller; }

signals:
    // Unpacked: destinationFolder/Setup.exe exists and is a regular file (not
    // a symbolic link) directly inside the folder.
    // UnpackFailed: the archive is not a readable ZIP archive or declares
    // more than the limit, the folder is not usable, the unpacker did not
    // start, was killed at the time limit, was stopped by the file size
    // limit or exited non-zero, or the file it wrote differs in size from
    // the declared one.
    // InstallerMissing: the archive holds no single regular Setup.exe at its
    // top level (refused before unpacking), or the unpacker succeeded and
    // left no regular Setup.exe.
    // detail: one English line for the log (already logged here).
    void finished(ArchiveUnpacker::Outcome outcome, const QString &detail);

private:
    void startUnpacker(const QString &archivePath);
    void logUnpackerOutput();
    void handleUnpackerError();
    void handleUnpackerFinished();
    void handleTimeLimit();
    void checkInstaller();
    void finishLater(Outcome outcome, const QString &detail);
    void finish(Outcome outcome, const QString &detail);
    QString unpackerName() const;

    const Limits limits;
    QString folder;
    ArchiveListing listing;
    QProcess *unpacker = nullptr;
    QTimer timeLimit;
    QString extractedInstaller;
    qint64 loggedOutputBytes = 0;
    bool started = false;
    bool timedOut = false;
    bool done = false;
};
