#include "jokes/JokeCore.h"

#include "horoscope/DateForms.h"
#include "horoscope/GeneratedFiles.h"
#include "horoscope/InstallationId.h"
#include "jokes/JokeCorpus.h"
#include "jokes/JokeFile.h"
#include "jokes/JokeSelection.h"
#include "platform/Paths.h"

namespace JokeCore {

namespace {

constexpr int MinJokeCount = 1;
constexpr int MaxJokeCount = 30;

} // namespace

QString GenerateJokesFile(const QString& OutputFolder, int JokeCount, const QDate& Week)
{
    // The limited count is what the seed holds, so asking for 100 writes the same page as 30.
    if (JokeCount < MinJokeCount)
        JokeCount = MinJokeCount;
    if (JokeCount > MaxJokeCount)
        JokeCount = MaxJokeCount;

    const QString programFolder = Platform::ProgramFolder();
    // The identifier comes first, before anything of this request is made on disk.
    const QString installationId = AstroCore::GetInstallationId(programFolder);
    const QString outputFolder = AstroCore::MakeOutputFolderOfRun(OutputFolder);

    const QList<TJokeItem> jokes = LoadJokes(programFolder);
    const QList<TJokeItem> selection = SelectJokes(jokes, JokeCount, installationId, Week);

    const QString path =
        outputFolder + QStringLiteral("jokes_") + AstroCore::FormatFileDate(Week) + QStringLiteral(".txt");
    WriteJokesFile(path, selection, Week);
    return path;
}

} // namespace JokeCore
