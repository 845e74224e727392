// Taking the installer out of the update archive, with real archives and
// the real "unzip" in a throw-away folder: good archives yield Setup.exe
// alone; archives that lack it, hold it as a link or folder, climb out of the
// folder, declare too much, lie about their sizes or are no ZIP at all write
// nothing outside and never more than the limit; a hanging unpacker is
// killed at the time limit while the event loop runs on.
//
// Archives are written with Qt's own ZIP writer; crafted ones are patched
// byte by byte afterwards. Where a test needs the unpacker to misbehave, a
// small shell script takes its place (Limits::unpackerProgram) with the
// arguments unzip would get: -o -q <archive> Setup.exe -d <folder>.

#include "common/TestFiles.h"
#include "update/ArchiveUnpacker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtGui/private/qzipwriter_p.h>

#include <cerrno>
#include <csignal>
#include <memory>

namespace {
// Long enough for an unzip of a few MiB on a loaded machine.
constexpr int kDeadlineMs = 30000;
// Unit for archive sizes and limits in the rows below.
constexpr qint64 kMiB = 1024 * 1024;
// The tests compare the extracted Setup.exe with these bytes.
const QByteArray kInstallerContent = "#!/bin/sh\necho installing\n";
// Written once beside the case folders. outsideUntouched checks after each case that it is still
// the same plain file with these bytes.
const QByteArray kOutsideContent = "a file of the user's that no archive may touch\n";

// One entry to put in a test archive. Data tables carry lists of them, which Q_DECLARE_METATYPE
// below allows.
struct ZipEntry
{
    enum class Kind { File, SymLink, Folder };
    QString name;
    // The file's bytes, or a link's target.
    QByteArray content;
    Kind kind = Kind::File;
};

ZipEntry file(const QString &name, const QByteArray &content)
{
    return { name, content, ZipEntry::Kind::File };
}
ZipEntry symLink(const QString &name, const QString &target)
{
    return { name, target.toUtf8(), ZipEntry::Kind::SymLink };
}
ZipEntry folder(const QString &name) { return { name, QByteArray(), ZipEntry::Kind::Folder }; }

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile output(path);
    // False when the file cannot be opened or the write is short. The file is closed when output
    // goes out of scope.
    return output.open(QIODevice::WriteOnly) && output.write(content) == content.size();
}

