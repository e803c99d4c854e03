#pragma once

#include <QString>
#include <QStringList>

// What the horoscope and joke requests share about the files around them.
namespace AstroCore {

// The folder "data" beside the executable, where override corpora are looked for.
QString DataFolder(const QString& programFolder);
// OutputFolder, the folder "generated" under it, ending with the delimiter; created together with
// every missing folder above it. Whether that worked shows when the file is written.
QString MakeOutputFolderOfRun(const QString& OutputFolder);
// The lines, each ending with CR LF, written in one go as UTF-8 behind a byte-order mark.
void WriteGeneratedFile(const QString& path, const QStringList& lines);

} // namespace AstroCore
