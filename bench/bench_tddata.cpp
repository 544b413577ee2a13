// The data model's hot loops on a 2048 x 2048 frame, against a memcpy of its
// values, and the 2dData round trip against plain file writes and reads of
// the same bytes.
#include "BenchRatio.h"

#include "ColorBar0.h"
#include "ColorTables.h"
#include "TDData.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int side = 2048;
constexpr size_t pixels = size_t(side) * side;

// Random values with about one pixel in ten invalid, made once.
const TDDataWL& frame()
{
    static const std::unique_ptr<TDDataWL> data = [] {
        auto d = std::make_unique<TDDataWL>(side, side);
        QRandomGenerator rng(42);
        for (size_t i = 0; i < pixels; ++i)
            d->setValue(qint64(i), rng.bounded(1000.0), rng.bounded(10) != 0);
        return d;
    }();
    return *data;
}

QTemporaryDir& workDir()
{
    static QTemporaryDir dir;
    return dir;
}

void BM_Memcpy(benchmark::State& state)
{
    std::vector<double> from(pixels, 1.0), to(pixels, 0.0);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), pixels * sizeof(double));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);

void BM_MakeImage(benchmark::State& state)
{
    TDDataWL d(side, side);
    d.values = frame().values;
    d.valid = frame().valid;
    ColorBar0 bar;
    bar.format = int(state.range(0));
    bar.min = 100;
    bar.max = 900;
    bar.lo = 0.1;
    bar.hi = 0.9;
    for (auto _ : state)
        benchmark::DoNotOptimize(d.makeImage(&bar));
}
BENCHMARK(BM_MakeImage)->Arg(13)->Arg(24)->Unit(benchmark::kMillisecond);

// A new frame of the same size, the part of every derived image that no
// loop can save: its memory is taken from the system and cleared.
void BM_NewFrame(benchmark::State& state)
{
    for (auto _ : state) {
        TDDataWL d(side, side);
        benchmark::DoNotOptimize(d.values.constData());
    }
}
BENCHMARK(BM_NewFrame)->Unit(benchmark::kMillisecond);

void BM_MovingAvr(benchmark::State& state)
{
    const TDDataWL& d = frame();
    for (auto _ : state) {
        std::unique_ptr<TDDataWL> avr(d.movingAvr(5, 5));
        benchmark::DoNotOptimize(avr.get());
    }
}
BENCHMARK(BM_MovingAvr)->Unit(benchmark::kMillisecond);

void BM_SaveLoad(benchmark::State& state)
{
    const TDDataWL& d = frame();
    const QString path = workDir().filePath("frame.tnd");
    for (auto _ : state) {
        TDDataWL back;
        if (!d.save2dData(path) || !back.load2dData(path))
            state.SkipWithError("2dData round trip failed");
        benchmark::DoNotOptimize(back.values.constData());
    }
}
BENCHMARK(BM_SaveLoad)->Unit(benchmark::kMillisecond);

// The same bytes as a 2dData file of the frame: a 512-byte header, the values
// and the flags, written in one piece with the guarantee the 2dData writer
// gives (a temporary file, synced to disk, then renamed over the target) and
// read back in one piece.
void BM_PlainFile(benchmark::State& state)
{
    const QByteArray bytes(qsizetype(512 + 9 * pixels), '\1');
    const QString path = workDir().filePath("plain.bin");
    for (auto _ : state) {
        QSaveFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
            state.SkipWithError("write failed");
        QFile in(path);
        if (!in.open(QIODevice::ReadOnly))
            state.SkipWithError("read failed");
        const QByteArray back = in.readAll();
        benchmark::DoNotOptimize(back.constData());
    }
}
BENCHMARK(BM_PlainFile)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    initColorTables();
    return runWithRatios(argc, argv,
                         {{"BM_MakeImage/13", "BM_Memcpy", 3.0},
                          {"BM_MakeImage/24", "BM_Memcpy", 3.0},
                          {"BM_MovingAvr", "BM_Memcpy", 6.0},
                          {"BM_SaveLoad", "BM_PlainFile", 1.5}});
}
