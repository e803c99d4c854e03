#include "ui/Dialogs.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>

namespace MainForm {

// The boxes carry no caption of their own: the application's name is what the platform shows.
static QString BoxTitle()
{
    return QGuiApplication::applicationDisplayName();
}

bool TSystemDialogs::Confirm(QWidget* Owner, const QString& Text)
{
    return QMessageBox::question(Owner, BoxTitle(), Text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

void TSystemDialogs::Inform(QWidget* Owner, const QString& Text)
{
    QMessageBox::information(Owner, BoxTitle(), Text);
}

void TSystemDialogs::ShowError(QWidget* Owner, const QString& Text)
{
    QMessageBox::critical(Owner, BoxTitle(), Text);
}

std::optional<QString> TSystemDialogs::PickFolder(QWidget* Owner, const QString& StartFolder)
{
    QFileDialog dialog(Owner);
    dialog.setObjectName(QStringLiteral("FileOpenDialog"));
    // Directory mode refuses a folder that does not exist.
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (!StartFolder.isEmpty())
        dialog.setDirectory(StartFolder);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
}

void TSystemDialogs::OpenUrl(const QUrl& Url)
{
    QDesktopServices::openUrl(Url);
}

} // namespace MainForm
