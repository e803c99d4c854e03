/*
 * Checks, against worked examples with fixed draws, how weekly and daily paragraphs are composed
 * from a corpus of dated texts. SelectWeeklyItems draws whole weeks of texts for one sign from a
 * pool weighted by date and steps the caller's RandomState as it goes. ComposeWeeklyParagraph then
 * joins the heading, the picked sentences and a sentence naming a good and a bad day from
 * PickDayName. ComposeDailyParagraph composes for a weekday name and gives sentences only. The
 * expected outputs rest on the seeds and draw values pinned in tst_seededrandom, so a change to
 * seeding or draw order shifts them.
 */
#include "horoscope/ParagraphComposer.h"

#include <QTest>

using namespace AstroCore;

namespace {

const QString ZeroGuid = QStringLiteral("{00000000-0000-0000-0000-000000000000}");
// 2026-03-30, the date that appears in the seed texts whose values tst_seededrandom checks.
const QDate Week(2026, 3, 30);
const QString AriesHeading = QStringLiteral("ОВЕН (21.03-20.04).");

// Sentence k of text X: plain, longer than 25 code units, no linking word.
QString Sentence(QChar text, int k)
{
    // 34 code units for a one-digit k, above the 25 that SplitSentences drops, and distinct for
    // each text and k, so results can be traced back to their source.
    return QStringLiteral("Предложение %1%2 достаточно длинное.").arg(text).arg(k);
}

QString TextOf(QChar text, int sentences)
{
    QStringList parts;
    for (int k = 1; k <= sentences; ++k)
        parts << Sentence(text, k);
    // Joined by single spaces, the separator the expected paragraphs use as well.
    return parts.join(u' ');
}

QString DaySentence(const QString& good, const QString& bad)
{
    // Starts with a space, so it can follow the heading or the last sentence directly.
    return QStringLiteral(" Благоприятный день - %1, неблагоприятный день - %2.").arg(good, bad);
}

// The corpus of the worked weekly examples; G holds gSentences sentences (0: a short text only).
QList<TWeeklyItem> WeeklyExampleCorpus(int gSentences)
{
    // Against Week the dates weigh A, F and G 4, C 3, D 2 and E 1; B is never eligible for Овен,
    // and A and F share a week.
    return {
        {QDate(2025, 3, 31), "Овен", TextOf(u'A', 3)},
        {QDate(2025, 3, 31), "Телец", TextOf(u'B', 2)},
        {QDate(2024, 4, 29), "Овен", TextOf(u'C', 2)},
        {QDate(2023, 5, 29), "Овен", TextOf(u'D', 1)},
        {QDate(2022, 9, 26), "Овен", TextOf(u'E', 2)},
        {QDate(2025, 3, 31), "Овен", TextOf(u'F', 2)},
        {QDate(2021, 3, 29), "Овен",
         gSentences ? TextOf(u'G', gSentences) : QStringLiteral("Коротко. Очень коротко.")},
    };
}

QStringList TextsOf(const QList<TWeeklyItem>& items)
{
    QStringList texts;
    for (const TWeeklyItem& item : items)
        texts << item.Text.left(13);
    return texts;
}

} // namespace

class tst_ParagraphComposer : public QObject
{
    Q_OBJECT

private slots:
    void weeklySelectionDrawsWholeWeeks();
    void weeklyWorkedExamples_data();
    void weeklyWorkedExamples();
    void dailyWorkedExample();
    void emptyCorpus();
    void signFilter();
    void pickDayNameRedraws();
    void firstSentenceLosesItsConnector();
    void corpusTextsLoseHeadingAndDaySentence();
    void paragraphsAreIndependentAndRepeatable();
};

