/*
 * Drives the main window through its controls, found by object name, with a scripted TDialogs
 * answering the confirmations, reports, folder picker and URL opening while recording every
 * question asked. The tests cover captions, default values, fixed size, tab order, icon, drawing
 * at several scales, the link label, filtering and settling of the joke count, the question for
 * non-Monday dates, success and failure reports, focus after a request, Enter, and browsing. init
 * gives each test a fresh temporary output folder. cleanup removes what requests leave in the
 * program folder and unwinds override cursors, so that tests do not affect one another. The last
 * two tests pass no TDialogs and answer the toolkit's boxes with a timer that watches for the
 * active modal widget.
 */
#include "horoscope/AstroCore.h"
#include "jokes/JokeCore.h"
#include "jokes/JokeEmbeddedData.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "ui/Dialogs.h"
#include "ui/MainForm.h"
#include "ui/ProgramIdentity.h"

#include "TestFiles.h"

#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>

#include <functional>

using MainForm::TFormMain;

using namespace TestSupport;

namespace {

// The status text before any request; a declined request must leave the box showing exactly this.
const QString Greeting = QStringLiteral("Выберите дату понедельника и нужное действие.");
const QString NotMondayQuestion =
    QStringLiteral("Выбранная дата не является понедельником. Всё равно продолжить?");
const QString HoroscopeClosing = QStringLiteral("Повторная генерация на эту же дату даст тот же результат.");
const QString JokesClosing =
    QStringLiteral("Повторная генерация на эту же дату и количество даст тот же результат.");

// Monday is the normal week start, while Thursday makes every request ask the non-Monday question
// first.
const QDate Monday(2025, 3, 10);
const QDate Thursday(2025, 3, 13);

// Answers in the user's place and notes every question the window asked.
class TScriptedDialogs final : public MainForm::TDialogs
{
public:
    // Starts false, so a non-Monday request is declined unless a test answers yes.
    bool ConfirmAnswer = false;
    // An empty optional stands for the user cancelling the picker.
    std::optional<QString> FolderAnswer;
    // Runs while a report box would be open: the request has not yet given the window back.
    std::function<void()> WhileReportOpen;

    // Each call is noted in order with a prefix naming its kind, so one QCOMPARE checks the whole
    // exchange.
    QStringList Asked;
    // The start folder the window passed, which browseSetsFolderWithOneDelimiter compares with the
    // field text.
    QString StartFolder;
    QList<QUrl> OpenedUrls;

    bool Confirm(QWidget*, const QString& Text) override
    {
        Asked << QStringLiteral("confirm: ") + Text;
        return ConfirmAnswer;
    }
    void Inform(QWidget*, const QString& Text) override
    {
        Asked << QStringLiteral("inform: ") + Text;
        if (WhileReportOpen)
            WhileReportOpen();
    }
    void ShowError(QWidget*, const QString& Text) override
    {
        Asked << QStringLiteral("error: ") + Text;
        if (WhileReportOpen)
            WhileReportOpen();
    }
    std::optional<QString> PickFolder(QWidget*, const QString& Start) override
    {
        Asked << QStringLiteral("pick folder");
        StartFolder = Start;
        return FolderAnswer;
    }
    // Only records the address, so no browser is ever opened.
    void OpenUrl(const QUrl& Url) override { OpenedUrls << Url; }
};

// The window as a user meets it, its controls found by name.
struct TWindow
{
    explicit TWindow(MainForm::TDialogs* dialogs) : Form(dialogs)
    {
        // Appends each new memo text, skipping empty text and repeats of the last entry. Clearing
        // and then writing the box therefore adds one entry, which is why a successful request
        // leaves exactly two.
        QObject::connect(Memo, &QTextEdit::textChanged, [this] {
            const QString text = Memo->toPlainText();
            // value() on an out-of-range index gives an empty string, so the first non-empty text
            // is always added.
            if (!text.isEmpty() && StatusHistory.value(StatusHistory.size() - 1) != text)
                StatusHistory << text;
        });
        // Shown and activated so that focus, keyboard and grab tests have a live window.
        Form.show();
        Form.activateWindow();
    }
    // Returns null when no child has that name.
    template <typename T> T* Find(const char* name) { return Form.findChild<T*>(QLatin1String(name)); }
    // toPlainText joins lines with '\n', so splitting gives one entry per shown line.
    QStringList StatusLines() { return Memo->toPlainText().split(u'\n'); }

    // Every text the status box has shown since the window was made; outlives the form.
    QStringList StatusHistory;
    // Declared before the control pointers because their initializers call Find on it, and members
    // are built in declaration order.
    TFormMain Form;
    QDateEdit* DatePicker = Find<QDateEdit>("DatePicker");
    QLineEdit* EditOutput = Find<QLineEdit>("EditOutput");
    QLineEdit* EditJokeCount = Find<QLineEdit>("EditJokeCount");
    QPushButton* ButtonBrowse = Find<QPushButton>("ButtonBrowse");
    QPushButton* ButtonGenerate = Find<QPushButton>("ButtonGenerate");
    QPushButton* ButtonGenerateJokes = Find<QPushButton>("ButtonGenerateJokes");
    QTextEdit* Memo = Find<QTextEdit>("MemoStatus");
    QLabel* LabelSites = Find<QLabel>("LabelSites");
};

// The prefix, the week's date as eight digits (year, month, day) and ".txt", as the generators
// name their files.
QString FileName(const QString& prefix, const QDate& week)
{
    return prefix + week.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".txt");
}

// Acts on the next modal window once it shows, as a user would.
void WhenModalShows(QObject* context, std::function<void(QWidget*)> act)
{
    // Parented to context so that the timer is destroyed with the test object even if no modal
    // window ever shows.
    auto* timer = new QTimer(context);
    // Polls every 10 ms, because the click that opens the modal window blocks in that window's own
    // event loop, and the timer still fires from there. The timer is stopped and scheduled for
    // deletion before act runs, since act may close this window and start another watcher.
    // deleteLater is used because the timer's own timeout is still running.
    QObject::connect(timer, &QTimer::timeout, context, [timer, act = std::move(act)] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer->deleteLater();
            timer->stop();
            act(modal);
        }
    });
    timer->start(10);
}

