/*
 * Builds the paths of the data and output folders, creating the output folder on the way, and
 * joins a page's lines into one UTF-8 file that is written in a single call.
 */
#include "horoscope/GeneratedFiles.h"

#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Utf8.h"

namespace AstroCore {

using Platform::IncludeTrailingPathDelimiter;

QString DataFolder(const QString& programFolder)
{
    return IncludeTrailingPathDelimiter(programFolder) + QStringLiteral("data") + Platform::PathDelimiter();
}

QString MakeOutputFolderOfRun(const QString& OutputFolder)
{
    const QString folder =
        IncludeTrailingPathDelimiter(OutputFolder) + QStringLiteral("generated") + Platform::PathDelimiter();
    Platform::ForceDirectories(folder);
    return folder;
}

void WriteGeneratedFile(const QString& path, const QStringList& lines)
{
    // Every line gets CR LF, the last one included, so the file ends with a line break.
    const QString lineEnd = QStringLiteral("\r\n");
    QString text;
    for (const QString& line : lines)
        text += line + lineEnd;
    Platform::WriteFileBytes(path, Platform::EncodeUtf8WithBom(text));
}

} // namespace AstroCore
