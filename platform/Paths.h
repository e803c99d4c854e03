#pragma once

#include <QChar>
#include <QString>

namespace Platform {

// The folder delimiter of this operating system: "/" here, "\" on Windows.
QChar PathDelimiter() noexcept;
// Paths of this many code units or more are refused before the file system is asked.
qsizetype MaxPathLength() noexcept;

// Appends the delimiter only when the path does not already end with it; an empty path becomes
// the bare delimiter.
QString IncludeTrailingPathDelimiter(const QString& path);
// Everything up to and including the last delimiter (or drive colon); empty when there is none.
QString FolderOfPath(const QString& path);
// The absolute, cleaned form of a path, written with the native delimiter.
QString FullPath(const QString& path);

// The real folder of the running executable, ending with the delimiter. Settled on the first call,
// which the program makes as it starts, and kept for the life of the process.
QString ProgramFolder();
// The real path of the running executable file as the system reports it now.
QString RunningExecutablePath();
// The per-user settings folder that holds the program's per-user files; empty when the environment
// names none.
QString PerUserSettingsFolder();

// True only for an existing file: a folder of that name does not count.
bool FileExists(const QString& path);
// Creates the folder and every missing folder above it; false when that fails.
bool ForceDirectories(const QString& path);

} // namespace Platform
