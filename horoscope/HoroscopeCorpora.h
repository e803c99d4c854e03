#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringView>

// The two horoscope corpora in memory: one record per usable line of the document, in document order.
namespace AstroCore {

// One weekly text of one zodiac sign.
struct TWeeklyItem
{
    QDate WeekStart;
    QString Sign;
    QString Text;
};

// One daily text of one weekday.
struct TDailyItem
{
    QDate WeekStart;
    QString DayName;
    QString Text;
};

// A line with an unreadable "week_start" fails the whole parse; one without a name or text is dropped.
QList<TWeeklyItem> ParseWeeklyItems(QStringView document);
QList<TDailyItem> ParseDailyItems(QStringView document);

QList<TWeeklyItem> LoadWeeklyFile(const QString& path);
QList<TDailyItem> LoadDailyFile(const QString& path);

} // namespace AstroCore
