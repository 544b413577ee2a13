/*
 * Drives a ChCoord through mouse and wheel events sent to the DispA widget that holds it, and
 * compares the resulting ranges with values worked out from the pixel distances. Before each test,
 * and each row of a data-driven test, init() builds a new widget with a known surface and range,
 * so no test depends on another. Events go to disp, its coord changes rx0 ... ry1 and in some
 * cases hx0 ... hy1, and signal spies count what was emitted. The comparisons go through ranges()
 * and fuzzyEqual(), since the limits are the result of floating-point scaling.
 */
#include "DispA.h"

#include <QPainter>
#include <QtTest>

#include <cmath>
#include <limits>

struct Ranges {
    double x0, x1, y0, y1;
};

// Takes a snapshot by value, so a result kept from before an event does not change with c.
static Ranges ranges(const ChCoord& c)
{
    return {c.rx0, c.rx1, c.ry0, c.ry1};
}

// qFuzzyCompare is relative, about 1 part in 10^12, and so fails for nearly equal values around 0.
// Adding 100 to both sides turns it into an absolute tolerance of about 1e-10, which suits limits
// such as 0 and -0.8 but would fail again for limits near -100.
static bool fuzzyEqual(const Ranges& a, const Ranges& b)
{
    return qFuzzyCompare(a.x0 + 100, b.x0 + 100) && qFuzzyCompare(a.x1 + 100, b.x1 + 100)
        && qFuzzyCompare(a.y0 + 100, b.y0 + 100) && qFuzzyCompare(a.y1 + 100, b.y1 + 100);
}

