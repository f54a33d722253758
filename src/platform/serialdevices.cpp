/*
 * Lists the machine's serial devices through QSerialPortInfo, sorted by path, unless a test seam
 * has put its own list in their place; set() and clear() switch between the two.
 */
#include "platform/serialdevices.h"

#include <QSerialPortInfo>
#include <algorithm>
#include <optional>

namespace {
std::optional<QList<SerialDevice>> &seamDevices()
{
    static std::optional<QList<SerialDevice>> devices;
    return devices;
}
} // namespace

QList<SerialDevice> availableSerialDevices()
{
    if (seamDevices())
        return *seamDevices();
    QList<SerialDevice> devices;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts()) {
        QString description = info.description();
        // A device with no description takes its manufacturer's name, which can also be empty.
        if (description.isEmpty())
            description = info.manufacturer();
        devices.append({info.systemLocation(), description});
    }
    std::sort(devices.begin(), devices.end(),
              [](const SerialDevice &a, const SerialDevice &b) { return a.path < b.path; });
    return devices;
}

namespace SerialDevicesSeam {
void set(const QList<SerialDevice> &devices)
{
    seamDevices() = devices;
}
void clear()
{
    seamDevices().reset();
}
} // namespace SerialDevicesSeam
