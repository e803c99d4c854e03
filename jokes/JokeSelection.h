#pragma once

#include "jokes/JokeCorpus.h"

#include <QDate>
#include <QList>
#include <QString>

namespace JokeCore {

// Up to JokeCount jokes in draw order, seasonally weighted and seeded by installation, week and count,
// so the same request always gives the same page. Texts equal but for Latin letter case count as one
// joke; fewer come back only when the corpus runs out of distinct texts.
QList<TJokeItem> SelectJokes(const QList<TJokeItem>& jokes, int JokeCount, const QString& InstallationId,
                             const QDate& Week);

} // namespace JokeCore
