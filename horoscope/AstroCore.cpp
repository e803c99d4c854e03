#include "horoscope/AstroCore.h"

#include "horoscope/DateForms.h"
#include "horoscope/EmbeddedCorpus.h"
#include "horoscope/GeneratedFiles.h"
#include "horoscope/HoroscopeFile.h"
#include "horoscope/InstallationId.h"
#include "platform/Paths.h"

namespace AstroCore {

QString GenerateHoroscopeFile(const QString& OutputFolder, const QDate& Week)
{
    const QString programFolder = Platform::ProgramFolder();
    // The identifier comes first, before anything of this request is made on disk.
    const QString installationId = GetInstallationId(programFolder);
    const QString dataFolder = DataFolder(programFolder);
    const QString outputFolder = MakeOutputFolderOfRun(OutputFolder);

    // An override file replaces its compiled-in corpus entirely, and a broken one is no reason to
    // fall back: the editor asked for that file.
    const QString weeklyOverride = dataFolder + QStringLiteral("weekly_horoscopes.jsonl");
    const QList<TWeeklyItem> weekly = Platform::FileExists(weeklyOverride)
                                          ? LoadWeeklyFile(weeklyOverride)
                                          : ParseWeeklyItems(EmbeddedWeeklyDocument());
    const QString dailyOverride = dataFolder + QStringLiteral("daily_horoscopes.jsonl");
    const QList<TDailyItem> daily = Platform::FileExists(dailyOverride)
                                        ? LoadDailyFile(dailyOverride)
                                        : ParseDailyItems(EmbeddedDailyDocument());

    const QString path =
        outputFolder + QStringLiteral("astro_") + FormatFileDate(Week) + QStringLiteral(".txt");
    WriteHoroscopeFile(path, weekly, daily, Week, installationId);
    return path;
}

} // namespace AstroCore
