// Pattern matching of a 25 x 25 template over a 2048 x 2048 frame: the
// threaded run with one thread per core against a plain single-thread loop
// computing the same double sums, and against OpenCV's matchTemplate when it
// is there. Debug builds use a smaller frame so the test run stays short.
#include "BenchRatio.h"

#include "TDData.h"
#include "tools/MatchingF.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QRandomGenerator>
#include <QThread>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#ifdef TARNIC_HAVE_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace {

#ifdef NDEBUG
constexpr int side = 2048;
#else
constexpr int side = 256;
#endif
constexpr int templSide = 25;
// The width and height are one less than the template's side because the region's last pixel
// counts as inside: at side 2048 it runs from 1024 to 1024 + 24 = 1048, which is 25 pixels.
const QRectF templRegion(side / 2, side / 2, templSide - 1, templSide - 1);

// Random values with about one pixel in ten invalid, made once.
const TDDataWL& frame()
{
    static const std::unique_ptr<TDDataWL> data = [] {
        auto d = std::make_unique<TDDataWL>(side, side);
        d->name = "frame";
        // The fixed seed gives the same sequence in every run, so timings from separate runs are
        // taken over identical pixels.
        QRandomGenerator rng(42);
        for (int i = 0; i < side * side; ++i)
            d->setValue(i, rng.bounded(1000.0), rng.bounded(10) != 0);
        d->setRegion(templRegion);
        return d;
    }();
    return *data;
}

// The template and its energy, pixel by pixel.
std::vector<double> templateOf(const TDDataWL& d, double& energy)
{
    // Invalid pixels keep the 0 set here, so they add nothing to a product sum or to the energy.
    std::vector<double> t(templSide * templSide, 0.0);
    energy = 0;
    const int x0 = int(templRegion.x()), y0 = int(templRegion.y());
    for (int i = 0; i < templSide; ++i)
        for (int j = 0; j < templSide; ++j) {
            // Row-major index of template pixel (j, i) in the frame: at side 2048, j = 2 and i = 1
            // give 1026 + 1025 * 2048 = 2,100,226.
            const int pos = x0 + j + (y0 + i) * side;
            if (d.valid[pos]) {
                t[size_t(j + i * templSide)] = d.values[pos];
                energy += d.values[pos] * d.values[pos];
            }
        }
    return t;
}

void BM_PlainLoop(benchmark::State& state)
{
    const TDDataWL& d = frame();
    double a2 = 0;
    // The template and the output buffer are made before the loop, so only the sums are timed.
    const std::vector<double> t = templateOf(d, a2);
    std::vector<double> out(size_t(side) * side);
    const double* v = d.values.constData();
    const bool* ok = d.valid.constData();
    for (auto _ : state) {
        for (int iy = 0; iy < side; ++iy) {
            for (int ix = 0; ix < side; ++ix) {
                double s = 0, q = 0;
                // The window has its top left pixel at (ix, iy) and is cut off at the right and
                // bottom edges; at ix = side - 1 only column j = 0 is left. Without these limits
                // pos would run into the next row or past the end.
                for (int i = 0; i < templSide && iy + i < side; ++i)
                    for (int j = 0; j < templSide && ix + j < side; ++j) {
                        const int pos = ix + j + (iy + i) * side;
                        // An invalid pixel is left out of both sums, so q is the energy of just
                        // the valid pixels under the window, while a2 stays that of the whole
                        // template.
                        if (!ok[pos])
                            continue;
                        s += v[pos] * t[size_t(j + i * templSide)];
                        q += v[pos] * v[pos];
                    }
                // Normalised correlation: at the template's own place s, q and a2 are equal, which
                // gives 1 up to rounding. The values are not negative, so real scores lie between
                // 0 and 1, and -2 can only mean a window without energy.
                out[size_t(ix + iy * side)] = q > 0 ? s / std::sqrt(q * a2) : -2;
            }
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MatchingExec5(benchmark::State& state)
{
    TDDataWL src;
    src.width = side;
    src.height = side;
    src.values = frame().values;
    src.valid = frame().valid;
    src.setRegion(templRegion);
    for (auto _ : state) {
        auto* f = new MatchingF(1, 2, QThread::idealThreadCount());
        QEventLoop loop;
        std::unique_ptr<TDDataWL> result;
        // Connected before exec5 starts, so the result cannot arrive unheard. The handler takes
        // ownership of the result, and quitting the loop ends the wait below; the timed span thus
        // reaches from creating the filter to receiving its data.
        QObject::connect(f, &Filter::newFilteredData, &loop, [&](TDDataWL* r) {
            result.reset(r);
            loop.quit();
        });
        f->exec5(&src, QRectF(0, 0, side, side));
        loop.exec();
        if (!result)
            state.SkipWithError("no result");
    }
}
// Wall time is needed because work done in other threads does not show in the CPU time of this
// one.
BENCHMARK(BM_MatchingExec5)->Unit(benchmark::kMillisecond)->UseRealTime();

#ifdef TARNIC_HAVE_OPENCV
void BM_OpenCVMatchTemplate(benchmark::State& state)
{
    const TDDataWL& d = frame();
    cv::Mat img(side, side, CV_32F), templ(templSide, templSide, CV_32F), out;
    // Invalid pixels become 0, which adds nothing to either sum, just as skipping them does in the
    // plain loop. The template is copied out afterwards and so holds the same zeros.
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            img.at<float>(y, x) = d.valid[x + y * side] ? float(d.values[x + y * side]) : 0.0f;
    img(cv::Rect(int(templRegion.x()), int(templRegion.y()), templSide, templSide)).copyTo(templ);
    cv::setNumThreads(QThread::idealThreadCount());
    for (auto _ : state) {
        // Only full overlaps are scored here: 2048 - 25 + 1 = 2024 positions along each side,
        // against 2048 in the plain loop.
        cv::matchTemplate(img, templ, out, cv::TM_CCORR_NORMED);
        benchmark::DoNotOptimize(out.data);
    }
}
BENCHMARK(BM_OpenCVMatchTemplate)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioCollector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A benchmark that did not run, such as the OpenCV one in a build without it, reads as 0, and
    // the checks on the divisors below then leave its ratio out.
    const auto seconds = [&](const char* name) {
        const auto it = reporter.seconds.find(name);
        return it == reporter.seconds.end() ? 0.0 : it->second;
    };
    // UseRealTime appends "/real_time" to the reported name, so the keys must carry it too.
    const double threaded = seconds("BM_MatchingExec5/real_time");
    const double plain = seconds("BM_PlainLoop/real_time");
    const double openCV = seconds("BM_OpenCVMatchTemplate/real_time");
    const int cores = QThread::idealThreadCount();
    // The goal is judged from 8 cores up: a ratio of 0.15 is marked on 8 cores but not on 4. The
    // mark is only text and does not change the exit code.
    if (plain > 0)
        std::printf("ratio BM_MatchingExec5 / BM_PlainLoop = %.3f on %d cores (goal <= 0.10 on 8 cores or more)%s\n",
                    threaded / plain, cores, cores >= 8 && threaded / plain > 0.1 ? "  OVER GOAL" : "");
    if (openCV > 0)
        std::printf("ratio BM_MatchingExec5 / BM_OpenCVMatchTemplate = %.2f on %d cores (no goal)\n",
                    threaded / openCV, cores);
    benchmark::Shutdown();
    return 0;
}
