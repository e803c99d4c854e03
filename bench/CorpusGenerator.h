#pragma once

#include <QByteArray>

// Corpus documents of the shipped corpora's shape at the size of the production corpora: the same
// record counts, weeks and text lengths, in the exact line layout of corpora/*.jsonl. The texts are
// made from a fixed word list with a fixed seed, so every run measures the same bytes.
namespace Bench {

// 12 signs × 274 Mondays between 2011-01-03 and 2026-07-13, texts of 232 to 627 code units.
QByteArray GenerateWeeklyDocument();
// 1,892 records over the same 274 weeks, 5 to 7 a week and at most one per weekday, 111 to 627 units.
QByteArray GenerateDailyDocument();
// 5,104 distinct jokes over 223 Mondays between 2019-02-04 and 2026-03-23, 1 to 36 a week,
// 15 to 2,275 units.
QByteArray GenerateJokeDocument();

} // namespace Bench
