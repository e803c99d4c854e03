#pragma once

#include "horoscope/HoroscopeCorpora.h"
#include "horoscope/SeededRandom.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringView>

#include <array>

// Composing the paragraphs of the horoscope page from sentences of corpus texts written for the same
// sign or weekday in other weeks. Each paragraph seeds its own generator, so it depends only on the
// corpus, the week, the installation and its sign or weekday.
namespace AstroCore {

// The signs as the corpus names them, and their headings in the same order.
inline constexpr std::array<QStringView, 12> SignNames = {
    u"Овен", u"Телец",    u"Близнецы", u"Рак",     u"Лев",     u"Дева",
    u"Весы", u"Скорпион", u"Стрелец",  u"Козерог", u"Водолей", u"Рыбы",
};
inline constexpr std::array<QStringView, 12> SignHeadings = {
    u"ОВЕН (21.03-20.04).",    u"ТЕЛЕЦ (21.04-21.05).",    u"БЛИЗНЕЦЫ (22.05-21.06).",
    u"РАК (22.06-23.07).",     u"ЛЕВ (24.07-23.08).",      u"ДЕВА (24.08-23.09).",
    u"ВЕСЫ (24.09-23.10).",    u"СКОРПИОН (24.10-22.11).", u"СТРЕЛЕЦ (23.11-21.12).",
    u"КОЗЕРОГ (22.12-20.01).", u"ВОДОЛЕЙ (21.01-19.02).",  u"РЫБЫ (20.02-20.03).",
};
inline constexpr std::array<QStringView, 7> DayNames = {
    u"Понедельник", u"Вторник", u"Среда", u"Четверг", u"Пятница", u"Суббота", u"Воскресенье",
};

// Up to four (weekly) or three (daily) items of the sign or weekday, at most one per week, in draw order.
QList<TWeeklyItem> SelectWeeklyItems(const QList<TWeeklyItem>& Items, QStringView SignName,
                                     RandomState& State, const QDate& Week);
QList<TDailyItem> SelectDailyItems(const QList<TDailyItem>& Items, QStringView DayName, RandomState& State,
                                   const QDate& Week);

// A weekday name in lower case other than Exclude.
QString PickDayName(RandomState& State, QStringView Exclude);

// The sign's heading, up to five sentences, and the favourable and unfavourable weekdays.
QString ComposeWeeklyParagraph(const QList<TWeeklyItem>& Items, QStringView SignName, QStringView SignHeading,
                               const QDate& Week, const QString& InstallationId);
// Up to four sentences for the weekday; empty when the corpus has none.
QString ComposeDailyParagraph(const QList<TDailyItem>& Items, QStringView DayName,
                              const QString& InstallationId, const QDate& Week);

} // namespace AstroCore
