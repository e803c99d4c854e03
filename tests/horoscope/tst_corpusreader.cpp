/*
 * Tests the corpus reader's text helpers, each through a data-driven pair of slots whose _data
 * rows give an input and the expected result. JsonStringField is checked on QString lines, on the
 * same lines as UTF-8 bytes with a key from FieldKey, and on lines of millions of escape units.
 * JsonUnescape, ParseIsoDate, NormalizeText and ReadUtf8File each have their own table. The UTF-8
 * slots call the text tables' _data methods first, so every text row is also checked as bytes.
 * ParseIsoDate failures must throw a Platform::Error whose message matches word for word.
 */
#include "horoscope/CorpusReader.h"
#include "platform/Error.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace AstroCore;

namespace {

// This length divides evenly by 2, 3 and 6, the unit lengths of the escape pairs used, so every
// line holds whole pairs.
constexpr qsizetype LongLineUnits = 2'400'000;

// A record whose text is the escape pair repeated to a long line, far from its closing quote.
QString LongTextLine(const QString& pair)
{
    // The key is followed by a long value and then another field, so the reader must find the
    // value's closing quote well before the end of the line.
    return QStringLiteral(R"({"week_start": "2020-01-06", "text": ")") +
           pair.repeated(LongLineUnits / pair.size()) + QStringLiteral(R"(", "root": "x"})");
}

} // namespace

class tst_CorpusReader : public QObject
{
    Q_OBJECT

private slots:
    void jsonStringField_data();
    void jsonStringField();
    void jsonStringFieldOnLongLines_data();
    void jsonStringFieldOnLongLines();
    void utf8LineFields_data();
    void utf8LineFields();
    void utf8LongLineFields_data();
    void utf8LongLineFields();
    void jsonUnescape_data();
    void jsonUnescape();
    void parseIsoDate_data();
    void parseIsoDate();
    void parseIsoDateFailures_data();
    void parseIsoDateFailures();
    void normalizeText_data();
    void normalizeText();
    void readUtf8File_data();
    void readUtf8File();
};

void tst_CorpusReader::jsonStringField_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // week_start is found after another field and returned without its quotes.
    QTest::newRow("production layout")
        << R"({"content_type": "joke", "week_start": "2020-01-06", "text": "Ok"})"
        << "week_start"
        << "2020-01-06";
    // A missing key, a null or number value and an empty string all give the empty text, so the
    // caller cannot tell them apart.
    QTest::newRow("missing key") << R"({"week": "x"})"
                                 << "week_start"
                                 << "";
    QTest::newRow("null value") << R"({"text": null})"
                                << "text"
                                << "";
    QTest::newRow("number value") << R"({"text": 12})"
                                  << "text"
                                  << "";
    QTest::newRow("empty value") << R"({"text": ""})"
                                 << "text"
                                 << "";
    // Only white space and a colon may follow the key; here a quote follows, so the field is empty
    // and "a" is not taken as its value.
    QTest::newRow("no colon after key") << R"({"text" "a", "b"})"
                                        << "text"
                                        << "";
    // Keys match exactly, case included.
    QTest::newRow("key case matters") << R"({"Text": "a"})"
                                      << "text"
                                      << "";
    // The search stops at the first matching key.
    QTest::newRow("first occurrence wins") << R"({"text": "one", "text": "two"})"
                                           << "text"
                                           << "one";
    // "text" is first met as the value of note and is followed by a comma, not a colon; the search
    // does not go on to the real key, so the result is empty.
    QTest::newRow("quoted key inside a value counts") << R"({"note": "text", "count": 5, "text": "real"})"
                                                      << "text"
                                                      << "";
    // Any white space, tabs included, may surround the colon.
    QTest::newRow("spaces before colon, tabs after") << "{\"text\"  :\t \"v\"}"
                                                     << "text"
                                                     << "v";
    // After the white space the value must open with a quote; any other unit gives the empty text.
    QTest::newRow("other unit before value") << R"({"text": x"v"})"
                                             << "text"
                                             << "";
    // A value with no closing quote runs to the end of the line.
    QTest::newRow("unterminated runs to the end") << R"({"text": "open)"
                                                  << "text"
                                                  << "open";
    // At the end of the line a lone backslash escapes nothing and is dropped, while an escaped
    // backslash still gives one.
    QTest::newRow("final lone backslash dropped") << R"({"text": "ab\)"
                                                  << "text"
                                                  << "ab";
    QTest::newRow("final double backslash keeps one") << R"({"text": "ab\\)"
                                                      << "text"
                                                      << "ab\\";
    // An escaped quote does not end the value.
    QTest::newRow("escaped quote inside") << R"({"text": "say \"hi\"", "x": "y"})"
                                          << "text"
                                          << "say \"hi\"";
    QTest::newRow("short u escape before the closing quote") << R"({"text": "\u41", "x": "y"})"
                                                             << "text"
                                                             << "A";
    QTest::newRow("short u escape before a final lone backslash") << R"({"text": "\u41\)"
                                                                  << "text"
                                                                  << "A";
    // A leading U+FEFF and the spaces before the brace are skipped.
    QTest::newRow("leading bom and spaces") << QStringLiteral("\uFEFF  {\"text\": \"v\"}") << "text"
                                            << "v";
}

