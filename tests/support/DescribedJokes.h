#pragma once

#include "jokes/JokeCorpus.h"

#include <QStringList>

namespace TestSupport {

// Jokes as "yyyy-mm-dd text", so that a failed comparison shows which joke of which week differs.
inline QStringList Described(const QList<JokeCore::TJokeItem>& jokes)
{
    QStringList described;
    for (const JokeCore::TJokeItem& joke : jokes)
        described << joke.WeekStart.toString(Qt::ISODate) + u' ' + joke.Text;
    return described;
}

} // namespace TestSupport
