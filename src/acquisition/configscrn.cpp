/*
 * Builds the serial settings dialog from group boxes of radio buttons and applies the chosen
 * values to the SerialControl it is given. Each radio button, when toggled on, copies its value
 * into one of the optional members: port, baud, data bits, parity, stop bits or handshaking.
 * Form_Load runs last in the constructor and checks the buttons that match the control's current
 * state, which fills those members through the same signals. On OK, the dialog changes the port if
 * a different one was chosen, then applies a settings string built from the members (falling back
 * to the control's values for any unchecked group) and the handshaking. It then reopens a closed
 * port and stores the port and settings. Nothing changes the control before OK.
 */
#include "acquisition/configscrn.h"

#include "common/errors.h"
#include "common/impostazioni.h"
#include "common/programvalues.h"
#include "platform/msgbox.h"
#include "platform/serialcontrol.h"
#include "platform/serialdevices.h"
#include "platform/centraform.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Creates a captioned box with a vertical layout already installed, which option relies on to
// append buttons; radio buttons sharing a box are mutually exclusive through Qt's
// auto-exclusivity, so each box holds one choice.
QGroupBox *group(const QString &caption, const char *name, QWidget *parent)
{
    auto *box = new QGroupBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    new QVBoxLayout(box);
    return box;
}

// The box must come from group, since a QGroupBox without a layout returns null from layout().
QRadioButton *option(QGroupBox *box, const QString &caption, const QString &name)
{
    auto *button = new QRadioButton(caption, box);
    button->setObjectName(name);
    box->layout()->addWidget(button);
    return button;
}

// Gives the parity letter used in the settings string; no parity and any other value give "N".
QString parityLetter(QSerialPort::Parity parity)
{
    switch (parity) {
    case QSerialPort::EvenParity: return QStringLiteral("E");
    case QSerialPort::OddParity: return QStringLiteral("O");
    case QSerialPort::MarkParity: return QStringLiteral("M");
    case QSerialPort::SpaceParity: return QStringLiteral("S");
    default: return QStringLiteral("N");
    }
}

// Gives the stop bits as settings-string text; one stop bit and any other value give "1".
QString stopText(QSerialPort::StopBits stop)
{
    switch (stop) {
    case QSerialPort::TwoStop: return QStringLiteral("2");
    case QSerialPort::OneAndHalfStop: return QStringLiteral("1.5");
    default: return QStringLiteral("1");
    }
}

} // namespace