// The sides of Control whose outline Picture, a grab of its window, lacks. At a quarter, half and
// three quarters of each side, some device pixel within two pixels of the edge must be clearly
// darker than the window's background.
QStringList MissingFrameSides(const QImage& Picture, const QWidget* Control)
{
    // The grab is in device pixels, so logical geometry is multiplied by this ratio.
    const qreal scale = Picture.devicePixelRatio();
    // A pixel counts as frame when its gray level is more than 24 below the background's.
    const int background = qGray(Control->window()->palette().color(QPalette::Window).rgb());
    const auto drawn = [&](const QRectF& strip) {
        // The strip is rounded outward, flooring its start and taking the ceiling of its end minus
        // one, so fractional scales still cover every pixel it touches. At 1.25, a strip from x=10
        // two units wide covers pixels 12 to 14.
        const QRect pixels(QPoint(qFloor(strip.left() * scale), qFloor(strip.top() * scale)),
                           QPoint(qCeil(strip.right() * scale) - 1, qCeil(strip.bottom() * scale) - 1));
        for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
            for (int x = pixels.left(); x <= pixels.right(); ++x) {
                if (qGray(Picture.pixel(x, y)) < background - 24)
                    return true;
            }
        }
        return false;
    };
    const QRectF box = Control->geometry();
    QStringList missing;
    for (const qreal at : {0.25, 0.5, 0.75}) {
        const qreal x = box.left() + box.width() * at;
        const qreal y = box.top() + box.height() * at;
        // Each strip is two units deep across one edge and one unit along it; the right and bottom
        // strips begin two units inside box.right() and box.bottom().
        const QList<std::pair<QString, QRectF>> strips{
            {QStringLiteral("left"), QRectF(box.left(), y, 2, 1)},
            {QStringLiteral("right"), QRectF(box.right() - 2, y, 2, 1)},
            {QStringLiteral("top"), QRectF(x, box.top(), 1, 2)},
            {QStringLiteral("bottom"), QRectF(x, box.bottom() - 2, 1, 2)},
        };
        for (const auto& [side, strip] : strips) {
            // Entries read like "top at 0.5", naming the side and the fraction along it.
            if (!drawn(strip))
                missing << QStringLiteral("%1 at %2").arg(side).arg(at);
        }
    }
    return missing;
}

} // namespace

class tst_MainForm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void defaultWeekMonday_data();
    void defaultWeekMonday();
    void startsWithTextsDateFolderAndStatus();
    void windowIsFixedAndTabsInOrder();
    void everyWindowShowsProgramIcon();
    void rendersWindowPicture();
    void generateButtonDrawnAsDefault();
    void controlFramesWhole();
    void controlFramesWholeWhenScaled_data();
    void controlFramesWholeWhenScaled();
    void linkLabelOpensProductPage();
    void linkLabelOpensPageOncePerClick_data();
    void linkLabelOpensPageOncePerClick();

    void countFieldKeepsDigitsOnly_data();
    void countFieldKeepsDigitsOnly();
    void jokeCountSettledAndWrittenBack_data();
    void jokeCountSettledAndWrittenBack();

    void nonMondayDeclinedChangesNothing_data();
    void nonMondayDeclinedChangesNothing();
    void nonMondayAcceptedUsesThatDate_data();
    void nonMondayAcceptedUsesThatDate();
    void successfulRequestReports_data();
    void successfulRequestReports();
    void successReportFitsStatusBox_data();
    void successReportFitsStatusBox();
    void failingRequestReportsAndRecovers_data();
    void failingRequestReportsAndRecovers();
    void focusStaysWhereTheRequestStarted_data();
    void focusStaysWhereTheRequestStarted();
    void enterStartsHoroscopeRequest_data();
    void enterStartsHoroscopeRequest();
    void browseSetsFolderWithOneDelimiter_data();
    void browseSetsFolderWithOneDelimiter();

    void realMessageBoxesAnsweredByUser();
    void realFolderPickerOpensInFieldFolder();

private:
    // Held by pointer so that init makes a new folder for each test and cleanup deletes it
    // together with its contents.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_MainForm::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void tst_MainForm::cleanup()
{
    // Every request of a test makes the installation identifier beside the test executable.
    ProgramFolder::Clear();
    // Override cursors stack, so they are restored until none is left; a failed test cannot then
    // leave a cursor for the next one.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    m_dir.reset();
}

void tst_MainForm::defaultWeekMonday_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("expected");
    // Today being Monday or Tuesday gives the next Monday after today, seven or six days on.
    // Wednesday through Sunday skip the coming Monday and give the one after, so a Wednesday gives
    // the Monday twelve days later. The last two rows check that the step carries across a year
    // end and a leap day.
    QTest::newRow("Monday moves a whole week") << QDate(2025, 3, 10) << QDate(2025, 3, 17);
    QTest::newRow("Tuesday takes the coming Monday") << QDate(2025, 3, 11) << QDate(2025, 3, 17);
    QTest::newRow("Wednesday skips the coming Monday") << QDate(2025, 3, 12) << QDate(2025, 3, 24);
    QTest::newRow("Thursday") << QDate(2025, 3, 13) << QDate(2025, 3, 24);
    QTest::newRow("Friday") << QDate(2025, 3, 14) << QDate(2025, 3, 24);
    QTest::newRow("Saturday") << QDate(2025, 3, 15) << QDate(2025, 3, 24);
    QTest::newRow("Sunday") << QDate(2025, 3, 16) << QDate(2025, 3, 24);
    QTest::newRow("Wednesday across the year end") << QDate(2025, 12, 31) << QDate(2026, 1, 12);
    QTest::newRow("Tuesday across a leap day") << QDate(2028, 2, 22) << QDate(2028, 2, 28);
}

