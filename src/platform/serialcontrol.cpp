#include "platform/serialcontrol.h"

#include "common/asciidigits.h"
#include "common/errors.h"

#include <QHash>
#include <QScopeGuard>
#include <climits>

#if defined(Q_OS_WIN)
#include <qt_windows.h>
#else
#include <cerrno>
#include <sys/ioctl.h>
#include <termios.h>
#if defined(Q_OS_LINUX)
#include <linux/serial.h>
#endif
#endif

namespace {

QHash<int, QString> &portOverrides()
{
    static QHash<int, QString> overrides;
    return overrides;
}

[[noreturn]] void throwInvalidValue()
{
    throw VbError(SerialErr::InvalidPropertyValue, QStringLiteral("Invalid property value"));
}

[[noreturn]] void throwAlreadyOpen()
{
    throw VbError(SerialErr::PortAlreadyOpen, QStringLiteral("Port already open"));
}

#if !defined(Q_OS_WIN)
// QSerialPort leaves the mark/space bit standing when the parity changes to
// even or odd, and some devices quietly keep settings of their own (a
// pseudo-terminal always runs 8 bits without parity): set the frame bits
// exactly and read them back, so that a line that does not run as asked is
// reported instead of garbling what arrives.
QString settleFrameBits(int fd, const SerialLineSettings &line)
{
    tcflag_t mask = CSIZE | PARENB | PARODD | CSTOPB;
    tcflag_t want = 0;
#ifdef CMSPAR
    mask |= CMSPAR;
#endif
    switch (line.dataBits) {
    case QSerialPort::Data5:
        want |= CS5;
        break;
    case QSerialPort::Data6:
        want |= CS6;
        break;
    case QSerialPort::Data7:
        want |= CS7;
        break;
    default:
        want |= CS8;
        break;
    }
    switch (line.parity) {
    case QSerialPort::NoParity:
        break;
    case QSerialPort::EvenParity:
        want |= PARENB;
        break;
    case QSerialPort::OddParity:
        want |= PARENB | PARODD;
        break;
#ifdef CMSPAR
    case QSerialPort::MarkParity:
        want |= PARENB | PARODD | CMSPAR;
        break;
    case QSerialPort::SpaceParity:
        want |= PARENB | CMSPAR;
        break;
#endif
    default:
        return QStringLiteral("Mark and space parity are not supported by this port");
    }
    if (line.stopBits == QSerialPort::TwoStop)
        want |= CSTOPB;

    termios tio{};
    if (::tcgetattr(fd, &tio) == -1)
        return qt_error_string(errno);
    if ((tio.c_cflag & mask) == want)
        return {};
    tio.c_cflag = (tio.c_cflag & ~mask) | want;
    if (::tcsetattr(fd, TCSANOW, &tio) == -1)
        return qt_error_string(errno);
    if (::tcgetattr(fd, &tio) == -1)
        return qt_error_string(errno);
    if ((tio.c_cflag & mask) != want)
        return QStringLiteral("The port does not support these line settings");
    return {};
}
#endif

} // namespace

SerialControl::SerialControl(QObject *parent) : QObject(parent)
{
    connect(&port_, &QSerialPort::readyRead, this, &SerialControl::handleReadyRead);
    connect(&port_, &QSerialPort::errorOccurred, this, &SerialControl::handleError);
    // Faults such as a parity error may drop the character they hit, so
    // nothing arrives to tell of them: look at the driver's counts now and
    // then as well as on every arrival.
    faultTimer_.setInterval(250);
    connect(&faultTimer_, &QTimer::timeout, this, &SerialControl::checkLineFaults);
}

SerialControl::~SerialControl()
{
    faultTimer_.stop();
    if (port_.isOpen())
        port_.close();
}

void SerialControl::setCommPort(int port)
{
    if (port < 1 || port > 255)
        throw VbError(SerialErr::InvalidPortNumber, QStringLiteral("Invalid port number"));
    if (port == commPort_ && devicePath_.isEmpty())
        return;
    if (port_.isOpen())
        throwAlreadyOpen();
    commPort_ = port;
    devicePath_.clear();
}

void SerialControl::setDevicePath(const QString &path)
{
    if (path.isEmpty())
        throw VbError(SerialErr::InvalidPortNumber, QStringLiteral("Invalid port number"));
    if (path == devicePath_)
        return;
    if (port_.isOpen())
        throwAlreadyOpen();
    devicePath_ = path;
    commPort_ = 0;
}

QString SerialControl::devicePath() const
{
    return devicePath_.isEmpty() ? deviceForPort(commPort_) : devicePath_;
}

QString SerialControl::port() const
{
    return devicePath_.isEmpty() ? QString::number(commPort_) : devicePath_;
}

void SerialControl::setPort(const QString &text)
{
    const QString t = text.trimmed();
    if (isAsciiNumber(t)) {
        bool ok = false;
        const int n = t.toInt(&ok);
        if (!ok)
            throw VbError(SerialErr::InvalidPortNumber, QStringLiteral("Invalid port number"));
        setCommPort(n);
    } else {
        setDevicePath(t);
    }
}

