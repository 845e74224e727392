/*
 * Keeps the file's first bytes for the doctype test and four bytes of the previous piece's end, so
 * a tag split between pieces is still found.
 */
#include "update/HtmlPageDetector.h"

namespace {
const QByteArray kDoctype("<!DOCTYPE html");
const QByteArray kHtmlTag("<html");
} // namespace

void HtmlPageDetector::feed(const QByteArray &piece)
{
    if (pageFound)
        return;
    if (head.size() < kDoctype.size()) {
        head += piece.left(kDoctype.size() - head.size());
        pageFound = head.startsWith(kDoctype);
    }
    const QByteArray window = tail + piece;
    pageFound = pageFound || window.contains(kHtmlTag);
    tail = window.right(kHtmlTag.size() - 1);
}
