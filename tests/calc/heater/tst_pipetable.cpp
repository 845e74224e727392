/*
 * Checks PIPE_TABLE, which is keyed first by standard name and then by size name and holds inner
 * diameters in millimetres, together with its lookup pipeInnerDiameter and the display list
 * pipeSizesForDisplay. One data-driven pair compares every bore of all eight standards. The
 * remaining checks cover the size counts, a lookup miss returning 0.0, the stored textual order,
 * and the display order, which is numeric for DIN 2448 and left as stored for the standards whose
 * size names do not start with a number after their first two characters.
 */
#include "calc/heater/PipeTable.h"

#include <QtTest>

// The pipe table is reference data: every bore of every standard is checked
// against the published rows, and the display order of the sizes offered by
// the heater page.
class TestPipeTable : public QObject
{
    Q_OBJECT

private slots:
    void everyBoreMatchesTheTable_data();
    void everyBoreMatchesTheTable();
    void holdsEightStandardsWithTheirSizes();
    void missingStandardOrSizeGivesZero_data();
    void missingStandardOrSizeGivesZero();
    void din2448SizesAreShownInNumericOrder();
    void sizesWithoutANumberAfterThePrefixSortAsZero();
    void unknownStandardHasNoSizes();
};

// Each row is a standard, a size and the expected bore in mm, 161 rows in all: 21 for DIN 2448 and
// 20 for each of the other seven. The tag repeats the standard and size so a failure names the
// exact entry.
void TestPipeTable::everyBoreMatchesTheTable_data()
{
    QTest::addColumn<QString>("standard");
    QTest::addColumn<QString>("size");
    QTest::addColumn<double>("innerDiameterMm");

    // DIN 2448 sizes are DN followed by the number, and DN10 at 13.6 mm exists only in this
    // standard.
    QTest::newRow("DIN 2448 DN6") << QStringLiteral("DIN 2448") << QStringLiteral("DN6") << 7.0;
    QTest::newRow("DIN 2448 DN8") << QStringLiteral("DIN 2448") << QStringLiteral("DN8") << 9.9;
    QTest::newRow("DIN 2448 DN10") << QStringLiteral("DIN 2448") << QStringLiteral("DN10") << 13.6;
    QTest::newRow("DIN 2448 DN15") << QStringLiteral("DIN 2448") << QStringLiteral("DN15") << 17.3;
    QTest::newRow("DIN 2448 DN20") << QStringLiteral("DIN 2448") << QStringLiteral("DN20") << 22.3;
    QTest::newRow("DIN 2448 DN25") << QStringLiteral("DIN 2448") << QStringLiteral("DN25") << 28.5;
    QTest::newRow("DIN 2448 DN32") << QStringLiteral("DIN 2448") << QStringLiteral("DN32") << 37.2;
    QTest::newRow("DIN 2448 DN40") << QStringLiteral("DIN 2448") << QStringLiteral("DN40") << 43.1;
    // DN50 at 54.5 mm is the same bore as the 0.0545 m diameter used in the pipe velocity rows of
    // the heater formula tests.
    QTest::newRow("DIN 2448 DN50") << QStringLiteral("DIN 2448") << QStringLiteral("DN50") << 54.5;
    QTest::newRow("DIN 2448 DN65") << QStringLiteral("DIN 2448") << QStringLiteral("DN65") << 70.3;
    QTest::newRow("DIN 2448 DN80") << QStringLiteral("DIN 2448") << QStringLiteral("DN80") << 82.5;
    // The bores are the table's figures, not the nominal sizes: DN100 is 107.1 mm, while the JIS
    // 100А bore is 105.3 mm.
    QTest::newRow("DIN 2448 DN100") << QStringLiteral("DIN 2448") << QStringLiteral("DN100") << 107.1;
    QTest::newRow("DIN 2448 DN125") << QStringLiteral("DIN 2448") << QStringLiteral("DN125") << 131.7;
    QTest::newRow("DIN 2448 DN150") << QStringLiteral("DIN 2448") << QStringLiteral("DN150") << 159.3;
    QTest::newRow("DIN 2448 DN200") << QStringLiteral("DIN 2448") << QStringLiteral("DN200") << 207.3;
    QTest::newRow("DIN 2448 DN250") << QStringLiteral("DIN 2448") << QStringLiteral("DN250") << 260.4;
    QTest::newRow("DIN 2448 DN300") << QStringLiteral("DIN 2448") << QStringLiteral("DN300") << 309.7;
    QTest::newRow("DIN 2448 DN350") << QStringLiteral("DIN 2448") << QStringLiteral("DN350") << 339.6;
    QTest::newRow("DIN 2448 DN400") << QStringLiteral("DIN 2448") << QStringLiteral("DN400") << 388.8;
    QTest::newRow("DIN 2448 DN450") << QStringLiteral("DIN 2448") << QStringLiteral("DN450") << 437.0;
    // DN500 at 486 mm matches the 0.486 m diameter in the heater formula tests, which gives 0.90
    // m/s at 10 m³/min.
    QTest::newRow("DIN 2448 DN500") << QStringLiteral("DIN 2448") << QStringLiteral("DN500") << 486.0;
    // JIS and ANSI size names end in the Cyrillic letter А, not the Latin A, and they skip size
    // 10. A row in missingStandardOrSizeGivesZero shows that the Latin letter misses.
    QTest::newRow("JIS-SGP 6А") << QStringLiteral("JIS-SGP") << QStringLiteral("6А") << 6.5;
    QTest::newRow("JIS-SGP 8А") << QStringLiteral("JIS-SGP") << QStringLiteral("8А") << 9.2;
    QTest::newRow("JIS-SGP 15А") << QStringLiteral("JIS-SGP") << QStringLiteral("15А") << 16.1;
    QTest::newRow("JIS-SGP 20А") << QStringLiteral("JIS-SGP") << QStringLiteral("20А") << 21.6;
    QTest::newRow("JIS-SGP 25А") << QStringLiteral("JIS-SGP") << QStringLiteral("25А") << 27.6;
    QTest::newRow("JIS-SGP 32А") << QStringLiteral("JIS-SGP") << QStringLiteral("32А") << 35.7;
    QTest::newRow("JIS-SGP 40А") << QStringLiteral("JIS-SGP") << QStringLiteral("40А") << 41.6;
    // From 50А up JIS-SGP lists the same bores as the JIS-STPG schedules. Below that it differs,
    // for example 21.6 mm at 20А against 21.4 mm.
    QTest::newRow("JIS-SGP 50А") << QStringLiteral("JIS-SGP") << QStringLiteral("50А") << 52.9;
    QTest::newRow("JIS-SGP 65А") << QStringLiteral("JIS-SGP") << QStringLiteral("65А") << 67.9;
    QTest::newRow("JIS-SGP 80А") << QStringLiteral("JIS-SGP") << QStringLiteral("80А") << 80.7;
    QTest::newRow("JIS-SGP 100А") << QStringLiteral("JIS-SGP") << QStringLiteral("100А") << 105.3;
    QTest::newRow("JIS-SGP 125А") << QStringLiteral("JIS-SGP") << QStringLiteral("125А") << 130.8;
    QTest::newRow("JIS-SGP 150А") << QStringLiteral("JIS-SGP") << QStringLiteral("150А") << 155.2;
    QTest::newRow("JIS-SGP 200А") << QStringLiteral("JIS-SGP") << QStringLiteral("200А") << 204.7;
    QTest::newRow("JIS-SGP 250А") << QStringLiteral("JIS-SGP") << QStringLiteral("250А") << 254.2;
    QTest::newRow("JIS-SGP 300А") << QStringLiteral("JIS-SGP") << QStringLiteral("300А") << 304.7;
    QTest::newRow("JIS-SGP 350А") << QStringLiteral("JIS-SGP") << QStringLiteral("350А") << 339.8;
    QTest::newRow("JIS-SGP 400А") << QStringLiteral("JIS-SGP") << QStringLiteral("400А") << 390.6;
    QTest::newRow("JIS-SGP 450А") << QStringLiteral("JIS-SGP") << QStringLiteral("450А") << 441.4;
    QTest::newRow("JIS-SGP 500А") << QStringLiteral("JIS-SGP") << QStringLiteral("500А") << 492.2;
    // JIS-STPG Sch40 differs from Sch60 and Sch80 only at the two smallest sizes, 7.1 and 9.4 mm
    // against 6.5 and 9.2 mm; from 15А up the three schedules list the same bores.
    QTest::newRow("JIS-STPG Sch40 6А") << QStringLiteral("JIS-STPG Sch40") << QStringLiteral("6А") << 7.1;
    QTest::newRow("JIS-STPG Sch40 8А") << QStringLiteral("JIS-STPG Sch40") << QStringLiteral("8А") << 9.4;
    QTest::newRow("JIS-STPG Sch40 15А") << QStringLiteral("JIS-STPG Sch40") << QStringLiteral("15А") << 16.1;
    QTest::newRow("JIS-STPG Sch40 20А") << QStringLiteral("JIS-STPG Sch40") << QStringLiteral("20А") << 21.4;
    QTest::newRow("JIS-STPG Sch40 25А") << QStringLiteral("JIS-STPG Sch40") << QStringLiteral("25А") << 27.2;
    QTest::newRow("JIS-STPG Sch40 32А") << QStringLiteral("JIS-STPG Sch40") << QStringLiteral("32А") << 35.5;
    QTest::newRow("JIS-STPG Sch40 40А") << QStringLiteral("JIS-STPG Sch40") << QStringLiteral("40А") << 41.2;
    QTest::newRow("JIS-STPG Sch40 50А") << QStringLiteral("JIS-STPG Sch40") << QStringLiteral("50А") << 52.9;
    QTest::newRow("JIS-STPG Sch40 65А") << QStringLiteral("JIS-STPG Sch40") << QStringLiteral("65А") << 67.9;
    QTest::newRow("JIS-STPG Sch40 80А") << QStringLiteral("JIS-STPG Sch40") << QStringLiteral("80А") << 80.7;
    QTest::newRow("JIS-STPG Sch40 100А")
        << QStringLiteral("JIS-STPG Sch40") << QStringLiteral("100А") << 105.3;
    QTest::newRow("JIS-STPG Sch40 125А")
        << QStringLiteral("JIS-STPG Sch40") << QStringLiteral("125А") << 130.8;
    QTest::newRow("JIS-STPG Sch40 150А")
        << QStringLiteral("JIS-STPG Sch40") << QStringLiteral("150А") << 155.2;
    QTest::newRow("JIS-STPG Sch40 200А")
        << QStringLiteral("JIS-STPG Sch40") << QStringLiteral("200А") << 204.7;
    QTest::newRow("JIS-STPG Sch40 250А")
        << QStringLiteral("JIS-STPG Sch40") << QStringLiteral("250А") << 254.2;
    QTest::newRow("JIS-STPG Sch40 300А")
        << QStringLiteral("JIS-STPG Sch40") << QStringLiteral("300А") << 304.7;
    QTest::newRow("JIS-STPG Sch40 350А")
        << QStringLiteral("JIS-STPG Sch40") << QStringLiteral("350А") << 339.8;
    QTest::newRow("JIS-STPG Sch40 400А")
        << QStringLiteral("JIS-STPG Sch40") << QStringLiteral("400А") << 390.6;
    QTest::newRow("JIS-STPG Sch40 450А")
        << QStringLiteral("JIS-STPG Sch40") << QStringLiteral("450А") << 441.4;
    QTest::newRow("JIS-STPG Sch40 500А")
        << QStringLiteral("JIS-STPG Sch40") << QStringLiteral("500А") << 492.2;
    // Sch60 and Sch80 carry identical bores in every size. Each row still reads its own standard's
    // entry, so a change to one schedule fails only that schedule's rows.
    QTest::newRow("JIS-STPG Sch60 6А") << QStringLiteral("JIS-STPG Sch60") << QStringLiteral("6А") << 6.5;
    QTest::newRow("JIS-STPG Sch60 8А") << QStringLiteral("JIS-STPG Sch60") << QStringLiteral("8А") << 9.2;
    QTest::newRow("JIS-STPG Sch60 15А") << QStringLiteral("JIS-STPG Sch60") << QStringLiteral("15А") << 16.1;
    QTest::newRow("JIS-STPG Sch60 20А") << QStringLiteral("JIS-STPG Sch60") << QStringLiteral("20А") << 21.4;
    QTest::newRow("JIS-STPG Sch60 25А") << QStringLiteral("JIS-STPG Sch60") << QStringLiteral("25А") << 27.2;
    QTest::newRow("JIS-STPG Sch60 32А") << QStringLiteral("JIS-STPG Sch60") << QStringLiteral("32А") << 35.5;
    QTest::newRow("JIS-STPG Sch60 40А") << QStringLiteral("JIS-STPG Sch60") << QStringLiteral("40А") << 41.2;
    QTest::newRow("JIS-STPG Sch60 50А") << QStringLiteral("JIS-STPG Sch60") << QStringLiteral("50А") << 52.9;
    QTest::newRow("JIS-STPG Sch60 65А") << QStringLiteral("JIS-STPG Sch60") << QStringLiteral("65А") << 67.9;
    QTest::newRow("JIS-STPG Sch60 80А") << QStringLiteral("JIS-STPG Sch60") << QStringLiteral("80А") << 80.7;
    QTest::newRow("JIS-STPG Sch60 100А")
        << QStringLiteral("JIS-STPG Sch60") << QStringLiteral("100А") << 105.3;
    QTest::newRow("JIS-STPG Sch60 125А")
        << QStringLiteral("JIS-STPG Sch60") << QStringLiteral("125А") << 130.8;
    QTest::newRow("JIS-STPG Sch60 150А")
        << QStringLiteral("JIS-STPG Sch60") << QStringLiteral("150А") << 155.2;
    QTest::newRow("JIS-STPG Sch60 200А")
        << QStringLiteral("JIS-STPG Sch60") << QStringLiteral("200А") << 204.7;
    QTest::newRow("JIS-STPG Sch60 250А")
        << QStringLiteral("JIS-STPG Sch60") << QStringLiteral("250А") << 254.2;
    QTest::newRow("JIS-STPG Sch60 300А")
        << QStringLiteral("JIS-STPG Sch60") << QStringLiteral("300А") << 304.7;
    QTest::newRow("JIS-STPG Sch60 350А")
        << QStringLiteral("JIS-STPG Sch60") << QStringLiteral("350А") << 339.8;
    QTest::newRow("JIS-STPG Sch60 400А")
        << QStringLiteral("JIS-STPG Sch60") << QStringLiteral("400А") << 390.6;
    QTest::newRow("JIS-STPG Sch60 450А")
        << QStringLiteral("JIS-STPG Sch60") << QStringLiteral("450А") << 441.4;
    QTest::newRow("JIS-STPG Sch60 500А")
        << QStringLiteral("JIS-STPG Sch60") << QStringLiteral("500А") << 492.2;
    QTest::newRow("JIS-STPG Sch80 6А") << QStringLiteral("JIS-STPG Sch80") << QStringLiteral("6А") << 6.5;
    QTest::newRow("JIS-STPG Sch80 8А") << QStringLiteral("JIS-STPG Sch80") << QStringLiteral("8А") << 9.2;
    QTest::newRow("JIS-STPG Sch80 15А") << QStringLiteral("JIS-STPG Sch80") << QStringLiteral("15А") << 16.1;
    QTest::newRow("JIS-STPG Sch80 20А") << QStringLiteral("JIS-STPG Sch80") << QStringLiteral("20А") << 21.4;
    QTest::newRow("JIS-STPG Sch80 25А") << QStringLiteral("JIS-STPG Sch80") << QStringLiteral("25А") << 27.2;
    QTest::newRow("JIS-STPG Sch80 32А") << QStringLiteral("JIS-STPG Sch80") << QStringLiteral("32А") << 35.5;
    QTest::newRow("JIS-STPG Sch80 40А") << QStringLiteral("JIS-STPG Sch80") << QStringLiteral("40А") << 41.2;
    QTest::newRow("JIS-STPG Sch80 50А") << QStringLiteral("JIS-STPG Sch80") << QStringLiteral("50А") << 52.9;
    QTest::newRow("JIS-STPG Sch80 65А") << QStringLiteral("JIS-STPG Sch80") << QStringLiteral("65А") << 67.9;
    QTest::newRow("JIS-STPG Sch80 80А") << QStringLiteral("JIS-STPG Sch80") << QStringLiteral("80А") << 80.7;
    QTest::newRow("JIS-STPG Sch80 100А")
        << QStringLiteral("JIS-STPG Sch80") << QStringLiteral("100А") << 105.3;
    QTest::newRow("JIS-STPG Sch80 125А")
        << QStringLiteral("JIS-STPG Sch80") << QStringLiteral("125А") << 130.8;
    QTest::newRow("JIS-STPG Sch80 150А")
        << QStringLiteral("JIS-STPG Sch80") << QStringLiteral("150А") << 155.2;
    QTest::newRow("JIS-STPG Sch80 200А")
        << QStringLiteral("JIS-STPG Sch80") << QStringLiteral("200А") << 204.7;
    QTest::newRow("JIS-STPG Sch80 250А")
        << QStringLiteral("JIS-STPG Sch80") << QStringLiteral("250А") << 254.2;
    QTest::newRow("JIS-STPG Sch80 300А")
        << QStringLiteral("JIS-STPG Sch80") << QStringLiteral("300А") << 304.7;
    QTest::newRow("JIS-STPG Sch80 350А")
        << QStringLiteral("JIS-STPG Sch80") << QStringLiteral("350А") << 339.8;
    QTest::newRow("JIS-STPG Sch80 400А")
        << QStringLiteral("JIS-STPG Sch80") << QStringLiteral("400А") << 390.6;
    QTest::newRow("JIS-STPG Sch80 450А")
        << QStringLiteral("JIS-STPG Sch80") << QStringLiteral("450А") << 441.4;
    QTest::newRow("JIS-STPG Sch80 500А")
        << QStringLiteral("JIS-STPG Sch80") << QStringLiteral("500А") << 492.2;
    // ANSI Sch40 bores carry two decimals. QCOMPARE on doubles uses a relative fuzzy match, which
    // absorbs representation noise but not a rounding such as 6.84 stored as 6.8.
    QTest::newRow("ANSI Sch40 6А") << QStringLiteral("ANSI Sch40") << QStringLiteral("6А") << 6.84;
    QTest::newRow("ANSI Sch40 8А") << QStringLiteral("ANSI Sch40") << QStringLiteral("8А") << 9.22;
    QTest::newRow("ANSI Sch40 15А") << QStringLiteral("ANSI Sch40") << QStringLiteral("15А") << 15.76;
    QTest::newRow("ANSI Sch40 20А") << QStringLiteral("ANSI Sch40") << QStringLiteral("20А") << 20.96;
    QTest::newRow("ANSI Sch40 25А") << QStringLiteral("ANSI Sch40") << QStringLiteral("25А") << 26.64;
    QTest::newRow("ANSI Sch40 32А") << QStringLiteral("ANSI Sch40") << QStringLiteral("32А") << 35.08;
    QTest::newRow("ANSI Sch40 40А") << QStringLiteral("ANSI Sch40") << QStringLiteral("40А") << 40.94;
    QTest::newRow("ANSI Sch40 50А") << QStringLiteral("ANSI Sch40") << QStringLiteral("50А") << 52.48;
    QTest::newRow("ANSI Sch40 65А") << QStringLiteral("ANSI Sch40") << QStringLiteral("65А") << 62.68;
    QTest::newRow("ANSI Sch40 80А") << QStringLiteral("ANSI Sch40") << QStringLiteral("80А") << 77.92;
    QTest::newRow("ANSI Sch40 100А") << QStringLiteral("ANSI Sch40") << QStringLiteral("100А") << 102.26;
    QTest::newRow("ANSI Sch40 125А") << QStringLiteral("ANSI Sch40") << QStringLiteral("125А") << 128.2;
    QTest::newRow("ANSI Sch40 150А") << QStringLiteral("ANSI Sch40") << QStringLiteral("150А") << 154.08;
    QTest::newRow("ANSI Sch40 200А") << QStringLiteral("ANSI Sch40") << QStringLiteral("200А") << 202.74;
    QTest::newRow("ANSI Sch40 250А") << QStringLiteral("ANSI Sch40") << QStringLiteral("250А") << 254.46;
    QTest::newRow("ANSI Sch40 300А") << QStringLiteral("ANSI Sch40") << QStringLiteral("300А") << 304.86;
    QTest::newRow("ANSI Sch40 350А") << QStringLiteral("ANSI Sch40") << QStringLiteral("350А") << 339.72;
    QTest::newRow("ANSI Sch40 400А") << QStringLiteral("ANSI Sch40") << QStringLiteral("400А") << 390.18;
    QTest::newRow("ANSI Sch40 450А") << QStringLiteral("ANSI Sch40") << QStringLiteral("450А") << 440.42;
    QTest::newRow("ANSI Sch40 500А") << QStringLiteral("ANSI Sch40") << QStringLiteral("500А") << 490.22;
    // ANSI Sch80 bores carry one decimal and sit at or just below the Sch40 figures, for example
    // 6.8 against 6.84 mm and 128.1 against 128.2 mm.
    QTest::newRow("ANSI Sch80 6А") << QStringLiteral("ANSI Sch80") << QStringLiteral("6А") << 6.8;
    QTest::newRow("ANSI Sch80 8А") << QStringLiteral("ANSI Sch80") << QStringLiteral("8А") << 9.2;
    QTest::newRow("ANSI Sch80 15А") << QStringLiteral("ANSI Sch80") << QStringLiteral("15А") << 15.7;
    QTest::newRow("ANSI Sch80 20А") << QStringLiteral("ANSI Sch80") << QStringLiteral("20А") << 20.9;
    QTest::newRow("ANSI Sch80 25А") << QStringLiteral("ANSI Sch80") << QStringLiteral("25А") << 26.6;
    QTest::newRow("ANSI Sch80 32А") << QStringLiteral("ANSI Sch80") << QStringLiteral("32А") << 35.0;
    QTest::newRow("ANSI Sch80 40А") << QStringLiteral("ANSI Sch80") << QStringLiteral("40А") << 40.9;
    QTest::newRow("ANSI Sch80 50А") << QStringLiteral("ANSI Sch80") << QStringLiteral("50А") << 52.4;
    QTest::newRow("ANSI Sch80 65А") << QStringLiteral("ANSI Sch80") << QStringLiteral("65А") << 62.6;
    QTest::newRow("ANSI Sch80 80А") << QStringLiteral("ANSI Sch80") << QStringLiteral("80А") << 77.9;
    QTest::newRow("ANSI Sch80 100А") << QStringLiteral("ANSI Sch80") << QStringLiteral("100А") << 102.2;
    QTest::newRow("ANSI Sch80 125А") << QStringLiteral("ANSI Sch80") << QStringLiteral("125А") << 128.1;
    QTest::newRow("ANSI Sch80 150А") << QStringLiteral("ANSI Sch80") << QStringLiteral("150А") << 154.0;
    QTest::newRow("ANSI Sch80 200А") << QStringLiteral("ANSI Sch80") << QStringLiteral("200А") << 202.7;
    QTest::newRow("ANSI Sch80 250А") << QStringLiteral("ANSI Sch80") << QStringLiteral("250А") << 254.4;
    QTest::newRow("ANSI Sch80 300А") << QStringLiteral("ANSI Sch80") << QStringLiteral("300А") << 304.8;
    QTest::newRow("ANSI Sch80 350А") << QStringLiteral("ANSI Sch80") << QStringLiteral("350А") << 339.7;
    QTest::newRow("ANSI Sch80 400А") << QStringLiteral("ANSI Sch80") << QStringLiteral("400А") << 390.1;
    QTest::newRow("ANSI Sch80 450А") << QStringLiteral("ANSI Sch80") << QStringLiteral("450А") << 440.4;
    QTest::newRow("ANSI Sch80 500А") << QStringLiteral("ANSI Sch80") << QStringLiteral("500А") << 490.2;
    // ANSI Sch160 repeats the JIS-STPG Sch60 and Sch80 bores size for size, from 6.5 mm at 6А to
    // 492.2 mm at 500А.
    QTest::newRow("ANSI Sch160 6А") << QStringLiteral("ANSI Sch160") << QStringLiteral("6А") << 6.5;
    QTest::newRow("ANSI Sch160 8А") << QStringLiteral("ANSI Sch160") << QStringLiteral("8А") << 9.2;
    QTest::newRow("ANSI Sch160 15А") << QStringLiteral("ANSI Sch160") << QStringLiteral("15А") << 16.1;
    QTest::newRow("ANSI Sch160 20А") << QStringLiteral("ANSI Sch160") << QStringLiteral("20А") << 21.4;
    QTest::newRow("ANSI Sch160 25А") << QStringLiteral("ANSI Sch160") << QStringLiteral("25А") << 27.2;
    QTest::newRow("ANSI Sch160 32А") << QStringLiteral("ANSI Sch160") << QStringLiteral("32А") << 35.5;
    QTest::newRow("ANSI Sch160 40А") << QStringLiteral("ANSI Sch160") << QStringLiteral("40А") << 41.2;
    QTest::newRow("ANSI Sch160 50А") << QStringLiteral("ANSI Sch160") << QStringLiteral("50А") << 52.9;
    QTest::newRow("ANSI Sch160 65А") << QStringLiteral("ANSI Sch160") << QStringLiteral("65А") << 67.9;
    QTest::newRow("ANSI Sch160 80А") << QStringLiteral("ANSI Sch160") << QStringLiteral("80А") << 80.7;
    QTest::newRow("ANSI Sch160 100А") << QStringLiteral("ANSI Sch160") << QStringLiteral("100А") << 105.3;
    QTest::newRow("ANSI Sch160 125А") << QStringLiteral("ANSI Sch160") << QStringLiteral("125А") << 130.8;
    QTest::newRow("ANSI Sch160 150А") << QStringLiteral("ANSI Sch160") << QStringLiteral("150А") << 155.2;
    QTest::newRow("ANSI Sch160 200А") << QStringLiteral("ANSI Sch160") << QStringLiteral("200А") << 204.7;
    QTest::newRow("ANSI Sch160 250А") << QStringLiteral("ANSI Sch160") << QStringLiteral("250А") << 254.2;
    QTest::newRow("ANSI Sch160 300А") << QStringLiteral("ANSI Sch160") << QStringLiteral("300А") << 304.7;
    QTest::newRow("ANSI Sch160 350А") << QStringLiteral("ANSI Sch160") << QStringLiteral("350А") << 339.8;
    QTest::newRow("ANSI Sch160 400А") << QStringLiteral("ANSI Sch160") << QStringLiteral("400А") << 390.6;
    QTest::newRow("ANSI Sch160 450А") << QStringLiteral("ANSI Sch160") << QStringLiteral("450А") << 441.4;
    QTest::newRow("ANSI Sch160 500А") << QStringLiteral("ANSI Sch160") << QStringLiteral("500А") << 492.2;
}