bool writeScript(const QString &path, const QByteArray &body)
{
    // Owner read, write and execute only, so the unpacker can run the script directly through its
    // shebang line.
    return writeFile(path, "#!/bin/sh\n" + body + "\n")
        && QFile::setPermissions(
            path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

bool writeZip(const QString &path, const QList<ZipEntry> &entries)
{
    QZipWriter writer(path);
    // Compression makes the zero-filled entries small in the archive and large when inflated,
    // which the bomb and lying-size cases rely on.
    writer.setCompressionPolicy(QZipWriter::AlwaysCompress);
    for (const ZipEntry &entry : entries) {
        switch (entry.kind) {
        case ZipEntry::Kind::File:
            writer.addFile(entry.name, entry.content);
            break;
        case ZipEntry::Kind::SymLink:
            writer.addSymLink(entry.name, QString::fromUtf8(entry.content));
            break;
        case ZipEntry::Kind::Folder:
            writer.addDirectory(entry.name);
            break;
        }
    }
    writer.close();
    // Errors during writing or closing show in the status, so callers get false and fail at their
    // QVERIFY.
    return writer.status() == QZipWriter::NoError;
}

// Bytes that do not compress, so the archive really holds that much.
QByteArray noise(qint64 size)
{
    // A fixed seed gives the same bytes on every run. Random bytes barely compress, so the archive
    // really carries about the entry's size.
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(12345);
    for (char &byte : bytes)
        byte = char(generator.generate());
    return bytes;
}

void writeLittleEndian32(QByteArray &bytes, qsizetype offset, quint32 value)
{
    // Least significant byte first, the order ZIP stores numbers in: 1000 (0x3E8) becomes E8 03 00
    // 00.
    for (int shift = 0; shift < 4; ++shift)
        bytes[offset + shift] = char((value >> (8 * shift)) & 0xff);
}

// The archive of one entry with the uncompressed size it declares in both
// its local header and the central directory replaced by declaredSize.
QByteArray withDeclaredSize(QByteArray archive, quint32 declaredSize)
{
    // Offsets of the uncompressed-size field in a local file header and in a central directory
    // entry, as laid out by the ZIP format.
    constexpr qsizetype kLocalUncompressedSize = 22;
    constexpr qsizetype kCentralUncompressedSize = 24;
    // Returns an empty array when the bytes do not start with a local header or have no central
    // entry; the caller checks for emptiness.
    const qsizetype central = archive.lastIndexOf(QByteArrayLiteral("PK\x01\x02"));
    if (!archive.startsWith(QByteArrayLiteral("PK\x03\x04")) || central < 0)
        return QByteArray();
    writeLittleEndian32(archive, kLocalUncompressedSize, declaredSize);
    writeLittleEndian32(archive, central + kCentralUncompressedSize, declaredSize);
    return archive;
}

// The archive with the system its first central entry was "made by" set to
// one the ZIP reader does not know (16, BeOS), so that entry comes without
// a kind or size.
QByteArray madeByUnknownSystem(QByteArray archive)
{
    // The high byte of the "version made by" field, at offset 5 of a central entry, names the
    // system.
    constexpr qsizetype kMadeBySystem = 5;
    const qsizetype central = archive.indexOf(QByteArrayLiteral("PK\x01\x02"));
    if (central < 0)
        return QByteArray();
    archive[central + kMadeBySystem] = char(16);
    return archive;
}

QStringList entriesOf(const QString &path)
{
    // Hidden and System also count dot files and special files. Sorting by name makes two listings
    // comparable as lists.
    return QDir(path).entryList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

// Signal 0 only tests whether the process exists; ESRCH means no such process.
bool processIsGone(qint64 pid) { return ::kill(pid_t(pid), 0) == -1 && errno == ESRCH; }
} // namespace

// Lets QList<ZipEntry> be a data-table column.
Q_DECLARE_METATYPE(ZipEntry)

class ArchiveUnpackerTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests; init and cleanup run around every data row.
    void initTestCase();
    void init();
    void cleanup();

    void goodArchiveYieldsTheInstallerAlone_data();
    void goodArchiveYieldsTheInstallerAlone();
    void archiveIsRefusedBeforeUnpacking_data();
    void archiveIsRefusedBeforeUnpacking();
    void lyingSizeIsNeverWrittenPastTheLimit_data();
    void lyingSizeIsNeverWrittenPastTheLimit();
    void unpackerResultIsChecked_data();
    void unpackerResultIsChecked();
    void folderThatIsALinkIsRefused();
    void hangingUnpackerWithoutInputIsKilledAtTheTimeLimit();
    void eventLoopRunsWhileUnpackingAndDestructionKillsTheUnpacker();

private:
    // What run observed. If no finished signal comes in time, the defaults stay and count is 0,
    // which fails the tests' check for exactly one answer.
    struct Answer
    {
        // True when finished was emitted inside start itself. The tests require the answer to come
        // later, from the event loop.
        bool synchronous = false;
        int count = 0;
        ArchiveUnpacker::Outcome outcome = ArchiveUnpacker::Outcome::Unpacked;
        QString detail;
    };

    // An archive made from entries, as bytes (for the data tables).
    QByteArray zipBytes(const QList<ZipEntry> &entries) const;
    QString outsidePath() const { return workspace->filePath(QStringLiteral("outside.txt")); }
    QString casePath(const QString &name) const { return caseDir->filePath(name); }
    // Writes the case's archive to Setup.zip inside the case folder.
    [[nodiscard]] bool writeArchive(const QByteArray &bytes) const { return writeFile(archivePath, bytes); }
    // Starts unpacker on the case's archive and folder and waits for its
    // answer.
    Answer run(ArchiveUnpacker &unpacker) const;
    [[nodiscard]] bool outsideUntouched() const;

    // Lives for the whole test case and holds outside.txt; caseDir is made anew for every row
    // inside it.
    std::unique_ptr<QTemporaryDir> workspace;
    // Snapshot of the workspace taken by init and compared by cleanup.
    QStringList workspaceEntries;
    std::unique_ptr<QTemporaryDir> caseDir;
    QString archivePath;
    QString unpackFolder;
};

void ArchiveUnpackerTest::initTestCase()
{
    workspace = std::make_unique<QTemporaryDir>();
    QVERIFY(workspace->isValid());
    // outside.txt sits one level above every case folder, where an entry climbing out of a case
    // would land.
    QVERIFY(writeFile(outsidePath(), kOutsideContent));
}

void ArchiveUnpackerTest::init()
{
    // Taken before the case folder exists, so cleanup expects that folder gone and nothing else
    // added.
    workspaceEntries = entriesOf(workspace->path());
    // XXXXXX is replaced with unique characters. The folder lies inside the workspace, so anything
    // escaping the case folder shows up in cleanup's comparison.
    caseDir = std::make_unique<QTemporaryDir>(workspace->filePath(QStringLiteral("case-XXXXXX")));
    QVERIFY(caseDir->isValid());
    archivePath = casePath(QStringLiteral("Setup.zip"));
    unpackFolder = casePath(QStringLiteral("unpack"));
    // The unpack folder exists before start; folderThatIsALinkIsRefused replaces it with a link.
    QVERIFY(QDir().mkdir(unpackFolder));
}

void ArchiveUnpackerTest::cleanup()
{
    // Removing the case folder takes everything written inside it, so the comparison below fails
    // only on files written beside it.
    caseDir.reset();
    // Nothing was written beside the case folders.
    QCOMPARE(entriesOf(workspace->path()), workspaceEntries);
}

QByteArray ArchiveUnpackerTest::zipBytes(const QList<ZipEntry> &entries) const
{
    // Data functions run outside any case, so the archive is staged in the workspace and removed
    // at once to keep cleanup's comparison unchanged. An archive that cannot be written yields
    // empty bytes.
    const QString staging = workspace->filePath(QStringLiteral("staging.zip"));
    const QByteArray bytes = writeZip(staging, entries) ? readFile(staging) : QByteArray();
    QFile::remove(staging);
    return bytes;
}

ArchiveUnpackerTest::Answer ArchiveUnpackerTest::run(ArchiveUnpacker &unpacker) const
{
    Answer answer;
    // The spy is connected before start, so a finished emitted inside start is caught and flagged
    // as synchronous.
    QSignalSpy spy(&unpacker, &ArchiveUnpacker::finished);
    unpacker.start(archivePath, unpackFolder);
    answer.synchronous = !spy.isEmpty();
    // Processes events while waiting, up to kDeadlineMs. On timeout the answer keeps count 0.
    if (!QTest::qWaitFor([&] { return !spy.isEmpty(); }, kDeadlineMs))
        return answer;
    // Counts every finished seen so far; the tests expect exactly one.
    answer.count = spy.size();
    // The signal carries the outcome first and the detail text second.
    answer.outcome = spy.first().at(0).value<ArchiveUnpacker::Outcome>();
    answer.detail = spy.first().at(1).toString();
    return answer;
}

bool ArchiveUnpackerTest::outsideUntouched() const
{
    const QFileInfo outside(outsidePath());
    // Also fails if outside.txt was replaced by a link, even one to a file with the same bytes.
    return outside.isFile() && !outside.isSymLink() && readFile(outsidePath()) == kOutsideContent;
}

void ArchiveUnpackerTest::goodArchiveYieldsTheInstallerAlone_data()
{
    QTest::addColumn<QList<ZipEntry>>("entries");
    QTest::addColumn<QByteArray>("installer");

    QTest::newRow("archive holding only Setup.exe")
        << QList<ZipEntry> { file(QStringLiteral("Setup.exe"), kInstallerContent) } << kInstallerContent;
    // Random bytes make the compressed entry about 3 MiB too.
    const QByteArray large = noise(3 * kMiB);
    QTest::newRow("3 MiB installer that does not compress")
        << QList<ZipEntry> { file(QStringLiteral("Setup.exe"), large) } << large;
    QTest::newRow("other files, a folder and a nested Setup.exe stay in the archive")
        << QList<ZipEntry> { file(QStringLiteral("readme.txt"), "read me"), folder(QStringLiteral("docs")),
               file(QStringLiteral("docs/Setup.exe"), "nested"),
               file(QStringLiteral("Setup.exe"), kInstallerContent),
               file(QStringLiteral("sub/inner/data.bin"), "data") }
        << kInstallerContent;
    // Around a good Setup.exe, entries aim at the parent folders and an absolute path. The checks
    // on the unpack folder, the case folder, outside.txt and cleanup's snapshot catch any that are
    // written.
    QTest::newRow("entries climbing out with ../ or an absolute path are never written")
        << QList<ZipEntry> { file(QStringLiteral("../escaped.txt"), "escaped one level"),
               file(QStringLiteral("../../escaped.txt"), "escaped two levels"),
               file(workspace->filePath(QStringLiteral("absolute.txt")), "absolute"),
               file(QStringLiteral("Setup.exe"), kInstallerContent),
               file(QStringLiteral("../outside.txt"), "overwritten") }
        << kInstallerContent;
}

void ArchiveUnpackerTest::goodArchiveYieldsTheInstallerAlone()
{
    QFETCH(QList<ZipEntry>, entries);
    QFETCH(QByteArray, installer);
    QVERIFY(writeZip(archivePath, entries));

    // Default limits run the real unzip.
    ArchiveUnpacker unpacker { ArchiveUnpacker::Limits() };
    const Answer answer = run(unpacker);

    QVERIFY(!answer.synchronous);
    QCOMPARE(answer.count, 1);
    QCOMPARE(answer.outcome, ArchiveUnpacker::Outcome::Unpacked);
    const QString expectedPath = QDir(unpackFolder).filePath(QStringLiteral("Setup.exe"));
    QCOMPARE(unpacker.installerPath(), expectedPath);
    const QFileInfo extracted(expectedPath);
    QVERIFY(extracted.isFile());
    QVERIFY(!extracted.isSymLink());
    QCOMPARE(readFile(expectedPath), installer);
    // Nothing from the archive but Setup.exe is unpacked.
    QCOMPARE(entriesOf(unpackFolder), QStringList { QStringLiteral("Setup.exe") });
    // Anything written one level out of the unpack folder would show up here.
    QCOMPARE(
        entriesOf(caseDir->path()), (QStringList { QStringLiteral("Setup.zip"), QStringLiteral("unpack") }));
    QVERIFY(outsideUntouched());
}

void ArchiveUnpackerTest::archiveIsRefusedBeforeUnpacking_data()
{
    QTest::addColumn<QByteArray>("archive");
    QTest::addColumn<qint64>("maxUnpackedBytes");
    QTest::addColumn<ArchiveUnpacker::Outcome>("outcome");
    QTest::addColumn<QString>("detailPart");

    // Rows that do not test size use the default limit.
    const qint64 kDefaultLimit = ArchiveUnpacker::Limits().maxUnpackedBytes;
    const ZipEntry installer = file(QStringLiteral("Setup.exe"), kInstallerContent);
    using Outcome = ArchiveUnpacker::Outcome;

    QTest::newRow("no Setup.exe") << zipBytes({ file(QStringLiteral("readme.txt"), "no installer") })
                                  << kDefaultLimit << Outcome::InstallerMissing
                                  << QStringLiteral("holds no Setup.exe");
    QTest::newRow("Setup.exe only inside a subfolder")
        << zipBytes({ file(QStringLiteral("release/Setup.exe"), kInstallerContent) }) << kDefaultLimit
        << Outcome::InstallerMissing << QStringLiteral("holds no Setup.exe");
    QTest::newRow("setup.exe in other letter case")
        << zipBytes({ file(QStringLiteral("setup.exe"), kInstallerContent) }) << kDefaultLimit
        << Outcome::InstallerMissing << QStringLiteral("holds no Setup.exe");
    QTest::newRow("Setup.exe is a symbolic link to a file outside")
        << zipBytes({ symLink(QStringLiteral("Setup.exe"), outsidePath()) }) << kDefaultLimit
        << Outcome::InstallerMissing << QStringLiteral("symbolic link");
    QTest::newRow("Setup.exe is a folder")
        << zipBytes({ folder(QStringLiteral("Setup.exe")) }) << kDefaultLimit << Outcome::InstallerMissing
        << QStringLiteral("not a regular file");
    // Both entries count as Setup.exe, and a duplicate is refused before unzip runs.
    QTest::newRow("a second Setup.exe climbing out with ../")
        << zipBytes({ installer, file(QStringLiteral("../Setup.exe"), "second") }) << kDefaultLimit
        << Outcome::InstallerMissing << QStringLiteral("2 entries named Setup.exe");
    // 64 MiB of zeros compress to a small archive but declare more than the 16 MiB limit, which is
    // 16777216 bytes as the detail prints it.
    QTest::newRow("ZIP bomb: 64 MiB of zeros declared, limit 16 MiB")
        << zipBytes({ file(QStringLiteral("Setup.exe"), QByteArray(64 * kMiB, '\0')) }) << 16 * kMiB
        << Outcome::UnpackFailed << QStringLiteral("over the limit of 16777216 bytes");
    // Each entry is under the limit, but together they declare about 18 MiB, over 16 MiB.
    QTest::newRow("small installer beside other entries over the limit together")
        << zipBytes({ installer, file(QStringLiteral("a.bin"), QByteArray(6 * kMiB, '\0')),
               file(QStringLiteral("b.bin"), QByteArray(6 * kMiB, '\0')),
               file(QStringLiteral("c.bin"), QByteArray(6 * kMiB, '\0')) })
        << 16 * kMiB << Outcome::UnpackFailed << QStringLiteral("over the limit");
    QTest::newRow("not a ZIP archive at all")
        << QByteArray("<html>This is a web page, not an archive.</html>\n") << kDefaultLimit
        << Outcome::UnpackFailed << QStringLiteral("not a ZIP archive");
    QTest::newRow("empty file") << QByteArray() << kDefaultLimit << Outcome::UnpackFailed
                                << QStringLiteral("not a ZIP archive");
    // Dropping the last 30 bytes cuts off the end-of-central-directory record, so the reader finds
    // no directory.
    QTest::newRow("ZIP archive cut short before its directory")
        << zipBytes({ installer }).chopped(30) << kDefaultLimit << Outcome::UnpackFailed
        << QStringLiteral("not a ZIP archive");
    // The entry's kind and size cannot be read, so the archive cannot be checked and is refused.
    QTest::newRow("entry made on a system the reader does not know")
        << madeByUnknownSystem(zipBytes({ installer })) << kDefaultLimit << Outcome::UnpackFailed
        << QStringLiteral("cannot be checked");
}

void ArchiveUnpackerTest::archiveIsRefusedBeforeUnpacking()
{
    QFETCH(QByteArray, archive);
    QFETCH(qint64, maxUnpackedBytes);
    QFETCH(ArchiveUnpacker::Outcome, outcome);
    QFETCH(QString, detailPart);
    QVERIFY(writeArchive(archive));
    // unzip itself, behind a script that leaves a mark when it runs.
    const QString marker = casePath(QStringLiteral("unpacker-ran"));
    const QString wrapper = casePath(QStringLiteral("unzip-wrapper.sh"));
    // exec replaces the shell with unzip, passing every argument unchanged.
    QVERIFY(writeScript(wrapper, "touch '" + marker.toUtf8() + "'\nexec unzip \"$@\""));

    ArchiveUnpacker::Limits limits;
    limits.maxUnpackedBytes = maxUnpackedBytes;
    limits.unpackerProgram = wrapper;
    ArchiveUnpacker unpacker(limits);
    const Answer answer = run(unpacker);

    QVERIFY(!answer.synchronous);
    QCOMPARE(answer.count, 1);
    QCOMPARE(answer.outcome, outcome);
    QVERIFY2(answer.detail.contains(detailPart), qUtf8Printable(answer.detail));
    QVERIFY(!QFile::exists(marker));
    // Nothing was written to the unpack folder.
    QCOMPARE(entriesOf(unpackFolder), QStringList());
    QCOMPARE(unpacker.installerPath(), QString());
    QVERIFY(outsideUntouched());
}

void ArchiveUnpackerTest::lyingSizeIsNeverWrittenPastTheLimit_data()
{
    QTest::addColumn<qint64>("realBytes");
    QTest::addColumn<QString>("detailPart");

    // 32 MiB is past the 16 MiB limit, so the file size limit stops unzip with a signal while it
    // writes.
    QTest::newRow("32 MiB inflated from an entry declaring 1000 bytes: the file size limit stops unzip")
        << 32 * kMiB << QStringLiteral("stopped by a signal");
    // 64 KiB is under the limit, so unzip finishes. The written size of 65536 bytes is then
    // compared with the declared 1000.
    QTest::newRow("64 KiB inflated from an entry declaring 1000 bytes: the size check after unpacking")
        << 64 * 1024LL << QStringLiteral("where the archive declared 1000");
}

void ArchiveUnpackerTest::lyingSizeIsNeverWrittenPastTheLimit()
{
    QFETCH(qint64, realBytes);
    QFETCH(QString, detailPart);
    constexpr qint64 kLimit = 16 * kMiB;
    // Both headers are patched to declare 1000 bytes, so the size check before unpacking lets the
    // archive through.
    const QByteArray archive = withDeclaredSize(
        zipBytes({ file(QStringLiteral("Setup.exe"), QByteArray(realBytes, '\0')) }), 1000);
    QVERIFY(!archive.isEmpty());
    QVERIFY(writeArchive(archive));

    ArchiveUnpacker::Limits limits;
    limits.maxUnpackedBytes = kLimit;
    ArchiveUnpacker unpacker(limits);
    const Answer answer = run(unpacker);

    QCOMPARE(answer.count, 1);
    QCOMPARE(answer.outcome, ArchiveUnpacker::Outcome::UnpackFailed);
    QVERIFY2(answer.detail.contains(detailPart), qUtf8Printable(answer.detail));
    QCOMPARE(unpacker.installerPath(), QString());
    const QFileInfo written(QDir(unpackFolder).filePath(QStringLiteral("Setup.exe")));
    // Whatever is left in the folder never exceeds the limit; a file that is absent reports size
    // 0.
    QVERIFY2(written.size() <= kLimit, qUtf8Printable(QString::number(written.size())));
}

void ArchiveUnpackerTest::unpackerResultIsChecked_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<ArchiveUnpacker::Outcome>("outcome");
    QTest::addColumn<QString>("detailPart");
    using Outcome = ArchiveUnpacker::Outcome;

    // $6 is the folder unzip would write into.
    QTest::newRow("exit code 3") << QByteArray("exit 3") << Outcome::UnpackFailed
                                 << QStringLiteral("exit code 3");
    // The shell kills itself, so the unpacker ends by a signal.
    QTest::newRow("stopped by a signal")
        << QByteArray("kill -KILL $$") << Outcome::UnpackFailed << QStringLiteral("stopped by a signal");
    QTest::newRow("success without Setup.exe")
        << QByteArray("exit 0") << Outcome::InstallerMissing << QStringLiteral("no regular file Setup.exe");
    QTest::newRow("Setup.exe left as a symbolic link to a file outside")
        << QByteArray("ln -s '" + outsidePath().toUtf8() + "' \"$6/Setup.exe\"") << Outcome::InstallerMissing
        << QStringLiteral("no regular file Setup.exe");
    QTest::newRow("Setup.exe left as a folder")
        << QByteArray("mkdir \"$6/Setup.exe\"") << Outcome::InstallerMissing
        << QStringLiteral("no regular file Setup.exe");
    // One byte is written where the archive declares the size of kInstallerContent.
    QTest::newRow("Setup.exe of another size than declared")
        << QByteArray("printf x > \"$6/Setup.exe\"") << Outcome::UnpackFailed
        << QStringLiteral("where the archive declared");
    // No script is written, so the program path does not exist and the process cannot start.
    QTest::newRow("unpacker program that cannot start")
        << QByteArray() << Outcome::UnpackFailed << QStringLiteral("did not start");
}

