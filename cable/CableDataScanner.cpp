/*
 * Scans the content's top-level array in one forward pass without building a JSON tree. For each
 * object element it records the byte range of its text and the numeric values of its maxPower and
 * maxSection keys. scanCableData builds a Scanner over the content, calls readDocument once and
 * turns any failure into an empty optional. The Scanner's only state is three pointers into the
 * content: start for offsets, position as the read cursor, and end as the bound every read checks
 * before it dereferences.
 */
#include "cable/CableDataScanner.h"

#include <cstring>

namespace {
// Depth counts containers. Top-level elements start at 1, and each member value or array item is
// one deeper. readObject and readArray refuse a container whose depth exceeds this limit.
constexpr int kDeepestNesting = 64;
constexpr char kMaxPowerKey[] = "maxPower";
constexpr char kMaxSectionKey[] = "maxSection";

// Tells only whether the value read was a number, so a figure key holding a string, object or
// literal counts as 0.
enum class ValueKind { Number, Other };

// A recursive descent over the content that fails at the first byte outside
// the plain JSON it reads. Every read function leaves position just past
// what it read and returns false on failure.
class Scanner
{
public:
    explicit Scanner(const QByteArray &content)
        : start(content.constData())
        , position(content.constData())
        , end(content.constData() + content.size())
    {
    }

    // Accepts exactly one array with optional whitespace around it. [] gives no records, a
    // trailing comma such as [1,] fails on the closing bracket, and any bytes after the closing
    // bracket fail the whole scan.
    bool readDocument(std::vector<ScannedRecord> &records)
    {
        skipSpace();
        if (!consume('['))
            return false;
        skipSpace();
        if (!consume(']')) {
            do {
                skipSpace();
                if (!readElement(records))
                    return false;
                skipSpace();
            } while (consume(','));
            if (!consume(']'))
                return false;
        }
        skipSpace();
        return position == end;
    }

private:
    bool readElement(std::vector<ScannedRecord> &records)
    {
        // Elements that are not objects are read and checked but not recorded; the number they
        // yield is discarded. Content that ends right after [ fails inside readValue.
        if (position == end || *position != '{') {
            ValueKind kind;
            double number;
            return readValue(1, kind, number);
        }
        ScannedRecord record;
        // Offsets count from the start of the content, so begin and end slice the object text with
        // its braces. For content "[ {}]" the record gets begin 2 and end 4.
        record.begin = position - start;
        if (!readObject(1, &record))
            return false;
        record.end = position - start;
        records.push_back(record);
        return true;
    }

    // Reads an object; for a record, also its two figures.
    bool readObject(int depth, ScannedRecord *record)
    {
        if (depth > kDeepestNesting || !consume('{'))
            return false;
        bool hasPower = false;
        bool hasSection = false;
        skipSpace();
        if (consume('}'))
            return finishRecord(record, hasPower, hasSection);
        do {
            skipSpace();
            const char *key = nullptr;
            qsizetype keyLength = 0;
            if (!readString(&key, &keyLength))
                return false;
            skipSpace();
            if (!consume(':'))
                return false;
            skipSpace();
            ValueKind kind;
            double number = 0.0;
            if (!readValue(depth + 1, kind, number))
                return false;
            // A value that is no number still marks the key as present, so the record stays
            // searchable with a figure of 0.
            const double figure = kind == ValueKind::Number ? number : 0.0;
            // Only top-level objects pass a record. Keys in nested objects are read but never
            // taken as figures, and a second occurrence of either key in a record fails the whole
            // scan.
            if (record && isKey(key, keyLength, kMaxPowerKey)) {
                if (hasPower)
                    return false;
                hasPower = true;
                record->maxPowerKw = figure;
            } else if (record && isKey(key, keyLength, kMaxSectionKey)) {
                if (hasSection)
                    return false;
                hasSection = true;
                record->maxSectionMm2 = figure;
            }
            skipSpace();
        } while (consume(','));
        if (!consume('}'))
            return false;
        return finishRecord(record, hasPower, hasSection);
    }

