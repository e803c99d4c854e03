#pragma once

#include <QByteArrayMatcher>
#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QStringMatcher>
#include <QStringView>

#include <functional>

// Reading the corpus documents: UTF-8 JSON Lines, one record per line, read by a plain-text field
// finder rather than a JSON parser, so that every corpus reads the same way it always has.
namespace AstroCore {

// The whole file as strict UTF-8; a leading byte-order mark stays as U+FEFF.
QString ReadUtf8File(const QString& path);

// A key prepared once for finding it, between double quotes, in every line of a document.
class FieldKey
{
public:
    explicit FieldKey(QStringView key);

    // Where the quoted key first stands in the line, -1 if nowhere.
    qsizetype FindIn(QStringView line) const { return m_matcher.indexIn(line); }
    qsizetype FindIn(QByteArrayView utf8Line) const { return m_utf8Matcher.indexIn(utf8Line); }
    // The length of the quoted key in the units of the line it is found in.
    qsizetype QuotedSize(QStringView) const { return m_quotedSize; }
    qsizetype QuotedSize(QByteArrayView) const { return m_utf8QuotedSize; }

private:
    FieldKey(const QString& quoted, const QByteArray& utf8Quoted);

    QStringMatcher m_matcher;
    QByteArrayMatcher m_utf8Matcher;
    qsizetype m_quotedSize;
    qsizetype m_utf8QuotedSize;
};

// The string value of the first quoted occurrence of the key in the line, escapes decoded; empty when
// the key, the colon after it or a string value is missing.
QString JsonStringField(QStringView line, QStringView key);
QString JsonStringField(QStringView line, const FieldKey& key);
// The same read from a line of a UTF-8 document that has passed Platform::CheckUtf8Strict: the value
// alone is decoded, to exactly the units the line decoded as a whole would give.
QString JsonStringField(QByteArrayView utf8Line, const FieldKey& key);
// The same value without a copy: a view of the line where the value holds no escape, as nearly every
// value does; otherwise a view of `decoded`, which then holds the decoded value.
QStringView JsonStringFieldView(QStringView line, const FieldKey& key, QString& decoded);
// A UTF-8 line has no units to view: the value is always decoded into `decoded`.
QStringView JsonStringFieldView(QByteArrayView utf8Line, const FieldKey& key, QString& decoded);
// Decodes the JSON escapes of a raw string value; backslash-n gives CR LF.
QString JsonUnescape(QStringView raw);

// A "yyyy-mm-dd" date read by fixed positions: day (units 9–10), month (6–7), year (1–4).
QDate ParseIsoDate(QStringView text);

// Single line breaks become spaces, runs of two or more become one paragraph break (CR LF CR LF),
// runs of spaces collapse, and the ends are trimmed.
QString NormalizeText(QString text);

// Walks the records of a corpus document: every non-blank line, with its "week_start" read before
// anything else. An unreadable date ends the whole walk with its error, even on a line that would
// otherwise be dropped.
void ForEachDatedLine(QStringView document,
                      const std::function<void(QStringView line, const QDate& weekStart)>& onLine);
// The same over the bytes of a UTF-8 document, checked as a whole first with the failure of
// ReadUtf8File, and never decoded as a whole: a document as large as the text it decodes to twice over
// would otherwise be held three times at once.
void ForEachDatedLine(QByteArrayView utf8Document,
                      const std::function<void(QByteArrayView line, const QDate& weekStart)>& onLine);

} // namespace AstroCore
