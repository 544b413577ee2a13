// One scatter-map rebuild of a relation view (what every selecting mouse move
// costs) on two 2048 x 2048 images in square mode with a selection, against a
// pass that reads both images once.
#include "BenchRatio.h"

#include "ColorTables.h"
#include "MouseC.h"
#include "TDData.h"
#include "tools/CompositeItem.h"
#include "tools/RelationDispCtrl.h"

#include <QApplication>
#include <QRandomGenerator>

#include <memory>

namespace {

constexpr int kSide = 2048;

std::unique_ptr<TDDataWL> randomImage(quint32 seed)
{
    auto d = std::make_unique<TDDataWL>(kSide, kSide);
    QRandomGenerator rng(seed);
    for (qint64 i = 0; i < qint64(kSide) * kSide; ++i)
        d->setValue(i, rng.bounded(1000.0), true);
    return d;
}

struct Views {
    Views() : a(randomImage(1)), b(randomImage(2)), itemA(0), itemB(1)
    {
        itemA.setData(a.get());
        itemB.setData(b.get());
        itemA.setRangeMin(50);
        itemB.setRangeMin(50);
        view.setItems(&itemA, &itemB);
        // The density map is built once here and is not stale afterwards.
        view.options()->kernelHW_->setText("2");
        view.selRegion_->click();
        view.makeMap();
        // A selecting drag: left button held, square (200, 200)-(600, 600).
        ImgDisp* disp = view.disp();
        disp->setRegionRect(QRectF(200, 200, 400, 400));
        disp->mouse()->pressed = true;
        disp->mouse()->pressButton = Qt::LeftButton;
        view.mMovedWithin(600, 600);
    }
    std::unique_ptr<TDDataWL> a, b;
    CompositeItem itemA, itemB;
    RelationDispCtrl view;
};

Views& views()
{
    static Views v;
    return v;
}

void BM_MakeMap(benchmark::State& state)
{
    Views& v = views();
    for (auto _ : state) {
        v.view.makeMap();
        benchmark::DoNotOptimize(v.view.scatterPicture().constBits());
    }
}
BENCHMARK(BM_MakeMap)->Unit(benchmark::kMillisecond);

void BM_ReadBoth(benchmark::State& state)
{
    Views& v = views();
    const double* pa = v.a->values.constData();
    const double* pb = v.b->values.constData();
    const qint64 n = qint64(kSide) * kSide;
    for (auto _ : state) {
        double sum = 0;
        for (qint64 i = 0; i < n; ++i)
            sum += pa[i] + pb[i];
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ReadBoth)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    initColorTables();
    return runWithRatios(argc, argv, {{"BM_MakeMap", "BM_ReadBoth", 10.0}});
}
