/*
 * Checks that parseCableData reads every input in a table exactly as parseCableDataWithQtParser
 * does, with the same problem, the same parse error and the same records. It also checks whether
 * scanCableData takes each input on its own. The first group of rows must be accepted by the
 * scanner, and the second group must be declined. The inputs are the shipped data file, fixture
 * files and small documents built by record() and nested(). One data function feeds one test
 * function, which parses each row both ways and compares the results.
 */
#include "cable/CableData.h"
#include "cable/CableDataScanner.h"

#include <QFile>
#include <QtTest>

namespace {
// qFatal stops the whole run when a file is missing, so an absent fixture cannot pass as empty
// content that both parsers happen to reject alike.
QByteArray fileContent(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing %s", qPrintable(path));
    return file.readAll();
}

QByteArray fixture(const char *name)
{
    // KESTRIVA_CABLE_FIXTURES is a string-literal macro joined with "/" at compile time, so name
    // is taken relative to the fixtures folder.
    return fileContent(QStringLiteral(KESTRIVA_CABLE_FIXTURES "/") + name);
}

// One record with the given figures text, e.g. R"("maxPower": 1)".
QByteArray record(const QByteArray &members)
{
    // A comma is always placed after members, so members must be non-empty and have no trailing
    // comma. For example record(R"("maxSection": 2)") gives [{"maxSection": 2, "cableArmored":
    // {...}}], one record that also carries a gland level.
    return "[{" + members + R"(, "cableArmored": {"goreltech": {"glandName": "G"}}}])";
}

QByteArray nested(int depth)
{
    // depth opening brackets are followed straight by depth closing brackets as the value of
    // "deep". The outer array and object add two more levels, so nested(60) nests 62 deep and
    // nested(70) nests 72.
    return R"([{"maxPower": 1, "maxSection": 2, "deep": )" + QByteArray(depth, '[') + QByteArray(depth, ']')
        + "}]";
}
} // namespace

// A data-driven test: each row runs readsAsQtsParserDoes once.
class TestCableData : public QObject
{
    Q_OBJECT

private slots:
    void readsAsQtsParserDoes_data();
    void readsAsQtsParserDoes();
};

