#pragma once
#include <QDialog>

// The about box: modeless, closed by its button or as soon as another
// window becomes active.
class inf : public QDialog {
    Q_OBJECT
public:
    explicit inf(QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
};
