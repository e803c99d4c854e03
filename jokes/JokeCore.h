#pragma once

#include <QDate>
#include <QString>

namespace JokeCore {

// Writes the week's joke file (JokeCount limited to 1..30) into the folder "generated" under
// OutputFolder and returns its path, built from OutputFolder as given. Throws Platform::Error with
// the message to show.
QString GenerateJokesFile(const QString& OutputFolder, int JokeCount, const QDate& Week);

} // namespace JokeCore
