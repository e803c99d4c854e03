#include "horoscope/CorpusReader.h"

#include <algorithm>
#include <array>

// Reading string fields out of corpus lines: finding a key, then the value up to its closing quote,
// with its escapes decoded in the same pass.
namespace AstroCore {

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

} // namespace AstroCore
