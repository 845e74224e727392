#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// Inner diameters in mm of pipes by standard and nominal size. Both levels
// keep their keys in UTF-16 code-unit order, so the stored order of sizes is
// textual ("DN10" before "DN100" before "DN15"); pipeSizesForDisplay gives
// the numeric order.
using PipeTable = QMap<QString, QMap<QString, double>>;

// The program-wide pipe table: built during static initialisation, before
// main() and the main window, and never changed afterwards.
extern const PipeTable PIPE_TABLE;

// Inner diameter in mm for an exact, case-sensitive match of both names;
// 0 when the standard or the size is missing.
double pipeInnerDiameter(const QString &standard, const QString &size);

// The sizes of a standard ordered by the integer after their first two
// characters ("DN15" → 15; a remainder that is not an integer counts as 0).
// Empty for an unknown standard.
QStringList pipeSizesForDisplay(const QString &standard);
