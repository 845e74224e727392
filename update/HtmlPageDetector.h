#pragma once

#include <QByteArray>

// Tells a web page from the archive while the downloaded file is read piece
// by piece: a file-sharing service that wants a confirmation answers with a
// page. The file is a page when it starts with "<!DOCTYPE html" or holds
// "<html" anywhere (both byte-exact), which also refuses an archive that
// happens to hold those bytes; the tag is found across two pieces too.
class HtmlPageDetector
{
public:
    // The next piece of the file, in order.
    void feed(const QByteArray &piece);
    bool found() const { return pageFound; }

private:
    QByteArray head; // the file's first bytes, up to the length of the doctype
    QByteArray tail; // the end of the last piece, shorter than the tag
    bool pageFound = false;
};