void tst_MainForm::defaultWeekMonday()
{
    QFETCH(QDate, today);
    QFETCH(QDate, expected);
    QCOMPARE(MainForm::DefaultWeekMonday(today), expected);
}

void tst_MainForm::startsWithTextsDateFolderAndStatus()
{
    TScriptedDialogs dialogs;
    // The dates are read on both sides of construction, so if the day changes in between, the
    // default for either day is accepted.
    const QDate before = QDate::currentDate();
    TWindow window(&dialogs);
    const QDate after = QDate::currentDate();

    QCOMPARE(window.Form.windowTitle(), QStringLiteral("Kelvora"));
    const QList<std::pair<const char*, QString>> captions{
        {"LabelDate", QStringLiteral("Понедельник недели")},
        {"LabelOutput", QStringLiteral("Папка вывода")},
        {"ButtonBrowse", QStringLiteral("Выбрать...")},
        {"ButtonGenerate", QStringLiteral("Сгенерировать гороскоп")},
        {"LabelJokeCount", QStringLiteral("Анекдотов")},
        {"ButtonGenerateJokes", QStringLiteral("Сгенерировать анекдоты")},
        {"Label1", QStringLiteral("Анекдотов в базе: %1").arg(JokeEmbeddedData::JokeRecordCount)},
    };
    for (const auto& [name, caption] : captions) {
        const QWidget* control = window.Find<QWidget>(name);
        QVERIFY2(control, name);
        const QString shown = control->property("text").toString();
        QVERIFY2(shown == caption,
                 qPrintable(QStringLiteral("%1 shows '%2'").arg(QLatin1String(name), shown)));
    }
    for (const char* name : {"LabelCopyright", "LabelAuthor", "LabelSites"}) {
        const QLabel* label = window.Find<QLabel>(name);
        QVERIFY2(label && !label->text().isEmpty(), name);
        // Each of these labels must have a width and a height of exactly 15.
        QVERIFY2(label->width() > 0 && label->height() == 15, name);
    }

    const QDate date = window.DatePicker->date();
    QVERIFY2(date == MainForm::DefaultWeekMonday(before) || date == MainForm::DefaultWeekMonday(after),
             qPrintable(date.toString(Qt::ISODate)));
    // The output field starts at the program folder, whose text ends with '/'.
    QCOMPARE(window.EditOutput->text(), Platform::ProgramFolder());
    QVERIFY(window.EditOutput->text().endsWith(u'/'));
    QCOMPARE(window.EditJokeCount->text(), QStringLiteral("20"));
    QCOMPARE(window.Memo->toPlainText(), Greeting);
    QVERIFY(window.Memo->isReadOnly());
    // Opening the window alone must ask nothing.
    QVERIFY(dialogs.Asked.isEmpty());
}

void tst_MainForm::windowIsFixedAndTabsInOrder()
{
    TScriptedDialogs dialogs;
    TWindow window(&dialogs);
    QVERIFY(QTest::qWaitForWindowActive(&window.Form));

    // Equal minimum and maximum sizes make the window impossible to resize; it keeps a minimize
    // button but no maximize button.
    QCOMPARE(window.Form.size(), QSize(620, 363));
    QCOMPARE(window.Form.minimumSize(), window.Form.maximumSize());
    QVERIFY(window.Form.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!window.Form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // Whatever font the system gives, the date caption stays readable beside the picker.
    QVERIFY(window.Find<QLabel>("LabelDate")->geometry().right() < window.DatePicker->x());

    window.DatePicker->setFocus();
    QStringList visited{window.DatePicker->objectName()};
    // Seven Tab presses from the picker must visit all seven stops and come back to the picker.
    for (int i = 0; i < 7; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        // The date editor's inner line edit holds the focus on its behalf.
        while (focused && focused->objectName().isEmpty())
            focused = focused->parentWidget();
        visited << (focused ? focused->objectName() : QStringLiteral("<none>"));
    }
    QCOMPARE(visited, QStringList({"DatePicker", "EditOutput", "ButtonBrowse", "ButtonGenerate",
                                   "EditJokeCount", "ButtonGenerateJokes", "MemoStatus", "DatePicker"}));
}

// The icon is compiled in, so the window shows it wherever the executable runs from; message boxes
// and the folder picker carry it too.
void tst_MainForm::everyWindowShowsProgramIcon()
{
    // Called before any window is made, so that both the form and a plain QWidget with no icon of
    // its own pick up the program's icon.
    MainForm::SetProgramIdentity();
    TScriptedDialogs dialogs;
    TWindow window(&dialogs);
    QWidget otherWindow;

    // Both images are converted to ARGB32 so that only pixel values, not storage formats, decide
    // the comparison.
    const QImage shipped = QImage(QStringLiteral(KELVORA_ICON_FILE)).convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!shipped.isNull());
    for (const QWidget* shown : {static_cast<QWidget*>(&window.Form), &otherWindow}) {
        const QIcon icon = shown->windowIcon();
        QVERIFY(!icon.isNull());
        QVERIFY(icon.pixmap(shipped.size()).toImage().convertToFormat(QImage::Format_ARGB32) == shipped);
    }
}

// The window after a successful request, its fullest state, as a picture to look at: mainform.png at
// the normal scale, mainform-150.png at 150% and so on.
void tst_MainForm::rendersWindowPicture()
{
    TScriptedDialogs dialogs;
    TWindow window(&dialogs);
    QVERIFY(QTest::qWaitForWindowExposed(&window.Form));
    // The request writes into the temporary folder, which cleanup deletes.
    window.EditOutput->setText(m_dir->path());
    window.DatePicker->setDate(Monday);
    QTest::mouseClick(window.ButtonGenerate, Qt::LeftButton);
    QCOMPARE(dialogs.Asked, QStringList{QStringLiteral("inform: Готово!")});

    const QPixmap picture = window.Form.grab();
    // A ratio of 1.5 gives 150 and so the file name "mainform-150.png".
    const int percent = qRound(picture.devicePixelRatio() * 100);
    const QString path = QDir(QCoreApplication::applicationDirPath())
                             .filePath(percent == 100 ? QStringLiteral("mainform.png")
                                                      : QStringLiteral("mainform-%1.png").arg(percent));
    // The grab's size in device pixels is the fixed logical size times the ratio.
    QCOMPARE(picture.size(), QSize(620, 363) * picture.devicePixelRatio());
    QVERIFY(picture.save(path));
    qInfo("Window picture: %s", qPrintable(path));
}

