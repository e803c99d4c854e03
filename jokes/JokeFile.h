#pragma once

#include "jokes/JokeCorpus.h"

#include <QDate>
#include <QList>
#include <QString>

namespace JokeCore {

// Composes the joke page in memory (the heading, then each joke followed by an empty line) and
// writes it in one go.
void WriteJokesFile(const QString& path, const QList<TJokeItem>& selection, const QDate& Week);

} // namespace JokeCore
