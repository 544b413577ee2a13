// Finding peaks and concentration areas on 2048 x 2048 frames, against one
// plain pass over the frame's values and flags (counting the valid pixels
// above a level, a loop the compiler vectorises), measured in the same run.
#include "BenchRatio.h"

#include "TDData.h"
#include "tools/CAMatchingF.h"
#include "tools/FindConcAreasF.h"
#include "tools/PMiCAF.h"
#include "tools/PeakSearch.h"

#include <QRandomGenerator>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int side = 2048;

// Smooth hills with noise on them (so peaks are not all in one place), one
// pixel in 20 invalid.
const TDDataWL& hills()
{
    static const std::unique_ptr<TDDataWL> data = [] {
        auto d = std::make_unique<TDDataWL>(side, side);
        QRandomGenerator rng(7);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                d->setValue(x + qint64(y) * side,
                            std::sin(x * 0.05) * std::cos(y * 0.037) * 100 + rng.bounded(30.0),
                            rng.bounded(20) != 0);
        return d;
    }();
    return *data;
}

// Noise with a block of 3 to 5 pixels on a side in every cell of 6 x 6,
// one in ten free to touch its neighbours: about 10^5 areas.
const TDDataWL& blobs()
{
    static const std::unique_ptr<TDDataWL> data = [] {
        auto d = std::make_unique<TDDataWL>(side, side);
        QRandomGenerator rng(11);
        for (qint64 i = 0; i < qint64(side) * side; ++i)
            d->setValue(i, rng.bounded(1.0), rng.bounded(50) != 0);
        for (int cy = 0; cy + 6 <= side; cy += 6)
            for (int cx = 0; cx + 6 <= side; cx += 6) {
                const int w = 3 + rng.bounded(3), h = 3 + rng.bounded(3);
                const int room = rng.bounded(10) == 0 ? 7 : 6;
                const int x0 = cx + rng.bounded(room - w), y0 = cy + rng.bounded(room - h);
                for (int y = y0; y < y0 + h; ++y)
                    for (int x = x0; x < x0 + w; ++x)
                        d->setValue(x + qint64(y) * side, 10 + rng.bounded(1.0), true);
            }
        return d;
    }();
    return *data;
}

const QRectF whole(0, 0, side, side);

void BM_OnePass(benchmark::State& state)
{
    const TDDataWL& d = hills();
    const double* v = d.values.constData();
    const bool* ok = d.valid.constData();
    const qint64 n = qint64(side) * side;
    for (auto _ : state) {
        qint64 count = 0;
        for (qint64 i = 0; i < n; ++i)
            count += ok[i] & (v[i] > 50);
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_OnePass)->Unit(benchmark::kMillisecond);

// The single search of the peak filters: one walk over the frame.
void BM_OneSearch(benchmark::State& state)
{
    const TDDataWL& d = hills();
    for (auto _ : state)
        benchmark::DoNotOptimize(findExtremeOutsideRadius(d, whole, {}, 0, 1));
}
BENCHMARK(BM_OneSearch)->Unit(benchmark::kMillisecond);

// 1000 peaks, 10 pixels apart (all found) and 100 apart (the frame is used
// up after a few hundred, the rest are (0, 0)).
void BM_FindPeaks(benchmark::State& state)
{
    const TDDataWL& d = hills();
    const double r = double(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(findPeaks(d, whole, 1000, r * r, 1));
}
BENCHMARK(BM_FindPeaks)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// 1000 peak areas: each search skips the rectangles grown before it.
void BM_FindPeakAreas(benchmark::State& state)
{
    const TDDataWL& d = hills();
    for (auto _ : state)
        benchmark::DoNotOptimize(findPeakAreas(d, whole, 1000, 1));
}
BENCHMARK(BM_FindPeakAreas)->Unit(benchmark::kMillisecond);

// The whole filter: threshold, opening, labelling, areas with their axes
// and masks, and the zero result image.
void BM_FindConcAreas(benchmark::State& state)
{
    const TDDataWL& d = blobs();
    size_t areas = 0;
    for (auto _ : state) {
        FindConcAreasF f;
        f.thPC = 50;
        f.showOnImg = false;
        std::unique_ptr<TDDataWL> result;
        QObject::connect(&f, &Filter::newFilteredData, [&](TDDataWL* r) { result.reset(r); });
        f.exec(const_cast<TDDataWL*>(&d), whole);
        areas = size_t(result->addInfos.last()->areas->areas.size());
        // Releasing the result belongs to whoever holds it later.
        state.PauseTiming();
        result.reset();
        state.ResumeTiming();
    }
    state.counters["areas"] = double(areas);
}
BENCHMARK(BM_FindConcAreas)->Unit(benchmark::kMillisecond);

// The blob frame with its areas attached, found once.
TDDataWL* blobAreas()
{
    static const std::unique_ptr<TDDataWL> withAreas = [] {
        FindConcAreasF f;
        f.thPC = 50;
        f.doPaint = false;
        std::unique_ptr<TDDataWL> result;
        QObject::connect(&f, &Filter::newFilteredData, [&](TDDataWL* r) { result.reset(r); });
        f.exec(const_cast<TDDataWL*>(&blobs()), whole);
        return result;
    }();
    return withAreas.get();
}

// The areas of the blob frame matched against themselves on the frame:
// for each of about 10^5 areas the nearest centroid and 5 x 5 shifts.
void BM_CAMatching(benchmark::State& state)
{
    for (auto _ : state) {
        CAMatchingF f;
        f.hw = f.hh = 2;
        std::vector<std::unique_ptr<TDDataWL>> results;
        QObject::connect(&f, &Filter::newFilteredData, [&](TDDataWL* r) { results.emplace_back(r); });
        f.exec(blobAreas(), blobAreas(), const_cast<TDDataWL*>(&blobs()));
        state.PauseTiming();
        results.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CAMatching)->Unit(benchmark::kMillisecond);

// The same areas moved over the frame by the panel's default window of
// 25 x 25 shifts.
void BM_PMiCA(benchmark::State& state)
{
    for (auto _ : state) {
        PMiCAF f;
        f.hw = f.hh = 12;
        std::vector<std::unique_ptr<TDDataWL>> results;
        QObject::connect(&f, &Filter::newFilteredData, [&](TDDataWL* r) { results.emplace_back(r); });
        f.exec(blobAreas(), const_cast<TDDataWL*>(&blobs()));
        state.PauseTiming();
        results.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PMiCA)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_LOGGING_RULES", "*.debug=false");
    return runWithRatios(argc, argv,
                         {{"BM_OneSearch", "BM_OnePass", 30},
                          {"BM_FindPeaks/10", "BM_OnePass", 30},
                          {"BM_FindPeaks/100", "BM_OnePass", 30},
                          {"BM_FindPeakAreas", "BM_OnePass", 30},
                          {"BM_FindConcAreas", "BM_OnePass", 20},
                          // One scan over all areas per area is about 2000 passes.
                          {"BM_CAMatching", "BM_OnePass", 100},
                          // The shifts tried one area after another are about 1100 passes.
                          {"BM_PMiCA", "BM_OnePass", 150}});
}
