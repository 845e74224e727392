// The quoting of paths for the PowerShell unpack command: any text, read
// back the way PowerShell reads a single-quoted string, must be the text
// itself, so no path can end the string early and run as code.

#include "FuzzCheck.h"
#include "update/PowerShellCommand.h"

#include <QString>

#include <cstdint>
#include <cstring>
#include <optional>

namespace {
// The characters PowerShell takes as a single quote: the apostrophe and the
// typographic single quotes U+2018..U+201B.
bool isPowerShellSingleQuote(QChar c)
{
    return c == QLatin1Char('\'') || (c.unicode() >= 0x2018 && c.unicode() <= 0x201B);
}

// The value of a PowerShell single-quoted string literal that must fill the
// whole of literal, or nothing when it does not. As PowerShell's tokenizer
// reads it: any single quote opens it; inside, a single quote followed by
// another stands for the second one, and a single quote followed by
// anything else closes the string.
std::optional<QString> singleQuotedValue(const QString &literal)
{
    if (literal.isEmpty() || !isPowerShellSingleQuote(literal.front()))
        return std::nullopt;
    QString value;
    qsizetype index = 1;
    while (index < literal.size()) {
        const QChar c = literal.at(index);
        if (isPowerShellSingleQuote(c)) {
            const bool escaped = index + 1 < literal.size() && isPowerShellSingleQuote(literal.at(index + 1));
            if (!escaped)
                return index + 1 == literal.size() ? std::optional<QString>(value) : std::nullopt;
            ++index;
        }
        value += literal.at(index);
        ++index;
    }
    return std::nullopt;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Whole UTF-16 code units, lone surrogates included: a path on Windows
    // may hold any of them. Copied, as the input need not be aligned.
    QString text(static_cast<qsizetype>(size / sizeof(QChar)), Qt::Uninitialized);
    std::memcpy(text.data(), data, static_cast<size_t>(text.size()) * sizeof(QChar));
    const std::optional<QString> value = singleQuotedValue(powerShellQuoted(text));
    fuzzCheck(value.has_value(), "the quoted text is one whole PowerShell string");
    fuzzCheck(*value == text, "PowerShell reads the quoted text back as the text");
    return 0;
}
