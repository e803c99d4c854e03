/*
 * Tests the jokes corpus reader. ParseJokeLines turns JSON-lines text into dated joke items, and
 * LoadJokes uses data/jokes.jsonl under a program folder when that file exists and the compiled-in
 * corpus otherwise. The cases pin splitting on CR, LF and CRLF, the dropping of blank lines and of
 * records without text, and the exact messages of errors that end a parse. They also check that
 * the compiled-in text matches the shipped file and that reading a file's bytes directly gives the
 * same outcome as parsing its decoded text. Described renders each item as its ISO date, a space
 * and its text.
 */
#include "horoscope/CorpusReader.h"
#include "jokes/JokeCorpus.h"
#include "jokes/JokeEmbeddedData.h"
#include "platform/Error.h"

#include "DescribedJokes.h"
#include "TestFiles.h"
#include "Utf8Documents.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace JokeCore;
using namespace TestSupport;

namespace {

// Carries source_file and root fields besides the date and text; the items keep neither.
QString JokeLine(const QString& week, const QString& text)
{
    return QStringLiteral(
               R"({"content_type": "joke", "week_start": "%1", "number_in_file": 1, "text": "%2", )"
               R"("source_file": "archive\\jokes.txt", "root": "r"})")
        .arg(week, text);
}

} // namespace

class tst_JokeCorpus : public QObject
{
    Q_OBJECT

private slots:
    void parsesRecordsInDocumentOrder();
    void droppedLines_data();
    void droppedLines();
    void dateErrorsEndTheParse_data();
    void dateErrorsEndTheParse();
    void overrideChoice_data();
    void overrideChoice();
    void overrideErrors_data();
    void overrideErrors();
    void compiledInCorpus();
    void bytesReadAlike_data();
    void bytesReadAlike();
    void compiledInBytesReadAlike();
};

void tst_JokeCorpus::parsesRecordsInDocumentOrder()
{
    // Covers every line ending: CRLF, a whitespace-only line, LF CR, a lone CR and a final LF. The
    // 2021 record spells one date digit as a JSON escape, which must decode before the date is
    // read.
    const QString document =
        JokeLine("2024-03-04", R"(Первый.\n\nВторой абзац.)") + "\r\n" + " \t\r\n" +
        JokeLine("2025-01-01", "Повтор.") + "\n\r" + // LF CR: an empty line between
        JokeLine("2019-02-04", R"(Строка\nи  ещё)") + "\r" + JokeLine("2025-01-01", "Повтор.") + "\n" +
        JokeLine(R"(2021-0\u0035-03)", "Дата с экранированной цифрой.") + "\n" +
        // A horoscope record reads as a joke: only its date and text count.
        R"({"content_type": "astro_weekly", "week_start": "2020-06-01", "sign": "Овен", )"
        R"("text": "Гороскоп."})";
    // A blank-line break inside a text becomes CRLF CRLF, while a single break and doubled spaces
    // each become one space. The repeated record is kept twice, in its place.
    QCOMPARE(Described(ParseJokeLines(document)), (QStringList{
                                                      "2024-03-04 Первый.\r\n\r\nВторой абзац.",
                                                      "2025-01-01 Повтор.",
                                                      "2019-02-04 Строка и ещё",
                                                      "2025-01-01 Повтор.",
                                                      "2021-05-03 Дата с экранированной цифрой.",
                                                      "2020-06-01 Гороскоп.",
                                                  }));
}

void tst_JokeCorpus::droppedLines_data()
{
    QTest::addColumn<QString>("document");
    QTest::newRow("empty") << "";
    QTest::newRow("blank lines only") << " \r\n\t\n\r\n\n\r";
    // A record with a date but no text is dropped without an error.
    QTest::newRow("no text") << R"({"week_start": "2026-03-23"})";
    QTest::newRow("empty text") << JokeLine("2026-03-23", "");
    // Spaces, tabs and line breaks alone count as no text.
    QTest::newRow("text cleans to nothing") << JokeLine("2026-03-23", R"( \n\t\n \r\n )");
}

void tst_JokeCorpus::droppedLines()
{
    QFETCH(QString, document);
    QVERIFY(ParseJokeLines(document).isEmpty());
}

void tst_JokeCorpus::dateErrorsEndTheParse_data()
{
    const QString good = JokeLine("2026-03-23", "Анекдот.") + "\n";
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("message");
    // A line holding only a BOM character is not blank, so its missing date fails the whole parse.
    QTest::newRow("bom-only first line")
        << QStringLiteral("\uFEFF\r\n") + good << "'' is not a valid integer value";
    // A line that is not JSON fails the parse even between good records; it is not skipped.
    QTest::newRow("stray word") << good + "слово\n" + good << "'' is not a valid integer value";
    // Digits that form an impossible month still fail, with the date encoder's message.
    QTest::newRow("impossible date after good lines")
        << good + good + JokeLine("2026-13-02", "Анекдот.") << "Invalid argument to date encode";
    // The date is read before the text, so a line that would be dropped still fails.
    QTest::newRow("bad date on a line without text") << good + R"({"week_start": "2026-3-30"})"
                                                     << "'3-' is not a valid integer value";
    // A numeric week_start reads as an empty date string.
    QTest::newRow("date not a string") << R"({"week_start": 20260330, "text": "Анекдот."})"
                                       << "'' is not a valid integer value";
}

void tst_JokeCorpus::dateErrorsEndTheParse()
{
    QFETCH(QString, document);
    QFETCH(QString, message);
    QCOMPARE(FailureOf([&] { ParseJokeLines(document); }), message);
}

