/*
 * Tests GenerateHoroscopeFile, which writes one week's horoscope text under generated/ in a given
 * folder and returns the file's path. Before each test, init clears the program folder, sets the
 * identifier ProgramFolder::ZeroIdentifier and makes a new output folder; the tests then place
 * override corpora with SetOverride, and cleanup clears the program folder again. LinesOf checks
 * the encoding and line endings and splits the file, and the tests index its 53 lines: a heading,
 * twelve sign paragraphs under "Вариант 1", a divider, then seven weekdays under "Вариант 2".
 * Other cases cover empty and missing overrides, repeat runs, the identifier file, failing runs
 * and the returned path.
 */
#include "horoscope/AstroCore.h"
#include "horoscope/ParagraphComposer.h"
#include "platform/Error.h"
#include "platform/Paths.h"

#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace AstroCore;

using namespace TestSupport;

namespace {

// Its yyyyMMdd form appears in the file name outputPath expects, and its dd.MM.yyyy form in the
// heading.
const QDate Week(2026, 3, 30);
// Matches the closing day sentence of a sign paragraph and captures both weekday names, which may
// contain lower-case Cyrillic letters only.
const QRegularExpression
    DaySentence(QStringLiteral(" Благоприятный день - ([а-я]+), неблагоприятный день - ([а-я]+)\\.$"));

// The lines of a generated file, checked for the byte-order mark and CR LF after every line.
QStringList LinesOf(const QString& path)
{
    const QByteArray bytes = ContentOf(path);
    // A file without the UTF-8 BOM or the final CR LF becomes a single marker line, so every index
    // or size check after it fails.
    if (!bytes.startsWith("\xEF\xBB\xBF") || !bytes.endsWith("\r\n"))
        return {QStringLiteral("<not BOM + CR LF>")};
    const QString text = QString::fromUtf8(bytes.mid(3));
    // With every CR LF pair removed, no CR may remain, and the CR and LF counts must match, so
    // each line break is exactly CR LF.
    if (QString(text).remove(QStringLiteral("\r\n")).contains(u'\r') ||
        text.count(u'\n') != text.count(u'\r'))
        return {QStringLiteral("<lone CR or LF>")};
    QStringList lines = text.split(QStringLiteral("\r\n"));
    // Splitting after the final CR LF leaves an empty last element, which is dropped, so a 53-line
    // file gives 53 entries.
    lines.removeLast();
    return lines;
}

QString GenerateFailure(const QString& outputFolder)
{
    // Always runs with Week and returns the error text from FailureOf.
    return FailureOf([&] { GenerateHoroscopeFile(outputFolder, Week); });
}

} // namespace

class tst_HoroscopeFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void layoutFromOverrideCorpora();
    void emptyOverridesGiveHeadingsAndEmptyWeekdays();
    void compiledInWeeklyBesideOverrideDaily();
    void repeatableAndReplacing();
    void identifierMadeOnFirstRun();
    void badOverrideLeavesEarlierFile();
    void returnedPathKeepsFolderAsTyped();
    void blockedOutputFolder();
    void weekThatIsNotMonday();

private:
    // The file a run for Week is expected to write into this test's output folder.
    QString outputPath() const { return m_output->filePath(QStringLiteral("generated/astro_20260330.txt")); }

    // Replaced in init, so each test starts with an empty folder.
    std::unique_ptr<QTemporaryDir> m_output;
};

void tst_HoroscopeFile::init()
{
    ProgramFolder::Clear();
    // Set before each test, so identifierMadeOnFirstRun is the only test that starts without an
    // identifier file.
    QVERIFY(ProgramFolder::SetIdentifier(ProgramFolder::ZeroIdentifier));
    m_output = std::make_unique<QTemporaryDir>();
}

void tst_HoroscopeFile::cleanup()
{
    ProgramFolder::Clear();
}

