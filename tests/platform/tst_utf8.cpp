/*
 * Tests the strict UTF-8 helpers. DecodeUtf8Strict decodes with a choice about the byte-order
 * mark, CheckUtf8Strict only validates, DecodeCheckedUtf8 decodes bytes already checked into a new
 * string or into a caller's buffer, and EncodeUtf8WithBom encodes. The row sets are shared:
 * checkedDecode reuses the well-formed rows and checkFailsLikeDecode reuses the malformed ones.
 * This holds the check and the decoder to the same inputs, the same verdicts and the same error
 * message. A further test moves bad bytes through every position of a longer text to compare the
 * two again.
 */
#include "platform/Error.h"
#include "platform/Utf8.h"

#include <QTest>

using namespace Platform;

class tst_Utf8 : public QObject
{
    Q_OBJECT

private slots:
    void wellFormed_data();
    void wellFormed();
    void malformed_data();
    void malformed();
    void checkedDecode_data();
    void checkedDecode();
    void checkFailsLikeDecode_data();
    void checkFailsLikeDecode();
    void checkFindsBadBytesAnywhere();
    void byteOrderMark();
    void encodeAddsByteOrderMark();
};

// The rows sit on the encoding's boundaries, as their names say: the lowest three-byte value, the
// last value before the surrogate range, a four-byte sequence that becomes a surrogate pair, and
// the highest code point.
void tst_Utf8::wellFormed_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QByteArray() << QString();
    // The explicit length 3 is needed because constructing from a plain literal would stop at the
    // NUL, and the NUL must come through as an ordinary unit.
    QTest::newRow("ascii with nul") << QByteArray("a\0b", 3)
                                    << QString(QStringLiteral("a") + QChar(0) + u'b');
    QTest::newRow("cyrillic") << QByteArray("\xD0\x9E\xD1\x91") << QStringLiteral("Оё");
    QTest::newRow("three bytes, lowest") << QByteArray("\xE0\xA0\x80") << QString(QChar(0x0800));
    QTest::newRow("last before surrogates") << QByteArray("\xED\x9F\xBF") << QString(QChar(0xD7FF));
    QTest::newRow("astral becomes a pair")
        << QByteArray("\xF0\x9F\x98\x80") << QString(QChar(0xD83D)) + QChar(0xDE00);
    QTest::newRow("highest code point")
        << QByteArray("\xF4\x8F\xBF\xBF") << QString(QChar(0xDBFF)) + QChar(0xDFFF);
}

void tst_Utf8::wellFormed()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(DecodeUtf8Strict(bytes, ByteOrderMark::Keep), text);
}

// Every row must be rejected: continuation bytes without a lead, overlong forms, encoded
// surrogates, values above U+10FFFF, and sequences cut short at the end or in the middle.
void tst_Utf8::malformed_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("stray continuation") << QByteArray("a\x80");
    QTest::newRow("overlong two bytes") << QByteArray("\xC0\xAF");
    QTest::newRow("overlong three bytes") << QByteArray("\xE0\x80\xAF");
    QTest::newRow("overlong four bytes") << QByteArray("\xF0\x80\x80\xAF");
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80");
    QTest::newRow("above U+10FFFF") << QByteArray("\xF4\x90\x80\x80");
    QTest::newRow("lead F5") << QByteArray("\xF5\x80\x80\x80");
    QTest::newRow("truncated at end") << QByteArray("ok\xD0");
    // The literal is split so that "a" is a separate character; inside one literal it would be
    // read as another hex digit of the preceding \x escape.
    QTest::newRow("truncated inside") << QByteArray("\xE2\x82"
                                                    "a");
    QTest::newRow("single-byte cyrillic") << QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2");
    // The length 4 keeps the trailing zero byte, which a plain literal would drop.
    QTest::newRow("utf-16 bom") << QByteArray("\xFF\xFE{\0", 4);
}

void tst_Utf8::malformed()
{
    QFETCH(QByteArray, bytes);
    try {
        DecodeUtf8Strict(bytes, ByteOrderMark::Skip);
        QFAIL("decoded malformed bytes");
    } catch (const Error& error) {
        // Every kind of malformation gives this one message, so the text does not tell which rule
        // failed.
        QCOMPARE(
            error.message(),
            QStringLiteral("No mapping for the Unicode character exists in the target multi-byte code page"));
    }
}

void tst_Utf8::checkedDecode_data()
{
    wellFormed_data();
}

