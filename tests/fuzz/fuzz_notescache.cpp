// The notes cache: a cache file's bytes, a stored digest and a size limit,
// as a damaged disk or another program may leave them.

#include "FuzzCheck.h"
#include "notes/NotesCache.h"

#include <QByteArray>
#include <QString>

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {
constexpr qint64 kLargestLimit = 1 << 16;
constexpr size_t kDigestBytes = 32;

QByteArray bytesOf(const std::string &text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// What a Windows text-mode write puts on disk for the given bytes.
QByteArray windowsTextModeWritten(const QByteArray &bytes) { return QByteArray(bytes).replace("\n", "\r\n"); }

// The cache file as this system's text-mode write leaves it.
QByteArray cacheFileWritten(const QByteArray &downloaded)
{
#ifdef Q_OS_WIN
    return windowsTextModeWritten(downloaded);
#else
    return downloaded;
#endif
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider provider(data, size);
    const qint64 maxBytes = provider.ConsumeIntegralInRange<qint64>(-1, kLargestLimit);
    const size_t digestLength = provider.ConsumeIntegralInRange<size_t>(0, kDigestBytes + 1);
    const QByteArray storedDigest = bytesOf(provider.ConsumeBytesAsString(digestLength));
    const QByteArray fileBytes = bytesOf(provider.ConsumeRemainingBytesAsString());

    const std::optional<QString> decoded = decodeNotesCache(fileBytes, storedDigest, maxBytes);
    if (decoded) {
        fuzzCheck(fileBytes.size() <= maxBytes, "a cache over the limit is not shown");
        fuzzCheck(storedDigest.size() == static_cast<qsizetype>(kDigestBytes), "only a whole digest matches");
    }

    fuzzCheck(windowsTextModeUndone(windowsTextModeWritten(fileBytes)) == fileBytes,
        "undoing a Windows text-mode write gives back the written bytes");

    const QByteArray written = cacheFileWritten(fileBytes);
    const std::optional<QString> sound = decodeNotesCache(written, notesDigest(fileBytes), maxBytes);
    fuzzCheck(sound.has_value() == (written.size() <= maxBytes),
        "a cache that matches the digest of its download is shown when it fits the limit");
    return 0;
}
