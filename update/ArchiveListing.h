#pragma once

#include <QString>

// What the update archive holds, read from its central directory before
// anything is extracted. An archive passes when it reads as a ZIP archive,
// every entry is of a kind that can be checked, the sizes all its entries
// declare add up to no more than the limit, and exactly one entry is named
// InstallerFile::kName at the top level and is a regular file (not a
// symbolic link, not a folder).
//
// The declared sizes are what the archive claims; the unpacker's own file
// size limit holds whatever the archive really contains.
struct ArchiveListing
{
    enum class Verdict {
        Accepted,
        // Not a ZIP archive, damaged, or with an entry of an unknown kind.
        Unreadable,
        // The entries declare more bytes than the limit (a ZIP bomb).
        TooLarge,
        // No single regular installer file at the top level.
        InstallerMissing,
    };

    Verdict verdict = Verdict::Unreadable;
    // One English line for the log saying why the archive was refused;
    // empty when accepted.
    QString reason;
    // The sum of the sizes all entries declare.
    qint64 declaredBytes = 0;
    // The size the installer entry declares, when accepted.
    qint64 installerBytes = 0;

    bool isAccepted() const { return verdict == Verdict::Accepted; }

    static ArchiveListing inspect(const QString &archivePath, qint64 maxUnpackedBytes);
};
