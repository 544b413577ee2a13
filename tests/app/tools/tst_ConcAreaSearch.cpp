/*
 * Runs findConcAreas on small drawn shapes with known answers and on random images, where a slow
 * reference labelling in literalConcAreas says what must come out. Both take an image, a
 * rectangle, a threshold and a sign, and compareAreas then demands the same areas in the same
 * order, with equal sums, bounds, axes and point lists. Point order is part of the contract: it
 * follows the labels inside an area, not the scan. The larger cases check that splitting the work
 * into bands of rows changes none of this, so the band count is forced there and the results are
 * compared across counts.
 */
#include "tools/ConcAreaSearch.h"

#include "TestSupport.h"

#include <QRandomGenerator>
#include <QtTest>

#include <cmath>
#include <limits>

namespace {

// The labelling as one would write it by hand, kept as the reference the
// fast search must match exactly: masks of the image's size, a parent
// table, areas seeded, grown and merged through the area records.
QList<ConcArea> literalConcAreas(const TDData0& src, const QRectF& area, double t, double sign)
{
    const int w = src.width, h = src.height;
    std::vector<int> bin(size_t(w) * h, 0), ero(bin.size(), 0), dil(bin.size(), 0), lab(bin.size(), -1);
    // Both ends truncate toward zero and are then held one pixel off the image border, which lets
    // block() read all eight neighbours without a bounds test. For x = 2.5 and width 3.2, the
    // columns run from trunc(3.5) = 3 to trunc(4.7) = 4.
    const auto inside = [&](int x, int y) {
        return x >= int(std::trunc(area.x() + 1)) && x <= int(std::trunc(area.x() + area.width() - 1))
               && y >= int(std::trunc(area.y() + 1)) && y <= int(std::trunc(area.y() + area.height() - 1))
               && x >= 1 && x <= w - 2 && y >= 1 && y <= h - 2;
    };
    // With all set this is a 3 x 3 erosion, otherwise a 3 x 3 dilation. Pixels outside the
    // interior stay 0 in every mask, so they count as background.
    const auto block = [&](const std::vector<int>& m, int x, int y, bool all) {
        int n = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                n += m[size_t(x + dx + (y + dy) * w)];
        return all ? n == 9 : n > 0;
    };
    // Sign 1 selects values above t and -1 those below; a value equal to t passes in neither case.
    // NaN fails the comparison for both signs, so it acts like an invalid pixel.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (inside(x, y))
                bin[size_t(x + y * w)] = src.valid[x + y * w] && (src.values[x + y * w] - t) * sign > 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (inside(x, y))
                ero[size_t(x + y * w)] = block(bin, x, y, true);
    // Dilating the eroded mask completes an opening: a pixel survives only if it lies in some
    // fully set 3 x 3 square. It must read ero, not bin, or thin parts would come back.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (inside(x, y))
                dil[size_t(x + y * w)] = block(ero, x, y, false);
    ConcAreas set;
    std::vector<int> parent;
    // Each link points to a smaller label, so the walk ends, and the root is the lowest label of
    // its group.
    const auto root = [&](int k) {
        while (parent[size_t(k)] != k)
            k = parent[size_t(k)];
        return k;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!inside(x, y) || !dil[size_t(x + y * w)])
                continue;
            // These are the four neighbours the row scan has already labelled. The pixel takes the
            // first label found in this order, not the smallest, and that decides which record its
            // point goes to. If the upper right neighbour has label 1 and the left one label 0,
            // the pixel gets 1 and label 1 is linked to 0.
            const int around[4] = {lab[size_t(x - 1 + (y - 1) * w)], lab[size_t(x + (y - 1) * w)],
                                   lab[size_t(x + 1 + (y - 1) * w)], lab[size_t(x - 1 + y * w)]};
            int own = -1;
            for (int a : around) {
                if (a < 0)
                    continue;
                if (own < 0) {
                    own = a;
                    continue;
                }
                const int ra = root(own), rb = root(a);
                if (ra != rb)
                    parent[size_t(std::max(ra, rb))] = std::min(ra, rb);
            }
            // A new label and a new area are made together, so a label is also the index of its
            // record in set.areas.
            if (own < 0) {
                own = int(parent.size());
                parent.push_back(own);
                set.addArea(x, y);
            } else {
                set.areas[own].addPoint(x, y);
            }
            lab[size_t(x + y * w)] = own;
        }
    // Ascending order appends the points of label 1 before those of label 2, and so fixes the
    // point order of a joined area. Each label goes straight into its final root, so nothing is
    // merged into a record that has itself been merged away.
    for (int k = 0; k < int(parent.size()); ++k)
        if (root(k) != k)
            set.areas[root(k)].merge(set.areas[k]);
    // The axes come after the merges, since they have to describe the joined areas and not the
    // pieces.
    set.calcAxes();
    QList<ConcArea> kept;
    for (const ConcArea& a : set.areas)
        if (!a.merged)
            kept << a;
    return kept;
}

