#include "update/ArchiveUnpacker.h"

#include "update/InstallerFile.h"
#include "update/InstallerLauncher.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {
// The unpacker's output reaches the log up to this size; a hostile archive
// could make it say a lot.
constexpr qint64 kMaxLoggedOutputBytes = 16 * 1024;
// Reaping a killed unpacker is quick; this only bounds a stuck kernel.
constexpr int kReapAfterKillMs = 5000;

ArchiveUnpacker::Outcome outcomeOfRefusal(ArchiveListing::Verdict verdict)
{
    return verdict == ArchiveListing::Verdict::InstallerMissing ? ArchiveUnpacker::Outcome::InstallerMissing
                                                                : ArchiveUnpacker::Outcome::UnpackFailed;
}

bool isUsableFolder(const QString &folder)
{
    const QFileInfo info(folder);
    return info.isDir() && !info.isSymLink();
}
} // namespace

ArchiveUnpacker::ArchiveUnpacker(const Limits &limits, QObject *parent)
    : QObject(parent)
    , limits(limits)
{
    timeLimit.setSingleShot(true);
    connect(&timeLimit, &QTimer::timeout, this, &ArchiveUnpacker::handleTimeLimit);
}

ArchiveUnpacker::~ArchiveUnpacker()
{
    if (!unpacker || unpacker->state() == QProcess::NotRunning)
        return;
    unpacker->disconnect(this);
    unpacker->kill();
    unpacker->waitForFinished(kReapAfterKillMs);
}

void ArchiveUnpacker::start(const QString &archivePath, const QString &destinationFolder)
{
    if (started) {
        finishLater(Outcome::UnpackFailed, QStringLiteral("the unpacker was started twice"));
        return;
    }
    started = true;
    folder = destinationFolder;
    if (!isUsableFolder(folder)) {
        finishLater(Outcome::UnpackFailed,
            QStringLiteral("the unpack folder %1 is not a folder or is a symbolic link").arg(folder));
        return;
    }
    listing = ArchiveListing::inspect(archivePath, limits.maxUnpackedBytes);
    if (!listing.isAccepted()) {
        finishLater(outcomeOfRefusal(listing.verdict), listing.reason);
        return;
    }
    startUnpacker(archivePath);
}

void ArchiveUnpacker::startUnpacker(const QString &archivePath)
{
    unpacker = new QProcess(this);
    InstallerLauncher::prepareUnpacker(*unpacker, archivePath, folder, limits.maxUnpackedBytes);
    if (!limits.unpackerProgram.isEmpty())
        unpacker->setProgram(limits.unpackerProgram);
    // Nothing to answer with: any question the unpacker asks reads the end
    // of input at once instead of waiting for a user who never sees it.
    unpacker->setStandardInputFile(QProcess::nullDevice());
    unpacker->setProcessChannelMode(QProcess::MergedChannels);
    connect(unpacker, &QProcess::readyReadStandardOutput, this, &ArchiveUnpacker::logUnpackerOutput);
    connect(unpacker, &QProcess::errorOccurred, this, &ArchiveUnpacker::handleUnpackerError);
    connect(unpacker, &QProcess::finished, this, &ArchiveUnpacker::handleUnpackerFinished);
    timeLimit.start(limits.timeLimitMs);
    unpacker->start();
}

void ArchiveUnpacker::logUnpackerOutput()
{
    const QByteArray output = unpacker->readAllStandardOutput();
    if (loggedOutputBytes >= kMaxLoggedOutputBytes)
        return;
    loggedOutputBytes += output.size();
    const QList<QByteArray> lines = output.left(kMaxLoggedOutputBytes).trimmed().split('\n');
    for (const QByteArray &line : lines) {
        if (!line.trimmed().isEmpty())
            qDebug().noquote() << unpackerName() + QLatin1Char(':') << QString::fromLocal8Bit(line.trimmed());
    }
}

void ArchiveUnpacker::handleUnpackerError()
{
    // A crash or a kill is answered when the process has finished; only a
    // start failure has no finished() to follow. It can be reported from
    // inside QProcess::start(), so the answer waits for the event loop.
    if (unpacker->error() != QProcess::FailedToStart)
        return;
    timeLimit.stop();
    finishLater(Outcome::UnpackFailed,
        QStringLiteral("the unpacker %1 did not start: %2")
            .arg(unpacker->program(), unpacker->errorString()));
}

void ArchiveUnpacker::handleUnpackerFinished()
{
    timeLimit.stop();
    logUnpackerOutput();
    if (timedOut) {
        finish(Outcome::UnpackFailed,
            QStringLiteral("%1 was killed at the time limit of %2 ms")
                .arg(unpackerName())
                .arg(limits.timeLimitMs));
    } else if (unpacker->exitStatus() != QProcess::NormalExit) {
        // SIGXFSZ: a file grew past the limit, whatever the archive declared.
        finish(Outcome::UnpackFailed,
            QStringLiteral("%1 was stopped by a signal (a file over %2 bytes stops it)")
                .arg(unpackerName())
                .arg(limits.maxUnpackedBytes));
    } else if (unpacker->exitCode() != 0) {
        finish(Outcome::UnpackFailed,
            QStringLiteral("%1 failed with exit code %2").arg(unpackerName()).arg(unpacker->exitCode()));
    } else {
        checkInstaller();
    }
}

void ArchiveUnpacker::handleTimeLimit()
{
    timedOut = true;
    unpacker->kill();
}

void ArchiveUnpacker::checkInstaller()
{
    const QString path = QDir(folder).filePath(InstallerFile::kName);
    if (!InstallerFile::isRegularFileDirectlyInside(path, folder)) {
        finish(Outcome::InstallerMissing,
            QStringLiteral("%1 left no regular file %2 in %3")
                .arg(unpackerName(), InstallerFile::kName, folder));
        return;
    }
    // A size other than the declared one means the archive lied about it.
    const qint64 size = QFileInfo(path).size();
    if (size != listing.installerBytes) {
        finish(Outcome::UnpackFailed,
            QStringLiteral("%1 has %2 bytes where the archive declared %3")
                .arg(InstallerFile::kName)
                .arg(size)
                .arg(listing.installerBytes));
        return;
    }
    extractedInstaller = path;
    finish(Outcome::Unpacked,
        QStringLiteral("%1 unpacked into %2 (%3 bytes)").arg(InstallerFile::kName, folder).arg(size));
}

void ArchiveUnpacker::finishLater(Outcome outcome, const QString &detail)
{
    QMetaObject::invokeMethod(
        this, [this, outcome, detail] { finish(outcome, detail); }, Qt::QueuedConnection);
}

void ArchiveUnpacker::finish(Outcome outcome, const QString &detail)
{
    if (done)
        return;
    done = true;
    if (outcome == Outcome::Unpacked)
        qDebug().noquote() << "✅" << detail;
    else
        qWarning().noquote() << "❌ Update archive not unpacked:" << detail;
    emit finished(outcome, detail);
}

QString ArchiveUnpacker::unpackerName() const
{
    return unpacker ? QFileInfo(unpacker->program()).fileName() : QString();
}
