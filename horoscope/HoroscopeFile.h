#pragma once

#include "horoscope/HoroscopeCorpora.h"

#include <QDate>
#include <QList>
#include <QString>

namespace AstroCore {

// Composes the whole horoscope page in memory (variant 1: the twelve signs, variant 2: the seven
// weekdays) and writes it in one go.
void WriteHoroscopeFile(const QString& path, const QList<TWeeklyItem>& weekly, const QList<TDailyItem>& daily,
                        const QDate& Week, const QString& InstallationId);

} // namespace AstroCore
