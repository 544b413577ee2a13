/*
 * Checks a pixel grid of doubles with validity flags: its storage, value bounds, region copies,
 * moving averages, display range and rendering to an image. Helpers in the unnamed namespace build
 * small literal grids or seeded random ones, and the tests compare the results with written-out
 * numbers or with a slow reference computed here. The moving average and the rendering are held to
 * exact bits and bytes, so a faster implementation may change how it works but not what it
 * returns. The colour tables are set up once before the first test, and each test builds its own
 * grids.
 */
#include "TDData.h"

#include "ColorBar0.h"
#include "ColorTables.h"

#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// A w x h object holding values (pixel x + y * w) and flags, all valid
// when none are given.
std::unique_ptr<TDDataWL> gridOf(int w, int h, const QList<double>& values,
                                 const QList<bool>& flags = {})
{
    // Index i counts along rows, so the lists must hold at least w * h entries; only an empty
    // flags list is treated as "all valid".
    auto d = std::make_unique<TDDataWL>(w, h);
    for (int i = 0; i < w * h; ++i)
        d->setValue(i, values[i], flags.isEmpty() ? true : flags[i]);
    return d;
}

// A grid of random values, about one pixel in five invalid.
std::unique_ptr<TDDataWL> randomGrid(int w, int h, quint32 seed)
{
    // The fixed seed makes a failure repeatable. Values lie from -1000 up to, but not including,
    // 1000, and none is NaN, so tests may compare whole value lists with QCOMPARE.
    QRandomGenerator rng(seed);
    auto d = std::make_unique<TDDataWL>(w, h);
    for (int i = 0; i < w * h; ++i)
        d->setValue(i, rng.bounded(2000.0) - 1000.0, rng.bounded(5) != 0);
    return d;
}

// A random grid that also holds the values fast loops get wrong: NaN,
// infinities and -0 at valid pixels, and NaN or infinities behind invalid
// flags, which must never reach a result.
std::unique_ptr<TDDataWL> hardGrid(int w, int h, quint32 seed)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double specials[] = {kNaN, inf, -inf, -0.0};
    QRandomGenerator rng(seed);
    auto d = std::make_unique<TDDataWL>(w, h);
    for (int i = 0; i < w * h; ++i) {
        // The flag is drawn before the value because the range of pick depends on it. A valid
        // pixel gets one of the four specials in 4 draws of 100, an invalid one in 4 of 8, so a
        // loop that reads behind a cleared flag is very likely to show it.
        const bool ok = rng.bounded(5) != 0;
        const int pick = int(rng.bounded(ok ? 100 : 8));
        const double v = pick < 4 ? specials[pick] : rng.bounded(2000.0) - 1000.0;
        d->setValue(i, v, ok);
    }
    return d;
}

// A NaN already in a running sum stays as it is. The processor keeps one of
// two NaN operands, and which one depends on how the compiler orders them;
// the passes keep the sum's.
double plus(double sum, double v)
{
    // Addition with infinities can create the NaN: inf plus -inf gives one. From then on the sum
    // of that line stays NaN, even after the infinities have left the window.
    return std::isnan(sum) ? sum : sum + v;
}
double minus(double sum, double v)
{
    // Subtraction does not undo an infinity: inf - inf is NaN, so once an infinite pixel leaves
    // the window the rest of the line averages to NaN. The fast loops have to show the same
    // effect.
    return std::isnan(sum) ? sum : sum - v;
}

// The moving-average passes written out literally, pixel by pixel, as the
// reference the fast loops must match exactly.
void referencePass(const TDData0& s, TDData0& d, int a, bool alongRows)
{
    // One pass averages along a single direction over up to 2 * a + 1 pixels, cut off at the ends
    // of the line. Results go to a separate grid, since the trailing edge still needs source
    // values after their means are written. Pixels that are invalid in s are never written, so in
    // a new d they stay 0 and invalid.
    const int lines = alongRows ? s.height : s.width;
    const int len = alongRows ? s.width : s.height;
    for (int line = 0; line < lines; ++line) {
        // Maps position i on the current line to a pixel index, so that one loop body serves both
        // rows and columns.
        const auto at = [&](int i) { return alongRows ? i + line * s.width : line + i * s.width; };
        double sum = 0;
        int count = 0;
        // j is the leading edge of the window, x = j - a its centre and k = j - 2 * a its last
        // pixel. The loop runs a steps past the end so that the last centres are reached. For 1,
        // 2, 3, 4 with a = 1, j = 2 makes the sum 6 over 3 pixels, writes 2 at x = 1, then takes
        // out pixel 0 and leaves 5 over 2.
        for (qint64 j = 0; j - a < len; ++j) {
            if (j < len && s.valid[at(j)]) {
                sum = plus(sum, s.values[at(j)]);
                ++count;
            }
            const qint64 x = j - a;
            // The mean is written after pixel x + a has come in and before x - a goes out; moving
            // either step would shift the window. A valid centre lies in its own window, so count
            // is at least 1 here.
            if (x >= 0 && s.valid[at(x)] && count > 0)
                d.setValue(at(x), sum / count, true);
            const qint64 k = j - 2 * a;
            if (k >= 0 && k < len && s.valid[at(k)]) {
                // Subtracting leaves rounding residue that a fresh sum per window would not have.
                // The order of additions and subtractions is therefore part of the expected
                // result, down to the last bit.
                sum = minus(sum, s.values[at(k)]);
                --count;
            }
        }
    }
}

