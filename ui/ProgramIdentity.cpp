#include "ui/ProgramIdentity.h"

#include <QApplication>
#include <QIcon>

namespace MainForm {

void SetProgramIdentity()
{
    QApplication::setApplicationName(QStringLiteral("Kelvora"));
    QApplication::setApplicationDisplayName(QStringLiteral("Kelvora"));
    QApplication::setApplicationVersion(QStringLiteral("1.0.0.0"));
    // Lets the desktop match the window with its launcher entry.
    QApplication::setDesktopFileName(QStringLiteral("kelvora"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/kelvora-256.png")));
}

} // namespace MainForm
