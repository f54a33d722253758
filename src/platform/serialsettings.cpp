/*
 * Turns a settings text into line settings by splitting it at commas, trimming the four fields and
 * checking them in order: speed, parity, data bits, stop bits. The first field that fails gives
 * nothing.
 */
#include "platform/serialsettings.h"

#include "common/asciidigits.h"

#include <QStringList>

namespace {

std::optional<QSerialPort::Parity> parityFromLetter(const QString &field)
{
    // Only a single letter counts, so "NN" or an empty field gives nothing.
    if (field.size() != 1)
        return std::nullopt;
    switch (field.at(0).toUpper().unicode()) {
    case 'N':
        return QSerialPort::NoParity;
    case 'E':
        return QSerialPort::EvenParity;
    case 'O':
        return QSerialPort::OddParity;
    case 'M':
        return QSerialPort::MarkParity;
    case 'S':
        return QSerialPort::SpaceParity;
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<SerialLineSettings> parseSerialSettings(const QString &text)
{
    const QStringList fields = text.split(QLatin1Char(','));
    // Exactly four fields are required: "9600,N,8" has three and "9600,N,8,1," has five, so both
    // give nothing.
    if (fields.size() != 4)
        return std::nullopt;
    const QString speed = fields.at(0).trimmed();
    const QString parity = fields.at(1).trimmed();
    const QString data = fields.at(2).trimmed();
    const QString stop = fields.at(3).trimmed();

    SerialLineSettings s;
    if (!isAsciiNumber(speed))
        return std::nullopt;
    bool ok = false;
    // The ok flag catches speeds too large for an int, such as 99999999999, and the check below
    // refuses 0.
    s.baudRate = speed.toInt(&ok);
    if (!ok || s.baudRate <= 0)
        return std::nullopt;

    const auto p = parityFromLetter(parity);
    if (!p)
        return std::nullopt;
    s.parity = *p;

    if (data == QLatin1String("5"))
        s.dataBits = QSerialPort::Data5;
    else if (data == QLatin1String("6"))
        s.dataBits = QSerialPort::Data6;
    else if (data == QLatin1String("7"))
        s.dataBits = QSerialPort::Data7;
    else if (data == QLatin1String("8"))
        s.dataBits = QSerialPort::Data8;
    else
        return std::nullopt;

    if (stop == QLatin1String("1"))
        s.stopBits = QSerialPort::OneStop;
    else if (stop == QLatin1String("1.5"))
        s.stopBits = QSerialPort::OneAndHalfStop;
    else if (stop == QLatin1String("2"))
        s.stopBits = QSerialPort::TwoStop;
    else
        return std::nullopt;
    return s;
}
