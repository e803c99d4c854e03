#pragma once

#include <QDateEdit>

namespace MainForm {

// A date editor with a calendar popup where Tab moves on to the next control, as in the other
// fields; the arrow keys still move between day, month and year.
class TDatePicker : public QDateEdit
{
    Q_OBJECT

public:
    explicit TDatePicker(QWidget* parent = nullptr) : QDateEdit(parent) { setCalendarPopup(true); }

protected:
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
};

} // namespace MainForm
