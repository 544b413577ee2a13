/*
 * Checks the sliding-window match of an image against a template cut from its own region, at two
 * levels: the row kernel against the per-window function, and the filter as a whole. runMatching
 * drives most filter tests: it creates the filter, lets Results collect what it emits, and hands
 * back the single result or null. Expected values come from hand-made blocks, from a plain
 * recomputation in literalValue, or from a single-threaded run of the same filter. Mode 1 goes
 * through exec2 and is deleted by the caller, while exec5 needs a running event loop and its
 * filter deletes itself.
 */
#include "tools/MatchKernel.h"
#include "tools/MatchingF.h"

#include "TDData.h"

#include <QPointer>
#include <QRandomGenerator>
#include <QtTest>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Keeps every result a filter emits and the rows it reports.
struct Results {
    // The lambdas capture this and have no context object, so the connections last as long as the
    // filter. A Results must therefore stay at one address and live until the filter has stopped
    // emitting.
    explicit Results(Filter* f)
    {
        QObject::connect(f, &Filter::newFilteredData, [this](TDDataWL* d) { list.emplace_back(d); });
        QObject::connect(f, &Filter::filteringLine, [this](int iy) { rows << iy; });
    }
    // Gives null for several results as well as for none, so one QVERIFY on it also checks the
    // count.
    TDDataWL* only() const { return list.size() == 1 ? list.front().get() : nullptr; }
    std::vector<std::unique_ptr<TDDataWL>> list;
    QList<int> rows;
};

// The values are read row by row, pixel (x, y) at x + y * w, and the list must hold at least w * h
// of them.
std::unique_ptr<TDDataWL> gridOf(int w, int h, const QList<double>& values)
{
    auto d = std::make_unique<TDDataWL>(w, h);
    d->name = "s";
    for (int i = 0; i < w * h; ++i)
        d->setValue(i, values[i], true);
    return d;
}

// Random values, about one pixel in five invalid.
std::unique_ptr<TDDataWL> randomGrid(int w, int h, quint32 seed)
{
    QRandomGenerator rng(seed);
    auto d = std::make_unique<TDDataWL>(w, h);
    d->name = "r";
    // Values lie from -1000 up to 1000, and a draw of 0 out of 0..4 makes the pixel invalid.
    for (int i = 0; i < w * h; ++i)
        d->setValue(i, rng.bounded(2000.0) - 1000.0, rng.bounded(5) != 0);
    return d;
}

// The window value pixel by pixel: entries and window pixels outside the
// image count as invalid, sums in row order.
double literalValue(const TDData0& d, const QRectF& region, int ix, int iy)
{
    // Width and height are used inclusively: a region of (1, 1, 2, 2) means the 3 x 3 pixels from
    // (1, 1) to (3, 3).
    const int x0 = int(region.x()), y0 = int(region.y());
    const int rw = int(region.width()), rh = int(region.height());
    const auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < d.width && y < d.height; };
    const auto at = [&](int x, int y) { return inside(x, y) && d.valid[x + y * d.width]; };
    // The template's energy is one sum for the whole image; it takes in just the template pixels
    // that exist and are valid.
    double a2 = 0;
    for (int i = 0; i <= rh; ++i)
        for (int j = 0; j <= rw; ++j)
            if (at(x0 + j, y0 + i))
                a2 += d.values[x0 + j + (y0 + i) * d.width] * d.values[x0 + j + (y0 + i) * d.width];
    // An invalid window pixel drops out of both sums, but a valid one over an invalid template
    // pixel still adds to q and so lowers the match.
    double s = 0, q = 0;
    for (int i = 0; i <= rh; ++i) {
        for (int j = 0; j <= rw; ++j) {
            if (!at(ix + j, iy + i))
                continue;
            const double v = d.values[ix + j + (iy + i) * d.width];
            const double t = at(x0 + j, y0 + i) ? d.values[x0 + j + (y0 + i) * d.width] : 0;
            s += v * t;
            q += v * v;
        }
    }
    // A cosine lies in -1..1, so -2 can mark a window without energy. For a template with squares
    // summing to 64 and a window three times as bright, s = 192 and q = 576, which gives 192 /
    // sqrt(576 * 64) = 1.
    return q > 0 ? s / std::sqrt(q * a2) : -2;
}

// Stricter than ==: it tells 0 from -0, and accepts two NaNs when their bits agree.
bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Runs one mode on src and returns its one result (null when none came).
std::unique_ptr<TDDataWL> runMatching(TDDataWL* src, QRectF area, int measure, int mode, int threads)
{
    // Allocated with new because exec5 leaves deletion to the filter; the QPointer turns null when
    // that happens and serves as the end-of-run signal.
    auto* f = new MatchingF(measure, mode, threads);
    QPointer<MatchingF> alive(f);
    Results got(f);
    if (mode == 1) {
        f->exec2(src, area);
        delete f;
    } else {
        f->exec5(src, area);
        // The filter releases itself when its run ends.
        if (!QTest::qWaitFor([&] { return alive.isNull(); }, 60000))
            return nullptr;
    }
    if (got.list.size() != 1)
        return nullptr;
    return std::move(got.list.front());
}

} // namespace