// A move has no button that caused it, hence the fixed NoButton; the buttons held during a drag go
// in buttons. sendEvent() delivers synchronously, so the handlers have run when this returns and
// the caller can check at once.
static void sendMove(QWidget* w, QPoint pos, Qt::MouseButtons buttons = Qt::NoButton)
{
    QMouseEvent e(QEvent::MouseMove, QPointF(pos), w->mapToGlobal(QPointF(pos)), Qt::NoButton,
                  buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// deltaY is the vertical angle delta in eighths of a degree, so 120 is one notch of a common
// wheel. The pixel delta stays null, which leaves the angle as the only source of movement.
static void sendWheel(QWidget* w, QPoint pos, int deltaY)
{
    QWheelEvent e(QPointF(pos), w->mapToGlobal(QPointF(pos)), QPoint(), QPoint(0, deltaY),
                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w, &e);
}

class TestChCoord : public QObject {
    Q_OBJECT
private slots:
    // A 300 x 200 surface (x 0 ... 299, y 199 ... 0) showing x 0 ... 10 and
    // y 0 ... 20.
    void init()
    {
        disp.reset(new DispA);
        disp->resize(300, 200);
        // The widget is never shown, so its resize event is still pending; grab() lays it out and
        // renders it at 300 x 200 before the range is set.
        disp->grab();
        disp->coord.setRealRange(0, 0, 10, 20, 0);
    }
    void cleanup() { disp.reset(); }

    void setRealRangeWithMargin()
    {
        ChCoord& c = disp->coord;
        // The arguments run x0, y0, x1, y1, then the margin in percent of each span: 5 % of 10
        // widens x by 0.5 on both sides, 5 % of 20 widens y by 1.
        c.setRealRange(0, 0, 10, 20, 5);
        QVERIFY(fuzzyEqual(ranges(c), {-0.5, 10.5, -1, 21}));
        QVERIFY(fuzzyEqual({c.hx0, c.hx1, c.hy0, c.hy1}, {-0.5, 10.5, -1, 21}));
        QVERIFY(c.xSet);
        QVERIFY(c.ySet);
    }

    void conversions()
    {
        const ChCoord& c = disp->coord;
        QCOMPARE(c.toScreenX(5), 149.5);
        // Screen y grows downwards, so 5 of 20 lies a quarter of the way up from 199: 199 - 0.25 *
        // 199 = 149.25.
        QCOMPARE(c.toScreenY(5), 149.25);
        QCOMPARE(c.toRealY(199), 0.0);
        QCOMPARE(c.toRealX(299), 10.0);
        QCOMPARE(c.toRealX(c.toScreenX(3.7)), 3.7);
    }

    void margins()
    {
        ChCoord& c = disp->coord;
        // The expected frame leaves 10 % at the left and bottom and 5 % at the right and top, cut
        // to whole pixels: 29.9 gives 29, 299 - 14 = 285, 199 - 19 = 180 and 9.95 gives 9.
        c.applyMargins();
        QCOMPARE(c.mx0, 29.0);
        QCOMPARE(c.mx1, 285.0);
        QCOMPARE(c.my0, 180.0);
        QCOMPARE(c.my1, 9.0);
    }

    // An empty or non-finite range would make every coordinate infinite: such
    // an axis keeps the range it had.
    void emptyRangeKeepsThePrevious()
    {
        ChCoord& c = disp->coord;
        // The two axes are judged separately: x from 5 to 5 is empty and stays 0 ... 10, while y
        // takes 0 ... 8 widened by 10 % of 8, which is 0.8.
        c.setRealRange(5, 0, 5, 8, 10);
        QVERIFY(fuzzyEqual(ranges(c), {0, 10, -0.8, 8.8}));
        // Now x is valid and becomes 1 ... 2, and the NaN upper limit leaves y at the range of the
        // previous call.
        c.setRealRange(1, 3, 2, std::numeric_limits<double>::quiet_NaN(), 0);
        QVERIFY(fuzzyEqual(ranges(c), {1, 2, -0.8, 8.8}));
        c.clearScale();
        QVERIFY(!c.xSet);
        QVERIFY(std::isfinite(c.toScreenX(3)));
        QVERIFY(std::isfinite(c.toRealY(3)));
        // A surface without width or height must not cause a division by zero in the conversion
        // back to real values either.
        c.setScreenRect(4, 4, 4, 4);
        QVERIFY(std::isfinite(c.toRealX(4)));
    }

    void pan_data()
    {
        QTest::addColumn<int>("panCode");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("mods");
        QTest::addColumn<bool>("pans");
        QTest::newRow("shift left") << 1 << int(Qt::LeftButton) << int(Qt::ShiftModifier) << true;
        QTest::newRow("plain left") << 1 << int(Qt::LeftButton) << 0 << false;
        // The rows with the right button hold Shift, because a plain right drag zooms to a box, as
        // zoomBox() checks, and would change the range even where no pan is expected.
        QTest::newRow("shift right") << 1 << int(Qt::RightButton) << int(Qt::ShiftModifier) << false;
        QTest::newRow("code 9 shift right") << 9 << int(Qt::RightButton) << int(Qt::ShiftModifier) << true;
        QTest::newRow("code 9 shift left") << 9 << int(Qt::LeftButton) << int(Qt::ShiftModifier) << false;
        QTest::newRow("code 4 shift control") << 4 << int(Qt::LeftButton)
                                              << int(Qt::ShiftModifier | Qt::ControlModifier) << true;
        // The recorder stops recording moves after a press with Alt.
        QTest::newRow("code 3 alt") << 3 << int(Qt::LeftButton) << int(Qt::AltModifier) << false;
        QTest::newRow("code 16 middle") << 16 << int(Qt::MiddleButton) << 0 << true;
    }
    void pan()
    {
        QFETCH(int, panCode);
        QFETCH(int, button);
        QFETCH(int, mods);
        QFETCH(bool, pans);
        ChCoord& c = disp->coord;
        c.panCode = panCode;
        QSignalSpy updated(&c, &ChCoord::updated);
        const Qt::MouseButton b = Qt::MouseButton(button);
        QTest::mousePress(disp.get(), b, Qt::KeyboardModifiers(mods), QPoint(100, 100));
        // The button has to be passed as held, otherwise the move would look like hovering and not
        // like a drag.
        sendMove(disp.get(), QPoint(130, 80), b);
        QTest::mouseRelease(disp.get(), b, Qt::KeyboardModifiers(mods), QPoint(130, 80));
        // The content follows the cursor: 30 pixels right, 20 up.
        const double dx = pans ? -30 * 10.0 / 299 : 0, dy = pans ? -20 * 20.0 / 199 : 0;
        QVERIFY(fuzzyEqual(ranges(c), {dx, 10 + dx, dy, 20 + dy}));
        // Panning moves only the shown range; hx0 ... hy1 keep the range set in init(). A box zoom
        // differs and changes both.
        QVERIFY(fuzzyEqual({c.hx0, c.hx1, c.hy0, c.hy1}, {0, 10, 0, 20}));
        // Press and release account for two signals whether or not anything pans; the move adds
        // the third only if it pans.
        QCOMPARE(updated.count(), pans ? 3 : 2);
    }

    void zoomBox_data()
    {
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<QPoint>("release");
        QTest::addColumn<int>("mods");
        QTest::addColumn<bool>("zooms");
        QTest::addColumn<bool>("yTurned");
        QTest::newRow("upper left to lower right") << QPoint(50, 40) << QPoint(200, 150) << 0 << true << false;
        QTest::newRow("lower right to upper left") << QPoint(200, 150) << QPoint(50, 40) << 0 << true << false;
        // Dragging along this diagonal turns the y axis over, while both directions of the other
        // diagonal give the same upright range.
        QTest::newRow("lower left to upper right") << QPoint(50, 150) << QPoint(200, 40) << 0 << true << true;
        QTest::newRow("with shift") << QPoint(50, 40) << QPoint(200, 150) << int(Qt::ShiftModifier) << false << false;
        QTest::newRow("click") << QPoint(50, 40) << QPoint(50, 40) << 0 << false << false;
        QTest::newRow("no width") << QPoint(50, 40) << QPoint(50, 150) << 0 << false << false;
        QTest::newRow("no height") << QPoint(50, 40) << QPoint(200, 40) << 0 << false << false;
    }
    void zoomBox()
    {
        QFETCH(QPoint, press);
        QFETCH(QPoint, release);
        QFETCH(int, mods);
        QFETCH(bool, zooms);
        QFETCH(bool, yTurned);
        ChCoord& c = disp->coord;
        QSignalSpy updated(&c, &ChCoord::updated);
        const Qt::KeyboardModifiers m(mods);
        QTest::mousePress(disp.get(), Qt::RightButton, m, press);
        // No move is sent between press and release, so the release position alone must complete
        // the box.
        QTest::mouseRelease(disp.get(), Qt::RightButton, m, release);
        // The two signals also come when the box is rejected, so listeners cannot take updated as
        // proof of a changed range.
        QCOMPARE(updated.count(), 2);
        if (!zooms) {
            QVERIFY(fuzzyEqual(ranges(c), {0, 10, 0, 20}));
            return;
        }
        // The rows that zoom all span x 50 ... 200 and y 40 ... 150, so one set of limits serves
        // them: x is about 1.67 ... 6.69 and y about 4.92 ... 15.98.
        const double xl = 50 * 10.0 / 299, xr = 200 * 10.0 / 299;
        const double yLow = (199 - 150) * 20.0 / 199, yHigh = (199 - 40) * 20.0 / 199;
        const Ranges want = yTurned ? Ranges{xl, xr, yHigh, yLow} : Ranges{xl, xr, yLow, yHigh};
        QVERIFY(fuzzyEqual(ranges(c), want));
        QVERIFY(fuzzyEqual({c.hx0, c.hx1, c.hy0, c.hy1}, want));
    }

    void wheelZoom_data()
    {
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<int>("delta");
        QTest::addColumn<bool>("zoomX");
        QTest::addColumn<bool>("zoomY");
        QTest::newRow("in at centre") << QPoint(150, 100) << 120 << true << true;
        QTest::newRow("out at centre") << QPoint(150, 100) << -120 << true << true;
        // Near the top or bottom edge only x zooms and near the left edge only y; where the bottom
        // and left bands meet, both do.
        QTest::newRow("bottom band") << QPoint(150, 195) << 120 << true << false;
        QTest::newRow("top band") << QPoint(150, 5) << 120 << true << false;
        QTest::newRow("left band") << QPoint(5, 100) << 120 << false << true;
        QTest::newRow("bottom left corner") << QPoint(5, 195) << 120 << true << true;
    }
    void wheelZoom()
    {
        QFETCH(QPoint, pos);
        QFETCH(int, delta);
        QFETCH(bool, zoomX);
        QFETCH(bool, zoomY);
        ChCoord& c = disp->coord;
        QSignalSpy updated(&c, &ChCoord::updated);
        sendMove(disp.get(), pos);
        // Read before the wheel event, because zooming changes the range that toRealX() and
        // toRealY() convert with.
        const double cx = c.toRealX(pos.x()), cy = c.toRealY(pos.y());
        sendWheel(disp.get(), pos, delta);
        QCOMPARE(updated.count(), 1);
        const double f = delta > 0 ? 1 / 1.1 : 1.1;
        const double fx = zoomX ? f : 1, fy = zoomY ? f : 1;
        // Each limit keeps its direction from the cursor and has its distance scaled by f. At
        // pixel 150, cx is about 5.017, so one notch in gives x of about 0.456 ... 9.547, a span
        // of 10 / 1.1.
        const Ranges want{cx - cx * fx, cx + (10 - cx) * fx, cy - cy * fy, cy + (20 - cy) * fy};
        QVERIFY(fuzzyEqual(ranges(c), want));
        // The point under the cursor stays where it is.
        QVERIFY(qFuzzyCompare(c.toRealX(pos.x()) + 100, cx + 100));
        QVERIFY(qFuzzyCompare(c.toRealY(pos.y()) + 100, cy + 100));
    }

    void stepZeroNarrows()
    {
        ChCoord& c = disp->coord;
        // wheelMoved() takes no position, so the cursor is placed first. Pixel (0, 199) is the
        // real point (0, 0), which fixes the lower limits and lets only the upper ones shrink.
        sendMove(disp.get(), QPoint(0, 199));
        c.wheelMoved(0);
        QVERIFY(fuzzyEqual(ranges(c), {0, 10 / 1.1, 0, 20 / 1.1}));
    }

    void halfNotchesDoNotZoom()
    {
        ChCoord& c = disp->coord;
        QSignalSpy updated(&c, &ChCoord::updated);
        sendWheel(disp.get(), QPoint(150, 100), 60);
        QCOMPARE(updated.count(), 0);
        QVERIFY(fuzzyEqual(ranges(c), {0, 10, 0, 20}));
        sendWheel(disp.get(), QPoint(150, 100), -60);
        QCOMPARE(updated.count(), 0);
        // A plain running sum would stand at 60 - 60 - 60 = -60 here and not zoom. The expected
        // zoom needs the change of direction to drop the pending +60, so that the two steps down
        // add up to a full notch.
        sendWheel(disp.get(), QPoint(150, 100), -60);
        QCOMPARE(updated.count(), 1);
        QVERIFY(c.rx1 - c.rx0 > 10);
    }

    void wheelDisabled()
    {
        ChCoord& c = disp->coord;
        c.zoomEnabled = false;
        QSignalSpy updated(&c, &ChCoord::updated);
        sendWheel(disp.get(), QPoint(150, 100), 120);
        QCOMPARE(updated.count(), 0);
        QVERIFY(fuzzyEqual(ranges(c), {0, 10, 0, 20}));
    }

    void detachedDoesNothing()
    {
        ChCoord& c = disp->coord;
        c.setMouseC(nullptr);
        QCOMPARE(c.mouse, nullptr);
        QSignalSpy updated(&c, &ChCoord::updated), now(&c, &ChCoord::nowPos);
        QTest::mousePress(disp.get(), Qt::RightButton, Qt::NoModifier, QPoint(50, 40));
        QTest::mouseRelease(disp.get(), Qt::RightButton, Qt::NoModifier, QPoint(200, 150));
        sendWheel(disp.get(), QPoint(150, 100), 120);
        // The slots are also called directly, since they must cope with a null mouse even when no
        // event leads to them.
        c.wheelMoved(1);
        c.mMoved();
        c.mReleased();
        c.mPressed();
        c.mDClicked();
        QCOMPARE(updated.count(), 0);
        QCOMPARE(now.count(), 0);
        QVERIFY(fuzzyEqual(ranges(c), {0, 10, 0, 20}));
    }

    void nowPosReportsRealCoordinates()
    {
        ChCoord& c = disp->coord;
        QSignalSpy now(&c, &ChCoord::nowPos);
        // The last pixel in x and the lowest in y, which stand for exactly 10 and 0.
        sendMove(disp.get(), QPoint(299, 199));
        QCOMPARE(now.count(), 1);
        QCOMPARE(now.at(0).at(0).toDouble(), 10.0);
        QCOMPARE(now.at(0).at(1).toDouble(), 0.0);
    }

    void drawFrame()
    {
        ChCoord& c = disp->coord;
        c.applyMargins();
        QImage image(300, 200, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter p(&image);
        p.setPen(Qt::white);
        c.drawFrame(&p);
        // Ends painting on the image before its pixels are read.
        p.end();
        const QColor white(Qt::white), black(Qt::black);
        QCOMPARE(image.pixelColor(29, 100), white);
        QCOMPARE(image.pixelColor(285, 100), white);
        QCOMPARE(image.pixelColor(150, 180), white);
        QCOMPARE(image.pixelColor(150, 9), white);
        QCOMPARE(image.pixelColor(150, 100), black);
        // One pixel outside the left edge at 29, so a frame line that is shifted or too thick
        // fails.
        QCOMPARE(image.pixelColor(28, 100), black);
    }

private:
    // Owns the widget and with it the coord that the tests hold by reference; such references end
    // with cleanup().
    std::unique_ptr<DispA> disp;
};

// Widgets need a QApplication, which this macro creates. The moc file is included below because
// the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestChCoord)
#include "tst_ChCoord.moc"
