#pragma once

#include <QDate>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace MainForm {

class TDialogs;
class TLinkLabel;
class TStatusBox;

// The address the link label opens.
inline constexpr char16_t ProductPage[] = u"https://kelvora.example/";

// The earliest Monday at least six days after Today: the week an editor prepares next.
QDate DefaultWeekMonday(const QDate& Today);

// The program's only window: the week, the output folder and the joke count, the two requests and
// their reports.
class TFormMain : public QWidget
{
    Q_OBJECT

public:
    // Dialogs stay owned by the caller; without them the window uses the toolkit's own.
    explicit TFormMain(TDialogs* Dialogs = nullptr, QWidget* parent = nullptr);
    ~TFormMain() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateControls();
    void FormCreate();

    void ButtonBrowseClick();
    void ButtonGenerateClick();
    void ButtonGenerateJokesClick();
    void EditJokeCountChange();
    void LinkClick();

    void SetStatus(const QString& Text);
    void SetLabelText(QLabel* Label, const QString& Text);
    bool WeekAccepted(const QDate& Week);
    int SettleJokeCount();
    void RunRequest(QPushButton* Button, const QString& RunningText, const QString& ClosingSentence,
                    const std::function<QString()>& Generate);

    std::unique_ptr<TDialogs> m_ownDialogs;
    TDialogs& m_dialogs;

    QLabel* m_LabelDate = nullptr;
    QDateEdit* m_DatePicker = nullptr;
    QLabel* m_Label1 = nullptr;
    QLabel* m_LabelOutput = nullptr;
    QLineEdit* m_EditOutput = nullptr;
    QPushButton* m_ButtonBrowse = nullptr;
    QPushButton* m_ButtonGenerate = nullptr;
    QLabel* m_LabelJokeCount = nullptr;
    QLineEdit* m_EditJokeCount = nullptr;
    QPushButton* m_ButtonGenerateJokes = nullptr;
    TStatusBox* m_MemoStatus = nullptr;
    QLabel* m_LabelCopyright = nullptr;
    QLabel* m_LabelAuthor = nullptr;
    TLinkLabel* m_LabelSites = nullptr;
};

} // namespace MainForm
