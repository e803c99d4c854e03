/*
 * Implements the program's text rules over UTF-16 code units, and for trimming, blank tests and
 * line splitting over UTF-8 bytes too. Trimming and line reading are written once as templates
 * over the view type. The line reader is instantiated here for QStringView and QByteArrayView, so
 * its body can stay out of the header. SplitLines collects the reader's lines as views into the
 * caller's text, which must outlive the list. Case mapping works unit by unit so lengths never
 * change, and TextToInt turns an empty result of TryTextToInt into an Error.
 */
#include "platform/TextRules.h"

#include "platform/Error.h"

#include <algorithm>
#include <limits>

namespace Platform {

// Moves both ends inward past white units, so an all-white text leaves an empty slice. For
// example, " a b\n" stops at first 1 and last 4 and gives "a b".
template <typename View> static View TrimmedOf(View text) noexcept
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && IsWhiteUnit(text[first]))
        ++first;
    while (last > first && IsWhiteUnit(text[last - 1]))
        --last;
    return text.sliced(first, last - first);
}

QStringView TrimmedView(QStringView text) noexcept
{
    return TrimmedOf(text);
}

QString Trimmed(QStringView text)
{
    return TrimmedView(text).toString();
}

bool IsBlank(QStringView text) noexcept
{
    return TrimmedView(text).isEmpty();
}

bool IsBlank(QByteArrayView utf8) noexcept
{
    return TrimmedOf(utf8).isEmpty();
}

static constexpr char16_t LatinUpper(char16_t c) noexcept
{
    // Only a-z move, by the fixed distance between the cases; Cyrillic and every other unit come
    // back unchanged.
    return (c >= u'a' && c <= u'z') ? char16_t(c - (u'a' - u'A')) : c;
}

bool SameTextLatin(QStringView a, QStringView b) noexcept
{
    // Folding never changes a length, so texts of different lengths can never match.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (LatinUpper(a[i].unicode()) != LatinUpper(b[i].unicode()))
            return false;
    }
    return true;
}

QChar LowerUnit(QChar c) noexcept
{
    // Surrogate halves pass through untouched, so each unit maps to exactly one unit and astral
    // characters are never cased.
    return c.isSurrogate() ? c : c.toLower();
}

QChar UpperUnit(QChar c) noexcept
{
    return c.isSurrogate() ? c : c.toUpper();
}

QString LowerCased(QStringView text)
{
    // Sized once to the input and filled unit by unit, which works only because LowerUnit never
    // changes a length.
    QString result(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        result[i] = LowerUnit(text[i]);
    return result;
}

QList<QStringView> SplitLines(QStringView text)
{
    QList<QStringView> lines;
    LineReader reader(text);
    while (const std::optional<QStringView> line = reader.Next())
        lines.append(*line);
    return lines;
}

// The next LF is found with the vectorised search and kept until the lines pass it; a CR is looked for
// only before it, in the line just searched and still in the cache, rather than through the whole
// document from its start.
// An ASCII unit searched for as the unit of the view.
static qsizetype IndexOfAscii(QStringView text, char unit, qsizetype from) noexcept
{
    return text.indexOf(QChar(char16_t(unit)), from);
}

static qsizetype IndexOfAscii(QByteArrayView text, char unit, qsizetype from) noexcept
{
    return text.indexOf(unit, from);
}

// The first LF is found once here; Next searches again only after the lines have moved past it.
template <typename View>
BasicLineReader<View>::BasicLineReader(View text) : m_text(text), m_nextLf(FindFrom('\n', 0))
{}

template <typename View> qsizetype BasicLineReader<View>::FindFrom(char unit, qsizetype from) const
{
    const qsizetype at = IndexOfAscii(m_text, unit, from);
    // With no LF left, the answer is the position just past the end, so the last line runs to the
    // end of the text.
    return at < 0 ? m_text.size() : at;
}

template <typename View> std::optional<View> BasicLineReader<View>::Next()
{
    const qsizetype size = m_text.size();
    // The test is >= rather than ==: a CR as the final unit counts as CR LF with its LF at size,
    // and steps the start one past the end.
    if (m_start >= size)
        return std::nullopt;
    if (m_nextLf < m_start)
        m_nextLf = FindFrom('\n', m_start);
    // The CR search stops at the cached LF. In "a\rb\n" the first line is "a", and the LF at 3 is
    // kept to end "b" without a new search.
    const qsizetype crAt = IndexOfAscii(m_text.first(m_nextLf), '\r', m_start);
    const qsizetype end = crAt < 0 ? m_nextLf : crAt;
    const View line = m_text.sliced(m_start, end - m_start);
    // It is CR LF only when the LF directly follows the CR; a CR followed by anything else is a
    // break by itself.
    const bool crLf = crAt >= 0 && end + 1 == m_nextLf;
    // Skips one or two break units. A break at the very end leaves the start at size, so no empty
    // line follows it.
    m_start = end == size ? size : end + (crLf ? 2 : 1);
    return line;
}

template class BasicLineReader<QStringView>;
template class BasicLineReader<QByteArrayView>;

// Hexadecimal digits of either case are accepted; decimal parsing uses this too and rejects values
// 10 to 15 by comparing them with the base.
static int HexDigitValue(QChar c) noexcept
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

std::optional<int> TryTextToInt(QStringView text) noexcept
{
    qsizetype i = 0;
    // Only spaces are skipped. A tab, or any unit after the digits, makes the text invalid.
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    int base = 10;
    // A lone $, x or X opens a hexadecimal number, and so does 0x or 0X; for example, "-$FF" gives
    // -255 and "0x10" gives 16.
    if (i < text.size() && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    // An empty text, or a sign or prefix with no digits after it, is refused; "0x" alone fails
    // here because both its units were taken as the prefix.
    if (i == text.size())
        return std::nullopt;

    // A negative value may go one past INT_MAX, so "-2147483648" parses while "2147483648" fails.
    const qint64 limit = qint64(std::numeric_limits<int>::max()) + (negative ? 1 : 0);
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const int digit = HexDigitValue(text[i]);
        if (digit < 0 || digit >= base)
            return std::nullopt;
        value = value * base + digit;
        // This is checked after every digit, so value stays at most 2^31 before the next multiply
        // and the 64-bit arithmetic cannot overflow.
        if (value > limit)
            return std::nullopt;
    }
    // Negation happens in 64 bits before the cast, so -2147483648 fits the int.
    return int(negative ? -value : value);
}

int TextToInt(QStringView text)
{
    if (const auto value = TryTextToInt(text))
        return *value;
    throw Error(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

} // namespace Platform
