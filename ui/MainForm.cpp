#include "ui/MainForm.h"

#include "jokes/JokeEmbeddedData.h"
#include "platform/Paths.h"
#include "platform/TextRules.h"
#include "ui/DatePicker.h"
#include "ui/Dialogs.h"
#include "ui/LinkLabel.h"
#include "ui/StatusBox.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace MainForm {

namespace {

constexpr int ClientWidth = 620;
constexpr int ClientHeight = 363;
constexpr int LabelHeight = 15;
constexpr int LabelDateLeft = 24;
constexpr int DatePickerLeft = 128;

const QString DateCaption = QStringLiteral("Понедельник недели");

// Segoe UI where the system has it, elsewhere the system's own sans-serif, at a 12-pixel character
// height. A font wider than the layout was drawn for is narrowed until the date caption ends before
// the date picker, which would otherwise cover its last letters.
QFont FormFont()
{
    const QString segoe = QStringLiteral("Segoe UI");
    QFont font = QFontDatabase::hasFamily(segoe) ? QFont(segoe)
                                                 : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(12);
    const int room = DatePickerLeft - LabelDateLeft - 4;
    const int width = QFontMetrics(font).horizontalAdvance(DateCaption);
    if (width > room)
        font.setStretch(std::max<int>(QFont::ExtraCondensed, 100 * room / width));
    return font;
}

template <typename TControl>
TControl* Place(QWidget* Form, const char* Name, int Left, int Top, int Width, int Height)
{
    auto* control = new TControl(Form);
    control->setObjectName(QLatin1String(Name));
    control->setGeometry(Left, Top, Width, Height);
    return control;
}

// A label's width follows its caption, so it is only placed here and sized when the caption is set.
template <typename TLabel = QLabel> TLabel* PlaceLabel(QWidget* Form, const char* Name, int Left, int Top)
{
    return Place<TLabel>(Form, Name, Left, Top, 0, LabelHeight);
}

} // namespace

QDate DefaultWeekMonday(const QDate& Today)
{
    const int d = Today.dayOfWeek();
    const int offset = d <= 2 ? 8 - d : 15 - d;
    return Today.addDays(offset);
}

TFormMain::TFormMain(TDialogs* Dialogs, QWidget* parent)
    : QWidget(parent), m_ownDialogs(Dialogs ? nullptr : std::make_unique<TSystemDialogs>()),
      m_dialogs(Dialogs ? *Dialogs : *m_ownDialogs)
{
    CreateControls();
    FormCreate();
}

TFormMain::~TFormMain() = default;

// The fixed layout of the window: every control at its place and size, in tab order.
void TFormMain::CreateControls()
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(ClientWidth, ClientHeight);
    setFont(FormFont());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    m_LabelDate = PlaceLabel(this, "LabelDate", LabelDateLeft, 24);
    m_DatePicker = Place<TDatePicker>(this, "DatePicker", DatePickerLeft, 24, 186, 23);
    m_Label1 = PlaceLabel(this, "Label1", 360, 24);
    m_LabelOutput = PlaceLabel(this, "LabelOutput", 24, 56);
    m_EditOutput = Place<QLineEdit>(this, "EditOutput", 24, 77, 470, 23);
    m_ButtonBrowse = Place<QPushButton>(this, "ButtonBrowse", 508, 76, 88, 25);
    m_ButtonGenerate = Place<QPushButton>(this, "ButtonGenerate", 24, 124, 180, 32);
    // Drawn as the default button because Enter in the fields starts its request (keyPressEvent).
    m_ButtonGenerate->setDefault(true);
    m_LabelJokeCount = PlaceLabel(this, "LabelJokeCount", 226, 131);
    m_EditJokeCount = Place<QLineEdit>(this, "EditJokeCount", 314, 128, 52, 23);
    m_EditJokeCount->setText(QStringLiteral("20"));
    m_ButtonGenerateJokes = Place<QPushButton>(this, "ButtonGenerateJokes", 388, 125, 180, 28);
    m_MemoStatus = Place<TStatusBox>(this, "MemoStatus", 24, 188, 572, 68);
    m_LabelCopyright = PlaceLabel(this, "LabelCopyright", 24, 272);
    m_LabelAuthor = PlaceLabel(this, "LabelAuthor", 24, 293);
    m_LabelSites = PlaceLabel<TLinkLabel>(this, "LabelSites", 24, 314);

    QWidget::setTabOrder(m_DatePicker, m_EditOutput);
    QWidget::setTabOrder(m_EditOutput, m_ButtonBrowse);
    QWidget::setTabOrder(m_ButtonBrowse, m_ButtonGenerate);
    QWidget::setTabOrder(m_ButtonGenerate, m_EditJokeCount);
    QWidget::setTabOrder(m_EditJokeCount, m_ButtonGenerateJokes);
    QWidget::setTabOrder(m_ButtonGenerateJokes, m_MemoStatus);

    connect(m_ButtonBrowse, &QPushButton::clicked, this, &TFormMain::ButtonBrowseClick);
    connect(m_ButtonGenerate, &QPushButton::clicked, this, &TFormMain::ButtonGenerateClick);
    connect(m_EditJokeCount, &QLineEdit::textChanged, this, &TFormMain::EditJokeCountChange);
    connect(m_ButtonGenerateJokes, &QPushButton::clicked, this, &TFormMain::ButtonGenerateJokesClick);
}

