#include "jokes/JokeCorpus.h"

#include "horoscope/CorpusReader.h"
#include "horoscope/EmbeddedCorpus.h"
#include "horoscope/GeneratedFiles.h"
#include "jokes/JokeEmbeddedData.h"
#include "platform/Paths.h"

namespace JokeCore {

QString EmbeddedJokesText()
{
    return AstroCore::DecodeEmbeddedCorpus(JokeEmbeddedData::JokeChunks);
}

QList<TJokeItem> ParseJokeLines(QStringView document)
{
    const AstroCore::FieldKey textKey(u"text");
    QList<TJokeItem> jokes;
    AstroCore::ForEachDatedLine(document, [&](QStringView line, const QDate& weekStart) {
        QString text = AstroCore::NormalizeText(AstroCore::JsonStringField(line, textKey));
        if (!text.isEmpty())
            jokes.append(TJokeItem{weekStart, std::move(text)});
    });
    return jokes;
}

QList<TJokeItem> LoadJokes(const QString& programFolder)
{
    const QString overridePath = AstroCore::DataFolder(programFolder) + QStringLiteral("jokes.jsonl");
    if (Platform::FileExists(overridePath))
        return ParseJokeLines(AstroCore::ReadUtf8File(overridePath));
    return ParseJokeLines(EmbeddedJokesText());
}

} // namespace JokeCore
