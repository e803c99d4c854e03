#pragma once

#include "horoscope/SeededRandom.h"

#include <QDate>
#include <QList>

// The weighted draw shared by the horoscope paragraphs and the joke page. Every eligible item stands
// in the pool as many times in a row as its seasonal weight, so texts from the same time of year as
// the target week are more likely; a drawn item takes every entry of its group out of the pool, so
// no group is drawn twice.
namespace AstroCore {

template <typename Item, typename IsEligible, typename SameGroup>
QList<Item> DrawFromSelectionPool(const QList<Item>& items, const QDate& week, RandomState& state, int cap,
                                  IsEligible isEligible, SameGroup sameGroup)
{
    // The week's day of the year once, not again for every item.
    const int weekDayOfYear = week.dayOfYear();
    QList<const Item*> pool;
    for (const Item& item : items) {
        if (!isEligible(item))
            continue;
        for (int copies = SeasonalWeightOfDays(weekDayOfYear, item.WeekStart.dayOfYear()); copies > 0;
             --copies)
            pool.append(&item);
    }

    QList<Item> drawn;
    while (drawn.size() < cap && !pool.isEmpty()) {
        const Item& picked = *pool[RandomBelow(state, int(pool.size()))];
        drawn.append(picked);
        pool.removeIf([&](const Item* entry) { return sameGroup(*entry, picked); });
    }
    return drawn;
}

} // namespace AstroCore
