#pragma once
// A label whose text is broken into lines at its width, and that asks the
// window for the height those lines take: a window laid out while the
// label was hidden, or for a narrower font, never squeezes the lines.
#include <QLabel>

class WrappingLabel : public QLabel {
    Q_OBJECT
public:
    explicit WrappingLabel(const QString &text, QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void askForLines();
};
