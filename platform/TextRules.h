#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// Text rules of the program. Everything counts UTF-16 code units, exactly what QString holds.
namespace Platform {

// Code units up to U+0020 (space, tab, CR, LF and the other control codes) count as white space;
// U+00A0 and the other Unicode spaces do not.
constexpr bool IsWhiteUnit(QChar c) noexcept
{
    return c.unicode() <= 0x20;
}

// The same in UTF-8: every byte up to 0x20 is a character by itself, as no byte of a longer sequence
// is below 0x80.
constexpr bool IsWhiteUnit(char c) noexcept
{
    return uchar(c) <= 0x20;
}

QStringView TrimmedView(QStringView text) noexcept;
QString Trimmed(QStringView text);
bool IsBlank(QStringView text) noexcept;
bool IsBlank(QByteArrayView utf8) noexcept;

// Equality that folds only the Latin letters a-z to A-Z; Cyrillic and everything else must match exactly.
bool SameTextLatin(QStringView a, QStringView b) noexcept;

// Simple case mapping of single code units: lengths and positions never change.
QChar LowerUnit(QChar c) noexcept;
QChar UpperUnit(QChar c) noexcept;
QString LowerCased(QStringView text);

// Lines end at CR LF, a lone CR or a lone LF; a break at the very end adds no empty line,
// and LF followed by CR is two breaks.
QList<QStringView> SplitLines(QStringView text);

// The lines of SplitLines one at a time, for texts whose lines are too many to hold as a list: a
// document of line feeds alone has as many lines as bytes. Over UTF-8 bytes the lines end at the same
// characters, as CR and LF never occur inside a longer sequence.
template <typename View> class BasicLineReader
{
public:
    explicit BasicLineReader(View text);

    // The next line, or nothing once the text is used up.
    std::optional<View> Next();

private:
    qsizetype FindFrom(char unit, qsizetype from) const;

    View m_text;
    qsizetype m_start = 0;
    qsizetype m_nextLf = 0;
};

using LineReader = BasicLineReader<QStringView>;

// The classic text-to-integer rule: leading spaces, an optional sign, decimal digits or a
// hexadecimal number introduced by $, x, X, 0x or 0X, and nothing after the digits.
std::optional<int> TryTextToInt(QStringView text) noexcept;
// As TryTextToInt, failing with "'<text>' is not a valid integer value".
int TextToInt(QStringView text);

} // namespace Platform
