/*
 * Exercises a DataCtrl together with the display and colour bar it contains, mostly on tiny images
 * whose pixels come from a formula, so that expected ranges, colours and read-outs can be worked
 * out by hand. A typical test builds data, hands it over with setData, paints the display once and
 * then sends mouse or wheel events or saves the view. The paint has to come before any conversion
 * between data and screen positions, because the mapper learns the screen size from it. Results
 * are read back through signals, public widgets, the data's own fields or files in a temporary
 * folder. File conversions share one check that compares the control's data with the loaded raw
 * image pixel by pixel.
 */
#include "AddInfo.h"
#include "ChCoord.h"
#include "ColorBar.h"
#include "ColorTables.h"
#include "DataCtrl.h"
#include "DispA.h"
#include "Globals.h"
#include "MouseC.h"
#include "RawImg.h"
#include "TDData.h"
#include "TestSupport.h"

#include "../common/RawImgFixtures.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>

namespace {


// A w x h image whose pixel (x, y) holds value(x, y), all valid.
TDDataWL* makeData(int w, int h, const std::function<double(int, int)>& value,
                   const QString& name = "img")
{
    // The caller gets a bare pointer. Once it is passed to setData the control releases it when
    // other data takes its place; data kept away from a control needs an owner of its own, such as
    // a unique_ptr.
    auto* d = new TDDataWL(w, h);
    d->name = name;
    // Values are stored row by row. Widening y to qint64 before the multiplication keeps the index
    // from being computed in int.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            d->setValue(x + qint64(y) * w, value(x, y), true);
    return d;
}

// Moves the mouse over the display's drawing surface (screen pixels).
void moveOver(DataCtrl& dc, QPoint pos)
{
    // QMouseEvent wants the position both in widget and in global coordinates. sendEvent delivers
    // synchronously, so the event may live on the stack and its effects can be checked as soon as
    // this returns.
    QMouseEvent e(QEvent::MouseMove, pos, dc.imgDisp.ImgDispA->mapToGlobal(pos), Qt::NoButton,
                  Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(dc.imgDisp.ImgDispA, &e);
}

// The display zooms about the recorder's last position, so the mouse moves
// there first, as a user's would.
void wheelOver(DataCtrl& dc, QPoint pos, int delta)
{
    moveOver(dc, pos);
    // The pixel delta is left empty and only the angle delta is set. Qt counts it in eighths of a
    // degree, so 120 is one notch of an ordinary wheel.
    QWheelEvent e(pos, dc.imgDisp.ImgDispA->mapToGlobal(pos), QPoint(), QPoint(0, delta),
                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(dc.imgDisp.ImgDispA, &e);
}

// Screen pixel of a data position on the display (after a paint).
QPoint screenOf(DataCtrl& dc, double x, double y)
{
    // Rounding to whole pixels means the way back through toRealX and toRealY gives only nearly x
    // and y. Tests that need the exact data point read it from the mapper again.
    const ChCoord* c = dc.imgDisp.coord();
    return QPoint(qRound(c->toScreenX(x)), qRound(c->toScreenY(y)));
}

// Shows the display at a fixed size and paints it once, so that its mapper
// knows the screen.
QImage paintDisplay(DataCtrl& dc)
{
    dc.imgDisp.resize(420, 320);
    dc.imgDisp.show();
    // grab() renders the widget at once, without waiting for the event loop, so the mapper is
    // ready when this returns.
    return dc.imgDisp.ImgDispA->grab().toImage();
}

// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Qt Test runs the private slots as tests, with init() before each one. A slot ending in _data
// supplies the rows for the test of the same name. checkConversion is no slot, so it runs only
// when a test calls it.
class TestDataCtrl : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Done once for the whole run, before any control is made, unlike the settings in init()
        // that are renewed for each test.
        initColorTables();
    }

    void init()
    {
        // Both are state shared by all tests. Grey must be the default before a DataCtrl is
        // constructed for the black and white checks to hold, and the failed-save tests compare
        // the complete message list, so nothing may be left from an earlier test.
        setDefaultColorScaleIsGrey(true);
        capturedMessages().clear();
    }

    void setDataShowsImage()
    {
        DataCtrl dc;
        // The values run from 10 at (0, 0) to 10 + 2 + 3 = 15 at (2, 1), which are the ends
        // expected on the colour bar.
        TDDataWL* d = makeData(3, 2, [](int x, int y) { return 10 + x + 3 * y; }, "sample");
        dc.setData(d);
        // This call is more than a comparison: data() also renders a picture that is still
        // pending, and the checks on d->image below depend on it.
        QCOMPARE(dc.data(false), d);
        QCOMPARE(dc.FName->text(), QString("sample"));
        QCOMPARE(dc.imgDisp.windowTitle(), QString("sample"));
        QCOMPARE(dc.imageWidth(), 3);
        QCOMPARE(dc.imageHeight(), 2);
        QCOMPARE(dc.shownPart(), QRectF(0, 0, 3, 2));
        QCOMPARE(dc.imgDisp.CBar->min, 10.0);
        QCOMPARE(dc.imgDisp.CBar->max, 15.0);
        // Grey scale: the smallest value black, the largest white.
        QVERIFY(d->image);
        QCOMPARE(qGray(d->image->pixel(0, 0)), 0);
        QCOMPARE(qGray(d->image->pixel(2, 1)), 255);
        QVERIFY(qGray(d->image->pixel(1, 0)) < qGray(d->image->pixel(1, 1)));

        // The display shows it: the top-left screen corner is the black
        // pixel (0, 0), the bottom-right the white pixel (2, 1).
        const QImage shown = paintDisplay(dc);
        // Half positions aim at the middle of an enlarged pixel, so rounding to the screen cannot
        // land on its neighbour.
        QCOMPARE(qGray(shown.pixel(screenOf(dc, 0.5, 0.5))), 0);
        QCOMPARE(qGray(shown.pixel(screenOf(dc, 2.5, 1.5))), 255);
    }

    // The picture is rendered late: setData leaves it out, and either data() or a paint of a shown
    // display makes it.
    void pictureWaitsUntilNeeded()
    {
        auto value = [](int x, int y) { return 10 + x + 3 * y; };
        DataCtrl hidden;
        TDDataWL* d = makeData(3, 2, value);
        hidden.setData(d);
        QVERIFY(!d->image); // nobody has looked at it yet
        QSignalSpy updated(hidden.imgDisp.CBar, &ColorBar::cBarUpdated);
        // Repainting the bar of a hidden display must not trigger the rendering either.
        hidden.imgDisp.CBar->paintCBar();
        QVERIFY(!d->image);
        QCOMPARE(hidden.data(false), d);
        QVERIFY(d->image);
        // The same picture as one rendered at once through the same bar.
        std::unique_ptr<TDDataWL> eager(makeData(3, 2, value));
        // Both pictures use the same bar, hence the same range and colours, so they must match in
        // every pixel.
        eager->makeImage(hidden.imgDisp.CBar);
        QCOMPARE(*d->image, *eager->image);

        // A shown display renders its picture for the paint.
        DataCtrl shown;
        TDDataWL* e = makeData(3, 2, value);
        shown.setData(e);
        shown.imgDisp.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shown.imgDisp));
        // The paint can arrive after the window is exposed, so this keeps the event loop running
        // until the picture is there or the time is up.
        QTRY_VERIFY(e->image);
        QCOMPARE(*e->image, *eager->image);
    }

    void colourRange_data()
    {
        QTest::addColumn<double>("fill");
        QTest::addColumn<double>("expectedMin");
        QTest::addColumn<double>("expectedMax");
        // All zero: no non-zero range, the bar gets its initial ends.
        QTest::newRow("zeros") << 0.0 << 1e300 << -1e300;
        // One non-zero value: its two non-zero ends are equal, all values count.
        QTest::newRow("constant") << 4.0 << 0.0 << 4.0;
    }

    // Checks how the range is chosen when the non-zero values do not span one. With fill 4 the
    // pixels are 0, 4, 0, 4: the non-zero ends are both 4, so zeros are counted too and the bar
    // runs from 0 to 4. With fill 0 no value ever moves the starting ends, so the minimum stays
    // above the maximum.
    void colourRange()
    {
        QFETCH(double, fill);
        QFETCH(double, expectedMin);
        QFETCH(double, expectedMax);
        DataCtrl dc;
        dc.setData(makeData(2, 2, [fill](int x, int) { return x == 0 ? 0.0 : fill; }));
        QCOMPARE(dc.imgDisp.CBar->min, expectedMin);
        QCOMPARE(dc.imgDisp.CBar->max, expectedMax);
    }

    void levelIndents_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("width");
        QTest::newRow("loaded") << 0 << 0;
        QTest::newRow("derived twice") << 2 << 16;
    }

    // The indent grows with the level, and minimum and maximum are equal so that the layout can
    // neither stretch nor squeeze it. Level 2 gives 16 pixels.
    void levelIndents()
    {
        QFETCH(int, level);
        QFETCH(int, width);
        DataCtrl dc;
        TDDataWL* d = makeData(2, 2, [](int x, int) { return x; });
        // The level must be set before setData, which sizes the padding.
        d->level = level;
        dc.setData(d);
        QCOMPARE(dc.Padding->minimumWidth(), width);
        QCOMPARE(dc.Padding->maximumWidth(), width);
    }

    void replacedDataIsReleased()
    {
        DataCtrl dc;
        // QPointer turns null when the object is destroyed, which makes the moment of deletion
        // visible.
        QPointer<TDDataWL> first = makeData(2, 2, [](int, int) { return 1; });
        dc.setData(first);
        dc.setData(makeData(4, 3, [](int x, int) { return x; }, "second"));
        // The old data survives the call to setData because its deletion is deferred, so code
        // still working with it further up the call stack is not left with a dangling pointer.
        QVERIFY(first);
        // Deferred deletions normally wait for the event loop, which does not run here, so they
        // are delivered by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!first);
        QCOMPARE(dc.imageWidth(), 4);
        QCOMPARE(dc.FName->text(), QString("second"));
    }

    // Each row holds a file name, the complete file content and the expected data name. Only the
    // last suffix is dropped, so b.x.img becomes b.x.
    void setImgConverts_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        // 65535 is the largest 16-bit value and would turn negative if read as signed.
        QTest::newRow("hpk 16-bit")
            << "a.img" << fixtures::hpkBytes(3, 2, "c", {0, 1, 2, 300, 65535, 7}, 2) << "a";
        // 70000 does not fit into 16 bits, so reading the wrong width would show.
        QTest::newRow("hpk 32-bit")
            << "b.x.img" << fixtures::hpkBytes(2, 2, "", {0, 70000, 5, 9}, 4) << "b.x";
        // Without any non-zero pixel, the non-zero range must keep its starting ends.
        QTest::newRow("hpk 16-bit, all zero")
            << "z.img" << fixtures::hpkBytes(2, 2, "", {0, 0, 0, 0}, 2) << "z";
        QTest::newRow("ct slice")
            << "c.txt"
            << fixtures::ctBytes("0", "2", "0", "1",
                                 {"0 0 0.5", "1 0 -1", "2 0 2", "0 1 0.25", "1 1 0", "2 1 1"})
            << "c";
        // A partly filled second row: its pixels read as 0, still valid.
        QTest::newRow("text matrix")
            << "d.dat" << fixtures::matrixBytes("4", "3", {1.5, -2, 3, 4}) << "d";
    }

    void setImgConverts()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString path = dir.filePath(fileName);
        // RawImg loads by path, so the bytes have to go through a real file, which vanishes with
        // the temporary folder.
        QVERIFY(fixtures::writeFile(path, bytes));
        checkConversion(path, name);
    }

    // Zero bits selects a PNG picture instead of a TIFF file.
    void setImgConvertsTiffAndPicture_data()
    {
        QTest::addColumn<int>("bits");
        QTest::addColumn<QSize>("size");
        QTest::newRow("tiff 16-bit") << 16 << QSize(4, 3);
        QTest::newRow("tiff 8-bit") << 8 << QSize(4, 3);
        QTest::newRow("picture") << 0 << QSize(4, 3);
        // Large enough to convert in bands; the smallest non-zero value lies
        // in the last row, the largest in the middle.
        QTest::newRow("tiff 16-bit, large") << 16 << QSize(1024, 600);
    }

    void setImgConvertsTiffAndPicture()
    {
        QFETCH(int, bits);
        QFETCH(QSize, size);
        QTemporaryDir dir;
        const int w = size.width();
        const int h = size.height();
        // Small images reach at most 3 * 40 + 2 * 7 = 134, which fits into 8 bits. In the 1024 x
        // 600 image, (0, 0) is 0, (5, 599) is 1 and the peak is 60000 at (0, 300); the other
        // pixels stay at or above 60000 - 15000 - 3069 = 41931. A range that missed one band, or
        // merged the bands wrongly, would therefore lose an end.
        const auto value = [w, h](int x, int y) {
            if (w < 100)
                return double(x * 40 + y * 7);
            if (x == 5 && y == h - 1)
                return 1.0;
            return x == 0 && y == 0 ? 0.0 : double(60000 - std::abs(y - h / 2) * 50 - x * 3);
        };
        QString path;
        if (bits == 0) {
            path = dir.filePath("p.png");
            QImage pic(w, h, QImage::Format_Grayscale8);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    pic.setPixel(x, y, qRgb(int(value(x, y)), int(value(x, y)), int(value(x, y))));
            QVERIFY(pic.save(path));
        } else {
            path = dir.filePath("t.tif");
            fixtures::TiffLayout layout;
            layout.bits = quint16(bits);
            QVERIFY(fixtures::writeTiff(path, w, h, layout, value));
        }
        checkConversion(path, QFileInfo(path).completeBaseName());
    }

    // data(true) records the display's current region and its region list as items on the data,
    // but only where no equal item exists yet, so repeated calls do not pile up copies.
    void dataAttachesRegionsOnce()
    {
        DataCtrl dc;
        TDDataWL* d = makeData(20, 10, [](int x, int) { return x; });
        dc.setData(d);
        QCOMPARE(dc.data(true)->addInfos.size(), 0);

        dc.imgDisp.setRegion(QRectF(1, 2, 3, 4));
        // The region reaches the data's own fields at once, before data() is called.
        QVERIFY(d->regionSet);
        QCOMPARE(d->region, QRectF(1, 2, 3, 4));
        // Called twice on purpose: the second call must find the item made by the first.
        dc.data(true);
        dc.data(true);
        QCOMPARE(d->addInfos.size(), 1);
        QCOMPARE(d->addInfos[0]->type, int(REGION));
        QCOMPARE(*d->addInfos[0]->region, QRectF(1, 2, 3, 4));

        // Storing the region in the list adds one REGIONS item beside it.
        dc.imgDisp.setARegion();
        dc.data(true);
        QCOMPARE(d->addInfos.size(), 2);
        QCOMPARE(d->addInfos[1]->type, int(REGIONS));
        QCOMPARE(*d->addInfos[1]->regions, QList<QRectF>{QRectF(1, 2, 3, 4)});

        // A new region: a second REGION item, the earlier ones stay.
        dc.imgDisp.setRegion(QRectF(5, 5, 2, 2));
        dc.data(true);
        dc.data(true);
        QCOMPARE(d->addInfos.size(), 3);
        QCOMPARE(*d->addInfos[2]->region, QRectF(5, 5, 2, 2));

        // Without regions the data comes back unchanged.
        dc.imgDisp.setARegion();
        dc.data(false);
        QCOMPARE(d->addInfos.size(), 3);
    }

    // The opposite direction to the test above: setData reads stored items into the display, where
    // REGIONS items fill the list and a REGION item becomes the current region.
    void itemsBecomeRegions()
    {
        TDDataWL* d = makeData(30, 30, [](int x, int) { return x; });
        auto* early = new AddInfo(REGIONS, "early");
        *early->regions = {QRectF(1, 1, 2, 2), QRectF(3, 3, 2, 2), QRectF(5, 5, 2, 2)};
        auto* late = new AddInfo(REGIONS, "late");
        *late->regions = {QRectF(10, 10, 4, 4)};
        auto* region = new AddInfo(REGION, QString());
        *region->region = QRectF(2, 3, 6, 7);
        // The items must be in place before setData, since that is when they are read.
        d->addInfos = {early, late, region};

        DataCtrl dc;
        dc.setData(d);
        // The later item's rectangles come first; one item keeps its order.
        QCOMPARE(dc.imgDisp.Regions->count(), 4);
        QCOMPARE(dc.imgDisp.regionAt(0), QRectF(10, 10, 4, 4));
        QCOMPARE(dc.imgDisp.regionAt(1), QRectF(1, 1, 2, 2));
        QCOMPARE(dc.imgDisp.regionAt(3), QRectF(5, 5, 2, 2));
        QCOMPARE(dc.imgDisp.regionState(), int(ImgDisp::RegionSet));
        QCOMPARE(dc.imgDisp.region(), QRectF(2, 3, 6, 7));
        QVERIFY(d->regionSet);
        QCOMPARE(d->region, QRectF(2, 3, 6, 7));
        // The region equals the REGION item: nothing new. The list holds four
        // rectangles, unlike either item, so one REGIONS item is added.
        dc.data(true);
        QCOMPARE(d->addInfos.size(), 4);
        // The item just added equals the list, so the count stays at 4.
        dc.data(true);
        QCOMPARE(d->addInfos.size(), 4);
    }

    // Here one item supplies the whole list in its own order. The list then equals that item, and
    // data(true) has nothing to add.
    void itemListEqualToListAddsNothing()
    {
        TDDataWL* d = makeData(30, 30, [](int x, int) { return x; });
        auto* item = new AddInfo(REGIONS, "three");
        *item->regions = {QRectF(1, 1, 2, 2), QRectF(3, 3, 2, 2), QRectF(5, 5, 2, 2)};
        d->addInfos = {item};
        DataCtrl dc;
        dc.setData(d);
        QCOMPARE(dc.imgDisp.Regions->count(), 3);
        QCOMPARE(dc.imgDisp.regionAt(2), QRectF(5, 5, 2, 2));
        dc.data(true);
        QCOMPARE(d->addInfos.size(), 1);
    }

    // A stored region whose far corner lies beyond the doubles cannot be
    // shown: the display keeps no region and no other item is made of it.
    void regionItemBeyondTheDoublesIsNotTaken()
    {
        TDDataWL* d = makeData(30, 30, [](int x, int) { return x; });
        // Position and width are finite on their own, but 1e308 + 1e308 exceeds the largest
        // double, about 1.8e308, so the right edge becomes infinite.
        auto* item = new AddInfo(REGION, QString());
        *item->region = QRectF(1e308, 0, 1e308, 1);
        d->addInfos = {item};
        DataCtrl dc;
        QSignalSpy newRegion(&dc.imgDisp, &ImgDisp::newRegion);
        dc.setData(d);
        QCOMPARE(newRegion.count(), 0);
        QCOMPARE(dc.imgDisp.regionState(), int(ImgDisp::NoRegion));
        QVERIFY(!d->regionSet);
        // The item itself is kept as it was; it is neither removed nor doubled.
        dc.data(true);
        QCOMPARE(d->addInfos.size(), 1);
    }

    // Pixel (x, y) of the 4 x 3 image holds x + 5 * y, so (2, 1) reads 2 + 5 = 7. Outside the
    // image the read-out is empty, but the position is still reported, for example x = 5 from 5.5
    // and y = -1 from -1.5.
    void mouseMoveReadsOutAndPoints_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<int>("ix");
        QTest::addColumn<int>("iy");
        QTest::addColumn<QString>("readOut");
        QTest::newRow("inside") << 2.5 << 1.5 << 2 << 1 << "7 (2, 1)";
        // Between -1 and 0 counts as pixel 0 (truncation toward zero).
        QTest::newRow("just left") << -0.6 << 0.5 << 0 << 0 << "0 (0, 0)";
        QTest::newRow("outside") << 5.5 << 0.5 << 5 << 0 << "";
        QTest::newRow("above") << 1.5 << -1.5 << 1 << -1 << "";
    }

    void mouseMoveReadsOutAndPoints()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(int, ix);
        QFETCH(int, iy);
        QFETCH(QString, readOut);
        DataCtrl dc;
        dc.setData(makeData(4, 3, [](int px, int py) { return px + 5 * py; }));
        dc.imgDisp.setColorRange(0, 20);
        paintDisplay(dc);
        // Zoom out once so that positions beside the image are on the screen.
        wheelOver(dc, screenOf(dc, 2, 1.5), -120);
        paintDisplay(dc);
        // The wheel helper has already moved the mouse over the display, which takes the focus.
        // Without this reset the move under test would change nothing and focused would not be
        // sent.
        dc.setFocused(false);
        // Drops any text left by that earlier move. The spies are likewise made only now, so that
        // they count a single move.
        dc.imgDisp.Pos->clear();
        QSignalSpy points(&dc, &DataCtrl::pointAt);
        QSignalSpy focus(&dc, &DataCtrl::focused);
        const ChCoord* c = dc.imgDisp.coord();
        // The recorder keeps whole pixels: aim at the middle of the wanted
        // data position's screen pixel.
        const QPoint at(int(std::floor(c->toScreenX(x))), int(std::floor(c->toScreenY(y))));
        // A running filter holds the values shared, as this copy does: the
        // read-out must not make the image copy them.
        const QList<double> shared = dc.data(false)->values;
        const QList<bool> sharedFlags = dc.data(false)->valid;
        moveOver(dc, at);
        // Equal addresses show that both lists still share one buffer. A non-const access to the
        // image's list would have detached it and given it a new address; constData() itself never
        // detaches.
        QCOMPARE(dc.data(false)->values.constData(), shared.constData());
        QCOMPARE(dc.data(false)->valid.constData(), sharedFlags.constData());
        QCOMPARE(points.size(), 1);
        QCOMPARE(points[0][0].toInt(), ix);
        QCOMPARE(points[0][1].toInt(), iy);
        QCOMPARE(dc.imgDisp.Pos->text(), readOut);
        QCOMPARE(focus.size(), 1);
        QVERIFY(dc.isFocused());
    }

    void wheelKeepsPixelUnderCursor()
    {
        DataCtrl dc;
        dc.setData(makeData(40, 30, [](int x, int y) { return x + y; }));
        paintDisplay(dc);
        const QPoint cursor = screenOf(dc, 10, 20);
        const ChCoord* c = dc.imgDisp.coord();
        // Taken back from the mapper instead of using (10, 20), because the cursor sits on a whole
        // screen pixel and so only near that point.
        const QPointF before(c->toRealX(cursor.x()), c->toRealY(cursor.y()));
        dc.noticedAt(12, 7);
        dc.imgDisp.setRegion(QRectF(5, 5, 10, 10));
        const QPointF regionCorner(dc.imgDisp.screenRegion().topLeft());
        const double crossBefore = c->toScreenX(12);

        // One notch shows nine tenths of each side: 40 becomes 36 and 30 becomes 27.
        wheelOver(dc, cursor, 120);
        paintDisplay(dc);
        const QRectF part = dc.shownPart();
        QVERIFY(std::abs(part.width() - 36) < 1e-9);
        QVERIFY(std::abs(part.height() - 27) < 1e-9);
        // Image and mapper moved together: the cursor is on the same data
        // point, and the mapper shows exactly the shown part.
        QVERIFY(std::abs(c->toRealX(cursor.x()) - before.x()) < 1e-9);
        QVERIFY(std::abs(c->toRealY(cursor.y()) - before.y()) < 1e-9);
        QVERIFY(std::abs(c->rx0 - part.left()) < 1e-9 && std::abs(c->rx1 - part.right()) < 1e-9);
        // The mapper's vertical ends are swapped compared with the rectangle: ry1 is the top and
        // ry0 the bottom, the larger y.
        QVERIFY(std::abs(c->ry1 - part.top()) < 1e-9 && std::abs(c->ry0 - part.bottom()) < 1e-9);
        // The cross-hair column 12 and the region lie away from the fixed point under the cursor,
        // so both must move on the screen.
        QVERIFY(c->toScreenX(12) != crossBefore);
        QVERIFY(dc.imgDisp.screenRegion().topLeft() != regionCorner);

        // Scale Reset shows the whole image again.
        dc.imgDisp.ScaleReset->click();
        // No paint comes in between: the click alone updates the shown part and the mapper.
        QCOMPARE(dc.shownPart(), QRectF(0, 0, 40, 30));
        QCOMPARE(c->rx1, 40.0);
        QCOMPARE(c->ry0, 30.0);
    }

    // Dragging with the left button sets the region and pressing the right one clears it. Both
    // reach the data directly, without a call to data().
    void regionFollowsDisplay()
    {
        DataCtrl dc;
        TDDataWL* d = makeData(10, 10, [](int x, int) { return x; });
        dc.setData(d);
        paintDisplay(dc);
        DispA* surface = dc.imgDisp.ImgDispA;
        QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, screenOf(dc, 2, 2));
        QTest::mouseMove(surface, screenOf(dc, 6, 5));
        QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, screenOf(dc, 6, 5));
        QVERIFY(d->regionSet);
        // Mouse positions are whole screen pixels, so the edges match the aimed data positions
        // only roughly.
        QVERIFY(std::abs(d->region.x() - 2) < 0.2 && std::abs(d->region.right() - 6) < 0.2);
        QTest::mousePress(surface, Qt::RightButton, Qt::NoModifier, screenOf(dc, 2, 2));
        QVERIFY(!d->regionSet);
    }

    // focused is sent only on the change from unfocused to focused. Repeating true is silent, and
    // so is losing the focus; the colour of the Stat button follows in both directions.
    void focusIndicator()
    {
        DataCtrl dc;
        QSignalSpy focus(&dc, &DataCtrl::focused);
        QVERIFY(dc.Stat->styleSheet().contains("190, 190, 160"));
        dc.setFocused(true);
        dc.setFocused(true);
        QCOMPARE(focus.size(), 1);
        QVERIFY(dc.Stat->styleSheet().contains("249, 240, 107"));
        dc.setFocused(false);
        QCOMPARE(focus.size(), 1);
        QVERIFY(dc.Stat->styleSheet().contains("190, 190, 160"));
    }

    void rowButtons()
    {
        DataCtrl dc;
        // isVisible() is false for every child of a hidden parent, so the row must be shown before
        // its buttons can be checked.
        dc.show();
        dc.setNumber(17);
        QCOMPARE(dc.number(), 17);
        QCOMPARE(dc.No->text(), QString("17"));
        // The flags apply to the buttons in order, starting with Stat, SingleSel1 and SingleSel2.
        // Buttons beyond the end of the list, here MultiSelA and MultiSelB, are visible.
        dc.setButtonsVisible({false, true, false});
        QVERIFY(!dc.Stat->isVisible());
        QVERIFY(dc.SingleSel1->isVisible());
        QVERIFY(!dc.SingleSel2->isVisible());
        QVERIFY(dc.MultiSelA->isVisible());
        QVERIFY(dc.MultiSelB->isVisible());

        QSignalSpy del(&dc, &DataCtrl::deleteMe);
        QSignalSpy stat(&dc, &DataCtrl::statBClicked);
        // The button only asks for deletion by a signal. The control does not delete itself and
        // stays usable below.
        dc.Del->click();
        QCOMPARE(del.size(), 1);
        dc.setButtonsVisible({true});
        dc.Stat->click();
        QCOMPARE(stat.size(), 1);
    }

    void closingDisplayAsksBack()
    {
        DataCtrl dc;
        QSignalSpy back(&dc, &DataCtrl::comeMeBackToTab);
        dc.imgDisp.show();
        // Closing the separate window is taken as a request to put the display back, and must be
        // reported exactly once.
        dc.imgDisp.close();
        QCOMPARE(back.size(), 1);
    }

    void overlaysAreDrawn()
    {
        // Black image (one non-zero value, so all values set the range).
        DataCtrl dc;
        TDDataWL* d = makeData(60, 60, [](int x, int y) { return x == 59 && y == 59 ? 1 : 0; });
        auto* points = new AddInfo(POINTS, "Peaks");
        *points->points = {QPointF(40, 45)};
        auto* rects = new AddInfo(REGIONS, "Areas");
        *rects->regions = {QRectF(5, 5, 10, 10)};
        auto* areas = new AddInfo(REGIONS2, "CA");
        areas->areas->showBB = false;
        areas->areas->doPaint = true;
        areas->areas->minArea = 0;
        // The painted area includes (50, 10) and (51, 10); the second one is sampled at the end.
        areas->areas->addArea(50, 10);
        areas->areas->areas[0].addPoint(51, 10);
        d->addInfos = {points, rects, areas};
        dc.setData(d);
        dc.imgDisp.setRegion(QRectF(20, 30, 10, 10));
        // Puts the cross-hair on column 25 and row 50, which is why (25, 2) and (2, 50) are
        // sampled below.
        dc.noticedAt(25, 50);

        QTemporaryDir dir;
        const QString path = dir.filePath("view.png");
        // The display is never shown here: saving does its own drawing, with one picture pixel per
        // image pixel. Data positions can therefore be used directly as picture positions, and PNG
        // keeps the colours exact.
        dc.saveImg(path);
        QImage pic(path);
        QCOMPARE(pic.size(), QSize(60, 60));
        const QRgb overlay = qRgb(190, 190, 240);
        QCOMPARE(pic.pixel(40, 45), overlay);         // point cross
        // Two to the right and two down from the point: the arms of the cross are diagonal.
        QCOMPARE(pic.pixel(42, 47), overlay);
        QCOMPARE(pic.pixel(5, 8), overlay);           // listed rectangle edge
        QCOMPARE(pic.pixel(25, 2), qRgb(240, 255, 240)); // cross-hair
        QCOMPARE(pic.pixel(2, 50), qRgb(240, 255, 240));
        QCOMPARE(pic.pixel(20, 35), ColorBar::regionColor(1).rgb()); // current region
        QCOMPARE(pic.pixel(10, 20), qRgb(0, 0, 0));   // plain image
        // Painted area pixel: the overlay blended over black at alpha 50.
        const QRgb painted = pic.pixel(51, 10);
        // The overlay's blue is 240, and 240 * 50 / 255 is about 47. The wide limits leave room
        // for rounding in the blending.
        QVERIFY(qBlue(painted) > 20 && qBlue(painted) < 80);
    }

    void savedViewFollowsZoom()
    {
        // Left pixel black, right pixel white.
        DataCtrl dc;
        dc.setData(makeData(2, 1, [](int x, int) { return x; }));
        QTemporaryDir dir;
        const QString whole = dir.filePath("whole.png");
        dc.saveImg(whole);
        QImage pic(whole);
        QCOMPARE(pic.size(), QSize(2, 1));
        QCOMPARE(pic.pixel(0, 0), qRgb(0, 0, 0));
        QCOMPARE(pic.pixel(1, 0), qRgb(255, 255, 255));

        paintDisplay(dc);
        // Zooming about the right edge keeps that edge in place while the left one moves towards
        // it.
        const QPoint rightEdge(int(dc.imgDisp.coord()->sx1), dc.imgDisp.ImgDispA->height() / 2);
        for (int i = 0; i < 8; ++i)
            wheelOver(dc, rightEdge, 120);
        // Eight notches leave 2 * 0.9^8, about 0.86, of the width, so the shown part starts near
        // 1.14, inside the white pixel.
        QVERIFY(dc.shownPart().left() > 1);
        const QString zoomed = dir.filePath("zoomed.jpg");
        dc.saveImg(zoomed);
        pic = QImage(zoomed);
        // The saved size stays that of the whole image, however small the shown part is.
        QCOMPARE(pic.size(), QSize(2, 1));
        // JPEG is lossy, so the grey values are only required to be bright.
        QVERIFY(qGray(pic.pixel(0, 0)) > 200);
        QVERIFY(qGray(pic.pixel(1, 0)) > 200);
        // The display's own screen range is back.
        QCOMPARE(dc.imgDisp.coord()->sx1, rightEdge.x());
    }

    void saveButtonOpensDialog()
    {
        DataCtrl dc;
        dc.setData(makeData(3, 2, [](int x, int) { return x; }, "sample"));
        // click() returns while the dialog stays open, so the dialog can be found as a child of
        // the control and examined.
        dc.Save->click();
        auto* dialog = dc.findChild<QFileDialog*>();
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), QString("Img Save"));
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        QCOMPARE(dialog->nameFilters(), QStringList({"Img File (*.png *.jpg)", "Any (* *.*)"}));
        QVERIFY(dialog->selectedFiles().value(0).endsWith("/sample.png"));
        QTemporaryDir dir;
        const QString path = dir.filePath("chosen.png");
        // Stands in for the user's choice; the file is written by the time the signal has been
        // handled.
        emit dialog->fileSelected(path);
        QCOMPARE(QImage(path).size(), QSize(3, 2));
        dialog->hide();
    }

    void proposedNameStaysInTheFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "sample";
        // Qt takes a path that begins with a colon as a path into its resources, so the bare name
        // would not lead to the folder on disk.
        QTest::newRow("leading colon") << ":sample";
    }
    void proposedNameStaysInTheFolder()
    {
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString folder = QDir(dir.path()).absolutePath();
        // fileDialogDir is global. It is put back right after the click, before any check can
        // return early and leave the temporary folder set for later tests.
        const QString before = fileDialogDir;
        fileDialogDir = folder;
        DataCtrl dc;
        dc.setData(makeData(3, 2, [](int x, int) { return x; }, name));
        dc.Save->click();
        fileDialogDir = before;
        auto* dialog = dc.findChild<QFileDialog*>();
        QVERIFY(dialog);
        QCOMPARE(dialog->directory().absolutePath(), folder);
        // Return accepts the proposed name unchanged, so the file shows where the dialog itself
        // places it.
        QTest::keyClick(dialog->findChild<QLineEdit*>("fileNameEdit"), Qt::Key_Return);
        QCOMPARE(QImage(folder + "/" + name + ".png").size(), QSize(3, 2));
    }

    void failedSavesAreLoggedAndLeaveNoFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("no suffix") << "view" << "No picture format in the name [%1]";
        QTest::newRow("unknown format") << "view.nosuchformat" << "Cannot write image [%1]";
        QTest::newRow("missing folder") << "none/view.png" << "Cannot write image [%1]";
    }

    void failedSavesAreLoggedAndLeaveNoFile()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        DataCtrl dc;
        dc.setData(makeData(3, 3, [](int x, int) { return x; }));
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        {
            // The log exists only while saveImg runs, so messages from other steps are not
            // collected by it.
            MessageLog log;
            dc.saveImg(path);
        }
        QCOMPARE(capturedMessages(), QStringList{message.arg(path)});
        QVERIFY(!QFileInfo::exists(path));
        // The folder must be completely empty, which also rules out a half-written file under
        // another name.
        QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList());
    }

    void failedSaveKeepsOldFile()
    {
        DataCtrl dc;
        dc.setData(makeData(3, 3, [](int x, int) { return x; }));
        QTemporaryDir dir;
        const QString path = dir.filePath("old.nosuchformat");
        // The format is unknown, so the save must fail, and it has to do so without first emptying
        // the file that already stands at the target.
        QVERIFY(fixtures::writeFile(path, "old picture"));
        {
            MessageLog log;
            dc.saveImg(path);
        }
        QCOMPARE(capturedMessages().size(), 1);
        QCOMPARE(fileBytes(path), QByteArray("old picture"));
    }

    // A control without data must accept every action. Mouse positions are still reported, but the
    // read-out stays empty; for the calls after that, it is enough that they return.
    void withoutDataNothingHappens()
    {
        DataCtrl dc;
        QSignalSpy points(&dc, &DataCtrl::pointAt);
        QCOMPARE(dc.data(true), nullptr);
        paintDisplay(dc);
        moveOver(dc, QPoint(10, 10));
        QCOMPARE(points.size(), 1);
        QVERIFY(dc.imgDisp.Pos->text().isEmpty());
        dc.imgDisp.ScaleReset->click();
        dc.imgDisp.CBar->paintCBar();
        dc.imgDisp.setRegion(QRectF(0, 0, 1, 1));
        QCOMPARE(dc.imageWidth(), 0);
    }

    void attributeTable()
    {
        DataCtrl dc;
        // The second argument is what comes back for a key that has no entry; once the entry
        // exists, its value wins.
        QCOMPARE(dc.attrs.exactValue("RMap", "0"), QString("0"));
        dc.attrs.addEntry("RMap", "1", "");
        QCOMPARE(dc.attrs.exactValue("RMap", "0").toInt(), 1);
    }

