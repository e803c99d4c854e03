#pragma once

#include <QDate>
#include <QString>

// The fixed digit patterns in which the program writes dates, whatever the locale.
namespace AstroCore {

// "yyyy-mm-dd", as in the seed texts.
QString FormatSeedDate(const QDate& date);
// "yyyymmdd", as in the names of the generated files.
QString FormatFileDate(const QDate& date);
// "dd.mm.yyyy", as in the first line of the generated files.
QString FormatHeadingDate(const QDate& date);

} // namespace AstroCore
