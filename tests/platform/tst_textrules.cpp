/*
 * Data-driven tests of the Platform text helpers: trimming and blank checks, letter-only
 * case-insensitive comparison, case mapping that keeps the length, line splitting, and
 * text-to-integer parsing with its error message. Each *_data slot adds rows whose column names
 * and types its partner slot fetches, so the two must match. The rows, rather than the slots, hold
 * the rules under test, so a new edge case is usually one more row.
 */
#include "platform/Error.h"
#include "platform/TextRules.h"

#include <QTest>

using namespace Platform;

class tst_TextRules : public QObject
{
    Q_OBJECT

private slots:
    void trimming_data();
    void trimming();
    void sameTextLatin_data();
    void sameTextLatin();
    void caseMappingKeepsLength();
    void splitLines_data();
    void splitLines();
    void textToInt_data();
    void textToInt();
    void textToIntMessage();
};

// Tabs, line ends, the controls 0x01 and 0x1F and spaces are all stripped from both ends, while
// the no-break space U+00A0 is kept, so trimming here is not Unicode whitespace trimming.
void tst_TextRules::trimming_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("controls and spaces") << QStringLiteral("\t\r\n \x01x y\x1F ") << QStringLiteral("x y");
    QTest::newRow("no-break space stays")
        << QStringLiteral("\u00A0x\u00A0") << QStringLiteral("\u00A0x\u00A0");
    QTest::newRow("only white") << QStringLiteral(" \t\r\n") << QString();
}

void tst_TextRules::trimming()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(Trimmed(text), expected);
    // IsBlank must agree with Trimmed giving an empty string; for example, the "only white" row
    // trims to nothing and so counts as blank.
    QCOMPARE(IsBlank(text), expected.isEmpty());
}

// Only Latin letters fold. Cyrillic capitals stay distinct, and '[' and '{' are 0x20 apart just as
// 'A' and 'a' are, so that row shows folding is limited to letters and not applied to any pair
// differing in that bit.
void tst_TextRules::sameTextLatin_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("equal");
    QTest::newRow("latin case folded")
        << QStringLiteral("Hello, World") << QStringLiteral("hELLO, wORLD") << true;
    QTest::newRow("cyrillic case kept") << QStringLiteral("Привет") << QStringLiteral("привет") << false;
    QTest::newRow("length differs") << QStringLiteral("ab") << QStringLiteral("abc") << false;
    QTest::newRow("signs are not letters") << QStringLiteral("[") << QStringLiteral("{") << false;
    QTest::newRow("both empty") << QString() << QString() << true;
}

void tst_TextRules::sameTextLatin()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, equal);
    QCOMPARE(SameTextLatin(a, b), equal);
}

// Each function maps one UTF-16 unit to exactly one unit, so the result always has the input's
// length.
void tst_TextRules::caseMappingKeepsLength()
{
    // ß would become "SS" under full case mapping, and a surrogate half has no case of its own.
    const QString text = QStringLiteral("ЁЖ ßaZ") + QChar(0xD83D) + QChar(0xDE00);
    QCOMPARE(LowerCased(text), QStringLiteral("ёж ßaz") + QChar(0xD83D) + QChar(0xDE00));
    // UpperUnit of ß returns ß unchanged, because its uppercase form needs two units, and a lone
    // high surrogate also comes back as it is.
    QCOMPARE(UpperUnit(u'ё'), QChar(u'Ё'));
    QCOMPARE(UpperUnit(u'ß'), QChar(u'ß'));
    QCOMPARE(UpperUnit(QChar(0xD83D)), QChar(0xD83D));
}

