#pragma once

#include "platform/Error.h"

#include <QByteArray>
#include <QStringList>
#include <QTest>

#include <functional>

namespace TestSupport {

// One record that every corpus reader takes: a week, a sign, a day and a text.
inline QByteArray AnyRecord(const QByteArray& text, const QByteArray& week = "2025-03-31")
{
    return R"({"content_type": "x", "week_start": ")" + week +
           R"(", "sign": "Овен", "day": "Среда", "text": ")" + text + R"(", "root": "r\\s"})";
}

// Documents as bytes, to be read both straight from their bytes and from their decoded text: the two
// must give the same records or fail with the same message. The rows are the places where a reader of
// bytes could part from a reader of units: a byte-order mark, line ends, blank lines, escapes next to
// characters of several bytes, and bytes that are not UTF-8 before, inside or after the records.
inline void AddUtf8DocumentRows()
{
    const QByteArray good = AnyRecord("Текст.") + '\n';
    QTest::addColumn<QByteArray>("document");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("bom before the first record") << "\xEF\xBB\xBF" + good;
    QTest::newRow("bom alone on the first line") << "\xEF\xBB\xBF\n" + good;
    QTest::newRow("bom in the middle") << good + "\xEF\xBB\xBF" + good;
    QTest::newRow("cr lf, lone cr, lf cr and no final break")
        << AnyRecord("a") + "\r\n" + AnyRecord("b") + "\r" + AnyRecord("c") + "\n\r" + AnyRecord("d");
    QTest::newRow("blank lines of spaces and controls")
        << "  \n\t \r\n\x01\x1F\n" + good + "   \r\n \x20\t" + good + " ";
    QTest::newRow("escapes next to several-byte characters")
        << AnyRecord(R"(Ж\nЖ\"Ж\\Ж\/\t\b\f\r\qЖ\u0416Ж)") + '\n';
    QTest::newRow("backslash before a several-byte character")
        << AnyRecord("\\Ж\\\xF0\x9F\x98\x80 \\\xE2\x82\xAC") + '\n';
    QTest::newRow("u escapes: pair, lone surrogates, bad digits")
        << AnyRecord(R"(\ud83d\ude00 \uD800 x\uDC00 \u00G1 \u41Ж \uЖ)") + '\n';
    QTest::newRow("short u escape before the closing quote") << AnyRecord(R"(Ж\u416)") + '\n';
    QTest::newRow("unterminated value ending in a lone backslash")
        << R"({"week_start": "2025-03-31", "sign": "Дева", "day": "Среда", "text": "Ёлка\)" +
               QByteArray("\n");
    QTest::newRow("paragraphs from escapes and spaces") << AnyRecord(R"(  Раз.\n\n\n Два.\n  Три  )") + '\n';
    QTest::newRow("several-byte characters before the keys")
        << "\xF0\x9F\x98\x80 " + AnyRecord("Текст.") + "\xC2\xA0\n";
    QTest::newRow("long escape-dense value") << AnyRecord(QByteArray(R"(Ж\nЁ\")").repeated(5000)) + '\n';
    QTest::newRow("date error") << good + AnyRecord("x", "2025-02-30") + '\n';
    QTest::newRow("date error before bad bytes further on") << AnyRecord("x", "2025-1-01") + "\n\xC0\xAF\n";
    QTest::newRow("bad bytes on the first line") << "\xCF\xF0\xE8\n" + good;
    QTest::newRow("bad bytes inside a value") << AnyRecord("Те\xD0кст.") + '\n';
    QTest::newRow("surrogate bytes inside a value") << AnyRecord("a\xED\xA0\x80z") + '\n';
    QTest::newRow("overlong quote inside a value") << AnyRecord("a\xC0\xA2z") + '\n';
    QTest::newRow("bad bytes on a blank line") << good + "  \x80  \n" + good;
    QTest::newRow("truncated at the end") << good + "\xE2\x82";
    QTest::newRow("bad bytes after eight ascii bytes") << good + "abcdefgh\xFF";
}

// The records a reader gives, as described by the caller, or its failure: what must not change
// whichever way a document is read.
inline QStringList OutcomeOf(const std::function<QStringList()>& read)
{
    try {
        return read();
    } catch (const Platform::Error& error) {
        return {QStringLiteral("failed: ") + error.message()};
    }
}

} // namespace TestSupport