// Bytes that pass the check alone decode, piece by piece, to what the strict decoding gives.
void tst_Utf8::checkedDecode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    CheckUtf8Strict(bytes);
    QCOMPARE(DecodeCheckedUtf8(bytes), text);
    // Each input byte yields at most one UTF-16 unit (a four-byte sequence yields two), so
    // bytes.size() units always suffice. Qt::Uninitialized skips filling the buffer first.
    QString pieces(bytes.size(), Qt::Uninitialized);
    // QChar storage is 16-bit units, which the buffer-writing overload takes as char16_t*.
    char16_t* const first = reinterpret_cast<char16_t*>(pieces.data());
    // The overload returns one past the last unit it wrote, so the difference from first is the
    // decoded length.
    pieces.truncate(DecodeCheckedUtf8(bytes, first) - first);
    QCOMPARE(pieces, text);
}

void tst_Utf8::checkFailsLikeDecode_data()
{
    malformed_data();
}

void tst_Utf8::checkFailsLikeDecode()
{
    QFETCH(QByteArray, bytes);
    try {
        CheckUtf8Strict(bytes);
        QFAIL("accepted malformed bytes");
    } catch (const Error& error) {
        QCOMPARE(
            error.message(),
            QStringLiteral("No mapping for the Unicode character exists in the target multi-byte code page"));
    }
}

// A bad byte at every place of a text long enough for the check's runs of eight ASCII bytes, against
// the strict decoding of the same bytes.
void tst_Utf8::checkFindsBadBytesAnywhere()
{
    // The text mixes ASCII runs of more than eight bytes with two-, three- and four-byte
    // characters, so a bad byte lands both inside and beside those runs.
    const QByteArray text = QStringLiteral("abcdefghij Жук ijklmnopqrstu €\U0001F600 xyz").toUtf8();
    // Turns a reader that throws Platform::Error into a yes-or-no answer, so that the check and
    // the decoder can be compared directly.
    const auto accepts = [](const QByteArray& bytes, auto read) {
        try {
            read(bytes);
            return true;
        } catch (const Error&) {
            return false;
        }
    };
    const auto check = [](const QByteArray& bytes) { CheckUtf8Strict(bytes); };
    const auto decode = [](const QByteArray& bytes) { DecodeUtf8Strict(bytes, ByteOrderMark::Keep); };
    // 0x80 is a continuation byte, 0xC0 never starts a valid sequence, 0xE2 starts a three-byte
    // sequence, and 0xFF never appears in UTF-8.
    for (const char bad : {'\x80', '\xC0', '\xE2', '\xFF'}) {
        // The range includes text.size() so that inserting after the last byte is tried too.
        for (qsizetype at = 0; at <= text.size(); ++at) {
            for (const QByteArray& bytes :
                 {QByteArray(text).insert(at, bad), QByteArray(text).replace(at, 1, &bad, 1)}) {
                // Each variant must be accepted or rejected by both readers alike; on a mismatch
                // the bytes are printed in hex.
                QVERIFY2(accepts(bytes, check) == accepts(bytes, decode), bytes.toHex().constData());
            }
        }
    }
    // The unaltered text must pass; otherwise every comparison above could simply be a shared
    // rejection.
    QVERIFY(accepts(text, check));
}

// Keep decodes a leading mark as U+FEFF, while Skip drops it.
void tst_Utf8::byteOrderMark()
{
    const QByteArray bytes("\xEF\xBB\xBFx");
    QCOMPARE(DecodeUtf8Strict(bytes, ByteOrderMark::Keep), QString(QChar(0xFEFF)) + u'x');
    QCOMPARE(DecodeUtf8Strict(bytes, ByteOrderMark::Skip), QStringLiteral("x"));
    // Only one mark is skipped; a second one is text.
    QCOMPARE(DecodeUtf8Strict("\xEF\xBB\xBF\xEF\xBB\xBF", ByteOrderMark::Skip), QString(QChar(0xFEFF)));
}

// The mark is written even for empty text, and CR LF is passed through unchanged.
void tst_Utf8::encodeAddsByteOrderMark()
{
    QCOMPARE(EncodeUtf8WithBom(u"Ё\r\n"), QByteArray("\xEF\xBB\xBF\xD0\x81\r\n"));
    QCOMPARE(EncodeUtf8WithBom(u""), QByteArray("\xEF\xBB\xBF"));
}

QTEST_GUILESS_MAIN(tst_Utf8)
#include "tst_utf8.moc"
