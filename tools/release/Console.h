#pragma once

#include <QString>

// Lines the release tool prints: results on standard output, errors on
// standard error as one line starting with "❌", in the console's encoding.
namespace Console {
void printLine(const QString &line);
void printError(const QString &line);
} // namespace Console
