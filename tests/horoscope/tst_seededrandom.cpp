/*
 * Pins the seeding and draws behind every composed paragraph. SeedRandom turns a text into a
 * RandomState, NextRandom steps it, RandomBelow maps a draw into a range, and SeasonalWeight
 * scores how close two dates fall in the year. The expected seeds agree with folding each UTF-16
 * code unit into a base-131 sum, with a result of 0 becoming 1: for abc, 97*131+98 = 12805 and
 * 12805*131+99 = 1677554. The draws agree with multiplying by 48271 modulo 2147483647. The date
 * formats for seed texts, file names and headings are checked too.
 */
#include "horoscope/DateForms.h"
#include "horoscope/SeededRandom.h"

#include <QTest>

using namespace AstroCore;

namespace {
const QString ZeroGuid = QStringLiteral("{00000000-0000-0000-0000-000000000000}");
}

class tst_SeededRandom : public QObject
{
    Q_OBJECT

private slots:
    void seeds_data();
    void seeds();
    void sequences_data();
    void sequences();
    void randomBelow();
    void seasonalWeight_data();
    void seasonalWeight();
    void dateForms();
};

void tst_SeededRandom::seeds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("seed");
    QTest::newRow("empty") << QString() << qint64(1);
    QTest::newRow("a") << QStringLiteral("a") << qint64(97);
    QTest::newRow("abc") << QStringLiteral("abc") << qint64(1677554);
    QTest::newRow("cyrillic O is one unit") << QStringLiteral("О") << qint64(1054);
    // A text of only zeros sums to 0, which becomes 1 like the empty text.
    QTest::newRow("nul alone") << QString(QChar(0)) << qint64(1);
    QTest::newRow("nul then a: zero is kept inside") << QString(QChar(0)) + u'a' << qint64(97);
    // 97*131 + 0 = 12707: a trailing zero still shifts the sum.
    QTest::newRow("a then nul") << QStringLiteral("a") + QChar(0) << qint64(12707);
    // Units are UTF-16: 55357*131 + 56832 = 7308599.
    QTest::newRow("astral character is two units")
        << QString(QChar(0xD83D)) + QChar(0xDE00) << qint64(7308599);
}

void tst_SeededRandom::seeds()
{
    QFETCH(QString, text);
    QFETCH(qint64, seed);
    // The state is overwritten, not combined: the -1 set beforehand has no effect on the result.
    RandomState state = -1;
    SeedRandom(state, text);
    QCOMPARE(state, seed);
}

void tst_SeededRandom::sequences_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("seed");
    QTest::addColumn<QList<int>>("values");
    // 1*48271 = 48271, then 48271*48271 mod 2147483647 = 182605794.
    QTest::newRow("empty") << QString() << qint64(1) << QList<int>{48271, 182605794, 1291394886};
    QTest::newRow("abc") << QStringLiteral("abc") << qint64(1677554)
                         << QList<int>{1520314195, 1127837914, 1006011597, 138089176};
    // The seed texts the composers use: kind, identifier, week date and a last field, joined by |.
    QTest::newRow("weekly Овен") << "weekly|" + ZeroGuid + "|2026-03-30|Овен" << qint64(483587367)
                                 << QList<int>{98549567, 409870552, 94575781};
    QTest::newRow("daily Понедельник") << "daily|" + ZeroGuid + "|2026-03-30|Понедельник"
                                       << qint64(1086582961) << QList<int>{305516103, 797603964, 1054122828};
    QTest::newRow("jokes 20") << "jokes|" + ZeroGuid + "|2026-03-30|20" << qint64(1105843509)
                              << QList<int>{171009460, 2017988239, 452056849};
}

void tst_SeededRandom::sequences()
{
    QFETCH(QString, text);
    QFETCH(qint64, seed);
    QFETCH(QList<int>, values);
    RandomState state = 0;
    SeedRandom(state, text);
    QCOMPARE(state, seed);
    for (const int value : values)
        QCOMPARE(NextRandom(state), value);
}

