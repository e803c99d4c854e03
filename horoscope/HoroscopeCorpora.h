#pragma once

#include <QByteArrayView>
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
// The same records read straight from the bytes of a UTF-8 document (a leading byte-order mark kept as
// part of the first line, as ReadUtf8File keeps it), which fails as ReadUtf8File would on bytes that are
// not well-formed.
QList<TWeeklyItem> ParseWeeklyItems(QByteArrayView utf8Document);
QList<TDailyItem> ParseDailyItems(QByteArrayView utf8Document);

QList<TWeeklyItem> LoadWeeklyFile(const QString& path);
QList<TDailyItem> LoadDailyFile(const QString& path);

} // namespace AstroCore
