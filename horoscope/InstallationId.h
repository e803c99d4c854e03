#pragma once

#include <QString>

namespace AstroCore {

// The identifier of this installation that every seed text holds, so that one installation repeats
// its texts while others differ. Read from ostrel.id in the program's folder, made there as a new
// GUID when missing or blank, and kept in the per-user folder when the program's folder may not be
// written. Requests of several instances that find no identifier at the same moment all use the one
// stored first. An identifier file that exists but cannot be read fails the request.
QString GetInstallationId(const QString& ProgramFolder);

} // namespace AstroCore
