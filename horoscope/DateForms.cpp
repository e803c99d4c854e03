#include "horoscope/DateForms.h"

namespace AstroCore {

namespace {

QString ZeroPadded(int value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

// The pattern's %1, %2 and %3 receive the year, the month and the day.
QString FormatDate(const QDate& date, const QString& pattern)
{
    return pattern.arg(ZeroPadded(date.year(), 4), ZeroPadded(date.month(), 2), ZeroPadded(date.day(), 2));
}

} // namespace

QString FormatSeedDate(const QDate& date)
{
    return FormatDate(date, QStringLiteral("%1-%2-%3"));
}

QString FormatFileDate(const QDate& date)
{
    return FormatDate(date, QStringLiteral("%1%2%3"));
}

QString FormatHeadingDate(const QDate& date)
{
    return FormatDate(date, QStringLiteral("%3.%2.%1"));
}

} // namespace AstroCore