class TestMatchingF : public QObject {
    Q_OBJECT
private slots:
    void rowKernelKeepsTheBitsOfTheWalk_data();
    void rowKernelKeepsTheBitsOfTheWalk();
    void knownMatches_data();
    void knownMatches();
    void scaledMatchStaysFinite();
    void regionOffEachEdge_data();
    void regionOffEachEdge();
    void threadedEqualsSingle_data();
    void threadedEqualsSingle();
    void withoutRegionOrEnergy();
    void emptyAreaExec5_data();
    void emptyAreaExec5();
    void sourceDeletedDuringRun();
    void quitDuringRun();
};

// rw and rh are the last offsets, not sizes, so 4 and 3 describe a 5 x 4 template. A special of 0
// leaves the template finite.
void TestMatchingF::rowKernelKeepsTheBitsOfTheWalk_data()
{
    QTest::addColumn<int>("rw");
    QTest::addColumn<int>("rh");
    QTest::addColumn<double>("special");
    QTest::newRow("5x4") << 4 << 3 << 0.0;
    QTest::newRow("one column") << 0 << 6 << 0.0;
    QTest::newRow("template with inf") << 3 << 2 << qInf();
    QTest::newRow("template with nan") << 2 << 2 << qQNaN();
}

void TestMatchingF::rowKernelKeepsTheBitsOfTheWalk()
{
    QFETCH(int, rw);
    QFETCH(int, rh);
    QFETCH(double, special);
    auto d = randomGrid(29, 13, 7);
    std::vector<double> t(size_t((rw + 1) * (rh + 1)));
    QRandomGenerator rng(3);
    double a2 = 0;
    for (double& v : t) {
        v = rng.bounded(2.0) - 1;
        a2 += v * v;
    }
    // Replaced after a2 was summed, so the energy stays finite and the inf or NaN reaches the
    // results through the products alone. NaN != 0 is true, so the NaN row gets here too.
    if (special != 0)
        t[1] = special;
    // The kernel fills columns 1 up to but excluding width - 1, with column 1 at row[0]. Starting
    // at 1 tests that offset, and the last rows and columns let the window run over the image's
    // edge.
    for (int iy = 0; iy < d->height; ++iy) {
        std::vector<double> row(size_t(d->width - 2));
        matchRow(*d, iy, 1, d->width - 1, rw, rh, t.data(), a2, row.data());
        for (int ix = 1; ix < d->width - 1; ++ix)
            QVERIFY2(sameBits(row[size_t(ix - 1)], matchWindowValue(*d, ix, iy, rw, rh, t.data(), a2)),
                     qPrintable(QString("(%1, %2)").arg(ix).arg(iy)));
    }
}

// A negated block gives -1 under measure 1 but 0 under measure 2; a positive factor does not
// change the match in either.
void TestMatchingF::knownMatches_data()
{
    QTest::addColumn<int>("measure");
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("scaled");
    QTest::addColumn<double>("negated");
    QTest::newRow("CosTh Exec2") << 1 << 1 << 1.0 << -1.0;
    QTest::newRow("ArcCosTh Exec2") << 2 << 1 << 1.0 << 0.0;
    QTest::newRow("CosTh Exec5") << 1 << 2 << 1.0 << -1.0;
    QTest::newRow("ArcCosTh Exec5") << 2 << 2 << 1.0 << 0.0;
}

// A 7 x 7 image: the 3 x 3 block at (1, 1) is the template, at (4, 0) the
// same block times 3, at (4, 4) the block negated.
void TestMatchingF::knownMatches()
{
    QFETCH(int, measure);
    QFETCH(int, mode);
    QFETCH(double, scaled);
    QFETCH(double, negated);
    const double block[9] = {1, 2, 0, 4, 1, 3, 2, 2, 5};
    QList<double> v(49, 0.0);
    // i % 3 is the column and i / 3 the row in the block. For i = 5 the value 3 goes to (3, 2), 9
    // to (6, 1) and -3 to (6, 5); the three blocks do not overlap.
    for (int i = 0; i < 9; ++i) {
        v[1 + i % 3 + (1 + i / 3) * 7] = block[i];
        v[4 + i % 3 + (i / 3) * 7] = 3 * block[i];
        v[4 + i % 3 + (4 + i / 3) * 7] = -block[i];
    }
    auto src = gridOf(7, 7, v);
    src->setRegion(QRectF(1, 1, 2, 2));
    src->level = 1;
    auto r = runMatching(src.get(), QRectF(0, 0, 7, 7), measure, mode, 4);
    QVERIFY(r);
    QCOMPARE(r->name, QString("s: PM"));
    QCOMPARE(r->level, 2);
    QCOMPARE(r->values[1 + 1 * 7], 1.0);
    QCOMPARE(r->values[4 + 0 * 7], scaled);
    // QCOMPARE allows doubles a relative error, which leaves no room around an expected 0. Adding
    // 1 moves the angle rows to a comparison with 1.
    QCOMPARE(r->values[4 + 4 * 7] + 1, negated + 1);
    // The window at (0, 6), cut to its first row, holds only zeros: no value.
    QVERIFY(!r->valid[0 + 6 * 7]);
}

