#include "jokes/JokeSelection.h"

#include "horoscope/SeededRandom.h"
#include "horoscope/SelectionPool.h"
#include "platform/TextRules.h"

namespace JokeCore {

QList<TJokeItem> SelectJokes(const QList<TJokeItem>& jokes, int JokeCount, const QString& InstallationId,
                             const QDate& Week)
{
    // The count is part of the seed, so a longer page is a different draw, not an extension.
    AstroCore::RandomState state =
        AstroCore::SeededForWeek(u"jokes", InstallationId, Week, QString::number(JokeCount));
    return AstroCore::DrawFromSelectionPool(
        jokes, Week, state, JokeCount, [](const TJokeItem&) { return true; },
        [](const TJokeItem& entry, const TJokeItem& picked) {
            return Platform::SameTextLatin(entry.Text, picked.Text);
        });
}

} // namespace JokeCore
