#pragma once
// The error numbers the program tests and shows, and the one mapping of
// file and folder failures onto them.
#include <QString>
#include <stdexcept>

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

// What a failed call on a file or a folder was doing: the same errno value
// tells the operator another thing in each.
enum class FileCall {
    Other,        // a read, a write, a rename, a removal, an access test …
    OpenToRead,   // the open of an existing file to read it
    OpenFolder,   // the open of a folder to list it
    MakeFile,     // the open that makes a new file in a folder known to be there
    MakeFolder,
    RemoveFolder,
};
// The error number of a call that failed with the errno value err (0, a
// failure that gave no errno value, is a failure all the same). An open to
// read that finds no file asks whether the folder of path is there: 53
// when it is, 76 when it is not.
int errorFromErrno(int err, FileCall call = FileCall::Other, const QString &path = QString());
// The platform's own text for an error number, for the places that show it.
QString errorText(int number);
// "Error n° " followed by the number.
QString errorMessage(int number);
