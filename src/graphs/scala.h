#pragma once
// The range dialog: the operator picks one of the nine displacement ranges
// (ScalaX) and one of the six depth ranges (ScalaY); a choice takes effect
// at once. "&Close" is the only way out.
#include <QDialog>

#include <array>

class QGroupBox;
class QPushButton;
class QRadioButton;

class scala : public QDialog {
    Q_OBJECT
public:
    explicit scala(QWidget *parent = nullptr);

    QGroupBox *Frame2 = nullptr; // "X Axis"
    QGroupBox *Frame1 = nullptr; // "Y Axis"
    // The buttons of ScalaX flags 1..9: y01 y02 y05 y1 y2 y5 y10 y20 y50.
    std::array<QRadioButton *, 9> xButtons{};
    // The buttons of ScalaY flags 1..6: x50 x100 x200 x250 x500 x1000.
    std::array<QRadioButton *, 6> yButtons{};
    QPushButton *Command1 = nullptr; // "&Close"

    // Select the button of the set flag of each group.
    void ImpostaX();
    void ImpostaY();
    // Clear the flags of a group.
    void RipFalsoX();
    void RipFalsoY();
    void Command1_Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool closing_ = false;
};
