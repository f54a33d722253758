#pragma once
// The line settings text of the serial control: speed, parity letter, data
// bits and stop bits separated by commas, such as "9600,N,8,1".
#include <QSerialPort>
#include <QString>
#include <optional>

struct SerialLineSettings {
    qint32 baudRate = 9600;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;

    friend bool operator==(const SerialLineSettings &, const SerialLineSettings &) = default;
};

// Reads a settings text. Blanks around a field are allowed; the parity
// letter is one of N, E, O, M, S in either case; data bits 5 to 8; stop
// bits 1, 1.5 or 2; the speed any whole number above 0 (whether the port
// can run at it is for the port to say). Anything else gives nothing.
std::optional<SerialLineSettings> parseSerialSettings(const QString &text);
