#include "horoscope/CorpusReader.h"

#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/TextRules.h"
#include "platform/Utf8.h"

#include <QVarLengthArray>
#include <QtEndian>

#include <algorithm>

namespace AstroCore {

QString ReadUtf8File(const QString& path)
{
    return Platform::DecodeUtf8Strict(Platform::ReadFileBytes(path), Platform::ByteOrderMark::Keep);
}

QString JsonStringField(QStringView line, QStringView key)
{
    // Built on the stack: the field finder runs three times for every line of a corpus.
    QVarLengthArray<QChar, 32> pattern;
    pattern.append(u'"');
    pattern.append(key.data(), key.size());
    pattern.append(u'"');
    const qsizetype keyAt = line.indexOf(QStringView(pattern.data(), pattern.size()));
    if (keyAt < 0)
        return {};
    const qsizetype colonAt = line.indexOf(u':', keyAt + pattern.size());
    if (colonAt < 0)
        return {};
    qsizetype i = colonAt + 1;
    while (i < line.size() && (line[i] == u' ' || line[i] == u'\t'))
        ++i;
    if (i >= line.size() || line[i] != u'"')
        return {};

    // The raw value keeps every escape pair intact, so it is one stretch of the line: up to the first
    // quote outside a pair, or the end of the line for an unterminated value. Only a backslash that
    // is the line's last unit has no pair and is left out.
    const qsizetype start = i + 1;
    qsizetype end = start;
    bool escaped = false;
    for (;;) {
        const qsizetype quote = line.indexOf(u'"', end);
        const QStringView beforeQuote = line.first(quote < 0 ? line.size() : quote);
        const qsizetype backslash = beforeQuote.indexOf(u'\\', end);
        if (backslash < 0) {
            end = beforeQuote.size();
            break;
        }
        escaped = true;
        end = backslash + 2;
        if (end > line.size()) {
            end = line.size() - 1;
            break;
        }
    }
    // Without a backslash there is nothing to decode, and nothing to search for again.
    const QStringView raw = line.sliced(start, end - start);
    return escaped ? JsonUnescape(raw) : raw.toString();
}

static bool IsHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
}

QString JsonUnescape(QStringView raw)
{
    // Most values hold no escape at all.
    qsizetype i = raw.indexOf(u'\\');
    if (i < 0)
        return raw.toString();

    // No escape decodes to more code units than it is written with, so raw's size is enough.
    QString text(raw.size(), Qt::Uninitialized);
    QChar* const begin = text.data();
    QChar* out = std::copy(raw.begin(), raw.begin() + i, begin);
    while (i < raw.size()) {
        const QChar c = raw[i];
        if (c != u'\\' || i + 1 >= raw.size()) {
            *out++ = c;
            ++i;
            continue;
        }
        const QChar escaped = raw[i + 1];
        i += 2;
        switch (escaped.unicode()) {
        case u'b':
            *out++ = QChar(0x08);
            break;
        case u'f':
            *out++ = QChar(0x0C);
            break;
        case u'n':
            *out++ = QChar(u'\r');
            *out++ = QChar(u'\n');
            break;
        case u'r':
            *out++ = QChar(u'\r');
            break;
        case u't':
            *out++ = QChar(u'\t');
            break;
        case u'u': {
            const QStringView digits = raw.mid(i, 4);
            if (!digits.isEmpty() && std::all_of(digits.begin(), digits.end(), IsHexDigit)) {
                *out++ = QChar(char16_t(digits.toUShort(nullptr, 16)));
                i += digits.size();
            }
            // Otherwise the escape yields nothing and what follows the u is read as plain text.
            break;
        }
        default: // a quote, a backslash, a solidus and any other character stand for themselves
            *out++ = escaped;
            break;
        }
    }
    text.truncate(out - begin);
    return text;
}

QDate ParseIsoDate(QStringView text)
{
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
// on, so the units are tested four at a time.
bool NeedsReplacing(QStringView text) noexcept
{
    const char16_t* const units = text.utf16();
    const qsizetype size = text.size();
    qsizetype i = 0;
    quint64 previousSpaces = 0;
    for (; i + 4 <= size; i += 4) {
        const quint64 word = qFromLittleEndian<quint64>(units + i);
        const quint64 spaces = LanesEqual(word, u' ');
        // Spaces right after a space, in this word or in the last lane of the word before.
        const quint64 doubled = spaces & ((spaces << 16) | (previousSpaces >> 48));
        if ((LanesBelow(word, u' ') | doubled) != 0)
            return true;
        previousSpaces = spaces;
    }
    for (; i < size; ++i) {
        if (units[i] < u' ' || (units[i] == u' ' && i > 0 && units[i - 1] == u' '))
            return true;
    }
    return false;
}

} // namespace

QString NormalizeText(QString text)
{
    // Corpus texts are single lines with single spaces, so the replacing passes can mostly be skipped.
    if (!NeedsReplacing(text)) {
        const QStringView trimmed = Platform::TrimmedView(text);
        if (trimmed.size() == text.size())
            return text;
        return trimmed.toString();
    }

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
    return Platform::Trimmed(text);
}

void ForEachDatedLine(QStringView document,
                      const std::function<void(QStringView line, const QDate& weekStart)>& onLine)
{
    for (const QStringView line : Platform::SplitLines(document)) {
        if (Platform::IsBlank(line))
            continue;
        onLine(line, ParseIsoDate(JsonStringField(line, u"week_start")));
    }
}

} // namespace AstroCore
