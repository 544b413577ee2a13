#pragma once
// What every fuzz target shares. "--write-seeds DIR" writes the target's seed
// files into DIR and exits; otherwise the readers' debug lines are silenced,
// as damaged input makes them log on every run. Readers that take a file get
// each input as one file in a folder of the target's own.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace fuzzsupport {

inline void dropMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

inline void initialize(int* argc, char*** argv, const std::function<void(const QDir&)>& writeSeeds)
{
    for (int i = 1; i + 1 < *argc; ++i)
        if (std::strcmp((*argv)[i], "--write-seeds") == 0) {
            const QString dir = QString::fromLocal8Bit((*argv)[i + 1]);
            QDir().mkpath(dir);
            writeSeeds(QDir(dir));
            std::exit(0);
        }
    qInstallMessageHandler(dropMessage);
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        std::abort();
}

// The path of name in the target's own folder.
inline QString workPath(const QString& name)
{
    static QTemporaryDir dir;
    return dir.filePath(name);
}

// The input written as the file name of the target's folder.
inline QString inputFile(const QString& name, const uint8_t* data, size_t size)
{
    const QString path = workPath(name);
    writeFile(path, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    return path;
}

} // namespace fuzzsupport
