#include "platform/Paths.h"
#include "ui/MainForm.h"
#include "ui/ProgramIdentity.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char* argv[])
{
    // Settled before anything else happens, while the executable is surely still where it started.
    Platform::ProgramFolder();

    QApplication application(argc, argv);
    MainForm::SetProgramIdentity();

    // The standard boxes and the folder picker speak the user's language, as the platform's own would.
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);

    MainForm::TFormMain FormMain;
    FormMain.show();
    return QApplication::exec();
}
