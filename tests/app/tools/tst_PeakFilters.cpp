/*
 * Runs the three peak filters on small images whose extremes are known in advance and checks what
 * they emit. Each test sets the filter's public fields, connects a Results, calls exec and reads
 * the result straight after, with no event loop in between. The positions found are not in the
 * pixel values but in a named item of the result's addInfos, which itemNamed looks up. The values,
 * validity and level show whether the result was drawn on a zero image or on a copy of the source.
 */
#include "tools/ComparePeaksF.h"
#include "tools/FindPeakAreasF.h"
#include "tools/FindPeaksF.h"

#include "TDData.h"

#include <QtTest>

#include <memory>
#include <vector>

namespace {

// The results a filter emits, owned by the test.
struct Results {
    std::vector<std::unique_ptr<TDDataWL>> list;

    // The connection captures this, so a Results has to stay in place while its filter can still
    // emit.
    explicit Results(Filter& f)
    {
        QObject::connect(&f, &Filter::newFilteredData, [this](TDDataWL* d) { list.emplace_back(d); });
    }
    TDDataWL* at(size_t i) const { return list.at(i).get(); }
};

// w x h of background with the given pixels, all valid, named img, level 2,
// with one listed region.
TDDataWL* imageWith(int w, int h, double background, const QList<QPair<QPoint, double>>& pixels)
{
    // The caller owns the image; the tests put it into a unique_ptr at once.
    auto* d = new TDDataWL(w, h);
    for (int i = 0; i < w * h; ++i)
        d->setValue(i, background, true);
    for (const auto& p : pixels)
        d->setValue(p.first.x() + p.first.y() * w, p.second, true);
    d->name = "img";
    d->level = 2;
    auto* region = new AddInfo(REGION, QString());
    *region->region = QRectF(1, 1, 2, 2);
    d->addInfos << region;
    return d;
}

// Returns the first item of that name, still belonging to d, or null.
const AddInfo* itemNamed(const TDDataWL* d, const QString& name)
{
    for (const AddInfo* i : d->addInfos)
        if (i->name == name)
            return i;
    return nullptr;
}

} // namespace

class tst_PeakFilters : public QObject {
    Q_OBJECT
private slots:
    void findPeaksOnZeroImage();
    void findPeaksOnImageAndMin();
    void findPeaksOfEmptyImage();
    void peakAreasAroundIsolatedPixels();
    void peakAreasRepeatWhenNothingIsLeft();
    void comparePeaks();
    void comparePeaksWithoutImages();
};

void tst_PeakFilters::findPeaksOnZeroImage()
{
    // 5 x 5 with a known peak of 9 at (3, 1) and one pixel invalid.
    std::unique_ptr<TDDataWL> src(imageWith(5, 5, 1, {{{3, 1}, 9}, {{1, 3}, 7}, {{0, 4}, 8}}));
    // Takes the 8 out of the search, which would otherwise come second, before the 7.
    src->valid[0 + 4 * 5] = false;
    FindPeaksF f;
    f.num = 3;
    f.exclusionR = 2;
    Results out(f);
    f.exec(src.get(), QRectF(0, 0, 5, 5));
    QCOMPARE(out.list.size(), size_t(1));
    const TDDataWL* r = out.at(0);
    QCOMPARE(r->name, QString("img: PKs(+)"));
    QCOMPARE(r->level, 3);
    const AddInfo* peaks = itemNamed(r, "Peaks(+)");
    QVERIFY(peaks);
    // After 9 and 7 just background is left. (0, 0) is the first such pixel and lies about 3.16
    // from both peaks, outside the radius of 2.
    QCOMPARE(*peaks->points, (QList<QPointF>{{3, 1}, {1, 3}, {0, 0}}));
    // Zero over the valid pixels, the source's values at the peaks.
    QCOMPARE(r->values[3 + 1 * 5], 9.0);
    QCOMPARE(r->values[1 + 3 * 5], 7.0);
    QCOMPARE(r->values[0], 1.0);
    QCOMPARE(r->values[2 + 2 * 5], 0.0);
    QVERIFY(r->valid[2 + 2 * 5]);
    QVERIFY(!r->valid[0 + 4 * 5]);
    // The source's region item is taken over once.
    QCOMPARE(r->addInfos.size(), 2);
    QCOMPARE(r->addInfos.first()->type, int(REGION));
}

