#pragma once
// The value-to-add dialog of the data window's column offset: the operator
// types a whole number of at most three digits (-999 .. 999) to add to every
// reading of a column.
#include <QDialog>
#include <QString>
#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;

class frmSomma : public QDialog {
    Q_OBJECT
public:
    explicit frmSomma(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;       // "Value to sum :"
    QLineEdit *txtVal = nullptr;    // the value
    QPushButton *cmdOk = nullptr;   // "&Ok"
    QPushButton *cmdAnnulla = nullptr; // "&Cancel"

    // The heading of the column, shown in the caption.
    void setPsCol(const QString &heading);
    // The value to add, read after the dialog has closed; 0 means no change.
    int16_t piVal() const { return piVal_; }

public slots:
    void cmdOk_Click();
    void cmdAnnulla_Click();

protected:
    void showEvent(QShowEvent *event) override;
    // Esc ends nothing: only the buttons, or closing the dialog, do.
    void keyPressEvent(QKeyEvent *event) override;
    // Closing in any way but "&Ok" adds nothing.
    void reject() override;

private:
    int16_t piVal_ = 0;
};