std::unique_ptr<TDDataWL> referenceMovingAvr(const TDData0& s, int hw, int hh)
{
    auto result = std::make_unique<TDDataWL>(s.width, s.height);
    // With no half width only the column pass runs. The callers here never pass both sizes as 0, a
    // case that movingAvr answers with a full copy instead.
    if (hw <= 0) {
        referencePass(s, *result, hh, false);
        return result;
    }
    referencePass(s, *result, hw, true);
    if (hh <= 0)
        return result;
    auto second = std::make_unique<TDDataWL>(s.width, s.height);
    // The second pass averages the row means, not the source pixels, so the order matters once
    // pixels are invalid. With rows (1, 3) and (5, invalid) and both half sizes 1, the row means
    // are 2, 2 and 5, and the top left pixel becomes 3.5; a plain mean of the three valid pixels
    // would be 3.
    referencePass(*result, *second, hh, false);
    return second;
}

bool sameBits(double a, double b)
{
    // QCOMPARE on doubles tolerates small differences, so it cannot prove an exact match.
    // Comparing the bytes tells -0 from 0 and one NaN pattern from another, and lets equal NaN
    // patterns match, which == would not.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

QString bitsOf(double v)
{
    // Gives the raw bits in hexadecimal, because two values that differ only in the last bit or in
    // the NaN pattern could print alike as decimals.
    quint64 bits;
    std::memcpy(&bits, &v, sizeof bits);
    return QString::number(bits, 16);
}

AddInfo* regionItem(const QRectF& r, const QString& name = QString())
{
    // The rectangle is assigned through a pointer, so the constructor must already have allocated
    // it for REGION. The callers put the returned item into a grid's addInfos list and do not
    // delete it themselves.
    auto* item = new AddInfo(REGION, name);
    *item->region = r;
    return item;
}

} // namespace

