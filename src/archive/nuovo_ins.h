#pragma once
// The new zone and pipe dialog: creates a pipe, and its zone when the zone
// is new, with the pipe's constants and an empty index.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class nuovo_ins : public QDialog {
    Q_OBJECT
public:
    explicit nuovo_ins(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    QRadioButton *Option1 = nullptr; // "Meters"
    QRadioButton *Option2 = nullptr; // "Inches"
    QLabel *Label2 = nullptr;
    QLineEdit *passo = nullptr;
    QLabel *Label5 = nullptr;
    QLineEdit *Prof = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *zona = nullptr;
    QLabel *Label4 = nullptr;
    QLineEdit *tubo = nullptr;
    QPushButton *Command1 = nullptr; // "&Confirm"
    QPushButton *Command2 = nullptr; // "&Cancel"

    // The zone of the pipe just created; empty after "&Cancel". It outlives
    // the dialog, so that the archive window reads it once the dialog has
    // closed.
    static QString NuovaZona;

    void Option1_Click();
    void Option2_Click();
    void Command1_Click();
    void Command2_Click();

public slots:
    // Closing the dialog in any other way is "&Cancel".
    void reject() override;
};