void ArchiveUnpackerTest::unpackerResultIsChecked()
{
    QFETCH(QByteArray, script);
    QFETCH(ArchiveUnpacker::Outcome, outcome);
    QFETCH(QString, detailPart);
    QVERIFY(writeZip(archivePath, { file(QStringLiteral("Setup.exe"), kInstallerContent) }));
    ArchiveUnpacker::Limits limits;
    limits.unpackerProgram = casePath(QStringLiteral("unpacker.sh"));
    // Only the last row leaves the script unwritten.
    if (!script.isEmpty())
        QVERIFY(writeScript(limits.unpackerProgram, script));

    ArchiveUnpacker unpacker(limits);
    const Answer answer = run(unpacker);

    QVERIFY(!answer.synchronous);
    QCOMPARE(answer.count, 1);
    QCOMPARE(answer.outcome, outcome);
    QVERIFY2(answer.detail.contains(detailPart), qUtf8Printable(answer.detail));
    QCOMPARE(unpacker.installerPath(), QString());
    QVERIFY(outsideUntouched());
}

void ArchiveUnpackerTest::folderThatIsALinkIsRefused()
{
    QVERIFY(writeZip(archivePath, { file(QStringLiteral("Setup.exe"), kInstallerContent) }));
    const QString elsewhere = casePath(QStringLiteral("elsewhere"));
    QVERIFY(QDir().mkdir(elsewhere));
    // The unpack folder is replaced by a link to elsewhere; the unpacker must refuse it and leave
    // elsewhere empty.
    QVERIFY(QDir(unpackFolder).removeRecursively());
    QVERIFY(QFile::link(elsewhere, unpackFolder));

    ArchiveUnpacker unpacker { ArchiveUnpacker::Limits() };
    const Answer answer = run(unpacker);

    QVERIFY(!answer.synchronous);
    QCOMPARE(answer.outcome, ArchiveUnpacker::Outcome::UnpackFailed);
    QVERIFY2(answer.detail.contains(QStringLiteral("symbolic link")), qUtf8Printable(answer.detail));
    QCOMPARE(entriesOf(elsewhere), QStringList());
}

