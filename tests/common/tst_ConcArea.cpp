/*
 * Checks the pixel statistics, principal axes, masks and merging of a single concentration area,
 * then the operations on a whole set of them. Points go in first and update sums and box at once;
 * axes and masks are computed from them only on request, so a test that adds or merges points must
 * ask again. Warnings are routed into a shared list that is emptied before each test, which lets
 * tests compare the complete list of messages.
 */
#include "ConcArea.h"
#include "TestSupport.h"

#include <QtTest>

#include <cfloat>
#include <cmath>

namespace {

// A reference to the shared list, so clearing it here also clears what the message handler has
// collected.
QStringList& captured = capturedMessages();

// Adds the points in the given order. Axes and masks stay unset until calcAxes and makeMask are
// called.
ConcArea areaOf(const QList<QPoint>& pts)
{
    ConcArea area;
    for (const QPoint& p : pts)
        area.addPoint(p.x(), p.y());
    return area;
}

// An absolute tolerance, needed where the expected value is 0: QCOMPARE is relative for doubles
// and would accept nothing but an exact zero, while the cosine of pi / 2 comes out near 6e-17. A
// NaN fails, since its comparison is false.
bool near(double a, double b)
{
    return std::abs(a - b) < 1e-12;
}

const double root2 = std::sqrt(2.0);
const double pi = std::acos(-1.0);

// A failed check returns from this helper only; the calling test runs on but is still recorded as
// failed.
void checkResetState(const ConcArea& a)
{
    QCOMPARE(a.merged, false);
    QCOMPARE(a.n, 0);
    QCOMPARE(a.sumX, 0);
    QCOMPARE(a.sumY, 0);
    QCOMPARE(a.sumXX, 0);
    QCOMPARE(a.sumXY, 0);
    QCOMPARE(a.sumYY, 0);
    // The box starts inside out, so that taking minimum and maximum works for the first point
    // without a special case.
    QCOMPARE(a.minX, INT_MAX);
    QCOMPARE(a.minY, INT_MAX);
    QCOMPARE(a.maxX, INT_MIN);
    QCOMPARE(a.maxY, INT_MIN);
    QVERIFY(a.points.isEmpty());
    QVERIFY(a.masks.isEmpty());
    // All zeros is not a rotation. It marks axes that were never computed, as computed ones have
    // at least the unit matrix.
    for (double r : a.rot)
        QCOMPARE(r, 0.0);
    QCOMPARE(a.minU, 0.0);
    QCOMPARE(a.maxU, 0.0);
    QCOMPARE(a.minV, 0.0);
    QCOMPARE(a.maxV, 0.0);
}

QList<int> sizesOf(const ConcAreas& set)
{
    // Reads the counter n, not the length of the point list, which a merge empties.
    QList<int> sizes;
    for (const ConcArea& a : set.areas)
        sizes << a.n;
    return sizes;
}

} // namespace