// Enter starts the horoscope request, so its button wears the style's default-button look; twins of
// it drawn in the same place show what the style makes of a default and of an ordinary button.
void tst_MainForm::generateButtonDrawnAsDefault()
{
    TScriptedDialogs dialogs;
    TWindow window(&dialogs);
    QVERIFY(QTest::qWaitForWindowActive(&window.Form));
    // Focus is put in a field first, so the button is grabbed in its unfocused look.
    window.EditOutput->setFocus();
    const QImage shown = window.ButtonGenerate->grab().toImage();

    // Each twin has the same text, parent and geometry, so only the default flag differs between
    // the two grabs.
    const auto drawnAs = [&](bool isDefault) {
        QPushButton twin(window.ButtonGenerate->text(), &window.Form);
        twin.setGeometry(window.ButtonGenerate->geometry());
        twin.setDefault(isDefault);
        twin.show();
        return twin.grab().toImage();
    };
    // If the style drew both the same, the next comparison would prove nothing, so the test stops
    // here with this message.
    QVERIFY2(drawnAs(true) != drawnAs(false), "the style draws default buttons as ordinary ones");
    QVERIFY(shown == drawnAs(true));
}

// At the scale this run has; controlFramesWholeWhenScaled runs it at others.
void tst_MainForm::controlFramesWhole()
{
    TScriptedDialogs dialogs;
    TWindow window(&dialogs);
    QVERIFY(QTest::qWaitForWindowExposed(&window.Form));
    window.EditOutput->setText(m_dir->path());
    window.DatePicker->setDate(Monday);
    // A successful request fills the status box, so the frames are checked in the window's fullest
    // state.
    QTest::mouseClick(window.ButtonGenerate, Qt::LeftButton);

    const QImage picture = window.Form.grab().toImage();
    for (const char* name : {"DatePicker", "EditOutput", "ButtonBrowse", "ButtonGenerate", "EditJokeCount",
                             "ButtonGenerateJokes", "MemoStatus"}) {
        const QStringList missing = MissingFrameSides(picture, window.Find<QWidget>(name));
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("%1 at scale %2 lacks its frame: %3")
                                                   .arg(QLatin1String(name))
                                                   .arg(picture.devicePixelRatio())
                                                   .arg(missing.join(QStringLiteral(", ")))));
    }
}

void tst_MainForm::controlFramesWholeWhenScaled_data()
{
    QTest::addColumn<QString>("factor");
    QTest::newRow("125%") << "1.25";
    QTest::newRow("150%") << "1.5";
    QTest::newRow("175%") << "1.75";
    QTest::newRow("200%") << "2";
}

// The scale is fixed when the application starts, so each one gets a run of this test executable of
// its own, which also checks the status box's lines and leaves a picture of the window.
void tst_MainForm::controlFramesWholeWhenScaled()
{
    QFETCH(QString, factor);
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), factor);
    // Passes this run's platform on, so that the child draws the same way apart from the scale.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QGuiApplication::platformName());
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    // QTest takes test function names as arguments, so the child runs only these three at the
    // given scale.
    run.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("controlFramesWhole"), QStringLiteral("successReportFitsStatusBox"),
               QStringLiteral("rendersWindowPicture")});
    // -1 waits with no time limit, because the child builds and grabs several windows.
    QVERIFY(run.waitForFinished(-1));
    const QByteArray output = run.readAll();
    // The merged output of the child is the failure message, so its own failures show here.
    QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, output.constData());
}

