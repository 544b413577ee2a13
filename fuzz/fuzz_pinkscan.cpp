// Arbitrary bytes as a pink scan file: the reader must refuse them or give a
// scan of at least 3 points with finite derivatives and peaks among its
// points, and the difference file written from it must read back.
#include "PinkScan.h"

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

void writeSeed(const QString& path, const QByteArray& text)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(text);
}

void writeSeeds(const QString& dirPath)
{
    QDir().mkpath(dirPath);
    const QDir dir(dirPath);
    QByteArray steps = "# scan\n# Unit/Pulse 0.001\n";
    for (int k = 0; k <= 200; ++k)
        steps += QByteArray::number(k * 50) + " " + QByteArray::number(std::tanh((k - 60) / 5.0) + std::tanh((k - 140) / 5.0), 'g', 10) + "\n";
    writeSeed(dir.filePath("steps.txt"), steps);
    writeSeed(dir.filePath("short.txt"), "0 1\n1 2\n");
    writeSeed(dir.filePath("items.txt"), "1 2 3\n\"2\" 3\nabc 4\n3 nan\n4 1e999\n5 5\n");
    writeSeed(dir.filePath("diff.txt"), "# peak 0 : 1\t2\n0\t0\t1\t0\n1\t2\t1\t0\n2\t2\t-1\t-2\n");
}

bool finite(const QList<double>& v)
{
    for (double d : v)
        if (!std::isfinite(d))
            return false;
    return true;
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
    const QString input = workDir->filePath("input.txt");
    writeSeed(input, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    PinkScan scan;
    if (!readPinkScan(input, scan))
        return 0;
    const qsizetype n = scan.x.size();
    if (n < 3 || scan.y.size() != n || scan.d1.size() != n || scan.d2.size() != n
        || !finite(scan.x) || !finite(scan.y) || !finite(scan.d1) || !finite(scan.d2)
        || scan.peakAngles.size() != scan.peakValues.size() || scan.peakAngles.size() > n
        || scan.xMin > scan.xMax || scan.d1Min > scan.d1Max)
        std::abort();
    const QString diff = workDir->filePath("diff.txt");
    if (!writePinkDiff(diff, scan))
        std::abort();
    // Rounding to 6 digits can put two neighbours at one angle; then the
    // copy is refused, else it has every point.
    PinkScan back;
    if (readPinkScan(diff, back) && back.x.size() != n)
        std::abort();
    return 0;
}