ConfigScrn::ConfigScrn(SerialControl &control, QWidget *parent)
    : QDialog(parent), control_(control)
{
    setObjectName(QStringLiteral("ConfigScrn"));
    setWindowTitle(QStringLiteral("Communication Settings"));

    // Frame1 must be set before the port loop, because portOption adds its buttons to Frame1.
    QGroupBox *serial = group(QStringLiteral("Serial"), "Frame1", this);
    Frame1 = serial;
    // Index 0 of ComPort stays null; each numbered button records the digit itself as the port, so
    // Com3 records "3".
    for (int i = 1; i <= 4; ++i)
        ComPort[i] = portOption(QStringLiteral("Com%1").arg(i), QStringLiteral("ComPort_%1").arg(i),
                                QString::number(i));
    // The device buttons follow the numbered ports in the same box, so all port choices exclude
    // each other.
    addDeviceOptions();

    QGroupBox *speed = group(QStringLiteral("&Bit per second"), "FrameBaud", this);
    // The caption is a string literal, so the inner lambda can keep the pointer; the chosen rate
    // is held as that text, for example "4800".
    const auto baudOption = [this, speed](const char *caption, const char *name) {
        QRadioButton *b = option(speed, QLatin1String(caption), QLatin1String(name));
        connect(b, &QRadioButton::toggled, this, [this, caption](bool on) {
            if (on)
                baud_ = QLatin1String(caption);
        });
        return b;
    };
    Baud3 = baudOption("300", "Baud3");
    Baud6 = baudOption("600", "Baud6");
    Baud12 = baudOption("1200", "Baud12");
    Baud24 = baudOption("2400", "Baud24");
    Baud48 = baudOption("4800", "Baud48");
    Baud96 = baudOption("9600", "Baud96");

    // held is a member bound by reference and value is a literal, so both outlive the connection;
    // one helper serves data bits, parity and stop bits, each writing its own member.
    const auto textOption = [this](QGroupBox *box, const char *caption, const char *name,
                                   std::optional<QString> &held, const char *value) {
        QRadioButton *b = option(box, QString::fromUtf8(caption), QLatin1String(name));
        connect(b, &QRadioButton::toggled, this, [&held, value](bool on) {
            if (on)
                held = QLatin1String(value);
        });
        return b;
    };
    QGroupBox *bits = group(QStringLiteral("Bi&t data"), "FrameData", this);
    Data7 = textOption(bits, "7", "Data7", data_, "7");
    Data8 = textOption(bits, "8", "Data8", data_, "8");
    QGroupBox *parity = group(QStringLiteral("&Parity"), "FrameParity", this);
    // These buttons hold the same letters parityLetter produces, so settingsText reads alike
    // whether the value came from a button or from the port.
    NoParity = textOption(parity, "None", "NoParity", parityButtons_, "N");
    OddParity = textOption(parity, "Odd", "OddParity", parityButtons_, "O");
    EvenParity = textOption(parity, "Even", "EvenParity", parityButtons_, "E");
    QGroupBox *stops = group(QStringLiteral("B&it stop"), "FrameStop", this);
    Stop1 = textOption(stops, "1", "Stop1", stop_, "1");
    Stop2 = textOption(stops, "2", "Stop2", stop_, "2");

    QGroupBox *flow = group(QStringLiteral("Flux Control"), "FrameFlow", this);
    // Flow buttons hold the control's handshaking code rather than text; OK passes it to
    // setHandshaking.
    const auto flowOption = [this, flow](const char *caption, const char *name, int code) {
        QRadioButton *b = option(flow, QLatin1String(caption), QLatin1String(name));
        connect(b, &QRadioButton::toggled, this, [this, code](bool on) {
            if (on)
                handshake_ = code;
        });
        return b;
    };
    NoFlow = flowOption("None", "NoFlow", SerialControl::comNone);
    XonFlow = flowOption("Xon/Xoff", "XonFlow", SerialControl::comXOnXoff);
    RTSFlow = flowOption("RTS", "RTSFlow", SerialControl::comRTS);
    BothFlow = flowOption("Xon/RTS", "BothFlow", SerialControl::comRTSXOnXOff);

    // The echo is offered and has no effect.
    QGroupBox *echo = group(QStringLiteral("&Echo"), "FrameEcho", this);
    EchoOff = option(echo, QStringLiteral("No"), QStringLiteral("EchoOff"));
    EchoOn = option(echo, QString::fromUtf8("Sì"), QStringLiteral("EchoOn"));

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    connect(OKButton, &QPushButton::clicked, this, &ConfigScrn::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &ConfigScrn::CancelButton_Click);

    auto *grid = new QGridLayout;
    grid->addWidget(serial, 0, 0);
    grid->addWidget(speed, 0, 1);
    grid->addWidget(bits, 0, 2);
    grid->addWidget(parity, 1, 0);
    grid->addWidget(stops, 1, 1);
    grid->addWidget(flow, 1, 2);
    grid->addWidget(echo, 2, 0);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // This runs last because checking buttons fires the toggled handlers above, which fill the
    // held values; every button and member must exist first.
    Form_Load();
}

// The port value is either a digit for Com1 to Com4 or a device path.
QRadioButton *ConfigScrn::portOption(const QString &caption, const QString &name,
                                     const QString &port)
{
    QRadioButton *b = option(Frame1, caption, name);
    connect(b, &QRadioButton::toggled, this, [this, port](bool on) {
        if (on)
            chosenPort_ = port;
    });
    return b;
}

void ConfigScrn::addDeviceOptions()
{
    // The numbered ports stand for their devices already.
    QStringList known;
    for (int i = 1; i <= 4; ++i)
        known << SerialControl::deviceForPort(i);
    // Devices whose path is that of a numbered port are left out, so no port is offered twice.
    QList<SerialDevice> devices;
    for (const SerialDevice &d : availableSerialDevices())
        if (!known.contains(d.path))
            devices << d;
    // A device chosen before and not plugged in now stays on offer.
    const QString current = control_.commPort() == 0 ? control_.devicePath() : QString();
    // current is empty unless the control works by path (commPort 0), so otherwise nothing is
    // added; the none_of test keeps a device that is present from appearing twice.
    if (!current.isEmpty() && !known.contains(current)
        && std::none_of(devices.cbegin(), devices.cend(),
                        [&current](const SerialDevice &d) { return d.path == current; }))
        devices << SerialDevice{current, QString()};
    // A device with path P and description D is captioned "P  (D)"; an empty description gives the
    // path alone.
    for (const SerialDevice &d : devices) {
        const QString caption = d.description.isEmpty()
                                    ? d.path
                                    : d.path + QStringLiteral("  (") + d.description + QLatin1Char(')');
        // The object names number the device buttons from 0 in list order, because size() is read
        // before the button is appended.
        QRadioButton *b = portOption(caption, QStringLiteral("ComDevice_%1").arg(ComDevice.size()),
                                     d.path);
        // The path is kept as a property so Form_Load can match it against the control's device
        // without parsing the caption.
        b->setProperty("devicePath", d.path);
        ComDevice << b;
    }
}