void tst_CorpusReader::jsonStringField()
{
    QFETCH(QString, line);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QCOMPARE(JsonStringField(line, key), value);
}

// Values of 2.4 million units made of escapes, far from their closing quote: a reader that searched
// again up to the quote after each escape took time in the square of the length, minutes per row.
void tst_CorpusReader::jsonStringFieldOnLongLines_data()
{
    QTest::addColumn<QString>("pair");
    QTest::addColumn<QString>("decoded");
    QTest::newRow("line breaks") << R"(\n)"
                                 << "\r\n";
    QTest::newRow("backslashes") << R"(\\)"
                                 << "\\";
    // A six-unit escape that decodes to one unit, so the line is six times longer than its value.
    QTest::newRow("u escapes") << R"(\u0416)" << QString(QChar(0x0416));
}

void tst_CorpusReader::jsonStringFieldOnLongLines()
{
    QFETCH(QString, pair);
    QFETCH(QString, decoded);
    QCOMPARE(JsonStringField(LongTextLine(pair), u"text"), decoded.repeated(LongLineUnits / pair.size()));
}

// Every line above, and lines whose characters take several bytes, read from their UTF-8 bytes: the
// value must be the one the line read as text gives.
void tst_CorpusReader::utf8LineFields_data()
{
    // Reuses every row of the text table before adding rows of multi-byte characters.
    jsonStringField_data();
    const QString astral = QString::fromUcs4(U"\U0001F600");
    QTest::newRow("cyrillic value") << R"({"text": "Привет, мир"})"
                                    << "text"
                                    << "Привет, мир";
    QTest::newRow("several-byte characters before the key") << R"({"имя": "Ё€", "text": "v"})"
                                                            << "text"
                                                            << "v";
    // An unknown escape keeps the character after the backslash, even a two-byte one.
    QTest::newRow("backslash before a cyrillic letter") << R"({"text": "\Жук"})"
                                                        << "text"
                                                        << "Жук";
    // The escaped character takes two UTF-16 units and four bytes, and both units are kept.
    QTest::newRow("backslash before an astral character") << "{\"text\": \"\\" + astral + "!\"}"
                                                          << "text" << astral + "!";
    QTest::newRow("line break between cyrillic letters") << R"({"text": "Ж\nЖ\"Ж"})"
                                                         << "text"
                                                         << "Ж\r\nЖ\"Ж";
    QTest::newRow("u escapes of a surrogate pair") << R"({"text": "\ud83d\ude00"})"
                                                   << "text" << astral;
    // A lone surrogate from an escape is kept as a single unit.
    QTest::newRow("u escape of a lone surrogate") << R"({"text": "\uD800Ж"})"
                                                  << "text" << QString(QChar(0xD800)) + u'Ж';
    // When a letter cuts it short rather than the quote, the u is dropped and its digits stay as
    // plain text.
    QTest::newRow("u escape cut by a cyrillic letter") << R"({"text": "\u04Ж"})"
                                                       << "text"
                                                       << "04Ж";
    QTest::newRow("unterminated cyrillic value") << R"({"text": "Ёж)"
                                                 << "text"
                                                 << "Ёж";
    // The final lone backslash is dropped after multi-byte letters too, and the inner backslash
    // before Ё keeps the letter.
    QTest::newRow("unterminated cyrillic value with a final backslash") << R"({"text": "Ёж\Ё\)"
                                                                        << "text"
                                                                        << "ЁжЁ";
}

void tst_CorpusReader::utf8LineFields()
{
    QFETCH(QString, line);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QCOMPARE(JsonStringField(line, key), value);
    // The same line as UTF-8 bytes, with its key made by FieldKey, must give exactly the value of
    // the text form.
    QCOMPARE(JsonStringField(line.toUtf8(), FieldKey(key)), value);
}