// A failed QCOMPARE returns from this helper only, so the calling test carries on with its next
// statement although it is already marked as failed.
void compareAreas(const QList<ConcArea>& got, const QList<ConcArea>& want)
{
    // Guards the indexing of want below.
    QCOMPARE(got.size(), want.size());
    for (qsizetype i = 0; i < got.size(); ++i) {
        const ConcArea& a = got[i];
        const ConcArea& b = want[i];
        QCOMPARE(a.merged, b.merged);
        QCOMPARE(a.n, b.n);
        QCOMPARE((QList<qint64>{a.sumX, a.sumY, a.sumXX, a.sumXY, a.sumYY}),
                 (QList<qint64>{b.sumX, b.sumY, b.sumXX, b.sumXY, b.sumYY}));
        QCOMPARE((QList<int>{a.minX, a.minY, a.maxX, a.maxY}), (QList<int>{b.minX, b.minY, b.maxX, b.maxY}));
        QCOMPARE(a.points, b.points);
        for (int r = 0; r < 4; ++r)
            QCOMPARE(a.rot[r], b.rot[r]);
        // As lists the doubles are compared with ==, whereas QCOMPARE on two plain doubles allows
        // a small relative difference.
        QCOMPARE((QList<double>{a.minU, a.maxU, a.minV, a.maxV}), (QList<double>{b.minU, b.maxU, b.minV, b.maxV}));
    }
}

// w x h of 0 with the given pixels set to v, all valid.
TDDataWL* imageWith(int w, int h, const QList<QPoint>& pixels, double v = 10)
{
    // The caller owns the image. Pixels must lie inside it, as nothing is clipped here.
    auto* d = new TDDataWL(w, h);
    for (int i = 0; i < w * h; ++i)
        d->setValue(i, 0, true);
    for (const QPoint& p : pixels)
        d->setValue(p.x() + p.y() * w, v, true);
    return d;
}

// Points come row by row, the order in which a block with a single label is collected, so tests
// can compare them directly with an area's points.
QList<QPoint> block(int x0, int y0, int w, int h)
{
    QList<QPoint> pts;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            pts << QPoint(x, y);
    return pts;
}

// Random blocks of 2 to 6 pixels on a noisy background, some touching,
// some invalid pixels and NaN.
TDDataWL* blobImage(int w, int h, quint32 seed, int pixelsPerBlob = 25)
{
    QRandomGenerator rng(seed);
    auto* d = new TDDataWL(w, h);
    // The background stays below 2 and the blobs start at 8, so a threshold of 5 separates them.
    for (int i = 0; i < w * h; ++i)
        d->setValue(i, rng.bounded(2.0), rng.bounded(30) != 0);
    for (int k = 0; k < w * h / pixelsPerBlob; ++k) {
        const int bx = rng.bounded(w), by = rng.bounded(h);
        const int bw = 2 + rng.bounded(5), bh = 2 + rng.bounded(5);
        // Only the value is written, so pixels that were invalid in the background remain invalid
        // inside a blob. Blobs are cut at the right and bottom edges.
        for (int y = by; y < std::min(h, by + bh); ++y)
            for (int x = bx; x < std::min(w, bx + bw); ++x)
                d->values[x + y * w] = rng.bounded(50) == 0 ? std::nan("") : 8 + rng.bounded(4.0);
    }
    return d;
}

} // namespace

