#pragma once
#include <QWidget>

class QLabel;

// The splash window shown while the program starts.
class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget *parent = nullptr);
    int iModalita = 0; // 1: start-up mode, Label2 hidden
    QLabel *Label2 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};
