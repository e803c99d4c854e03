#include "horoscope/SeededRandom.h"
#include "jokes/JokeSelection.h"

#include "DescribedJokes.h"

#include <QTest>

#include <climits>

using namespace JokeCore;
using namespace TestSupport;

namespace {

const QString ZeroGuid = QStringLiteral("{00000000-0000-0000-0000-000000000000}");
const QDate Week(2026, 3, 30);

// Seasonal weights 4, 1, 2 and 1 for the week of 2026-03-30: the pool is a a a a b A A c.
const QList<TJokeItem> ExampleJokes{
    {QDate(2026, 3, 23), "a"},
    {QDate(2025, 9, 29), "b"},
    {QDate(2026, 2, 9), "A"},
    {QDate(2025, 12, 1), "c"},
};

} // namespace

class tst_JokeSelection : public QObject
{
    Q_OBJECT

private slots:
    void workedExample_data();
    void workedExample();
    void nonPositiveCountDrawsNothing_data();
    void nonPositiveCountDrawsNothing();
    void repeatedTexts_data();
    void repeatedTexts();
};

void tst_JokeSelection::workedExample_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<qint64>("seed");
    QTest::addColumn<QStringList>("drawn");
    QTest::newRow("3: c, b, a") << 3 << qint64(582196727)
                                << QStringList{"2025-12-01 c", "2025-09-29 b", "2026-03-23 a"};
    // Drawing A takes every entry of a with it, so the pool runs dry before five jokes.
    QTest::newRow("5: A takes a, pool empties")
        << 5 << qint64(582196729) << QStringList{"2026-02-09 A", "2025-12-01 c", "2025-09-29 b"};
    // The count is in the seed: a shorter page is not the start of a longer one.
    QTest::newRow("1: a") << 1 << qint64(582196725) << QStringList{"2026-03-23 a"};
}

void tst_JokeSelection::workedExample()
{
    QFETCH(int, count);
    QFETCH(qint64, seed);
    QFETCH(QStringList, drawn);
    QCOMPARE(AstroCore::SeededForWeek(u"jokes", ZeroGuid, Week, QString::number(count)), seed);
    QCOMPARE(Described(SelectJokes(ExampleJokes, count, ZeroGuid, Week)), drawn);
}

void tst_JokeSelection::nonPositiveCountDrawsNothing_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("0") << 0;
    QTest::newRow("-1") << -1;
    QTest::newRow("INT_MIN") << INT_MIN;
}

void tst_JokeSelection::nonPositiveCountDrawsNothing()
{
    QFETCH(int, count);
    QVERIFY(SelectJokes(ExampleJokes, count, ZeroGuid, Week).isEmpty());
}

void tst_JokeSelection::repeatedTexts_data()
{
    // Every text family appears in several weeks; a full draw must take each family exactly once.
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("distinct");
    QTest::newRow("identical") << QStringList{"Same joke", "Same joke", "Same joke"} << 1;
    QTest::newRow("latin case") << QStringList{"Same joke", "SAME JOKE", "same Joke"} << 1;
    QTest::newRow("latin case beside cyrillic")
        << QStringList{"Шутка про IT", "Шутка про it", "Шутка про It"} << 1;
    QTest::newRow("cyrillic case") << QStringList{"Шутка", "шутка", "ШУТКА"} << 3;
    QTest::newRow("cyrillic yo case") << QStringList{"Ёж", "ёж"} << 2;
    QTest::newRow("one unit longer") << QStringList{"Joke", "Joke."} << 2;
}

void tst_JokeSelection::repeatedTexts()
{
    QFETCH(QStringList, texts);
    QFETCH(int, distinct);

    QList<TJokeItem> jokes;
    const QDate weeks[] = {QDate(2026, 3, 23), QDate(2025, 9, 29), QDate(2024, 12, 2)};
    for (int i = 0; i < texts.size(); ++i)
        jokes.append({weeks[i % 3], texts[i]});
    jokes.append({QDate(2025, 3, 31), QStringLiteral("Другой анекдот.")});

    QCOMPARE(SelectJokes(jokes, 30, ZeroGuid, Week).size(), distinct + 1);
}

QTEST_GUILESS_MAIN(tst_JokeSelection)
#include "tst_jokeselection.moc"