// A template cut from a scaled copy: the cosine rounds to within a few ulps
// of 1, possibly above it; the angle scale must still give a number.
void TestMatchingF::scaledMatchStaysFinite()
{
    // The left half is copied to the right half times 0.1, invalid pixels included, so the
    // template at (22, 3) has its exact counterpart at (2, 3).
    auto src = randomGrid(40, 20, 11);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            src->setValue(x + 20 + y * 40, src->values[x + y * 40] * 0.1, src->valid[x + y * 40]);
    src->setRegion(QRectF(22, 3, 6, 5));
    auto r = runMatching(src.get(), QRectF(0, 0, 40, 20), 2, 1, 1);
    QVERIFY(r);
    int finite = 0;
    for (int i = 0; i < r->values.size(); ++i)
        if (r->valid[i]) {
            // An arc cosine of anything above 1 is NaN, which this would catch.
            QVERIFY(std::isfinite(r->values[i]));
            ++finite;
        }
    // Without this the loop would also pass on a result with no valid pixel.
    QVERIFY(finite > 0);
    // The arc cosine is steep near 1: an error of 1e-16 in the cosine becomes about 1.4e-8 in the
    // angle, hence the wide tolerance.
    QVERIFY(std::abs(r->values[2 + 3 * 40] - 1) < 1e-6);
}

// On the 12 x 9 image, "left" spans columns -3 to 2, of which 0 to 2 exist, and "all sides" spans
// columns -2 to 14 and rows -3 to 11, enclosing the image.
void TestMatchingF::regionOffEachEdge_data()
{
    QTest::addColumn<QRectF>("region");
    QTest::addColumn<int>("mode");
    for (int mode = 1; mode <= 2; ++mode) {
        const QByteArray m = mode == 1 ? " Exec2" : " Exec5";
        QTest::newRow("left" + m) << QRectF(-3, 2, 5, 3) << mode;
        QTest::newRow("top" + m) << QRectF(4, -2, 3, 4) << mode;
        QTest::newRow("right" + m) << QRectF(9, 1, 6, 2) << mode;
        QTest::newRow("bottom" + m) << QRectF(2, 6, 3, 5) << mode;
        QTest::newRow("all sides" + m) << QRectF(-2, -3, 16, 14) << mode;
    }
}

void TestMatchingF::regionOffEachEdge()
{
    QFETCH(QRectF, region);
    QFETCH(int, mode);
    auto src = randomGrid(12, 9, 5);
    src->setRegion(region);
    auto r = runMatching(src.get(), QRectF(0, 0, 12, 9), 1, mode, 3);
    QVERIFY(r);
    for (int iy = 0; iy < 9; ++iy) {
        for (int ix = 0; ix < 12; ++ix) {
            const double want = literalValue(*src, region, ix, iy);
            const int pos = ix + iy * 12;
            QCOMPARE(bool(r->valid[pos]), want > -2);
            // Equal bits require the filter to add in the same row order as literalValue; a
            // reordered sum could differ in the last digits.
            if (want > -2)
                QVERIFY(sameBits(r->values[pos], want));
        }
    }
}

void TestMatchingF::threadedEqualsSingle_data()
{
    QTest::addColumn<QRectF>("area");
    QTest::addColumn<int>("threads");
    QTest::newRow("whole, 1 thread") << QRectF(0, 0, 31, 17) << 1;
    QTest::newRow("inner, 4 threads") << QRectF(3, 2, 20, 11) << 4;
    // A thread count of 0 must still finish and give the full result.
    QTest::newRow("threads below 1") << QRectF(0, 0, 31, 17) << 0;
}

void TestMatchingF::threadedEqualsSingle()
{
    QFETCH(QRectF, area);
    QFETCH(int, threads);
    auto src = randomGrid(31, 17, 9);
    src->setRegion(QRectF(5, 4, 4, 3));
    auto one = runMatching(src.get(), area, 2, 1, 1);
    auto many = runMatching(src.get(), area, 2, 2, threads);
    QVERIFY(one && many);
    QCOMPARE(many->name, one->name);
    QCOMPARE(many->valid, one->valid);
    // Compares the whole buffer, so pixels outside the area and invalid ones must hold the same
    // bits as well.
    QCOMPARE(std::memcmp(many->values.constData(), one->values.constData(), 31 * 17 * sizeof(double)), 0);
    QCOMPARE(many->maxW0, one->maxW0);
}

