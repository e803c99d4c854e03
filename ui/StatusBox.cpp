#include "ui/StatusBox.h"

#include <QPainter>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

namespace MainForm {

namespace {

constexpr int FittedLines = 5;
constexpr int SideMargin = 4;
constexpr int EndMargin = 2;

} // namespace

TStatusBox::TStatusBox(QWidget* parent) : QTextEdit(parent)
{
    setReadOnly(true);
    setUndoRedoEnabled(false);
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
}

// At a fractional scale the viewport's area, rounded out to whole device pixels, reaches over the
// frame's right and bottom lines, and a viewport background would hide them. So the viewport paints
// text only and the box fills its inside here, beneath the frame and short of its last pixels.
bool TStatusBox::event(QEvent* event)
{
    if (event->type() == QEvent::Paint) {
        QPainter painter(this);
        painter.fillRect(rect().adjusted(0, 0, -1, -1), palette().base());
    }
    return QTextEdit::event(event);
}

void TStatusBox::ShowLines(const QStringList& Lines)
{
    setPlainText(Lines.join(u'\n'));
    FitLines();
}

// New text brings a new document frame with the default margins, so this runs after every change.
void TStatusBox::FitLines()
{
    QTextFrame* root = document()->rootFrame();
    QTextFrameFormat frame = root->frameFormat();
    frame.setLeftMargin(SideMargin);
    frame.setRightMargin(SideMargin);
    frame.setTopMargin(EndMargin);
    frame.setBottomMargin(EndMargin);
    root->setFrameFormat(frame);

    QTextBlockFormat lines;
    lines.setLineHeight(qreal(contentsRect().height() - 2 * EndMargin) / FittedLines,
                        QTextBlockFormat::FixedHeight);
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    all.mergeBlockFormat(lines);
}

} // namespace MainForm
