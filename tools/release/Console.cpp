#include "Console.h"

#include <cstdio>

#ifdef Q_OS_WIN
#include <io.h>
#include <qt_windows.h>
#endif

namespace Console {
namespace {
#ifdef Q_OS_WIN
// A Windows console shows UTF-16 text as it is; its code page would turn
// the ❌ and any Cyrillic path into question marks.
bool writtenToConsole(std::FILE *stream, const QString &text)
{
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    if (handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode))
        return false;
    std::fflush(stream);
    DWORD written = 0;
    return WriteConsoleW(handle, text.utf16(), DWORD(text.size()), &written, nullptr);
}
#endif

// A pipe or a file gets UTF-8 on every platform.
void writeLine(std::FILE *stream, const QString &line)
{
    const QString text = line + QLatin1Char('\n');
#ifdef Q_OS_WIN
    if (writtenToConsole(stream, text))
        return;
#endif
    std::fputs(text.toUtf8().constData(), stream);
    std::fflush(stream);
}
} // namespace

void printLine(const QString &line) { writeLine(stdout, line); }

void printError(const QString &line) { writeLine(stderr, QStringLiteral("❌ kestriva-release: ") + line); }
} // namespace Console