void tst_ParagraphComposer::weeklySelectionDrawsWholeWeeks()
{
    // Pool AAAACCCDDEFFFFGGGG: G (index 17), then A taking F of the same week with it, then C, then D.
    RandomState state = 483587367;
    // With weights 4, 3, 2, 1, 4 and 4 the pool has 18 entries: 98549567 mod 18 = 17 picks G; then
    // 409870552 mod 14 = 0 picks A, and F leaves with it; then 94575781 mod 6 = 1 picks C from
    // CCCDDE.
    const QList<TWeeklyItem> selected = SelectWeeklyItems(WeeklyExampleCorpus(0), u"Овен", state, Week);
    QCOMPARE(TextsOf(selected),
             (QStringList{"Коротко. Очен", "Предложение A", "Предложение C", "Предложение D"}));
    RandomState expected = 483587367;
    for (int step = 0; step < 4; ++step)
        NextRandom(expected);
    // One draw per chosen item: the state ends four steps past the seed.
    QCOMPARE(state, expected);
}

void tst_ParagraphComposer::weeklyWorkedExamples_data()
{
    QTest::addColumn<int>("gSentences");
    QTest::addColumn<QStringList>("sentences");
    QTest::addColumn<QString>("daySentence");
    // With G short, only A, C and D give sentences, in the order they were chosen.
    QTest::newRow("G short") << 0 << QStringList{Sentence(u'A', 3), Sentence(u'C', 2), Sentence(u'D', 1)}
                             << DaySentence("среда", "четверг");
    // With two long sentences G contributes too, and a text can give more than one sentence.
    QTest::newRow("G with sentences") << 2
                                      << QStringList{Sentence(u'G', 1), Sentence(u'A', 1), Sentence(u'A', 2),
                                                     Sentence(u'C', 2), Sentence(u'C', 1)}
                                      << DaySentence("пятница", "среда");
}

void tst_ParagraphComposer::weeklyWorkedExamples()
{
    QFETCH(int, gSentences);
    QFETCH(QStringList, sentences);
    QFETCH(QString, daySentence);
    const QString paragraph =
        ComposeWeeklyParagraph(WeeklyExampleCorpus(gSentences), u"Овен", AriesHeading, Week, ZeroGuid);
    // Heading, a space, the sentences joined by spaces, then the day sentence with its own leading
    // space.
    QCOMPARE(paragraph, AriesHeading + u' ' + sentences.join(u' ') + daySentence);
}

void tst_ParagraphComposer::dailyWorkedExample()
{
    // Вторник is never eligible for Понедельник; the other four dates match A, C, D and E of the
    // weekly corpus.
    const QList<TDailyItem> corpus{
        {QDate(2025, 3, 31), "Понедельник", TextOf(u'P', 3)},
        {QDate(2025, 3, 31), "Вторник", TextOf(u'Q', 2)},
        {QDate(2024, 4, 29), "Понедельник", TextOf(u'R', 2)},
        {QDate(2023, 5, 29), "Понедельник", TextOf(u'S', 1)},
        {QDate(2022, 9, 26), "Понедельник", TextOf(u'T', 3)},
    };
    // The daily paragraph has neither heading nor day sentence.
    const QString paragraph = ComposeDailyParagraph(corpus, u"Понедельник", ZeroGuid, Week);
    QCOMPARE(
        paragraph,
        QStringList({Sentence(u'P', 1), Sentence(u'R', 1), Sentence(u'R', 2), Sentence(u'S', 1)}).join(u' '));
}

// Day names are numbered from понедельник at 0, so a draw of 4 names пятница and a draw of 0 names
// понедельник.
void tst_ParagraphComposer::emptyCorpus()
{
    // Only the two weekday draws step the state: 98549567 mod 7 = 4, 409870552 mod 7 = 0.
    QCOMPARE(ComposeWeeklyParagraph({}, u"Овен", AriesHeading, Week, ZeroGuid),
             AriesHeading + DaySentence("пятница", "понедельник"));
    // With nothing eligible, the daily paragraph is empty.
    QCOMPARE(ComposeDailyParagraph({}, u"Понедельник", ZeroGuid, Week), QString());
}

