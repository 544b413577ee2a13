// Rendering a 2048 x 2048 frame through the colour mapping: the row renderer
// against the per-pixel colorBytes loop it replaces in the displays.
#include "BenchRatio.h"
#include "ColorBar0.h"
#include "ColorTables.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kSide = 2048;

// values must stay declared before valid, whose size is taken from it during construction. The
// sine spans -100 to 100, the range both benchmarks map. Every 97th pixel is invalid, and since
// 2048 is no multiple of 97 the invalid columns shift from row to row.
struct Frame {
    std::vector<double> values;
    std::vector<unsigned char> valid;
    Frame() : values(std::size_t(kSide) * kSide), valid(values.size())
    {
        for (std::size_t i = 0; i < values.size(); ++i) {
            values[i] = std::sin(0.001 * double(i)) * 100;
            valid[i] = i % 97 != 0;
        }
    }
};

// Built on the first call, which both benchmarks make ahead of their timed loop, then shared.
const Frame& frame()
{
    static const Frame f;
    return f;
}

ColorBar0 barFor(int format)
{
    ColorBar0 bar;
    bar.format = format;
    bar.lo = 0.1;
    bar.hi = 0.9;
    return bar;
}

void BM_ColorRow(benchmark::State& state)
{
    const ColorBar0 bar = barFor(int(state.range(0)));
    const Frame& f = frame();
    const int rowBytes = roundUp4(kSide * bytesPerPixel(bar.format));
    std::unique_ptr<unsigned char[]> buffer(newImageBuffer(bar.format, kSide, kSide));
    for (auto _ : state) {
        for (int y = 0; y < kSide; ++y)
            bar.colorRow(f.values.data() + std::size_t(y) * kSide,
                         f.valid.data() + std::size_t(y) * kSide, kSide, -100, 100,
                         buffer.get() + std::size_t(y) * rowBytes);
        // Nothing reads the image, so these two calls keep the compiler from dropping the writes.
        benchmark::DoNotOptimize(buffer.get());
        benchmark::ClobberMemory();
    }
}

void BM_ColorBytes(benchmark::State& state)
{
    const ColorBar0 bar = barFor(int(state.range(0)));
    const Frame& f = frame();
    const int rowBytes = roundUp4(kSide * bytesPerPixel(bar.format));
    std::unique_ptr<unsigned char[]> buffer(newImageBuffer(bar.format, kSide, kSide));
    for (auto _ : state) {
        for (int y = 0; y < kSide; ++y) {
            unsigned char* out = buffer.get() + std::size_t(y) * rowBytes;
            const std::size_t row = std::size_t(y) * kSide;
            // colorBytes returns the position for the next pixel. The value is scaled to 0..1
            // here, for example 50 to 0.75.
            for (int x = 0; x < kSide; ++x)
                out = bar.colorBytes((f.values[row + x] + 100) / 200, out, f.valid[row + x]);
        }
        benchmark::DoNotOptimize(buffer.get());
        benchmark::ClobberMemory();
    }
}

// The arguments are formats and become part of the names, such as BM_ColorRow/4. The goals in main
// look these names up, and a goal whose name is not found is skipped without a message.
BENCHMARK(BM_ColorRow)->Arg(4)->Arg(13)->Arg(24)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColorBytes)->Arg(4)->Arg(13)->Arg(24)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    initColorTables();
    // The row renderer may take up to 0.8 of the loop's time: 7 ms against 10 ms meets the goal, 9
    // ms prints OVER GOAL. The exit code is 0 either way.
    return runWithRatios(argc, argv,
                         {{"BM_ColorRow/4", "BM_ColorBytes/4", 0.8},
                          {"BM_ColorRow/13", "BM_ColorBytes/13", 0.8},
                          {"BM_ColorRow/24", "BM_ColorBytes/24", 0.8}});
}
