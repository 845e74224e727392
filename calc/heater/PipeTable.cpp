/*
 * Builds one map from standard name to a map of size name to inner diameter, out of two static
 * tables, and answers lookups on it. The DIN 2448 rows carry their own diameters, while every
 * other standard is one column of kSizeRows, so a single size list serves all of them. PIPE_TABLE
 * is filled once from buildPipeTable, and the two lookup functions only read it, giving 0 or an
 * empty list for names they do not find.
 */
#include "calc/heater/PipeTable.h"

#include <algorithm>

namespace {

struct DinRow
{
    const char16_t *size;
    double innerDiameterMm;
};

const DinRow kDin2448Rows[] = {
    { u"DN6", 7 },
    { u"DN8", 9.9 },
    { u"DN10", 13.6 },
    { u"DN15", 17.3 },
    { u"DN20", 22.3 },
    { u"DN25", 28.5 },
    { u"DN32", 37.2 },
    { u"DN40", 43.1 },
    { u"DN50", 54.5 },
    { u"DN65", 70.3 },
    { u"DN80", 82.5 },
    { u"DN100", 107.1 },
    { u"DN125", 131.7 },
    { u"DN150", 159.3 },
    { u"DN200", 207.3 },
    { u"DN250", 260.4 },
    { u"DN300", 309.7 },
    { u"DN350", 339.6 },
    { u"DN400", 388.8 },
    { u"DN450", 437 },
    { u"DN500", 486 },
};

// Standards whose sizes are a number followed by the Cyrillic letter А; one
// column per standard, in the order of kSizeTableStandards.
const char16_t *const kSizeTableStandards[] = {
    u"JIS-SGP",
    u"JIS-STPG Sch40",
    u"JIS-STPG Sch60",
    u"JIS-STPG Sch80",
    u"ANSI Sch40",
    u"ANSI Sch80",
    u"ANSI Sch160",
};
// Element count of kSizeTableStandards; each SizeRow holds one diameter per standard, so adding a
// standard takes a value added to every row.
constexpr int kSizeTableColumns = sizeof(kSizeTableStandards) / sizeof(kSizeTableStandards[0]);

struct SizeRow
{
    const char16_t *size;
    double innerDiameterMm[kSizeTableColumns];
};

const SizeRow kSizeRows[] = {
    { u"6А", { 6.5, 7.1, 6.5, 6.5, 6.84, 6.8, 6.5 } },
    { u"8А", { 9.2, 9.4, 9.2, 9.2, 9.22, 9.2, 9.2 } },
    { u"15А", { 16.1, 16.1, 16.1, 16.1, 15.76, 15.7, 16.1 } },
    { u"20А", { 21.6, 21.4, 21.4, 21.4, 20.96, 20.9, 21.4 } },
    { u"25А", { 27.6, 27.2, 27.2, 27.2, 26.64, 26.6, 27.2 } },
    { u"32А", { 35.7, 35.5, 35.5, 35.5, 35.08, 35, 35.5 } },
    { u"40А", { 41.6, 41.2, 41.2, 41.2, 40.94, 40.9, 41.2 } },
    { u"50А", { 52.9, 52.9, 52.9, 52.9, 52.48, 52.4, 52.9 } },
    { u"65А", { 67.9, 67.9, 67.9, 67.9, 62.68, 62.6, 67.9 } },
    { u"80А", { 80.7, 80.7, 80.7, 80.7, 77.92, 77.9, 80.7 } },
    { u"100А", { 105.3, 105.3, 105.3, 105.3, 102.26, 102.2, 105.3 } },
    { u"125А", { 130.8, 130.8, 130.8, 130.8, 128.2, 128.1, 130.8 } },
    { u"150А", { 155.2, 155.2, 155.2, 155.2, 154.08, 154, 155.2 } },
    { u"200А", { 204.7, 204.7, 204.7, 204.7, 202.74, 202.7, 204.7 } },
    { u"250А", { 254.2, 254.2, 254.2, 254.2, 254.46, 254.4, 254.2 } },
    { u"300А", { 304.7, 304.7, 304.7, 304.7, 304.86, 304.8, 304.7 } },
    { u"350А", { 339.8, 339.8, 339.8, 339.8, 339.72, 339.7, 339.8 } },
    { u"400А", { 390.6, 390.6, 390.6, 390.6, 390.18, 390.1, 390.6 } },
    { u"450А", { 441.4, 441.4, 441.4, 441.4, 440.42, 440.4, 441.4 } },
    { u"500А", { 492.2, 492.2, 492.2, 492.2, 490.22, 490.2, 492.2 } },
};

// Characters in front of the number of a size name ("DN" of "DN15").
constexpr int kSizePrefixLength = 2;

PipeTable buildPipeTable()
{
    PipeTable table;
    // operator[] creates the standard's entry and returns a reference into the table, so the
    // inserts below fill it in place.
    QMap<QString, double> &din = table[QStringLiteral("DIN 2448")];
    for (const DinRow &row : kDin2448Rows)
        din.insert(QString::fromUtf16(row.size), row.innerDiameterMm);
    for (int column = 0; column < kSizeTableColumns; ++column) {
        QMap<QString, double> &sizes = table[QString::fromUtf16(kSizeTableStandards[column])];
        for (const SizeRow &row : kSizeRows)
            sizes.insert(QString::fromUtf16(row.size), row.innerDiameterMm[column]);
    }
    return table;
}

int sizeNumber(const QString &size)
{
    bool ok = false;
    // Everything after the first two characters has to parse whole as a base-10 integer: DN150
    // gives 150, while a remainder that is empty or holds a non-digit fails the parse and yields
    // 0.
    const int number = size.mid(kSizePrefixLength).toInt(&ok, 10);
    return ok ? number : 0;
}

} // namespace

const PipeTable PIPE_TABLE = buildPipeTable();

double pipeInnerDiameter(const QString &standard, const QString &size)
{
    // constFind reads without inserting, so an unknown standard leaves the shared table unchanged.
    const auto sizes = PIPE_TABLE.constFind(standard);
    if (sizes == PIPE_TABLE.constEnd())
        return 0.0;
    return sizes->value(size, 0.0);
}

QStringList pipeSizesForDisplay(const QString &standard)
{
    const auto sizes = PIPE_TABLE.constFind(standard);
    if (sizes == PIPE_TABLE.constEnd())
        return {};
    // keys() arrives in textual order, such as DN10, DN100, DN15; the stable sort by number turns
    // that into DN10, DN15, DN100 and keeps keys with equal numbers, including all that yield 0,
    // in their textual order.
    QStringList names = sizes->keys();
    std::stable_sort(names.begin(), names.end(),
        [](const QString &a, const QString &b) { return sizeNumber(a) < sizeNumber(b); });
    return names;
}