void TFormMain::FormCreate()
{
    setWindowTitle(QStringLiteral("Kelvora"));

    SetLabelText(m_LabelDate, DateCaption);
    SetLabelText(m_LabelOutput, QStringLiteral("Папка вывода"));
    m_ButtonBrowse->setText(QStringLiteral("Выбрать..."));
    m_ButtonGenerate->setText(QStringLiteral("Сгенерировать гороскоп"));
    SetLabelText(m_LabelJokeCount, QStringLiteral("Анекдотов"));
    m_ButtonGenerateJokes->setText(QStringLiteral("Сгенерировать анекдоты"));

    SetLabelText(m_LabelCopyright, QStringLiteral("© Kelvora"));
    SetLabelText(m_LabelAuthor, QStringLiteral("Kelvora — генератор недельной полосы"));
    SetLabelText(m_LabelSites, QStringLiteral("kelvora.example"));

    QPalette linkPalette = m_LabelSites->palette();
    linkPalette.setColor(QPalette::WindowText, Qt::blue);
    m_LabelSites->setPalette(linkPalette);
    m_LabelSites->setCursor(Qt::PointingHandCursor);
    connect(m_LabelSites, &TLinkLabel::clicked, this, &TFormMain::LinkClick);

    // The size of the corpus compiled into this executable; an override file does not change it.
    SetLabelText(m_Label1,
                 QStringLiteral("Анекдотов в базе: ") + QString::number(JokeEmbeddedData::JokeRecordCount));

    m_DatePicker->setDate(DefaultWeekMonday(QDate::currentDate()));
    m_EditOutput->setText(Platform::ProgramFolder());
    SetStatus(QStringLiteral("Выберите дату понедельника и нужное действие."));
}

void TFormMain::SetLabelText(QLabel* Label, const QString& Text)
{
    Label->setText(Text);
    Label->resize(Label->sizeHint().width(), LabelHeight);
}

void TFormMain::SetStatus(const QString& Text)
{
    QStringList lines;
    for (const QStringView line : Platform::SplitLines(Text))
        lines << line.toString();
    m_MemoStatus->ShowLines(lines);
    // The window handles no events while a generator runs, so the running text is drawn now or never.
    m_MemoStatus->repaint();
}

void TFormMain::ButtonBrowseClick()
{
    if (const std::optional<QString> folder = m_dialogs.PickFolder(this, m_EditOutput->text()))
        m_EditOutput->setText(Platform::IncludeTrailingPathDelimiter(*folder));
}

void TFormMain::LinkClick()
{
    m_dialogs.OpenUrl(QUrl(QString::fromUtf16(ProductPage)));
}

// Enter works as in a dialog: a focused button clicks itself, the edit fields and the date picker
// click the default button, which is the horoscope request.
void TFormMain::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || focusWidget() == m_MemoStatus) {
        QWidget::keyPressEvent(event);
        return;
    }
    auto* focusedButton = qobject_cast<QPushButton*>(focusWidget());
    (focusedButton ? focusedButton : m_ButtonGenerate)->click();
}

} // namespace MainForm
