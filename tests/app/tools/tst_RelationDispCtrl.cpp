/*
 * Drives the relation view of two images with mouse drags and option edits, and compares what it
 * selects and draws with results worked out by hand or computed separately. A test puts small
 * images into a Fixture; for a drag it first calls showDisp, then reads the selection through
 * isInRegion and the drawing through scatterPicture. Density tests do without the prepared display
 * and read densityMap and densityPicture after makeMap. Many inputs have 1000 as their largest
 * value, so a value is also its position on the 1000 pixel surface.
 */
#include "tools/RelationDispCtrl.h"

#include "ColorTables.h"
#include "DispMouse.h"
#include "MouseC.h"
#include "TDData.h"
#include "TestSupport.h"
#include "tools/CompositeItem.h"

#include <QPainter>
#include <QRandomGenerator>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// Fills the image in row order. A list shorter than the image is allowed: QList::value gives 0
// past the end, so the missing pixels are 0.
std::unique_ptr<TDDataWL> image(int w, int h, const QList<double>& values)
{
    auto d = std::make_unique<TDDataWL>(w, h);
    for (int i = 0; i < w * h; ++i)
        d->setValue(i, values.value(i), true);
    return d;
}

// Two channel items showing a and b in a view.
struct Fixture {
    // Takes plain pointers; the tests keep the images in unique_ptrs declared before the Fixture,
    // so they outlive it.
    Fixture(TDData0* a, TDData0* b) : itemA(0), itemB(1)
    {
        itemA.setData(a);
        itemB.setData(b);
        view.setItems(&itemA, &itemB);
    }
    // The view's display with its surface pixel (x, y) at scatter (x, y).
    void showDisp()
    {
        prepareDisp(*view.disp(), 1000, 1000);
        view.makeMap();
    }
    // click() also emits clicked(), which setChecked() would not, so the view is reached as by a
    // user's press.
    void setMode(QRadioButton* r) { r->click(); }

    // The items are declared before view, so the view is destroyed first and does not outlive the
    // items it was given.
    CompositeItem itemA;
    CompositeItem itemB;
    RelationDispCtrl view;
};

// Scatter positions equal the values: both images' largest value is 1000.
QList<double> withTop(QList<double> v)
{
    // The added value moves the others up by one: v[0] becomes pixel 1, so expected selections
    // built on this list count from there.
    v.prepend(1000);
    return v;
}

// Lists hits as x + y * w in ascending order, so they compare directly with a literal list. The
// tests pass the size of A, which may be wider than B.
QList<int> selectedPixels(const RelationDispCtrl& view, int w, int h)
{
    QList<int> sel;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (view.isInRegion(x, y))
                sel << x + y * w;
    return sel;
}

// Counts exact matches including alpha, so a half-transparent shade of c does not count.
int countColour(const QImage& img, QRgb c)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixel(x, y) == c;
    return n;
}

// The colour at (x, y) or next to it: lines are rounded to whole pixels.
bool colourNear(const QImage& img, double x, double y, QRgb c)
{
    // The position has to lie at least one pixel inside the image, because QImage::pixel has no
    // defined result outside it.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (img.pixel(int(std::round(x)) + dx, int(std::round(y)) + dy) == c)
                return true;
    return false;
}

int paintedCells(const QImage& img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += qAlpha(img.pixel(x, y)) != 0;
    return n;
}

} // namespace

