#pragma once
// Two connected pseudo-terminals made by socat, so that tests run the real
// serial layer: the program opens portEnd() as its serial port and the test
// plays the device on unitEnd(), writing what the device would send.
//
//     PtyPair line;
//     if (!line.isValid())
//         QSKIP(qPrintable(line.errorString()));
//     control.setPort(line.portEnd());
//     line.send("12,34\r\n");
//
// The system numbers pseudo-terminals afresh: once the pair is gone, its
// /dev/pts names belong to whoever makes a terminal next (another test, or
// another program), and opening one of them again opens that stranger's
// terminal and takes its serial lock. A test that takes the line away and
// then opens the port again gives the port end a name of its own, which
// goes away with the line as an unplugged adapter's device does:
//
//     PtyPair line(folder.file("ttyS0")); // portEnd() is that name
#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

class PtyPair {
public:
    PtyPair() { start(); }
    // The port end reached by portLink, a path of the test's own (a link
    // to the pseudo-terminal), which stop() removes.
    explicit PtyPair(const QString &portLink)
    {
        start();
        if (!isValid())
            return;
        if (!QFile::link(portEnd_, portLink)) {
            error_ = QStringLiteral("cannot name the port end ") + portLink;
            stop();
            portEnd_.clear();
            return;
        }
        portLink_ = portLink;
    }
    ~PtyPair() { stop(); }
    PtyPair(const PtyPair &) = delete;
    PtyPair &operator=(const PtyPair &) = delete;

    static QString socatPath() { return QStandardPaths::findExecutable(QStringLiteral("socat")); }

    // False when socat is missing or did not make the pair; errorString()
    // then says why (fit for QSKIP).
    bool isValid() const { return !portEnd_.isEmpty() && !unitEnd_.isEmpty(); }
    QString errorString() const { return error_; }

    QString portEnd() const { return portLink_.isEmpty() ? portEnd_ : portLink_; }
    QString unitEnd() const { return unitEnd_; }

    // Sends bytes down the line as the device, unchanged (raw, 8-bit).
    bool send(const QByteArray &bytes)
    {
        if (stopped_)
            return false;
        if (unitFd_ < 0 && !openUnitEnd())
            return false;
        qint64 done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(unitFd_, bytes.constData() + done, size_t(bytes.size() - done));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                return false;
            }
            done += n;
        }
        return true;
    }

    // Ends socat: the line goes away under whoever has the port open, and
    // the port end's own name with it. The unit end is not written again:
    // its number may already be another terminal's.
    void stop()
    {
        if (!portLink_.isEmpty())
            QFile::remove(portLink_);
        stopped_ = true;
        if (unitFd_ >= 0) {
            ::close(unitFd_);
            unitFd_ = -1;
        }
        if (process_.state() != QProcess::NotRunning) {
            process_.terminate();
            if (!process_.waitForFinished(2000)) {
                process_.kill();
                process_.waitForFinished(2000);
            }
        }
    }

private:
    void start()
    {
        const QString socat = socatPath();
        if (socat.isEmpty()) {
            error_ = QStringLiteral("socat is not installed: the serial tests need it to make a "
                                    "pseudo-terminal pair (apt-get install socat)");
            return;
        }
        process_.setProgram(socat);
        process_.setArguments({QStringLiteral("-d"), QStringLiteral("-d"),
                               QStringLiteral("pty,raw,echo=0"), QStringLiteral("pty,raw,echo=0")});
        process_.setReadChannel(QProcess::StandardError);
        process_.start();
        if (!process_.waitForStarted(5000)) {
            error_ = QStringLiteral("socat did not start: ") + process_.errorString();
            return;
        }
        // socat names each pty ("N PTY is /dev/pts/3") and then says it
        // relays; both ends are open once it relays.
        static const QRegularExpression ptyLine(QStringLiteral("PTY is (\\S+)"));
        QByteArray log;
        QStringList ends;
        const QDeadlineTimer deadline(5000);
        while (!deadline.hasExpired()) {
            if (process_.bytesAvailable() == 0
                && !process_.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
                break;
            log += process_.readAllStandardError();
            ends.clear();
            auto it = ptyLine.globalMatch(QString::fromLocal8Bit(log));
            while (it.hasNext())
                ends << it.next().captured(1);
            if (ends.size() >= 2 && log.contains("starting data transfer loop"))
                break;
        }
        if (ends.size() < 2) {
            error_ = QStringLiteral("socat made no pseudo-terminal pair: ")
                     + QString::fromLocal8Bit(log).trimmed();
            stop();
            return;
        }
        portEnd_ = ends.at(0);
        unitEnd_ = ends.at(1);
    }

    bool openUnitEnd()
    {
        unitFd_ = ::open(unitEnd_.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
        if (unitFd_ < 0)
            return false;
        // No translation of what the device sends, whatever socat set.
        termios tio{};
        if (::tcgetattr(unitFd_, &tio) == 0) {
            ::cfmakeraw(&tio);
            ::tcsetattr(unitFd_, TCSANOW, &tio);
        }
        return true;
    }

    QProcess process_;
    QString portEnd_;
    QString portLink_;
    QString unitEnd_;
    bool stopped_ = false;
    QString error_;
    int unitFd_ = -1;
};