void TestMatchingF::withoutRegionOrEnergy()
{
    auto src = gridOf(4, 4, QList<double>(16, 0.0));
    // These two runs need a source without a region, so they come before setRegion.
    QVERIFY(!runMatching(src.get(), QRectF(0, 0, 4, 4), 1, 1, 1));
    QVERIFY(!runMatching(src.get(), QRectF(0, 0, 4, 4), 1, 2, 1));
    src->setRegion(QRectF(0, 0, 1, 1));
    auto none = runMatching(src.get(), QRectF(0, 0, 4, 4), 1, 1, 1);
    QVERIFY(none);
    QCOMPARE(none->name, QString("s: PM"));
    QCOMPARE(int(none->valid.count(true)), 0);
    // With an all-zero template the modes differ: exec2 gives a result without valid pixels, exec5
    // gives none.
    QVERIFY(!runMatching(src.get(), QRectF(0, 0, 4, 4), 1, 2, 1));
}

void TestMatchingF::emptyAreaExec5_data()
{
    QTest::addColumn<QRectF>("area");
    QTest::newRow("inside") << QRectF(0, 2, 4, 0);
    QTest::newRow("at the bottom edge") << QRectF(1, 4, 2, 0);
    // Not empty in itself, but rows 6 and up do not exist in an image of 4 rows.
    QTest::newRow("below the image") << QRectF(0, 6, 4, 3);
}

// No row to hand out: the run ends within exec5 with an all-invalid result.
void TestMatchingF::emptyAreaExec5()
{
    QFETCH(QRectF, area);
    auto src = randomGrid(4, 4, 3);
    src->setRegion(QRectF(1, 1, 1, 1));
    auto* f = new MatchingF(1, 2, 2);
    QPointer<MatchingF> alive(f);
    Results got(f);
    QSignalSpy times(f, &Filter::filterProcTime);
    f->exec5(src.get(), area);
    // Checked before any event loop runs, so the result must have been emitted inside exec5.
    QVERIFY(got.only());
    QCOMPARE(got.only()->name, QString("r: PM"));
    QCOMPARE(got.only()->width, 4);
    QCOMPARE(got.only()->height, 4);
    QCOMPARE(int(got.only()->valid.count(true)), 0);
    // The -1 marks the end of a run; no real row may be reported before it.
    QCOMPARE(got.rows, QList<int>{-1});
    QCOMPARE(times.count(), 1);
    QTRY_VERIFY(alive.isNull());
}

void TestMatchingF::sourceDeletedDuringRun()
{
    auto src = randomGrid(60, 40, 13);
    src->setRegion(QRectF(10, 10, 6, 6));
    src->name = "gone";
    // The reference has to be computed while the source still exists.
    auto want = runMatching(src.get(), QRectF(0, 0, 60, 40), 1, 1, 1);
    auto* f = new MatchingF(1, 2, 3);
    QPointer<MatchingF> alive(f);
    Results got(f);
    f->exec5(src.get(), QRectF(0, 0, 60, 40));
    // No event has been handled since exec5 returned, so the rest of the run must do without the
    // source, its name included.
    src.reset();
    QTRY_VERIFY_WITH_TIMEOUT(alive.isNull(), 60000);
    QVERIFY(got.only());
    QCOMPARE(got.only()->name, QString("gone: PM"));
    QCOMPARE(got.only()->values, want->values);
    // One report for each of the 40 rows plus the closing -1.
    QCOMPARE(got.rows.size(), 41);
    QCOMPARE(got.rows.last(), -1);
}

void TestMatchingF::quitDuringRun()
{
    auto src = randomGrid(30, 200, 17);
    src->setRegion(QRectF(2, 2, 3, 3));
    auto* f = new MatchingF(1, 2, 2);
    QPointer<MatchingF> alive(f);
    Results got(f);
    // With qApp as context the lambda runs in the main thread. Quitting at row 5 of 200 leaves
    // most of the run undone.
    QObject::connect(f, &Filter::filteringLine, qApp, [](int iy) {
        if (iy == 5)
            qApp->quit();
    });
    f->exec5(src.get(), QRectF(0, 0, 30, 200));
    qApp->exec();
    // The filter must be gone by the time exec returns; nothing here waits for it.
    QVERIFY(alive.isNull());
    QVERIFY(got.list.empty());
    QVERIFY(!got.rows.contains(-1));
}

QTEST_MAIN(TestMatchingF)
#include "tst_MatchingF.moc"
