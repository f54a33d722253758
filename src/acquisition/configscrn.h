#pragma once
// The serial settings dialog. It works on the download window's serial
// control while its port is open: it shows the control's port, line settings
// and handshaking, and "OK" applies the choices to the live port (reopening
// it when the port changes) and stores port and line settings.
#include <QDialog>
#include <optional>

class QButtonGroup;
class QGroupBox;
class QPushButton;
class QRadioButton;
class SerialControl;

class ConfigScrn : public QDialog {
    Q_OBJECT
public:
    explicit ConfigScrn(SerialControl &control, QWidget *parent = nullptr);

    QGroupBox *Frame1 = nullptr; // "Serial"
    QRadioButton *ComPort[5] = {}; // index 1 to 4: "Com1" … "Com4"
    QRadioButton *Baud3 = nullptr;
    QRadioButton *Baud6 = nullptr;
    QRadioButton *Baud12 = nullptr;
    QRadioButton *Baud24 = nullptr;
    QRadioButton *Baud48 = nullptr;
    QRadioButton *Baud96 = nullptr;
    QRadioButton *Data7 = nullptr;
    QRadioButton *Data8 = nullptr;
    QRadioButton *NoParity = nullptr;
    QRadioButton *OddParity = nullptr;
    QRadioButton *EvenParity = nullptr;
    QRadioButton *Stop1 = nullptr;
    QRadioButton *Stop2 = nullptr;
    QRadioButton *NoFlow = nullptr;
    QRadioButton *XonFlow = nullptr;
    QRadioButton *RTSFlow = nullptr;
    QRadioButton *BothFlow = nullptr;
    QRadioButton *EchoOff = nullptr;
    QRadioButton *EchoOn = nullptr;
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;

    // The values the dialog holds, one per group; empty while no option of
    // the group is selected.
    std::optional<int> chosenPort() const { return chosenPort_; }
    std::optional<QString> baud() const { return baud_; }
    std::optional<QString> data() const { return data_; }
    std::optional<QString> parity_() const { return parityButtons_; }
    std::optional<QString> stop() const { return stop_; }
    std::optional<int> handshake() const { return handshake_; }

    void OKButton_Click();
    void CancelButton_Click();

private:
    void Form_Load();
    QString settingsText() const;

    SerialControl &control_;
    std::optional<int> chosenPort_;
    std::optional<QString> baud_;
    std::optional<QString> data_;
    std::optional<QString> parityButtons_;
    std::optional<QString> stop_;
    std::optional<int> handshake_;
};