void SerialControl::setSettings(const QString &text)
{
    const auto line = parseSerialSettings(text);
    if (!line)
        throwInvalidValue();
    if (port_.isOpen()) {
        const bool was = configuring_;
        configuring_ = true;
        const auto restore = qScopeGuard([this, was] { configuring_ = was; });
        const QString why = applyLine(*line);
        if (!why.isEmpty()) {
            // Leave the port as it was working before the refused text.
            applyLine(line_);
            throw VbError(SerialErr::SetCommStateFailed, why);
        }
    }
    settings_ = text;
    line_ = *line;
}

void SerialControl::setPortOpen(bool open)
{
    if (!open) {
        faultTimer_.stop();
        if (port_.isOpen())
            port_.close();
        return;
    }
    if (port_.isOpen())
        throwAlreadyOpen();

    const bool was = configuring_;
    configuring_ = true;
    const auto restore = qScopeGuard([this, was] { configuring_ = was; });

    // Open with plain settings first and apply ours afterwards, so that a
    // device that cannot be opened is told apart from one that refuses the
    // line settings.
    const SerialLineSettings plain;
    port_.setPortName(devicePath());
    port_.setBaudRate(plain.baudRate);
    port_.setDataBits(plain.dataBits);
    port_.setParity(plain.parity);
    port_.setStopBits(plain.stopBits);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    if (!port_.open(QIODevice::ReadWrite)) {
        const QSerialPort::SerialPortError error = port_.error();
        const QString text = port_.errorString();
        port_.clearError();
        const bool busy =
            error == QSerialPort::PermissionError || error == QSerialPort::OpenError;
        throw VbError(busy ? SerialErr::PortAlreadyOpen : SerialErr::HardwareNotAvailable, text);
    }
    QString why = applyLine(line_);
    if (why.isEmpty())
        why = applyHandshaking(handshaking_);
    if (!why.isEmpty()) {
        port_.close();
        throw VbError(SerialErr::SetCommStateFailed, why);
    }
    port_.clear(QSerialPort::AllDirections);
    if (readLineFaults(faults_))
        faultTimer_.start();
}

void SerialControl::setInputLen(int length)
{
    if (length < 0)
        throwInvalidValue();
    inputLen_ = length;
}

QByteArray SerialControl::input()
{
    if (!port_.isOpen())
        return {};
    const qint64 waiting = port_.bytesAvailable();
    const qint64 wanted = inputLen_ == 0 ? waiting : qMin<qint64>(inputLen_, waiting);
    if (wanted <= 0)
        return {};
    return port_.read(wanted);
}

int SerialControl::inBufferCount() const
{
    if (!port_.isOpen())
        return 0;
    return int(qMin<qint64>(port_.bytesAvailable(), INT_MAX));
}

void SerialControl::setInBufferCount(int count)
{
    if (count != 0)
        throwInvalidValue();
    if (port_.isOpen())
        port_.clear(QSerialPort::Input);
}

void SerialControl::setHandshaking(int code)
{
    if (code < comNone || code > comRTSXOnXOff)
        throwInvalidValue();
    if (port_.isOpen()) {
        const bool was = configuring_;
        configuring_ = true;
        const auto restore = qScopeGuard([this, was] { configuring_ = was; });
        const QString why = applyHandshaking(code);
        if (!why.isEmpty()) {
            applyHandshaking(handshaking_);
            throw VbError(SerialErr::SetCommStateFailed, why);
        }
    }
    handshaking_ = code;
}

void SerialControl::setRThreshold(int count)
{
    if (count < 0)
        throwInvalidValue();
    rThreshold_ = count;
}

QString SerialControl::deviceForPort(int port)
{
    const auto it = portOverrides().constFind(port);
    if (it != portOverrides().constEnd())
        return it.value();
#if defined(Q_OS_WIN)
    return QStringLiteral("COM") + QString::number(port);
#else
    return QStringLiteral("/dev/ttyS") + QString::number(port - 1);
#endif
}

void SerialControl::setDeviceForPort(int port, const QString &path)
{
    if (path.isEmpty())
        portOverrides().remove(port);
    else
        portOverrides().insert(port, path);
}

int SerialControl::commEventForError(QSerialPort::SerialPortError error)
{
    switch (error) {
    // A failed read, or a device that went away under the open port: what
    // was on its way is lost.
    case QSerialPort::ReadError:
    case QSerialPort::ResourceError:
        return comEventOverrun;
    case QSerialPort::WriteError:
        return comEventTxFull;
    default:
        return 0;
    }
}

