#include "update/ArchiveListing.h"

#include "update/InstallerFile.h"

#include <QFileInfo>
#include <QList>
#include <QtGui/private/qzipreader_p.h>

namespace {
ArchiveListing refused(ArchiveListing::Verdict verdict, const QString &reason, qint64 declaredBytes = 0)
{
    ArchiveListing listing;
    listing.verdict = verdict;
    listing.reason = reason;
    listing.declaredBytes = declaredBytes;
    return listing;
}

// Why the installer entry cannot be used, or empty when it can.
QString installerEntryProblem(const QList<QZipReader::FileInfo> &matches)
{
    if (matches.isEmpty())
        return QStringLiteral("the archive holds no %1 at its top level").arg(InstallerFile::kName);
    // The reader drops leading "/" and "." from names, so "../Setup.exe"
    // and "/Setup.exe" look like "Setup.exe" here; two of them leave it open
    // which one an unpacker would write last.
    if (matches.size() > 1)
        return QStringLiteral("the archive holds %1 entries named %2")
            .arg(matches.size())
            .arg(InstallerFile::kName);
    const QZipReader::FileInfo &entry = matches.first();
    if (entry.isSymLink)
        return QStringLiteral("%1 in the archive is a symbolic link").arg(InstallerFile::kName);
    if (entry.isDir || !entry.isFile)
        return QStringLiteral("%1 in the archive is not a regular file").arg(InstallerFile::kName);
    return QString();
}
} // namespace

ArchiveListing ArchiveListing::inspect(const QString &archivePath, qint64 maxUnpackedBytes)
{
    if (!QFileInfo(archivePath).isFile())
        return refused(Verdict::Unreadable, QStringLiteral("the archive %1 is not a file").arg(archivePath));

    QZipReader reader(archivePath);
    const QList<QZipReader::FileInfo> entries = reader.fileInfoList();
    if (reader.status() != QZipReader::NoError)
        return refused(Verdict::Unreadable, QStringLiteral("the archive %1 cannot be read").arg(archivePath));
    // The reader lists nothing for a file that is not a ZIP archive or whose
    // directory cannot be found; an empty archive is no update either.
    if (entries.isEmpty())
        return refused(Verdict::Unreadable,
            QStringLiteral("the archive %1 is not a ZIP archive or is empty").arg(archivePath));

    qint64 declaredBytes = 0;
    QList<QZipReader::FileInfo> installerEntries;
    for (int index = 0; index < entries.size(); ++index) {
        const QZipReader::FileInfo &entry = entries.at(index);
        // Entries made on systems the reader does not know come without
        // their size or kind.
        if (!entry.isValid())
            return refused(Verdict::Unreadable,
                QStringLiteral("entry %1 of the archive is of a kind that cannot be checked").arg(index));
        declaredBytes += entry.size;
        if (entry.filePath == InstallerFile::kName)
            installerEntries.append(entry);
    }

    if (declaredBytes > maxUnpackedBytes)
        return refused(Verdict::TooLarge,
            QStringLiteral("the archive unpacks to %1 bytes, over the limit of %2 bytes")
                .arg(declaredBytes)
                .arg(maxUnpackedBytes),
            declaredBytes);

    const QString problem = installerEntryProblem(installerEntries);
    if (!problem.isEmpty())
        return refused(Verdict::InstallerMissing, problem, declaredBytes);

    ArchiveListing listing;
    listing.verdict = Verdict::Accepted;
    listing.declaredBytes = declaredBytes;
    listing.installerBytes = installerEntries.first().size;
    return listing;
}
