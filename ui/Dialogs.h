#pragma once

#include <QString>
#include <QUrl>

#include <optional>

class QWidget;

namespace MainForm {

// Everything the window asks of the user or hands to the desktop goes through here, so a test can
// answer in the user's place while the window itself stays real.
class TDialogs
{
public:
    virtual ~TDialogs() = default;

    // A question with the buttons Yes and No; true only for Yes.
    virtual bool Confirm(QWidget* Owner, const QString& Text) = 0;
    // An information box with the button OK; returns once it is closed.
    virtual void Inform(QWidget* Owner, const QString& Text) = 0;
    // An error box with the button OK; returns once it is closed.
    virtual void ShowError(QWidget* Owner, const QString& Text) = 0;
    // The folder picker, opened in StartFolder where that names a folder; the chosen existing
    // folder in native form, nothing when the user cancels.
    virtual std::optional<QString> PickFolder(QWidget* Owner, const QString& StartFolder) = 0;
    // Asks the desktop to open the address in the default browser; whether it could is not reported.
    virtual void OpenUrl(const QUrl& Url) = 0;
};

// The toolkit's standard message boxes and folder picker, and the desktop's browser.
class TSystemDialogs final : public TDialogs
{
public:
    bool Confirm(QWidget* Owner, const QString& Text) override;
    void Inform(QWidget* Owner, const QString& Text) override;
    void ShowError(QWidget* Owner, const QString& Text) override;
    std::optional<QString> PickFolder(QWidget* Owner, const QString& StartFolder) override;
    void OpenUrl(const QUrl& Url) override;
};

} // namespace MainForm
