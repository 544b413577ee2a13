#include "tools/PeakSearch.h"

#include <QRandomGenerator>
#include <QtTest>

#include <cmath>
#include <limits>

namespace {

const double kNan = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// A w x h image of the given values, all valid.
TDDataWL* imageOf(int w, int h, const QList<double>& v)
{
    auto* d = new TDDataWL(w, h);
    for (int i = 0; i < w * h; ++i)
        d->setValue(i, v.value(i), true);
    return d;
}

// Values from a few levels so that ties are common, with invalid pixels,
// NaN, infinities and values at the searches' starting bound.
TDDataWL* noisyImage(int w, int h, quint32 seed)
{
    QRandomGenerator rng(seed);
    auto* d = new TDDataWL(w, h);
    for (int i = 0; i < w * h; ++i) {
        const int kind = rng.bounded(40);
        double v = rng.bounded(6) - 2;
        if (kind == 0)
            v = kNan;
        else if (kind == 1)
            v = -1e300;
        else if (kind == 2)
            v = kind % 2 ? kInf : -kInf;
        else if (kind == 3)
            v = 1e300;
        d->setValue(i, v, rng.bounded(8) != 0);
    }
    return d;
}

// The search repeated num times, each one excluding around the points
// found before it.
QList<QPointF> walkedPeaks(const TDData0& src, const QRectF& area, int num, double r2, double sign)
{
    QList<QPointF> points;
    for (int k = 0; k < num; ++k)
        points.append(findExtremeOutsideRadius(src, area, points, r2, sign));
    return points;
}

// The rectangle search repeated num times, each rectangle grown around the
// pixel found and excluded from the searches after it.
QList<QRectF> walkedPeakAreas(const TDData0& src, const QRectF& area, int num, double sign)
{
    QList<QRectF> rects;
    for (int k = 0; k < num; ++k)
        rects.append(growPeakRect(src, area, findExtremeOutsideRects(src, area, rects, sign), 0.05));
    return rects;
}

// Hills and valleys with noise, so that grown rectangles have all sizes
// and overlap, and end with peaks below their own threshold; a few pixels
// invalid.
TDDataWL* hillImage(int w, int h, quint32 seed)
{
    QRandomGenerator rng(seed);
    auto* d = new TDDataWL(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            d->setValue(x + y * w, 50 * std::sin(x * 0.4) * std::cos(y * 0.3) + rng.bounded(8) - 10,
                        rng.bounded(25) != 0);
    return d;
}

} // namespace

class tst_PeakSearch : public QObject {
    Q_OBJECT
private slots:
    void extremeOfSmallImage();
    void searchSkipsWhatItCannotTake();
    void rectsExcludeTheirEdges();
    void growsAroundIsolatedPeak_data();
    void growsAroundIsolatedPeak();
    void emptyImage();
    void fastPeaksMatchTheWalk_data();
    void fastPeaksMatchTheWalk();
    void fastPeakAreasMatchTheWalk_data();
    void fastPeakAreasMatchTheWalk();
};

void tst_PeakSearch::extremeOfSmallImage()
{
    // 5 x 5 with a peak of 9 at (3, 1) and a low of -4 at (1, 3).
    QScopedPointer<TDDataWL> d(imageOf(5, 5, {1, 2, 1, 0, 1, //
                                              0, 1, 2, 9, 1, //
                                              1, 2, 3, 2, 1, //
                                              0, -4, 1, 0, 0, //
                                              1, 1, 1, 1, 1}));
    const QRectF whole(0, 0, 5, 5);
    QCOMPARE(findExtremeOutsideRadius(*d, whole, {}, 0, 1), QPoint(3, 1));
    QCOMPARE(findExtremeOutsideRadius(*d, whole, {}, 0, -1), QPoint(1, 3));
    // Exclusion: a pixel at exactly the radius may be taken.
    QCOMPARE(findExtremeOutsideRadius(*d, whole, {QPointF(3, 1)}, 1, 1), QPoint(2, 2));
    QCOMPARE(findExtremeOutsideRadius(*d, whole, {QPointF(3, 1)}, 2.0001, 1), QPoint(1, 0));
    // Equal values: the upper row, then the left one.
    QCOMPARE(findExtremeOutsideRadius(*d, QRectF(0, 2, 4, 2), {}, 0, 1), QPoint(2, 2));
    QCOMPARE(findExtremeOutsideRadius(*d, QRectF(0, 0, 0, 4), {}, 0, 1), QPoint(0, 0));
    QCOMPARE(findPeaks(*d, whole, 3, 0, 1), (QList<QPointF>{{3, 1}, {3, 1}, {3, 1}}));
}

void tst_PeakSearch::searchSkipsWhatItCannotTake()
{
    QScopedPointer<TDDataWL> d(imageOf(3, 2, {kNan, -1e300, 7, -kInf, -1e300, 2}));
    d->valid[2] = false;
    // Invalid, NaN and candidates at or below -1e300 are never taken.
    QCOMPARE(findExtremeOutsideRadius(*d, QRectF(0, 0, 3, 2), {}, 0, 1), QPoint(2, 1));
    QCOMPARE(findExtremeOutsideRadius(*d, QRectF(0, 0, 1, 1), {}, 0, 1), QPoint(0, 0));
    QCOMPARE(findPeaks(*d, QRectF(0, 0, 3, 2), 3, 1, 1), (QList<QPointF>{{2, 1}, {0, 0}, {0, 0}}));
    QCOMPARE(findExtremeOutsideRadius(*d, QRectF(0, 0, 3, 2), {}, 0, -1), QPoint(0, 1));
}

void tst_PeakSearch::rectsExcludeTheirEdges()
{
    QScopedPointer<TDDataWL> d(imageOf(5, 1, {1, 5, 4, 3, 2}));
    const QRectF whole(0, 0, 5, 1);
    QCOMPARE(findExtremeOutsideRects(*d, whole, {QRectF(1, 0, 1, 1)}, 1), QPoint(3, 0));
    QCOMPARE(findExtremeOutsideRects(*d, whole, {QRectF(1, 0, 0, 1)}, 1), QPoint(1, 0));
    QCOMPARE(findExtremeOutsideRects(*d, whole, {QRectF(0, 0, 4, 1)}, 1), QPoint(0, 0));
}

void tst_PeakSearch::growsAroundIsolatedPeak_data()
{
    QTest::addColumn<double>("background");
    QTest::addColumn<QRectF>("area");
    QTest::addColumn<QRectF>("rect");
    QTest::newRow("dark") << 0.0 << QRectF(0, 0, 7, 6) << QRectF(2, 1, 2, 2);
    QTest::newRow("above f: to the edges") << 10.0 << QRectF(1, 0, 4, 4) << QRectF(0, -1, 6, 6);
    QTest::newRow("whole image") << 10.0 << QRectF(0, 0, 7, 6) << QRectF(-1, -1, 8, 7);
}

void tst_PeakSearch::growsAroundIsolatedPeak()
{
    QFETCH(double, background);
    QFETCH(QRectF, area);
    QFETCH(QRectF, rect);
    QList<double> v(42, background);
    v[3 + 2 * 7] = 100;
    QScopedPointer<TDDataWL> d(imageOf(7, 6, v));
    QCOMPARE(findExtremeOutsideRects(*d, area, {}, 1), QPoint(3, 2));
    QCOMPARE(growPeakRect(*d, area, QPoint(3, 2), 0.05), rect);
    // A peak below its own threshold does not pass: a zero-sized rectangle.
    d->values[3 + 2 * 7] = -100;
    QCOMPARE(growPeakRect(*d, area, QPoint(3, 2), 0.05), QRectF(3, 2, 0, 0));
}

void tst_PeakSearch::emptyImage()
{
    TDDataWL d(0, 0);
    const QRectF whole(0, 0, 0, 0);
    QCOMPARE(findExtremeOutsideRadius(d, whole, {}, 0, 1), QPoint(0, 0));
    QCOMPARE(findExtremeOutsideRects(d, whole, {}, 1), QPoint(0, 0));
    QCOMPARE(growPeakRect(d, whole, QPoint(0, 0), 0.05), QRectF(0, 0, 0, 0));
    QCOMPARE(findPeaks(d, whole, 2, 100, 1), (QList<QPointF>{{0, 0}, {0, 0}}));
}

void tst_PeakSearch::fastPeaksMatchTheWalk_data()
{
    QTest::addColumn<double>("radius");
    QTest::addColumn<QRectF>("area");
    QTest::addColumn<double>("sign");
    const QRectF whole(0, 0, 75, 70);
    const QList<double> radii{0, 0.5, 1, 1.5, 2, 3.2, 7, 40, -2, 1e6, kInf, kNan};
    for (double r : radii) {
        QTest::addRow("r %g max", r) << r << whole << 1.0;
        QTest::addRow("r %g min", r) << r << whole << -1.0;
        QTest::addRow("r %g part", r) << r << QRectF(-3.5, 20.2, 50.3, 90) << 1.0;
    }
}

void tst_PeakSearch::fastPeaksMatchTheWalk()
{
    QFETCH(double, radius);
    QFETCH(QRectF, area);
    QFETCH(double, sign);
    for (quint32 seed = 1; seed <= 2; ++seed) {
        QScopedPointer<TDDataWL> d(noisyImage(75, 70, seed));
        const double r2 = radius * radius;
        QCOMPARE(findPeaks(*d, area, 60, r2, sign), walkedPeaks(*d, area, 60, r2, sign));
    }
}

void tst_PeakSearch::fastPeakAreasMatchTheWalk_data()
{
    QTest::addColumn<bool>("hills");
    QTest::addColumn<QRectF>("area");
    QTest::addColumn<double>("sign");
    for (bool hills : {true, false}) {
        const char* kind = hills ? "hills" : "noise";
        QTest::addRow("%s max", kind) << hills << QRectF(0, 0, 75, 70) << 1.0;
        QTest::addRow("%s min", kind) << hills << QRectF(0, 0, 75, 70) << -1.0;
        QTest::addRow("%s part", kind) << hills << QRectF(-3.5, 20.2, 50.3, 90) << 1.0;
        QTest::addRow("%s outside", kind) << hills << QRectF(80, 0, 10, 10) << 1.0;
    }
}

void tst_PeakSearch::fastPeakAreasMatchTheWalk()
{
    QFETCH(bool, hills);
    QFETCH(QRectF, area);
    QFETCH(double, sign);
    for (quint32 seed = 1; seed <= 2; ++seed) {
        QScopedPointer<TDDataWL> d(hills ? hillImage(75, 70, seed) : noisyImage(75, 70, seed));
        // Enough rectangles to use up the area: the rest grow around (0, 0).
        QCOMPARE(findPeakAreas(*d, area, 400, sign), walkedPeakAreas(*d, area, 400, sign));
    }
    QCOMPARE(findPeakAreas(TDDataWL(0, 0), area, 2, sign), (QList<QRectF>{{0, 0, 0, 0}, {0, 0, 0, 0}}));
}

QTEST_APPLESS_MAIN(tst_PeakSearch)
#include "tst_PeakSearch.moc"
