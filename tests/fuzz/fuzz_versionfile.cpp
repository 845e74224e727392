// The version file: any bytes as the answer of the version address.

#include "FuzzCheck.h"
#include "update/VersionFile.h"

#include <QByteArray>
#include <QVersionNumber>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QVersionNumber version = parseVersionFile(bytes);
    if (version.isNull())
        return 0;
    fuzzCheck(bytes.size() <= kMaxVersionFileBytes, "a file over the limit names no version");
    fuzzCheck(version.segmentCount() <= kMaxVersionSegments, "a version has at most four numbers");
    for (int index = 0; index < version.segmentCount(); ++index)
        fuzzCheck(version.segmentAt(index) >= 0, "a version has no negative number");
    const QByteArray written = version.toString().toUtf8();
    fuzzCheck(parseVersionFile(written) == version, "a version read back from its own text is the same");
    fuzzCheck(QVersionNumber::fromString(QString::fromLatin1(written)) == version,
        "the version is the one Qt reads from its text");
    return 0;
}
