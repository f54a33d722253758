// The serial control over a real port: a socat pseudo-terminal pair, the
// test playing the readout unit on the far end.
#include "common/errors.h"
#include "platform/serialcontrol.h"
#include "ptypair.h"
#include "testmain.h"

#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Frame bits the tests compare: character size, parity enable, odd and mark/space parity
// selection, and stop bits. Masking c_cflag with these keeps speed, CREAD, CLOCAL and CRTSCTS out
// of the frame comparisons, so flow control is checked on its own.
constexpr tcflag_t lineBits = CSIZE | PARENB | PARODD | CMSPAR | CSTOPB;

// A pty pair and a probe on the port end, opened before the control opens
// it (an open port refuses newcomers), to read the line settings the
// terminal really holds.
class Line {
public:
    // The probe is opened only for a valid pair, so probe_ stays -1 otherwise. O_NOCTTY keeps the
    // pty from becoming the test's controlling terminal, and O_NONBLOCK keeps the open from
    // waiting on the line.
    Line()
    {
        if (pair.isValid())
            probe_ = ::open(pair.portEnd().toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    }
    // Closes only a descriptor the constructor actually obtained.
    ~Line()
    {
        if (probe_ >= 0)
            ::close(probe_);
    }
    // Value-initialised, so if tcgetattr fails (for example on probe_ -1) the caller sees all-zero
    // flags rather than stack garbage.
    termios attributes() const
    {
        termios tio{};
        ::tcgetattr(probe_, &tio);
        return tio;
    }
    // Whether the terminal holds these frame bits when asked (a
    // pseudo-terminal keeps 8 bits without parity whatever it is told).
    bool takes(tcflag_t frameBits) const
    {
        // Trial run on the probe's own descriptor. The terminal settings are shared by every
        // descriptor on the device, so the saved copy is put back before the control opens the
        // port.
        termios tio = attributes();
        const termios saved = tio;
        // Replaces only the frame bits and keeps speed, flow and local flags as they were.
        tio.c_cflag = (tio.c_cflag & ~lineBits) | frameBits;
        // POSIX tcsetattr reports success if any part of the request took effect, so success alone
        // proves nothing.
        bool held = ::tcsetattr(probe_, TCSANOW, &tio) == 0;
        // Reading back decides the answer. Asking for CS7|PARENB on a terminal that keeps CS8
        // reads back CS8, so held becomes false.
        held = held && (attributes().c_cflag & lineBits) == frameBits;
        ::tcsetattr(probe_, TCSANOW, &saved);
        return held;
    }

    // Public so tests reach portEnd(), send(), stop() and errorString() directly.
    PtyPair pair;

private:
    // -1 until the constructor opens the port end.
    int probe_ = -1;
};

// Skips when socat cannot be found, and fails when it exists but the pair did not come up, so a
// broken setup is not hidden as a skip. QSKIP and QVERIFY2 return from the enclosing test
// function, so this is used only at the top of a test body.
#define REQUIRE_LINE(line)                                                                        \
    do {                                                                                          \
        if (PtyPair::socatPath().isEmpty())                                                       \
            QSKIP(qPrintable((line).pair.errorString()));                                         \
        QVERIFY2((line).pair.isValid(), qPrintable((line).pair.errorString()));                   \
    } while (0)

// Runs fn and hands back the error it threw (number 0 when none).
template <typename Fn>
VbError caught(Fn fn)
{
    // Only VbError is caught; any other exception still propagates out of the test.
    try {
        fn();
    } catch (const VbError &e) {
        return e;
    }
    // Number 0 is the "no error" mark the tests compare against; a real error is expected never to
    // carry 0.
    return VbError(0, QStringLiteral("none"));
}

// What a readout unit sends: text fields, CR LF, the end-of-data character,
// and every other 8-bit value, which must come through untouched (XON and
// XOFF among them: without handshaking they are plain data).
QByteArray transmission()
{
    // Text fields and CR LF line endings as a unit would frame them, ahead of the raw byte run.
    QByteArray bytes("QLM,12,A,B,C,2, 01/02/2003\r\nP1,2\r\n1.5,-2\r\n3,4\r\n");
    // Every byte value 0..255 once, NUL, CR, LF, XON, XOFF and 0x1a included, so any translation
    // or stripping by the port shows up as a mismatch.
    for (int c = 0; c < 256; ++c)
        bytes.append(char(c));
    // A final end-of-data character, after the full byte run has already carried one mid-stream.
    bytes.append('\x1a');
    return bytes;
}

// A step that must not fail; when it does, the test fails with the error
// instead of the exception ending the run.
#define DO(statement)                                                                             \
    do {                                                                                          \
        try {                                                                                     \
            statement;                                                                            \
        } catch (const VbError &e) {                                                              \
            QFAIL(qPrintable(QStringLiteral("%1: error %2 %3")                                    \
                                 .arg(QStringLiteral(#statement))                                 \
                                 .arg(e.number())                                                 \
                                 .arg(e.description())));                                         \
        }                                                                                         \
    } while (0)

} // namespace

// Needed so SerialLineFaults can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(SerialLineFaults)

class TestSerialControl : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls cleanup after each test function and data row. Resetting the port-7 mapping
    // here keeps a device set by openFailures or numberedPortThroughSeam from reaching later
    // tests.
    void cleanup() { SerialControl::setDeviceForPort(7, QString()); }

    // Rows give the text and whether it must be accepted. Rejected rows carry zeros for the
    // fields, which settingsText never reads.
    void settingsText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("baud");
        QTest::addColumn<int>("parity");
        QTest::addColumn<int>("dataBits");
        QTest::addColumn<int>("stopBits");

        QTest::newRow("stored default") << "9600,N,8,1" << true << 9600 << int(QSerialPort::NoParity) << 8 << int(QSerialPort::OneStop);
        QTest::newRow("even 7 2") << "300,E,7,2" << true << 300 << int(QSerialPort::EvenParity) << 7 << int(QSerialPort::TwoStop);
        QTest::newRow("lower-case odd") << "1200,o,7,1" << true << 1200 << int(QSerialPort::OddParity) << 7 << int(QSerialPort::OneStop);
        QTest::newRow("mark") << "4800,M,8,1" << true << 4800 << int(QSerialPort::MarkParity) << 8 << int(QSerialPort::OneStop);
        QTest::newRow("space") << "2400,s,8,1" << true << 2400 << int(QSerialPort::SpaceParity) << 8 << int(QSerialPort::OneStop);
        // 1.5 stop bits pass the parser; whether the terminal can run them is tested separately.
        QTest::newRow("one and a half") << "110,N,5,1.5" << true << 110 << int(QSerialPort::NoParity) << 5 << int(QSerialPort::OneAndHalfStop);
        // Blanks around each field are ignored when parsing, yet the text is kept verbatim (see
        // settingsText).
        QTest::newRow("blanks around fields") << " 19200 , N , 6 , 2 " << true << 19200 << int(QSerialPort::NoParity) << 6 << int(QSerialPort::TwoStop);
        QTest::newRow("empty") << "" << false << 0 << 0 << 0 << 0;
        QTest::newRow("speed only") << "9600" << false << 0 << 0 << 0 << 0;
        QTest::newRow("three fields") << "9600,N,8" << false << 0 << 0 << 0 << 0;
        QTest::newRow("five fields") << "9600,N,8,1,1" << false << 0 << 0 << 0 << 0;
        QTest::newRow("unknown parity") << "9600,X,8,1" << false << 0 << 0 << 0 << 0;
        // Parity must be a single letter, so a word is refused even when its first letter is
        // valid.
        QTest::newRow("parity word") << "9600,NO,8,1" << false << 0 << 0 << 0 << 0;
        QTest::newRow("nine data bits") << "9600,N,9,1" << false << 0 << 0 << 0 << 0;
        QTest::newRow("four data bits") << "9600,N,4,1" << false << 0 << 0 << 0 << 0;
        QTest::newRow("three stop bits") << "9600,N,8,3" << false << 0 << 0 << 0 << 0;
        QTest::newRow("zero speed") << "0,N,8,1" << false << 0 << 0 << 0 << 0;
        QTest::newRow("negative speed") << "-9600,N,8,1" << false << 0 << 0 << 0 << 0;
        QTest::newRow("speed not a number") << "fast,N,8,1" << false << 0 << 0 << 0 << 0;
        // A speed beyond int range is refused rather than wrapped.
        QTest::newRow("speed too large") << "99999999999,N,8,1" << false << 0 << 0 << 0 << 0;
        // Only commas separate fields.
        QTest::newRow("semicolons") << "9600;N;8;1" << false << 0 << 0 << 0 << 0;
    }

