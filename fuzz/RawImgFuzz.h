#pragma once
// Shared part of the RawImg fuzz targets: each input becomes one file that
// RawImg::load reads; "--write-seeds DIR" writes the target's seed files.
#include "RawImg.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QtGlobal>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <unistd.h>

namespace rawimgfuzz {

inline void dropMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

inline QString& inputPath()
{
    static QString path;
    return path;
}

// Writes the seeds and exits when asked; otherwise prepares the input file.
inline void initialize(int* argc, char*** argv, const std::function<void(const QDir&)>& writeSeeds)
{
    for (int i = 1; i + 1 < *argc; ++i)
        if (std::strcmp((*argv)[i], "--write-seeds") == 0) {
            QDir().mkpath(QString::fromLocal8Bit((*argv)[i + 1]));
            writeSeeds(QDir(QString::fromLocal8Bit((*argv)[i + 1])));
            std::exit(0);
        }
    qInstallMessageHandler(dropMessage);
    inputPath() = QDir::temp().filePath(QString("rawimg-fuzz-%1").arg(getpid()));
}

inline int loadInput(const uint8_t* data, size_t size)
{
    QFile file(inputPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    file.close();
    RawImg img;
    if (!img.load(inputPath()) || img.width <= 0 || img.height <= 0)
        return 0;
    // A few pixels spread over the image: the loader's work, not a pass over
    // every pixel, is what each input should cost.
    const int step = 64;
    for (int k = 0; k <= step; ++k)
        img.value(int(qint64(img.width - 1) * k / step), int(qint64(img.height - 1) * k / step));
    img.value(img.width - 1, 0);
    img.value(0, img.height - 1);
    return 0;
}

} // namespace rawimgfuzz
