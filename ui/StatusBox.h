#pragma once

#include <QTextEdit>

namespace MainForm {

// The read-only status box. It has no scroll bars and is too low for the longest report, the five
// lines of a success, at the font's own line spacing, so it sets its lines closer to fit them all.
class TStatusBox : public QTextEdit
{
    Q_OBJECT

public:
    explicit TStatusBox(QWidget* parent = nullptr);

    // Replaces the whole content; each of Lines becomes one line of the box.
    void ShowLines(const QStringList& Lines);

protected:
    bool event(QEvent* event) override;

private:
    void FitLines();
};

} // namespace MainForm
