// Arbitrary bytes as an angle scan (header lines with D=, an Offset line, then angle, I0 and I columns): the reader must take them without crashing, and
// every point it keeps must be finite.
#include "xafs/XafsSpectrum.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

std::unique_ptr<QTemporaryDir> workDir;

void silent(QtMsgType, const QMessageLogContext&, const QString&) {}

void seed(const QDir& dir, const char* name, const char* text)
{
    QFile f(dir.filePath(name));
    if (f.open(QIODevice::WriteOnly))
        f.write(text);
}

void writeSeeds(const QString& dirPath)
{
    QDir().mkpath(dirPath);
    const QDir dir(dirPath);
    seed(dir, "scan.dat", "9809     KEK-PF   BL12C\n  Mono :   Si(111)    D=   3.13551 A\n"
                          "  Offset  0 0 0\n 12.80 12.80 1.0 1000 400\n 12.75 12.75 1.0 1000 380\n"
                          " 12.70 12.70 1.0 1000 150\n");
    seed(dir, "bad.dat", "9809\nD= 0\n Offset\n 90 90 1 0 0\n nan 1 1 1 1\n 1 2 3\n");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    for (int i = 1; i + 1 < *argc; ++i) {
        if (std::strcmp((*argv)[i], "--write-seeds") == 0) {
            writeSeeds(QString::fromLocal8Bit((*argv)[i + 1]));
            std::exit(0);
        }
    }
    qInstallMessageHandler(silent);
    workDir = std::make_unique<QTemporaryDir>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString input = workDir->filePath("input.dat");
    {
        QFile file(input);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    XafsSpectrum s;
    s.read9809(input);
    for (const QPointF& p : s.points)
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
            std::abort();
    return 0;
}
