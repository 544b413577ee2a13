// Loading a 2048 x 2048 16-bit TIFF into a new, hidden image entry (read,
// convert, set up the entry; its picture waits until something needs it)
// against the bare libtiff read of the same file.
#include "../tests/common/RawImgFixtures.h"
#include "BareTiff.h"
#include "BenchRatio.h"

#include "ColorTables.h"
#include "DataCtrl.h"
#include "DataCtrls.h"
#include "RawImg.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kSide = 2048;
QString tiffPath;

void dropMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

void BM_LoadIntoEntry(benchmark::State& state)
{
    DataCtrls list;
    for (auto _ : state) {
        RawImg img;
        if (!img.load(tiffPath)) {
            state.SkipWithError("TIFF not read");
            break;
        }
        auto* dc = new DataCtrl;
        dc->setImg(&img);
        list.addADc(dc);
        state.PauseTiming();
        list.deleteAllDcs();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

void BM_BareLibtiff(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(readBareTiff16(tiffPath).get());
}

BENCHMARK(BM_LoadIntoEntry)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareLibtiff)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    qInstallMessageHandler(dropMessage);
    initColorTables();
    QTemporaryDir dir;
    tiffPath = dir.filePath("frame.tif");
    fixtures::TiffLayout layout;
    layout.rowsPerStrip = 16;
    if (!dir.isValid() ||
        !fixtures::writeTiff(tiffPath, kSide, kSide, layout, [](int x, int y) { return (x * 7 + y * 13) % 65536; })) {
        std::fprintf(stderr, "cannot write the benchmark file\n");
        return 1;
    }
    return runWithRatios(argc, argv, {{"BM_LoadIntoEntry", "BM_BareLibtiff", 6.0}});
}
