#pragma once
// The download window: receives surveys from the readout unit over the
// serial line and stores each one as the readings of the archive window's
// current measurement. The program sends nothing; the operator starts the
// transmission on the unit while the window waits.
//
// Reception is driven by the port: every arrival of characters raises the
// control's receive event, and the window then takes the characters waiting
// one by one. Between arrivals the window uses no time at all.
#include <QByteArray>
#include <QDialog>

class QFrame;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class SerialControl;

class Seriale : public QDialog {
    Q_OBJECT
public:
    explicit Seriale(QWidget *parent = nullptr);
    ~Seriale() override;

    QFrame *SSPanel1 = nullptr;
    QLabel *SSCom = nullptr;
    QLabel *SSSett = nullptr;
    QLabel *SSStato = nullptr;
    QPlainTextEdit *Text1 = nullptr;
    QGroupBox *Frame1 = nullptr;
    QRadioButton *OptTipoLett[2] = {nullptr, nullptr}; // "From Top", "From Bottom"
    QPushButton *Command1 = nullptr;                   // "&Settings"
    QPushButton *Command2 = nullptr;                   // "&Close"
    SerialControl *MSComm1 = nullptr;

    // The characters of the transmission under way, the end-of-data
    // character included.
    QByteArray BufferRicezione;
    // Reception has ended: the window is closing.
    bool FineRicezione = false;
    // A communication event came: waiting characters are thrown away until
    // the window becomes active again.
    bool ErroreRicezione = false;

    // Reception starts (again) with both flags cleared: when the window is
    // first shown and when the settings dialog has closed.
    void Form_Activate();
    // Stores the transmission held in BufferRicezione; false when nothing
    // was stored (the operator has been told why).
    bool ScriviFile();
    void Command1_Click();
    void Command2_Click();

    // The status text of a communication event; empty for the events that
    // change nothing.
    static QString eventText(int commEvent);

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();
    void MSComm1_OnComm(int commEvent);
    void receive();
    void endOfTransmission();
    void showPort();
    // While the port is closed (it could not be opened, or the line was
    // lost) nothing arrives: the status says why and what to do.
    void showPortState();

    QString closedReason_;
    bool closedShown_ = false;
    bool activated_ = false;
    bool inSettings_ = false;
    bool receiving_ = false;
};