void TestPipeTable::everyBoreMatchesTheTable()
{
    QFETCH(QString, standard);
    QFETCH(QString, size);
    QFETCH(double, innerDiameterMm);
    // The names are passed exactly as the rows spell them, so a letter swap or typo in either the
    // table or the row fails here.
    QCOMPARE(pipeInnerDiameter(standard, size), innerDiameterMm);
}

void TestPipeTable::holdsEightStandardsWithTheirSizes()
{
    // Eight is DIN 2448 plus the seven standards listed in others.
    QCOMPARE(PIPE_TABLE.size(), 8);
    // DIN 2448 has 21 sizes and every other standard has 20, because only DIN includes size 10.
    QCOMPARE(PIPE_TABLE.value(QStringLiteral("DIN 2448")).size(), 21);
    const QStringList others = { QStringLiteral("JIS-SGP"), QStringLiteral("JIS-STPG Sch40"),
        QStringLiteral("JIS-STPG Sch60"), QStringLiteral("JIS-STPG Sch80"), QStringLiteral("ANSI Sch40"),
        QStringLiteral("ANSI Sch80"), QStringLiteral("ANSI Sch160") };
    // QVERIFY2 prints the standard's name, so a renamed or absent standard is reported by name
    // before its size count is checked.
    for (const QString &standard : others) {
        QVERIFY2(PIPE_TABLE.contains(standard), qUtf8Printable(standard));
        QCOMPARE(PIPE_TABLE.value(standard).size(), 20);
        QVERIFY(!PIPE_TABLE.value(standard).contains(QStringLiteral("10А")));
    }
    // Stored order is textual.
    const QStringList stored = PIPE_TABLE.value(QStringLiteral("DIN 2448")).keys();
    // Text compares character by character. DN10 is a prefix of DN100 and comes first, and DN100
    // precedes DN15 because '0' is below '5' in the fourth character, which is why the display
    // list needs its own sort.
    QVERIFY(stored.indexOf(QStringLiteral("DN10")) < stored.indexOf(QStringLiteral("DN100")));
    QVERIFY(stored.indexOf(QStringLiteral("DN100")) < stored.indexOf(QStringLiteral("DN15")));
}