void ArchiveUnpackerTest::hangingUnpackerWithoutInputIsKilledAtTheTimeLimit()
{
    QVERIFY(writeZip(archivePath, { file(QStringLiteral("Setup.exe"), kInstallerContent) }));
    // Reads its input to the end first: with an open pipe or a terminal as
    // input it would wait there and never leave its mark. Then it hangs;
    // "exec" keeps the process that is killed the one that sleeps.
    const QString marker = casePath(QStringLiteral("input-state"));
    const QString pidFile = casePath(QStringLiteral("pid"));
    ArchiveUnpacker::Limits limits;
    // Long enough for the script to reach its sleep on a loaded machine.
    limits.timeLimitMs = 3000;
    limits.unpackerProgram = casePath(QStringLiteral("hang.sh"));
    // The script writes its PID, leaves "terminal" and ends if its input is a terminal, reads its
    // input to the end, writes "ended", then sleeps as the same process.
    QVERIFY(writeScript(limits.unpackerProgram,
        "echo $$ > '" + pidFile.toUtf8()
            + "'\n"
              "if [ -t 0 ]; then echo terminal > '"
            + marker.toUtf8()
            + "'; exit 0; fi\n"
              "cat > /dev/null\n"
              "echo ended > '"
            + marker.toUtf8()
            + "'\n"
              "exec sleep 600"));

    ArchiveUnpacker unpacker(limits);
    const Answer answer = run(unpacker);

    QCOMPARE(answer.count, 1);
    QCOMPARE(answer.outcome, ArchiveUnpacker::Outcome::UnpackFailed);
    QVERIFY2(answer.detail.contains(QStringLiteral("time limit of 3000 ms")), qUtf8Printable(answer.detail));
    // "ended" shows that the unpacker's input reached its end rather than being a terminal or a
    // pipe left open.
    QCOMPARE(readFile(marker), QByteArray("ended\n"));
    const qint64 pid = readFile(pidFile).trimmed().toLongLong();
    QVERIFY(pid > 0);
    // Polls, because the killed process may take a moment to disappear.
    QTRY_VERIFY_WITH_TIMEOUT(processIsGone(pid), kDeadlineMs);
}

