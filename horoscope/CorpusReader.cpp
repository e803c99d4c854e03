#include "horoscope/CorpusReader.h"

#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/TextRules.h"
#include "platform/Utf8.h"

#include <QtEndian>

#include <optional>

namespace AstroCore {

QString ReadUtf8File(const QString& path)
{
    return Platform::DecodeUtf8Strict(Platform::ReadFileBytes(path), Platform::ByteOrderMark::Keep);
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

namespace {

// Line by line, as a document may hold a line for every byte.
template <typename View>
void ForEachDatedLineOf(View document, const std::function<void(View line, const QDate& weekStart)>& onLine)
{
    const FieldKey weekStartKey(u"week_start");
    // The date is read where it stands in the line when it holds no escape, as every real one does.
    Platform::BasicLineReader<View> reader(document);
    QString decoded;
    while (const std::optional<View> line = reader.Next()) {
        if (Platform::IsBlank(*line))
            continue;
        onLine(*line, ParseIsoDate(JsonStringFieldView(*line, weekStartKey, decoded)));
    }
}

} // namespace

void ForEachDatedLine(QStringView document,
                      const std::function<void(QStringView line, const QDate& weekStart)>& onLine)
{
    ForEachDatedLineOf(document, onLine);
}

void ForEachDatedLine(QByteArrayView utf8Document,
                      const std::function<void(QByteArrayView line, const QDate& weekStart)>& onLine)
{
    Platform::CheckUtf8Strict(utf8Document);
    ForEachDatedLineOf(utf8Document, onLine);
}

} // namespace AstroCore
