#include "notes/NotesCache.h"

#include <QtTest>

namespace {
// What a Windows text-mode write puts on disk for the given bytes.
QByteArray windowsTextModeWritten(const QByteArray &bytes) { return QByteArray(bytes).replace("\n", "\r\n"); }
} // namespace

// The cache file's bytes read back: shown only when they match the stored
// digest of the download and fit the size limit.
class TestNotesCache : public QObject
{
    Q_OBJECT

private slots:
    void windowsTextModeUndoneGivesBackTheWrittenBytes_data();
    void windowsTextModeUndoneGivesBackTheWrittenBytes();
    void decodeNotesCache_data();
    void decodeNotesCache();
};

void TestNotesCache::windowsTextModeUndoneGivesBackTheWrittenBytes_data()
{
    QTest::addColumn<QByteArray>("downloaded");

    QTest::newRow("no line ends") << QByteArray("notes");
    QTest::newRow("line feeds") << QByteArray("a\nb\n");
    QTest::newRow("CR LF") << QByteArray("a\r\nb");
    QTest::newRow("lone CR") << QByteArray("a\rb\r");
    QTest::newRow("CR before CR LF") << QByteArray("\r\r\n\n\r");
}

void TestNotesCache::windowsTextModeUndoneGivesBackTheWrittenBytes()
{
    QFETCH(QByteArray, downloaded);
    QCOMPARE(windowsTextModeUndone(windowsTextModeWritten(downloaded)), downloaded);
}

void TestNotesCache::decodeNotesCache_data()
{
    QTest::addColumn<QByteArray>("fileBytes");
    QTest::addColumn<QByteArray>("storedDigest");
    QTest::addColumn<qint64>("maxBytes");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("text");

    const QByteArray notes("Замечания\nвторая строка");
    const QByteArray digest = notesDigest(notes);
    const qint64 limit = 1024;
    QTest::newRow("matching digest") << notes << digest << limit << true << QString::fromUtf8(notes);
    QTest::newRow("exactly at the limit")
        << notes << digest << qint64(notes.size()) << true << QString::fromUtf8(notes);
    QTest::newRow("one byte over the limit")
        << notes << digest << qint64(notes.size() - 1) << false << QString();
    QTest::newRow("damaged byte") << QByteArray(notes).replace('\n', ' ') << digest << limit << false
                                  << QString();
    QTest::newRow("truncated file") << notes.left(5) << digest << limit << false << QString();
    QTest::newRow("no stored digest") << notes << QByteArray() << limit << false << QString();
    QTest::newRow("digest with a byte more") << notes << digest + 'x' << limit << false << QString();
    QTest::newRow("empty cache of an empty digest")
        << QByteArray() << QByteArray() << limit << false << QString();
    QTest::newRow("CR LF read as line feed") << QByteArray("a\r\nb") << notesDigest(QByteArray("a\r\nb"))
                                             << limit << true << QStringLiteral("a\nb");
}

void TestNotesCache::decodeNotesCache()
{
    QFETCH(QByteArray, fileBytes);
    QFETCH(QByteArray, storedDigest);
    QFETCH(qint64, maxBytes);
    QFETCH(bool, shown);
    QFETCH(QString, text);
#ifdef Q_OS_WIN
    fileBytes = windowsTextModeWritten(fileBytes);
#endif
    const std::optional<QString> decoded = ::decodeNotesCache(fileBytes, storedDigest, maxBytes);
    QCOMPARE(decoded.has_value(), shown);
    if (shown)
        QCOMPARE(*decoded, text);
}

QTEST_GUILESS_MAIN(TestNotesCache)
#include "tst_notescache.moc"
