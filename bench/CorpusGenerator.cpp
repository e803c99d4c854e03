#include "bench/CorpusGenerator.h"

#include "horoscope/ParagraphComposer.h"
#include "platform/TextRules.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <utility>

namespace Bench {

namespace {

constexpr int HoroscopeWeekCount = 274;
constexpr int DailyRecordCount = 1892;
constexpr int JokeWeekCount = 223;
constexpr int JokeRecordCount = 5104;
constexpr int FewestJokesInWeek = 1;
constexpr int MostJokesInWeek = 36;

// A text ends up to a word and its full stop short of the length aimed at, so the aim keeps that far
// above the shortest length.
constexpr int FillSlack = 20;
constexpr int ShortestWeeklyText = 232;
constexpr int LongestWeeklyText = 627;
constexpr int ShortestDailyText = 111;
constexpr int LongestDailyText = 627;
// Most daily texts are a few sentences; one in five runs long.
constexpr int LongestShortDailyText = 285;
constexpr int LongDailyTextPercent = 20;
constexpr int ShortestJoke = 15;
constexpr int LongestJoke = 2275;
// Most jokes are a few lines long; one in twenty-five is a long story.
constexpr int LongestShortJoke = 262;
constexpr int LongJokePercent = 4;

// The texts of the production corpora recycle their phrasing; the size of the sentence bank and the
// share of words from outside the word list are what bring each zlib stream close to the production
// compression ratio (weekly 6.0, daily 6.3, jokes 4.8).
struct ProseStyle
{
    int bankSize;
    int inventedWordPercent;
    int numberPercent;
    int dialoguePercent;
};
constexpr ProseStyle WeeklyStyle{4000, 25, 3, 0};
constexpr ProseStyle DailyStyle{1000, 5, 5, 0};
constexpr ProseStyle JokeStyle{16000, 50, 30, 12};

const QString HoroscopeRoot = QStringLiteral("Архив «Семейной недели»");
const QString JokeRoot = QStringLiteral("Архив «Семейной недели», юмор");

// xorshift64*: the same sequence with every compiler and library, unlike the standard distributions.
class Sequence
{
public:
    explicit Sequence(quint64 seed) : m_state(seed) {}

    int Below(int bound)
    {
        m_state ^= m_state >> 12;
        m_state ^= m_state << 25;
        m_state ^= m_state >> 27;
        return int(((m_state * 2685821657736338717ULL) >> 33) % quint64(bound));
    }
    int Between(int low, int high) { return low + Below(high - low + 1); }
    bool Percent(int percent) { return Below(100) < percent; }

private:
    quint64 m_state;
};

// clang-format off
constexpr std::array<QStringView, 160> Words = {
    u"неделя", u"день", u"вечер", u"утро", u"работа", u"дом", u"семья", u"друзья",
    u"коллеги", u"начальство", u"деньги", u"покупки", u"здоровье", u"отдых", u"поездка", u"дорога",
    u"встреча", u"разговор", u"решение", u"планы", u"обещание", u"подарок", u"сюрприз", u"удача",
    u"терпение", u"внимание", u"энергия", u"настроение", u"силы", u"время", u"вопрос", u"проект",
    u"договор", u"документы", u"бумаги", u"новости", u"письмо", u"звонок", u"гости", u"родные",
    u"близкие", u"дети", u"партнёр", u"любимый", u"чувства", u"сердце", u"душа", u"интуиция",
    u"вы", u"вам", u"вас", u"ваши", u"ваше", u"себя", u"не", u"и",
    u"в", u"на", u"с", u"по", u"для", u"от", u"до", u"без",
    u"за", u"под", u"к", u"о", u"у", u"из", u"что", u"как",
    u"если", u"когда", u"чтобы", u"пока", u"даже", u"уже", u"ещё", u"очень",
    u"лучше", u"больше", u"меньше", u"сейчас", u"сегодня", u"завтра", u"вскоре", u"наконец",
    u"всё", u"всего", u"постарайтесь", u"попробуйте", u"не спешите", u"отложите", u"займитесь", u"позвольте",
    u"принесёт", u"потребует", u"поможет", u"окажется", u"удастся", u"придётся", u"получится", u"решится",
    u"сложится", u"откроется", u"наладится", u"изменится", u"приятный", u"неожиданный", u"важный", u"спокойный",
    u"удачный", u"трудный", u"новый", u"старый", u"долгий", u"короткий", u"тёплый", u"холодный",
    u"радостные", u"серьёзные", u"мелкие", u"семейные", u"денежные", u"рабочие", u"внимательно", u"спокойно",
    u"осторожно", u"смело", u"вовремя", u"заранее", u"непременно", u"обязательно", u"немного", u"вдвоём",
    u"надолго", u"впервые", u"муж", u"жена", u"тёща", u"сосед", u"врач", u"учительница",
    u"кот", u"собака", u"машина", u"дача", u"магазин", u"телефон", u"сказал", u"спросила",
    u"ответил", u"пришёл", u"купила", u"забыл", u"говорит", u"думает", u"видит", u"знает",
};
// clang-format on

QString Capitalized(QString text)
{
    if (!text.isEmpty())
        text[0] = Platform::UpperUnit(text[0]);
    return text;
}

// Words made of these keep the documents from compressing better than real prose does.
constexpr std::array<QStringView, 40> Syllables = {
    u"ра", u"то",  u"ли", u"ве",  u"ско", u"про", u"ност", u"ени", u"ова", u"ми",
    u"за", u"де",  u"ло", u"на",  u"пре", u"ста", u"ктив", u"го",  u"ру",  u"ше",
    u"жи", u"ца",  u"бы", u"те",  u"кра", u"дво", u"лу",   u"си",  u"мо",  u"ны",
    u"ть", u"ный", u"ая", u"ует", u"ами", u"ого", u"ить",  u"ём",  u"ся",  u"ку",
};

// Russian-like prose of one corpus: sentences of words from the list, invented words and numbers.
class ProseWriter
{
public:
    ProseWriter(Sequence& random, const ProseStyle& style) : m_random(random), m_style(style)
    {
        m_bank.reserve(style.bankSize);
        for (int i = 0; i < style.bankSize; ++i)
            m_bank << Sentence();
    }