void tst_CorpusReader::utf8LongLineFields_data()
{
    jsonStringFieldOnLongLines_data();
    // Each pair is three units but four bytes, 800,000 pairs in all.
    QTest::newRow("cyrillic letters and line breaks") << R"(Ж\n)"
                                                      << "Ж\r\n";
}

void tst_CorpusReader::utf8LongLineFields()
{
    QFETCH(QString, pair);
    QFETCH(QString, decoded);
    // The byte form of the long line must decode to the same repeated value as the text form.
    QCOMPARE(JsonStringField(LongTextLine(pair).toUtf8(), FieldKey(u"text")),
             decoded.repeated(LongLineUnits / pair.size()));
}

void tst_CorpusReader::jsonUnescape_data()
{
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << "abc"
                           << "abc";
    // \n decodes to CR LF, while \r gives a lone CR.
    QTest::newRow("n gives CR LF") << R"(a\nb)"
                                   << "a\r\nb";
    QTest::newRow("r gives CR") << R"(a\rb)"
                                << "a\rb";
    QTest::newRow("simple escapes") << R"(\"\\\/\b\f\t)"
                                    << "\"\\/\b\f\t";
    // An unknown escape drops the backslash and keeps the character.
    QTest::newRow("unknown escape keeps the character") << R"(\q)"
                                                        << "q";
    QTest::newRow("u escape") << R"(\u0041)"
                              << "A";
    // With four hex digits missing, only the end of the text lets the short escape decode.
    QTest::newRow("short u escape at the end") << R"(\u41)"
                                               << "A";
    // A non-hex unit inside drops the u and keeps the rest as plain text.
    QTest::newRow("bad u escape leaves the digits") << R"(\u00G1)"
                                                    << "00G1";
    QTest::newRow("u with nothing after") << R"(x\u)"
                                          << "x";
    // The two escaped halves are given as they stand; nothing joins or checks them.
    QTest::newRow("surrogate pair") << R"(\uD83D\uDE00)" << QString(QChar(0xD83D)) + QChar(0xDE00);
    // An escaped NUL becomes a unit of the text rather than ending it.
    QTest::newRow("nul") << R"(\u0000)" << QString(QChar(0));
    // Unlike a field read from a line, JsonUnescape keeps a final lone backslash.
    QTest::newRow("lone backslash at the end") << R"(a\)"
                                               << "a\\";
}

void tst_CorpusReader::jsonUnescape()
{
    QFETCH(QString, raw);
    QFETCH(QString, text);
    QCOMPARE(JsonUnescape(raw), text);
}

void tst_CorpusReader::parseIsoDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    QTest::newRow("plain") << "2026-03-30" << QDate(2026, 3, 30);
    QTest::newRow("leap day") << "2024-02-29" << QDate(2024, 2, 29);
    // A year divisible by 400 is a leap year; 1900 is refused below.
    QTest::newRow("leap day of 2000") << "2000-02-29" << QDate(2000, 2, 29);
    // The pieces are taken by position: units 0 to 3 for the year, 5 and 6 for the month, and up
    // to two from 8 for the day, so the separators are never read.
    QTest::newRow("slashes are not examined") << "2020/01/06" << QDate(2020, 1, 6);
    QTest::newRow("time is ignored") << "2020-01-06T00:00:00" << QDate(2020, 1, 6);
    // Only nine units, so the day piece is the single "6".
    QTest::newRow("nine units") << "2020-01-6" << QDate(2020, 1, 6);
    // Each piece goes through TextToInt, so leading spaces and $ hexadecimal are accepted; $7E4 is
    // 2020.
    QTest::newRow("space before day") << "2020-01- 6" << QDate(2020, 1, 6);
    QTest::newRow("hexadecimal year") << "$7E4-01-06" << QDate(2020, 1, 6);
}

void tst_CorpusReader::parseIsoDate()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QCOMPARE(ParseIsoDate(text), date);
}

