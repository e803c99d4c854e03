/*
 * Lays out the whole horoscope page: a heading with the week's date, then variant 1 with one
 * paragraph per sign in SignNames order, a separator line, then variant 2 with each weekday's name
 * above its paragraph. Each block is followed by a blank line, and all the lines go to
 * WriteGeneratedFile at once.
 */
#include "horoscope/HoroscopeFile.h"

#include "horoscope/DateForms.h"
#include "horoscope/GeneratedFiles.h"
#include "horoscope/ParagraphComposer.h"
#include "horoscope/SentenceTools.h"

namespace AstroCore {

void WriteHoroscopeFile(const QString& path, const QList<TWeeklyItem>& weekly, const QList<TDailyItem>& daily,
                        const QDate& Week, const QString& InstallationId)
{
    QStringList lines{QStringLiteral("Астропрогноз на неделю с ") + FormatHeadingDate(Week), QString(),
                      QStringLiteral("Вариант 1"), QString()};
    for (std::size_t i = 0; i < SignNames.size(); ++i)
        lines << ComposeWeeklyParagraph(weekly, SignNames[i], SignHeadings[i], Week, InstallationId)
              << QString();
    lines << QStringLiteral("------------") << QString() << QStringLiteral("Вариант 2") << QString();
    for (const QStringView dayName : DayNames) {
        // A weekday paragraph stands alone on the page, so no opener may point back to anything.
        const QString paragraph = ComposeDailyParagraph(daily, dayName, InstallationId, Week);
        // ComposeDailyParagraph has already removed one connector. This call removes a second one
        // if it follows, then a leading "but" opener, and capitalizes what is left.
        lines << dayName.toString() << RemoveLeadingBut(RemoveLeadingConnector(paragraph)) << QString();
    }
    WriteGeneratedFile(path, lines);
}

} // namespace AstroCore