void tst_PeakFilters::findPeaksOnImageAndMin()
{
    // The two lows are equal, so the one in the upper row, (2, 2), must win.
    std::unique_ptr<TDDataWL> src(imageWith(5, 5, 1, {{{3, 1}, 9}, {{2, 2}, -3}, {{4, 4}, -3}}));
    FindPeaksF f;
    f.max = false;
    f.onImg = true;
    f.num = 2;
    f.exclusionR = 0; // nothing is excluded: the same minimum twice
    Results out(f);
    f.exec(src.get(), QRectF(0, 0, 5, 5));
    const TDDataWL* r = out.at(0);
    QCOMPARE(r->name, QString("img: PKs(-)"));
    // Drawn on the image, the result has level 0; on a zero image it gets the source's level plus
    // one.
    QCOMPARE(r->level, 0);
    QCOMPARE(r->values, src->values);
    QCOMPARE(*itemNamed(r, "Peaks(-)")->points, (QList<QPointF>{{2, 2}, {2, 2}}));

    FindPeaksF none;
    none.num = 0;
    Results zero(none);
    none.exec(src.get(), QRectF(0, 0, 2, 2));
    const TDDataWL* z = zero.at(0);
    QVERIFY(itemNamed(z, "Peaks(+)")->points->isEmpty());
    // A width and height of 2 cover columns 0 to 2 and rows 0 to 2, so 3 x 3 pixels become valid.
    QCOMPARE(z->valid.count(true), 9); // the area visited inclusively
    QCOMPARE(z->maxW0, 0.0);
}

void tst_PeakFilters::findPeaksOfEmptyImage()
{
    TDDataWL src(0, 0);
    FindPeaksF peaks;
    FindPeakAreasF areas;
    ComparePeaksF compare;
    Results a(peaks), b(areas), c(compare);
    peaks.exec(&src, QRectF(0, 0, 0, 0));
    areas.exec(&src, QRectF(0, 0, 0, 0));
    compare.exec({&src}, nullptr);
    // num is left at its default here, so the 10 points also pin that default. With no pixel to
    // take, a search still yields a point.
    QCOMPARE(itemNamed(a.at(0), "Peaks(+)")->points->size(), 10);
    QCOMPARE(itemNamed(b.at(0), "PAreas(+)")->regions->value(9), QRectF(0, 0, 0, 0));
    QCOMPARE(*itemNamed(c.at(0), "Peaks(+)")->points, (QList<QPointF>{{0, 0}}));
    QCOMPARE(c.at(0)->values.size(), 0);
}

void tst_PeakFilters::peakAreasAroundIsolatedPixels()
{
    std::unique_ptr<TDDataWL> src(imageWith(9, 7, 0, {{{2, 2}, 100}, {{6, 4}, 50}}));
    FindPeakAreasF f;
    f.num = 2;
    Results out(f);
    f.exec(src.get(), QRectF(0, 0, 9, 7));
    const TDDataWL* r = out.at(0);
    QCOMPARE(r->name, QString("img: PAs(+)"));
    QCOMPARE(r->level, 3);
    // Each rectangle reaches one pixel past its peak on every side: the peak at (2, 2) gives 1 to
    // 3 in both directions.
    QCOMPARE(*itemNamed(r, "PAreas(+)")->regions, (QList<QRectF>{{1, 1, 2, 2}, {5, 3, 2, 2}}));
    QCOMPARE(r->valid.count(true), 63);
    // Stays 0 although the source holds a 100: the peaks' values are not carried over as
    // FindPeaksF does.
    QCOMPARE(r->maxW0, 0.0);
}