void tst_MainForm::linkLabelOpensProductPage()
{
    TScriptedDialogs dialogs;
    TWindow window(&dialogs);
    QVERIFY(QTest::qWaitForWindowExposed(&window.Form));

    // The link look comes from the colour and the hand cursor alone, without underlining.
    QCOMPARE(window.LabelSites->palette().color(QPalette::WindowText), QColor(Qt::blue));
    QCOMPARE(window.LabelSites->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(!window.LabelSites->font().underline());
    QCOMPARE(window.Find<QLabel>("LabelAuthor")->cursor().shape(), Qt::ArrowCursor);

    QTest::mouseClick(window.LabelSites, Qt::LeftButton);
    // Opening goes through TDialogs::OpenUrl, so the scripted dialogs only record the address.
    QCOMPARE(dialogs.OpenedUrls, QList<QUrl>{QUrl(QStringLiteral("https://kelvora.example/"))});
    // Other labels are plain text.
    QTest::mouseClick(window.Find<QLabel>("LabelAuthor"), Qt::LeftButton);
    QCOMPARE(dialogs.OpenedUrls.size(), 1);
}

void tst_MainForm::linkLabelOpensPageOncePerClick_data()
{
    // The mouse events the label receives: Press, Release, Double click, release Outside the label.
    QTest::addColumn<QString>("events");
    QTest::addColumn<int>("opened");
    QTest::newRow("one click") << "PR" << 1;
    // After the first click opens the page, the second press and the double-click event must not
    // open it again.
    QTest::newRow("double click as a display delivers it") << "PRPDR" << 1;
    QTest::newRow("double click without its second press") << "PRDR" << 1;
    QTest::newRow("two clicks apart") << "PRPR" << 2;
    // A release off the label opens nothing.
    QTest::newRow("press released off the label") << "PO" << 0;
}

void tst_MainForm::linkLabelOpensPageOncePerClick()
{
    QFETCH(QString, events);
    QFETCH(int, opened);
    TScriptedDialogs dialogs;
    TWindow window(&dialogs);
    QVERIFY(QTest::qWaitForWindowExposed(&window.Form));

    QLabel* label = window.LabelSites;
    for (const QChar event : events) {
        if (event == u'P')
            QTest::mousePress(label, Qt::LeftButton);
        else if (event == u'R')
            QTest::mouseRelease(label, Qt::LeftButton);
        else if (event == u'D')
            QTest::mouseDClick(label, Qt::LeftButton);
        else
            QTest::mouseRelease(label, Qt::LeftButton, {}, label->rect().bottomRight() * 2);
    }
    QCOMPARE(dialogs.OpenedUrls.size(), opened);
}

// The rows show the rule: after the raw edit every non-ASCII-digit is removed, and the caret stays
// where the raw edit left it, capped at the new length. For example, "19" with the caret at 1 and
// "+2 " pasted first becomes "1+2 9" with the caret at 4; filtering gives "129" and the caret is
// capped at 3.
void tst_MainForm::countFieldKeepsDigitsOnly_data()
{
    QTest::addColumn<QString>("initial");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("paste");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedCaret");
    QTest::newRow("letter between digits keeps the caret") << "25" << 1 << "a" << false << "25" << 2;
    QTest::newRow("letter before the digits") << "25" << 0 << "x" << false << "25" << 1;
    QTest::newRow("digit typed in the middle") << "25" << 1 << "7" << false << "275" << 2;
    QTest::newRow("pasted signed number") << "" << 0 << "-12" << true << "12" << 2;
    QTest::newRow("pasted spaced number") << "" << 0 << " 1 5 " << true << "15" << 2;
    QTest::newRow("caret capped at the new length") << "19" << 1 << "+2 " << true << "129" << 3;
    QTest::newRow("digits of other scripts dropped") << "" << 0 << QStringLiteral("１٢3") << true << "3" << 1;
}

void tst_MainForm::countFieldKeepsDigitsOnly()
{
    QFETCH(QString, initial);
    QFETCH(int, caret);
    QFETCH(QString, typed);
    QFETCH(bool, paste);
    QFETCH(QString, expected);
    QFETCH(int, expectedCaret);

    TScriptedDialogs dialogs;
    TWindow window(&dialogs);
    QVERIFY(QTest::qWaitForWindowActive(&window.Form));
    QLineEdit* edit = window.EditJokeCount;
    edit->setText(initial);
    edit->setFocus();
    edit->setCursorPosition(caret);
    if (paste) {
        QApplication::clipboard()->setText(typed);
        // Pasting through the clipboard and the standard shortcut goes through the field's own
        // paste handling.
        QTest::keySequence(edit, QKeySequence::Paste);
    } else {
        QTest::keyClicks(edit, typed);
    }
    QCOMPARE(edit->text(), expected);
    QCOMPARE(edit->cursorPosition(), expectedCaret);
    // Filtering must not leave any text selected.
    QVERIFY(!edit->hasSelectedText());
}

// Empty text settles to 20, values below 1 to 1 and values above 30 to 30. A number too large for
// int settles to 20, as empty text does, while the largest int is still capped to 30. For example,
// "45" settles to 30.
void tst_MainForm::jokeCountSettledAndWrittenBack_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("expected");
    QTest::newRow("empty gives 20") << "" << 20;
    QTest::newRow("0 gives 1") << "0" << 1;
    QTest::newRow("45 gives 30") << "45" << 30;
    QTest::newRow("31 gives 30") << "31" << 30;
    QTest::newRow("largest int gives 30") << "2147483647" << 30;
    QTest::newRow("one past the largest int gives 20") << "2147483648" << 20;
    QTest::newRow("leading zeros dropped") << "007" << 7;
    QTest::newRow("1 stays") << "1" << 1;
}

// The file written through the window is the one the joke generator writes for the settled count.
void tst_MainForm::jokeCountSettledAndWrittenBack()
{
    QFETCH(QString, typed);
    QFETCH(int, expected);

    TScriptedDialogs dialogs;
    TWindow window(&dialogs);
    const QString viaWindow = m_dir->filePath(QStringLiteral("window"));
    window.DatePicker->setDate(Monday);
    window.EditOutput->setText(viaWindow);
    // The default "20" is cleared first so that the typed text is the field's whole content.
    window.EditJokeCount->clear();
    QTest::keyClicks(window.EditJokeCount, typed);
    QTest::mouseClick(window.ButtonGenerateJokes, Qt::LeftButton);

    // The settled count is written back into the field.
    QCOMPARE(window.EditJokeCount->text(), QString::number(expected));
    QCOMPARE(dialogs.Asked, QStringList{QStringLiteral("inform: Готово!")});
    // Generating directly with the settled count must give byte-identical output, which shows the
    // window passed the settled number and not the typed text.
    const QString direct =
        JokeCore::GenerateJokesFile(m_dir->filePath(QStringLiteral("direct")), expected, Monday);
    QCOMPARE(
        ContentOf(viaWindow + QStringLiteral("/generated/") + FileName(QStringLiteral("jokes_"), Monday)),
        ContentOf(direct));
}

void tst_MainForm::nonMondayDeclinedChangesNothing_data()
{
    QTest::addColumn<bool>("jokes");
    QTest::newRow("horoscope") << false;
    QTest::newRow("jokes") << true;
}

void tst_MainForm::nonMondayDeclinedChangesNothing()
{
    QFETCH(bool, jokes);
    TScriptedDialogs dialogs;
    dialogs.ConfirmAnswer = false;
    TWindow window(&dialogs);
    window.DatePicker->setDate(Thursday);
    window.EditOutput->setText(m_dir->path());
    // Emptied so that the check below shows a declined request did not settle the count.
    window.EditJokeCount->clear();

    QTest::mouseClick(jokes ? window.ButtonGenerateJokes : window.ButtonGenerate, Qt::LeftButton);

    QCOMPARE(dialogs.Asked, QStringList{QStringLiteral("confirm: ") + NotMondayQuestion});
    QCOMPARE(window.Memo->toPlainText(), Greeting);
    QCOMPARE(window.EditJokeCount->text(), QString());
    QCOMPARE(window.EditOutput->text(), m_dir->path());
    QCOMPARE(window.DatePicker->date(), Thursday);
    // Declining must not create the output subfolder.
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("generated"))));
    QVERIFY(window.ButtonGenerate->isEnabled() && window.ButtonGenerateJokes->isEnabled());
}