    // Runs for both empty and filled objects, so every recorded element has its searchable flag
    // set. Nested objects pass null and leave nothing behind.
    static bool finishRecord(ScannedRecord *record, bool hasPower, bool hasSection)
    {
        if (record)
            record->searchable = hasPower && hasSection;
        return true;
    }

    bool readArray(int depth)
    {
        if (depth > kDeepestNesting || !consume('['))
            return false;
        skipSpace();
        if (consume(']'))
            return true;
        do {
            skipSpace();
            ValueKind kind;
            double number;
            if (!readValue(depth + 1, kind, number))
                return false;
            skipSpace();
        } while (consume(','));
        return consume(']');
    }

    // Dispatch is on the first byte. Any byte that does not open an object, array, string or
    // literal goes to readNumber, which fails unless it starts a JSON number. kind is set to
    // Number before that call, so number is meaningful only on a true return.
    bool readValue(int depth, ValueKind &kind, double &number)
    {
        kind = ValueKind::Other;
        if (position == end)
            return false;
        switch (*position) {
        case '{':
            return readObject(depth, nullptr);
        case '[':
            return readArray(depth);
        case '"':
            return readString(nullptr, nullptr);
        case 't':
            return readWord("true");
        case 'f':
            return readWord("false");
        case 'n':
            return readWord("null");
        default:
            kind = ValueKind::Number;
            return readNumber(number);
        }
    }

    // The remaining length is checked before memcmp, so a literal cut off at the end, such as
    // "tru", never reads past end. Only the exact lowercase words match.
    bool readWord(const char *word)
    {
        const qsizetype length = static_cast<qsizetype>(std::strlen(word));
        if (end - position < length || std::memcmp(position, word, static_cast<size_t>(length)) != 0)
            return false;
        position += length;
        return true;
    }

    // A string without escapes or control characters; key and keyLength,
    // when given, receive its bytes between the quotes.
    bool readString(const char **key, qsizetype *keyLength)
    {
        if (!consume('"'))
            return false;
        const char *first = position;
        while (position != end) {
            const auto byte = static_cast<unsigned char>(*position);
            if (byte == '"') {
                if (key) {
                    *key = first;
                    *keyLength = position - first;
                }
                ++position;
                return true;
            }
            // Escapes, control bytes and DEL are refused rather than decoded. The bytes between
            // the quotes are therefore the key's own text, and isKey can compare them directly.
            if (byte < 0x20 || byte == '\\' || byte == 0x7F)
                return false;
            if (byte < 0x80)
                ++position;
            else if (!readMultiByteCharacter())
                return false;
        }
        // Reaching end before the closing quote fails.
        return false;
    }

    // Two- and three-byte UTF-8 of U+0080 to U+FFFD, without surrogates and
    // without the noncharacters U+FDD0 to U+FDEF, U+FFFE and U+FFFF.
    bool readMultiByteCharacter()
    {
        const auto lead = static_cast<unsigned char>(*position);
        // Leads C2 to DF start two-byte sequences. C0 and C1 are excluded because they could only
        // encode code points below U+0080.
        if (lead >= 0xC2 && lead <= 0xDF)
            return readContinuations(1, 0x80, 0xBF);
        // Fails in three cases: a lead of F0 or above (four-byte sequences), a stray continuation
        // or C0/C1 byte, and a three-byte sequence cut off by end.
        if (lead < 0xE0 || lead > 0xEF || end - position < 3)
            return false;
        const auto second = static_cast<unsigned char>(position[1]);
        const auto third = static_cast<unsigned char>(position[2]);
        // For example, E2 82 AC gives (0x2 << 12) | (0x02 << 6) | 0x2C = 0x20AC. The check against
        // 0x800 rejects overlong forms such as E0 80 80.
        const unsigned codePoint = ((lead & 0x0Fu) << 12) | ((second & 0x3Fu) << 6) | (third & 0x3Fu);
        const bool wellFormed = (second & 0xC0) == 0x80 && (third & 0xC0) == 0x80 && codePoint >= 0x800;
        const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
        // Three bytes reach at most U+FFFF, so the test against 0xFFFE covers exactly U+FFFE and
        // U+FFFF.
        const bool nonCharacter = (codePoint >= 0xFDD0 && codePoint <= 0xFDEF) || codePoint >= 0xFFFE;
        if (!wellFormed || surrogate || nonCharacter)
            return false;
        position += 3;
        return true;
    }

