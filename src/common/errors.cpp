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

int errorFromFileError(QFileDevice::FileError error, const QString &path)
{
    switch (error) {
    case QFileDevice::NoError:
        return 0;
    case QFileDevice::OpenError:
        if (!path.isEmpty()) {
            const QFileInfo info(path);
            if (!info.absoluteDir().exists())
                return Err::PathNotFound;
            if (!info.exists())
                return Err::FileNotFound;
        }
        return Err::PathFileAccess;
    case QFileDevice::ResourceError:
        return Err::DiskFull;
    case QFileDevice::PermissionsError:
        return Err::PermissionDenied;
    case QFileDevice::ReadError:
    case QFileDevice::WriteError:
    case QFileDevice::AbortError:
    case QFileDevice::TimeOutError:
    case QFileDevice::UnspecifiedError:
    case QFileDevice::RemoveError:
    case QFileDevice::RenameError:
    case QFileDevice::PositionError:
    case QFileDevice::ResizeError:
    case QFileDevice::CopyError:
    case QFileDevice::FatalError:
        return Err::PathFileAccess;
    }
    return Err::PathFileAccess;
}

int errorFromErrorCode(const std::error_code &ec)
{
    return ec ? errorFromErrno(ec.value()) : 0;
}

int errorFromErrno(int err)
{
    switch (err) {
    case 0:
        return 0;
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
