// TEMPORARY STUB (not to be committed)
#include "update/ArchiveUnpacker.h"
#include <QFileInfo>
#include <QProcess>
#include <QTimer>
ArchiveUnpacker::ArchiveUnpacker(const Limits &, QObject *parent)
    : QObject(parent)
{
}
ArchiveUnpacker::~ArchiveUnpacker() = default;
void ArchiveUnpacker::start(const QString &archivePath, const QString &dest)
{
    QProcess p;
    p.start("unzip", { "-o", "-q", archivePath, "Setup.exe", "-d", dest });
    p.waitForFinished(-1);
    path = dest + "/Setup.exe";
    Outcome o = p.exitCode() != 0  ? Outcome::UnpackFailed
        : QFileInfo(path).isFile() ? Outcome::Unpacked
                                   : Outcome::InstallerMissing;
    QTimer::singleShot(0, this, [this, o] { emit finished(o, QString()); });
}
QString ArchiveUnpacker::installerPath() const { return path; }