void tst_HoroscopeFile::layoutFromOverrideCorpora()
{
    // Its week_start is not Week, yet its text fills the first sign's paragraph.
    QVERIFY(ProgramFolder::SetOverride(
        "weekly_horoscopes.jsonl",
        R"({"week_start": "2025-03-31", "sign": "Овен", "text": "ОВЕН (21.03-20.04). Единственное )"
        R"(предложение этого текста. Благоприятный день - вторник, неблагоприятный день - пятница."})"
        "\n"));
    // The daily file starts with a BOM and has no final newline; the expected text below drops its
    // first word and capitalises the next one.
    QVERIFY(ProgramFolder::SetOverride(
        "daily_horoscopes.jsonl",
        "\xEF\xBB\xBF"
        R"({"week_start": "2025-03-31", "day": "Понедельник", "text": "Но неделя начнётся )"
        R"(с приятной новости."})"));

    QCOMPARE(GenerateHoroscopeFile(m_output->path(), Week), outputPath());
    const QStringList lines = LinesOf(outputPath());
    // 53 = heading and blank (2), "Вариант 1" and blank (2), twelve paragraphs each with a blank
    // (24), divider and blank (2), "Вариант 2" and blank (2), then seven days of name, text and
    // blank (21).
    QCOMPARE(lines.size(), 53);
    QCOMPARE(lines[0], QStringLiteral("Астропрогноз на неделю с 30.03.2026"));
    QCOMPARE(lines[2], QStringLiteral("Вариант 1"));
    for (int sign = 0; sign < 12; ++sign) {
        const QString paragraph = lines[4 + 2 * sign];
        // Only the first sign has body text, and the record's own leading sentence is not repeated
        // after the standard heading.
        const QString body =
            sign == 0 ? QStringLiteral(" Единственное предложение этого текста.") : QString();
        QVERIFY2(
            paragraph.startsWith(SignHeadings[sign].toString() + body + QStringLiteral(" Благоприятный")),
            qPrintable(paragraph));
        const QRegularExpressionMatch days = DaySentence.match(paragraph);
        // The two day names must differ; they need not be the ones written in the record.
        QVERIFY2(days.hasMatch() && days.captured(1) != days.captured(2), qPrintable(paragraph));
        QCOMPARE(lines[5 + 2 * sign], QString());
    }
    QCOMPARE(lines[28], QStringLiteral("------------"));
    QCOMPARE(lines[30], QStringLiteral("Вариант 2"));
    for (int day = 0; day < 7; ++day) {
        QCOMPARE(lines[32 + 3 * day], DayNames[day].toString());
        QCOMPARE(lines[33 + 3 * day],
                 day == 0 ? QStringLiteral("Неделя начнётся с приятной новости.") : QString());
        QCOMPARE(lines[34 + 3 * day], QString());
    }
    // The blanks after the heading, after the first "Вариант" line, after the divider and after
    // the second "Вариант" line.
    for (const int empty : {1, 3, 29, 31})
        QCOMPARE(lines[empty], QString());
}

void tst_HoroscopeFile::emptyOverridesGiveHeadingsAndEmptyWeekdays()
{
    QVERIFY(ProgramFolder::SetOverride("weekly_horoscopes.jsonl", {}));
    // An empty weekly override and a daily one of blank lines still give the full layout.
    QVERIFY(ProgramFolder::SetOverride("daily_horoscopes.jsonl", "\n \n"));
    GenerateHoroscopeFile(m_output->path(), Week);
    const QStringList lines = LinesOf(outputPath());
    QCOMPARE(lines.size(), 53);
    for (int sign = 0; sign < 12; ++sign)
        QCOMPARE(QString(lines[4 + 2 * sign]).remove(DaySentence), SignHeadings[sign].toString());
    for (int day = 0; day < 7; ++day)
        QCOMPARE(lines[33 + 3 * day], QString());
}

void tst_HoroscopeFile::compiledInWeeklyBesideOverrideDaily()
{
    // A folder of an override's name is no override.
    QVERIFY(QDir().mkpath(ProgramFolder::OverridePath("weekly_horoscopes.jsonl")));
    QVERIFY(ProgramFolder::SetOverride("daily_horoscopes.jsonl", {}));
    GenerateHoroscopeFile(m_output->path(), Week);
    const QStringList lines = LinesOf(outputPath());
    for (int sign = 0; sign < 12; ++sign) {
        // Removing the day sentence and the heading leaves the body; more than 40 characters shows
        // the weekly text came from the compiled-in corpus.
        const QString body = QString(lines[4 + 2 * sign]).remove(DaySentence).mid(SignHeadings[sign].size());
        QVERIFY2(body.size() > 40, qPrintable(lines[4 + 2 * sign]));
    }
    for (int day = 0; day < 7; ++day)
        QCOMPARE(lines[33 + 3 * day], QString());
}

