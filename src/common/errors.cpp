#include "common/errors.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>

VbError::VbError(int number, const QString &description)
    : std::runtime_error(("Error " + QString::number(number)).toStdString()),
      number_(number),
      description_(description.isEmpty() ? errorText(number) : description)
{
}

int errorFromErrno(int err, FileCall call, const QString &path)
{
    switch (call) {
    case FileCall::OpenToRead:
        // Only a file that is not there asks more: "file not found" and
        // "path not found" are told apart by the callers.
        if (err == ENOENT)
            return QFileInfo(path).absoluteDir().exists() ? Err::FileNotFound : Err::PathNotFound;
        [[fallthrough]];
    case FileCall::OpenFolder:
        // A name on the way that is no folder: the folder is not there. (To
        // a rename it is a folder put over a file, an access failure.)
        if (err == ENOTDIR)
            return Err::PathNotFound;
        break;
    case FileCall::MakeFile:
        // The folder is there (the writer looked first): a file that cannot
        // be made in it is an access failure, unless the disk is full.
        if (err != ENOSPC && err != EDQUOT)
            return Err::PathFileAccess;
        break;
    case FileCall::MakeFolder:
    case FileCall::RemoveFolder:
        // A folder that is there already, or one that still holds files.
        if (err == EEXIST)
            return Err::PathFileAccess;
        break;
    case FileCall::Other:
        break;
    }
    switch (err) {
    case ENOENT:
        return Err::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
        return Err::PermissionDenied;
    case ENOSPC:
    case EDQUOT:
        return Err::DiskFull;
    case EIO:
        return Err::DeviceIO;
    case EEXIST:
        return Err::FileAlreadyExists;
    default:
        return Err::PathFileAccess;
    }
}

QString errorText(int number)
{
    switch (number) {
    case 5: return QStringLiteral("Invalid procedure call or argument");
    case Err::Overflow: return QStringLiteral("Overflow");
    case Err::TypeMismatch: return QStringLiteral("Type mismatch");
    case Err::FileNotFound: return QStringLiteral("File not found");
    case Err::FileAlreadyOpen: return QStringLiteral("File already open");
    case Err::FileAlreadyExists: return QStringLiteral("File already exists");
    case Err::DeviceIO: return QStringLiteral("Device I/O error");
    case Err::DiskFull: return QStringLiteral("Disk full");
    case Err::InputPastEnd: return QStringLiteral("Input past end of file");
    case Err::PermissionDenied: return QStringLiteral("Permission denied");
    case Err::PathFileAccess: return QStringLiteral("Path/File access error");
    case Err::PathNotFound: return QStringLiteral("Path not found");
    case Err::PrinterPropertyNotSet: return QStringLiteral("Property not set at run time");
    case Err::PrinterError: return QStringLiteral("Printer error");
    case Err::PrinterDriverError: return QStringLiteral("Printer driver does not support specified property");
    case Err::PrinterDriverNotAvailable: return QStringLiteral("Printer driver unavailable");
    default: return QStringLiteral("Application-defined or object-defined error");
    }
}

QString errorMessage(int number)
{
    return QStringLiteral("Error n° ") + QString::number(number);
}
