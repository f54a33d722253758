#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// Editor of the printing headline kept in "int.txt".
class FrmInt : public QDialog {
    Q_OBJECT
public:
    explicit FrmInt(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    QLineEdit *TxtInt = nullptr;
    QPushButton *cmdOk = nullptr;
    QPushButton *cmdAnnulla = nullptr;

    void Form_Load();
    void cmdOk_Click();
    void cmdAnnulla_Click();
};