void tst_MainForm::nonMondayAcceptedUsesThatDate_data()
{
    QTest::addColumn<bool>("jokes");
    QTest::addColumn<QString>("prefix");
    QTest::newRow("horoscope") << false << "astro_";
    QTest::newRow("jokes") << true << "jokes_";
}

void tst_MainForm::nonMondayAcceptedUsesThatDate()
{
    QFETCH(bool, jokes);
    QFETCH(QString, prefix);
    TScriptedDialogs dialogs;
    dialogs.ConfirmAnswer = true;
    TWindow window(&dialogs);
    window.DatePicker->setDate(Thursday);
    window.EditOutput->setText(m_dir->path());

    QTest::mouseClick(jokes ? window.ButtonGenerateJokes : window.ButtonGenerate, Qt::LeftButton);

    QCOMPARE(dialogs.Asked, QStringList({QStringLiteral("confirm: ") + NotMondayQuestion,
                                         QStringLiteral("inform: Готово!")}));
    const QString path = m_dir->filePath(QStringLiteral("generated/") + FileName(prefix, Thursday));
    QVERIFY2(QFileInfo::exists(path), qPrintable(path));
    // The third status line is the full path of the file written.
    QCOMPARE(window.StatusLines().value(2), path);
}

void tst_MainForm::successfulRequestReports_data()
{
    QTest::addColumn<bool>("jokes");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("closing");
    QTest::newRow("horoscope") << false << "astro_" << HoroscopeClosing;
    QTest::newRow("jokes") << true << "jokes_" << JokesClosing;
}

void tst_MainForm::successfulRequestReports()
{
    QFETCH(bool, jokes);
    QFETCH(QString, prefix);
    QFETCH(QString, closing);
    TScriptedDialogs dialogs;
    TWindow window(&dialogs);
    QPushButton* pressed = jokes ? window.ButtonGenerateJokes : window.ButtonGenerate;
    QPushButton* other = jokes ? window.ButtonGenerate : window.ButtonGenerateJokes;
    // The output folder goes to the generator as typed: no trailing delimiter is added here.
    window.EditOutput->setText(m_dir->path());
    window.DatePicker->setDate(Monday);

    // Both start at the opposite of the expected values, so the checks fail if the report hook
    // never runs.
    bool pressedEnabled = true;
    bool otherEnabled = false;
    Qt::CursorShape cursor = Qt::ArrowCursor;
    QStringList statusWhileOpen;
    // Records the state while the report box would be open: the pressed button disabled, the other
    // enabled, the wait cursor up, and the report already in the status box.
    dialogs.WhileReportOpen = [&] {
        pressedEnabled = pressed->isEnabled();
        otherEnabled = other->isEnabled();
        cursor = QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor;
        statusWhileOpen = window.StatusLines();
    };
    QTest::mouseClick(pressed, Qt::LeftButton);

    const QString path = m_dir->path() + QStringLiteral("/generated/") + FileName(prefix, Monday);
    // Five lines: "Done.", "File created:", the path, a blank line and the closing sentence.
    const QStringList report{QStringLiteral("Готово."), QStringLiteral("Файл создан:"), path, QString(),
                             closing};
    QCOMPARE(statusWhileOpen, report);
    // Exactly two texts were shown, the progress line and then the report, with nothing in
    // between.
    QCOMPARE(window.StatusHistory,
             QStringList({jokes ? QStringLiteral("Генерация анекдотов...") : QStringLiteral("Генерация..."),
                          report.join(u'\n')}));
    QCOMPARE(dialogs.Asked, QStringList{QStringLiteral("inform: Готово!")});
    // The written file begins with the UTF-8 byte-order mark.
    QVERIFY(ContentOf(path).startsWith("\xEF\xBB\xBF"));
    QVERIFY(!pressedEnabled);
    QVERIFY(otherEnabled);
    QCOMPARE(cursor, Qt::WaitCursor);
    // Once the report is dismissed, the button is enabled again and no override cursor remains.
    QVERIFY(pressed->isEnabled());
    QVERIFY(!QApplication::overrideCursor());
}

void tst_MainForm::successReportFitsStatusBox_data()
{
    QTest::addColumn<bool>("jokes");
    QTest::newRow("horoscope") << false;
    QTest::newRow("jokes") << true;
}

// The box has no scroll bars, so each of the report's five lines must be whole in its fixed area.
void tst_MainForm::successReportFitsStatusBox()
{
    QFETCH(bool, jokes);
    TScriptedDialogs dialogs;
    TWindow window(&dialogs);
    QVERIFY(QTest::qWaitForWindowExposed(&window.Form));
    window.EditOutput->setText(m_dir->path());
    window.DatePicker->setDate(Monday);

    QTest::mouseClick(jokes ? window.ButtonGenerateJokes : window.ButtonGenerate, Qt::LeftButton);

    QCOMPARE(window.StatusLines().size(), 5);
    // The box's fixed place and size, in which all five lines must fit.
    QCOMPARE(window.Memo->geometry(), QRect(24, 188, 572, 68));
    QTextCursor cursor(window.Memo->document());
    // cursorRect at the start and at the end of the document gives the first and last line's
    // rectangles in viewport coordinates.
    const QRect firstLine = window.Memo->cursorRect(cursor);
    cursor.movePosition(QTextCursor::End);
    const QRect lastLine = window.Memo->cursorRect(cursor);
    const QRect visible = window.Memo->viewport()->rect();
    QVERIFY2(firstLine.top() >= visible.top() && lastLine.bottom() <= visible.bottom(),
             qPrintable(QStringLiteral("lines from %1 to %2 in a box from %3 to %4")
                            .arg(firstLine.top())
                            .arg(lastLine.bottom())
                            .arg(visible.top())
                            .arg(visible.bottom())));
}