void tst_JokeCorpus::overrideChoice_data()
{
    // A null override stands for no data/jokes.jsonl at all; -1 for the size of the compiled-in corpus.
    QTest::addColumn<QByteArray>("override");
    QTest::addColumn<bool>("asFolder");
    QTest::addColumn<int>("expectedCount");
    QTest::newRow("no override") << QByteArray() << false << -1;
    QTest::newRow("folder of that name") << QByteArray() << true << -1;
    // An override that exists is used as it is, even with no records; it then gives zero jokes
    // instead of the compiled-in ones.
    QTest::newRow("empty file, no fall-back") << QByteArray("") << false << 0;
    QTest::newRow("blank lines only") << QByteArray("\r\n \n") << false << 0;
    // A leading Bom is skipped before the first record, so both records count.
    QTest::newRow("bom before the first record")
        << "\xEF\xBB\xBF" + JokeLine("2026-03-23", "Свой.").toUtf8() + "\n" +
               JokeLine("2026-03-23", "Ещё.").toUtf8()
        << false << 2;
}

void tst_JokeCorpus::overrideChoice()
{
    QFETCH(QByteArray, override);
    QFETCH(bool, asFolder);
    QFETCH(int, expectedCount);

    QTemporaryDir programFolder;
    QVERIFY(programFolder.isValid());
    const QDir data(programFolder.filePath(QStringLiteral("data")));
    QVERIFY(QDir().mkpath(data.path()));
    // Only the jokes.jsonl entry differs between rows; a folder of that name acts like no file.
    if (asFolder)
        QVERIFY(data.mkdir(QStringLiteral("jokes.jsonl")));
    else if (!override.isNull())
        QVERIFY(WriteFile(data.filePath(QStringLiteral("jokes.jsonl")), override));

    const QList<TJokeItem> jokes = LoadJokes(programFolder.path());
    QCOMPARE(jokes.size(), expectedCount < 0 ? JokeEmbeddedData::JokeRecordCount : expectedCount);
}

void tst_JokeCorpus::overrideErrors_data()
{
    QTest::addColumn<QByteArray>("override");
    QTest::addColumn<QString>("message");
    // Unlike an empty file, a file holding only the Bom bytes fails. A Bom followed by a line
    // break also fails, on the empty first line.
    QTest::newRow("bom only") << QByteArray("\xEF\xBB\xBF") << "'' is not a valid integer value";
    QTest::newRow("bom then line break") << "\xEF\xBB\xBF\n" + JokeLine("2026-03-23", "Анекдот.").toUtf8()
                                         << "'' is not a valid integer value";
    // Bytes that are not valid UTF-8, as the row's name says, fail the whole load with the
    // decoder's message.
    QTest::newRow("not utf-8")
        << "\n" + JokeLine("2026-03-23", "x").toUtf8().replace('x', "\xC3\x28")
        << "No mapping for the Unicode character exists in the target multi-byte code page";
}

void tst_JokeCorpus::overrideErrors()
{
    QFETCH(QByteArray, override);
    QFETCH(QString, message);

    QTemporaryDir programFolder;
    QVERIFY(programFolder.isValid());
    QVERIFY(QDir().mkpath(programFolder.filePath(QStringLiteral("data"))));
    QVERIFY(WriteFile(programFolder.filePath(QStringLiteral("data/jokes.jsonl")), override));
    QCOMPARE(FailureOf([&] { LoadJokes(programFolder.path()); }), message);
}

void tst_JokeCorpus::compiledInCorpus()
{
    // Any leading Bom is removed from the shipped file before the comparison, so the embedded text
    // must equal the file without it.
    QFile shipped(QStringLiteral(KELVORA_CORPORA_DIR "/jokes.jsonl"));
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    QByteArray bytes = shipped.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QCOMPARE(EmbeddedJokesText(), QString::fromUtf8(bytes));

    // The parser must find the stated record count, and more than 30 records, the largest count
    // the generator writes.
    const QList<TJokeItem> jokes = ParseJokeLines(EmbeddedJokesText());
    QCOMPARE(jokes.size(), JokeEmbeddedData::JokeRecordCount);
    QVERIFY(jokes.size() > 30);
}

void tst_JokeCorpus::bytesReadAlike_data()
{
    // Rows come from the shared table of UTF-8 documents.
    AddUtf8DocumentRows();
}

// The override read straight from its bytes, as a request reads it, against the same file read
// through its decoded text.
void tst_JokeCorpus::bytesReadAlike()
{
    QFETCH(QByteArray, document);
    QTemporaryDir programFolder;
    QVERIFY(QDir(programFolder.path()).mkpath(QStringLiteral("data")));
    const QString path = programFolder.filePath(QStringLiteral("data/jokes.jsonl"));
    QVERIFY(WriteFile(path, document));
    // The override read from its bytes by LoadJokes is compared with the same file decoded by
    // AstroCore::ReadUtf8File and then parsed as text.
    QCOMPARE(OutcomeOf([&] { return Described(LoadJokes(programFolder.path())); }),
             OutcomeOf([&] { return Described(ParseJokeLines(AstroCore::ReadUtf8File(path))); }));
}

void tst_JokeCorpus::compiledInBytesReadAlike()
{
    // The compiled-in bytes must parse to the record count and match the parse of the embedded
    // text item for item.
    const QList<TJokeItem> jokes = ParseJokeLines(EmbeddedJokesDocument());
    QCOMPARE(jokes.size(), JokeEmbeddedData::JokeRecordCount);
    QCOMPARE(Described(jokes), Described(ParseJokeLines(EmbeddedJokesText())));
}

QTEST_GUILESS_MAIN(tst_JokeCorpus)
#include "tst_jokecorpus.moc"
