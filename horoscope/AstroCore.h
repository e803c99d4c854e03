#pragma once

#include <QDate>
#include <QString>

namespace AstroCore {

// Writes the week's horoscope file into the folder "generated" under OutputFolder and returns its
// path, built from OutputFolder as given. Throws Platform::Error with the message to show.
QString GenerateHoroscopeFile(const QString& OutputFolder, const QDate& Week);

} // namespace AstroCore
