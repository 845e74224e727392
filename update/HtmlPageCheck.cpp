#include "update/HtmlPageCheck.h"

#include <QByteArray>
#include <QIODevice>

namespace {
const QByteArray kDoctype("<!DOCTYPE html");
const QByteArray kHtmlTag("<html");
constexpr qint64 kChunkBytes = 256 * 1024;
} // namespace

bool looksLikeHtmlPage(QIODevice &file)
{
    QByteArray window = file.read(kChunkBytes);
    if (window.startsWith(kDoctype))
        return true;
    while (!window.isEmpty()) {
        if (window.contains(kHtmlTag))
            return true;
        // The tag may straddle two pieces: the next window starts with the
        // tail of this one.
        const QByteArray next = file.read(kChunkBytes);
        if (next.isEmpty())
            return false;
        window = window.right(kHtmlTag.size() - 1) + next;
    }
    return false;
}