class TestConcArea : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function and every data row, so no message carries over from one row
    // to the next.
    void init()
    {
        captured.clear();
        qInstallMessageHandler(captureMessage);
    }
    // A null handler brings back Qt's default message output.
    void cleanup() { qInstallMessageHandler(nullptr); }

    void freshAndResetAreasAreEmpty()
    {
        checkResetState(ConcArea());
        // Every group of fields is given a value first: sums and box by the points, then axes,
        // masks and the flag. Otherwise reset could skip one unnoticed.
        ConcArea a = areaOf({{1, 2}, {3, 4}});
        a.calcAxes();
        a.makeMask();
        a.merged = true;
        a.reset();
        checkResetState(a);
    }

    void addPointKeepsSumsAndBox()
    {
        const ConcArea a = areaOf({{2, -1}, {5, 3}, {-4, 0}});
        QCOMPARE(a.n, 3);
        QCOMPARE(a.sumX, 3);
        QCOMPARE(a.sumY, 2);
        // The terms stand in the order of the points; sumXY is 2 * -1 + 5 * 3 + -4 * 0 = 13.
        QCOMPARE(a.sumXX, 4 + 25 + 16);
        QCOMPARE(a.sumXY, -2 + 15 + 0);
        QCOMPARE(a.sumYY, 1 + 9 + 0);
        QCOMPARE(a.minX, -4);
        QCOMPARE(a.minY, -1);
        QCOMPARE(a.maxX, 5);
        QCOMPARE(a.maxY, 3);
        QCOMPARE(a.points, (QList<QPoint>{{2, -1}, {5, 3}, {-4, 0}}));
    }

    void hugeCoordinatesDoNotOverflow()
    {
        // Squares of such coordinates overflow 64 bits after three points;
        // the sanitizer build aborts on a signed overflow.
        ConcArea a;
        for (int i = 0; i < 3; ++i)
            a.addPoint(INT_MAX, INT_MIN);
        // Called for its arithmetic on the huge sums; the resulting axes are not compared.
        a.calcAxes();
        QCOMPARE(a.n, 3);
        // The cast comes before the product, because 3 * INT_MAX computed in int would overflow in
        // the test itself.
        QCOMPARE(a.sumX, 3 * qint64(INT_MAX));
        QCOMPARE(a.sumY, 3 * qint64(INT_MIN));
        QCOMPARE(a.minX, INT_MAX);
        QCOMPARE(a.maxY, INT_MIN);
    }

    void calcAxes_data()
    {
        // The angle is that of the U axis in radians. The four limits are measured from the
        // centroid to pixel centres, so the line from x = 0 to x = 2 spans -1 to 1.
        QTest::addColumn<QList<QPoint>>("pts");
        QTest::addColumn<double>("angle");
        QTest::addColumn<double>("minU");
        QTest::addColumn<double>("maxU");
        QTest::addColumn<double>("minV");
        QTest::addColumn<double>("maxV");
        QTest::newRow("horizontal line") << QList<QPoint>{{0, 0}, {1, 0}, {2, 0}} << 0.0 << -1.0 << 1.0 << 0.0 << 0.0;
        // The variances are equal and the covariance is 2/3, so the angle is half of atan2(4/3,
        // 0), which is pi / 4. The end points lie sqrt(2) from the centre (1, 1).
        QTest::newRow("diagonal") << QList<QPoint>{{0, 0}, {1, 1}, {2, 2}} << pi / 4 << -root2 << root2 << 0.0 << 0.0;
        // The covariance is now -2/3, which turns the angle to -pi / 4.
        QTest::newRow("anti-diagonal") << QList<QPoint>{{0, 2}, {1, 1}, {2, 0}} << -pi / 4 << -root2 << root2 << 0.0 << 0.0;
        // varX 0, varY 2/3: half of atan2(0, -2/3).
        QTest::newRow("vertical line") << QList<QPoint>{{3, 0}, {3, 1}, {3, 2}} << pi / 2 << -1.0 << 1.0 << 0.0 << 0.0;
        // No spread at all: atan2(0, 0) is 0, so the axes stay unrotated, and the limits are 0
        // because no half pixel is added around the centre.
        QTest::newRow("single pixel") << QList<QPoint>{{4, 7}} << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
        QTest::newRow("repeated pixel") << QList<QPoint>{{4, 7}, {4, 7}} << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
        // Equal variances and no covariance leave no preferred direction; the angle falls back to
        // 0 as for a single pixel.
        QTest::newRow("square") << QList<QPoint>{{0, 0}, {1, 0}, {0, 1}, {1, 1}} << 0.0 << -0.5 << 0.5 << -0.5 << 0.5;
        // The centroid is (11, 5.5), so the limits do not depend on where the block lies. U
        // follows x, the longer side.
        QTest::newRow("3 x 2 block off origin")
            << QList<QPoint>{{10, 5}, {11, 5}, {12, 5}, {10, 6}, {11, 6}, {12, 6}} << 0.0 << -1.0 << 1.0 << -0.5 << 0.5;
    }
    void calcAxes()
    {
        QFETCH(QList<QPoint>, pts);
        QFETCH(double, angle);
        QFETCH(double, minU);
        QFETCH(double, maxU);
        QFETCH(double, minV);
        QFETCH(double, maxV);
        ConcArea a = areaOf(pts);
        a.calcAxes();
        // rot holds two rows, the unit vector of U as (cos, sin) and that of V as (-sin, cos).
        QVERIFY2(near(a.rot[0], std::cos(angle)), qPrintable(QString::number(a.rot[0])));
        QVERIFY2(near(a.rot[1], std::sin(angle)), qPrintable(QString::number(a.rot[1])));
        QVERIFY(near(a.rot[2], -std::sin(angle)));
        QVERIFY(near(a.rot[3], std::cos(angle)));
        QVERIFY2(near(a.minU, minU), qPrintable(QString::number(a.minU)));
        QVERIFY2(near(a.maxU, maxU), qPrintable(QString::number(a.maxU)));
        QVERIFY2(near(a.minV, minV), qPrintable(QString::number(a.minV)));
        QVERIFY2(near(a.maxV, maxV), qPrintable(QString::number(a.maxV)));
    }

    void lineHasExactUnitAxes()
    {
        ConcArea a = areaOf({{0, 0}, {1, 0}, {2, 0}});
        a.calcAxes();
        QCOMPARE(a.rot[0], 1.0);
        QCOMPARE(a.rot[1], 0.0);
        QCOMPARE(a.rot[2], 0.0);
        QCOMPARE(a.rot[3], 1.0);
    }

    void calcAxesOfEmptyArea()
    {
        // With no points the angle is 0 and the limits keep their start values, minimum above
        // maximum. Code that uses the limits has to check for an empty area first.
        ConcArea a;
        a.calcAxes();
        QCOMPARE(a.rot[0], 1.0);
        QCOMPARE(a.rot[1], 0.0);
        QCOMPARE(a.rot[3], 1.0);
        QCOMPARE(a.minU, DBL_MAX);
        QCOMPARE(a.minV, DBL_MAX);
        QCOMPARE(a.maxU, -DBL_MAX);
        QCOMPARE(a.maxV, -DBL_MAX);
    }

    void calcAxesSkipsMergedArea()
    {
        ConcArea a = areaOf({{0, 0}, {1, 1}});
        // The flag alone makes calcAxes skip the area, although it still has its points here.
        a.merged = true;
        a.calcAxes();
        for (double r : a.rot)
            QCOMPARE(r, 0.0);
        QCOMPARE(a.maxU, 0.0);
    }

    void mergeTakesInFreshArea()
    {
        ConcArea a = areaOf({{0, 0}, {1, 0}});
        QVERIFY(a.makeMask());
        // merge adds sums, box and points but does not touch the rows. They still describe the old
        // box, so makeMask must be called again before the absorbed pixels show up.
        const QList<QByteArray> masksBefore = a.masks;
        ConcArea b = areaOf({{5, 3}});
        a.merge(b);
        QCOMPARE(a.n, 3);
        QCOMPARE(a.sumX, 6);
        QCOMPARE(a.sumY, 3);
        // 0 + 1 + 25 from the x values 0, 1 and 5.
        QCOMPARE(a.sumXX, 26);
        QCOMPARE(a.sumXY, 15);
        QCOMPARE(a.sumYY, 9);
        QCOMPARE(a.minX, 0);
        QCOMPARE(a.minY, 0);
        QCOMPARE(a.maxX, 5);
        QCOMPARE(a.maxY, 3);
        QCOMPARE(a.points, (QList<QPoint>{{0, 0}, {1, 0}, {5, 3}}));
        QCOMPARE(a.merged, false);
        QCOMPARE(a.masks, masksBefore);
        // The absorbed area loses only its points.
        QVERIFY(b.merged);
        QVERIFY(b.points.isEmpty());
        QCOMPARE(b.n, 1);
        QCOMPARE(b.sumX, 5);
        QCOMPARE(b.sumYY, 9);
        QCOMPARE(b.minX, 5);
        QCOMPARE(b.maxY, 3);
    }

    void mergeOfMergedAreaChangesNothing()
    {
        ConcArea a = areaOf({{0, 0}, {1, 0}});
        ConcArea b = areaOf({{5, 3}});
        a.merge(b);
        ConcArea c = areaOf({{9, 9}});
        // b still has its count and sums from before its first merge. Without the check of its
        // flag, its pixel would be counted in two areas.
        c.merge(b);
        QCOMPARE(c.n, 1);
        QCOMPARE(c.sumX, 9);
        QCOMPARE(c.maxX, 9);
        QCOMPARE(c.points, (QList<QPoint>{{9, 9}}));
        QCOMPARE(b.n, 1);
    }

    void mergeWithItselfChangesNothing()
    {
        ConcArea a = areaOf({{0, 0}, {1, 0}});
        // Without a guard this would double the sums, then clear the area's own points and mark it
        // as merged.
        a.merge(a);
        QCOMPARE(a.n, 2);
        QCOMPARE(a.sumX, 1);
        QCOMPARE(a.points.size(), 2);
        QVERIFY(!a.merged);
    }

    void makeMask_data()
    {
        QTest::addColumn<QList<QPoint>>("pts");
        QTest::addColumn<QList<QByteArray>>("rows");
        // One byte per column of the box, one row per line: x runs from 2 to 4 and the 0 stands
        // for the missing x = 3. The length is passed because a plain C string would end at the
        // first zero byte.
        QTest::newRow("gap in a row") << QList<QPoint>{{2, 3}, {4, 3}} << QList<QByteArray>{QByteArray("\1\0\1", 3)};
        QTest::newRow("single pixel") << QList<QPoint>{{7, 7}} << QList<QByteArray>{QByteArray("\1", 1)};
        QTest::newRow("diagonal") << QList<QPoint>{{0, 0}, {1, 1}, {2, 2}}
                                  << QList<QByteArray>{QByteArray("\1\0\0", 3), QByteArray("\0\1\0", 3),
                                                       QByteArray("\0\0\1", 3)};
        // Columns count from minX, so x = -5 is byte 0 and x = -4 is byte 1.
        QTest::newRow("corner, negative coordinates") << QList<QPoint>{{-5, -5}, {-5, -4}, {-4, -4}}
                                                      << QList<QByteArray>{QByteArray("\1\0", 2), QByteArray("\1\1", 2)};
        QTest::newRow("column") << QList<QPoint>{{3, 0}, {3, 2}}
                                << QList<QByteArray>{QByteArray("\1", 1), QByteArray("\0", 1), QByteArray("\1", 1)};
        // An empty area is no failure: makeMask returns true and leaves no rows, even though the
        // box is still inside out.
        QTest::newRow("no pixels") << QList<QPoint>{} << QList<QByteArray>{};
    }
    void makeMask()
    {
        QFETCH(QList<QPoint>, pts);
        QFETCH(QList<QByteArray>, rows);
        ConcArea a = areaOf(pts);
        QVERIFY(a.makeMask());
        QCOMPARE(a.masks, rows);
        QVERIFY(captured.isEmpty());
    }

    void makeMaskOfMergedAreaCoversItsBox()
    {
        ConcArea a = areaOf({{0, 0}});
        ConcArea b = areaOf({{1, 0}, {2, 1}});
        a.merge(b);
        QVERIFY(b.makeMask());
        // The absorbed area lost its points but kept its box, x from 1 to 2 and y from 0 to 1, so
        // the result is two rows of two zeros.
        QCOMPARE(b.masks, (QList<QByteArray>{QByteArray("\0\0", 2), QByteArray("\0\0", 2)}));
    }

    void makeMaskLimits_data()
    {
        // The box runs from the origin to this corner, so each side is one pixel longer than the
        // coordinate: 65535 gives 65536 rows, the most allowed.
        QTest::addColumn<QPoint>("corner");
        QTest::addColumn<bool>("built");
        QTest::addColumn<QString>("message");
        QTest::newRow("tallest box") << QPoint(0, 65535) << true << "";
        QTest::newRow("one row too tall") << QPoint(0, 65536) << false
                                          << "Too large a mask of a concentration area: 1 x 65537";
        // 4096 x 16384 is 67108864 pixels, exactly the limit; one more column in the next row
        // exceeds it although the height is allowed.
        QTest::newRow("largest box") << QPoint(4095, 16383) << true << "";
        QTest::newRow("one column too wide") << QPoint(4096, 16383) << false
                                             << "Too large a mask of a concentration area: 4097 x 16384";
        // 2^32 columns: wraps to 0 in 32-bit arithmetic.
        QTest::newRow("width beyond int") << QPoint(INT_MIN, 0) << false
                                          << "Too large a mask of a concentration area: 4294967296 x 1";
        QTest::newRow("both beyond int") << QPoint(INT_MIN, INT_MIN) << false
                                         << "Too large a mask of a concentration area: 4294967296 x 4294967296";
    }
    void makeMaskLimits()
    {
        QFETCH(QPoint, corner);
        QFETCH(bool, built);
        QFETCH(QString, message);
        ConcArea a = areaOf({{0, 0}, corner});
        // Stretches the side from INT_MIN to INT_MAX, which makes 2^32 pixels. A side whose corner
        // is 0 stays one pixel long.
        if (corner.x() == INT_MIN)
            a.addPoint(INT_MAX, 0);
        if (corner.y() == INT_MIN)
            a.addPoint(0, INT_MAX);
        QCOMPARE(a.makeMask(), built);
        if (built) {
            // qAbs never sees INT_MIN here, because those rows expect a refusal.
            QCOMPARE(a.masks.size(), qAbs(corner.y()) + 1);
            QCOMPARE(a.masks.first().size(), qAbs(corner.x()) + 1);
            QCOMPARE(a.masks.first().at(0), '\1');
            QCOMPARE(a.masks.last().at(corner.x()), '\1');
            QVERIFY(captured.isEmpty());
        } else {
            QVERIFY(a.masks.isEmpty());
            // Comparing the whole list also proves that a refusal is reported just once.
            QCOMPARE(captured, QStringList{message});
        }
    }

    void refusedMaskClearsOldRows()
    {
        ConcArea a = areaOf({{0, 0}});
        QVERIFY(a.makeMask());
        // The box grows to 100001 rows, which is refused. The row built before must go too, or it
        // would pass for the mask of the larger area.
        a.addPoint(0, 100000);
        QVERIFY(!a.makeMask());
        QVERIFY(a.masks.isEmpty());
    }

    void addAreaSeedsOnePixel()
    {
        ConcAreas set;
        set.addArea(4, 6);
        set.addArea(-1, 2);
        QCOMPARE(set.areas.size(), 2);
        // The second area is checked, so its values must not mix with those of the first.
        const ConcArea& a = set.areas.at(1);
        QCOMPARE(a.n, 1);
        QCOMPARE(a.sumX, -1);
        QCOMPARE(a.sumYY, 4);
        QCOMPARE(a.minX, -1);
        QCOMPARE(a.maxY, 2);
        QCOMPARE(a.points, (QList<QPoint>{{-1, 2}}));
        QVERIFY(!a.merged);
    }

    void setComputesAxesOfEveryArea()
    {
        ConcAreas set;
        set.addArea(0, 0);
        set.areas[0].addPoint(1, 1);
        set.areas[0].addPoint(2, 2);
        set.addArea(8, 8);
        set.calcAxes();
        // The three points of area 0 lie on a diagonal, as in the calcAxes data; area 1 is a
        // single pixel with zero extent.
        QVERIFY(near(set.areas.at(0).maxU, root2));
        QCOMPARE(set.areas.at(1).rot[0], 1.0);
        QCOMPARE(set.areas.at(1).maxU, 0.0);
    }

    void makeMasks_data()
    {
        QTest::addColumn<bool>("doPaint");
        QTest::newRow("painted") << true;
        QTest::newRow("not painted") << false;
    }
    void makeMasks()
    {
        QFETCH(bool, doPaint);
        ConcAreas set;
        set.doPaint = doPaint;
        set.addArea(2, 3);
        set.areas[0].addPoint(4, 3);
        set.addArea(0, 0);
        // Without doPaint no rows are built, and that still counts as success.
        QVERIFY(set.makeMasks());
        if (doPaint) {
            QCOMPARE(set.areas.at(0).masks, QList<QByteArray>{QByteArray("\1\0\1", 3)});
            QCOMPARE(set.areas.at(1).masks, QList<QByteArray>{QByteArray("\1", 1)});
        } else {
            QVERIFY(set.areas.at(0).masks.isEmpty());
            QVERIFY(set.areas.at(1).masks.isEmpty());
        }
    }

    // The masks are built in groups of areas; every group count gives the
    // masks of one group, a refused area among them included.
    void makeMasksInGroups_data()
    {
        QTest::addColumn<int>("groups");
        for (int groups : {1, 2, 3, 8})
            QTest::addRow("groups %d", groups) << groups;
    }
    void makeMasksInGroups()
    {
        QFETCH(int, groups);
        ConcAreas set;
        set.doPaint = true;
        // The areas get 1 to 7 pixels, so the groups carry uneven work. Area 8, for example, has 8
        // % 7 = 1 extra pixel: (8, 16) and (10, 17).
        for (int a = 0; a < 30; ++a) {
            set.addArea(a, 2 * a);
            for (int k = 1; k <= a % 7; ++k)
                set.areas.last().addPoint(a + 2 * k, 2 * a + k % 3);
        }
        // Area 11 starts at y = 22, so its box is now 69979 rows tall, above the limit of 65536.
        set.areas[11].addPoint(11, 70000);
        // Copied before any mask is built, so both sets start from the same state.
        ConcAreas oneGroup = set;
        {
            // The inner block ends the life of this object before the next FixedBands is created,
            // so the two settings never overlap.
            FixedBands one(1);
            QVERIFY(!oneGroup.makeMasks());
        }
        FixedBands fixed(groups);
        QVERIFY(!set.makeMasks());
        QVERIFY(set.areas.at(11).masks.isEmpty());
        for (int a = 0; a < 30; ++a) {
            // Equality alone would also hold if both sets had no rows; this makes sure that only
            // area 11 lacks them.
            QVERIFY(a == 11 || !set.areas.at(a).masks.isEmpty());
            QCOMPARE(set.areas.at(a).masks, oneGroup.areas.at(a).masks);
        }
    }

    void makeMasksReportsARefusedArea()
    {
        ConcAreas set;
        set.doPaint = true;
        set.addArea(0, 0);
        set.areas[0].addPoint(0, 70000);
        set.addArea(5, 5);
        // One refused area turns the result to false, but the areas after it still get their
        // masks.
        QVERIFY(!set.makeMasks());
        QVERIFY(set.areas.at(0).masks.isEmpty());
        QCOMPARE(set.areas.at(1).masks, QList<QByteArray>{QByteArray("\1", 1)});
    }

    void makeMasksStopsAtTheTotalBudget()
    {
        // Each area spans 4096 x 4096 pixels with two points: eight masks
        // fill the budget, the ninth and tenth are left out.
        ConcAreas set;
        set.doPaint = true;
        // 4096 x 4096 is 16777216 pixels, below the limit for a single mask; eight of them make
        // 134217728, the number in the message.
        for (int a = 0; a < 10; ++a) {
            set.addArea(0, 0);
            set.areas.last().addPoint(4095, 4095);
        }
        QVERIFY(!set.makeMasks());
        for (int a = 0; a < 8; ++a)
            QCOMPARE(set.areas.at(a).masks.size(), 4096);
        QVERIFY(set.areas.at(8).masks.isEmpty());
        QVERIFY(set.areas.at(9).masks.isEmpty());
        // One message covers both areas left out, instead of one for each.
        QCOMPARE(captured, QStringList{"Masks of concentration areas reach 134217728 pixels, 2 areas left without one"});
    }

    void removeSmall_data()
    {
        QTest::addColumn<int>("minArea");
        QTest::addColumn<QList<int>>("kept");
        QTest::newRow("zero keeps all") << 0 << QList<int>{5, 1, 2, 4};
        QTest::newRow("negative keeps all") << -3 << QList<int>{5, 1, 2, 4};
        QTest::newRow("three") << 3 << QList<int>{5, 4};
        // Only areas with fewer pixels than the minimum go; the others keep their order.
        QTest::newRow("size equal to minimum stays") << 4 << QList<int>{5, 4};
        QTest::newRow("five") << 5 << QList<int>{5};
        QTest::newRow("above all") << 6 << QList<int>{};
    }
    void removeSmall()
    {
        QFETCH(int, minArea);
        QFETCH(QList<int>, kept);
        ConcAreas set;
        set.minArea = minArea;
        for (int size : {5, 1, 2, 4}) {
            // An area of size 4 gets the pixels (4, 0) to (4, 3), so x equals the pixel count.
            set.addArea(size, 0); // the first pixel tells the areas apart
            for (int i = 1; i < size; ++i)
                set.areas.last().addPoint(size, i);
        }
        set.removeSmall();
        QCOMPARE(sizesOf(set), kept);
        // Shows that each remaining area still has its own points after the removal, not just the
        // right count.
        for (const ConcArea& a : set.areas)
            QCOMPARE(a.points.first(), QPoint(a.n, 0));
    }

    void newSetHasSettledOptions()
    {
        // With these defaults no masks are painted and removeSmall keeps every area.
        const ConcAreas set;
        QCOMPARE(set.showBB, false);
        QCOMPARE(set.doPaint, false);
        QCOMPARE(set.minArea, 0);
        QVERIFY(set.areas.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestConcArea)
#include "tst_ConcArea.moc"