    void settingsText()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);

        SerialControl control;
        // Starts from a known setting that differs from the stored default, so a refused text can
        // be shown to leave it untouched.
        DO(control.setSettings(QStringLiteral("1200,E,7,1")));
        const SerialLineSettings before = control.lineSettings();
        // The lambda captures by reference, so a refused setSettings is seen on the same control
        // afterwards.
        const VbError error = caught([&] { control.setSettings(text); });
        if (!valid) {
            QCOMPARE(error.number(), SerialErr::InvalidPropertyValue);
            QCOMPARE(control.settings(), QStringLiteral("1200,E,7,1"));
            QVERIFY(control.lineSettings() == before);
            // The free parser must refuse the same texts the control refuses, so the two never
            // disagree.
            QVERIFY(!parseSerialSettings(text));
            return;
        }
        QCOMPARE(error.number(), 0);
        QFETCH(int, baud);
        QFETCH(int, parity);
        QFETCH(int, dataBits);
        QFETCH(int, stopBits);
        // The text stays as given: the settings dialog and the store read it back.
        QCOMPARE(control.settings(), text);
        // The blanks row, for example, must read back " 19200 , N , 6 , 2 " as text, with baud
        // 19200.
        QCOMPARE(control.lineSettings().baudRate, baud);
        QCOMPARE(int(control.lineSettings().parity), parity);
        QCOMPARE(int(control.lineSettings().dataBits), dataBits);
        QCOMPARE(int(control.lineSettings().stopBits), stopBits);
    }

    // Port numbers map to platform device names: COMn on Windows, otherwise /dev/ttyS(n-1). Port 4
    // becomes /dev/ttyS3, and 255 becomes /dev/ttyS254.
    void portText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("commPort");
        QTest::addColumn<QString>("device");