// Qt Test runs each private slot as a test. Where a slot with the suffix _data exists, it fills a
// table and the test runs once per row, with QFETCH and QTEST finding the columns by name; a
// column name must therefore match in both slots.
class TestTDData : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this slot by its name once, before the first test, so the tables are filled
    // before anything is rendered.
    void initTestCase() { initColorTables(); }

    void newObjectDefaults()
    {
        const TDDataWL d(3, 2);
        QCOMPARE(d.width, 3);
        QCOMPARE(d.height, 2);
        QCOMPARE(d.values, QList<double>(6, 0.0));
        QCOMPARE(d.valid, QList<bool>(6, false));
        QCOMPARE(d.minW0, 0.0);
        QCOMPARE(d.maxW0, 0.0);
        // The non-zero pair starts inverted, with the minimum above the maximum, so the first
        // non-zero value replaces both ends. The pair over all values starts at 0, which fits a
        // grid full of zeros.
        QCOMPARE(d.minWO0, 1e300);
        QCOMPARE(d.maxWO0, -1e300);
        QVERIFY(d.name.isEmpty());
        QVERIFY(!d.regionSet);
        QCOMPARE(d.region, QRectF(0, 0, 0, 0));
        QVERIFY(d.addInfos.isEmpty());
        QCOMPARE(d.level, 0);
        QVERIFY(!d.useOwnRange);
        QVERIFY(!d.image);
        QVERIFY(!d.imageBuffer);

        // The two classes differ in this default: a TDDataWL takes the range of the colour bar, a
        // TDData its own.
        QVERIFY(TDData(3, 2).useOwnRange);
        const TDData0 empty;
        // Without a size there are no zeros to account for, so here the pair over all values
        // starts inverted too.
        QCOMPARE(empty.minW0, 1e300);
        QCOMPARE(empty.maxW0, -1e300);
        QVERIFY(empty.values.isEmpty());
    }

    void largeGridsReuseFreedMemory()
    {
        const int side = 1024;
        auto* first = new TDDataWL(side, side);
        // Filling with 7 and true makes leftovers visible: memory reused without clearing would
        // fail the checks for zeros and cleared flags below.
        first->fillRect(0, side - 1, 0, side - 1, 7, true);
        // The pointer is kept only as an address to compare after the delete; it must not be read
        // through. constData() also avoids the detach that a non-const access could cause.
        const double* memory = first->values.constData();
        delete first;
        // The next grid of that size takes the freed memory, cleared as new.
        TDDataWL second(side, side);
        QCOMPARE(second.values.constData(), memory);
        QVERIFY(std::all_of(second.values.cbegin(), second.values.cend(), [](double v) { return v == 0; }));
        QVERIFY(std::none_of(second.valid.cbegin(), second.valid.cend(), [](bool f) { return f; }));
        QCOMPARE(second.minW0, 0.0);
        QCOMPARE(second.maxW0, 0.0);

        // A grid still shared with a copy is not taken back.
        QList<double> kept;
        {
            TDDataWL shared(side, side);
            shared.setValue(5, 3, true);
            // QList shares its data on assignment, so kept still refers to the block when shared
            // is destroyed at the end of this scope. Handing that block to the next grid would
            // overwrite the 3 that kept holds.
            kept = shared.values;
        }
        TDDataWL third(side, side);
        QVERIFY(third.values.constData() != kept.constData());
        QCOMPARE(kept.at(5), 3.0);

        // For a caller that writes every pixel: same size and bounds, no clearing.
        TDDataWL overwritten;
        // Only sizes and bounds are checked, as the pixels have no promised content until the
        // caller has written them.
        overwritten.allocateForOverwrite(3, 2);
        QCOMPARE(overwritten.width, 3);
        QCOMPARE(overwritten.height, 2);
        QCOMPARE(overwritten.values.size(), 6);
        QCOMPARE(overwritten.valid.size(), 6);
        QCOMPARE(overwritten.minW0, 0.0);
        QCOMPARE(overwritten.maxW0, 0.0);
        QCOMPARE(overwritten.minWO0, 1e300);
    }

    void setValueWidensBoundsOnly()
    {
        TDDataWL d(3, 2);
        d.setValue(0, 5, true);
        QCOMPARE(d.minW0, 0.0);
        QCOMPARE(d.maxW0, 5.0);
        QCOMPARE(d.minWO0, 5.0);
        QCOMPARE(d.maxWO0, 5.0);
        // Overwriting the 5 leaves the maximum at 5 although no pixel holds it any more: bounds
        // only ever widen in setValue. The value also counts for the bounds although its flag is
        // false.
        d.setValue(0, -2, false);
        QCOMPARE(d.values[0], -2.0);
        QVERIFY(!d.valid[0]);
        QCOMPARE(d.minW0, -2.0);
        QCOMPARE(d.maxW0, 5.0);
        QCOMPARE(d.minWO0, -2.0);
        QCOMPARE(d.maxWO0, 5.0);

        // NaN is stored but moves no bound, so a single undefined pixel cannot spoil the display
        // range.
        d.setValue(1, kNaN, true);
        QVERIFY(std::isnan(d.values[1]));
        QCOMPARE(d.minW0, -2.0);
        QCOMPARE(d.maxW0, 5.0);
        QCOMPARE(d.minWO0, -2.0);
        QCOMPARE(d.maxWO0, 5.0);
    }

    void fillRect()
    {
        TDDataWL d(3, 2);
        // The arguments are x0, x1, y0, y1 with both ends included, so x0 = 2 and x1 = 1 select
        // nothing. No pixel is written, yet the bounds still take in the 9.
        d.fillRect(2, 1, 0, 1, 9, true);
        d.fillRect(2, -5, 0, 1, 9, true);
        QCOMPARE(d.values, QList<double>(6, 0.0));
        QCOMPARE(d.maxW0, 9.0);
        QCOMPARE(d.minWO0, 9.0);

        // Columns 1 to 2 of row 1 are pixels 1 + 3 = 4 and 2 + 3 = 5.
        d.fillRect(1, 2, 1, 1, -4, true);
        QCOMPARE(d.values, QList<double>({0, 0, 0, 0, -4, -4}));
        QCOMPARE(d.valid, QList<bool>({false, false, false, false, true, true}));
        QCOMPARE(d.minW0, -4.0);
    }

    void mean_data()
    {
        QTest::addColumn<int>("x0");
        QTest::addColumn<int>("x1");
        QTest::addColumn<int>("y0");
        QTest::addColumn<int>("y1");
        QTest::addColumn<double>("mean");
        QTest::addColumn<int>("count");
        // Values 1..6 in a 3 x 2 grid, pixel 4 (value 5) invalid.
        QTest::newRow("all") << 0 << 2 << 0 << 1 << 3.5 << 6;
        // The mean ignores the flags: column 1 holds 2 and the invalid 5, which gives 7 / 2 = 3.5
        // over 2 pixels.
        QTest::newRow("column 1, invalid pixel counted") << 1 << 1 << 0 << 1 << 3.5 << 2;
        QTest::newRow("one pixel") << 2 << 2 << 1 << 1 << 6.0 << 1;
        // An empty range gives mean 0 and count 0 instead of a division by zero.
        QTest::newRow("empty columns") << 2 << 1 << 0 << 1 << 0.0 << 0;
        QTest::newRow("empty rows") << 0 << 2 << 1 << 0 << 0.0 << 0;
    }
    void mean()
    {
        QFETCH(int, x0);
        QFETCH(int, x1);
        QFETCH(int, y0);
        QFETCH(int, y1);
        auto d = gridOf(3, 2, {1, 2, 3, 4, 5, 6}, {true, true, true, true, false, true});
        QTEST(d->mean(x0, x1, y0, y1), "mean");
        // meanCount is a result of the call above, so it has to be read after mean().
        QTEST(d->meanCount, "count");
    }

    void copyAsWL_data()
    {
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<bool>("inRect");
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<QList<bool>>("valid");
        // Source 6 x 4 with value 10 y + x, all valid.
        QTest::newRow("truncated rect, relocated")
            << QRectF(2.7, 1.2, 3.9, 2.5) << true << 3 << 2 << QList<double>{12, 13, 14, 22, 23, 24}
            << QList<bool>(6, true);
        // Without relocation the copy keeps the 6 x 4 size and the pixel positions; those outside
        // the rectangle stay 0 and invalid. The rectangle is cut to x 2, y 1, width 3 and height
        // 2, which means columns 2 to 4 of rows 1 and 2.
        QList<double> inPlace(24, 0.0);
        QList<bool> inPlaceOk(24, false);
        for (int y = 1; y <= 2; ++y)
            for (int x = 2; x <= 4; ++x) {
                inPlace[x + 6 * y] = 10 * y + x;
                inPlaceOk[x + 6 * y] = true;
            }
        QTest::newRow("truncated rect, in place")
            << QRectF(2.7, 1.2, 3.9, 2.5) << false << 6 << 4 << inPlace << inPlaceOk;
        // Columns 4 to 7 are asked for but the source ends at 5, so the copy keeps the full width
        // of 4 and its last two pixels are invalid.
        QTest::newRow("two columns beyond the right edge")
            << QRectF(4, 0, 4, 1) << true << 4 << 1 << QList<double>{4, 5, 0, 0}
            << QList<bool>{true, true, false, false};
        // Only source pixel (0, 0) falls inside, and it lands at (1, 1) of the copy. Its value is
        // 0 like the padding, so the flag alone shows that it was copied.
        QTest::newRow("above and left of the grid")
            << QRectF(-1, -1, 2, 2) << true << 2 << 2 << QList<double>{0, 0, 0, 0}
            << QList<bool>{false, false, false, true};
    }
    void copyAsWL()
    {
        QFETCH(QRectF, rect);
        QFETCH(bool, inRect);
        QList<double> v;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x)
                v.append(10 * y + x);
        auto src = gridOf(6, 4, v);
        src->name = "src";
        src->addInfos.append(regionItem(QRectF(1, 1, 1, 1)));
        std::unique_ptr<TDDataWL> copy(src->copyAsWL(rect, inRect));
        QTEST(copy->width, "w");
        QTEST(copy->height, "h");
        QTEST(copy->values, "values");
        QTEST(copy->valid, "valid");
        QCOMPARE(copy->name, QString("src"));
        QCOMPARE(copy->level, 0);
        // The name is carried over but the added items are not; copyAddInfos does that separately.
        QVERIFY(copy->addInfos.isEmpty());
        QVERIFY(copy->regionSet);
        // The source has no region set, so the copy gets the whole source area as its region,
        // whatever part was copied.
        QCOMPARE(copy->region, QRectF(0, 0, 6, 4));
    }

    void copyKeepsRegionInSourceCoordinates()
    {
        auto src = randomGrid(20, 20, 1);
        src->setRegion(QRectF(10, 10, 5, 5));
        std::unique_ptr<TDDataWL> copy(src->copyAsWL(QRectF(10, 10, 5, 5), true));
        // The copy is only 5 x 5, yet its region still starts at (10, 10). It must not be used to
        // index pixels of the copy.
        QCOMPARE(copy->region, QRectF(10, 10, 5, 5));
        QVERIFY(copy->regionSet);
        QCOMPARE(copy->values[0], src->values[10 + 10 * 20]);
        // Pixel (14, 14) of the source is the last one of the copy: 14 + 14 * 20 = 294 becomes 4 +
        // 4 * 5 = 24.
        QCOMPARE(copy->valid[4 + 4 * 5], src->valid[14 + 14 * 20]);
    }

    void copyAddInfosSkipsEqualItems()
    {
        TDDataWL src(2, 2), dst(2, 2);
        src.addInfos = {regionItem(QRectF(0, 0, 1, 1), "a"), regionItem(QRectF(1, 1, 1, 1), "b")};
        // This item has the region of "a" but another name, and still counts as equal, so only "b"
        // is added.
        dst.addInfos = {regionItem(QRectF(0, 0, 1, 1), "other")};
        src.copyAddInfos(&dst);
        QCOMPARE(dst.addInfos.size(), 2);
        QCOMPARE(dst.addInfos[1]->name, QString("b"));
        // The pointers must differ: the target gets an item of its own, not one shared between two
        // lists.
        QVERIFY(dst.addInfos[1] != src.addInfos[1]);
    }

    void regionSlots()
    {
        TDData0 d;
        d.setRegion(QRect(QPoint(2, 3), QPoint(5, 9)));
        // A QRect built from two corners includes both, so x from 2 to 5 gives width 4 and y from
        // 3 to 9 gives height 7.
        QCOMPARE(d.region, QRectF(2, 3, 4, 7));
        QVERIFY(d.regionSet);
        d.regionCleared();
        QVERIFY(!d.regionSet);
        // Clearing only lowers the flag; the old rectangle stays, so readers must check regionSet
        // first.
        QCOMPARE(d.region, QRectF(2, 3, 4, 7));
        d.setRegion(QRectF(0.5, 1, 2, 3));
        QCOMPARE(d.region, QRectF(0.5, 1, 2, 3));
        QVERIFY(d.regionSet);
    }

    void movingAvrOfARow_data()
    {
        QTest::addColumn<int>("hw");
        QTest::addColumn<int>("hh");
        QTest::addColumn<bool>("column");
        QTest::addColumn<QList<bool>>("flags");
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<QList<bool>>("valid");
        const QList<bool> all(4, true), third{true, true, false, true};
        QTest::newRow("row") << 1 << 0 << false << all << QList<double>{1.5, 2, 3, 3.5} << all;
        // The invalid pixel neither adds to its neighbours' means nor gets one. Pixel 1 averages 1
        // and 2 to 1.5, and pixel 3 has only its own 4.
        QTest::newRow("row, third invalid")
            << 1 << 0 << false << third << QList<double>{1.5, 1.5, 0, 4} << third;
        QTest::newRow("column") << 0 << 1 << true << all << QList<double>{1.5, 2, 3, 3.5} << all;
        QTest::newRow("column, third invalid")
            << 0 << 1 << true << third << QList<double>{1.5, 1.5, 0, 4} << third;
        // Each window covers the whole row, so each valid pixel gets (1 + 2 + 4) / 3.
        QTest::newRow("window wider than the row")
            << 9 << 0 << false << third << QList<double>{7 / 3.0, 7 / 3.0, 0, 7 / 3.0} << third;
    }
    void movingAvrOfARow()
    {
        QFETCH(int, hw);
        QFETCH(int, hh);
        QFETCH(bool, column);
        QFETCH(QList<bool>, flags);
        auto d = column ? gridOf(1, 4, {1, 2, 3, 4}, flags) : gridOf(4, 1, {1, 2, 3, 4}, flags);
        std::unique_ptr<TDDataWL> avr(d->movingAvr(hw, hh));
        QTEST(avr->values, "values");
        QTEST(avr->valid, "valid");
    }

    void movingAvrMatchesThePassesExactly_data()
    {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("hw");
        QTest::addColumn<int>("hh");
        QTest::addColumn<bool>("hard");
        // hw and hh are half sizes: 5 and 5 average over up to 11 x 11 pixels.
        QTest::newRow("5 x 5 window") << 37 << 29 << 5 << 5 << false;
        QTest::newRow("rows only") << 37 << 29 << 3 << 0 << false;
        QTest::newRow("columns only") << 37 << 29 << 0 << 4 << false;
        QTest::newRow("window beyond the grid") << 7 << 9 << 20 << 30 << false;
        QTest::newRow("one row") << 50 << 1 << 2 << 2 << false;
        QTest::newRow("rows not a multiple of the block") << 11 << 13 << 1 << 2 << false;
        QTest::newRow("special values, 5 x 5 window") << 61 << 43 << 5 << 5 << true;
        QTest::newRow("special values, rows only") << 33 << 21 << 4 << 0 << true;
        QTest::newRow("special values, columns only") << 19 << 45 << 0 << 3 << true;
        QTest::newRow("one pixel") << 1 << 1 << 2 << 2 << true;
        QTest::newRow("one column") << 1 << 27 << 1 << 3 << true;
        QTest::newRow("narrower than the window") << 3 << 40 << 5 << 2 << true;
        QTest::newRow("lower than the window") << 41 << 3 << 2 << 5 << true;
        // 2 * 8 + 1 = 17 and 2 * 11 + 1 = 23, so only the centre pixel has a window that fits the
        // grid exactly.
        QTest::newRow("window as large as the grid") << 17 << 23 << 8 << 11 << true;
        QTest::newRow("wide odd rows, small window") << 259 << 15 << 1 << 1 << true;
        QTest::newRow("columns only, lower than the window") << 13 << 5 << 0 << 7 << true;
        // Grids without pixels must pass through both passes and still end with the same bounds as
        // the reference.
        QTest::newRow("no columns") << 0 << 5 << 2 << 2 << true;
        QTest::newRow("no rows") << 5 << 0 << 2 << 2 << true;
        // Large enough to run in bands of rows and of columns.
        QTest::newRow("large, both passes") << 1031 << 517 << 2 << 3 << true;
        QTest::newRow("large, rows only") << 1031 << 517 << 3 << 0 << true;
        QTest::newRow("large, columns only") << 517 << 1031 << 0 << 2 << true;
    }
    void movingAvrMatchesThePassesExactly()
    {
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(int, hw);
        QFETCH(int, hh);
        QFETCH(bool, hard);
        auto src = hard ? hardGrid(w, h, 7) : randomGrid(w, h, 7);
        src->name = "src";
        src->setRegion(QRectF(1, 1, 2, 2));
        src->addInfos.append(regionItem(QRectF(1, 1, 2, 2)));
        std::unique_ptr<TDDataWL> avr(src->movingAvr(hw, hh));
        auto ref = referenceMovingAvr(*src, hw, hh);
        QCOMPARE(avr->valid, ref->valid);
        // Values are compared by bits, and the first pixel that differs ends the test with both
        // patterns shown.
        for (int i = 0; i < w * h; ++i)
            if (!sameBits(avr->values[i], ref->values[i]))
                QFAIL(qPrintable(QString("pixel %1: %2, expected %3")
                                     .arg(i)
                                     .arg(bitsOf(avr->values[i]))
                                     .arg(bitsOf(ref->values[i]))));
        // The bounds must match too, as if each mean had gone through setValue, even when the fast
        // passes gather them in another way.
        QVERIFY(sameBits(avr->minW0, ref->minW0));
        QVERIFY(sameBits(avr->maxW0, ref->maxW0));
        QVERIFY(sameBits(avr->minWO0, ref->minWO0));
        QVERIFY(sameBits(avr->maxWO0, ref->maxWO0));
        // An averaged grid starts without name, region or items, although the source was given all
        // three.
        QVERIFY(avr->name.isEmpty());
        QVERIFY(!avr->regionSet);
        QVERIFY(avr->addInfos.isEmpty());
        QCOMPARE(avr->level, 0);
    }

    // A first row without valid pixels gives a row of zeros, which must leave
    // the unset non-zero bounds to the means of the second row.
    void movingAvrBoundsAfterAnInvalidRow()
    {
        auto d = gridOf(4, 2, {9, 9, 9, 9, 1, 2, 3, 4},
                        {false, false, false, false, true, true, true, true});
        // The window spans both rows, but the 9s are invalid, so each column's mean is its lower
        // value alone.
        std::unique_ptr<TDDataWL> avr(d->movingAvr(0, 1));
        QCOMPARE(avr->values, (QList<double>{0, 0, 0, 0, 1, 2, 3, 4}));
        QCOMPARE(avr->minW0, 0.0);
        QCOMPARE(avr->maxW0, 4.0);
        QCOMPARE(avr->minWO0, 1.0);
        QCOMPARE(avr->maxWO0, 4.0);
    }

    void movingAvrWithoutWindowCopies()
    {
        auto src = randomGrid(5, 4, 3);
        src->name = "src";
        src->setRegion(QRectF(1, 1, 2, 2));
        src->addInfos.append(regionItem(QRectF(1, 1, 2, 2)));
        // With no window in either direction the result is a full copy, including the name, region
        // and items that a real average drops.
        std::unique_ptr<TDDataWL> copy(src->movingAvr(0, 0));
        QCOMPARE(copy->values, src->values);
        QCOMPARE(copy->valid, src->valid);
        QCOMPARE(copy->name, QString("src"));
        QCOMPARE(copy->region, QRectF(1, 1, 2, 2));
        QCOMPARE(copy->addInfos.size(), 1);
        QCOMPARE(*copy->addInfos[0]->region, QRectF(1, 1, 2, 2));
    }

    void fileBaseName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("base");
        // Each slash becomes "div", and a run of underscores shrinks to one.
        QTest::newRow("slash and underscores") << "A/B__C___D" << "AdivB_C_D";
        QTest::newRow("plain") << "I1_0001" << "I1_0001";
        QTest::newRow("slashes side by side") << "a//b" << "adivdivb";
        QTest::newRow("underscores only") << "____" << "_";
        QTest::newRow("empty") << "" << "";
    }
    void fileBaseName()
    {
        QFETCH(QString, name);
        TDData0 d;
        d.name = name;
        QTEST(d.fileBaseName(), "base");
    }

    void rangeChoice_data()
    {
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::newRow("all zero: the unset non-zero pair") << QList<double>{0, 0} << 1e300 << -1e300;
        // The non-zero values alone would give the pair 7 and 7, a range of no width to divide by,
        // so the pair over all values is used.
        QTest::newRow("one non-zero value: all values") << QList<double>{0, 7} << 0.0 << 7.0;
        QTest::newRow("non-zero values") << QList<double>{2, 0, 9} << 2.0 << 9.0;
    }
    void rangeChoice()
    {
        QFETCH(QList<double>, values);
        auto d = gridOf(int(values.size()), 1, values);
        const DisplayRange r = rangeForDisplay(*d);
        QTEST(r.min, "min");
        QTEST(r.max, "max");
    }

    // Every byte of the rendered image is what a plain loop over colorBytes
    // gives: pixels in row order, each row padded with zeros to its stride.
    // Each case renders again after a change of the values and after a
    // change of the format, so that no byte of an earlier render survives.
    void makeImageMatchesColorBytes_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("otherFormat");
        QTest::addColumn<bool>("ownRange");
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::newRow("RGB32, bar range") << 4 << 24 << false << 7 << 5;
        QTest::newRow("ARGB32, own range") << 5 << 13 << true << 7 << 5;
        QTest::newRow("RGB888, bar range") << 13 << 4 << false << 7 << 5;
        QTest::newRow("RGB888, own range") << 13 << 24 << true << 7 << 5;
        QTest::newRow("Grayscale8, bar range") << 24 << 13 << false << 7 << 5;
        QTest::newRow("one pixel") << 13 << 24 << false << 1 << 1;
        QTest::newRow("one column") << 24 << 13 << true << 1 << 9;
        QTest::newRow("RGB888, rows beyond a chunk") << 13 << 5 << false << 1029 << 3;
        QTest::newRow("Grayscale8, rows beyond a chunk") << 24 << 4 << true << 1027 << 3;
        QTest::newRow("RGB32, odd rows") << 4 << 13 << true << 31 << 6;
    }
    void makeImageMatchesColorBytes()
    {
        QFETCH(int, format);
        QFETCH(int, otherFormat);
        QFETCH(bool, ownRange);
        QFETCH(int, w);
        QFETCH(int, h);
        // Values reach from -1000 to 1000 while the bar covers -500 to 700, so pixels below,
        // inside and above the range are all rendered, along with NaN and infinities.
        auto d = hardGrid(w, h, 11);
        d->useOwnRange = ownRange;
        ColorBar0 bar;
        bar.min = -500;
        bar.max = 700;
        bar.lo = 0.1;
        bar.hi = 0.8;
        const auto rendersAsColorBytes = [&](int f) {
            // The infinities in the grid would stretch the own range so far
            // that every pixel got one colour.
            d->minWO0 = -600;
            d->maxWO0 = 800;
            bar.format = f;
            QImage* image = d->makeImage(&bar);
            QVERIFY(image);
            QCOMPARE(image, d->image);
            QCOMPARE(image->size(), QSize(w, h));
            QCOMPARE(int(image->format()), f);
            // The image uses the grid's buffer directly instead of a copy of it, so the two must
            // be replaced together.
            QCOMPARE(image->constBits(), d->imageBuffer);
            const DisplayRange r = ownRange ? rangeForDisplay(*d) : DisplayRange{-500, 700};
            // Rows are padded to a multiple of 4 bytes: 7 pixels of RGB888 take 21 bytes and get a
            // stride of 24.
            const int stride = roundUp4(w * bytesPerPixel(f));
            QCOMPARE(image->bytesPerLine(), qsizetype(stride));
            // Starting from zeros supplies the expected padding, since the loop below writes only
            // the pixel bytes of each row.
            std::vector<unsigned char> want(size_t(stride) * h, 0);
            for (int y = 0; y < h; ++y) {
                unsigned char* out = want.data() + y * stride;
                for (int x = 0; x < w; ++x) {
                    const int i = x + w * y;
                    // colorBytes returns the position after the bytes it wrote, so the loop needs
                    // no pixel size of its own. With the bar range a value of 100 gives the
                    // fraction 600 / 1200 = 0.5.
                    out = bar.colorBytes((d->values[i] - r.min) / (r.max - r.min), out,
                                         d->valid[i]);
                }
            }
            QVERIFY(std::memcmp(d->imageBuffer, want.data(), want.size()) == 0);
        };
        // The steps are a first render, the same format with changed values, another format, and
        // the first format again. The change at step 1 also flips the flag of each third pixel, so
        // values hidden until then come into view.
        const int formats[] = {format, format, otherFormat, format};
        for (int step = 0; step < 4; ++step) {
            if (step == 1)
                for (int i = 0; i < w * h; i += 3)
                    d->setValue(i, d->values[i] * 0.5 + 100, !d->valid[i]);
            rendersAsColorBytes(formats[step]);
            // A failed QVERIFY or QCOMPARE inside the lambda returns only from the lambda, so the
            // test has to stop the loop itself.
            if (QTest::currentTestFailed())
                return;
        }
    }

    void makeImageOfFlatData_data()
    {
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<QList<QRgb>>("colors");
        // Hot scale: fraction 0.5 is entry 383, (255, 128, 0); the W0 pair
        // (0, 4) puts 0 at black and 4 at white.
        QTest::newRow("all zero") << QList<double>{0, 0}
                                  << QList<QRgb>{qRgb(255, 128, 0), qRgb(255, 128, 0)};
        QTest::newRow("one non-zero value")
            << QList<double>{0, 4} << QList<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)};
    }
    void makeImageOfFlatData()
    {
        QFETCH(QList<double>, values);
        QFETCH(QList<QRgb>, colors);
        TDData d(2, 1);
        for (int i = 0; i < 2; ++i)
            d.setValue(i, values[i], true);
        ColorBar0 bar;
        QImage* image = d.makeImage(&bar);
        QVERIFY(image);
        QCOMPARE(image->pixel(0, 0), colors[0]);
        QCOMPARE(image->pixel(1, 0), colors[1]);
    }

    void makeImageWithoutBarOrPixels()
    {
        ColorBar0 bar;
        TDData empty;
        // A grid without pixels yields null and leaves no image or buffer behind.
        QVERIFY(!empty.makeImage(&bar));
        QVERIFY(!empty.image);
        QVERIFY(!empty.imageBuffer);

        TDData d(2, 2);
        QImage* image = d.makeImage(&bar);
        QVERIFY(image);
        // A null bar is refused before anything is touched, so the image of the earlier render
        // remains in place.
        QVERIFY(!d.makeImage(nullptr));
        QCOMPARE(d.image, image);
    }

    void saveImage()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("view.png");
        TDData d(2, 1);
        // There is nothing to save until makeImage has run; the call then fails without creating a
        // file.
        QVERIFY(!d.saveImage(path));
        QVERIFY(!QFile::exists(path));

        d.setValue(0, 1, true);
        d.setValue(1, 2, true);
        ColorBar0 bar;
        bar.format = 24;
        d.makeImage(&bar);
        QVERIFY(d.saveImage(path));
        const QImage back(path);
        QCOMPARE(back.size(), QSize(2, 1));
        // TDData uses its own range, here the non-zero values 1 to 2, so 1 becomes black and 2
        // white. PNG stores pixels without loss, so the file can be compared exactly.
        QCOMPARE(qGray(back.pixel(0, 0)), 0);
        QCOMPARE(qGray(back.pixel(1, 0)), 255);
    }
};

// QImage needs no window system, so the tests run without a GUI application, even on a machine
// that has no display.
QTEST_GUILESS_MAIN(TestTDData)
#include "tst_TDData.moc"
