#pragma once

#include "notes/NotesSource.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

class QNetworkAccessManager;
class BoundedDownload;
class QTextEdit;

// The "Важные замечания" page: downloads the notes text, shows it and keeps
// the last text in the per-user data folder so it can be shown offline.
//
// "cached_notes.txt" holds the last downloaded text and "notes_hash.txt" the
// raw SHA-256 digest of those downloaded bytes. The digest is written only
// after the text was saved in full, so a digest on disk always stands for a
// cache file that was complete when written; a cache file that does not
// match it, or is larger than the size limit, is never shown.
//
// A download is refused (and the cache shown) when it announces or brings
// more than the size limit, or is not complete by the deadline. The notes
// are shown without loading any image or other resource they name.
class TabComments : public QWidget
{
    Q_OBJECT

public:
    // Builds the page and starts the first fetch from the address compiled
    // into the program.
    explicit TabComments(QWidget *parent = nullptr);
    // Same, fetching from the given source.
    explicit TabComments(const NotesSource &source, QWidget *parent = nullptr);

    // Starts one download and returns at once; the reply is handled when it
    // arrives. Called at construction and whenever the page becomes current.
    // Does nothing in a build without a notes address.
    void fetchNotes();
    // Shows the cached text, or the no-cache message when there is none.
    void loadCachedNotes();
    // Handles a successful download: updates the cache when the text
    // changed and shows the text.
    void storeNotes(const QByteArray &body);

private:
    // Shows and stores the text, or logs why there is none and shows the
    // cache.
    void onDownloadFinished(BoundedDownload *download);
    QString cacheFilePath() const;
    QString hashFilePath() const;
    bool readCache(QString *text) const;
    bool writeCache(const QByteArray &body) const;

    QTextEdit *notesView = nullptr;
    QNetworkAccessManager *network = nullptr;
    QString cacheFolder;
    NotesSource source;
};
