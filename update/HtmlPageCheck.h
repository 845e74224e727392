#pragma once

class QIODevice;

// Whether a downloaded file is a web page rather than the archive: a
// file-sharing service that wants a confirmation answers with a page. True
// when the file starts with "<!DOCTYPE html" or holds "<html" anywhere (both
// byte-exact), which also refuses an archive that happens to hold those
// bytes. The file is read in pieces from where it stands, never whole.
bool looksLikeHtmlPage(QIODevice &file);
