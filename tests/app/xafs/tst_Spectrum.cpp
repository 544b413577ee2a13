/*
 * Checks a series of points that can be read at any x, both as stored and smoothed. Points go in
 * through addPoint, which also tracks the bounds. value joins the points by straight lines, with
 * an optional x offset, while smooth must run before smoothedValue reads its results.
 */
#include "xafs/Spectrum.h"

#include <QtTest>
#include <limits>

namespace {

Spectrum series(const QList<QPointF>& pts)
{
    Spectrum s;
    for (const QPointF& p : pts)
        s.addPoint(p.x(), p.y());
    return s;
}

} // namespace

class TestSpectrum : public QObject {
    Q_OBJECT
private slots:
    void value_data()
    {
        QTest::addColumn<QList<QPointF>>("pts");
        QTest::addColumn<double>("offset");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("expected");
        const QList<QPointF> three{{100, 1}, {110, 2}, {130, 6}};
        QTest::newRow("empty") << QList<QPointF>{} << 0.0 << 5.0 << 0.0;
        QTest::newRow("one point") << QList<QPointF>{{3, 7}} << 0.0 << -100.0 << 7.0;
        // Outside the points the nearest segment is extended: 1 - 10 * 0.1 = 0 on the left and 6 +
        // 10 * 0.2 = 8 on the right.
        QTest::newRow("left of first") << three << 0.0 << 90.0 << 0.0;
        QTest::newRow("right of last") << three << 0.0 << 140.0 << 8.0;
        QTest::newRow("on a point") << three << 0.0 << 110.0 << 2.0;
        QTest::newRow("inside second segment") << three << 0.0 << 125.0 << 5.0;
        // The first two points have the same x and define no slope, so their mean, (1 + 3) / 2, is
        // expected.
        QTest::newRow("same x at the start") << QList<QPointF>{{5, 1}, {5, 3}, {6, 9}} << 0.0 << 0.0 << 2.0;
        // The offset is subtracted from the stored x, so the points act at 95 and 105 and 100 lies
        // halfway between them.
        QTest::newRow("offset 5 at 100") << QList<QPointF>{{100, 1}, {110, 2}} << 5.0 << 100.0 << 1.5;
        QTest::newRow("offset 5 at last") << three << 5.0 << 125.0 << 6.0;
    }

    void value()
    {
        QFETCH(QList<QPointF>, pts);
        QFETCH(double, offset);
        QFETCH(double, x);
        QFETCH(double, expected);
        Spectrum s = series(pts);
        s.useXOffset = offset != 0;
        s.xOffset = offset;
        QCOMPARE(s.value(x), expected);
    }

    void offsetLeavesStoredValuesAlone()
    {
        Spectrum s = series({{100, 1}, {110, 2}});
        s.useXOffset = true;
        s.xOffset = 5;
        QCOMPARE(s.points.first().x(), 100.0);
        // The bounds also stay in stored coordinates; effectiveX is what applies the offset, here
        // 110 - 5.
        QCOMPARE(s.xMin, 100.0);
        QCOMPARE(s.effectiveX(1), 105.0);
    }

    void boundsFollowAddedPoints()
    {
        Spectrum s;
        QCOMPARE(s.xMin, 1e300);
        QCOMPARE(s.yMax, -1e300);
        // The points are not sorted by x. They keep the order of adding, and iYMin and iYMax are
        // positions in that order.
        s = series({{2, 5}, {1, 7}, {3, -1}});
        QCOMPARE(s.xMin, 1.0);
        QCOMPARE(s.xMax, 3.0);
        QCOMPARE(s.yMin, -1.0);
        QCOMPARE(s.iYMin, 2);
        QCOMPARE(s.yMax, 7.0);
        QCOMPARE(s.iYMax, 1);
        s.clear();
        QVERIFY(s.points.isEmpty());
        QCOMPARE(s.iYMin, -1879048193);
        QCOMPARE(s.iYMax, 1879048193);
    }

    void smooth_data()
    {
        QTest::addColumn<QList<double>>("ys");
        QTest::addColumn<int>("n");
        QTest::addColumn<QList<double>>("expected");
        // Windows of 3, 4, 5, 4 and 3 points.
        QTest::newRow("five points, half-width 2") << QList<double>{3, 6, 9, 12, 30} << 2
                                                   << QList<double>{6, 7.5, 12, 57.0 / 4, 17};
        QTest::newRow("half-width 0") << QList<double>{1, 4, 2} << 0 << QList<double>{1, 4, 2};
        QTest::newRow("window wider than the series") << QList<double>{1, 2, 6} << 5 << QList<double>{3, 3, 3};
        // Adding this half-width to an index would overflow an int, so the window limits have to
        // be formed without that sum.
        QTest::newRow("largest half-width") << QList<double>{1, 2, 6} << std::numeric_limits<int>::max()
                                            << QList<double>{3, 3, 3};
        QTest::newRow("empty") << QList<double>{} << 2 << QList<double>{};
    }

    void smooth()
    {
        QFETCH(QList<double>, ys);
        QFETCH(int, n);
        QFETCH(QList<double>, expected);
        Spectrum s;
        for (int k = 0; k < ys.size(); k++)
            s.addPoint(10 * k, ys[k]);
        s.smooth(n);
        QCOMPARE(s.smoothed, expected);
        for (int k = 0; k < ys.size(); k++)
            QCOMPARE(s.smoothedValue(10 * k), expected[k]);
    }

    void smoothedValueInterpolates()
    {
        Spectrum s = series({{0, 0}, {1, 0}, {2, 3}, {3, 3}});
        s.smooth(1);
        // Smoothed values 0, 1, 2, 3.
        QCOMPARE(s.smoothedValue(1.5), 1.5);
        // Beyond the end the last smoothed segment is extended, 3 + 1 = 4. The raw points are flat
        // there and would give 3.
        QCOMPARE(s.smoothedValue(4), 4.0);
    }
};

QTEST_GUILESS_MAIN(TestSpectrum)
#include "tst_Spectrum.moc"
