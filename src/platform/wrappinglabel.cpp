#include "platform/wrappinglabel.h"

#include <QEvent>

WrappingLabel::WrappingLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setWordWrap(true);
}

// The lines' height at the width the layout gave: a label only ever gets
// narrower or wider with its window, so asking for more height does not
// change its width again.
void WrappingLabel::askForLines()
{
    const int lines = heightForWidth(width());
    if (lines > 0 && lines != minimumHeight())
        setMinimumHeight(lines);
}

void WrappingLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    askForLines();
}

void WrappingLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        askForLines();
}