// QtTest runs the private slots in turn and calls name_data before name to get its rows, so the
// names must stay paired.
class tst_ConcAreaSearch : public QObject {
    Q_OBJECT
private slots:
    void interior_data();
    void interior();
    void twoBlocks();
    void openingCutsChainsAndSmallBlocks();
    void uShapeKeepsLabelOrder();
    void matchesTheLiteralLabelling_data();
    void matchesTheLiteralLabelling();
    void largeImageInBands_data();
    void largeImageInBands();
    void bandEdgesKeepPointOrder_data();
    void bandEdgesKeepPointOrder();
};

void tst_ConcAreaSearch::interior_data()
{
    QTest::addColumn<QRectF>("area");
    QTest::addColumn<QList<int>>("span");
    QTest::newRow("whole") << QRectF(0, 0, 10, 8) << QList<int>{1, 8, 1, 6};
    QTest::newRow("inner") << QRectF(2, 3, 4, 3) << QList<int>{3, 5, 4, 5};
    QTest::newRow("fractional") << QRectF(2.5, 1.7, 3.2, 4.6) << QList<int>{3, 4, 2, 5};
    QTest::newRow("off the edges") << QRectF(-5, -5, 100, 100) << QList<int>{1, 8, 1, 6};
    // One empty axis empties the whole span: x would run from 4 to 3, and y is reported as 0 to -1
    // as well although rows 4 to 6 would fit.
    QTest::newRow("too thin") << QRectF(3, 3, 1, 5) << QList<int>{0, -1, 0, -1};
    QTest::newRow("nan") << QRectF(std::nan(""), 0, 5, 5) << QList<int>{0, -1, 0, -1};
}

void tst_ConcAreaSearch::interior()
{
    QFETCH(QRectF, area);
    QFETCH(QList<int>, span);
    const InteriorSpan s = interiorSpan(area, 10, 8);
    QCOMPARE((QList<int>{s.x0, s.x1, s.y0, s.y1}), span);
}

void tst_ConcAreaSearch::twoBlocks()
{
    QScopedPointer<TDDataWL> d(imageWith(20, 12, block(11, 2, 5, 5) + block(2, 4, 5, 5)));
    const QList<ConcArea> areas = findConcAreas(*d, QRectF(0, 0, 20, 12), 1, 1);
    QCOMPARE(areas.size(), 2);
    QCOMPARE(areas[0].n, 25);
    QCOMPARE(areas[0].minX, 11); // its first pixel comes first in the scan
    QCOMPARE(areas[1].n, 25);
    QCOMPARE(areas[1].points, block(2, 4, 5, 5));
    // Below the threshold: the background around the blocks is one area.
    const QList<ConcArea> low = findConcAreas(*d, QRectF(0, 0, 20, 12), 9, -1);
    // The opening drops the single row above the right block and the single column left of the
    // other one, yet the rest stays connected between and below the blocks.
    QCOMPARE(low.size(), 1);
    compareAreas(low, literalConcAreas(*d, QRectF(0, 0, 20, 12), 9, -1));
}

void tst_ConcAreaSearch::openingCutsChainsAndSmallBlocks()
{
    // Two blocks joined by a diagonal chain, and a 2 x 2 block.
    QList<QPoint> pixels = block(1, 1, 4, 4) + block(9, 9, 4, 4) + block(14, 2, 2, 2);
    // The chain touches both blocks at their corners, so with diagonal neighbours counted they
    // would be one area if the opening did not remove it first.
    for (int k = 5; k < 9; ++k)
        pixels << QPoint(k, k);
    QScopedPointer<TDDataWL> d(imageWith(17, 14, pixels));
    const QList<ConcArea> areas = findConcAreas(*d, QRectF(0, 0, 17, 14), 1, 1);
    QCOMPARE(areas.size(), 2);
    QCOMPARE(areas[0].points, block(1, 1, 4, 4));
    QCOMPARE(areas[1].points, block(9, 9, 4, 4));
}

