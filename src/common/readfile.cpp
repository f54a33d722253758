#include "common/readfile.h"

#include "common/errors.h"
#include "common/fileseam.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using Step = SafeWriteSeam::Step;

int openToRead(const QString &path, int &fd)
{
    // An open that fails is not made again: a share or a device that
    // failed once may fail the same way a moment later, and the operator,
    // told why, runs the operation again once it answers. Only an open
    // that a signal interrupted before it reached the file is made again.
    const QByteArray native = QFile::encodeName(path);
    int e = 0;
    do {
        e = fileSeamReadCheck(Step::OpenToRead, path);
        fd = e ? -1 : ::open(native.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 && !e)
            e = errno;
    } while (fd < 0 && e == EINTR);
    return fd < 0 ? errorFromErrno(e, FileCall::OpenToRead, path) : 0;
}

int readOpenFile(int fd, const QString &path, QByteArray &bytes)
{
    bytes.clear();
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return errorFromErrno(errno);
    if (S_ISDIR(st.st_mode))
        return Err::PathFileAccess;
    // The file as it stands when opened: its length from fstat, read at
    // once; a file the system gives no length of is read to its end.
    const bool sized = st.st_size > 0;
    qsizetype want = sized ? qsizetype(st.st_size) : 64 * 1024;
    bytes.resize(want);
    qsizetype got = 0;
    for (;;) {
        int e = fileSeamReadCheck(Step::Read, path);
        const ssize_t n = e ? -1 : ::read(fd, bytes.data() + got, size_t(want - got));
        if (n < 0) {
            if (!e)
                e = errno;
            if (e == EINTR)
                continue;
            bytes.clear();
            return errorFromErrno(e);
        }
        got += n;
        if (n == 0 || (sized && got == want))
            break;
        if (got == want)
            bytes.resize(want *= 2);
    }
    bytes.resize(got);
    return 0;
}

int readOpenFileAt(int fd, const QString &path, qint64 offset, char *buffer, qint64 size,
                   qint64 &got)
{
    got = 0;
    while (got < size) {
        int e = fileSeamReadCheck(Step::Read, path);
        const ssize_t n =
            e ? -1 : ::pread(fd, buffer + got, size_t(size - got), off_t(offset + got));
        if (n < 0) {
            if (!e)
                e = errno;
            if (e == EINTR)
                continue;
            got = 0;
            return errorFromErrno(e);
        }
        if (n == 0)
            break;
        got += n;
    }
    return 0;
}

int readWholeFile(const QString &path, QByteArray &bytes)
{
    bytes.clear();
    int fd = -1;
    if (const int err = openToRead(path, fd))
        return err;
    const int err = readOpenFile(fd, path, bytes);
    ::close(fd);
    return err;
}
