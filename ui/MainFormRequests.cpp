/*
 * Runs the main form's two generation requests. Each click reads the picked week and asks for
 * confirmation when it is not a Monday. It then hands a generator call to RunRequest, which
 * disables the button, shows a wait cursor and running status, and reports either the returned
 * path or the caught error. The joke request first settles the typed count within 1 to 30, falling
 * back to 20, and writes it back. EditJokeCountChange strips non-digits from the field while
 * keeping the caret in place.
 */
#include "ui/MainForm.h"

#include "horoscope/AstroCore.h"
#include "jokes/JokeCore.h"
#include "platform/Error.h"
#include "platform/TextRules.h"
#include "ui/Dialogs.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace MainForm {

namespace {

const QString NotMondayQuestion =
    QStringLiteral("Выбранная дата не является понедельником. Всё равно продолжить?");
const QString HoroscopeClosing = QStringLiteral("Повторная генерация на эту же дату даст тот же результат.");
const QString JokesClosing =
    QStringLiteral("Повторная генерация на эту же дату и количество даст тот же результат.");

constexpr int DefaultJokeCount = 20;
constexpr int MinJokeCount = 1;
constexpr int MaxJokeCount = 30;

QString SuccessReport(const QString& Path, const QString& ClosingSentence)
{
    // Joined with CRLF into five lines: two fixed lines, the path, a blank line and the closing
    // sentence.
    return QStringList{QStringLiteral("Готово."), QStringLiteral("Файл создан:"), Path, QString(),
                       ClosingSentence}
        .join(QStringLiteral("\r\n"));
}

} // namespace

void TFormMain::ButtonGenerateClick()
{
    const QDate Week = m_DatePicker->date();
    if (!WeekAccepted(Week))
        return;
    // The lambda reads the output folder only when RunRequest calls it, after the running status
    // is shown.
    RunRequest(m_ButtonGenerate, QStringLiteral("Генерация..."), HoroscopeClosing,
               [&] { return AstroCore::GenerateHoroscopeFile(m_EditOutput->text(), Week); });
}

void TFormMain::ButtonGenerateJokesClick()
{
    const QDate Week = m_DatePicker->date();
    if (!WeekAccepted(Week))
        return;
    const int JokeCount = SettleJokeCount();
    RunRequest(m_ButtonGenerateJokes, QStringLiteral("Генерация анекдотов..."), JokesClosing,
               [&] { return JokeCore::GenerateJokesFile(m_EditOutput->text(), JokeCount, Week); });
}

bool TFormMain::WeekAccepted(const QDate& Week)
{
    // The question is asked only for a non-Monday, and a refusal ends the request before anything
    // changes.
    return Week.dayOfWeek() == Qt::Monday || m_dialogs.Confirm(this, NotMondayQuestion);
}

// The count the request uses, shown in the field before the request starts.
int TFormMain::SettleJokeCount()
{
    // Example: text that yields no number gives 20, "45" is clamped to 30 and "0" to 1.
    const int JokeCount =
        std::clamp(Platform::TryTextToInt(m_EditJokeCount->text()).value_or(DefaultJokeCount), MinJokeCount,
                   MaxJokeCount);
    m_EditJokeCount->setText(QString::number(JokeCount));
    return JokeCount;
}

void TFormMain::EditJokeCountChange()
{
    const QString text = m_EditJokeCount->text();
    QString digits;
    for (const QChar unit : text) {
        if (unit >= u'0' && unit <= u'9')
            digits += unit;
    }
    // Only text holding a non-digit is rewritten, so ordinary digit entry leaves the field and
    // caret untouched.
    if (digits == text)
        return;
    // Example: "1a2" with the caret at 2 becomes "12" with the caret at min(2, 2) = 2; a
    // selection's start is used instead of the caret.
    const int caret = m_EditJokeCount->hasSelectedText() ? m_EditJokeCount->selectionStart()
                                                         : m_EditJokeCount->cursorPosition();
    m_EditJokeCount->setText(digits);
    m_EditJokeCount->setCursorPosition(std::min<int>(caret, digits.size()));
}

void TFormMain::RunRequest(QPushButton* Button, const QString& RunningText, const QString& ClosingSentence,
                           const std::function<QString()>& Generate)
{
    const auto reportFailure = [&](const QString& Message) {
        const QString Text = QStringLiteral("Ошибка: ") + Message;
        SetStatus(Text);
        m_dialogs.ShowError(this, Text);
    };
    // Disabling the focused button passes the focus on to the next control, where a key meant for the
    // button would change the joke count or go unheeded; it comes back once the request is over.
    const bool buttonHadFocus = focusWidget() == Button;
    try {
        Button->setEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        SetStatus(RunningText);
        const QString Path = Generate();
        SetStatus(SuccessReport(Path, ClosingSentence));
        m_dialogs.Inform(this, QStringLiteral("Готово!"));
    } catch (const Platform::Error& error) {
        reportFailure(error.message());
    } catch (const std::exception& error) {
        reportFailure(QString::fromUtf8(error.what()));
    }
    // Back to the default cursor, not to whatever was set before the click.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    // Reached after both success and a caught failure, so the button can be used again.
    Button->setEnabled(true);
    if (buttonHadFocus)
        Button->setFocus();
}

} // namespace MainForm