void tst_MainForm::failingRequestReportsAndRecovers_data()
{
    QTest::addColumn<bool>("jokes");
    QTest::newRow("horoscope") << false;
    QTest::newRow("jokes") << true;
}

void tst_MainForm::failingRequestReportsAndRecovers()
{
    QFETCH(bool, jokes);
    // A file where the folder "generated" must go stops the request, whoever runs the test.
    QFile blocker(m_dir->filePath(QStringLiteral("generated")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The expected message comes from calling the generator directly with the same folder and
    // date, so the test does not hard-code the system's error text.
    const QString message = jokes
                                ? FailureOf([&] { JokeCore::GenerateJokesFile(m_dir->path(), 20, Monday); })
                                : FailureOf([&] { AstroCore::GenerateHoroscopeFile(m_dir->path(), Monday); });
    QVERIFY2(message != QStringLiteral("<no error>"), "the blocked folder must fail the request");
    const QString shown = QStringLiteral("Ошибка: ") + message;

    TScriptedDialogs dialogs;
    TWindow window(&dialogs);
    QPushButton* pressed = jokes ? window.ButtonGenerateJokes : window.ButtonGenerate;
    QPushButton* other = jokes ? window.ButtonGenerate : window.ButtonGenerateJokes;
    window.EditOutput->setText(m_dir->path());
    window.DatePicker->setDate(Monday);
    window.EditJokeCount->clear();

    bool pressedEnabled = true;
    bool otherEnabled = false;
    QString statusWhileOpen;
    dialogs.WhileReportOpen = [&] {
        pressedEnabled = pressed->isEnabled();
        otherEnabled = other->isEnabled();
        statusWhileOpen = window.Memo->toPlainText();
    };
    // Whatever cursor was up before, the request leaves the default one.
    QApplication::setOverrideCursor(Qt::CrossCursor);
    QTest::mouseClick(pressed, Qt::LeftButton);

    QCOMPARE(dialogs.Asked, QStringList{QStringLiteral("error: ") + shown});
    // The message separates its lines with CR LF, and the status box shows each piece as a line of
    // its own.
    const QStringList expectedLines = shown.split(QStringLiteral("\r\n"));
    QCOMPARE(window.StatusLines(), expectedLines);
    QCOMPARE(window.StatusHistory.value(0),
             jokes ? QStringLiteral("Генерация анекдотов...") : QStringLiteral("Генерация..."));
    // The error was already in the status box while its box was open.
    QCOMPARE(statusWhileOpen, window.Memo->toPlainText());
    QVERIFY(!pressedEnabled);
    QVERIFY(otherEnabled);
    QVERIFY(pressed->isEnabled());
    QVERIFY(!QApplication::overrideCursor());
    // The count is settled before the request, so a failed request shows it too.
    QCOMPARE(window.EditJokeCount->text(), jokes ? QStringLiteral("20") : QString());
}

void tst_MainForm::focusStaysWhereTheRequestStarted_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("byMouse");
    QTest::newRow("horoscope button, keyboard") << "ButtonGenerate" << false;
    QTest::newRow("horoscope button, mouse") << "ButtonGenerate" << true;
    QTest::newRow("joke button, keyboard") << "ButtonGenerateJokes" << false;
    QTest::newRow("joke button, mouse") << "ButtonGenerateJokes" << true;
    QTest::newRow("Enter in the output folder") << "EditOutput" << false;
}

// The started button is disabled while its request runs, which passes the focus on; a digit typed
// after the request must not land in the joke count.
void tst_MainForm::focusStaysWhereTheRequestStarted()
{
    QFETCH(QString, start);
    QFETCH(bool, byMouse);
    TScriptedDialogs dialogs;
    TWindow window(&dialogs);
    QVERIFY(QTest::qWaitForWindowActive(&window.Form));
    window.EditOutput->setText(m_dir->path());
    window.DatePicker->setDate(Monday);
    // The qPrintable buffer is only needed during this call, since Find copies the name.
    QWidget* control = window.Find<QWidget>(qPrintable(start));

    if (byMouse) {
        QTest::mouseClick(control, Qt::LeftButton);
    } else {
        control->setFocus();
        // Buttons are pressed by Space and the output field by Return.
        QTest::keyClick(control, qobject_cast<QPushButton*>(control) ? Qt::Key_Space : Qt::Key_Return);
    }

    QCOMPARE(dialogs.Asked, QStringList{QStringLiteral("inform: Готово!")});
    // Focus returns to the control the request started from.
    QCOMPARE(QApplication::focusWidget(), control);
    // A digit typed next must go to that control, leaving the count at its default.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_9);
    QCOMPARE(window.EditJokeCount->text(), QStringLiteral("20"));
}

void tst_MainForm::enterStartsHoroscopeRequest_data()
{
    QTest::addColumn<QString>("field");
    QTest::newRow("output folder") << "EditOutput";
    QTest::newRow("joke count") << "EditJokeCount";
    QTest::newRow("date picker") << "DatePicker";
}

void tst_MainForm::enterStartsHoroscopeRequest()
{
    QFETCH(QString, field);
    TScriptedDialogs dialogs;
    TWindow window(&dialogs);
    QVERIFY(QTest::qWaitForWindowActive(&window.Form));
    window.EditOutput->setText(m_dir->path());
    window.DatePicker->setDate(Monday);
    QWidget* target = window.Find<QWidget>(qPrintable(field));
    target->setFocus();
    // Focus can arrive through the event loop, so this waits for it.
    QTRY_VERIFY(target->hasFocus());

    // Return in any of these fields, including the joke count, starts the horoscope request and
    // not the joke request.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    QCOMPARE(dialogs.Asked, QStringList{QStringLiteral("inform: Готово!")});
    QCOMPARE(window.StatusLines().value(4), HoroscopeClosing);
    QVERIFY(QFileInfo::exists(m_dir->filePath(QStringLiteral("generated/") + FileName("astro_", Monday))));
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("generated/") + FileName("jokes_", Monday))));
}

