/*
 * Turns the joke document into records. LoadJokes takes the override file's bytes when that file
 * exists and otherwise inflates the compiled-in chunks; either way the bytes go through one
 * template shared by both ParseJokeLines overloads. That template reads the text field of every
 * dated line, normalises it, and keeps it with its week start only when something is left.
 */
#include "jokes/JokeCorpus.h"

#include "horoscope/CorpusReader.h"
#include "horoscope/EmbeddedCorpus.h"
#include "horoscope/GeneratedFiles.h"
#include "jokes/JokeEmbeddedData.h"
#include "platform/Files.h"
#include "platform/Paths.h"

namespace JokeCore {

QString EmbeddedJokesText()
{
    return AstroCore::DecodeEmbeddedCorpus(JokeEmbeddedData::JokeChunks);
}

QByteArray EmbeddedJokesDocument()
{
    return AstroCore::InflateEmbeddedCorpus(JokeEmbeddedData::JokeChunks);
}

namespace {

template <typename View> QList<TJokeItem> ParseJokesOf(View document)
{
    // Built once per parse, so the quoted key is not rebuilt for each line.
    const AstroCore::FieldKey textKey(u"text");
    QList<TJokeItem> jokes;
    AstroCore::ForEachDatedLine(document, [&](View line, const QDate& weekStart) {
        QString text = AstroCore::NormalizeText(AstroCore::JsonStringField(line, textKey));
        if (!text.isEmpty())
            jokes.append(TJokeItem{weekStart, std::move(text)});
    });
    return jokes;
}

} // namespace

QList<TJokeItem> ParseJokeLines(QStringView document)
{
    return ParseJokesOf(document);
}

QList<TJokeItem> ParseJokeLines(QByteArrayView utf8Document)
{
    return ParseJokesOf(utf8Document);
}

QList<TJokeItem> LoadJokes(const QString& programFolder)
{
    const QString overridePath = AstroCore::DataFolder(programFolder) + QStringLiteral("jokes.jsonl");
    if (Platform::FileExists(overridePath))
        return ParseJokeLines(Platform::ReadFileBytes(overridePath));
    return ParseJokeLines(EmbeddedJokesDocument());
}

} // namespace JokeCore
