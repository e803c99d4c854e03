/*
 * Hashes a seed text into a nonzero Park–Miller state, steps that state to make bounded draws, and
 * weights corpus items by how close their week lies to the target week within the year.
 */
#include "horoscope/SeededRandom.h"

#include "horoscope/DateForms.h"

#include <cstdlib>

namespace AstroCore {

namespace {
constexpr qint64 Modulus = 2147483647;
constexpr qint64 SeedMultiplier = 131;
constexpr qint64 StepMultiplier = 48271;
} // namespace

void SeedRandom(RandomState& state, QStringView seedText)
{
    qint64 hash = 0;
    // Each hash stays below 2^31−1, so hash × 131 plus one UTF-16 unit stays well within qint64.
    for (const QChar unit : seedText)
        hash = (hash * SeedMultiplier + unit.unicode()) % Modulus;
    // The state must never be 0, since a multiplicative step would keep it at 0 forever.
    state = hash <= 0 ? 1 : hash;
}

int NextRandom(RandomState& state)
{
    // The state lies in 1..2^31−2 and the modulus is prime, so the product is never 0 mod 2^31−1.
    // Example: state 1 becomes 48271.
    state = (state * StepMultiplier) % Modulus;
    return int(state);
}

int RandomBelow(RandomState& state, int bound)
{
    if (bound <= 0)
        return 0;
    // Example: after state 1, a bound of 7 gives 48271 % 7 = 6.
    return NextRandom(state) % bound;
}

RandomState SeededForWeek(QStringView kind, const QString& installationId, const QDate& week,
                          QStringView suffix)
{
    const QChar separator = u'|';
    RandomState state = 0;
    SeedRandom(state, kind.toString() + separator + installationId + separator + FormatSeedDate(week) +
                          separator + suffix.toString());
    return state;
}

int SeasonalWeight(const QDate& week, const QDate& itemWeekStart)
{
    return SeasonalWeightOfDays(week.dayOfYear(), itemWeekStart.dayOfYear());
}

int SeasonalWeightOfDays(int weekDayOfYear, int itemDayOfYear)
{
    int distance = std::abs(weekDayOfYear - itemDayOfYear);
    // Folds the distance round the year. Example: days 10 and 360 are 350 apart, which becomes 366
    // − 350 = 16, so the weight is 4.
    if (distance > 183)
        distance = 366 - distance;
    if (distance <= 21)
        return 4;
    if (distance <= 45)
        return 3;
    if (distance <= 75)
        return 2;
    return 1;
}

} // namespace AstroCore