void TestPipeTable::missingStandardOrSizeGivesZero_data()
{
    QTest::addColumn<QString>("standard");
    QTest::addColumn<QString>("size");

    // Both names must match exactly, and a miss on either gives 0.0 instead of an error. The rows
    // cross the size families between standards, swap Cyrillic А for Latin A, lower-case the
    // prefix, ask for the 10А size that JIS lacks and change one digit of the standard.
    QTest::newRow("JIS size in DIN") << QStringLiteral("DIN 2448") << QStringLiteral("50А");
    QTest::newRow("DIN size in JIS") << QStringLiteral("JIS-SGP") << QStringLiteral("DN50");
    QTest::newRow("Latin A instead of Cyrillic") << QStringLiteral("JIS-SGP") << QStringLiteral("100A");
    QTest::newRow("lower-case prefix") << QStringLiteral("DIN 2448") << QStringLiteral("dn50");
    QTest::newRow("no size 10 in JIS") << QStringLiteral("JIS-SGP") << QStringLiteral("10А");
    QTest::newRow("unknown standard") << QStringLiteral("DIN 2458") << QStringLiteral("DN50");
    // Empty strings for both names also miss and give 0.0.
    QTest::newRow("empty names") << QString() << QString();
}

void TestPipeTable::missingStandardOrSizeGivesZero()
{
    QFETCH(QString, standard);
    QFETCH(QString, size);
    QCOMPARE(pipeInnerDiameter(standard, size), 0.0);
}