void tst_HoroscopeFile::repeatableAndReplacing()
{
    QVERIFY(QDir(m_output->path()).mkpath(QStringLiteral("generated")));
    // A large earlier file of 'x' must be replaced as a whole, since writing over its start would
    // leave its tail behind.
    QVERIFY(WriteFile(outputPath(), QByteArray(100000, 'x')));
    GenerateHoroscopeFile(m_output->path(), Week);
    const QByteArray first = ContentOf(outputPath());
    QVERIFY(!first.contains("xxx"));
    QCOMPARE(LinesOf(outputPath()).size(), 53);
    GenerateHoroscopeFile(m_output->path(), Week);
    // A second run with the same inputs writes byte-for-byte the same file.
    QCOMPARE(ContentOf(outputPath()), first);
}

void tst_HoroscopeFile::identifierMadeOnFirstRun()
{
    QFile::remove(ProgramFolder::IdentifierPath());
    GenerateHoroscopeFile(m_output->path(), Week);
    const QByteArray identifier = ContentOf(ProgramFolder::IdentifierPath());
    // The first run writes a 41-byte identifier; the second keeps it, and its output matches the
    // first.
    QCOMPARE(identifier.size(), 41);
    const QByteArray first = ContentOf(outputPath());
    GenerateHoroscopeFile(m_output->path(), Week);
    QCOMPARE(ContentOf(ProgramFolder::IdentifierPath()), identifier);
    QCOMPARE(ContentOf(outputPath()), first);
}

void tst_HoroscopeFile::badOverrideLeavesEarlierFile()
{
    QVERIFY(QDir(m_output->path()).mkpath(QStringLiteral("generated")));
    QVERIFY(WriteFile(outputPath(), "earlier"));
    // The second daily record has an impossible date, so the run throws and the earlier file keeps
    // its content.
    QVERIFY(ProgramFolder::SetOverride("daily_horoscopes.jsonl",
                                       R"({"week_start": "2025-03-31", "day": "Среда", "text": "Хорошо."})"
                                       "\n"
                                       R"({"week_start": "2025-02-30", "day": "Среда", "text": "Плохо."})"));
    QCOMPARE(GenerateFailure(m_output->path()), QStringLiteral("Invalid argument to date encode"));
    QCOMPARE(ContentOf(outputPath()), QByteArray("earlier"));

    // The output folder the failed run made stays.
    QTemporaryDir fresh;
    QCOMPARE(GenerateFailure(fresh.path()), QStringLiteral("Invalid argument to date encode"));
    QVERIFY(QFileInfo(fresh.filePath(QStringLiteral("generated"))).isDir());
}

void tst_HoroscopeFile::returnedPathKeepsFolderAsTyped()
{
    QVERIFY(ProgramFolder::SetOverride("weekly_horoscopes.jsonl", {}));
    QVERIFY(ProgramFolder::SetOverride("daily_horoscopes.jsonl", {}));
    // A trailing slash on the folder is not doubled in the returned path.
    QCOMPARE(GenerateHoroscopeFile(m_output->path() + u'/', Week), outputPath());

    // A relative folder stays relative and is made under the current folder.
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_output->path()));
    // The current folder is moved into the temporary folder only for this call and restored at
    // once, so later tests are not affected.
    const QString relative = GenerateHoroscopeFile(QStringLiteral("out/week"), Week);
    QVERIFY(QDir::setCurrent(previous));
    QCOMPARE(relative, QStringLiteral("out/week/generated/astro_20260330.txt"));
    // The relative result, resolved against the temporary folder, names a file that exists.
    QVERIFY(QFile::exists(m_output->filePath(relative)));
}

void tst_HoroscopeFile::blockedOutputFolder()
{
    // A file where the folder "generated" should be: the folder cannot be made, and the write says so.
    QVERIFY(WriteFile(m_output->filePath(QStringLiteral("generated")), "a file"));
    // The message is the system text followed by the intended output path in brackets.
    QCOMPARE(GenerateFailure(m_output->path()),
             QStringLiteral("The specified path was not found\r\n[%1]").arg(outputPath()));
}

void tst_HoroscopeFile::weekThatIsNotMonday()
{
    QVERIFY(ProgramFolder::SetOverride("weekly_horoscopes.jsonl", {}));
    QVERIFY(ProgramFolder::SetOverride("daily_horoscopes.jsonl", {}));
    // A week start on another weekday is used as given, both in the file name and in the heading.
    const QString path = GenerateHoroscopeFile(m_output->path(), QDate(2026, 4, 1));
    QCOMPARE(path, m_output->filePath(QStringLiteral("generated/astro_20260401.txt")));
    QCOMPARE(LinesOf(path).value(0), QStringLiteral("Астропрогноз на неделю с 01.04.2026"));
}

QTEST_GUILESS_MAIN(tst_HoroscopeFile)
#include "tst_horoscopefile.moc"