void tst_MainForm::browseSetsFolderWithOneDelimiter_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<std::optional<QString>>("answer");
    QTest::addColumn<QString>("expected");
    // A cancelled pick leaves the text exactly as typed, spaces included, and the picker starts
    // from that raw text.
    QTest::newRow("cancel keeps the text") << " odd text " << std::optional<QString>() << " odd text ";
    QTest::newRow("folder gets a delimiter") << "" << std::optional<QString>("/srv/pages") << "/srv/pages/";
    // The root already ends in '/', so no second delimiter is added.
    QTest::newRow("root keeps its one delimiter") << "/tmp/" << std::optional<QString>("/") << "/";
}

void tst_MainForm::browseSetsFolderWithOneDelimiter()
{
    QFETCH(QString, typed);
    QFETCH(std::optional<QString>, answer);
    QFETCH(QString, expected);
    TScriptedDialogs dialogs;
    dialogs.FolderAnswer = answer;
    TWindow window(&dialogs);
    window.EditOutput->setText(typed);

    QTest::mouseClick(window.ButtonBrowse, Qt::LeftButton);

    QCOMPARE(dialogs.StartFolder, typed);
    QCOMPARE(window.EditOutput->text(), expected);
}

// The toolkit's own boxes, closed by clicking their buttons: No ends a request for a Thursday,
// Yes lets it run, and the success and error boxes wait for OK.
void tst_MainForm::realMessageBoxesAnsweredByUser()
{
    // No TDialogs is given, so the boxes below are answered through WhenModalShows.
    TWindow window(nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(&window.Form));
    window.EditOutput->setText(m_dir->path());
    window.DatePicker->setDate(Thursday);

    QStringList seen;
    // Builds a handler that records the box's icon number and text, then clicks the given button.
    // Any other modal window is closed so that the test cannot hang.
    const auto answer = [&](QMessageBox::StandardButton button) {
        return [&, button](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!box) {
                seen << QStringLiteral("not a message box");
                modal->close();
                return;
            }
            seen << QStringLiteral("%1: %2").arg(int(box->icon())).arg(box->text());
            QTest::mouseClick(box->button(button), Qt::LeftButton);
        };
    };

    // The watcher must be set before the click, because the click blocks until the box closes.
    WhenModalShows(this, answer(QMessageBox::No));
    QTest::mouseClick(window.ButtonGenerate, Qt::LeftButton);
    QCOMPARE(seen,
             QStringList{QStringLiteral("%1: %2").arg(int(QMessageBox::Question)).arg(NotMondayQuestion)});
    QCOMPARE(window.Memo->toPlainText(), Greeting);

    seen.clear();
    // The success box appears only after the question closes, so its watcher is set from inside
    // the first answer.
    WhenModalShows(this, [&](QWidget* modal) {
        answer(QMessageBox::Yes)(modal);
        WhenModalShows(this, answer(QMessageBox::Ok));
    });
    QTest::mouseClick(window.ButtonGenerate, Qt::LeftButton);
    QCOMPARE(seen,
             QStringList({QStringLiteral("%1: %2").arg(int(QMessageBox::Question)).arg(NotMondayQuestion),
                          QStringLiteral("%1: Готово!").arg(int(QMessageBox::Information))}));
    QCOMPARE(window.StatusLines().value(0), QStringLiteral("Готово."));

    seen.clear();
    window.DatePicker->setDate(Monday);
    // A plain file where the "generated" folder should go makes this request fail.
    QFile blocker(m_dir->filePath(QStringLiteral("blocked/generated")));
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("blocked")) && blocker.open(QIODevice::WriteOnly));
    blocker.close();
    window.EditOutput->setText(m_dir->filePath(QStringLiteral("blocked")));
    WhenModalShows(this, answer(QMessageBox::Ok));
    QTest::mouseClick(window.ButtonGenerate, Qt::LeftButton);
    // The error box's text is the status box's text with each '\n' as CR LF.
    QCOMPARE(seen, QStringList{QStringLiteral("%1: %2")
                                   .arg(int(QMessageBox::Critical))
                                   .arg(window.Memo->toPlainText())
                                   .replace(u'\n', QStringLiteral("\r\n"))});
    QVERIFY(window.Memo->toPlainText().startsWith(QStringLiteral("Ошибка: ")));
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(window.ButtonGenerate->isEnabled());
}

void tst_MainForm::realFolderPickerOpensInFieldFolder()
{
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("pages")));
    TWindow window(nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(&window.Form));
    window.EditOutput->setText(m_dir->path());

    QString openedIn;
    QString name;
    // Records the dialog's object name and start folder, then types "pages" into the name field
    // and presses Return. A non-file modal is closed, and a dialog without that field is rejected,
    // so the test fails on the comparisons instead of hanging.
    WhenModalShows(this, [&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog) {
            modal->close();
            return;
        }
        name = dialog->objectName();
        openedIn = dialog->directory().absolutePath();
        auto* nameField = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!nameField) {
            dialog->reject();
            return;
        }
        QTest::keyClicks(nameField, QStringLiteral("pages"));
        QTest::keyClick(nameField, Qt::Key_Return);
    });
    QTest::mouseClick(window.ButtonBrowse, Qt::LeftButton);

    QCOMPARE(name, QStringLiteral("FileOpenDialog"));
    QCOMPARE(openedIn, QDir(m_dir->path()).absolutePath());
    // The chosen folder lands in the field with one trailing '/'.
    QCOMPARE(window.EditOutput->text(), m_dir->filePath(QStringLiteral("pages")) + u'/');
}

// The window needs a full application object, unlike the other test files.
QTEST_MAIN(tst_MainForm)
#include "tst_mainform.moc"
