#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

// The one deterministic generator behind every choice the program makes. A state is seeded from a
// seed text ("weekly|", "daily|" or "jokes|", the installation identifier, the week and a suffix), so
// the same installation, week and corpora always give the same texts.
namespace AstroCore {

using RandomState = qint64;

// Polynomial hash (×131 mod 2^31−1) of the UTF-16 code units; a hash of 0 becomes 1 at the very end.
void SeedRandom(RandomState& state, QStringView seedText);
// One Park–Miller step (×48271 mod 2^31−1); returns the new state.
int NextRandom(RandomState& state);
// A plain remainder of the next value, 0..bound−1; a bound of 0 or less gives 0 and takes no step.
int RandomBelow(RandomState& state, int bound);

// A state seeded from the seed text kind|installation|yyyy-mm-dd|suffix, where kind is "weekly",
// "daily" or "jokes" and the suffix names the sign, the weekday or the joke count.
RandomState SeededForWeek(QStringView kind, const QString& installationId, const QDate& week,
                          QStringView suffix);

// 4, 3, 2 or 1 as the two dates' days of the year lie up to 21, 45, 75 or more days apart,
// measured round the year (366 days in every year).
int SeasonalWeight(const QDate& week, const QDate& itemWeekStart);
// The same from the days of the year, for a pool that weighs every item against one week.
int SeasonalWeightOfDays(int weekDayOfYear, int itemDayOfYear);

} // namespace AstroCore