QList<int> SerialControl::commEventsForFaults(const SerialLineFaults &before,
                                              const SerialLineFaults &now)
{
    QList<int> events;
    if (now.breaks > before.breaks)
        events << comEventBreak;
    if (now.frames > before.frames)
        events << comEventFrame;
    if (now.overruns > before.overruns)
        events << comEventOverrun;
    if (now.bufferOverruns > before.bufferOverruns)
        events << comEventRxOver;
    if (now.parities > before.parities)
        events << comEventRxParity;
    return events;
}

void SerialControl::raise(int event)
{
    commEvent_ = event;
    emit onComm(event);
}

void SerialControl::handleReadyRead()
{
    checkLineFaults();
    if (rThreshold_ > 0 && port_.isOpen() && port_.bytesAvailable() >= rThreshold_)
        raise(comEvReceive);
}

void SerialControl::handleError(QSerialPort::SerialPortError error)
{
    if (configuring_ || !port_.isOpen())
        return;
    const int event = commEventForError(error);
    if (event == 0)
        return;
    // A read that fails means the device has gone (unplugged, line hung
    // up): QSerialPort would report it again on every turn of the event
    // loop. Close the port and tell once.
    if (error == QSerialPort::ReadError || error == QSerialPort::ResourceError) {
        faultTimer_.stop();
        port_.close();
    }
    raise(event);
}

void SerialControl::checkLineFaults()
{
    if (!port_.isOpen())
        return;
    SerialLineFaults now;
    if (!readLineFaults(now))
        return;
    const QList<int> events = commEventsForFaults(faults_, now);
    faults_ = now;
    for (int event : events)
        raise(event);
}

bool SerialControl::readLineFaults(SerialLineFaults &faults)
{
#if defined(Q_OS_LINUX)
    serial_icounter_struct counts{};
    if (::ioctl(int(port_.handle()), TIOCGICOUNT, &counts) == -1)
        return false;
    faults.breaks = quint32(counts.brk);
    faults.frames = quint32(counts.frame);
    faults.overruns = quint32(counts.overrun);
    faults.bufferOverruns = quint32(counts.buf_overrun);
    faults.parities = quint32(counts.parity);
    return true;
#elif defined(Q_OS_WIN)
    // Windows keeps flags, not counts: each flag found counts one more.
    DWORD errors = 0;
    if (!::ClearCommError(port_.handle(), &errors, nullptr))
        return false;
    faults = faults_;
    if (errors & CE_BREAK)
        ++faults.breaks;
    if (errors & CE_FRAME)
        ++faults.frames;
    if (errors & CE_OVERRUN)
        ++faults.overruns;
    if (errors & CE_RXOVER)
        ++faults.bufferOverruns;
    if (errors & CE_RXPARITY)
        ++faults.parities;
    return true;
#else
    Q_UNUSED(faults);
    return false;
#endif
}

QString SerialControl::applyLine(const SerialLineSettings &line)
{
#if !defined(Q_OS_WIN)
    // Here the port would quietly run with one stop bit instead.
    if (line.stopBits == QSerialPort::OneAndHalfStop)
        return QStringLiteral("1.5 stop bits are not supported by this port");
#endif
    if (!port_.setBaudRate(line.baudRate) || !port_.setDataBits(line.dataBits)
        || !port_.setParity(line.parity) || !port_.setStopBits(line.stopBits)) {
        const QString why = port_.errorString();
        port_.clearError();
        return why;
    }
#if !defined(Q_OS_WIN)
    if (port_.isOpen())
        return settleFrameBits(int(port_.handle()), line);
#endif
    return {};
}

QString SerialControl::applyHandshaking(int code)
{
    QSerialPort::FlowControl flow = QSerialPort::NoFlowControl;
    if (code == comXOnXoff)
        flow = QSerialPort::SoftwareControl;
    else if (code == comRTS || code == comRTSXOnXOff)
        flow = QSerialPort::HardwareControl;
    if (!port_.setFlowControl(flow)) {
        const QString why = port_.errorString();
        port_.clearError();
        return why;
    }
    if (code != comRTSXOnXOff || !port_.isOpen())
        return {};

    // QSerialPort offers one kind of flow control at a time; XON/XOFF is
    // added on top of RTS/CTS by hand.
#if defined(Q_OS_WIN)
    DCB dcb;
    ::ZeroMemory(&dcb, sizeof(dcb));
    dcb.DCBlength = sizeof(dcb);
    if (!::GetCommState(port_.handle(), &dcb))
        return qt_error_string(int(::GetLastError()));
    dcb.fOutX = TRUE;
    dcb.fInX = TRUE;
    dcb.XonChar = 0x11;
    dcb.XoffChar = 0x13;
    if (!::SetCommState(port_.handle(), &dcb))
        return qt_error_string(int(::GetLastError()));
#else
    const int fd = int(port_.handle());
    termios tio{};
    if (::tcgetattr(fd, &tio) == -1)
        return qt_error_string(errno);
    tio.c_iflag |= IXON | IXOFF;
    if (::tcsetattr(fd, TCSANOW, &tio) == -1)
        return qt_error_string(errno);
#endif
    return {};
}
