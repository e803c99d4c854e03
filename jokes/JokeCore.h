#pragma once

#include "horoscope/DateForms.h"

#include <QDate>
#include <QString>

namespace JokeCore {

// "dd.mm.yyyy", the date of the joke file's heading; one routine for both generated files.
using AstroCore::FormatHeadingDate;

// Writes the week's joke file (JokeCount limited to 1..30) into the folder "generated" under
// OutputFolder and returns its path, built from OutputFolder as given. Throws Platform::Error with
// the message to show.
QString GenerateJokesFile(const QString& OutputFolder, int JokeCount, const QDate& Week);

} // namespace JokeCore