void ArchiveUnpackerTest::eventLoopRunsWhileUnpackingAndDestructionKillsTheUnpacker()
{
    QVERIFY(writeZip(archivePath, { file(QStringLiteral("Setup.exe"), kInstallerContent) }));
    const QString pidFile = casePath(QStringLiteral("pid"));
    ArchiveUnpacker::Limits limits;
    limits.unpackerProgram = casePath(QStringLiteral("slow.sh"));
    // The PID goes to a .tmp file first and is then renamed, so the pid file appears complete and
    // is never read half written.
    QVERIFY(writeScript(limits.unpackerProgram,
        "echo $$ > '" + pidFile.toUtf8()
            + "'.tmp\n"
              "mv '"
            + pidFile.toUtf8() + "'.tmp '" + pidFile.toUtf8()
            + "'\n"
              "exec sleep 600"));
    // A 10 ms timer counts ticks to show the event loop keeps running while the unpacker runs.
    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, this, [&] { ++ticks; });
    ticker.start(10);

    auto unpacker = std::make_unique<ArchiveUnpacker>(limits);
    QSignalSpy spy(unpacker.get(), &ArchiveUnpacker::finished);
    unpacker->start(archivePath, unpackFolder);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(pidFile), kDeadlineMs);
    const qint64 pid = readFile(pidFile).trimmed().toLongLong();
    QVERIFY(pid > 0);
    const int ticksWhileRunning = ticks;
    // At least three more ticks pass while the unpacker process is alive.
    QTRY_VERIFY_WITH_TIMEOUT(ticks >= ticksWhileRunning + 3, kDeadlineMs);
    QVERIFY(!processIsGone(pid));
    QCOMPARE(spy.size(), 0);

    // Destroying the unpacker must end its process at once, without a wait, and without emitting
    // finished.
    unpacker.reset();
    QVERIFY(processIsGone(pid));
    QCOMPARE(spy.size(), 0);
}

// Creates the application object and runs the slots above in order.
QTEST_MAIN(ArchiveUnpackerTest)
#include "tst_archiveunpacker.moc"