void ConfigScrn::Form_Load()
{
    adjustSize();
    CentraForm(this);

    // A port from 1 to 4 checks its numbered button directly. Port 0 means the control uses a
    // device path, which is matched first against the numbered ports' devices and then against the
    // device buttons. Any other value leaves the group unchecked and chosenPort_ empty.
    const int port = control_.commPort();
    if (port >= 1 && port <= 4)
        ComPort[port]->setChecked(true);
    for (int i = 1; port == 0 && i <= 4; ++i)
        if (control_.devicePath() == SerialControl::deviceForPort(i))
            ComPort[i]->setChecked(true);
    for (QRadioButton *b : ComDevice)
        if (port == 0 && b->property("devicePath").toString() == control_.devicePath())
            b->setChecked(true);

    const SerialLineSettings line = control_.lineSettings();
    // Only these six rates have buttons; another rate, such as 19200, checks none and leaves baud_
    // empty, and settingsText then keeps 19200.
    const std::pair<int, QRadioButton *> speeds[] = {{300, Baud3},   {600, Baud6},
                                                     {1200, Baud12}, {2400, Baud24},
                                                     {4800, Baud48}, {9600, Baud96}};
    for (const auto &[rate, button] : speeds)
        if (line.baudRate == rate)
            button->setChecked(true);
    // Mark and space parity have no button and leave the group unchecked.
    switch (line.parity) {
    case QSerialPort::NoParity: NoParity->setChecked(true); break;
    case QSerialPort::EvenParity: EvenParity->setChecked(true); break;
    case QSerialPort::OddParity: OddParity->setChecked(true); break;
    default: break;
    }
    if (line.dataBits == QSerialPort::Data7)
        Data7->setChecked(true);
    else if (line.dataBits == QSerialPort::Data8)
        Data8->setChecked(true);
    if (line.stopBits == QSerialPort::OneStop)
        Stop1->setChecked(true);
    else if (line.stopBits == QSerialPort::TwoStop)
        Stop2->setChecked(true);
    // The array is indexed by the handshaking code, so its order follows codes 0 to 3; a code
    // outside that range checks nothing and handshake_ stays empty.
    QRadioButton *flows[] = {NoFlow, XonFlow, RTSFlow, BothFlow};
    const int code = control_.handshaking();
    if (code >= 0 && code <= 3)
        flows[code]->setChecked(true);
    // Echo always starts at "No" and has no held value.
    EchoOff->setChecked(true);
}

QString ConfigScrn::settingsText() const
{
    // A group with no option chosen keeps what the port runs with.
    const SerialLineSettings line = control_.lineSettings();
    // With 9600 chosen, parity "E", the data group unchecked on an 8-bit port and stop "1", the
    // text is "9600,E,8,1". Casting dataBits to int gives the bit count, since Qt's Data5 to Data8
    // equal 5 to 8.
    return baud_.value_or(QString::number(line.baudRate)) + QLatin1Char(',')
           + parityButtons_.value_or(parityLetter(line.parity)) + QLatin1Char(',')
           + data_.value_or(QString::number(int(line.dataBits))) + QLatin1Char(',')
           + stop_.value_or(stopText(line.stopBits));
}

void ConfigScrn::OKButton_Click()
{
    // The port is closed and reopened only when a different one was chosen; an unchanged choice
    // leaves the open port alone.
    if (chosenPort_ && *chosenPort_ != control_.port()) {
        // The old port is kept so it can be set back if opening the new one fails.
        const QString remembered = control_.port();
        try {
            control_.setPortOpen(false);
            control_.setPort(*chosenPort_);
            control_.setPortOpen(true);
        } catch (const VbError &e) {
            MsgBox(e.description(), vb::vbExclamation);
            // The rollback sets the old port back but leaves it closed. Its own errors are
            // swallowed, so the user sees only the first message, and the dialog stays open.
            try {
                control_.setPortOpen(false);
                control_.setPort(remembered);
            } catch (const VbError &) {
            }
            return;
        }
    }
    // A failure here or in the handshaking step returns with the dialog open; a port change
    // already made stays in effect.
    try {
        control_.setSettings(settingsText());
    } catch (const VbError &e) {
        MsgBox(e.description(), vb::vbExclamation);
        return;
    }
    try {
        // With no flow button checked, the control's own code is set again.
        control_.setHandshaking(handshake_.value_or(control_.handshaking()));
    } catch (const VbError &e) {
        MsgBox(e.description(), vb::vbExclamation);
        return;
    }
    // A port that a lost line or a failed opening left closed opens again
    // (the device may be back): "OK" leaves the window receiving.
    if (!control_.portOpen()) {
        try {
            control_.setPortOpen(true);
        } catch (const VbError &e) {
            MsgBox(e.description(), vb::vbExclamation);
            return;
        }
    }
    // Only port and line settings are kept; the handshaking lasts as long
    // as this port stays open.
    prog().PortaSeriale = control_.port();
    prog().ImpostazioniSeriale = control_.settings();
    ScriviImpostazioni(settingsAppName());
    accept();
}

void ConfigScrn::CancelButton_Click()
{
    // Nothing is applied before OK, so rejecting leaves the control as it was.
    reject();
}
