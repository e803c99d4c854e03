/*
 * Tests the JSON-lines readers for the weekly and daily horoscope corpora. ParseWeeklyItems and
 * ParseDailyItems turn text into TWeeklyItem and TDailyItem lists, LoadWeeklyFile and
 * LoadDailyFile read a file, and the embedded corpora are parsed both in document form and as
 * decoded text. WeeklyLine and DailyLine build one record per line, and Described flattens items
 * into comparable strings. The cases cover which fields are kept, which lines are silently
 * dropped, which date errors abort the whole parse, and that reading a file's bytes and reading
 * its decoded text give the same result.
 */
#include "horoscope/CorpusReader.h"
#include "horoscope/EmbeddedCorpus.h"
#include "horoscope/HoroscopeCorpora.h"
#include "platform/Error.h"

#include "Utf8Documents.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace AstroCore;
using namespace TestSupport;

namespace {

QString WeeklyLine(const QString& week, const QString& sign, const QString& text)
{
    // Extra keys such as good_day and source_file come with every weekly line; arguments are put
    // in raw, so a backslash sequence passed in reaches the JSON as an escape.
    return QStringLiteral(
               R"({"content_type": "astro_weekly", "week_start": "%1", "sign": "%2", "good_day": "", )"
               R"("bad_day": "", "text": "%3", "source_file": "a\\b.txt", "root": "r"})")
        .arg(week, sign, text);
}

QString DailyLine(const QString& week, const QString& day, const QString& text)
{
    return QStringLiteral(R"({"content_type": "astro_daily", "week_start": "%1", "day": "%2", "text": "%3"})")
        .arg(week, day, text);
}

// Returns the message of the Platform::Error that ParseWeeklyItems throws, or "<parsed>" when it
// returns normally.
QString ParseFailure(const QString& document)
{
    try {
        ParseWeeklyItems(document);
    } catch (const Platform::Error& error) {
        return error.message();
    }
    return QStringLiteral("<parsed>");
}

template <typename Item> QStringList Described(const QList<Item>& items)
{
    QStringList described;
    for (const Item& item : items) {
        // The name is taken from Sign for weekly items and from DayName otherwise, chosen at
        // compile time so that one template serves both lists, each item becoming
        // "date|name|text".
        const QString& name = [&]() -> const QString& {
            if constexpr (std::is_same_v<Item, TWeeklyItem>)
                return item.Sign;
            else
                return item.DayName;
        }();
        described << item.WeekStart.toString(Qt::ISODate) + u'|' + name + u'|' + item.Text;
    }
    return described;
}

} // namespace

class tst_HoroscopeCorpora : public QObject
{
    Q_OBJECT

private slots:
    void weeklyRecords();
    void dailyRecords();
    void droppedLines_data();
    void droppedLines();
    void dateErrorsEndTheParse_data();
    void dateErrorsEndTheParse();
    void loadFile();
    void bytesReadAlike_data();
    void bytesReadAlike();
    void compiledInBytesReadAlike();
};

void tst_HoroscopeCorpora::weeklyRecords()
{
    // Lines are separated by CR LF, then LF followed by CR, then LF; the escaped newline inside
    // the text comes back as one space between the two sentences.
    const QString document = WeeklyLine("2025-03-31", "Овен", R"(Первое.\nВторое.)") + "\r\n" +
                             WeeklyLine("2025-04-02", " Телец", "Т.") +
                             "\n\r" + // LF CR: an empty line between
                             WeeklyLine("2025-03-31", "Овен", R"(Первое.\nВторое.)") + "\n";
    const QList<TWeeklyItem> items = ParseWeeklyItems(document);
    // Three items, not two: the empty line made by LF CR is skipped, and the repeated record is
    // kept rather than merged.
    QCOMPARE(items.size(), 3);
    QCOMPARE(items[0].WeekStart, QDate(2025, 3, 31));
    QCOMPARE(items[0].Sign, QStringLiteral("Овен"));
    QCOMPARE(items[0].Text, QStringLiteral("Первое. Второе."));
    // Not a Monday, and a name with a space: both kept as read.
    QCOMPARE(items[1].WeekStart, QDate(2025, 4, 2));
    QCOMPARE(items[1].Sign, QStringLiteral(" Телец"));
    // Identical lines give identical records, in place.
    QCOMPARE(items[2].Text, items[0].Text);
}

void tst_HoroscopeCorpora::dailyRecords()
{
    // The weekly line has no day key and is dropped from the daily result, leaving one item.
    const QString document = DailyLine("2025-03-31", "понедельник", "Текст дня.") + "\n" +
                             WeeklyLine("2025-03-31", "Овен", "Без дня.");
    const QList<TDailyItem> items = ParseDailyItems(document);
    QCOMPARE(items.size(), 1);
    QCOMPARE(items[0].DayName, QStringLiteral("понедельник"));
    QCOMPARE(items[0].Text, QStringLiteral("Текст дня."));
}

