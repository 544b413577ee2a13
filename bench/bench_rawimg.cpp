// RawImg::load of a 2048 x 2048 16-bit TIFF against a bare libtiff loop over the
// same scan lines, and of a 2048 x 2048 CT slice text against a plain pass that
// converts the third word of every line with strtod.
#include "../tests/common/RawImgFixtures.h"
#include "BareTiff.h"
#include "BenchRatio.h"
#include "RawImg.h"

#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kSide = 2048;
// Benchmark functions receive nothing but their state, so the paths are shared here; writeFixtures
// must set both before the benchmarks run.
QString tiffPath;
QString ctPath;

void dropMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

bool writeFixtures(const QTemporaryDir& dir)
{
    tiffPath = dir.filePath("frame.tif");
    ctPath = dir.filePath("slice.txt");
    fixtures::TiffLayout layout;
    layout.rowsPerStrip = 16;
    // Pixel (100, 200) holds 700 + 2600 = 3300. The largest sum, 2047 * 20 = 40,940, stays below
    // 65,536, so the modulo never wraps at this size.
    if (!fixtures::writeTiff(tiffPath, kSide, kSide, layout, [](int x, int y) { return (x * 7 + y * 13) % 65536; }))
        return false;
    FILE* f = std::fopen(QFile::encodeName(ctPath).constData(), "w");
    if (!f)
        return false;
    // The range ends are the last pixel indices, hence kSide - 1.
    std::fprintf(f, "#RILK-CTImg\n# RANGE_X0 = 0\n# RANGE_X1 = %d\n# RANGE_Y0 = 0\n# RANGE_Y1 = %d\n", kSide - 1,
                 kSide - 1);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            std::fprintf(f, "%d %d %.6f\n", x, y, ((x * 31 + y * 17) % 1000) * 1e-4 - 0.01);
    // Closing writes out what is still buffered, so a failure at that point also counts as a
    // failed fixture.
    return std::fclose(f) == 0;
}

void BM_RawImgTiff(benchmark::State& state)
{
    for (auto _ : state) {
        RawImg img;
        if (!img.load(tiffPath))
            state.SkipWithError("TIFF not read");
        // Handing over the rows pointer keeps the compiler from treating the loaded result as
        // unused.
        benchmark::DoNotOptimize(img.rows.data());
    }
}

void BM_BareLibtiff(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(readBareTiff16(tiffPath).get());
}

void BM_RawImgCt(benchmark::State& state)
{
    for (auto _ : state) {
        RawImg img;
        if (!img.load(ctPath))
            state.SkipWithError("CT slice not read");
        benchmark::DoNotOptimize(img.rows.data());
    }
}

// Skips the "#" header lines, then the first two words of every line.
void BM_StrtodLines(benchmark::State& state)
{
    std::vector<float> values(size_t(kSide) * kSide);
    char line[256];
    for (auto _ : state) {
        FILE* f = std::fopen(QFile::encodeName(ctPath).constData(), "r");
        // Each pass fills the same buffer from the start again, so its allocation is not timed.
        size_t n = 0;
        while (std::fgets(line, sizeof line, f)) {
            if (line[0] == '#')
                continue;
            char* p = line;
            // Two rounds leave p at the blank before the third word, which strtod skips itself.
            // The line for x = 12, y = 7 reads "12 7 0.039100" and gives 0.0391 * 500 = 19.55.
            for (int word = 0; word < 2; ++word) {
                while (*p == ' ')
                    ++p;
                while (*p && *p != ' ')
                    ++p;
            }
            const double v = std::strtod(p, nullptr) * 500;
            // The bound keeps extra lines from writing past the buffer. Negative values are stored
            // as 0: -0.01 becomes -5 and then 0.
            if (n < values.size())
                values[n++] = v < 0 ? 0.0f : float(v);
        }
        std::fclose(f);
        benchmark::DoNotOptimize(values.data());
    }
}

BENCHMARK(BM_RawImgTiff)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareLibtiff)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawImgCt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StrtodLines)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(dropMessage);
    QTemporaryDir dir;
    // The directory object removes its files when main returns, so it has to outlive the benchmark
    // run.
    if (!dir.isValid() || !writeFixtures(dir)) {
        std::fprintf(stderr, "cannot write the benchmark files\n");
        return 1;
    }
    return runWithRatios(argc, argv,
                         {{"BM_RawImgTiff", "BM_BareLibtiff", 1.3}, {"BM_RawImgCt", "BM_StrtodLines", 2.0}});
}