void TestCableData::readsAsQtsParserDoes_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("scanned"); // read without Qt's parser

    QTest::newRow("shipped data file") << fileContent(QStringLiteral(KESTRIVA_SHIPPED_CABLE_DATA)) << true;
    QTest::newRow("three records") << fixture("three_records.json") << true;
    QTest::newRow("odd records") << fixture("odd_records.json") << true;
    QTest::newRow("mixed elements") << fixture("mixed_elements.json") << true;
    QTest::newRow("tricky records") << fixture("tricky_records.json") << true;
    QTest::newRow("empty array") << QByteArray("[]") << true;
    // Besides space, CR, LF and tab around every token, this row also puts an empty object and a
    // bare number among the elements.
    QTest::newRow("every kind of white space") << QByteArray(" \r\n\t[ \r\n\t{ } \t, 1\n]\r\n ") << true;
    QTest::newRow("elements of every type")
        << QByteArray(R"([1, -2.5e3, "a", null, true, false, [], [[{}]], {"maxPower": 3, "maxSection": 4}])")
        << true;
    QTest::newRow("Cyrillic, symbols and three-byte characters")
        << record(R"("maxPower": 1, "maxSection": 2, "name": "ВБШв 5×10 Ø16–26 €")") << true;
    // Strings, null, booleans, objects and arrays in the figure keys must come out the same from
    // both parsers.
    QTest::newRow("figures that are no numbers count as 0")
        << QByteArray(R"([{"maxPower": "10", "maxSection": null}, {"maxPower": true, "maxSection": {}},
                      {"maxPower": [], "maxSection": false}])")
        << true;
    QTest::newRow("record without a figure") << record(R"("maxSection": 2)") << true;
    QTest::newRow("other keys named twice")
        << record(R"("maxPower": 1, "maxSection": 2, "x": 1, "x": 2)") << true;
    QTest::newRow("negative zero integer") << record(R"("maxPower": -0, "maxSection": -0.0)") << true;
    QTest::newRow("exponents and fractions") << record(R"("maxPower": 1E+2, "maxSection": 0.25e-1)") << true;
    // 9007199254740993 is 2^53 + 1, which no double holds exactly, so both readers must round it
    // to the same value.
    QTest::newRow("integer past 2^53") << record(R"("maxPower": 9007199254740993, "maxSection": 2)") << true;
    // Both values lie beyond the 64-bit integer range, so they can only be kept as doubles.
    QTest::newRow("integer past 2^63")
        << record(R"("maxPower": 92233720368547758080, "maxSection": -92233720368547758080)") << true;
    QTest::newRow("largest doubles") << record(R"("maxPower": 1.7976931348623157e308, "maxSection": -1e308)")
                                     << true;
    QTest::newRow("nesting 60 deep") << nested(60) << true;

    // Left to Qt's parser, which must still give the same records or error.
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF[{\"maxPower\": 1, \"maxSection\": 2}]")
                                     << false;
    QTest::newRow("escaped quote in a string")
        << record(R"("maxPower": 1, "maxSection": 2, "n": "a\"b")") << false;
    QTest::newRow("escaped letter in a figure's key")
        << record(R"("max\u0050ower": 1, "maxSection": 2)") << false;
    QTest::newRow("figure named twice")
        << record(R"("maxPower": 1, "maxSection": 2, "maxPower": 3)") << false;
    QTest::newRow("section named twice")
        << record(R"("maxSection": 5, "maxPower": 1, "maxSection": 2)") << false;
    QTest::newRow("number too large") << record(R"("maxPower": 1e400, "maxSection": 2)") << false;
    QTest::newRow("number too small") << record(R"("maxPower": 1e-400, "maxSection": 2)") << false;
    QTest::newRow("leading zero") << record(R"("maxPower": 01, "maxSection": 2)") << false;
    QTest::newRow("bare fraction") << record(R"("maxPower": .5, "maxSection": 2)") << false;
    QTest::newRow("dot without digits") << record(R"("maxPower": 1., "maxSection": 2)") << false;
    QTest::newRow("plus sign") << record(R"("maxPower": +1, "maxSection": 2)") << false;
    QTest::newRow("exponent without digits") << record(R"("maxPower": 1e, "maxSection": 2)") << false;
    QTest::newRow("lone minus") << record(R"("maxPower": -, "maxSection": 2)") << false;
    QTest::newRow("word cut short") << QByteArray("[tru]") << false;
    QTest::newRow("trailing comma") << QByteArray(R"([{"maxPower": 1},])") << false;
    QTest::newRow("missing colon") << QByteArray(R"([{"maxPower" 1}])") << false;
    QTest::newRow("cut short") << QByteArray(R"([{"maxPower": 1)") << false;
    QTest::newRow("cut inside a string") << QByteArray(R"([{"maxPo)") << false;
    // A null QByteArray, not an empty string literal, so the no-content path is exercised.
    QTest::newRow("empty content") << QByteArray() << false;
    QTest::newRow("top-level object") << QByteArray(R"({"maxPower": 1, "maxSection": 2})") << false;
    QTest::newRow("top-level number") << QByteArray("42") << false;
    QTest::newRow("text after the array") << QByteArray("[] x") << false;
    QTest::newRow("two arrays") << QByteArray("[][]") << false;
    QTest::newRow("tab inside a string")
        << record("\"maxPower\": 1, \"maxSection\": 2, \"n\": \"a\tb\"") << false;
    QTest::newRow("delete character in a string")
        << record("\"maxPower\": 1, \"maxSection\": 2, \"n\": \"a\x7F\"") << false;
    QTest::newRow("four-byte character")
        << record("\"maxPower\": 1, \"maxSection\": 2, \"n\": \"\xF0\x9F\x98\x80\"") << false;
    QTest::newRow("overlong encoding")
        << record("\"maxPower\": 1, \"maxSection\": 2, \"n\": \"\xC0\x80\"") << false;
    QTest::newRow("three-byte overlong")
        << record("\"maxPower\": 1, \"maxSection\": 2, \"n\": \"\xE0\x80\x80\"") << false;
    QTest::newRow("surrogate") << record("\"maxPower\": 1, \"maxSection\": 2, \"n\": \"\xED\xA0\x80\"")
                               << false;
    QTest::newRow("noncharacter U+FFFF")
        << record("\"maxPower\": 1, \"maxSection\": 2, \"n\": \"\xEF\xBF\xBF\"") << false;
    QTest::newRow("stray continuation byte")
        << record("\"maxPower\": 1, \"maxSection\": 2, \"n\": \"\x80\"") << false;
    QTest::newRow("character cut short")
        << record("\"maxPower\": 1, \"maxSection\": 2, \"n\": \"\xD0\"") << false;
    QTest::newRow("byte FF") << record("\"maxPower\": 1, \"maxSection\": 2, \"n\": \"\xFF\"") << false;
    QTest::newRow("nesting 70 deep") << nested(70) << false;
}

// Both parsers run on the same bytes. The scanner's acceptance is checked on its own, while
// problem, parseError and records must match whichever path parseCableData took.
void TestCableData::readsAsQtsParserDoes()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, scanned);

    const CableData read = parseCableData(content);
    const CableData byQt = parseCableDataWithQtParser(content);

    // A value in the optional means the scanner read the content itself; an empty optional means
    // it declined it.
    QCOMPARE(scanCableData(content).has_value(), scanned);
    QCOMPARE(read.problem, byQt.problem);
    QCOMPARE(read.parseError, byQt.parseError);
    // Records are compared with sameAs, their own equality, not with QCOMPARE.
    QVERIFY(read.records.sameAs(byQt.records));
}

// Runs with a core application only, since nothing here needs widgets.
QTEST_GUILESS_MAIN(TestCableData)
#include "tst_cabledata.moc"
