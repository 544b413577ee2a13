/*
 * Checks how a ColorBar turns heights into colours, paints its scale and lets the mouse drag the
 * lo and hi handles. Each test gets a new 30 x 200 bar that has been painted once; the tests then
 * set fields or send mouse events and read back lo, hi, the signal counts and scalePixmap. Two
 * scales of height meet here: widget pixels for the mouse and colorOfH(), and the 600 rows of the
 * pixmap, so one widget pixel stands for three rows. Fields that are set directly show in the
 * pixmap only after paintCBar() or a drag repaints it.
 */
#include "ColorBar.h"
#include "ColorTables.h"

#include <QPainter>
#include <QtTest>

// Sent synchronously with the held buttons given by the caller, so a drag and a plain hover can be
// told apart.
static void sendMove(QWidget* w, QPoint pos, Qt::MouseButtons buttons)
{
    QMouseEvent e(QEvent::MouseMove, QPointF(pos), w->mapToGlobal(QPointF(pos)), Qt::NoButton,
                  buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// No range check: index must lie within the table. The indices used in these tests fit 766 times
// the fraction, cut to an integer, for example 766 * 0.995 = 762.17 gives 762.
static QColor hot(int index)
{
    return QColor(hotColors[index][0], hotColors[index][1], hotColors[index][2]);
}

class TestColorBar : public QObject {
    Q_OBJECT
private slots:
    // Must run before any data function, since gradient_data() already reads the table through
    // hot() while it builds its rows.
    void initTestCase() { initColorTables(); }

    // A 30 x 200 bar on the hot scale.
    void init()
    {
        bar.reset(new ColorBar);
        bar->resize(30, 200);
        // The bar is not shown, so no resize event redraws it for the new height; the scale is
        // painted explicitly.
        bar->paintCBar();
    }
    void cleanup() { bar.reset(); }

    void defaults()
    {
        QCOMPARE(bar->format, 4);
        QCOMPARE(bar->min, 0.0);
        QCOMPARE(bar->max, 1.0);
        QCOMPARE(bar->lo, 0.0);
        QCOMPARE(bar->hi, 1.0);
        QVERIFY(!bar->dragging);
        // The pixmap has a fixed size that does not follow the 30 x 200 widget.
        QCOMPARE(bar->scalePixmap.size(), QSize(20, 600));
    }

    void colorOfH_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("h");
        QTest::addColumn<QColor>("color");
        QTest::newRow("hot bottom") << 4 << 0 << QColor(0, 0, 0);
        // h counts up from the bottom in widget pixels, so 100 of 200 is the fraction 0.5 and
        // gives index 383 of the hot scale.
        QTest::newRow("hot middle") << 5 << 100 << QColor(255, 128, 0);
        QTest::newRow("RGB888 middle") << 13 << 100 << QColor(255, 128, 0);
        QTest::newRow("hot top") << 4 << 200 << QColor(255, 255, 255);
        QTest::newRow("above the top") << 13 << 260 << QColor(255, 255, 255);
        QTest::newRow("below the bottom") << 13 << -5 << QColor(0, 0, 0);
        QTest::newRow("grey middle") << 24 << 100 << QColor(128, 128, 128);
        QTest::newRow("grey top") << 24 << 200 << QColor(255, 255, 255);
        // A format outside the handled ones gives black at any height that would otherwise be
        // coloured.
        QTest::newRow("other format") << 7 << 100 << QColor(0, 0, 0);
    }
    void colorOfH()
    {
        QFETCH(int, format);
        QFETCH(int, h);
        QFETCH(QColor, color);
        bar->format = format;
        QCOMPARE(bar->colorOfH(h), color);
    }

    // Pixmap row r shows h = int(200 / 600 x (599 - r)); the hi handle line
    // covers row 0 and the lo line (row 600) lies below the pixmap.
    void gradient_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("row");
        QTest::addColumn<QColor>("color");
        QTest::newRow("bottom") << 4 << 599 << QColor(0, 0, 0);
        // Row 1 gives h = int(598 / 3) = 199 and so the fraction 0.995. For row 300, h = int(299 /
        // 3) = 99, and 766 * 0.495 = 379.17 gives 379.
        QTest::newRow("just below the top") << 4 << 1 << hot(762);
        QTest::newRow("middle") << 13 << 300 << hot(379);
        QTest::newRow("hi line") << 4 << 0 << QColor(0, 192, 255);
        QTest::newRow("grey bottom") << 24 << 599 << QColor(0, 0, 0);
        QTest::newRow("grey just below the top") << 24 << 1 << QColor(254, 254, 254);
    }
    void gradient()
    {
        QFETCH(int, format);
        QFETCH(int, row);
        QFETCH(QColor, color);
        bar->format = format;
        bar->paintCBar();
        const QImage image = bar->scalePixmap.toImage();
        // The first and last columns are both checked, so the gradient and the handle line have to
        // fill the whole width of 20.
        QCOMPARE(image.pixelColor(0, row), color);
        QCOMPARE(image.pixelColor(19, row), color);
    }

    void handleLines()
    {
        bar->lo = 0.25;
        bar->hi = 0.75;
        bar->paintCBar();
        const QImage image = bar->scalePixmap.toImage();
        const QColor line(0, 192, 255);
        // A handle at fraction f lies in row 600 * (1 - f): 0.25 gives row 450 and 0.75 gives row
        // 150. The line is one row thick, so row 451 already shows the scale.
        QCOMPARE(image.pixelColor(3, 450), line);
        QCOMPARE(image.pixelColor(3, 150), line);
        QVERIFY(image.pixelColor(3, 451) != line);
        // Below lo the scale shows its first colour, above hi its last.
        QCOMPARE(image.pixelColor(3, 470), QColor(0, 0, 0));
        // Row 120 has h = int(479 / 3) = 159, the fraction 0.795 and thus above hi; row 470 above
        // has h = 43, the fraction 0.215 and thus below lo.
        QCOMPARE(image.pixelColor(3, 120), QColor(255, 255, 255));
    }

    void shownStretched()
    {
        const QImage shown = bar->grab().toImage();
        QCOMPARE(shown.size(), QSize(30, 200));
        QCOMPARE(shown.pixelColor(15, 199), QColor(0, 0, 0));
        // Widget row 150 covers pixmap rows 450 to 452, of which 451 is the middle one; column 15
        // of 30 likewise matches column 10 of 20.
        QCOMPARE(shown.pixelColor(15, 150), bar->scalePixmap.toImage().pixelColor(10, 451));
    }

    void pressPicksTheNearerHandle_data()
    {
        QTest::addColumn<int>("y");
        QTest::addColumn<bool>("dragging");
        QTest::addColumn<bool>("lowHandle");
        // A press at y stands for the fraction 1 - y / 200, so 140 is 0.3. The handles start at 0
        // and 1, which puts 0.5 equally far from both; no drag starts and lowHandle stays true.
        QTest::newRow("30 % picks lo") << 140 << true << true;
        QTest::newRow("70 % picks hi") << 60 << true << false;
        QTest::newRow("50 % picks none") << 100 << false << true;
    }
    void pressPicksTheNearerHandle()
    {
        QFETCH(int, y);
        QFETCH(bool, dragging);
        QFETCH(bool, lowHandle);
        QSignalSpy updated(bar.get(), &ColorBar::cBarUpdated);
        QTest::mousePress(bar.get(), Qt::RightButton, Qt::NoModifier, QPoint(10, y));
        QCOMPARE(bar->dragging, dragging);
        QCOMPARE(bar->lowHandle, lowHandle);
        // The press is reported even when it picks no handle.
        QCOMPARE(updated.count(), 1);
        sendMove(bar.get(), QPoint(10, 20), Qt::RightButton);
        // The move to y 20 stands for 0.9 and may change only the picked handle; without a drag
        // both keep their defaults.
        QCOMPARE(bar->lo, dragging && lowHandle ? 0.9 : 0.0);
        QCOMPARE(bar->hi, dragging && !lowHandle ? 0.9 : 1.0);
        QTest::mouseRelease(bar.get(), Qt::RightButton, Qt::NoModifier, QPoint(10, 20));
        QVERIFY(!bar->dragging);
    }

    void dragSignals()
    {
        QSignalSpy updated(bar.get(), &ColorBar::cBarUpdated),
            updating(bar.get(), &ColorBar::cBarUpdating);
        sendMove(bar.get(), QPoint(10, 180), Qt::NoButton);
        QCOMPARE(updating.count(), 0);
        QTest::mousePress(bar.get(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 190));
        sendMove(bar.get(), QPoint(10, 170), Qt::LeftButton);
        sendMove(bar.get(), QPoint(10, 150), Qt::LeftButton);
        QCOMPARE(updating.count(), 2);
        // One signal from the press and one from each of the two moves. Every drag move emits both
        // signals, while the hover before the press emitted neither.
        QCOMPARE(updated.count(), 3);
        QCOMPARE(bar->lo, 0.25);
        QTest::mouseRelease(bar.get(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 150));
        QCOMPARE(updated.count(), 4);
        QVERIFY(!bar->dragging);
        // After the release the bar must ignore the cursor, so lo stays at 0.25 although y 100
        // would mean 0.5.
        sendMove(bar.get(), QPoint(10, 100), Qt::NoButton);
        QCOMPARE(bar->lo, 0.25);
        QCOMPARE(updating.count(), 2);
    }

    // While lo is dragged with the range 10 ... 20, the middle of the scale
    // reads the handle's value 12.5.
    void dragLabel()
    {
        bar->min = 10;
        bar->max = 20;
        QTest::mousePress(bar.get(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 190));
        sendMove(bar.get(), QPoint(10, 150), Qt::LeftButton);
        QVERIFY(bar->dragging);
        // Taken before the release, since the label belongs to the drag in progress.
        const QImage dragged = bar->scalePixmap.toImage();

        // A second bar with the same size and values but no drag gives the scale without a label.
        // Adding the label by hand must then reproduce the dragged picture pixel for pixel, so its
        // position, angle, font and colour are all pinned down.
        ColorBar still;
        still.resize(30, 200);
        still.min = 10;
        still.max = 20;
        still.lo = 0.25;
        still.paintCBar();
        QVERIFY(still.scalePixmap.toImage() != dragged);
        QPixmap labelled = still.scalePixmap;
        {
            // The inner scope ends the painter before labelled is converted to an image. Painting
            // on the copy leaves still.scalePixmap as it was.
            QPainter p(&labelled);
            p.setPen(QColor(0, 255, 192));
            DrawText text;
            text.drawRotated(&p, 90, QRectF(10, 300, 95, 20), QFont(), 130, 1, "12.5", 10,
                             false, QColor());
        }
        QCOMPARE(labelled.toImage(), dragged);
        QTest::mouseRelease(bar.get(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 150));
    }

    void loAboveHiInvertsTheScale()
    {
        bar->hi = 0.5;
        // y 190 is the fraction 0.05, which is nearer to lo at 0 than to hi at 0.5.
        QTest::mousePress(bar.get(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 190));
        sendMove(bar.get(), QPoint(10, 40), Qt::LeftButton);
        QTest::mouseRelease(bar.get(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 40));
        QCOMPARE(bar->lo, 0.8);
        const QImage image = bar->scalePixmap.toImage();
        // With lo 0.8 and hi 0.5 the bottom row has (0 - 0.8) / (0.5 - 0.8), about 2.67, and gets
        // the last colour. Row 110 has the fraction 0.815, which gives -0.05 and the first colour.
        QCOMPARE(image.pixelColor(3, 599), QColor(255, 255, 255));
        QCOMPARE(image.pixelColor(3, 110), QColor(0, 0, 0));
    }

    void dragPastTheTop()
    {
        QTest::mousePress(bar.get(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        sendMove(bar.get(), QPoint(10, -20), Qt::LeftButton);
        QTest::mouseRelease(bar.get(), Qt::LeftButton, Qt::NoModifier, QPoint(10, -20));
        // The handle is not held within 0 ... 1: y -20 gives 1 + 20 / 200. The top of the bar then
        // lies at 1 / 1.1 = 0.909 of the scale, which is index 696, short of white.
        QCOMPARE(bar->hi, 1.1);
        QVERIFY(bar->colorOfH(200) != QColor(255, 255, 255));
        QCOMPARE(bar->colorOfH(200), hot(696));
    }

    // Without height the scale cannot be drawn; owners still hear of the change.
    void zeroHeight()
    {
        const QImage before = bar->scalePixmap.toImage();
        bar->resize(30, 0);
        // Another format is set so that a redraw would be visible as a grey scale in the
        // comparison with before.
        bar->format = 24;
        QSignalSpy updated(bar.get(), &ColorBar::cBarUpdated);
        bar->paintCBar();
        QCOMPARE(updated.count(), 1);
        QCOMPARE(bar->scalePixmap.toImage(), before);
        QCOMPARE(bar->colorOfH(0), QColor(0, 0, 0));
        // Called directly, as a widget without height has no pixel to click; no handle may be
        // picked from a position divided by 0.
        bar->onMousePressed();
        QVERIFY(!bar->dragging);
    }

    void regionColor_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QColor>("color");
        QTest::newRow("0") << 0 << QColor(255, 243, 162);
        QTest::newRow("1") << 1 << QColor(211, 255, 241);
        QTest::newRow("2") << 2 << QColor(255, 192, 192);
        QTest::newRow("3") << 3 << QColor(230, 192, 192);
        // Kinds outside 0 ... 3 give an invalid QColor, which does not compare equal to black.
        QTest::newRow("4") << 4 << QColor();
        QTest::newRow("-1") << -1 << QColor();
    }
    void regionColor()
    {
        QFETCH(int, kind);
        QFETCH(QColor, color);
        QCOMPARE(ColorBar::regionColor(kind), color);
    }

    // A bar laid out after construction redraws its scale for its new height,
    // so the gradient is not left in the few steps of its first height.
    void resizeRedrawsScale()
    {
        ColorBar bar;
        bar.resize(20, 30);
        bar.show();
        // Only a shown window gets its resize events as they happen, so the test waits until it is
        // on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        bar.resize(20, 600);
        // The window system may apply the new size later, hence the retrying comparison.
        QTRY_COMPARE(bar.height(), 600);
        const QImage scale = bar.scalePixmap.toImage();
        // At height 600 one row is one unit of h, so row 599 - h shows exactly h. Left at its
        // first height of 30, the scale would have steps of 20 rows.
        for (int h : {0, 10, 200, 300, 333})
            QCOMPARE(QColor(scale.pixel(3, 599 - h)), bar.colorOfH(h));
    }

private:
    std::unique_ptr<ColorBar> bar;
};

// The tests use widgets and pixmaps, which need the QApplication that this macro creates.
QTEST_MAIN(TestColorBar)
#include "tst_ColorBar.moc"
