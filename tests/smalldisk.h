#pragma once
// A small tmpfs mounted for one test over a temporary folder, or over a
// folder the test names (the archive of a test program folder), where the
// machine lets a test mount one (it takes the right to mount); unmounted
// when it goes. fill() takes its room, so that writes meet a real full disk.
// And a small exFAT file system, a USB stick's, mounted the same way.
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>

class SmallDisk {
public:
    explicit SmallDisk(const QString &size = QStringLiteral("256k"), const QString &over = QString())
        : path_(over.isEmpty() ? dir_.path() : over)
    {
        mounted_ = QProcess::execute(QStringLiteral("mount"),
                                     {QStringLiteral("-t"), QStringLiteral("tmpfs"),
                                      QStringLiteral("-o"), QStringLiteral("size=") + size,
                                      QStringLiteral("tmpfs"), path_})
                   == 0;
    }
    ~SmallDisk()
    {
        if (mounted_)
            QProcess::execute(QStringLiteral("umount"), {path_});
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool mounted() const { return mounted_; }
    QString path() const { return path_; }
    QString filePath(const QString &name) const { return path_ + QLatin1Char('/') + name; }
    QString filler() const { return filePath(QStringLiteral("filler")); }

    // Takes every free byte but about `left` with the file filler().
    void fill(qint64 left = 0) const
    {
        QFile f(filler());
        if (!f.open(QIODevice::WriteOnly))
            return;
        const QByteArray chunk(1024, 'f');
        while (f.write(chunk) == chunk.size() && f.flush()) {
        }
        f.close();
        if (left > 0)
            f.resize(std::max<qint64>(0, f.size() - left));
    }
    // Gives the room back.
    void empty() const { QFile::remove(filler()); }

private:
    QTemporaryDir dir_;
    QString path_;
    bool mounted_ = false;
};

// A small exFAT file system, as on a USB stick, mounted for one test over a
// folder the test names, through Debian's exfat-fuse on a loop device,
// where the machine lets a test mount one (the right to mount, the tools,
// a free loop device and /dev/fuse); unmounted when it goes.
class StickDisk {
public:
    explicit StickDisk(const QString &over) : path_(over)
    {
        const QString mkfs = QStandardPaths::findExecutable(QStringLiteral("mkfs.exfat"));
        const QString fuse = QStandardPaths::findExecutable(QStringLiteral("mount.exfat-fuse"));
        const QString losetup = QStandardPaths::findExecutable(QStringLiteral("losetup"));
        if (mkfs.isEmpty() || fuse.isEmpty() || losetup.isEmpty()
            || !QFileInfo::exists(QStringLiteral("/dev/fuse")) || !image_.isValid())
            return;
        const QString image = image_.filePath(QStringLiteral("stick.img"));
        {
            QFile f(image);
            if (!f.open(QIODevice::WriteOnly) || !f.resize(16 * 1024 * 1024))
                return;
        }
        if (run(mkfs, {image}) != 0)
            return;
        QByteArray device;
        if (run(losetup, {QStringLiteral("-f"), QStringLiteral("--show"), image}, &device) != 0)
            return;
        loop_ = QString::fromLocal8Bit(device).trimmed();
        if (loop_.isEmpty())
            return;
        mounted_ = run(fuse, {loop_, path_}) == 0;
        if (!mounted_)
            detach();
    }
    ~StickDisk()
    {
        // Detached lazily should anything still hold it, so that no test
        // leaves a mount or a loop device behind.
        if (mounted_ && run(QStringLiteral("umount"), {path_}) != 0)
            run(QStringLiteral("umount"), {QStringLiteral("-l"), path_});
        detach();
    }
    StickDisk(const StickDisk &) = delete;
    StickDisk &operator=(const StickDisk &) = delete;

    bool mounted() const { return mounted_; }

private:
    // Runs a tool to its end, its output kept only when asked for; its
    // exit code, -1 when it did not end.
    static int run(const QString &program, const QStringList &args, QByteArray *out = nullptr)
    {
        QProcess p;
        if (!out)
            p.setStandardOutputFile(QProcess::nullDevice());
        p.setStandardErrorFile(QProcess::nullDevice());
        p.start(program, args);
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
            return -1;
        }
        if (out)
            *out = p.readAllStandardOutput();
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    void detach()
    {
        if (!loop_.isEmpty())
            run(QStringLiteral("losetup"), {QStringLiteral("-d"), loop_});
        loop_.clear();
    }

    QTemporaryDir image_;
    QString path_;
    QString loop_;
    bool mounted_ = false;
};
