#include "horoscope/CorpusReader.h"

#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/TextRules.h"
#include "platform/Utf8.h"

#include <QtEndian>

#include <algorithm>
#include <array>

namespace AstroCore {

QString ReadUtf8File(const QString& path)
{
    return Platform::DecodeUtf8Strict(Platform::ReadFileBytes(path), Platform::ByteOrderMark::Keep);
}

namespace {

bool IsHexDigit(char16_t u)
{
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
}

// Where a string value ends: at the first quote outside an escape pair, as a field read from a line
// does, or only where the text ends, as a raw value handed over by itself does.
enum class ValueEnd {
    AtQuote,
    AtTextEnd,
};

// What a backslash and the unit after it stand for: one unit (the unit itself for a quote, a backslash,
// a solidus and anything unknown; a control code for b, f, r and t) or, for n, the two units CR LF,
// the first in the low half. A length of 0 marks u, which is decoded apart.
struct Escape
{
    quint32 units;
    quint8 length;
};

constexpr std::array<Escape, 128> Escapes = [] {
    std::array<Escape, 128> escapes{};
    for (char16_t unit = 0; unit < escapes.size(); ++unit)
        escapes[unit] = {unit, 1};
    escapes[u'b'] = {0x08, 1};
    escapes[u'f'] = {0x0C, 1};
    escapes[u'r'] = {u'\r', 1};
    escapes[u't'] = {u'\t', 1};
    escapes[u'n'] = {u'\r' | quint32(u'\n') << 16, 2};
    escapes[u'u'] = {0, 0};
    return escapes;
}();

Escape EscapeOf(char16_t unit)
{
    return unit < Escapes.size() ? Escapes[unit] : Escape{unit, 1};
}

// Up to four hex digits after a u, fewer only where the value ends right after them; a u escape
// that is neither yields nothing, and what follows the u is read as plain text. Returns the end of
// the digits, or their start when there are none to decode.
template <ValueEnd valueEnd> const char16_t* UEscapeDigitsEnd(const char16_t* digits, const char16_t* end)
{
    const char16_t* digitsEnd = digits;
    while (digitsEnd != end && digitsEnd - digits < 4 && IsHexDigit(*digitsEnd))
        ++digitsEnd;
    if (digitsEnd - digits == 4 || digitsEnd == end)
        return digitsEnd;
    const bool valueEndsThere = valueEnd == ValueEnd::AtQuote &&
                                (*digitsEnd == u'"' || (*digitsEnd == u'\\' && digitsEnd + 1 == end));
    return valueEndsThere ? digitsEnd : digits;
}

// Where the first of two units stands, -1 for neither. Searched in windows that double in size, so
// that the vectorised search for one unit stops near whichever comes first: a short value is not
// searched to the end of its line for a backslash, nor a value full of escapes to its end for a quote.
qsizetype IndexOfEither(QStringView text, char16_t first, char16_t second)
{
    qsizetype window = 256;
    for (qsizetype from = 0; from < text.size(); from += window, window *= 2) {
        const QStringView part = text.sliced(from, std::min(window, text.size() - from));
        const qsizetype firstAt = part.indexOf(QChar(first));
        const qsizetype secondAt = (firstAt < 0 ? part : part.first(firstAt)).indexOf(QChar(second));
        if (secondAt >= 0)
            return from + secondAt;
        if (firstAt >= 0)
            return from + firstAt;
    }
    return -1;
}

// Copies the units from `in` up to the next backslash (or quote, where that ends the value), and
// returns where they end. The first few are copied one by one, as escapes may follow each other
// closely; a longer run is found with the vectorised search and copied whole.
template <ValueEnd valueEnd>
const char16_t* CopyPlainRun(const char16_t* in, const char16_t* end, char16_t*& out)
{
    constexpr qsizetype UnitsBeforeSearching = 16;
    const auto isPlain = [](char16_t unit) {
        return unit != u'\\' && !(valueEnd == ValueEnd::AtQuote && unit == u'"');
    };
    const char16_t* const searchFrom = std::min(in + UnitsBeforeSearching, end);
    while (in != searchFrom && isPlain(*in))
        *out++ = *in++;
    if (in != searchFrom || in == end)
        return in;
    const QStringView rest(in, end);
    const qsizetype stopAt =
        valueEnd == ValueEnd::AtQuote ? IndexOfEither(rest, u'"', u'\\') : rest.indexOf(u'\\');
    const qsizetype run = stopAt < 0 ? rest.size() : stopAt;
    out = std::copy(in, in + run, out);
    return in + run;
}

// The value from its first backslash on decoded unit by unit; before it, copied as it stands.
template <ValueEnd valueEnd> QString DecodeEscapedValue(QStringView text, qsizetype backslashAt)
{
    constexpr bool stopAtQuote = valueEnd == ValueEnd::AtQuote;

    // No escape decodes to more units than it is written with, so the rest of the text is enough room.
    const char16_t* in = text.utf16();
    const char16_t* const end = in + text.size();
    QString value(text.size(), Qt::Uninitialized);
    char16_t* const first = reinterpret_cast<char16_t*>(value.data());
    char16_t* out = std::copy(in, in + backslashAt, first);
    in += backslashAt;
    // Every backslash met before the last unit has the unit of its pair after it.
    const char16_t* const last = end - 1;
    while (in < last) {
        const char16_t unit = *in;
        if (unit != u'\\') {
            if (stopAtQuote && unit == u'"')
                break;
            in = CopyPlainRun<valueEnd>(in, last, out);
            continue;
        }
        const Escape escape = EscapeOf(in[1]);
        in += 2;
        if (escape.length == 0) {
            const char16_t* const digitsEnd = UEscapeDigitsEnd<valueEnd>(in, end);
            if (digitsEnd != in) {
                *out++ = char16_t(QStringView(in, digitsEnd).toUShort(nullptr, 16));
                in = digitsEnd;
            }
            continue;
        }
        // Both units are written whatever the length, which saves a branch on text made of escapes; the
        // pair just read leaves room for them.
        out[0] = char16_t(escape.units);
        out[1] = char16_t(escape.units >> 16);
        out += escape.length;
    }
    // The last unit, where the loop stopped short of it. A backslash there has nothing to pair with: a
    // field's value drops it like a closing quote, a raw value keeps it.
    if (in == last && !(stopAtQuote && (*in == u'"' || *in == u'\\')))
        *out++ = *in;
    value.truncate(out - first);
    // The room left over would otherwise stay with the value for as long as it is kept.
    value.squeeze();
    return value;
}

// Where a field's value stops being plain text: at its closing quote, at its first backslash, or -1
// at the end of the line.
qsizetype PlainEnd(QStringView value)
{
    return IndexOfEither(value, u'"', u'\\');
}

// Decodes the escapes of a value in one pass from its first unit, so that the work grows with the
// value's length whatever it holds.
template <ValueEnd valueEnd> QString DecodeValue(QStringView text)
{
    // Most values hold no escape at all: vectorised searches find where they end, and they are copied.
    const qsizetype stopAt = valueEnd == ValueEnd::AtQuote ? PlainEnd(text) : text.indexOf(u'\\');
    if (stopAt < 0)
        return text.toString();
    if (text[stopAt] == u'"')
        return text.first(stopAt).toString();
    return DecodeEscapedValue<valueEnd>(text, stopAt);
}

// Where the key's string value begins in the line, just after its opening quote; -1 without one.
qsizetype ValueStart(QStringView line, const FieldKey& key)
{
    const qsizetype keyAt = key.FindIn(line);
    if (keyAt < 0)
        return -1;
    const qsizetype colonAt = line.indexOf(u':', keyAt + key.QuotedSize());
    if (colonAt < 0)
        return -1;
    qsizetype i = colonAt + 1;
    while (i < line.size() && (line[i] == u' ' || line[i] == u'\t'))
        ++i;
    if (i >= line.size() || line[i] != u'"')
        return -1;
    return i + 1;
}

} // namespace

FieldKey::FieldKey(QStringView key) : m_matcher(u'"' + key.toString() + u'"'), m_quotedSize(key.size() + 2) {}

QString JsonStringField(QStringView line, QStringView key)
{
    return JsonStringField(line, FieldKey(key));
}

QString JsonStringField(QStringView line, const FieldKey& key)
{
    const qsizetype start = ValueStart(line, key);
    return start < 0 ? QString() : DecodeValue<ValueEnd::AtQuote>(line.sliced(start));
}

QStringView JsonStringFieldView(QStringView line, const FieldKey& key, QString& decoded)
{
    const qsizetype start = ValueStart(line, key);
    const QStringView value = start < 0 ? QStringView() : line.sliced(start);
    const qsizetype stopAt = PlainEnd(value);
    if (stopAt >= 0 && value[stopAt] == u'\\') {
        decoded = DecodeEscapedValue<ValueEnd::AtQuote>(value, stopAt);
        return decoded;
    }
    return stopAt < 0 ? value : value.first(stopAt);
}

QString JsonUnescape(QStringView raw)
{
    return DecodeValue<ValueEnd::AtTextEnd>(raw);
}

// The number that two or four decimal digits spell, or -1 if a unit is not one.
static int DecimalDigits(QStringView digits)
{
    int value = 0;
    for (const QChar unit : digits) {
        if (unit < u'0' || unit > u'9')
            return -1;
        value = value * 10 + (unit.unicode() - u'0');
    }
    return value;
}

QDate ParseIsoDate(QStringView text)
{
    // Nearly every date is written with plain digits, which the conversions below would read the same.
    if (text.size() >= 10) {
        const int day = DecimalDigits(text.sliced(8, 2));
        const int month = DecimalDigits(text.sliced(5, 2));
        const int year = DecimalDigits(text.sliced(0, 4));
        if (day >= 0 && month >= 0 && year >= 1 && QDate::isValid(year, month, day))
            return QDate(year, month, day);
    }
    // The pieces are converted day first, so a text whose day and month are both bad names the day.
    const int day = Platform::TextToInt(text.mid(8, 2));
    const int month = Platform::TextToInt(text.mid(5, 2));
    const int year = Platform::TextToInt(text.mid(0, 4));
    if (year < 1 || year > 9999 || !QDate::isValid(year, month, day))
        throw Platform::Error(QStringLiteral("Invalid argument to date encode"));
    return QDate(year, month, day);
}

namespace {

// Four UTF-16 units at a time in one 64-bit word, a lane each; a test sets the top bit of every lane
// that passes it, with no carry from one lane into the next.
constexpr quint64 LaneTops = 0x8000800080008000ULL;
constexpr quint64 LaneLows = 0x7FFF7FFF7FFF7FFFULL;

constexpr quint64 InEveryLane(char16_t unit)
{
    return 0x0001000100010001ULL * unit;
}

constexpr quint64 LanesBelow(quint64 word, char16_t unit)
{
    return ~(((word & LaneLows) + InEveryLane(char16_t(0x8000 - unit))) | word) & LaneTops;
}

constexpr quint64 LanesEqual(quint64 word, char16_t unit)
{
    const quint64 difference = word ^ InEveryLane(unit);
    return ~(((difference & LaneLows) + LaneLows) | difference) & LaneTops;
}

// Whether any step of NormalizeText but the trim might change the text: a control character (line
// breaks and the paragraph mark among them) or two spaces in a row. Spaces are too frequent to branch
// on, so the units are tested in words of four.
bool NeedsReplacing(QStringView text) noexcept
{
    const char16_t* const units = text.utf16();
    const qsizetype size = text.size();
    qsizetype i = 0;
    quint64 previousSpaces = 0;
    // Two words a step, tested together, so that the step does twice the work for one branch.
    for (; i + 8 <= size; i += 8) {
        const quint64 first = qFromLittleEndian<quint64>(units + i);
        const quint64 second = qFromLittleEndian<quint64>(units + i + 4);
        const quint64 firstSpaces = LanesEqual(first, u' ');
        const quint64 secondSpaces = LanesEqual(second, u' ');
        // Spaces right after a space, in the same word or in the last lane of the word before.
        const quint64 doubled = (firstSpaces & ((firstSpaces << 16) | (previousSpaces >> 48))) |
                                (secondSpaces & ((secondSpaces << 16) | (firstSpaces >> 48)));
        if ((LanesBelow(first, u' ') | LanesBelow(second, u' ') | doubled) != 0)
            return true;
        previousSpaces = secondSpaces;
    }
    for (; i < size; ++i) {
        if (units[i] < u' ' || (units[i] == u' ' && i > 0 && units[i - 1] == u' '))
            return true;
    }
    return false;
}

// Trimmed in place: a long text is not copied once more for its ends.
QString TrimmedText(QString text)
{
    const QStringView trimmed = Platform::TrimmedView(text);
    const qsizetype leading = trimmed.data() - text.constData();
    text.truncate(leading + trimmed.size());
    text.remove(0, leading);
    return text;
}

} // namespace

QString NormalizeText(QString text)
{
    // Corpus texts are single lines with single spaces, so the replacing passes can mostly be skipped.
    if (!NeedsReplacing(text))
        return TrimmedText(std::move(text));

    const QString lf(u'\n');
    const QString twoLf = QStringLiteral("\n\n");
    const QString threeLf = QStringLiteral("\n\n\n");
    const QString paragraphMark(QChar(0x1E));
    const QString twoSpaces = QStringLiteral("  ");

    text.replace(QStringLiteral("\r\n"), lf);
    text.replace(u'\r', u'\n');
    while (text.contains(threeLf))
        text.replace(threeLf, twoLf);
    text.replace(twoLf, paragraphMark);
    text.replace(u'\n', u' ');
    while (text.contains(twoSpaces))
        text.replace(twoSpaces, QStringLiteral(" "));
    text.replace(paragraphMark, QStringLiteral("\r\n\r\n"));
    return TrimmedText(std::move(text));
}

void ForEachDatedLine(QStringView document,
                      const std::function<void(QStringView line, const QDate& weekStart)>& onLine)
{
    const FieldKey weekStartKey(u"week_start");
    // Line by line, as a document may hold a line for every byte. The date is read where it stands in
    // the line when it holds no escape, as every real one does, without a copy.
    Platform::LineReader reader(document);
    while (const std::optional<QStringView> line = reader.Next()) {
        if (Platform::IsBlank(*line))
            continue;
        QString decoded;
        onLine(*line, ParseIsoDate(JsonStringFieldView(*line, weekStartKey, decoded)));
    }
}

} // namespace AstroCore