    // Whole sentences from the bank while they fit, then one sentence of single words, so the text
    // ends within a word of the target length with room left for what follows it.
    QString Text(QString text, int targetLength, qsizetype roomAfter)
    {
        const auto fits = [&](qsizetype length) { return text.size() + length + roomAfter <= targetLength; };
        for (int misses = 0; misses < 3;) {
            const QString& sentence = m_bank[m_random.Below(int(m_bank.size()))];
            if (fits(sentence.size() + 1)) {
                text += sentence + u' ';
                misses = 0;
            } else {
                ++misses;
            }
        }
        QString filler;
        for (int misses = 0; misses < 3;) {
            const QString word = Word();
            if (fits(filler.size() + 1 + word.size() + 2)) {
                filler += filler.isEmpty() ? Capitalized(word) : u' ' + word;
                misses = 0;
            } else {
                ++misses;
            }
        }
        if (!filler.isEmpty())
            text += filler + QStringLiteral(". ");
        return text;
    }

private:
    QString Word()
    {
        if (m_random.Percent(m_style.numberPercent))
            return QString::number(m_random.Between(1, 2000));
        if (!m_random.Percent(m_style.inventedWordPercent))
            return Words[std::size_t(m_random.Below(int(Words.size())))].toString();
        QString word;
        for (int syllables = m_random.Between(2, 4); syllables > 0; --syllables)
            word += Syllables[std::size_t(m_random.Below(int(Syllables.size())))];
        return word;
    }

    // Commas, dashes, guillemets and now and then a quoted word (a JSON escape in the document), as
    // editors write them.
    QString Sentence()
    {
        const int wordCount = m_random.Between(4, 22);
        QString sentence = Capitalized(Word());
        for (int i = 1; i < wordCount; ++i) {
            if (m_random.Percent(m_style.dialoguePercent))
                sentence += QStringLiteral(" — ");
            else if (m_random.Percent(10))
                sentence += QStringLiteral(", ");
            else
                sentence += u' ';
            if (m_random.Percent(2))
                sentence += u'«' + Word() + u'»';
            else if (m_random.Percent(1))
                sentence += u'"' + Word() + u'"';
            else
                sentence += Word();
        }
        const int ending = m_random.Below(20);
        sentence += ending < 17 ? u'.' : ending < 19 ? u'!' : u'?';
        return sentence;
    }

