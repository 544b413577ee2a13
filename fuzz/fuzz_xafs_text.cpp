// Arbitrary bytes as a two-column spectrum file (energy and mu per line): the reader must take them without crashing, and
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
    seed(dir, "rising.dat", "# E mu\n8970 0.10\n8980 0.55\n8990 1.02\n9000 1.00\n");
    seed(dir, "falling.dat", "energy mu\n9000 1.0\n8990 1.1\n8980 0.5\n8970 0.1\nnan 1\n1e999 2\n");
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
    s.readText(input);
    for (const QPointF& p : s.points)
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
            std::abort();
    return 0;
}