void tst_ConcAreaSearch::uShapeKeepsLabelOrder()
{
    // Arms at columns 1-3 and 7-9 of rows 1-6, the bottom rows 7-9 join them.
    const QList<QPoint> pixels = block(1, 1, 3, 6) + block(7, 1, 3, 6) + block(1, 7, 9, 3);
    QScopedPointer<TDDataWL> d(imageWith(11, 11, pixels));
    const QList<ConcArea> areas = findConcAreas(*d, QRectF(0, 0, 11, 11), 1, 1);
    QCOMPARE(areas.size(), 1);
    // Arms and bar are all three pixels thick, so the opening removes none of the 18 + 18 + 27 =
    // 63 pixels.
    QCOMPARE(areas[0].n, pixels.size());
    // The left arm's label comes first with the bottom pixels it labels,
    // down to the last row; the right arm's label follows.
    const QList<QPoint>& pts = areas[0].points;
    QCOMPARE(pts.mid(0, 6), (QList<QPoint>{{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}}));
    // Pixel (1, 9) is scanned long after (7, 1) but carries the lower label, so it has to come
    // earlier in the list.
    QVERIFY(pts.indexOf(QPoint(7, 1)) > pts.indexOf(QPoint(1, 9)));
    compareAreas(areas, literalConcAreas(*d, QRectF(0, 0, 11, 11), 1, 1));
}

void tst_ConcAreaSearch::matchesTheLiteralLabelling_data()
{
    QTest::addColumn<QRectF>("area");
    QTest::addColumn<double>("t");
    QTest::addColumn<double>("sign");
    QTest::newRow("whole above") << QRectF(0, 0, 90, 70) << 5.0 << 1.0;
    QTest::newRow("whole below") << QRectF(0, 0, 90, 70) << 5.0 << -1.0;
    // This threshold lies within the blob values of 8 to 12 and so breaks blobs up. The rectangle
    // gives columns 11 to 69 and rows 1 to 46, the top being held at 1.
    QTest::newRow("part") << QRectF(10.5, -3, 60.2, 50.9) << 8.5 << 1.0;
}

void tst_ConcAreaSearch::matchesTheLiteralLabelling()
{
    QFETCH(QRectF, area);
    QFETCH(double, t);
    QFETCH(double, sign);
    for (quint32 seed = 1; seed <= 3; ++seed) {
        QScopedPointer<TDDataWL> d(blobImage(90, 70, seed));
        compareAreas(findConcAreas(*d, area, t, sign), literalConcAreas(*d, area, t, sign));
    }
}

void tst_ConcAreaSearch::largeImageInBands_data()
{
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("pixelsPerBlob");
    QTest::addColumn<int>("minAreas");
    QTest::addColumn<int>("spanning"); // areas higher than a quarter of the image
    QTest::newRow("wide, sparse") << 1100 << 600 << 25 << 4096 << 0;
    // Dense: an area that reaches across several bands.
    QTest::newRow("tall, dense") << 600 << 1800 << 9 << 100 << 1;
}

void tst_ConcAreaSearch::largeImageInBands()
{
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(int, pixelsPerBlob);
    QFETCH(int, minAreas);
    QFETCH(int, spanning);
    // Large enough for the masks and the labels to be worked in bands of
    // rows and the areas in groups on several threads.
    QScopedPointer<TDDataWL> d(blobImage(w, h, 9, pixelsPerBlob));
    const QRectF whole(0, 0, w, h);
    const QList<ConcArea> areas = findConcAreas(*d, whole, 5, 1);
    QVERIFY(areas.size() > minAreas);
    QCOMPARE(std::count_if(areas.begin(), areas.end(), [&](const ConcArea& a) { return a.maxY - a.minY > h / 4; }),
             spanning);
    const QList<ConcArea> literal = literalConcAreas(*d, whole, 5, 1);
    compareAreas(areas, literal);
    // The minimum area passed to findConcAreas must leave the same areas as removing small ones
    // from the complete result afterwards.
    ConcAreas small;
    small.minArea = 20;
    small.areas = literal;
    small.removeSmall();
    compareAreas(findConcAreas(*d, whole, 5, 1, 20), small.areas);
    ConcAreas set;
    set.doPaint = true;
    set.areas = areas;
    QVERIFY(set.makeMasks());
    for (ConcArea& a : set.areas) {
        // The masks are copied first because makeMask writes them anew; the set's masks must equal
        // those made one area at a time.
        const QList<QByteArray> masks = a.masks;
        a.makeMask();
        QCOMPARE(masks, a.masks);
    }
}

