#pragma once
// The serial settings dialog. It works on the download window's serial
// control while its port is open: it shows the control's port, line settings
// and handshaking, and "OK" applies the choices to the live port (reopening
// it when the port changes, or when it was closed by a lost line or a
// failed opening) and stores port and line settings.
//
// The ports offered are "Com1" to "Com4" (the numbered ports) and the
// serial devices present on the machine, such as a USB adapter; a device is
// kept as its path.
#include <QDialog>
#include <QList>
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
    // The devices present, then the control's own device when it is not
    // among them; each holds its path in the property "devicePath".
    QList<QRadioButton *> ComDevice;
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

    void OKButton_Click();
    void CancelButton_Click();

private:
    void Form_Load();
    void addDeviceOptions();
    QRadioButton *portOption(const QString &caption, const QString &name, const QString &port);
    QString settingsText() const;

    SerialControl &control_;
    // The values the dialog holds, one per group; empty while no option of
    // the group is selected. The port as the settings store keeps it: the
    // port number in digits, or a device path.
    std::optional<QString> chosenPort_;
    std::optional<QString> baud_;
    std::optional<QString> data_;
    std::optional<QString> parityButtons_;
    std::optional<QString> stop_;
    std::optional<int> handshake_;
};