void TestPipeTable::din2448SizesAreShownInNumericOrder()
{
    // As text DN10 sorts ahead of DN6 because '1' is below '6'. Here DN6 and DN8 must come first,
    // so the sort reads the number after the two-letter DN prefix.
    const QStringList expected
        = { "DN6", "DN8", "DN10", "DN15", "DN20", "DN25", "DN32", "DN40", "DN50", "DN65", "DN80", "DN100",
              "DN125", "DN150", "DN200", "DN250", "DN300", "DN350", "DN400", "DN450", "DN500" };
    // Only the standard name goes in, and the full 21-name list is compared, so a size that is
    // dropped, duplicated or out of place fails.
    QCOMPARE(pipeSizesForDisplay(QStringLiteral("DIN 2448")), expected);
}

void TestPipeTable::sizesWithoutANumberAfterThePrefixSortAsZero()
{
    // "15А" keeps only "А" after its first two characters, so every size of
    // these standards sorts as 0 and they keep their stored order.
    const QStringList shown = pipeSizesForDisplay(QStringLiteral("JIS-SGP"));
    // With every key tied at 0, the list must keep ties in stored order. As stored, 150А precedes
    // 15А ('0' is below 'А') and 6А sits near the end ('6' is above '5'), so these standards
    // display in textual order.
    QCOMPARE(shown.size(), 20);
    QCOMPARE(shown, PIPE_TABLE.value(QStringLiteral("JIS-SGP")).keys());
}

void TestPipeTable::unknownStandardHasNoSizes()
{
    // An unknown standard and an empty name both give an empty list, never the sizes of another
    // standard.
    QVERIFY(pipeSizesForDisplay(QStringLiteral("ANSI Sch10")).isEmpty());
    QVERIFY(pipeSizesForDisplay(QString()).isEmpty());
}

// The class is declared in this .cpp, so its moc output is included here; the slots run without a
// GUI application.
QTEST_GUILESS_MAIN(TestPipeTable)
#include "tst_pipetable.moc"
