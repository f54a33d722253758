#pragma once
// The pipe constants dialog: shows the selected pipe's step and first-step
// depth, lets the operator correct them (in metres) and rewrites the file.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class insdati;

class Costa : public QDialog {
    Q_OBJECT
public:
    // Reads the constants of the archive window's selected pipe; a failure
    // is reported here and loaded() is false.
    explicit Costa(insdati &archive, QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *passo = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *Prof = nullptr;
    QRadioButton *UnMis[2] = {nullptr, nullptr}; // 0 "Inches", 1 "Meters"
    QPushButton *Command1 = nullptr;             // "&Confirm"
    QPushButton *Command2 = nullptr;             // "&Cancel"

    // Whether the constants were read; a dialog that could not read them
    // closes as soon as it is shown.
    bool loaded() const { return loaded_; }

    void Form_Load();
    void UnMis_Click(int index);
    void Command1_Click();
    void Command2_Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    insdati &archive_;
    QString file_;
    bool loaded_ = false;
};
