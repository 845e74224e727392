#include "notes/NotesSource.h"

#include "notes/NotesBuildConfig.h"

NotesSource NotesSource::fromBuild()
{
    NotesSource source;
    source.addressTemplate = QString::fromUtf8(kBuildNotesAddressTemplate);
    source.downloadEnabled = kBuildNotesAddressConfigured;
    return source;
}

QString notesAddress(const QString &addressTemplate, qint64 unixSeconds)
{
    // A plain replacement rather than QString::arg, which would also treat
    // percent-encoded bytes such as "%2F" as place markers.
    return QString(addressTemplate).replace(QStringLiteral("%1"), QString::number(unixSeconds));
}
