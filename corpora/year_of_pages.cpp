// Writes the pages an editor would print over a run of weeks, through the program's own readers,
// composers and file writers, so that the shipped documents can be read and measured as printed.
//
//     year_of_pages CORPORA_DIR OUT_DIR FIRST_MONDAY WEEKS JOKE_COUNT INSTALLATION_ID...
//
// For every identifier (numbered from 0 in the order given) and every week it writes
// OUT_DIR/<number>/astro_<yyyy-mm-dd>.txt and OUT_DIR/<number>/jokes_<yyyy-mm-dd>.txt.

#include "horoscope/HoroscopeCorpora.h"
#include "horoscope/HoroscopeFile.h"
#include "jokes/JokeCorpus.h"
#include "jokes/JokeFile.h"
#include "jokes/JokeSelection.h"
#include "platform/Files.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <exception>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 7) {
        std::fputs(
            "usage: year_of_pages CORPORA_DIR OUT_DIR FIRST_MONDAY WEEKS JOKE_COUNT INSTALLATION_ID...\n",
            stderr);
        return 2;
    }
    try {
        const QString corpora = args[1] + u'/';
        const QDate first = QDate::fromString(args[3], Qt::ISODate);
        const int weeks = args[4].toInt();
        const int jokeCount = args[5].toInt();
        const auto weekly = AstroCore::LoadWeeklyFile(corpora + QStringLiteral("weekly_horoscopes.jsonl"));
        const auto daily = AstroCore::LoadDailyFile(corpora + QStringLiteral("daily_horoscopes.jsonl"));
        const auto jokes =
            JokeCore::ParseJokeLines(Platform::ReadFileBytes(corpora + QStringLiteral("jokes.jsonl")));
        for (qsizetype id = 6; id < args.size(); ++id) {
            const QString folder = args[2] + u'/' + QString::number(id - 6) + u'/';
            QDir().mkpath(folder);
            for (int i = 0; i < weeks; ++i) {
                const QDate week = first.addDays(7 * i);
                const QString date = week.toString(Qt::ISODate);
                AstroCore::WriteHoroscopeFile(folder + QStringLiteral("astro_") + date +
                                                  QStringLiteral(".txt"),
                                              weekly, daily, week, args[id]);
                JokeCore::WriteJokesFile(folder + QStringLiteral("jokes_") + date + QStringLiteral(".txt"),
                                         JokeCore::SelectJokes(jokes, jokeCount, args[id], week), week);
            }
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "year_of_pages: %s\n", error.what());
        return 1;
    }
    return 0;
}