    Sequence& m_random;
    const ProseStyle m_style;
    QStringList m_bank;
};

QString JsonEscaped(QStringView text)
{
    QString escaped;
    escaped.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (c == u'"' || c == u'\\')
            escaped += u'\\';
        if (c == u'\n')
            escaped += QStringLiteral("\\n");
        else
            escaped += c;
    }
    return escaped;
}

// The given number of Mondays from first to last, both of them included, in date order.
QList<QDate> PickMondays(Sequence& random, const QDate& first, const QDate& last, int count)
{
    QList<QDate> all;
    for (QDate monday = first; monday <= last; monday = monday.addDays(7))
        all << monday;
    QList<QDate> between = all.mid(1, all.size() - 2);
    for (qsizetype i = 0; i < count - 2; ++i)
        std::swap(between[i], between[i + random.Below(int(between.size() - i))]);
    between.resize(count - 2);
    std::sort(between.begin(), between.end());
    return QList<QDate>{first} + between + QList<QDate>{last};
}

// The source path as the document holds it, with its backslashes escaped.
QString SourceFile(const QDate& week, QStringView fileName)
{
    return QStringLiteral("archive\\\\%1\\\\%2\\\\%3")
        .arg(QString::number(week.year()), week.toString(Qt::ISODate), fileName.toString());
}

template <typename T> void Shuffle(Sequence& random, QList<T>& list)
{
    for (qsizetype i = list.size() - 1; i > 0; --i)
        std::swap(list[i], list[random.Below(int(i + 1))]);
}

QByteArray Document(const QStringList& lines)
{
    QByteArray document;
    for (const QString& line : lines)
        document += line.toUtf8() + '\n';
    return document;
}

QList<QDate> HoroscopeWeeks(Sequence& random)
{
    return PickMondays(random, QDate(2011, 1, 3), QDate(2026, 7, 13), HoroscopeWeekCount);
}

QString LowerDayName(std::size_t day)
{
    return Platform::LowerCased(AstroCore::DayNames[day]);
}

} // namespace

QByteArray GenerateWeeklyDocument()
{
    Sequence random(0x5EED0001);
    ProseWriter prose(random, WeeklyStyle);
    QStringList lines;
    for (const QDate& week : HoroscopeWeeks(random)) {
        for (std::size_t sign = 0; sign < AstroCore::SignNames.size(); ++sign) {
            const std::size_t goodDay = std::size_t(random.Below(7));
            const std::size_t badDay = (goodDay + 1 + std::size_t(random.Below(6))) % 7;
            const QString closing = QStringLiteral("Благоприятный день - %1, неблагоприятный день - %2.")
                                        .arg(LowerDayName(goodDay), LowerDayName(badDay));
            const int length = random.Between(ShortestWeeklyText + FillSlack, LongestWeeklyText);
            const QString opening = AstroCore::SignHeadings[sign].toString() + u' ';
            const QString text = prose.Text(opening, length, closing.size()) + closing;
            lines << QStringLiteral("{\"content_type\": \"astro_weekly\", \"week_start\": \"%1\", \"sign\": "
                                    "\"%2\", \"good_day\": \"%3\", \"bad_day\": \"%4\", \"text\": \"%5\", "
                                    "\"source_file\": \"%6\", \"root\": \"%7\"}")
                         .arg(week.toString(Qt::ISODate), AstroCore::SignNames[sign].toString(),
                              LowerDayName(goodDay), LowerDayName(badDay), JsonEscaped(text),
                              SourceFile(week, u"horoscope.txt"), HoroscopeRoot);
        }
    }
    Shuffle(random, lines);
    return Document(lines);
}