// CR LF counts as one break, and a lone CR or a lone LF each count as one. LF followed by CR
// counts as two breaks. A break at the very end adds no empty line, and empty text gives no lines
// at all. For "a\r\r\nb\r\n", the first CR ends "a", the CR LF ends an empty line, and the final
// CR LF adds nothing, giving a, "", b.
void tst_TextRules::splitLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty") << QString() << QStringList();
    QTest::newRow("final break adds nothing") << QStringLiteral("a\n") << QStringList{"a"};
    QTest::newRow("crlf, cr, lf") << QStringLiteral("a\r\nb\rc\nd") << QStringList{"a", "b", "c", "d"};
    QTest::newRow("lf cr is two breaks") << QStringLiteral("a\n\rb") << QStringList{"a", "", "b"};
    QTest::newRow("lone break") << QStringLiteral("\n") << QStringList{""};
    QTest::newRow("several cr before one lf")
        << QStringLiteral("a\rb\rc\nd\re") << QStringList{"a", "b", "c", "d", "e"};
    QTest::newRow("cr then crlf") << QStringLiteral("a\r\r\nb\r\n") << QStringList{"a", "", "b"};
    QTest::newRow("final cr adds nothing") << QStringLiteral("a\nb\r") << QStringList{"a", "b"};
    QTest::newRow("nul is ordinary") << QString(QStringLiteral("a") + QChar(0) + QStringLiteral("b"))
                                     << QStringList{
                                            QString(QStringLiteral("a") + QChar(0) + QStringLiteral("b"))};
}

void tst_TextRules::splitLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QStringList actual;
    // SplitLines yields views into text; each one is copied into a QString so that the comparison
    // works on owned strings.
    for (const QStringView line : SplitLines(text))
        actual.append(line.toString());
    QCOMPARE(actual, lines);
}

// Accepted form: optional leading spaces (tabs are not skipped), an optional sign, then either
// decimal digits or hex after a prefix of $, x or 0x in either case. Nothing may follow the
// digits. Only ASCII digits count, and the value must fit in int. For example, "$7E4" is 7*256 +
// 14*16 + 4 = 2020, and "2147483648" is one past the int maximum and is rejected.
void tst_TextRules::textToInt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("value");
    QTest::newRow("digits") << "2026" << true << 2026;
    QTest::newRow("leading zeros") << "007" << true << 7;
    QTest::newRow("leading spaces") << "  6" << true << 6;
    QTest::newRow("signs") << "-12" << true << -12;
    QTest::newRow("plus") << "+3" << true << 3;
    QTest::newRow("dollar hex") << "$7E4" << true << 2020;
    QTest::newRow("x hex") << "xff" << true << 255;
    QTest::newRow("0x hex") << "0X1a" << true << 26;
    QTest::newRow("signed hex") << "-$10" << true << -16;
    QTest::newRow("int max") << "2147483647" << true << 2147483647;
    // 2147483648 does not fit in int, so int's minimum is written through a long long literal and
    // then cast down.
    QTest::newRow("int min") << "-2147483648" << true << int(-2147483648LL);
    QTest::newRow("above int max") << "2147483648" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("spaces only") << "   " << false << 0;
    QTest::newRow("sign only") << "-" << false << 0;
    QTest::newRow("prefix only") << "0x" << false << 0;
    QTest::newRow("trailing space") << "6 " << false << 0;
    QTest::newRow("tab is not a space") << "\t6" << false << 0;
    QTest::newRow("hex digit in decimal") << "1a" << false << 0;
    QTest::newRow("hyphen after digit") << "1-" << false << 0;
    QTest::newRow("arabic-indic digit") << QStringLiteral("\u0661") << false << 0;
}

void tst_TextRules::textToInt()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, value);
    // An empty optional means the text was rejected, and the value is compared only for valid
    // rows.
    const auto result = TryTextToInt(text);
    QCOMPARE(result.has_value(), valid);
    if (valid)
        QCOMPARE(*result, value);
}

// TextToInt reports a rejection by throwing Platform::Error; the message quotes the input inside
// single quotes, and what() carries the same text as UTF-8.
void tst_TextRules::textToIntMessage()
{
    try {
        TextToInt(u"1-");
        // Reached only if TextToInt returned instead of throwing.
        QFAIL("no exception");
    } catch (const Error& error) {
        QCOMPARE(error.message(), QStringLiteral("'1-' is not a valid integer value"));
        QCOMPARE(QString::fromUtf8(error.what()), error.message());
    }
}

QTEST_GUILESS_MAIN(tst_TextRules)
#include "tst_textrules.moc"
