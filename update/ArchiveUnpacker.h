#pragma once
// TEMPORARY STUB (not to be committed)
#include <QObject>
#include <QString>
class ArchiveUnpacker : public QObject
{
    Q_OBJECT
public:
    struct Limits
    {
        qint64 maxUnpackedBytes = 1024LL * 1024 * 1024;
        int timeLimitMs = 300000;
    };
    enum class Outcome { Unpacked, UnpackFailed, InstallerMissing };
    explicit ArchiveUnpacker(const Limits &limits, QObject *parent = nullptr);
    ~ArchiveUnpacker() override;
    void start(const QString &archivePath, const QString &destinationFolder);
    QString installerPath() const;
signals:
    void finished(ArchiveUnpacker::Outcome outcome, const QString &detail);

private:
    QString path;
};