void tst_SeededRandom::randomBelow()
{
    RandomState state = 0;
    SeedRandom(state, u"abc");
    // A bound of 0 or below returns 0 without a draw, so the state is still the seed.
    QCOMPARE(RandomBelow(state, 0), 0);
    QCOMPARE(RandomBelow(state, -5), 0);
    QCOMPARE(state, RandomState(1677554));
    // 1520314195 mod 7 = 1.
    QCOMPARE(RandomBelow(state, 7), 1);
    QCOMPARE(state, RandomState(1520314195));
    // A bound of 1 still draws and steps the state, but it can only give 0.
    QCOMPARE(RandomBelow(state, 1), 0);
    QCOMPARE(state, RandomState(1127837914));
    // 1006011597 mod 2 = 1, then 138089176 mod 100 = 76.
    QCOMPARE(RandomBelow(state, 2), 1);
    QCOMPARE(RandomBelow(state, 100), 76);
    QCOMPARE(state, RandomState(138089176));
}

void tst_SeededRandom::seasonalWeight_data()
{
    QTest::addColumn<QDate>("a");
    QTest::addColumn<QDate>("b");
    QTest::addColumn<int>("weight");
    const QDate week(2026, 3, 30);
    // The rows fit D as the distance in day of year, taking the smaller of D and 366 - D, with
    // weight 4 up to 21, 3 up to 45, 2 up to 75 and 1 beyond.
    QTest::newRow("itself") << week << week << 4;
    QTest::newRow("D=21") << week << QDate(2026, 4, 20) << 4;
    QTest::newRow("D=22") << week << QDate(2026, 4, 21) << 3;
    QTest::newRow("D=45") << week << QDate(2026, 5, 14) << 3;
    QTest::newRow("D=46") << week << QDate(2026, 5, 15) << 2;
    QTest::newRow("D=75") << week << QDate(2026, 6, 13) << 2;
    QTest::newRow("D=76") << week << QDate(2026, 6, 14) << 1;
    // 5 January is day 5 and 29 December is day 363: 366 - 358 = 8.
    QTest::newRow("across the new year") << QDate(2026, 1, 5) << QDate(2025, 12, 29) << 4;
    QTest::newRow("366 in a common year, 22") << QDate(2026, 1, 1) << QDate(2025, 12, 11) << 3;
    QTest::newRow("366 in a common year, 21") << QDate(2026, 1, 1) << QDate(2025, 12, 12) << 4;
    QTest::newRow("years ignored") << week << QDate(2011, 3, 28) << 4;
    QTest::newRow("D=191 taken as 175") << QDate(2026, 7, 13) << QDate(2011, 1, 3) << 1;
    // 1 March is day 61 in 2024 and day 60 in 2025, so D = 1.
    QTest::newRow("leap day numbering") << QDate(2024, 3, 1) << QDate(2025, 3, 1) << 4;
}

void tst_SeededRandom::seasonalWeight()
{
    QFETCH(QDate, a);
    QFETCH(QDate, b);
    QFETCH(int, weight);
    QCOMPARE(SeasonalWeight(a, b), weight);
    // The weight is the same whichever date comes first.
    QCOMPARE(SeasonalWeight(b, a), weight);
}

void tst_SeededRandom::dateForms()
{
    QCOMPARE(FormatSeedDate(QDate(2026, 1, 5)), QStringLiteral("2026-01-05"));
    QCOMPARE(FormatFileDate(QDate(2026, 3, 30)), QStringLiteral("20260330"));
    QCOMPARE(FormatHeadingDate(QDate(2026, 3, 30)), QStringLiteral("30.03.2026"));
    // Years below 1000 are zero-padded to four digits.
    QCOMPARE(FormatSeedDate(QDate(987, 6, 7)), QStringLiteral("0987-06-07"));
}

QTEST_GUILESS_MAIN(tst_SeededRandom)
#include "tst_seededrandom.moc"
