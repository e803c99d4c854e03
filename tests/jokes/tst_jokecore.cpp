/*
 * Tests GenerateJokesFile end to end. Each test sets the program folder's identifier and its
 * jokes.jsonl override to known bytes, asks for a count of jokes for a week, and compares the
 * written file byte for byte or by its shape. init must run first: it gives m_output a fresh
 * temporary folder and writes ZeroGuid as the identifier, and cleanup removes both. Expected files
 * start with Bom, then the heading with the week as dd.MM.yyyy, then a blank line after the
 * heading and after each joke, all with CRLF breaks.
 */
#include "jokes/JokeCore.h"
#include "platform/Error.h"
#include "platform/Paths.h"

#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <climits>
#include <memory>

using namespace JokeCore;

using namespace TestSupport;

namespace {

// Put before the identifier bytes by SetIdentifier, and expected at the start of every generated
// file.
const QByteArray Bom("\xEF\xBB\xBF");
const QByteArray ZeroGuid("{00000000-0000-0000-0000-000000000000}");
// A Monday; every expected heading shows it as 30.03.2026.
const QDate Week(2026, 3, 30);

// The text is spliced into the JSON raw, so callers pass it already escaped; a \n written in the
// text reaches the parser as an escape.
QByteArray JokeLine(const QString& week, const QString& text)
{
    return QStringLiteral(
               R"({"content_type": "joke", "week_start": "%1", "number_in_file": 1, "text": "%2"})")
        .arg(week, text)
        .toUtf8();
}

// Forty distinct one-line jokes, enough for every count the generator accepts.
QByteArray ManyJokes()
{
    // Weeks step by seven days and each text carries its index, so all forty records differ and
    // each holds the phrase counted in countIsLimited exactly once.
    QByteArray document;
    for (int i = 0; i < 40; ++i)
        document += JokeLine(QDate(2025, 1, 6).addDays(7 * i).toString(Qt::ISODate),
                             QStringLiteral("Анекдот номер %1.").arg(i)) +
                    "\n";
    return document;
}

} // namespace

// The program's folder of this test holds the identifier file and the override corpus; each test
// starts with the zero identifier and no override, and leaves neither behind.
class tst_JokeCore : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void writesExactFile_data();
    void writesExactFile();
    void pathAndHeading_data();
    void pathAndHeading();
    void countIsLimited_data();
    void countIsLimited();
    void compiledInCorpusRepeatsPerInstallation();
    void corpusErrorKeepsOlderFile();

private:
    void SetIdentifier(const QByteArray& identifier);
    void SetOverride(const QByteArray& document);
    QByteArray Generate(int count, const QDate& week = Week);

    // Remade for each test in init and dropped in cleanup after ProgramFolder::Clear, so nothing
    // written leaks into the next test.
    std::unique_ptr<QTemporaryDir> m_output;
};

void tst_JokeCore::SetIdentifier(const QByteArray& identifier)
{
    QVERIFY(ProgramFolder::SetIdentifier(Bom + identifier));
}

void tst_JokeCore::SetOverride(const QByteArray& document)
{
    QVERIFY(ProgramFolder::SetOverride(QStringLiteral("jokes.jsonl"), document));
}

// Writes into the test's output folder and returns the bytes of the file at the path the generator
// returns; week defaults to Week.
QByteArray tst_JokeCore::Generate(int count, const QDate& week)
{
    return ContentOf(GenerateJokesFile(m_output->path(), count, week));
}

void tst_JokeCore::init()
{
    m_output = std::make_unique<QTemporaryDir>();
    QVERIFY(m_output->isValid());
    SetIdentifier(ZeroGuid);
}

void tst_JokeCore::cleanup()
{
    // Removes the identifier and override, so the next init starts from the same state.
    ProgramFolder::Clear();
    m_output.reset();
}

void tst_JokeCore::writesExactFile_data()
{
    QTest::addColumn<QByteArray>("corpus");
    QTest::addColumn<int>("count");
    QTest::addColumn<QByteArray>("expected");

    // Weights 4 and 1; this seed draws the second joke first.
    const QByteArray twoJokes = Bom + JokeLine("2026-03-23", R"(Первый анекдот.\n\n— Второй абзац.)") +
                                "\r\n" + JokeLine("2025-09-29", "Второй анекдот.") + "\n";
    // The first text's escaped blank line comes out as a paragraph break of CRLF CRLF inside the
    // joke, and the mixed CRLF and LF record separators do not show in the output.
    QTest::newRow("two jokes, one in two paragraphs")
        << twoJokes << 2
        << Bom + QStringLiteral("Анекдоты на неделю с 30.03.2026\r\n\r\n"
                                "Второй анекдот.\r\n\r\n"
                                "Первый анекдот.\r\n\r\n— Второй абзац.\r\n\r\n")
                     .toUtf8();
    // With no usable record the file is only Bom and heading, whatever the count.
    const QByteArray headingOnly = Bom + QStringLiteral("Анекдоты на неделю с 30.03.2026\r\n\r\n").toUtf8();
    // An override that exists but is empty gives no jokes; the compiled-in corpus is not used in
    // its place.
    QTest::newRow("empty corpus") << QByteArray() << 20 << headingOnly;
    // Whitespace-only lines are skipped, and a record whose text is only spaces is dropped.
    QTest::newRow("blank lines and dropped records") << " \r\n" + JokeLine("2026-03-23", "  ") + "\n\t\n"
                                                     << 20 << headingOnly;
}