void tst_HoroscopeCorpora::droppedLines_data()
{
    QTest::addColumn<QString>("document");
    // Each document parses without throwing and gives no weekly items: only whitespace, a daily
    // record with no sign, an empty sign, or text of spaces and escaped newlines only.
    QTest::newRow("empty") << "";
    QTest::newRow("blank lines only") << " \r\n\t\n\r\n";
    QTest::newRow("daily document as weekly") << DailyLine("2025-03-31", "Понедельник", "Текст.");
    QTest::newRow("empty name") << WeeklyLine("2025-03-31", "", "Текст.");
    QTest::newRow("text cleans to nothing") << WeeklyLine("2025-03-31", "Овен", R"( \n \n )");
}

void tst_HoroscopeCorpora::droppedLines()
{
    QFETCH(QString, document);
    QVERIFY(ParseWeeklyItems(document).isEmpty());
}

void tst_HoroscopeCorpora::dateErrorsEndTheParse_data()
{
    // Unlike dropped lines, a week_start that fails to parse throws, and the good lines before it
    // are not returned.
    const QString good = WeeklyLine("2025-03-31", "Овен", "Текст.") + "\n";
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("message");
    // A BOM-only line, a stray word and a JSON object spread over several lines all give an empty
    // date field, which fails on its first number.
    QTest::newRow("bom-only first line")
        << QStringLiteral("\uFEFF\n") + good << "'' is not a valid integer value";
    QTest::newRow("stray word") << good + "слово\n"
                                << "'' is not a valid integer value";
    QTest::newRow("bad date after good lines")
        << good + good + WeeklyLine("2025-02-30", "Овен", "Текст.") << "Invalid argument to date encode";
    // The line has no sign or text, yet its date is still checked; the message shows "1-" read as
    // the month, so a one-digit month is refused.
    QTest::newRow("bad date on a line without name or text") << good + R"({"week_start": "2025-1-01"})"
                                                             << "'1-' is not a valid integer value";
    QTest::newRow("indented json") << "{\n  \"week_start\": \"2025-03-31\"\n}"
                                   << "'' is not a valid integer value";
}

void tst_HoroscopeCorpora::dateErrorsEndTheParse()
{
    QFETCH(QString, document);
    QFETCH(QString, message);
    QCOMPARE(ParseFailure(document), message);
}

void tst_HoroscopeCorpora::loadFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("weekly_horoscopes.jsonl"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file starts with a UTF-8 byte-order mark and holds one weekly record.
    file.write("\xEF\xBB\xBF" + WeeklyLine("2025-03-31", "Овен", "Текст.").toUtf8() + "\n");
    file.close();
    // The byte-order mark stays in front of the first record without disturbing it.
    QCOMPARE(LoadWeeklyFile(path).size(), 1);
    // Read as daily, the same file gives no items because its line has no day key.
    QCOMPARE(LoadDailyFile(path).size(), 0);

    // A file that does not exist throws; the message is the system text followed by the path in
    // brackets on the next line.
    try {
        LoadDailyFile(dir.filePath(QStringLiteral("daily_horoscopes.jsonl")));
        QFAIL("missing file loaded");
    } catch (const Platform::Error& error) {
        QVERIFY(error.message().startsWith(QStringLiteral("The specified file was not found\r\n[")));
    }
}

void tst_HoroscopeCorpora::bytesReadAlike_data()
{
    AddUtf8DocumentRows();
}

// An override file read straight from its bytes, as a request reads it, against the same file read
// through its decoded text.
void tst_HoroscopeCorpora::bytesReadAlike()
{
    // Each row from AddUtf8DocumentRows is written unchanged, and both ways of reading are run
    // through OutcomeOf for the weekly and the daily reader.
    QFETCH(QByteArray, document);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("weekly_horoscopes.jsonl"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A short write would leave different bytes on disk from the row being tested.
    QCOMPARE(file.write(document), document.size());
    file.close();

    QCOMPARE(OutcomeOf([&] { return Described(LoadWeeklyFile(path)); }),
             OutcomeOf([&] { return Described(ParseWeeklyItems(ReadUtf8File(path))); }));
    QCOMPARE(OutcomeOf([&] { return Described(LoadDailyFile(path)); }),
             OutcomeOf([&] { return Described(ParseDailyItems(ReadUtf8File(path))); }));
}

void tst_HoroscopeCorpora::compiledInBytesReadAlike()
{
    // Each embedded corpus, in its document form and as decoded text, must give the same non-empty
    // records.
    const QList<TWeeklyItem> weekly = ParseWeeklyItems(EmbeddedWeeklyDocument());
    QVERIFY(!weekly.isEmpty());
    QCOMPARE(Described(weekly), Described(ParseWeeklyItems(EmbeddedWeeklyText())));
    const QList<TDailyItem> daily = ParseDailyItems(EmbeddedDailyDocument());
    QVERIFY(!daily.isEmpty());
    QCOMPARE(Described(daily), Described(ParseDailyItems(EmbeddedDailyText())));
}

QTEST_GUILESS_MAIN(tst_HoroscopeCorpora)
#include "tst_horoscopecorpora.moc"
