// The documents in corpora/ are what every user's files are made of; a broken edit must not ship.

#include "horoscope/CorpusReader.h"
#include "horoscope/HoroscopeCorpora.h"
#include "horoscope/ParagraphComposer.h"
#include "horoscope/SentenceTools.h"
#include "jokes/JokeCorpus.h"
#include "platform/TextRules.h"
#include "platform/Utf8.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace AstroCore;

namespace {

QByteArray ReadDocument(const char* name)
{
    // The folder comes from a build-time macro; a document that cannot be opened reads as empty
    // bytes, which documentBytes then fails on.
    QFile file(QStringLiteral(KELVORA_CORPORA_DIR "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString LowerDayName(int day)
{
    // day is an index into DayNames, from 0 to 6.
    return Platform::LowerCased(DayNames[day]);
}

// A paragraph glues sentences of several texts together, so a body sentence that opens with a
// linking word would point back at a sentence on another subject; and a sentence that serves two
// signs (or two weekdays) could be printed twice on one page.
void VerifyStandAloneAndOwned(const QStringList& body, const QString& owner, QHash<QString, QString>& ownerOf)
{
    // ownerOf maps each sentence to the first owner it was seen under. value() defaults to the
    // current owner, so a new sentence passes, while a sentence already seen under another sign or
    // weekday fails.
    for (const QString& sentence : body) {
        QVERIFY2(!StartsWithConnector(sentence), qPrintable(sentence));
        const QString known = ownerOf.value(sentence, owner);
        QVERIFY2(known == owner, qPrintable(QStringLiteral("%1 (%2, %3)").arg(sentence, known, owner)));
        ownerOf.insert(sentence, owner);
    }
}

} // namespace

// Checks the shipped documents twice: first as raw bytes, then parsed the way the program parses
// them.
class tst_ShippedCorpora : public QObject
{
    Q_OBJECT

private slots:
    void documentBytes_data();
    void documentBytes();
    void weeklyCorpus();
    void dailyCorpus();
    void jokeCorpus();
};

void tst_ShippedCorpora::documentBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("weekly") << ReadDocument("weekly_horoscopes.jsonl");
    QTest::newRow("daily") << ReadDocument("daily_horoscopes.jsonl");
    QTest::newRow("jokes") << ReadDocument("jokes.jsonl");
}

void tst_ShippedCorpora::documentBytes()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(!bytes.isEmpty());
    // The documents are stored without a BOM, with LF breaks only, a final LF and no empty line
    // between records.
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
    QVERIFY(bytes.endsWith('\n'));
    QVERIFY(!bytes.contains('\r'));
    QVERIFY(!bytes.contains("\n\n"));
    // Keep makes a BOM decode as a character instead of being hidden; the decoded text is dropped,
    // since only the throw matters.
    Platform::DecodeUtf8Strict(bytes, Platform::ByteOrderMark::Keep); // throws on malformed bytes
    // The final LF leaves an empty last piece, which holds no escapes and passes.
    for (const QByteArray& line : bytes.split('\n')) {
        // Only the escapes the documents are meant to hold.
        static const QRegularExpression OtherEscape(QStringLiteral(R"(\\[^"\\n])"));
        // Escaped backslash pairs are removed first, so the backslash pair in a sequence like \\t
        // is not read, together with its t, as a tab escape; after that only \" and \n may remain.
        QVERIFY2(!QString::fromUtf8(line).remove(QStringLiteral("\\\\")).contains(OtherEscape),
                 line.constData());
    }
}

void tst_ShippedCorpora::weeklyCorpus()
{
    const QString document = QString::fromUtf8(ReadDocument("weekly_horoscopes.jsonl"));
    const QList<TWeeklyItem> items = ParseWeeklyItems(document);
    const QList<QStringView> lines = Platform::SplitLines(document);
    // One item per line shows that parsing neither dropped nor merged a record; pairing each item
    // with its own line below depends on this.
    QCOMPARE(items.size(), lines.size());

    QHash<QDate, QSet<QString>> signsByWeek;
    QHash<QString, QString> signOfSentence;
    qsizetype line = 0;
    for (const TWeeklyItem& item : items) {
        const QStringView record = lines[line++];
        // Qt numbers Monday as 1, so every week must start on a Monday.
        QCOMPARE(item.WeekStart.dayOfWeek(), 1);
        const auto sign = std::find(SignNames.begin(), SignNames.end(), item.Sign);
        QVERIFY2(sign != SignNames.end(), qPrintable(item.Sign));
        QVERIFY2(!signsByWeek[item.WeekStart].contains(item.Sign), qPrintable(item.Sign));
        signsByWeek[item.WeekStart].insert(item.Sign);

        const QString good = JsonStringField(record, u"good_day");
        const QString bad = JsonStringField(record, u"bad_day");
        QVERIFY(good != bad);
        // SignHeadings runs parallel to SignNames, so the position found above picks this sign's
        // own heading.
        QVERIFY(item.Text.startsWith(SignHeadings[sign - SignNames.begin()].toString() + u' '));
        QVERIFY2(item.Text.endsWith(
                     QStringLiteral(" Благоприятный день - %1, неблагоприятный день - %2.").arg(good, bad)),
                 qPrintable(item.Text));
        // The bounds count UTF-16 units, with the heading and the closing day sentence included.
        QVERIFY2(item.Text.size() >= 232 && item.Text.size() <= 627, qPrintable(item.Text));
        // Only the sentences between the heading and the favourable-day sentence form the body
        // checked for connectors and ownership.
        const QStringList body = SplitSentences(CutFavourableDays(StripSignHeading(item.Text)));
        QVERIFY2(body.size() >= 3 && body.size() <= 6, qPrintable(item.Text));
        VerifyStandAloneAndOwned(body, item.Sign, signOfSentence);
        // A QVERIFY inside the helper returns only from the helper, so its failure is noticed
        // here, ending the slot at the first bad record.
        if (QTest::currentTestFailed())
            return;
    }

    // Every sign in every one of at least 156 consecutive weeks.
    QVERIFY(signsByWeek.size() >= 156);
    // The weeks are sorted so that the first and the last give the span of dates.
    QList<QDate> weeks = signsByWeek.keys();
    std::sort(weeks.begin(), weeks.end());
    // For distinct Mondays, a span of 7 × (count − 1) days means no week is missing; 156 weeks
    // span exactly 1085 days.
    QCOMPARE(weeks.first().daysTo(weeks.last()), 7 * (weeks.size() - 1));
    for (const QDate& week : weeks)
        QCOMPARE(signsByWeek[week].size(), 12);
    // The records must be shuffled; a file in date order fails with this message.
    QVERIFY2(
        !std::is_sorted(items.begin(), items.end(),
                        [](const TWeeklyItem& a, const TWeeklyItem& b) { return a.WeekStart < b.WeekStart; }),
        "records are in date order");
}

void tst_ShippedCorpora::dailyCorpus()
{
    const QString document = QString::fromUtf8(ReadDocument("daily_horoscopes.jsonl"));
    const QList<TDailyItem> items = ParseDailyItems(document);
    // Daily items are only counted against the lines, not paired with them.
    QCOMPARE(items.size(), Platform::SplitLines(document).size());

    QHash<QDate, QSet<QString>> daysByWeek;
    QHash<QString, QString> dayOfSentence;
    for (const TDailyItem& item : items) {
        QCOMPARE(item.WeekStart.dayOfWeek(), 1);
        QVERIFY2(std::find(DayNames.begin(), DayNames.end(), item.DayName) != DayNames.end(),
                 qPrintable(item.DayName));
        QVERIFY(!daysByWeek[item.WeekStart].contains(item.DayName));
        daysByWeek[item.WeekStart].insert(item.DayName);
        // The length is counted in UTF-16 units: at least 111, at most 627.
        QVERIFY2(item.Text.size() >= 111 && item.Text.size() <= 627, qPrintable(item.Text));
        const QStringList sentences = SplitSentences(item.Text);
        QVERIFY2(sentences.size() >= 2 && sentences.size() <= 5, qPrintable(item.Text));
        VerifyStandAloneAndOwned(sentences, item.DayName, dayOfSentence);
        if (QTest::currentTestFailed())
            return;
        // Daily texts name no weekday but their own.
        for (int day = 0; day < 7; ++day) {
            // The text goes through toLower and the name through LowerCased, so another weekday's
            // name is found whatever its case in the text.
            if (DayNames[day] != item.DayName)
                QVERIFY2(!item.Text.toLower().contains(LowerDayName(day)), qPrintable(item.Text));
        }
    }
    QVERIFY(daysByWeek.size() >= 156);
    // A week may hold texts for five, six or seven of its days.
    for (const QSet<QString>& days : std::as_const(daysByWeek))
        QVERIFY(days.size() >= 5 && days.size() <= 7);
}

void tst_ShippedCorpora::jokeCorpus()
{
    const QString document = QString::fromUtf8(ReadDocument("jokes.jsonl"));
    const QList<JokeCore::TJokeItem> jokes = JokeCore::ParseJokeLines(document);
    QCOMPARE(jokes.size(), Platform::SplitLines(document).size());
    // There must be at least 500 jokes, each on a line of its own.
    QVERIFY(jokes.size() >= 500);

    QSet<QString> folded;
    QList<QDate> weekOrder;
    QHash<QDate, int> perWeek;
    for (const JokeCore::TJokeItem& joke : jokes) {
        QCOMPARE(joke.WeekStart.dayOfWeek(), 1);
        QVERIFY(joke.WeekStart.year() >= 2019 && joke.WeekStart.year() <= 2026);
        // Lengths are in UTF-16 units, from 15 to 1500.
        QVERIFY2(joke.Text.size() >= 15 && joke.Text.size() <= 1500, qPrintable(joke.Text));
        // The page separates jokes by an empty line, so one inside a joke would print two.
        QVERIFY2(!joke.Text.contains(QStringLiteral("\r\n\r\n")), qPrintable(joke.Text));
        // Distinct even when the case of Latin letters is ignored.
        QString key = joke.Text;
        // Folds a-z to A-Z by hand, by the same rule as SameTextLatin, so two jokes that differ
        // only in Latin case collide while Cyrillic case still counts.
        for (QChar& c : key) {
            if (c >= u'a' && c <= u'z')
                c = QChar(c.unicode() - 32);
        }
        QVERIFY2(!folded.contains(key), qPrintable(joke.Text));
        folded.insert(key);
        // The jokes of a week stand together.
        if (weekOrder.isEmpty() || weekOrder.last() != joke.WeekStart) {
            // A week reached again after another week means its jokes were split apart; that
            // fails.
            QVERIFY2(!perWeek.contains(joke.WeekStart), qPrintable(joke.WeekStart.toString()));
            weekOrder << joke.WeekStart;
        }
        // Counts jokes per week, for the bounds checked after the loop.
        ++perWeek[joke.WeekStart];
    }
    // There must be at least 150 weeks, each with one to ten jokes.
    QVERIFY(perWeek.size() >= 150);
    for (const int count : std::as_const(perWeek))
        QVERIFY(count >= 1 && count <= 10);
    // The runs of weeks must not appear in date order.
    QVERIFY(!std::is_sorted(weekOrder.begin(), weekOrder.end()));
}

QTEST_GUILESS_MAIN(tst_ShippedCorpora)
#include "tst_shippedcorpora.moc"
