#include "horoscope/CorpusReader.h"

#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/TextRules.h"
#include "platform/Utf8.h"

namespace AstroCore {

QString ReadUtf8File(const QString& path)
{
    return Platform::DecodeUtf8Strict(Platform::ReadFileBytes(path), Platform::ByteOrderMark::Keep);
}

QString JsonStringField(QStringView line, QStringView key)
{
    const QString pattern = u'"' + key.toString() + u'"';
    const qsizetype keyAt = line.indexOf(pattern);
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

    // The raw value keeps every escape pair intact; an unterminated value runs to the end of the line.
    QString raw;
    for (++i; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == u'\\') {
            if (i + 1 < line.size()) {
                raw += c;
                raw += line[++i];
            }
        } else if (c == u'"') {
            break;
        } else {
            raw += c;
        }
    }
    return JsonUnescape(raw);
}

static bool IsHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
}

QString JsonUnescape(QStringView raw)
{
    QString text;
    text.reserve(raw.size());
    qsizetype i = 0;
    while (i < raw.size()) {
        const QChar c = raw[i];
        if (c != u'\\' || i + 1 >= raw.size()) {
            text += c;
            ++i;
            continue;
        }
        const QChar escaped = raw[i + 1];
        i += 2;
        switch (escaped.unicode()) {
        case u'b':
            text += QChar(0x08);
            break;
        case u'f':
            text += QChar(0x0C);
            break;
        case u'n':
            text += QStringLiteral("\r\n");
            break;
        case u'r':
            text += QChar(u'\r');
            break;
        case u't':
            text += QChar(u'\t');
            break;
        case u'u': {
            const QStringView digits = raw.mid(i, 4);
            if (!digits.isEmpty() && std::all_of(digits.begin(), digits.end(), IsHexDigit)) {
                text += QChar(char16_t(digits.toUShort(nullptr, 16)));
                i += digits.size();
            }
            // Otherwise the escape yields nothing and what follows the u is read as plain text.
            break;
        }
        default: // a quote, a backslash, a solidus and any other character stand for themselves
            text += escaped;
            break;
        }
    }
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

QString NormalizeText(QString text)
{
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
