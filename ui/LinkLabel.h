#pragma once

#include <QLabel>

namespace MainForm {

// A label that reports a click of the left button released over it, as a link does. A double click
// is one click: its second press does not start another.
class TLinkLabel : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool m_pressed = false;
};

} // namespace MainForm
