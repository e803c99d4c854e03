#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringView>

// The joke corpus in memory: one record per usable line of the document, in document order, with
// repeated texts kept as they stand (the draw is what keeps a text from appearing twice).
namespace JokeCore {

struct TJokeItem
{
    QDate WeekStart;
    QString Text;
};

// The compiled-in joke document, decoded afresh on every call.
QString EmbeddedJokesText();
// The same document as its UTF-8 bytes, not yet checked.
QByteArray EmbeddedJokesDocument();

// A line with an unreadable "week_start" fails the whole parse; one whose text cleans to nothing is dropped.
QList<TJokeItem> ParseJokeLines(QStringView document);
// The same records read straight from the bytes of a UTF-8 document, failing as ReadUtf8File would on
// bytes that are not well-formed.
QList<TJokeItem> ParseJokeLines(QByteArrayView utf8Document);

// The override jokes.jsonl in the folder "data" beside the executable when that is a file, otherwise
// the compiled-in corpus; never both, and a broken override is not replaced by the compiled-in one.
QList<TJokeItem> LoadJokes(const QString& programFolder);

} // namespace JokeCore