void tst_JokeCore::writesExactFile()
{
    QFETCH(QByteArray, corpus);
    QFETCH(int, count);
    QFETCH(QByteArray, expected);
    SetOverride(corpus);
    QCOMPARE(Generate(count), expected);
}

void tst_JokeCore::pathAndHeading_data()
{
    QTest::addColumn<QString>("subfolder");
    QTest::addColumn<QDate>("week");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("heading");
    QTest::newRow("plain folder") << "" << Week << "jokes_20260330.txt"
                                  << "Анекдоты на неделю с 30.03.2026";
    // A trailing slash on the folder must not double the separator before generated.
    QTest::newRow("trailing delimiter") << "/" << Week << "jokes_20260330.txt"
                                        << "Анекдоты на неделю с 30.03.2026";
    // Parents that do not exist yet are created.
    QTest::newRow("missing parents") << "/a/b" << Week << "jokes_20260330.txt"
                                     << "Анекдоты на неделю с 30.03.2026";
    // The week is used as given and not moved back to its Monday, both in the file name and in the
    // heading.
    QTest::newRow("not a monday") << "" << QDate(2026, 4, 1) << "jokes_20260401.txt"
                                  << "Анекдоты на неделю с 01.04.2026";
}

void tst_JokeCore::pathAndHeading()
{
    QFETCH(QString, subfolder);
    QFETCH(QDate, week);
    QFETCH(QString, fileName);
    QFETCH(QString, heading);
    SetOverride(ManyJokes());

    const QString outputFolder = m_output->path() + subfolder;
    const QString path = GenerateJokesFile(outputFolder, 5, week);
    // Expects exactly one slash before generated, with or without the trailing-delimiter row.
    const QString folder = subfolder.endsWith(u'/') ? outputFolder : outputFolder + u'/';
    QCOMPARE(path, folder + QStringLiteral("generated/") + fileName);
    QVERIFY(ContentOf(path).startsWith(Bom + heading.toUtf8() + "\r\n\r\n"));
    // The heading's last ten characters are the dd.MM.yyyy date, which FormatHeadingDate must give
    // alone.
    QCOMPARE(FormatHeadingDate(week), heading.right(10));
}

void tst_JokeCore::countIsLimited_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("limited");
    // Counts below 1, down to INT_MIN, act as 1, and counts above 30 act as 30.
    QTest::newRow("0") << 0 << 1;
    QTest::newRow("-5") << -5 << 1;
    QTest::newRow("INT_MIN") << INT_MIN << 1;
    QTest::newRow("31") << 31 << 30;
    QTest::newRow("100") << 100 << 30;
}

void tst_JokeCore::countIsLimited()
{
    QFETCH(int, count);
    QFETCH(int, limited);
    SetOverride(ManyJokes());

    // The limited count is the one in the seed, so the two requests write the same file.
    const QByteArray written = Generate(count);
    QCOMPARE(written, Generate(limited));
    // Each drawn joke holds the phrase once, so the phrase count equals the number of jokes
    // written.
    QCOMPARE(written.count("Анекдот номер"), limited);
}

void tst_JokeCore::compiledInCorpusRepeatsPerInstallation()
{
    // No override is set, so the compiled-in corpus is used.
    const QByteArray first = Generate(20);
    QVERIFY(first.startsWith(Bom + QStringLiteral("Анекдоты на неделю с 30.03.2026\r\n\r\n").toUtf8()));
    QVERIFY(first.endsWith("\r\n\r\n"));
    // The same identifier, week and count must give the same bytes.
    QCOMPARE(Generate(20), first);

    // Only the identifier changes, and the draw must change with it.
    SetIdentifier("{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}");
    QVERIFY(Generate(20) != first);
}

void tst_JokeCore::corpusErrorKeepsOlderFile()
{
    // The first record is valid, but the bare word on the second line makes the parse fail.
    SetOverride(JokeLine("2026-03-23", "Анекдот.") + "\nслово\n");
    const QString outputFolder = m_output->filePath(QStringLiteral("out"));
    const QString generated = outputFolder + QStringLiteral("/generated/");
    // Returns the message of the Platform::Error that the generator throws, or a marker if it
    // returns normally.
    const auto failure = [&] {
        try {
            GenerateJokesFile(outputFolder, 20, Week);
        } catch (const Platform::Error& error) {
            return error.message();
        }
        return QStringLiteral("<no error>");
    };

    // The folder is made before the corpus is read, and stays.
    QCOMPARE(failure(), QStringLiteral("'' is not a valid integer value"));
    QVERIFY(QDir(generated).exists());
    QVERIFY(!QFile::exists(generated + QStringLiteral("jokes_20260330.txt")));

    // An older file at the target name must survive a failed run unchanged, neither replaced nor
    // removed.
    QVERIFY(WriteFile(generated + QStringLiteral("jokes_20260330.txt"), "older"));
    QCOMPARE(failure(), QStringLiteral("'' is not a valid integer value"));
    QCOMPARE(ContentOf(generated + QStringLiteral("jokes_20260330.txt")), QByteArray("older"));
}

QTEST_GUILESS_MAIN(tst_JokeCore)
#include "tst_jokecore.moc"
