#pragma once
// The error numbers the program tests and shows, and one mapping of file
// and folder failures onto them.
#include <QFileDevice>
#include <QString>
#include <stdexcept>
#include <system_error>

namespace Err {
constexpr int Overflow = 6;
constexpr int FileNotFound = 53;
constexpr int FileAlreadyOpen = 55;
constexpr int DeviceIO = 57;
constexpr int DiskFull = 61;
constexpr int InputPastEnd = 62;
constexpr int PermissionDenied = 70;
constexpr int FileAlreadyExists = 58;
constexpr int PathFileAccess = 75;
constexpr int PathNotFound = 76;
constexpr int TypeMismatch = 13;
constexpr int InvalidProcedureCall = 5;
// Printer errors
constexpr int PrinterError = 482;
constexpr int PrinterDriverError = 483;
constexpr int PrinterDriverNotAvailable = 484;
constexpr int PrinterPropertyNotSet = 396;
} // namespace Err

// A failure carrying the error number the operator is shown.
class VbError : public std::runtime_error {
public:
    explicit VbError(int number, const QString &description = QString());
    int number() const { return number_; }
    QString description() const { return description_; }

private:
    int number_;
    QString description_;
};

int errorFromFileError(QFileDevice::FileError error, const QString &path = QString());
int errorFromErrorCode(const std::error_code &ec);
// The error number of an errno value of a failed file-system call.
int errorFromErrno(int err);
// The platform's own text for an error number, for the places that show it.
QString errorText(int number);
// "Error n° " followed by the number.
QString errorMessage(int number);
