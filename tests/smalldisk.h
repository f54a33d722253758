#pragma once
// A small tmpfs mounted over a temporary folder for one test, where the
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
    explicit SmallDisk(const QString &size = QStringLiteral("256k"))
    {
        mounted_ = QProcess::execute(QStringLiteral("mount"),
                                     {QStringLiteral("-t"), QStringLiteral("tmpfs"),
                                      QStringLiteral("-o"), QStringLiteral("size=") + size,
                                      QStringLiteral("tmpfs"), dir_.path()})
                   == 0;
    }
    ~SmallDisk()
    {
        if (mounted_)
            QProcess::execute(QStringLiteral("umount"), {dir_.path()});
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool mounted() const { return mounted_; }
    QString path() const { return dir_.path(); }
    QString filePath(const QString &name) const { return dir_.filePath(name); }
    QString filler() const { return dir_.filePath(QStringLiteral("filler")); }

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
    bool mounted_ = false;
};
