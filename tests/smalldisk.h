#pragma once
// A small tmpfs mounted for one test over a temporary folder, or over a
// folder the test names (the archive of a test program folder), where the
// machine lets a test mount one (it takes the right to mount); unmounted
// when it goes. fill() takes its room, so that writes meet a real full disk.
#include <QByteArray>
#include <QFile>
#include <QProcess>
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