    bool readContinuations(int count, unsigned char low, unsigned char high)
    {
        // The lead byte plus count continuation bytes, count + 1 bytes in all, must lie before
        // end.
        if (end - position <= count)
            return false;
        for (int index = 1; index <= count; ++index) {
            const auto byte = static_cast<unsigned char>(position[index]);
            if (byte < low || byte > high)
                return false;
        }
        position += count + 1;
        return true;
    }

    // A number as JSON writes it, read the way Qt's parser keeps it: an
    // integer in the 64-bit range as that integer, anything else as a double.
    // A number Qt's conversion refuses (out of the double range, either way)
    // is left to Qt's parser, which reports it.
    bool readNumber(double &number)
    {
        const char *first = position;
        bool isInteger = true;
        consume('-');
        // After a leading zero no digits are taken. For 01 the position stays at the 1, which the
        // caller then refuses because it expects a comma, bracket or brace there.
        if (consume('0')) {
            // no further digits may follow a leading zero
        } else if (!readDigits()) {
            return false;
        }
        if (consume('.')) {
            isInteger = false;
            if (!readDigits())
                return false;
        }
        // The exponent takes an optional sign, either + or -, before its digits.
        if (consume('e') || consume('E')) {
            isInteger = false;
            if (!consume('+'))
                consume('-');
            if (!readDigits())
                return false;
        }
        // Views the number's bytes in place for the two conversions below.
        const QByteArray text = QByteArray::fromRawData(first, position - first);
        bool ok = false;
        if (isInteger) {
            const qlonglong integer = text.toLongLong(&ok);
            if (ok) {
                number = static_cast<double>(integer);
                return true;
            }
        }
        number = text.toDouble(&ok);
        // Qt keeps a whole double as an integer, and integer 0 has no sign.
        if (number == 0.0)
            number = 0.0;
        return ok;
    }

    // True only if at least one digit was taken, which makes -, 1. and 1e fail.
    bool readDigits()
    {
        const char *first = position;
        while (position != end && *position >= '0' && *position <= '9')
            ++position;
        return position != first;
    }

    // Lengths are compared first, so a key that is only a prefix, such as maxPow, never matches,
    // and memcmp never reads past the key.
    static bool isKey(const char *key, qsizetype keyLength, const char *name)
    {
        const qsizetype nameLength = static_cast<qsizetype>(std::strlen(name));
        return keyLength == nameLength && std::memcmp(key, name, static_cast<size_t>(nameLength)) == 0;
    }

    bool consume(char expected)
    {
        if (position == end || *position != expected)
            return false;
        ++position;
        return true;
    }

    // Only the four JSON whitespace bytes are skipped. Anything else, such as a byte order mark,
    // stops the skip and then fails the next consume.
    void skipSpace()
    {
        while (position != end
            && (*position == ' ' || *position == '\n' || *position == '\r' || *position == '\t'))
            ++position;
    }

    const char *start;
    const char *position;
    const char *end;
};
} // namespace

// An array with no object elements, [] included, gives an empty vector rather than no result.
std::optional<std::vector<ScannedRecord>> scanCableData(const QByteArray &content)
{
    std::vector<ScannedRecord> records;
    Scanner scanner(content);
    if (!scanner.readDocument(records))
        return std::nullopt;
    return records;
}