// QtTest runs a slot once for each row of its _data partner. Each test builds its own view, so
// none depends on what an earlier one left behind, apart from the colour tables.
class TestRelationDispCtrl : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { initColorTables(); }

    void construction()
    {
        // No Fixture here: the view has to work before setItems as well. The defaults checked
        // here, such as the sector of 20 degrees and the kernel half-width of 10, are the ones
        // later tests calculate with.
        RelationDispCtrl view;
        QCOMPARE(view.windowTitle(), QString("Relation Disp Ctrl"));
        QVERIFY(view.selSector_->isChecked());
        QCOMPARE(view.sectorWDeg_->text(), QString("20"));
        QCOMPARE(view.options()->windowTitle(), QString("Frame"));
        QCOMPARE(view.options()->kernelHW(), 10);
        QCOMPARE(view.options()->bVal(), 0.01);
        QCOMPARE(view.options()->colorMaxRange(), 0.002);
        QVERIFY(view.disp()->CBar->isHidden());
        view.setName("RG");
        QCOMPARE(view.show_->text(), QString("Show RG"));
        QCOMPARE(view.windowTitle(), QString("Relation RG"));
        // No images: nothing drawn, nothing selected.
        view.makeMap();
        QCOMPARE(paintedCells(view.scatterPicture()), 0);
        QVERIFY(!view.isInRegion(0, 0));
    }

    void titlesFollowNewData()
    {
        auto a = image(1, 1, {1}), b = image(1, 1, {2});
        Fixture f(a.get(), b.get());
        f.itemA.setName("1: a");
        f.itemB.setName("2: b");
        // Only itemA reports new data, yet the title must show both names, so the name of itemB
        // has to be read again too.
        emit f.itemA.newData();
        QCOMPARE(f.view.windowTitle(), QString("Relation [1: a]-[2: b]"));
        QCOMPARE(f.view.disp()->windowTitle(), QString("Relation [1: a]-[2: b]"));
    }

    void squareSelectsWithEdges()
    {
        // Pixel 0 sets the scale; the others sit on, in and outside the square
        // (200, 200)-(400, 400).
        const QList<double> xs = withTop({200, 400, 300, 401, 300, 100, 400});
        // With xs, pixels 1 to 7 are (200, 200), (400, 300), (300, 300), (401, 300), (300, 401),
        // (100, 100) and (400, 400). Pixels 1, 2 and 7 lie on an edge or corner and count as
        // inside; pixel 4 is one too far in x and pixel 5 in y.
        const QList<double> ys = withTop({200, 300, 300, 300, 401, 100, 400});
        auto a = image(8, 1, xs), b = image(8, 1, ys);
        Fixture f(a.get(), b.get());
        f.showDisp();
        f.setMode(f.view.selRegion_);
        QSignalSpy spy(&f.view, &RelationDispCtrl::composite);
        leftDrag(*f.view.disp(), QPoint(200, 200), QPoint(400, 400));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(selectedPixels(f.view, 8, 1), (QList<int>{1, 2, 3, 7}));
        QCOMPARE(f.view.disp()->Pos->text(), QString("-- (400, 400)"));
        // Selected points are drawn blue, the others black.
        QCOMPARE(f.view.scatterPicture().pixel(300, 300), qRgba(0, 0, 128, 128));
        // The picture holds premultiplied colours, so blue 255 at alpha 128 reads back as 128 in
        // the check above, while black stays 0.
        QCOMPARE(f.view.scatterPicture().pixel(100, 100), qRgba(0, 0, 0, 128));
    }

    void sectorBoundsAreStrict()
    {
        // Press radius 100, current point (300, 0), sector 90 degrees wide.
        const QList<double> xs = withTop({200, 100, 300, 200, 200, 150});
        // Pixels 2 and 3 lie exactly on the radii 100 and 300, and pixel 4 at (200, 200) exactly
        // at 45 degrees, so they drop out. Pixel 5 at (200, 199) has an angle of about 44.9
        // degrees and a radius of 282, so it is just inside.
        const QList<double> ys = withTop({0, 0, 0, 200, 199, 1});
        auto a = image(7, 1, xs), b = image(7, 1, ys);
        Fixture f(a.get(), b.get());
        f.view.sectorWDeg_->setText("90");
        // setText does not emit editingFinished, so the test emits it to make the view take the
        // new width.
        emit f.view.sectorWDeg_->editingFinished();
        f.showDisp();
        leftDrag(*f.view.disp(), QPoint(100, 0), QPoint(300, 0));
        QCOMPARE(selectedPixels(f.view, 7, 1), (QList<int>{1, 5, 6}));
        // Dragging towards the origin selects nothing.
        leftDrag(*f.view.disp(), QPoint(300, 0), QPoint(100, 0));
        // A point would need a radius above 300 and below 100 at once, which is impossible.
        QCOMPARE(selectedPixels(f.view, 7, 1), QList<int>());
    }

    // The read-out truncates the A and B values under the cursor; values
    // beyond the int range show its end.
    void readOutOfLargeValues_data()
    {
        QTest::addColumn<double>("topA");
        QTest::addColumn<QString>("shown");
        // The cursor stands at 750 of 1000, so A reads 0.75 * 2e9 = 1500000000, which still fits
        // an int.
        QTest::newRow("above a billion") << 2e9 << "-- (1500000000, 500)";
        // 0.75 * 1e12 = 7.5e11 is above the largest int, so 2147483647 is shown.
        QTest::newRow("beyond int") << 1e12 << "-- (2147483647, 500)";
    }
    void readOutOfLargeValues()
    {
        QFETCH(double, topA);
        QFETCH(QString, shown);
        auto a = image(1, 1, {topA}), b = image(1, 1, {1000});
        Fixture f(a.get(), b.get());
        f.showDisp();
        sendMouse(*f.view.disp(), QEvent::MouseMove, QPoint(750, 500), Qt::NoButton);
        QCOMPARE(f.view.disp()->Pos->text(), shown);
    }

    void noModeSelectsNothingButAsksForTheComposite()
    {
        auto a = image(2, 1, {1000, 500}), b = image(2, 1, {100, 50});
        Fixture f(a.get(), b.get());
        f.showDisp();
        // The position read-out shows the values A and B under the cursor.
        sendMouse(*f.view.disp(), QEvent::MouseMove, QPoint(300, 500), Qt::NoButton);
        // x 300 of 1000 with a top of 1000 gives A = 300; y 500 of 1000 with a top of 100 gives B
        // = 50.
        QCOMPARE(f.view.disp()->Pos->text(), QString("-- (300, 50)"));
        QSignalSpy spy(&f.view, &RelationDispCtrl::composite);
        // A drag with Shift selects nothing and asks for nothing.
        f.setMode(f.view.selRegion_);
        leftDrag(*f.view.disp(), QPoint(0, 0), QPoint(1000, 1000), Qt::ShiftModifier);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(selectedPixels(f.view, 2, 1), QList<int>());
        // The next drag covers both points, so the empty selection comes from the mode and not
        // from the area. The spy is still at 0, so the count of 1 belongs to this drag.
        f.setMode(f.view.selNoRegion_);
        leftDrag(*f.view.disp(), QPoint(0, 0), QPoint(1000, 1000));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(selectedPixels(f.view, 2, 1), QList<int>());
    }

    void rangeMinRules()
    {
        // rangeMin 100 on both: pixel 1 both below (neither drawn nor
        // selected), pixel 2 a equal and b below (not drawn, selectable).
        auto a = image(3, 1, {1000, 50, 100}), b = image(3, 1, {1000, 50, 50});
        // Drawing needs a value above rangeMin in at least one image, while selecting accepts an
        // equal one. For pixel 2, 100 > 100 fails but 100 >= 100 holds, so it is selected without
        // a dot.
        Fixture f(a.get(), b.get());
        f.itemA.setRangeMin(100);
        f.itemB.setRangeMin(100);
        f.showDisp();
        f.setMode(f.view.selRegion_);
        leftDrag(*f.view.disp(), QPoint(0, 0), QPoint(1000, 1000));
        QCOMPARE(selectedPixels(f.view, 3, 1), (QList<int>{0, 2}));
        QCOMPARE(qAlpha(f.view.scatterPicture().pixel(50, 50)), 0);
        QCOMPARE(qAlpha(f.view.scatterPicture().pixel(100, 50)), 0);
    }

    // Points blended by the view give the picture of a painter drawing them
    // one by one: many pixels get several points, some of both colours.
    void scatterEqualsPointByPoint_data()
    {
        QTest::addColumn<bool>("sector");
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("bands");
        QTest::addColumn<double>("jitter"); // at most this much added to each value
        QTest::addColumn<int>("mixed"); // pixels with points of both colours
        QTest::newRow("square") << false << 128 << 96 << 1 << 0.0 << 0;
        QTest::newRow("sector") << true << 128 << 96 << 1 << 0.0 << 0;
        // The sector's edges cut through piles of points that come from
        // every band of image rows, so the bands' order shows.
        QTest::newRow("sector, 1024 x 1024 in four bands") << true << 1024 << 1024 << 4 << 2.0 << 200;
    }
    void scatterEqualsPointByPoint()
    {
        QFETCH(bool, sector);
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(int, bands);
        QFETCH(double, jitter);
        QFETCH(int, mixed);
        FixedBands fixed(bands);
        // The fixed seed gives the same jitter on every run, so a failure can be repeated.
        QRandomGenerator rng(3);
        QList<double> va, vb;
        for (int i = 0; i < w * h; ++i) {
            // The remainders allow at most 101 * 89 = 8989 distinct points without jitter, so some
            // of the 128 * 96 = 12288 pixels must share a position.
            va << double((i * 37) % 101) * 3.3 + jitter * rng.generateDouble();
            // The - 5 makes some B values negative; such points have a y above the picture's upper
            // edge and must not be drawn.
            vb << double((i * 53) % 89) * 2.7 - 5 + jitter * rng.generateDouble();
        }
        auto a = image(w, h, va), b = image(w, h, vb);
        Fixture f(a.get(), b.get());
        f.itemA.setRangeMin(3);
        f.view.sectorWDeg_->setText("30");
        emit f.view.sectorWDeg_->editingFinished();
        f.showDisp();
        // The sector is the mode checked from the start, so only the square has to be switched on.
        if (!sector)
            f.setMode(f.view.selRegion_);
        leftDrag(*f.view.disp(), QPoint(100, 150), QPoint(700, 600));

        // Size and format have to equal those of the view's picture, since QImages of different
        // formats compare unequal whatever their pixels.
        QImage ref(1000, 1000, QImage::Format_ARGB32_Premultiplied);
        ref.fill(Qt::transparent);
        QPainter p(&ref);
        // Taken from the view, so both pictures place points with the same mapping and a
        // difference can only come from colour, blending or order.
        const ChCoord& c = f.view.scatterMapper();
        // Flags for each pixel: 1 for a black point, 2 for a blue one, so 3 marks a pixel with
        // both.
        std::vector<unsigned char> colours(1000 * 1000, 0);
        int marked = 0;
        // Rows must be walked in this order: half-transparent blue over black gives another colour
        // than black over blue, so the last point matters.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const double da = va[x + y * w], db = vb[x + y * w];
                // The drawing rule with rangeMin 3 for A and 0 for B: a point is left out when
                // neither value is above its own minimum.
                if (!(da > 3 || db > 0))
                    continue;
                const int sx = int(c.toScreenX(da)), sy = int(c.toScreenY(db));
                const bool in = f.view.isInRegion(x, y);
                marked += in;
                // drawPoint clips by itself, but the flags are written straight to memory, so
                // points off the picture must be kept out here.
                if (sx >= 0 && sx < 1000 && sy >= 0 && sy < 1000)
                    colours[size_t(sx + sy * 1000)] |= in ? 2 : 1;
                p.setPen(in ? QColor(0, 0, 255, 128) : QColor(0, 0, 0, 128));
                p.drawPoint(sx, sy);
            }
        p.end();
        // This and the counts below guard the input: without selected, mixed and stacked points
        // the final comparison would show little.
        QVERIFY(marked > 100);
        QVERIFY(std::count(colours.begin(), colours.end(), 3) >= mixed);
        int stacked = 0;
        // One point leaves alpha 128 and a second raises it to about 192, so a value above 128
        // means at least two points.
        for (int y = 0; y < 1000; ++y)
            for (int x = 0; x < 1000; ++x)
                stacked += qAlpha(ref.pixel(x, y)) > 128;
        QVERIFY(stacked > 100);
        QCOMPARE(f.view.scatterPicture(), ref);
    }

    void compositeRegionIsMarkedGreen()
    {
        auto a = image(2, 2, {1000, 500, 0, 0}), b = image(2, 2, {1000, 250, 0, 0});
        Fixture f(a.get(), b.get());
        ImgDisp comp;
        f.view.setCompDisp(&comp);
        f.view.makeMap();
        const QRgb green = qRgb(0, 255, 0);
        QCOMPARE(countColour(f.view.scatterPicture(), green), 0);
        // Pixel (1, 0) lies on the region's edge.
        comp.setRegion(QRectF(0.5, 0, 0.5, 0.5));
        // The region spans x 0.5 to 1 and y 0 to 0.5 with its edges, so of the four pixels it
        // holds only (1, 0), whose values 500 and 250 are the place of the mark.
        f.view.makeMap();
        const QImage& s = f.view.scatterPicture();
        QVERIFY(countColour(s, green) > 0);
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x)
                if (s.pixel(x, y) == green)
                    QVERIFY(std::abs(x - 500) <= 1 && std::abs(y - 250) <= 1);
    }

    void densityColours()
    {
        // One pixel at density cell (100, 100); the other adds only near the
        // far corner.
        auto a = image(2, 1, {1000, 500}), b = image(2, 1, {1000, 500});
        Fixture f(a.get(), b.get());
        f.view.makeMap();
        const QImage& d = f.view.densityPicture();
        // The map has 200 x 200 cells in row order: cell (x, y) is m[y * 200 + x]. The value 500
        // of 1000 falls in cell 500 / 1000 * 200 = 100, and the kernel is 1 at its centre.
        const QList<double>& m = f.view.densityMap();
        QCOMPARE(m[100 * 200 + 100], 1.0);
        QCOMPARE(d.pixel(100, 100), qRgb(255, 255, 0));
        QCOMPARE(d.pixel(0, 0), qRgb(255, 0, 0));
        // Column 111 is 11 cells from the centre, one past the half-width of 10, so nothing is
        // added there.
        QCOMPARE(d.pixel(111, 100), qRgb(255, 0, 0));
        // The kernel falls to 0.01 at distance 10. At (10, 10) the squared distance is 200, which
        // gives 0.01 * 0.01 = 0.0001; as a colour that is 0.0001 / 0.002 * 255 = 12.75, cut to 12.
        const double k = std::exp(200 * (std::log(0.01) / 10 / 10));
        QCOMPARE(m[110 * 200 + 110], k);
        QCOMPARE(d.pixel(110, 110), qRgb(255, int(k / 0.002 * 255), 0));
    }

    // Large images build the map on several threads; every cell still sums
    // its kernel values in pixel order.
    void densityEqualsOnePass()
    {
        constexpr int w = 1024, h = 512, hw = 3;
        QList<double> va, vb;
        for (int i = 0; i < w * h; ++i) {
            // qint64 is needed because 524287 * 7919 is about 4.15e9, beyond an int. The values
            // start below 0, so some points lie off the map and still reach it with their kernel.
            va << double((qint64(i) * 7919) % 1009) * 0.37 - 3;
            vb << double((qint64(i) * 104729) % 997) * 0.53 - 4;
        }
        auto a = image(w, h, va), b = image(w, h, vb);
        Fixture f(a.get(), b.get());
        f.view.options()->kernelHW_->setText(QString::number(hw));
        f.view.makeMap();

        ChCoord c;
        c.setScreenRect(0, 0, 200, 200);
        // The largest value maps to 200, one past the last cell 199, and counts only through its
        // kernel.
        c.setRealRange(0, 0, rangeForDisplay(*a).max, rangeForDisplay(*b).max, 0);
        const double l = std::log(0.01);
        double k[2 * hw + 1][2 * hw + 1];
        for (int dy = -hw; dy <= hw; ++dy)
            for (int dx = -hw; dx <= hw; ++dx)
                k[dy + hw][dx + hw] = std::exp((dx * dx + dy * dy) * (l / hw / hw));
        QList<double> ref(200 * 200, 0.0);
        double* cells = ref.data();
        for (int i = 0; i < w * h; ++i) {
            // int() cuts towards 0, so values slightly below 0 land in cell 0: a = 8 * 0.37 - 3 =
            // -0.04 maps to about -0.02.
            const int x = int(c.toScreenX(va.at(i))), y = int(c.toScreenY(vb.at(i)));
            // The bounds are tested for each cell and not for the point, which keeps the inner
            // part of a kernel at the border. The order of the additions has to stay, as
            // floating-point sums depend on it.
            for (int dy = -hw; dy <= hw; ++dy)
                for (int dx = -hw; dx <= hw; ++dx)
                    if (x + dx >= 0 && x + dx < 200 && y + dy >= 0 && y + dy < 200)
                        cells[(y + dy) * 200 + x + dx] += k[dy + hw][dx + hw];
        }
        QCOMPARE(f.view.densityMap(), ref);
    }

    void densityOptions_data()
    {
        QTest::addColumn<QString>("hw");
        QTest::addColumn<QString>("range");
        QTest::addColumn<int>("painted");
        QTest::addColumn<bool>("refused");
        QTest::newRow("kernel 0") << "0" << "0.002" << 0 << false;
        QTest::newRow("kernel not a number") << "x" << "0.002" << 0 << false;
        QTest::newRow("negative kernel") << "-3" << "0.002" << 0 << false;
        QTest::newRow("kernel wider than the map") << "1000" << "0.002" << 0 << true;
        // Colour range 0: cells with mass are full yellow, the empty ones NaN;
        // 3 x 3 cells around (100, 100) and the corner cell next to (200, 200).
        QTest::newRow("colour range 0") << "1" << "0" << 10 << false;
        QTest::newRow("colour range nan") << "1" << "nan" << 10 << false;
    }
    void densityOptions()
    {
        QFETCH(QString, hw);
        QFETCH(QString, range);
        QFETCH(int, painted);
        QFETCH(bool, refused);
        auto a = image(2, 1, {1000, 500}), b = image(2, 1, {1000, 500});
        Fixture f(a.get(), b.get());
        f.view.options()->kernelHW_->setText(hw);
        f.view.options()->colorMaxRange_->setText(range);
        // Set up before makeMap, because the refusal is checked through the messages that call
        // leaves.
        MessageLog log;
        f.view.makeMap();
        QCOMPARE(capturedMessages().size(), refused ? 1 : 0);
        QCOMPARE(paintedCells(f.view.densityPicture()), painted);
        if (painted)
            QCOMPARE(countColour(f.view.densityPicture(), qRgb(255, 255, 0)), painted);
    }

    void densityIsRebuiltOnlyByReDraw()
    {
        auto a = image(2, 1, {1000, 500}), b = image(2, 1, {1000, 500});
        auto c = image(2, 1, {1000, 250});
        Fixture f(a.get(), b.get());
        f.view.makeMap();
        // A copy, because the view's own list changes with the rebuild below.
        const QList<double> first = f.view.densityMap();
        f.itemB.setData(c.get());
        f.view.makeMap();
        // B now holds c, but new data alone must not change the map.
        QCOMPARE(f.view.densityMap(), first);
        QTest::mouseClick(f.view.options()->reDrawHistg_, Qt::LeftButton);
        QVERIFY(f.view.densityMap() != first);
        // c puts pixel 1 at B = 250, which is row 250 / 1000 * 200 = 50.
        QCOMPARE(f.view.densityMap()[50 * 200 + 100], 1.0);
        // New items make it stale again.
        f.view.setItems(&f.itemA, &f.itemB);
        // Exchanged after setItems, so the rebuild has to use the data present when makeMap runs.
        f.itemB.setData(b.get());
        f.view.makeMap();
        QCOMPARE(f.view.densityMap(), first);
    }

    void unusableRangesAndSizes_data()
    {
        QTest::addColumn<QList<double>>("va");
        QTest::addColumn<int>("bw");
        QTest::addColumn<QList<int>>("selected");
        const double inf = qInf(), nan = qQNaN();
        // Upper end 0: every A maps to 0.
        QTest::newRow("upper end 0") << QList<double>{0, -1, -1, 0, -1, -1} << 3
                                     << QList<int>{0, 1, 2, 3, 4, 5};
        QTest::newRow("infinite value") << QList<double>{inf, 1, 2, 3, 4, 5} << 3
                                        << QList<int>{0, 1, 2, 3, 4, 5};
        // NaN fails every bound.
        QTest::newRow("nan value") << QList<double>{nan, 1, 2, 3, 4, 5} << 3
                                   << QList<int>{1, 2, 3, 4, 5};
        // B narrower than A: pixels outside B are never selected.
        QTest::newRow("smaller B") << QList<double>{1, 2, 3, 4, 5, 6} << 2
                                   << QList<int>{0, 1, 3, 4};
    }
    void unusableRangesAndSizes()
    {
        QFETCH(QList<double>, va);
        QFETCH(int, bw);
        QFETCH(QList<int>, selected);
        // B takes as many of the six values as it has pixels. With bw 2, column 2 of A has no
        // partner, so pixels 2 and 5 are missing from that row's selection.
        auto a = image(3, 2, va), b = image(bw, 2, {1, 2, 3, 4, 5, 6});
        Fixture f(a.get(), b.get());
        f.showDisp();
        f.setMode(f.view.selRegion_);
        leftDrag(*f.view.disp(), QPoint(0, 0), QPoint(1000, 1000));
        f.view.disp()->ImgDispA->repaint();
        QCOMPARE(selectedPixels(f.view, 3, 2), selected);
    }

    void sectorOutline()
    {
        auto a = image(1, 1, {1000}), b = image(1, 1, {1000});
        Fixture f(a.get(), b.get());
        f.showDisp();
        const QRgb outline = qRgb(255, 220, 0);
        // Before any drag there is neither direction nor radius to draw.
        QVERIFY(countColour(f.view.disp()->ImgDispA->grab().toImage(), outline) <= 1);
        leftDrag(*f.view.disp(), QPoint(100, 0), QPoint(300, 0));
        const QImage shot = f.view.disp()->ImgDispA->grab().toImage();
        // On the drag's direction, halfway between the press radius 100 and the current radius
        // 300.
        QCOMPARE(shot.pixel(200, 0), outline);
        // The edges run from the press radius to the current one, 10 degrees
        // off the direction.
        const double t = 10 * M_PI / 180;
        // t is half of the default 20 degrees. Radii 200 and 290 lie between 100 and 300, at about
        // (197, 35) and (286, 50); radius 50 is inside the press radius, so no line may be there.
        QVERIFY(colourNear(shot, 200 * std::cos(t), 200 * std::sin(t), outline));
        QVERIFY(colourNear(shot, 290 * std::cos(t), 290 * std::sin(t), outline));
        QVERIFY(!colourNear(shot, 50 * std::cos(t), 50 * std::sin(t), outline));
    }
};

// Creates the QApplication the widgets need, then runs the tests. The .moc below is included
// because the Q_OBJECT class is defined in a .cpp and not in a header.
QTEST_MAIN(TestRelationDispCtrl)
#include "tst_RelationDispCtrl.moc"