void tst_CorpusReader::parseIsoDateFailures_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    const QString notInteger = QStringLiteral("'%1' is not a valid integer value");
    // TextToInt's message quotes the bad piece; an impossible date gets the date-encoding message
    // instead.
    const QString badDate = QStringLiteral("Invalid argument to date encode");
    QTest::newRow("not a leap year") << "2023-02-29" << badDate;
    QTest::newRow("1900 is not a leap year") << "1900-02-29" << badDate;
    QTest::newRow("month 13") << "2020-13-01" << badDate;
    // Year zero passes as a number and is refused as a date.
    QTest::newRow("year zero") << "0000-01-01" << badDate;
    // "-1" is a valid integer, so the month piece passes TextToInt and only the date fails.
    QTest::newRow("negative month") << "2020--1-01" << badDate;
    // A one-digit month shifts the pieces, so the month piece is "1-".
    QTest::newRow("month piece 1-") << "2020-1-06" << notInteger.arg("1-");
    QTest::newRow("empty text") << "" << notInteger.arg("");
    // Eight units leave an empty day piece, which fails as an integer.
    QTest::newRow("short text, empty day") << "2020-01-" << notInteger.arg("");
    // The day is parsed before the month, so only "yy" is reported.
    QTest::newRow("day named before month") << "2020-xx-yy" << notInteger.arg("yy");
    QTest::newRow("year piece") << "20a0-01-06" << notInteger.arg("20a0");
}

void tst_CorpusReader::parseIsoDateFailures()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    try {
        ParseIsoDate(text);
        // Reached only if no Error was thrown; any other exception escapes the catch and fails the
        // slot as well.
        QFAIL("date accepted");
    } catch (const Platform::Error& error) {
        QCOMPARE(error.message(), message);
    }
}

void tst_CorpusReader::normalizeText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("clean");
    // CR LF, a lone CR and a lone LF each become one space.
    QTest::newRow("single breaks become spaces") << "a\r\nb\rc\nd"
                                                 << "a b c d";
    // Two or more breaks in a row become a single paragraph break, written CR LF CR LF.
    QTest::newRow("two breaks make a paragraph") << "a\n\nb"
                                                 << "a\r\n\r\nb";
    QTest::newRow("many breaks make one paragraph") << "a\r\n\r\n\r\n\r\nb"
                                                    << "a\r\n\r\nb";
    // Five LFs give the same single paragraph break as two.
    QTest::newRow("five lf") << "a\n\n\n\n\nb"
                             << "a\r\n\r\nb";
    // A space between the breaks ends the run, so each break becomes a space and the spaces
    // collapse into one.
    QTest::newRow("breaks with a space between stay single") << "a\n \nb"
                                                             << "a b";
    // Spaces next to a paragraph break are not trimmed.
    QTest::newRow("spaces around a paragraph stay") << "a \n\n b"
                                                    << "a \r\n\r\n b";
    // Only runs of plain spaces collapse; tabs and no-break spaces are kept as they are.
    QTest::newRow("runs of spaces") << "a    b  c"
                                    << "a b c";
    QTest::newRow("tabs and nbsp are kept") << "a\t\tb\u00A0\u00A0c"
                                            << "a\t\tb\u00A0\u00A0c";
    // Text made only of white space normalizes to empty.
    QTest::newRow("only white") << " \t\r\n \n"
                                << "";
    // U+001E makes a paragraph break by itself.
    QTest::newRow("record separator is a paragraph") << "a\u001Eb"
                                                     << "a\r\n\r\nb";
    // Breaks and spaces at both ends are removed.
    QTest::newRow("ends trimmed") << "\n\n  a  \n\n"
                                  << "a";
}

void tst_CorpusReader::normalizeText()
{
    QFETCH(QString, text);
    QFETCH(QString, clean);
    QCOMPARE(NormalizeText(text), clean);
}

void tst_CorpusReader::readUtf8File_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    // An empty file gives the empty text.
    QTest::newRow("empty") << QByteArray() << QString();
    // ReadUtf8File keeps a BOM as a leading U+FEFF rather than dropping it.
    QTest::newRow("bom kept") << QByteArray("\xEF\xBB\xBF{}") << QStringLiteral("\uFEFF{}");
    QTest::newRow("bom only") << QByteArray("\xEF\xBB\xBF") << QStringLiteral("\uFEFF");
    QTest::newRow("cyrillic") << QByteArray("\xD0\x9E\n") << QStringLiteral("О\n");
}

void tst_CorpusReader::readUtf8File()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    // Each row gets a fresh temporary folder, which is removed when dir goes out of scope.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("corpus.jsonl"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    // The file is closed before the read, so its bytes are on disk.
    QCOMPARE(ReadUtf8File(path), text);
}

QTEST_GUILESS_MAIN(tst_CorpusReader)
#include "tst_corpusreader.moc"