QByteArray GenerateDailyDocument()
{
    Sequence random(0x5EED0002);
    ProseWriter prose(random, DailyStyle);
    const QList<QDate> weeks = HoroscopeWeeks(random);

    // Every week starts with all seven days; days are then taken out, at most two per week, until
    // the record count is reached.
    QList<std::array<bool, 7>> present(weeks.size());
    for (auto& days : present)
        days.fill(true);
    QList<int> missing(weeks.size(), 0);
    for (qsizetype surplus = weeks.size() * 7 - DailyRecordCount; surplus > 0;) {
        const int week = random.Below(int(weeks.size()));
        const int day = random.Below(7);
        if (missing[week] < 2 && present[week][std::size_t(day)]) {
            present[week][std::size_t(day)] = false;
            ++missing[week];
            --surplus;
        }
    }

    QStringList lines;
    // Two texts carry a paragraph break, as two in the production corpus do.
    int paragraphBreaks = 2;
    for (qsizetype w = 0; w < weeks.size(); ++w) {
        for (std::size_t day = 0; day < AstroCore::DayNames.size(); ++day) {
            if (!present[w][day])
                continue;
            const int length = random.Percent(LongDailyTextPercent)
                                   ? random.Between(LongestShortDailyText + 1, LongestDailyText)
                                   : random.Between(ShortestDailyText + FillSlack, LongestShortDailyText);
            QString text = Platform::Trimmed(prose.Text({}, length, 0));
            if (paragraphBreaks > 0 && text.count(u". ") > 1) {
                text.replace(text.indexOf(u". "), 2, QStringLiteral(".\n\n"));
                --paragraphBreaks;
            }
            lines << QStringLiteral("{\"content_type\": \"astro_daily\", \"week_start\": \"%1\", \"day\": "
                                    "\"%2\", \"text\": \"%3\", \"source_file\": \"%4\", \"root\": \"%5\"}")
                         .arg(weeks[w].toString(Qt::ISODate), AstroCore::DayNames[day].toString(),
                              JsonEscaped(text), SourceFile(weeks[w], u"horoscope.txt"), HoroscopeRoot);
        }
    }
    Shuffle(random, lines);
    return Document(lines);
}

QByteArray GenerateJokeDocument()
{
    Sequence random(0x5EED0003);
    ProseWriter prose(random, JokeStyle);
    const QList<QDate> weeks = PickMondays(random, QDate(2019, 2, 4), QDate(2026, 3, 23), JokeWeekCount);

    // One week of each extreme; the rest share the remainder evenly, then pairs of weeks trade jokes
    // so that the counts spread over the whole range.
    QList<int> counts(JokeWeekCount, 0);
    counts[0] = FewestJokesInWeek;
    counts[1] = MostJokesInWeek;
    const int others = JokeWeekCount - 2;
    const int remainder = JokeRecordCount - FewestJokesInWeek - MostJokesInWeek;
    for (int i = 0; i < others; ++i)
        counts[2 + i] = remainder / others + (i < remainder % others ? 1 : 0);
    for (int trade = 0; trade < 4000; ++trade) {
        const int from = 2 + random.Below(others);
        const int to = 2 + random.Below(others);
        const int jokes = random.Between(1, 6);
        if (from != to && counts[from] - jokes >= FewestJokesInWeek &&
            counts[to] + jokes <= MostJokesInWeek) {
            counts[from] -= jokes;
            counts[to] += jokes;
        }
    }

    QList<QStringList> weekLines(JokeWeekCount);
    QSet<QString> seen;
    for (int w = 0; w < JokeWeekCount; ++w) {
        for (int number = 1; number <= counts[w]; ++number) {
            const int length = random.Percent(LongJokePercent)
                                   ? random.Between(LongestShortJoke + 1, LongestJoke)
                                   : random.Between(ShortestJoke + FillSlack, LongestShortJoke);
            QString text;
            do {
                text = Platform::Trimmed(prose.Text({}, length, 0));
            } while (text.size() < ShortestJoke || seen.contains(text));
            seen.insert(text);
            weekLines[w] << QStringLiteral("{\"content_type\": \"joke\", \"week_start\": \"%1\", "
                                           "\"number_in_file\": %2, \"text\": \"%3\", \"source_file\": "
                                           "\"%4\", \"root\": \"%5\"}")
                                .arg(weeks[w].toString(Qt::ISODate), QString::number(number),
                                     JsonEscaped(text), SourceFile(weeks[w], u"jokes.txt"), JokeRoot);
        }
    }
    // The records of a week stand together, but the weeks are not in date order.
    Shuffle(random, weekLines);
    QStringList lines;
    for (const QStringList& week : std::as_const(weekLines))
        lines << week;
    return Document(lines);
}

} // namespace Bench
