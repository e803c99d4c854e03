#include "horoscope/CorpusReader.h"

#include "platform/Utf8.h"

#include <algorithm>
#include <array>
#include <type_traits>

// Reading string fields out of corpus lines: finding a key, then the value up to its closing quote,
// with its escapes decoded in the same pass.
//
// A line is read alike whether it is held as UTF-16 units or as UTF-8 bytes: everything the reader
// looks for (quotes, backslashes, the colon, spaces, tabs, escape letters, hex digits) is ASCII, and no
// byte of a longer UTF-8 sequence is below 0x80, so both stop at the same characters. Only the plain
// text between them is copied differently: as it stands, or decoded from UTF-8.
namespace AstroCore {

namespace {

template <typename Unit> struct UnitText;

template <> struct UnitText<char16_t>
{
    using View = QStringView;

    static const char16_t* Begin(QStringView text) { return text.utf16(); }
    static qsizetype IndexOf(QStringView text, char unit, qsizetype from = 0)
    {
        return text.indexOf(QChar(char16_t(unit)), from);
    }
    static char16_t* AppendPlain(const char16_t* from, const char16_t* to, char16_t* out)
    {
        return std::copy(from, to, out);
    }
    static QString ToText(QStringView text) { return text.toString(); }
};

// The document these lines come from has been checked as a whole, so every run of plain text between
// two ASCII stops is well-formed UTF-8.
template <> struct UnitText<char>
{
    using View = QByteArrayView;

    static const char* Begin(QByteArrayView text) { return text.data(); }
    static qsizetype IndexOf(QByteArrayView text, char unit, qsizetype from = 0)
    {
        return text.indexOf(unit, from);
    }
    static char16_t* AppendPlain(const char* from, const char* to, char16_t* out)
    {
        return Platform::DecodeCheckedUtf8(QByteArrayView(from, to), out);
    }
    static QString ToText(QByteArrayView text) { return Platform::DecodeCheckedUtf8(text); }
};

template <typename Unit> using ViewOf = typename UnitText<Unit>::View;

template <typename Unit> constexpr auto UnitValue(Unit unit)
{
    return std::make_unsigned_t<Unit>(unit);
}

template <typename Unit> int HexDigitValue(Unit unit)
{
    const auto u = UnitValue(unit);
    if (u >= '0' && u <= '9')
        return int(u - '0');
    if (u >= 'a' && u <= 'f')
        return int(u - 'a' + 10);
    if (u >= 'A' && u <= 'F')
        return int(u - 'A' + 10);
    return -1;
}

// Where a string value ends: at the first quote outside an escape pair, as a field read from a line
// does, or only where the text ends, as a raw value handed over by itself does.
enum class ValueEnd {
    AtQuote,
    AtTextEnd,
};

// What a backslash and the ASCII unit after it stand for: one unit (the unit itself for a quote, a
// backslash, a solidus and anything unknown; a control code for b, f, r and t) or, for n, the two units
// CR LF, the first in the low half. A length of 0 marks u, which is decoded apart.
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

// Up to four hex digits after a u, fewer only where the value ends right after them; a u escape
// that is neither yields nothing, and what follows the u is read as plain text. Returns the end of
// the digits, or their start when there are none to decode.
template <ValueEnd valueEnd, typename Unit> const Unit* UEscapeDigitsEnd(const Unit* digits, const Unit* end)
{
    const Unit* digitsEnd = digits;
    while (digitsEnd != end && digitsEnd - digits < 4 && HexDigitValue(*digitsEnd) >= 0)
        ++digitsEnd;
    if (digitsEnd - digits == 4 || digitsEnd == end)
        return digitsEnd;
    const bool valueEndsThere =
        valueEnd == ValueEnd::AtQuote && (*digitsEnd == '"' || (*digitsEnd == '\\' && digitsEnd + 1 == end));
    return valueEndsThere ? digitsEnd : digits;
}

template <typename Unit> char16_t HexValue(const Unit* digits, const Unit* end)
{
    int value = 0;
    for (; digits != end; ++digits)
        value = value * 16 + HexDigitValue(*digits);
    return char16_t(value);
}

// Where the first of two units stands, -1 for neither. Searched in windows that double in size, so
// that the vectorised search for one unit stops near whichever comes first: a short value is not
// searched to the end of its line for a backslash, nor a value full of escapes to its end for a quote.
template <typename Unit> qsizetype IndexOfEither(ViewOf<Unit> text, char first, char second)
{
    using Text = UnitText<Unit>;
    qsizetype window = 256;
    for (qsizetype from = 0; from < text.size(); from += window, window *= 2) {
        const ViewOf<Unit> part = text.sliced(from, std::min(window, text.size() - from));
        const qsizetype firstAt = Text::IndexOf(part, first);
        const qsizetype secondAt = Text::IndexOf(firstAt < 0 ? part : part.first(firstAt), second);
        if (secondAt >= 0)
            return from + secondAt;
        if (firstAt >= 0)
            return from + firstAt;
    }
    return -1;
}

// Where the plain units from `in` end: at the next backslash (or quote, where that ends the value).
// The first few are looked at one by one, as escapes may follow each other closely; a longer run is
// found with the vectorised search.
template <ValueEnd valueEnd, typename Unit> const Unit* PlainRunEnd(const Unit* in, const Unit* end)
{
    constexpr qsizetype UnitsBeforeSearching = 16;
    const auto isPlain = [](Unit unit) {
        return unit != '\\' && !(valueEnd == ValueEnd::AtQuote && unit == '"');
    };
    const Unit* const searchFrom = std::min(in + UnitsBeforeSearching, end);
    while (in != searchFrom && isPlain(*in))
        ++in;
    if (in != searchFrom || in == end)
        return in;
    const ViewOf<Unit> rest(in, end - in);
    const qsizetype stopAt = valueEnd == ValueEnd::AtQuote ? IndexOfEither<Unit>(rest, '"', '\\')
                                                           : UnitText<Unit>::IndexOf(rest, '\\');
    return stopAt < 0 ? end : in + stopAt;
}

// The value from its first backslash on decoded escape by escape; before it, copied as it stands.
template <ValueEnd valueEnd, typename Unit>
QString DecodeEscapedValue(ViewOf<Unit> text, qsizetype backslashAt)
{
    using Text = UnitText<Unit>;
    constexpr bool stopAtQuote = valueEnd == ValueEnd::AtQuote;

    // No escape decodes to more units than it is written with, nor UTF-8 to more units than bytes, so
    // the rest of the text is enough room.
    const Unit* in = Text::Begin(text);
    const Unit* const end = in + text.size();
    QString value(text.size(), Qt::Uninitialized);
    char16_t* const first = reinterpret_cast<char16_t*>(value.data());
    char16_t* out = Text::AppendPlain(in, in + backslashAt, first);
    in += backslashAt;
    while (in != end) {
        if (*in != '\\') {
            if (stopAtQuote && *in == '"')
                break;
            const Unit* const runEnd = PlainRunEnd<valueEnd>(in, end);
            out = Text::AppendPlain(in, runEnd, out);
            in = runEnd;
            continue;
        }
        // A backslash with nothing after it: a field's value drops it like a closing quote, a raw
        // value keeps it.
        if (in + 1 == end) {
            if (!stopAtQuote)
                *out++ = u'\\';
            break;
        }
        // A unit outside ASCII after a backslash stands for itself: the backslash is dropped and the
        // character read as plain text, whole even where it takes several bytes.
        const auto escaped = UnitValue(in[1]);
        if (escaped >= Escapes.size()) {
            ++in;
            continue;
        }
        const Escape escape = Escapes[escaped];
        in += 2;
        if (escape.length == 0) {
            const Unit* const digitsEnd = UEscapeDigitsEnd<valueEnd>(in, end);
            if (digitsEnd != in) {
                *out++ = HexValue(in, digitsEnd);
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
    value.truncate(out - first);
    // The room left over would otherwise stay with the value for as long as it is kept.
    value.squeeze();
    return value;
}

// Where a field's value stops being plain text: at its closing quote, at its first backslash, or -1
// at the end of the line.
template <typename Unit> qsizetype PlainEnd(ViewOf<Unit> value)
{
    return IndexOfEither<Unit>(value, '"', '\\');
}

// Decodes the escapes of a value in one pass from its first unit, so that the work grows with the
// value's length whatever it holds.
template <ValueEnd valueEnd, typename Unit> QString DecodeValue(ViewOf<Unit> text)
{
    using Text = UnitText<Unit>;
    // Most values hold no escape at all: vectorised searches find where they end, and they are copied.
    const qsizetype stopAt = valueEnd == ValueEnd::AtQuote ? PlainEnd<Unit>(text) : Text::IndexOf(text, '\\');
    if (stopAt < 0)
        return Text::ToText(text);
    if (Text::Begin(text)[stopAt] == '"')
        return Text::ToText(text.first(stopAt));
    return DecodeEscapedValue<valueEnd, Unit>(text, stopAt);
}

// Where the key's string value begins in the line, just after its opening quote; -1 without one.
template <typename Unit> qsizetype ValueStart(ViewOf<Unit> line, const FieldKey& key)
{
    const qsizetype keyAt = key.FindIn(line);
    if (keyAt < 0)
        return -1;
    const qsizetype colonAt = UnitText<Unit>::IndexOf(line, ':', keyAt + key.QuotedSize(line));
    if (colonAt < 0)
        return -1;
    const Unit* const units = UnitText<Unit>::Begin(line);
    qsizetype i = colonAt + 1;
    while (i < line.size() && (units[i] == ' ' || units[i] == '\t'))
        ++i;
    if (i >= line.size() || units[i] != '"')
        return -1;
    return i + 1;
}

template <typename Unit> QString StringField(ViewOf<Unit> line, const FieldKey& key)
{
    const qsizetype start = ValueStart<Unit>(line, key);
    return start < 0 ? QString() : DecodeValue<ValueEnd::AtQuote, Unit>(line.sliced(start));
}

} // namespace

FieldKey::FieldKey(QStringView key) : FieldKey(u'"' + key.toString() + u'"', ('"' + key.toUtf8() + '"')) {}

FieldKey::FieldKey(const QString& quoted, const QByteArray& utf8Quoted)
    : m_matcher(quoted), m_utf8Matcher(utf8Quoted), m_quotedSize(quoted.size()),
      m_utf8QuotedSize(utf8Quoted.size())
{}

QString JsonStringField(QStringView line, QStringView key)
{
    return JsonStringField(line, FieldKey(key));
}

QString JsonStringField(QStringView line, const FieldKey& key)
{
    return StringField<char16_t>(line, key);
}

QString JsonStringField(QByteArrayView utf8Line, const FieldKey& key)
{
    return StringField<char>(utf8Line, key);
}

QStringView JsonStringFieldView(QStringView line, const FieldKey& key, QString& decoded)
{
    const qsizetype start = ValueStart<char16_t>(line, key);
    const QStringView value = start < 0 ? QStringView() : line.sliced(start);
    const qsizetype stopAt = PlainEnd<char16_t>(value);
    if (stopAt >= 0 && value[stopAt] == u'\\') {
        decoded = DecodeEscapedValue<ValueEnd::AtQuote, char16_t>(value, stopAt);
        return decoded;
    }
    return stopAt < 0 ? value : value.first(stopAt);
}

QStringView JsonStringFieldView(QByteArrayView utf8Line, const FieldKey& key, QString& decoded)
{
    decoded = JsonStringField(utf8Line, key);
    return decoded;
}

QString JsonUnescape(QStringView raw)
{
    return DecodeValue<ValueEnd::AtTextEnd, char16_t>(raw);
}

} // namespace AstroCore
