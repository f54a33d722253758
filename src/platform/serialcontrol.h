#pragma once
// The serial communication control the download window receives through:
// a port number (or a device path), a settings text such as "9600,N,8,1",
// open and close, reading the waiting characters, their count and flushing
// them, handshaking, and communication events. It runs over QSerialPort;
// characters arrive through readyRead, never through a polling loop of its
// own.
//
// Failures are thrown as VbError with these numbers; where the port itself
// refused, the description is the port's own error text:
//   380  SerialErr::InvalidPropertyValue   a settings text, handshaking code,
//                                          count or length that makes no sense
//   8002 SerialErr::InvalidPortNumber      port number outside 1 to 255, or
//                                          an empty port text
//   8005 SerialErr::PortAlreadyOpen        opening an open port, changing the
//                                          port while open, or the device is
//                                          busy or not accessible
//   8010 SerialErr::HardwareNotAvailable   the device does not exist or is no
//                                          serial port
//   8015 SerialErr::SetCommStateFailed     the port refused the line settings
//                                          or the handshaking, or does not run
//                                          them as asked
//
// Events: comEvReceive as setRThreshold() says; the line faults the serial
// driver counts (Linux serial drivers, Windows) raise comEventBreak,
// comEventFrame, comEventOverrun, comEventRxOver and comEventRxParity; a read
// that fails because the device went away raises comEventOverrun once and
// closes the port. QSerialPort reports no modem-line changes, so the CTS,
// DSR and CD notifications and timeouts are never raised.
#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QTimer>

#include "platform/serialsettings.h"

namespace SerialErr {
constexpr int InvalidPropertyValue = 380;
constexpr int InvalidPortNumber = 8002;
constexpr int PortAlreadyOpen = 8005;
constexpr int HardwareNotAvailable = 8010;
constexpr int SetCommStateFailed = 8015;
} // namespace SerialErr

// Faults of the line as the serial driver counts them since it started.
struct SerialLineFaults {
    quint32 breaks = 0;
    quint32 frames = 0;
    quint32 overruns = 0;
    quint32 bufferOverruns = 0;
    quint32 parities = 0;
};

class SerialControl : public QObject {
    Q_OBJECT
public:
    // Codes of commEvent(): notifications below 1000, line errors above.
    enum CommEvent : int {
        comEvSend = 1,
        comEvReceive = 2,
        comEvCTS = 3,
        comEvDSR = 4,
        comEvCD = 5,
        comEvRing = 6,
        comEvEOF = 7,
        comEventBreak = 1001,
        comEventCTSTO = 1002,
        comEventDSRTO = 1003,
        comEventFrame = 1004,
        comEventOverrun = 1006,
        comEventCDTO = 1007,
        comEventRxOver = 1008,
        comEventRxParity = 1009,
        comEventTxFull = 1010,
        comEventDCB = 1011,
    };
    Q_ENUM(CommEvent)

    // Handshaking codes.
    enum Handshaking : int { comNone = 0, comXOnXoff = 1, comRTS = 2, comRTSXOnXOff = 3 };
    Q_ENUM(Handshaking)

    explicit SerialControl(QObject *parent = nullptr);
    ~SerialControl() override;

    // Port number, 1 to 255: COMn on Windows, /dev/ttyS(n-1) elsewhere.
    // 0 while a device path is in use. Setting it drops a device path.
    int commPort() const { return commPort_; }
    void setCommPort(int port);

    // A device opened as it stands instead of a numbered port.
    void setDevicePath(const QString &path);
    // The device the control opens: the path given, or the one the port
    // number stands for.
    QString devicePath() const;

    // The port as the settings store holds it: digits are a port number,
    // any other text (such as /dev/ttyUSB0) a device path used as it stands.
    QString port() const;
    void setPort(const QString &text);

    // The settings text, as it was set. On an open port a new text is
    // applied at once; when the port refuses it the port keeps the old one.
    // 1.5 stop bits are refused where the port cannot run them (everywhere
    // but Windows).
    QString settings() const { return settings_; }
    void setSettings(const QString &text);
    SerialLineSettings lineSettings() const { return line_; }

    bool portOpen() const { return port_.isOpen(); }
    // Opens the device with the settings and handshaking in force, or
    // closes it (closing a closed port does nothing). Opening discards
    // whatever was waiting.
    void setPortOpen(bool open);

    // Characters returned by one input(): 0 means all that are waiting.
    void setInputLen(int length);
    // Takes and returns waiting characters (8-bit, as received); empty when
    // none are waiting or the port is closed.
    QByteArray input();

    // Characters received and not yet taken; 0 while the port is closed.
    int inBufferCount() const;
    // Only 0 is accepted: it discards every waiting character.
    void setInBufferCount(int count);

    // A Handshaking code, 0 to 3; applied at once on an open port.
    int handshaking() const { return handshaking_; }
    void setHandshaking(int code);

    // With a threshold above 0, every arrival that leaves at least that
    // many characters waiting raises comEvReceive; 0 raises none.
    void setRThreshold(int count);

    // The code of the last event raised.
    int commEvent() const { return commEvent_; }

    // The device a port number stands for on this platform.
    static QString deviceForPort(int port);
    // Test seam: port number n stands for the given device (such as one end
    // of a pseudo-terminal pair); an empty path restores the platform's.
    static void setDeviceForPort(int port, const QString &path);

    // The event a port error raises while the port is open, 0 for none.
    static int commEventForError(QSerialPort::SerialPortError error);
    // The events for the faults counted between two readings, in the
    // order break, framing, overrun, receive overflow, parity.
    static QList<int> commEventsForFaults(const SerialLineFaults &before,
                                          const SerialLineFaults &now);

signals:
    // A communication event; its code is also commEvent().
    void onComm(int commEvent);

private:
    void raise(int event);
    void handleReadyRead();
    void handleError(QSerialPort::SerialPortError error);
    void checkLineFaults();
    bool readLineFaults(SerialLineFaults &faults);
    // Each returns the port's reason when it refused, empty on success.
    QString applyLine(const SerialLineSettings &line);
    QString applyHandshaking(int code);

    QSerialPort port_;
    QTimer faultTimer_;
    SerialLineFaults faults_;
    int commPort_ = 1;
    QString devicePath_;
    QString settings_ = QStringLiteral("9600,N,8,1");
    SerialLineSettings line_;
    int handshaking_ = comNone;
    int inputLen_ = 0;
    int rThreshold_ = 0;
    int commEvent_ = 0;
    // Errors the port reports while this control configures it are
    // answered by the call that failed, not raised as events.
    bool configuring_ = false;
};