#ifdef Q_OS_WIN
        const QString first = QStringLiteral("COM1"), fourth = QStringLiteral("COM4"),
                      last = QStringLiteral("COM255");
#else
        const QString first = QStringLiteral("/dev/ttyS0"), fourth = QStringLiteral("/dev/ttyS3"),
                      last = QStringLiteral("/dev/ttyS254");
#endif
        QTest::newRow("port 1") << "1" << 0 << 1 << first;
        QTest::newRow("port 4 with blanks") << " 4 " << 0 << 4 << fourth;
        QTest::newRow("port 255") << "255" << 0 << 255 << last;
        // Text that is not a number is taken as a device path, and commPort then reports 0.
        QTest::newRow("device path") << "/dev/ttyUSB0" << 0 << 0 << "/dev/ttyUSB0";
        // Rejected rows expect commPort 2, the value portText sets before trying the text.
        QTest::newRow("port 0") << "0" << SerialErr::InvalidPortNumber << 2 << QString();
        QTest::newRow("port 256") << "256" << SerialErr::InvalidPortNumber << 2 << QString();
        QTest::newRow("huge number") << "99999999999" << SerialErr::InvalidPortNumber << 2 << QString();
        QTest::newRow("empty") << "" << SerialErr::InvalidPortNumber << 2 << QString();
        QTest::newRow("blank") << "  " << SerialErr::InvalidPortNumber << 2 << QString();
    }

    void portText()
    {
        QFETCH(QString, text);
        QFETCH(int, error);
        QFETCH(int, commPort);
        QFETCH(QString, device);

        SerialControl control;
        // A known starting port, so a refused text can be shown to keep it, both as a number and
        // as port() text.
        DO(control.setCommPort(2));
        const VbError e = caught([&] { control.setPort(text); });
        QCOMPARE(e.number(), error);
        // Checked before the error branch, so refused and accepted rows both verify the number.
        QCOMPARE(control.commPort(), commPort);
        if (error != 0) {
            QVERIFY(!e.description().isEmpty());
            QCOMPARE(control.port(), QStringLiteral("2"));
            return;
        }
        // Accepted numbers map to the platform device names listed in portText_data.
        QCOMPARE(control.devicePath(), device);
        // Read back as the settings store holds it.
        QCOMPARE(control.port(), text.trimmed());
    }

    // Valid port numbers run 1..255, matching the text rows in portText_data.
    void portNumberRange_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("error");
        QTest::newRow("0") << 0 << SerialErr::InvalidPortNumber;
        QTest::newRow("-1") << -1 << SerialErr::InvalidPortNumber;
        QTest::newRow("1") << 1 << 0;
        QTest::newRow("16") << 16 << 0;
        QTest::newRow("256") << 256 << SerialErr::InvalidPortNumber;
    }

    void portNumberRange()
    {
        QFETCH(int, number);
        QFETCH(int, error);
        SerialControl control;
        // Starts from a device path, so the check below shows whether a number replaced it.
        DO(control.setDevicePath(QStringLiteral("/dev/ttyUSB0")));
        QCOMPARE(caught([&] { control.setCommPort(number); }).number(), error);
        // A numbered port replaces the device path; a refused one keeps it.
        QCOMPARE(control.port(), error ? QStringLiteral("/dev/ttyUSB0") : QString::number(number));
    }

    // Handshaking values 0..3 stand for none, XON/XOFF, RTS, and both, as the row names show.
    // Expectations are the termios speed constant, frame bits, CRTSCTS and IXON|IXOFF.
    void openAppliesSettings_data()
    {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<int>("handshaking");
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("frame");
        QTest::addColumn<int>("hardwareFlow");
        QTest::addColumn<int>("softwareFlow");

        // Software flow must set both IXON and IXOFF; a single flag would not match.
        const int none = 0, rts = int(CRTSCTS), xon = int(IXON | IXOFF);
        QTest::newRow("9600 N 8 1, none") << "9600,N,8,1" << 0 << int(B9600) << int(CS8) << none << none;
        QTest::newRow("4800 N 8 2, xon/xoff") << "4800,N,8,2" << 1 << int(B4800) << int(CS8 | CSTOPB) << none << xon;
        QTest::newRow("1200 n 8 1, rts") << "1200,n,8,1" << 2 << int(B1200) << int(CS8) << rts << none;
        QTest::newRow("300 N 8 2, rts and xon/xoff") << "300,N,8,2" << 3 << int(B300) << int(CS8 | CSTOPB) << rts << xon;
        QTest::newRow("4800 E 7 2, xon/xoff") << "4800,E,7,2" << 1 << int(B4800) << int(CS7 | PARENB | CSTOPB) << none << xon;
        QTest::newRow("1200 o 8 1") << "1200,o,8,1" << 0 << int(B1200) << int(CS8 | PARENB | PARODD) << none << none;
        // Mark parity is PARENB|PARODD|CMSPAR; space parity (next row) drops PARODD.
        QTest::newRow("19200 M 8 1") << "19200,M,8,1" << 0 << int(B19200) << int(CS8 | PARENB | PARODD | CMSPAR) << none << none;
        QTest::newRow("2400 s 6 2 with blanks") << "2400, s ,6, 2" << 0 << int(B2400) << int(CS6 | PARENB | CMSPAR | CSTOPB) << none << none;
    }

    // Settings reach the terminal alike whether they are in force when the
    // port opens or are set on the live port; where the terminal cannot run
    // them, both ways fail with the port's reason and nothing half-done.
    void openAppliesSettings()
    {
        QFETCH(QString, settings);
        QFETCH(int, handshaking);
        QFETCH(int, speed);
        QFETCH(int, frame);
        QFETCH(int, hardwareFlow);
        QFETCH(int, softwareFlow);

        Line line;
        REQUIRE_LINE(line);
        // Decides which half of the expectations apply. Where the pty keeps 8 bits without parity,
        // asking for CS7|PARENB|CSTOPB reads back differently, so runs is false and both opens
        // must be refused.
        const bool runs = line.takes(tcflag_t(frame));
        SerialControl control;
        // The port is chosen while closed; open happens only after settings and handshaking are in
        // place.
        DO(control.setPort(line.pair.portEnd()));

        // Compares the input speed only. cfgetispeed returns a speed constant such as B9600, which
        // is why the speed column holds those constants.
        auto holds = [&](int wantSpeed, int wantFrame, int wantHardware, int wantSoftware) {
            const termios tio = line.attributes();
            return int(cfgetispeed(&tio)) == wantSpeed && int(tio.c_cflag & lineBits) == wantFrame
                   && int(tio.c_cflag & CRTSCTS) == wantHardware
                   && int(tio.c_iflag & (IXON | IXOFF)) == wantSoftware;
        };

        DO(control.setSettings(settings));
        DO(control.setHandshaking(handshaking));
        // First pass: settings already in force when the port opens.
        const VbError atOpen = caught([&] { control.setPortOpen(true); });
        if (runs) {
            QCOMPARE(atOpen.number(), 0);
            QVERIFY(control.portOpen());
            QVERIFY2(holds(speed, frame, hardwareFlow, softwareFlow), "opened with the settings");
            // Closed so the second pass can reopen with plain settings.
            DO(control.setPortOpen(false));
        } else {
            QCOMPARE(atOpen.number(), SerialErr::SetCommStateFailed);
            QVERIFY(!atOpen.description().isEmpty());
            QVERIFY(!control.portOpen());
        }

        // Second pass: open with 9600 8N1 and no handshaking, then change settings on the live
        // port.
        DO(control.setSettings(QStringLiteral("9600,N,8,1")));
        DO(control.setHandshaking(SerialControl::comNone));
        DO(control.setPortOpen(true));
        const VbError live = caught([&] { control.setSettings(settings); });
        // Handshaking is applied whatever the settings outcome. The refused case therefore expects
        // the wanted flow bits together with the old speed and frame.
        DO(control.setHandshaking(handshaking));
        QVERIFY(control.portOpen());
        QCOMPARE(control.handshaking(), handshaking);
        if (runs) {
            QCOMPARE(live.number(), 0);
            QCOMPARE(control.settings(), settings);
            QVERIFY2(holds(speed, frame, hardwareFlow, softwareFlow), "set on the open port");
        } else {
            QCOMPARE(live.number(), SerialErr::SetCommStateFailed);
            QVERIFY(!live.description().isEmpty());
            QCOMPARE(control.settings(), QStringLiteral("9600,N,8,1"));
            // Refusal must restore both speed and frame, not leave one of them changed.
            QVERIFY2(holds(int(B9600), int(CS8), hardwareFlow, softwareFlow), "kept after refusal");
        }

        // The live port goes on receiving after the change.
        QVERIFY(line.pair.send("ok"));
        // QTRY_COMPARE runs the event loop until the count matches or the default timeout ends. 2
        // is the length of "ok".
        QTRY_COMPARE(control.inBufferCount(), 2);
        QCOMPARE(control.input(), QByteArray("ok"));
    }

    // A refused change leaves the open port as it was, working.
    void refusedChangeOnOpenPort()
    {
        Line line;
        REQUIRE_LINE(line);
        SerialControl control;
        DO(control.setPort(line.pair.portEnd()));
        DO(control.setSettings(QStringLiteral("4800,N,8,2")));
        DO(control.setHandshaking(SerialControl::comXOnXoff));
        DO(control.setPortOpen(true));
        // Snapshot of the terminal, taken from the probe, before any refused change.
        const termios before = line.attributes();

        // A three-field text fails parsing, so it never reaches the terminal.
        QCOMPARE(caught([&] { control.setSettings(QStringLiteral("9600,N,8")); }).number(),
                 SerialErr::InvalidPropertyValue);
        // Only handshaking values 0..3 are accepted; 4 and -1 lie on either side of that range.
        QCOMPARE(caught([&] { control.setHandshaking(4); }).number(), SerialErr::InvalidPropertyValue);
        QCOMPARE(caught([&] { control.setHandshaking(-1); }).number(), SerialErr::InvalidPropertyValue);
#ifndef Q_OS_WIN
        // The terminal has no 1.5 stop bits; running one instead would be a
        // failure reported as success.
        const VbError e = caught([&] { control.setSettings(QStringLiteral("9600,N,8,1.5")); });
        QCOMPARE(e.number(), SerialErr::SetCommStateFailed);
        QVERIFY(!e.description().isEmpty());
#endif
        // Only where the pty cannot run 7E1; elsewhere this change would succeed and change the
        // port.
        if (!line.takes(CS7 | PARENB)) {
            // Refused after the speed was already set: the speed goes back too.
            const VbError parity = caught([&] { control.setSettings(QStringLiteral("9600,E,7,1")); });
            QCOMPARE(parity.number(), SerialErr::SetCommStateFailed);
            QVERIFY(!parity.description().isEmpty());
        }
        // After every refusal the stored text and handshaking still hold the values set before
        // opening.
        QCOMPARE(control.settings(), QStringLiteral("4800,N,8,2"));
        QCOMPARE(control.handshaking(), int(SerialControl::comXOnXoff));
        QVERIFY(control.portOpen());
        const termios after = line.attributes();
        // The terminal itself must match the snapshot in speed, frame and software flow, not just
        // the control's properties.
        QCOMPARE(cfgetispeed(&after), cfgetispeed(&before));
        QCOMPARE(after.c_cflag & lineBits, before.c_cflag & lineBits);
        QCOMPARE(after.c_iflag & (IXON | IXOFF), before.c_iflag & (IXON | IXOFF));

        // The port still delivers data after the refusals.
        QVERIFY(line.pair.send("x"));
        QTRY_COMPARE(control.inBufferCount(), 1);
    }

    void changingThePortWhileOpen()
    {
        Line line;
        REQUIRE_LINE(line);
        SerialControl control;
        DO(control.setPort(line.pair.portEnd()));
        DO(control.setPortOpen(true));

        // Each of these changes needs a closed port, and opening twice counts as a change too.
        QCOMPARE(caught([&] { control.setPortOpen(true); }).number(), SerialErr::PortAlreadyOpen);
        QCOMPARE(caught([&] { control.setCommPort(3); }).number(), SerialErr::PortAlreadyOpen);
        QCOMPARE(caught([&] { control.setPort(QStringLiteral("/dev/ttyUSB9")); }).number(),
                 SerialErr::PortAlreadyOpen);
        // Setting what is already in force is no change.
        QCOMPARE(caught([&] { control.setPort(line.pair.portEnd()); }).number(), 0);
        QVERIFY(control.portOpen());
        // The no-op setPort left the device and the open state as they were.
        QCOMPARE(control.devicePath(), line.pair.portEnd());

        DO(control.setPortOpen(false));
        DO(control.setPortOpen(false)); // closing a closed port does nothing
        // Once closed, the number that was refused while open is accepted.
        DO(control.setCommPort(3));
        QCOMPARE(control.commPort(), 3);
    }

    // Each row gives the piece size, the milliseconds between pieces, and the receive threshold.
    // 100000 exceeds the transmission, so that row sends it all at once.
    void receive_data()
    {
        QTest::addColumn<int>("chunk");
        QTest::addColumn<int>("pause");
        QTest::addColumn<int>("threshold");

        QTest::newRow("in one piece") << 100000 << 0 << 1;
        QTest::newRow("one character every 2 ms") << 1 << 2 << 1;
        QTest::newRow("chunks of 7, 10 ms apart") << 7 << 10 << 1;
        QTest::newRow("chunks of 40, 40 ms apart") << 40 << 40 << 1;
        QTest::newRow("no threshold, no receive events") << 7 << 10 << 0;
    }

    // Reads as the download window does: let events run, and while
    // characters wait, take them one at a time.
    void receive()
    {
        QFETCH(int, chunk);
        QFETCH(int, pause);
        QFETCH(int, threshold);

        Line line;
        REQUIRE_LINE(line);
        SerialControl control;
        DO(control.setPort(line.pair.portEnd()));
        // Input length 1, so each input() call hands back exactly one byte.
        DO(control.setInputLen(1));
        DO(control.setRThreshold(threshold));
        QList<int> waitingAtEvent;
        // Every event must be a receive event, and commEvent must report it while the slot runs.
        // The count waiting is recorded for the threshold check.
        connect(&control, &SerialControl::onComm, this, [&](int event) {
            QCOMPARE(event, int(SerialControl::comEvReceive));
            QCOMPARE(control.commEvent(), event);
            waitingAtEvent << control.inBufferCount();
        });
        DO(control.setPortOpen(true));

        const QByteArray sent = transmission();
        int chunks = 0;
        // Piece i is sent at i*pause ms. With chunk 7 and pause 10, bytes 0..6 go at 0 ms and
        // bytes 7..13 at 10 ms. chunks ends as the number of pieces.
        for (int at = 0; at < sent.size(); at += chunk, ++chunks) {
            const QByteArray piece = sent.mid(at, chunk);
            // piece is copied into the lambda because the loop variable goes away. Using control
            // as the context means the timer is dropped if control is destroyed first.
            QTimer::singleShot(chunks * pause, &control, [&line, piece] { line.pair.send(piece); });
        }

        QByteArray got;
        // Deadline is the last send time plus 5 s for delivery.
        const QDeadlineTimer deadline(chunks * pause + 5000);
        while (got.size() < sent.size() && !deadline.hasExpired()) {
            // Lets the scheduled sends fire and the port read from the line.
            QTest::qWait(1);
            while (control.inBufferCount() > 0) {
                const int waiting = control.inBufferCount();
                const QByteArray one = control.input();
                QCOMPARE(one.size(), 1);
                // Each input() call removes exactly one character from the waiting count.
                QCOMPARE(control.inBufferCount(), waiting - 1);
                got += one;
            }
        }
        // Compared in hex, so a mismatch prints NUL and other control bytes readably.
        QCOMPARE(got.toHex(), sent.toHex());
        // An empty buffer gives an empty input() rather than an error.
        QCOMPARE(control.input(), QByteArray());
        QCOMPARE(control.inBufferCount(), 0);
        if (threshold == 0) {
            QVERIFY(waitingAtEvent.isEmpty());
        } else {
            QVERIFY(!waitingAtEvent.isEmpty());
            // No event may fire with fewer characters waiting than the threshold.
            for (int waiting : waitingAtEvent)
                QVERIFY(waiting >= threshold);
        }
    }

    void thresholdAndInputLength()
    {
        Line line;
        REQUIRE_LINE(line);
        SerialControl control;
        DO(control.setPort(line.pair.portEnd()));
        // Threshold 5, so three characters must not raise an event and five must.
        DO(control.setRThreshold(5));
        QSignalSpy events(&control, &SerialControl::onComm);
        DO(control.setPortOpen(true));

        QVERIFY(line.pair.send("abc"));
        QTRY_COMPARE(control.inBufferCount(), 3);
        // Time for a wrongly early event to arrive before it is ruled out.
        QTest::qWait(50);
        QCOMPARE(events.count(), 0);
        QVERIFY(line.pair.send("de"));
        // The fourth and fifth characters reach the threshold, and exactly one event follows.
        QTRY_COMPARE(events.count(), 1);
        QCOMPARE(events.at(0).at(0).toInt(), int(SerialControl::comEvReceive));
        QCOMPARE(control.inBufferCount(), 5);

        // Input length 2 hands out pairs: the last piece is short, then an empty array follows.
        DO(control.setInputLen(2));
        QCOMPARE(control.input(), QByteArray("ab"));
        QCOMPARE(control.input(), QByteArray("cd"));
        QCOMPARE(control.input(), QByteArray("e"));
        QCOMPARE(control.input(), QByteArray());

        QVERIFY(line.pair.send("fghij"));
        QTRY_COMPARE(control.inBufferCount(), 5);
        // Input length 0 hands back everything waiting at once.
        DO(control.setInputLen(0));
        QCOMPARE(control.input(), QByteArray("fghij"));

        QCOMPARE(caught([&] { control.setInputLen(-1); }).number(), SerialErr::InvalidPropertyValue);
        QCOMPARE(caught([&] { control.setRThreshold(-1); }).number(), SerialErr::InvalidPropertyValue);
    }

    void flushDiscardsWaiting()
    {
        Line line;
        REQUIRE_LINE(line);
        SerialControl control;
        DO(control.setPort(line.pair.portEnd()));
        DO(control.setInputLen(1));
        DO(control.setPortOpen(true));

        QVERIFY(line.pair.send("abc"));
        QTRY_COMPARE(control.inBufferCount(), 3);
        // Setting the count to 0 discards what is waiting.
        DO(control.setInBufferCount(0));
        QCOMPARE(control.inBufferCount(), 0);
        QCOMPARE(control.input(), QByteArray());
        // 0 is the only value setInBufferCount accepts; 2 is refused here while nothing waits.
        QCOMPARE(caught([&] { control.setInBufferCount(2); }).number(), SerialErr::InvalidPropertyValue);

        // What comes after the flush is received.
        QVERIFY(line.pair.send("d"));
        QTRY_COMPARE(control.inBufferCount(), 1);
        QCOMPARE(control.input(), QByteArray("d"));
    }

    void closedPort()
    {
        Line line;
        REQUIRE_LINE(line);
        SerialControl control;
        DO(control.setPort(line.pair.portEnd()));
        // A closed port reports nothing waiting and accepts a flush without error.
        QCOMPARE(control.inBufferCount(), 0);
        QCOMPARE(control.input(), QByteArray());
        DO(control.setInBufferCount(0));

        DO(control.setPortOpen(true));
        QVERIFY(line.pair.send("before close"));
        QTRY_VERIFY(control.inBufferCount() > 0);
        // Closing discards what had been received but not read.
        DO(control.setPortOpen(false));
        QCOMPARE(control.inBufferCount(), 0);
        QCOMPARE(control.input(), QByteArray());

        // Characters sent while the port is closed are gone once it opens.
        QVERIFY(line.pair.send("while closed"));
        // Gives the bytes time to reach the pty while no one reads the port end.
        QTest::qWait(50);
        DO(control.setPortOpen(true));
        // Gives any stale bytes time to surface before asserting there are none.
        QTest::qWait(50);
        QCOMPARE(control.inBufferCount(), 0);
        QVERIFY(line.pair.send("after"));
        // Only the five characters of "after" arrive.
        QTRY_COMPARE(control.inBufferCount(), 5);
        QCOMPARE(control.input(), QByteArray("after"));
    }

    void openFailures()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString missing = dir.filePath(QStringLiteral("ttyMissing"));
        // An ordinary regular file, created empty.
        const QString plainFile = dir.filePath(QStringLiteral("notaport"));
        {
            QFile f(plainFile);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // A character device that is no serial port, under a name of this
        // test's own: the port's lock file follows the name, so another
        // test run opening /dev/null at the same time cannot make it busy.
        const QString notSerial = dir.filePath(QStringLiteral("ttyNull"));
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), notSerial));

        struct Case {
            const char *what;
            QString path;
            int error;
            QString text;
        };
        // Only the missing device has a fixed expected text, the platform's message for ENOENT;
        // the other cases need just some description.
        const QList<Case> cases = {
            {"missing device", missing, SerialErr::HardwareNotAvailable, qt_error_string(ENOENT)},
            {"plain file", plainFile, SerialErr::HardwareNotAvailable, QString()},
            {"not a serial device", notSerial, SerialErr::HardwareNotAvailable, QString()},
        };
        for (const Case &c : cases) {
            SerialControl control;
            DO(control.setPort(c.path));
            const VbError e = caught([&] { control.setPortOpen(true); });
            // QVERIFY2 names the case, since the loop runs all cases inside one test function.
            QVERIFY2(e.number() == c.error, c.what);
            // The platform's own text, for the window to show.
            QVERIFY2(!e.description().isEmpty(), c.what);
            if (!c.text.isEmpty())
                QCOMPARE(e.description(), c.text);
            QVERIFY2(!control.portOpen(), c.what);
            QCOMPARE(control.inBufferCount(), 0);
        }

        // A numbered port missing on this machine fails the same way.
        SerialControl numbered;
        // cleanup resets this mapping after the test.
        SerialControl::setDeviceForPort(7, missing);
        DO(numbered.setCommPort(7));
        QCOMPARE(caught([&] { numbered.setPortOpen(true); }).number(), SerialErr::HardwareNotAvailable);
    }

    void busyAndRefusedAtOpen()
    {
        Line line;
        REQUIRE_LINE(line);
        SerialControl first;
        DO(first.setPort(line.pair.portEnd()));
        DO(first.setPortOpen(true));

        SerialControl second;
        DO(second.setPort(line.pair.portEnd()));
        // A second control on a port the first holds open is refused as already open, with a
        // description.
        const VbError busy = caught([&] { second.setPortOpen(true); });
        QCOMPARE(busy.number(), SerialErr::PortAlreadyOpen);
        QVERIFY(!busy.description().isEmpty());
        QVERIFY(!second.portOpen());
        // Freeing the port lets the second control's later opens go ahead.
        DO(first.setPortOpen(false));

#ifndef Q_OS_WIN
        // Settings the port refuses when it opens leave it closed.
        DO(second.setSettings(QStringLiteral("9600,N,8,1.5")));
        const VbError refused = caught([&] { second.setPortOpen(true); });
        QCOMPARE(refused.number(), SerialErr::SetCommStateFailed);
        QVERIFY(!refused.description().isEmpty());
        QVERIFY(!second.portOpen());
#endif
        // With runnable settings the same control then opens, so the failed open left nothing
        // held.
        DO(second.setSettings(QStringLiteral("9600,N,8,1")));
        DO(second.setPortOpen(true));
        QVERIFY(second.portOpen());
    }

    // The test seam makes a port number stand for the pty, as the windows
    // set the port from the stored number.
    void numberedPortThroughSeam()
    {
        Line line;
        REQUIRE_LINE(line);
        // Port number 7 now resolves to the pty's port end.
        SerialControl::setDeviceForPort(7, line.pair.portEnd());
        SerialControl control;
        DO(control.setCommPort(7));
        QCOMPARE(control.devicePath(), line.pair.portEnd());
        // port() still reports the number, not the device it resolves to.
        QCOMPARE(control.port(), QStringLiteral("7"));
        DO(control.setPortOpen(true));
        QVERIFY(line.pair.send("7"));
        QTRY_COMPARE(control.inBufferCount(), 1);
        QCOMPARE(control.input(), QByteArray("7"));
    }

    void lineGoesAway()
    {
        Line line;
        REQUIRE_LINE(line);
        SerialControl control;
        DO(control.setPort(line.pair.portEnd()));
        QSignalSpy events(&control, &SerialControl::onComm);
        DO(control.setPortOpen(true));
        // Ends the far side of the pair while the port is open.
        line.pair.stop();
        QTRY_VERIFY(!events.isEmpty());
        // Losing the line is reported as an overrun event, and commEvent keeps it.
        QCOMPARE(events.at(0).at(0).toInt(), int(SerialControl::comEventOverrun));
        QCOMPARE(control.commEvent(), int(SerialControl::comEventOverrun));
        // One event, not a storm of them.
        QTest::qWait(100);
        // Exactly one event arrives even after further waiting.
        QCOMPARE(events.count(), 1);
        DO(control.setPortOpen(false));
    }

    // Read and resource errors map to the overrun event, write errors to the transmit-full event,
    // and the rest to 0, meaning no event.
    void eventForPortError_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("event");
        QTest::newRow("read") << int(QSerialPort::ReadError) << int(SerialControl::comEventOverrun);
        QTest::newRow("device gone") << int(QSerialPort::ResourceError) << int(SerialControl::comEventOverrun);
        QTest::newRow("write") << int(QSerialPort::WriteError) << int(SerialControl::comEventTxFull);
        QTest::newRow("none") << int(QSerialPort::NoError) << 0;
        QTest::newRow("unsupported") << int(QSerialPort::UnsupportedOperationError) << 0;
        QTest::newRow("timeout") << int(QSerialPort::TimeoutError) << 0;
    }

    void eventForPortError()
    {
        QFETCH(int, error);
        QFETCH(int, event);
        QCOMPARE(SerialControl::commEventForError(QSerialPort::SerialPortError(error)), event);
    }

    // Arguments give the counts in the order breaks, frames, overruns, buffer overruns, parities.
    // They are compared with a baseline of 2 for each.
    void eventsForLineFaults_data()
    {
        QTest::addColumn<SerialLineFaults>("now");
        QTest::addColumn<QList<int>>("events");
        auto faults = [](quint32 b, quint32 f, quint32 o, quint32 r, quint32 p) {
            SerialLineFaults x;
            x.breaks = b;
            x.frames = f;
            x.overruns = o;
            x.bufferOverruns = r;
            x.parities = p;
            return x;
        };
        QTest::newRow("nothing new") << faults(2, 2, 2, 2, 2) << QList<int>{};
        // A rise from 2 to 5 still gives one event; the size of the rise does not matter.
        QTest::newRow("break") << faults(5, 2, 2, 2, 2) << QList<int>{1001};
        QTest::newRow("framing") << faults(2, 3, 2, 2, 2) << QList<int>{1004};
        QTest::newRow("overrun") << faults(2, 2, 3, 2, 2) << QList<int>{1006};
        QTest::newRow("receive overflow") << faults(2, 2, 2, 9, 2) << QList<int>{1008};
        QTest::newRow("parity") << faults(2, 2, 2, 2, 3) << QList<int>{1009};
        // When all counters rise, the events come in a fixed order, one per counter.
        QTest::newRow("all at once") << faults(3, 3, 3, 3, 3) << QList<int>{1001, 1004, 1006, 1008, 1009};
        // Counters falling below the baseline, as after a reset, give no events.
        QTest::newRow("counts reset") << faults(0, 0, 0, 0, 0) << QList<int>{};
    }

    void eventsForLineFaults()
    {
        QFETCH(SerialLineFaults, now);
        QFETCH(QList<int>, events);
        SerialLineFaults before;
        before.breaks = before.frames = before.overruns = before.bufferOverruns = before.parities = 2;
        QCOMPARE(SerialControl::commEventsForFaults(before, now), events);
    }
};


// The class is declared in this .cpp file, so the moc output included below is needed to build it.
QLM_REGISTER_TEST(TestSerialControl)
#include "tst_serial.moc"
