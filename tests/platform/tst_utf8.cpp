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
    void byteOrderMark();
    void encodeAddsByteOrderMark();
};

void tst_Utf8::wellFormed_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QByteArray() << QString();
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
    QTest::newRow("truncated inside") << QByteArray("\xE2\x82"
                                                    "a");
    QTest::newRow("single-byte cyrillic") << QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2");
    QTest::newRow("utf-16 bom") << QByteArray("\xFF\xFE{\0", 4);
}

void tst_Utf8::malformed()
{
    QFETCH(QByteArray, bytes);
    try {
        DecodeUtf8Strict(bytes, ByteOrderMark::Skip);
        QFAIL("decoded malformed bytes");
    } catch (const Error& error) {
        QCOMPARE(
            error.message(),
            QStringLiteral("No mapping for the Unicode character exists in the target multi-byte code page"));
    }
}

void tst_Utf8::byteOrderMark()
{
    const QByteArray bytes("\xEF\xBB\xBFx");
    QCOMPARE(DecodeUtf8Strict(bytes, ByteOrderMark::Keep), QString(QChar(0xFEFF)) + u'x');
    QCOMPARE(DecodeUtf8Strict(bytes, ByteOrderMark::Skip), QStringLiteral("x"));
    // Only one mark is skipped; a second one is text.
    QCOMPARE(DecodeUtf8Strict("\xEF\xBB\xBF\xEF\xBB\xBF", ByteOrderMark::Skip), QString(QChar(0xFEFF)));
}

void tst_Utf8::encodeAddsByteOrderMark()
{
    QCOMPARE(EncodeUtf8WithBom(u"Ё\r\n"), QByteArray("\xEF\xBB\xBF\xD0\x81\r\n"));
    QCOMPARE(EncodeUtf8WithBom(u""), QByteArray("\xEF\xBB\xBF"));
}

QTEST_GUILESS_MAIN(tst_Utf8)
#include "tst_utf8.moc"
