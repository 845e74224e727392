#include "Console.h"

#include <cstdio>

namespace Console {
namespace {
void writeLine(std::FILE *stream, const QString &line)
{
    std::fputs(line.toLocal8Bit().constData(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}
} // namespace

void printLine(const QString &line) { writeLine(stdout, line); }

void printError(const QString &line) { writeLine(stderr, QStringLiteral("❌ kestriva-release: ") + line); }
} // namespace Console
