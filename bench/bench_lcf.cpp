// The LCF run over 50 images of 1024 x 1024 with 3 references, boxes of
// 4 x 4 at steps of 4 (65,536 fits), against a numpy script that forms the
// same box means and solves the same system (bench/lcf_numpy.py; it times
// its own work, so neither Python's start nor its set-up counts).
#include "BenchRatio.h"

#include "TDData.h"
#include "xafs/LcfRun.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include <algorithm>
#include <cmath>

namespace {

constexpr int nImgs = 50;
constexpr int side = 1024;
constexpr int nRefs = 3;
constexpr int box = 4;

// The stack of lcf_numpy.py: three normalised edges mixed in fractions that
// change across the image, on a background line.
struct Stack {
    QList<double> energies;
    QList<QList<double>> refs;
    QList<LcfImage> images;
};

Stack makeStack()
{
    Stack s;
    s.refs.resize(nRefs);
    for (int j = 0; j < nImgs; ++j) {
        const double e = 8950.0 + 200.0 * j / (nImgs - 1);
        const double t = (e - 9000.0) / 100.0;
        s.energies << e;
        s.refs[0] << std::clamp(t, 0.0, 1.0);
        s.refs[1] << std::clamp(t * t, 0.0, 1.0);
        s.refs[2] << std::clamp(std::sqrt(std::max(t, 0.0)), 0.0, 1.0);
    }
    for (int j = 0; j < nImgs; ++j) {
        LcfImage img{side, side, QList<double>(qsizetype(side) * side)};
        double* v = img.values.data();
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                v[x + qsizetype(y) * side] = 0.3 + 1e-4 * s.energies[j]
                                             + 2.0 * (x % 97) / 97.0 * s.refs[0][j]
                                             + 2.0 * (y % 89) / 89.0 * s.refs[1][j]
                                             + 2.0 * ((x + y) % 83) / 83.0 * s.refs[2][j];
        s.images << img;
    }
    return s;
}

// The grid walk of the window: rows, then columns, both ends included; the
// box of n pixels reaches one further right than left when n is even.
void runGrid(const Stack& s)
{
    LcfRun run(s.images, s.energies, s.refs, side, side);
    constexpr int from = (box % 2 == 0 ? 1 : 0) - box / 2, to = box / 2;
    for (int y = 0; y < side; y += box)
        for (int x = 0; x < side; x += box)
            run.fitBox({std::max(x + from, 0), std::min(x + to, side - 1), std::max(y + from, 0),
                        std::min(y + to, side - 1)});
    benchmark::DoNotOptimize(run.ratioMap(0)->values.constData());
}

void BM_LcfRun(benchmark::State& state)
{
    const Stack s = makeStack();
    for (auto _ : state)
        runGrid(s);
}
BENCHMARK(BM_LcfRun)->Unit(benchmark::kMillisecond);

void BM_NumpyLcf(benchmark::State& state)
{
    const QString script = QStringLiteral(TARNIC_BENCH_DIR "/lcf_numpy.py");
    for (auto _ : state) {
        QProcess python;
        // Debian's numpy belongs to the system interpreter, whatever else is on the path.
        const QString interpreter = QFile::exists(QStringLiteral("/usr/bin/python3"))
                                        ? QStringLiteral("/usr/bin/python3")
                                        : QStringLiteral("python3");
        python.start(interpreter,
                     {script, QString::number(nImgs), QString::number(side), QString::number(nRefs),
                      QString::number(box), QStringLiteral("3")});
        bool ok = false;
        const double seconds = python.waitForFinished(-1) && python.exitCode() == 0
                                   ? QString::fromLatin1(python.readAllStandardOutput()).toDouble(&ok)
                                   : 0;
        if (!ok || seconds <= 0) {
            state.SkipWithError("python3 with numpy is needed (scripts/bench installs it)");
            return;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_NumpyLcf)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return runWithRatios(argc, argv, {{"BM_LcfRun", "BM_NumpyLcf/iterations:1/manual_time", 1.0}});
}