void tst_ParagraphComposer::signFilter()
{
    const QList<TWeeklyItem> corpus{
        {Week, "ОВЕН", TextOf(u'A', 1)},  // Cyrillic case differs: not eligible
        {Week, "Овен ", TextOf(u'B', 1)}, // a trailing space: not eligible
        {Week, "ARIES", TextOf(u'C', 1)}, // Latin case only: eligible for "Aries"
    };
    // Nothing is eligible, so no draw is made and the state stays at 1.
    RandomState state = 1;
    QVERIFY(SelectWeeklyItems(corpus, u"Овен", state, Week).isEmpty());
    QCOMPARE(state, RandomState(1));
    const QList<TWeeklyItem> latin = SelectWeeklyItems(corpus, u"Aries", state, Week);
    // The one eligible item comes back with its corpus spelling of the sign.
    QCOMPARE(latin.size(), 1);
    QCOMPARE(latin[0].Sign, QStringLiteral("ARIES"));
}

void tst_ParagraphComposer::pickDayNameRedraws()
{
    RandomState state = 1677554; // next values 1520314195 (mod 7 = 1), 1127837914 (mod 7 = 0)
    // The first draw, 1, would repeat the excluded вторник, so PickDayName draws again and takes
    // 0.
    QCOMPARE(PickDayName(state, u"вторник"), QStringLiteral("понедельник"));
    QCOMPARE(state, RandomState(1127837914));
    // An empty exclusion never forces a redraw.
    QCOMPARE(PickDayName(state, {}), QStringLiteral("четверг")); // 1006011597 mod 7 = 3
}

void tst_ParagraphComposer::firstSentenceLosesItsConnector()
{
    // Every sentence of the only text opens with a linking word, so the first pick falls among all
    // of them and the connector is then cut off.
    const QList<TWeeklyItem> corpus{
        {Week, "Овен", "Однако, всё решится в вашу пользу. Но стоит подождать немного."}};
    const QString paragraph = ComposeWeeklyParagraph(corpus, u"Овен", AriesHeading, Week, ZeroGuid);
    QVERIFY2(paragraph.startsWith(AriesHeading + QStringLiteral(" Всё решится в вашу пользу.")) ||
                 paragraph.startsWith(AriesHeading + QStringLiteral(" Стоит подождать немного.")),
             qPrintable(paragraph));

    const QList<TDailyItem> daily{{Week, "Среда", "Зато вечер будет спокойным и тёплым."}};
    // The connector Зато goes, and the next word is capitalised.
    QCOMPARE(ComposeDailyParagraph(daily, u"Среда", ZeroGuid, Week),
             QStringLiteral("Вечер будет спокойным и тёплым."));
}

void tst_ParagraphComposer::corpusTextsLoseHeadingAndDaySentence()
{
    const QList<TWeeklyItem> corpus{
        {Week, "Овен",
         "ОВЕН (21.03-20.04). Единственное предложение этого текста. Благоприятный день - вторник, "
         "неблагоприятный день - пятница."}};
    const QString paragraph = ComposeWeeklyParagraph(corpus, u"Овен", AriesHeading, Week, ZeroGuid);
    // The corpus text's own heading is stripped and its own day sentence cut, leaving one sentence
    // between the given heading and the newly drawn day sentence.
    QVERIFY2(paragraph.startsWith(AriesHeading +
                                  QStringLiteral(" Единственное предложение этого текста. Благоприятный")),
             qPrintable(paragraph));
    // Only the composed day sentence remains.
    QCOMPARE(paragraph.count(QStringLiteral("Благоприятный день")), 1);
}

void tst_ParagraphComposer::paragraphsAreIndependentAndRepeatable()
{
    const QList<TWeeklyItem> corpus = WeeklyExampleCorpus(2);
    const QString first = ComposeWeeklyParagraph(corpus, u"Овен", AriesHeading, Week, ZeroGuid);
    // Two calls with the same arguments agree, so no state survives from one call to the next.
    QCOMPARE(ComposeWeeklyParagraph(corpus, u"Овен", AriesHeading, Week, ZeroGuid), first);
    // Passes if changing either the identifier or the week alters the paragraph; it does not need
    // both to.
    QVERIFY(ComposeWeeklyParagraph(corpus, u"Овен", AriesHeading, Week, QStringLiteral("{other}")) != first ||
            ComposeWeeklyParagraph(corpus, u"Овен", AriesHeading, Week.addDays(7), ZeroGuid) != first);
}

QTEST_GUILESS_MAIN(tst_ParagraphComposer)
#include "tst_paragraphcomposer.moc"