void tst_PeakFilters::peakAreasRepeatWhenNothingIsLeft()
{
    // On a background above f every walk runs to the area's edges: the
    // first rectangle covers the area, later searches find nothing.
    std::unique_ptr<TDDataWL> src(imageWith(6, 5, 10, {{{3, 2}, 100}}));
    FindPeakAreasF f;
    f.num = 3;
    f.onImg = true;
    Results out(f);
    f.exec(src.get(), QRectF(1, 1, 3, 2));
    // The area covers columns 1 to 4 and rows 1 to 3 inclusively; one pixel more on each side
    // gives 0 to 5 and 0 to 4.
    const QRectF first(0, 0, 5, 4);
    const QRectF again(0, 0, 0, 0); // (0, 0) lies outside the area
    QCOMPARE(*itemNamed(out.at(0), "PAreas(+)")->regions, (QList<QRectF>{first, again, again}));
    QCOMPARE(out.at(0)->level, 0);
}

void tst_PeakFilters::comparePeaks()
{
    std::unique_ptr<TDDataWL> a(imageWith(6, 4, 0, {{{4, 1}, 5}, {{1, 2}, 9}}));
    std::unique_ptr<TDDataWL> b(imageWith(6, 4, 0, {{{2, 3}, 7}}));
    // The peak at (8, 8) is outside the region item that imageWith lists, so finding it shows that
    // such an item does not limit the search.
    std::unique_ptr<TDDataWL> c(imageWith(9, 9, 0, {{{8, 8}, 3}}));
    // Covers columns 3 to 5, which leaves out the higher 9 at column 1, so the 5 at (4, 1) is
    // expected.
    a->setRegion(QRectF(3, 0, 2, 3)); // only the region is searched
    ComparePeaksF f;
    Results out(f);
    f.exec({a.get(), b.get(), c.get()}, nullptr);
    const TDDataWL* r = out.at(0);
    QCOMPARE(r->name, QString("CPKs(+)"));
    QCOMPARE(r->width, 6);
    QCOMPARE(r->level, 3);
    // One point per image, in the order given. The result has the first image's 6 x 4 size, so (8,
    // 8) is listed without a pixel to mark.
    QCOMPARE(*itemNamed(r, "Peaks(+)")->points, (QList<QPointF>{{4, 1}, {2, 3}, {8, 8}}));
    QCOMPARE(r->valid.count(true), 24);
    QCOMPARE(r->values[4 + 1 * 6], 5.0);
    QCOMPARE(r->values[2 + 3 * 6], 7.0);
    QCOMPARE(r->values[1 + 2 * 6], 0.0);
    // On a zero image just the peak item is attached, while the copy of c below also keeps c's
    // region item.
    QCOMPARE(r->addInfos.size(), 1);

    ComparePeaksF onS1;
    onS1.max = false;
    onS1.onImgS1 = true;
    Results copy(onS1);
    // The second argument is the image to draw on; the peaks still come from the list.
    onS1.exec({b.get()}, c.get());
    QCOMPARE(copy.at(0)->name, QString("CPKs(-)"));
    QCOMPARE(copy.at(0)->values, c->values);
    QCOMPARE(copy.at(0)->addInfos.size(), 2);
}

void tst_PeakFilters::comparePeaksWithoutImages()
{
    std::unique_ptr<TDDataWL> a(imageWith(3, 3, 0, {}));
    ComparePeaksF f;
    Results out(f);
    // An image to draw on does not make up for an empty list.
    f.exec({}, a.get());
    f.onImgS1 = true;
    // Here the list is filled but the image that onImgS1 asks for is null, and again nothing may
    // be emitted.
    f.exec({a.get()}, nullptr);
    QVERIFY(out.list.empty());
}

// A QCoreApplication is enough, since no test here opens a window.
QTEST_GUILESS_MAIN(tst_PeakFilters)
#include "tst_PeakFilters.moc"
