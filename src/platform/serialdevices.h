#pragma once
// The serial devices present on the machine (USB adapters, built-in ports),
// as the serial settings dialog offers them beside the numbered ports.
#include <QList>
#include <QString>

struct SerialDevice {
    QString path;        // what the serial control opens, such as /dev/ttyUSB0
    QString description; // what the device says it is; may be empty
};

// The devices present now, in the order of their paths. A test seam may
// stand in for the machine's list.
QList<SerialDevice> availableSerialDevices();

namespace SerialDevicesSeam {
// While set, availableSerialDevices() gives `devices` instead of the
// machine's (such as one end of a pseudo-terminal pair under a device-like
// name); clear() goes back to the machine's list.
void set(const QList<SerialDevice> &devices);
void clear();
} // namespace SerialDevicesSeam