void tst_ConcAreaSearch::bandEdgesKeepPointOrder_data()
{
    QTest::addColumn<int>("bands");
    for (int bands : {1, 2, 3, 8, 13})
        QTest::addRow("bands %d", bands) << bands;
}

void tst_ConcAreaSearch::bandEdgesKeepPointOrder()
{
    QFETCH(int, bands);
    // Combs of two or three arms of different heights joined by a bar at
    // their feet, at every height: each is one area of several labels, whose
    // points follow its labels rather than the scan, and the edges between
    // bands of rows cut through arms, feet and the joints between them.
    const int side = 400;
    QRandomGenerator rng(5);
    QList<QPoint> pixels;
    int combs = 0;
    // A comb is at most 15 columns wide and 35 rows high, so steps of 18 and 42 keep neighbours
    // apart and each comb stays one area.
    for (int cx = 1; cx + 16 < side; cx += 18)
        for (int cy = 1 + rng.bounded(20); cy + 40 < side; cy += 42) {
            const int arms = 2 + rng.bounded(2);
            int foot = 0;
            QList<int> heights;
            // The tallest arm sets where the bar starts. With heights 5 and 12 the arms begin at
            // cy + 7 and cy and both end at cy + 11, right above the bar; the taller right arm
            // then has the lower label.
            for (int a = 0; a < arms; ++a)
                foot = std::max(foot, heights.emplaceBack(3 + rng.bounded(30)));
            for (int a = 0; a < arms; ++a)
                pixels += block(cx + 6 * a, cy + foot - heights[a], 3, heights[a]);
            pixels += block(cx, cy + foot, 6 * arms - 3, 3);
            ++combs;
        }
    QScopedPointer<TDDataWL> d(imageWith(side, side, pixels));
    const QRectF whole(0, 0, side, side);
    QList<ConcArea> oneBand, oneBandLarge;
    {
        // The inner scope ends this setting before the one for the tested band count is made.
        FixedBands one(1);
        oneBand = findConcAreas(*d, whole, 1, 1);
        oneBandLarge = findConcAreas(*d, whole, 1, 1, 60);
    }
    FixedBands fixed(bands);
    // Confirms that the forced count applies to the 398 x 398 interior; otherwise the rows of this
    // test could all run with the same bands.
    QCOMPARE(rowBandCount(side - 2, side - 2), bands);
    const QList<ConcArea> areas = findConcAreas(*d, whole, 1, 1);
    QCOMPARE(areas.size(), combs);
    const auto scanOrder = [](const QPoint& a, const QPoint& b) {
        return a.y() < b.y() || (a.y() == b.y() && a.x() < b.x());
    };
    // Without at least one area out of scan order, the comparisons below would not show whether
    // label order survives the band edges.
    QVERIFY(std::any_of(areas.begin(), areas.end(), [&](const ConcArea& a) {
        return !std::is_sorted(a.points.begin(), a.points.end(), scanOrder);
    }));
    compareAreas(areas, oneBand);
    compareAreas(areas, literalConcAreas(*d, whole, 1, 1));
    // Small areas left out: the kept ones are worked in groups all the same.
    const QList<ConcArea> large = findConcAreas(*d, whole, 1, 1, 60);
    // A comb has 18 * arms - 9 bar pixels plus 3 per row of arm. Two arms with heights adding up
    // to 10 give 27 + 30 = 57 and fall below 60, while three arms have at least 72, so the limit
    // splits the set.
    QVERIFY(large.size() > bands && large.size() < combs);
    compareAreas(large, oneBandLarge);
}

QTEST_APPLESS_MAIN(tst_ConcAreaSearch)
#include "tst_ConcAreaSearch.moc"