private:
    // Uses the loaded raw image as the reference for the control's data. A failed check returns
    // only from this function, not from the test, so callers make it their last step.
    void checkConversion(const QString& path, const QString& name)
    {
        // Declared before the control and therefore destroyed after it, so the pointer passed to
        // setImg stays valid for the control's whole life.
        RawImg img;
        QVERIFY(img.load(path));
        DataCtrl dc;
        dc.setImg(&img);
        auto* d = qobject_cast<TDDataWL*>(dc.data(false));
        QVERIFY(d);
        QCOMPARE(d->name, name);
        QCOMPARE(d->level, 0);
        QCOMPARE(d->width, img.width);
        QCOMPARE(d->height, img.height);
        // These starting ends are part of the expected result: for an all-zero image the non-zero
        // pair is never updated, and the data must hold exactly 1e300 and -1e300.
        double minW0 = 1e300, maxW0 = -1e300, minWO0 = 1e300, maxWO0 = -1e300;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                const qint64 pos = x + qint64(y) * img.width;
                const double v = img.value(x, y);
                if (d->values[pos] != v || !d->valid[pos])
                    QFAIL(qPrintable(QString("pixel %1, %2 converted wrongly").arg(x).arg(y)));
                minW0 = std::min(minW0, v);
                maxW0 = std::max(maxW0, v);
                if (v != 0) {
                    minWO0 = std::min(minWO0, v);
                    maxWO0 = std::max(maxWO0, v);
                }
            }
        QCOMPARE(d->minW0, minW0);
        QCOMPARE(d->maxW0, maxW0);
        QCOMPARE(d->minWO0, minWO0);
        QCOMPARE(d->maxWO0, maxWO0);
        // The data(false) call above has already rendered the picture.
        QVERIFY(d->image);
    }
};

// Supplies main() with the application object that the widgets need. The moc file is included
// after it because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestDataCtrl)
#include "tst_DataCtrl.moc"
