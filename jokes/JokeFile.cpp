/*
 * Turns the selected jokes into lines for the generated-file writer.
 */
#include "jokes/JokeFile.h"

#include "horoscope/DateForms.h"
#include "horoscope/GeneratedFiles.h"

#include <QStringList>

namespace JokeCore {

void WriteJokesFile(const QString& path, const QList<TJokeItem>& selection, const QDate& Week)
{
    // The empty line after the heading keeps it apart from the first joke, as each joke's empty
    // line does from the next.
    QStringList lines{QStringLiteral("Анекдоты на неделю с ") + AstroCore::FormatHeadingDate(Week),
                      QString()};
    for (const TJokeItem& joke : selection)
        lines << joke.Text << QString();
    AstroCore::WriteGeneratedFile(path, lines);
}

} // namespace JokeCore
