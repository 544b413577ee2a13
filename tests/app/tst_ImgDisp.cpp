/*
 * Drives an image display with synthetic mouse, wheel and button events and checks its regions,
 * zoom, colour scale, read-outs and signals. Fixture sizes the surface so that, at the reset
 * scale, mouse positions read directly as data coordinates. Events go straight to the surface, and
 * their effect is seen in the display's signals and in the ranges of its coordinate mapper. The
 * region state is 0 without a region, 1 during a plain left drag and 2 once the region is
 * complete. Tests build their own display, but the default colour scale is global and has to be
 * restored.
 */
#include "ImgDisp.h"

#include "ChCoord.h"
#include "ColorBar.h"
#include "ColorTables.h"
#include "DispA.h"
#include "Globals.h"
#include "MouseC.h"

#include <QtTest>

// Allows keyboard modifiers to be a column of a test data table.
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

namespace {

// Image size; the surface is one pixel larger each way, so that after a
// scale reset a surface pixel (x, y) is the data point (x, y).
constexpr int kW = 100;
constexpr int kH = 80;

// A shown display at the reset scale, with helpers that imitate one mouse button at a time. A move
// reports the button of the last press as held until the release, so the order of the calls
// matters.
struct Fixture {
    Fixture()
    {
        // Fixed before the window is shown, so the layout cannot give the surface another size and
        // break the match of pixels and data points.
        disp.ImgDispA->setFixedSize(kW + 1, kH + 1);
        disp.show();
        QVERIFY(QTest::qWaitForWindowExposed(&disp));
        // The size comes before the reset, which fits the shown part to the whole image.
        disp.setImageSize(kW, kH);
        disp.resetScale();
        // The surface sets its mapper's screen range when it paints.
        disp.ImgDispA->repaint();
    }

    // Follows Qt's convention: button is the one that changed and held is the state after the
    // event. A release therefore holds nothing, and a move has no changed button but carries the
    // one pressed before.
    void mouse(QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton
                                      : type == QEvent::MouseMove        ? heldButtons
                                                                         : Qt::MouseButtons(button);
        if (type == QEvent::MouseButtonPress)
            heldButtons = button;
        if (type == QEvent::MouseButtonRelease)
            heldButtons = Qt::NoButton;
        QMouseEvent e(type, QPointF(at), disp.ImgDispA->mapToGlobal(QPointF(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : button, held, mods);
        // Delivered synchronously, so tests can check the display's state right after the call.
        QCoreApplication::sendEvent(disp.ImgDispA, &e);
    }
    void press(QPoint at, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {})
    {
        mouse(QEvent::MouseButtonPress, at, b, m);
    }
    void move(QPoint at, Qt::KeyboardModifiers m = {}) { mouse(QEvent::MouseMove, at, Qt::NoButton, m); }
    void release(QPoint at, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {})
    {
        mouse(QEvent::MouseButtonRelease, at, b, m);
    }
    void drag(QPoint from, QPoint to)
    {
        press(from);
        move(to);
        release(to);
    }
    void wheel(QPoint at, int angle)
    {
        // Zooming works around the last recorded mouse position, so the cursor is moved to the
        // spot before the wheel turns.
        move(at);
        QWheelEvent e(QPointF(at), disp.ImgDispA->mapToGlobal(QPointF(at)), QPoint(),
                      QPoint(0, angle), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(disp.ImgDispA, &e);
    }
    // The rectangle merely carries two corners and is not normalised. After a reset it runs from
    // (0, 80) to (100, 0), so its height is negative, and a flipped y axis would show up in a
    // comparison.
    QRectF mapperRanges() const
    {
        const ChCoord* c = disp.coord();
        return QRectF(QPointF(c->rx0, c->ry0), QPointF(c->rx1, c->ry1));
    }
    QStringList regionTexts() const
    {
        QStringList texts;
        for (int i = 0; i < disp.Regions->count(); ++i)
            texts << disp.Regions->itemText(i);
        return texts;
    }

    ImgDisp disp;
    Qt::MouseButtons heldButtons;
};

// The bar's handle lines and labels are coloured on either scale, so the
// scale is told by what most of its pixels are.
bool isGrey(const QImage& img)
{
    int coloured = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            // A pixel counts as coloured unless red, green and blue are equal; the bool adds 0 or
            // 1.
            coloured += c.red() != c.green() || c.green() != c.blue();
        }
    // Up to a fifth of the pixels may be coloured: a bar of 20 by 100 pixels counts as grey with
    // fewer than 400 of them.
    return coloured < img.width() * img.height() / 5;
}

} // namespace

class TestImgDisp : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { initColorTables(); }

    void construction()
    {
        Fixture d;
        QCOMPARE(d.disp.windowTitle(), QString("Frame"));
        QVERIFY(d.disp.AdditionalLayoutFrame->isHidden());
        QCOMPARE(d.disp.regionState(), 0);
        QCOMPARE(d.disp.region(), QRectF());
        QVERIFY(d.disp.Pos->text().isEmpty());
        QVERIFY(d.disp.Region->text().isEmpty());
        QCOMPARE(d.disp.Regions->count(), 0);
        // The mapper is detached from the recorder: a Shift drag does not pan.
        QCOMPARE(d.disp.coord()->mouse, nullptr);
        d.press({10, 10}, Qt::LeftButton, Qt::ShiftModifier);
        d.move({40, 30});
        d.release({40, 30}, Qt::LeftButton, Qt::ShiftModifier);
        QCOMPARE(d.mapperRanges(), QRectF(QPointF(0, kH), QPointF(kW, 0)));
    }

    // Builds the display without Fixture, whose fixed surface size would keep the layout from
    // stretching the surface.
    void layout()
    {
        ImgDisp disp;
        disp.resize(640, 520);
        disp.show();
        QVERIFY(QTest::qWaitForWindowExposed(&disp));
        // The surface takes the free room; the bar stays narrow on its right.
        QVERIFY(disp.CBar->width() >= 20);
        QVERIFY(disp.CBar->width() < 100);
        QVERIFY(disp.ImgDispA->width() > 400);
        QCOMPARE(disp.CBar->geometry().left() > disp.ImgDispA->geometry().right(), true);
        QVERIFY(disp.ImgDispA->geometry().top() > disp.ScaleReset->geometry().bottom());
    }

    // Only a left drag without modifiers makes a region. The last column is the number of move
    // signals expected, which differs from 1 under Alt alone.
    void leftDrag_data()
    {
        QTest::addColumn<Qt::KeyboardModifiers>("mods");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("newRegions");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("moves");
        QTest::newRow("plain") << Qt::KeyboardModifiers() << 2 << 1 << "(10, 20)-(40, 50)" << 1;
        QTest::newRow("shift") << Qt::KeyboardModifiers(Qt::ShiftModifier) << 0 << 0 << "" << 1;
        QTest::newRow("ctrl") << Qt::KeyboardModifiers(Qt::ControlModifier) << 0 << 0 << "" << 1;
        // The recorder drops moves while Alt is held.
        QTest::newRow("alt") << Qt::KeyboardModifiers(Qt::AltModifier) << 0 << 0 << "" << 0;
        QTest::newRow("shift+ctrl")
            << Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::ControlModifier) << 0 << 0 << ""
            << 1;
    }
    void leftDrag()
    {
        QFETCH(Qt::KeyboardModifiers, mods);
        QFETCH(int, state);
        QFETCH(int, newRegions);
        QFETCH(QString, label);
        QFETCH(int, moves);
        Fixture d;
        QSignalSpy pressed(&d.disp, &ImgDisp::mPressedWithin);
        QSignalSpy moved(&d.disp, &ImgDisp::mMovedWithin);
        QSignalSpy released(&d.disp, &ImgDisp::mReleasedWithin);
        QSignalSpy regions(&d.disp, &ImgDisp::newRegion);

        // Dragged from the lower right to the upper left: the region is
        // normalised.
        d.press({40, 50}, Qt::LeftButton, mods);
        // State 1 is entered on the press itself, and only when no modifier is held.
        QCOMPARE(d.disp.regionState(), mods ? 0 : 1);
        d.move({25, 35}, mods);
        // The read-out follows the drag and already shows sorted corners, although the drag runs
        // up and to the left.
        QCOMPARE(d.disp.Region->text(), mods ? QString() : QString("(25, 35)-(40, 50)"));
        d.release({10, 20}, Qt::LeftButton, mods);

        QCOMPARE(d.disp.regionState(), state);
        QCOMPARE(regions.count(), newRegions);
        QCOMPARE(d.disp.Region->text(), label);
        if (newRegions) {
            // The size is the plain difference of the corners, 40 - 10 by 50 - 20, with no extra
            // pixel for the end point.
            QCOMPARE(regions.first().first().toRectF(), QRectF(10, 20, 30, 30));
            QCOMPARE(d.disp.region(), QRectF(10, 20, 30, 30));
        }
        // Mouse actions are announced in data coordinates whatever the keys.
        QCOMPARE(pressed.count(), 1);
        // The extra parentheses keep the commas of the braced list from splitting the macro's
        // arguments.
        QCOMPARE(pressed.first(), (QVariantList{40.0, 50.0}));
        QCOMPARE(moved.count(), moves);
        if (moves)
            QCOMPARE(moved.first(), (QVariantList{25.0, 35.0}));
        QCOMPARE(released.count(), 1);
        QCOMPARE(released.first(), (QVariantList{10.0, 20.0}));
    }

    // Takes one display through its states in sequence. The spies are not cleared in between, so
    // later counts include the earlier steps.
    void dragStates()
    {
        Fixture d;
        QSignalSpy regions(&d.disp, &ImgDisp::newRegion);
        QSignalSpy cleared(&d.disp, &ImgDisp::regionCleared);

        // A right click with no region still announces the clearing.
        d.press({5, 5}, Qt::RightButton);
        d.release({5, 5}, Qt::RightButton);
        QCOMPARE(cleared.count(), 1);
        QCOMPARE(regions.count(), 0);

        d.drag({10, 10}, {30, 20});
        QCOMPARE(d.disp.regionState(), 2);
        // A mouse move without a button changes nothing.
        d.move({60, 60});
        QCOMPARE(d.disp.region(), QRectF(10, 10, 20, 10));

        // A new left press in state 2 starts again from the new point.
        d.press({50, 40});
        QCOMPARE(d.disp.regionState(), 1);
        QCOMPARE(d.disp.region(), QRectF(50, 40, 0, 0));
        QCOMPARE(d.disp.Region->text(), QString("(50, 40)-(50, 40)"));
        // Shift held on a move: the corner stays.
        d.move({70, 60}, Qt::ShiftModifier);
        QCOMPARE(d.disp.region(), QRectF(50, 40, 0, 0));
        // A plain move takes the drag up again from the unchanged corner (50, 40), which gives a
        // size of 10 by 5.
        d.move({60, 45});
        d.release({60, 45});
        QCOMPARE(d.disp.region(), QRectF(50, 40, 10, 5));
        // One signal for each of the two finished drags; the press that started the second one
        // sent none.
        QCOMPARE(regions.count(), 2);

        // Right press from state 2 clears the region and its read-out.
        d.press({1, 1}, Qt::RightButton);
        // The clearing happens on the press; the button has not been released yet.
        QCOMPARE(d.disp.regionState(), 0);
        QVERIFY(d.disp.Region->text().isEmpty());
        QCOMPARE(cleared.count(), 2);
        d.release({1, 1}, Qt::RightButton);

        // A Shift press followed by a plain release does not reuse the old
        // corners to make a region.
        d.press({20, 20}, Qt::LeftButton, Qt::ShiftModifier);
        d.release({30, 30});
        QCOMPARE(d.disp.regionState(), 0);
        QCOMPARE(regions.count(), 2);
    }

    void setRegion()
    {
        Fixture d;
        QSignalSpy regions(&d.disp, &ImgDisp::newRegion);
        // Negative sizes are accepted and normalised: from (30, 40), going back 10 and 20 gives
        // the corner (20, 20) with size 10 by 20.
        d.disp.setRegion(QRectF(30, 40, -10, -20));
        QCOMPARE(d.disp.regionState(), 2);
        QCOMPARE(regions.count(), 1);
        QCOMPARE(regions.first().first().toRectF(), QRectF(20, 20, 10, 20));
        // The read-out is left alone until the display refreshes it.
        QVERIFY(d.disp.Region->text().isEmpty());

        // Unlike setRegion, this replaces the rectangle without a newRegion signal, so the count
        // stays at 1.
        d.disp.setRegionRect(QRectF(1, 2, 3, 4));
        QCOMPARE(d.disp.region(), QRectF(1, 2, 3, 4));
        QCOMPARE(d.disp.regionState(), 2);
        QCOMPARE(regions.count(), 1);

        // After a scale reset a surface pixel is a data point, so the
        // screen rectangle equals the region.
        QCOMPARE(d.disp.screenRegion(), QRectF(1, 2, 3, 4));
    }

    // The read-out has blanks after the commas; the list items have none.
    void regionTexts_data()
    {
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("item");
        QTest::newRow("whole") << QRectF(10, 20, 30, 40) << "(10, 20)-(40, 60)"
                               << "(10,20)-(40,60)";
        // The corners are added first and cut afterwards: 2.7 + 10.5 = 13.2 gives 13, and 3.9 +
        // 4.2 = 8.1 gives 8. Cutting position and size separately would give 12 and 7.
        QTest::newRow("fractions") << QRectF(2.7, 3.9, 10.5, 4.2) << "(2, 3)-(13, 8)"
                                   << "(2,3)-(13,8)";
        // Cutting goes toward zero, not down: -2.7 becomes -2, and -0.5 becomes 0 without a minus
        // sign. The far corner is -2.7 + 2.2 = -0.5, again 0, and -0.5 + 10.9 = 10.4, cut to 10.
        QTest::newRow("toward zero") << QRectF(-2.7, -0.5, 2.2, 10.9) << "(-2, 0)-(0, 10)"
                                     << "(-2,0)-(0,10)";
        // These corners exceed the range of a 32-bit int, so the conversion to text needs a wider
        // type.
        QTest::newRow("far out") << QRectF(-1e12, 0, 2e12, 5e9)
                                 << "(-1000000000000, 0)-(1000000000000, 5000000000)"
                                 << "(-1000000000000,0)-(1000000000000,5000000000)";
    }
    void regionTexts()
    {
        QFETCH(QRectF, rect);
        QFETCH(QString, label);
        QFETCH(QString, item);
        Fixture d;
        d.disp.setRegion(rect);
        // setRegion leaves the label alone, so the read-out has to be refreshed before it is
        // compared.
        d.disp.showRegion();
        QCOMPARE(d.disp.Region->text(), label);
        QTest::mouseClick(d.disp.SetARegion, Qt::LeftButton);
        QCOMPARE(d.regionTexts(), QStringList{item});
        // The list item keeps the exact rectangle; only its text is cut to whole numbers.
        QCOMPARE(d.disp.regionAt(0), rect.normalized());
        // Clears the current region's read-out but keeps the stored list, which still has its one
        // item.
        d.disp.clearRegions();
        QVERIFY(d.disp.Region->text().isEmpty());
        QCOMPARE(d.disp.Regions->count(), 1);
    }

    // The button stores a region only in state 2. It does nothing without a region, and nothing in
    // the middle of a drag.
    void setButton()
    {
        Fixture d;
        QTest::mouseClick(d.disp.SetARegion, Qt::LeftButton);
        QCOMPARE(d.disp.Regions->count(), 0);
        d.press({10, 10});
        d.move({20, 30});
        QTest::mouseClick(d.disp.SetARegion, Qt::LeftButton);
        QCOMPARE(d.disp.Regions->count(), 0);
        d.release({20, 30});

        QTest::mouseClick(d.disp.SetARegion, Qt::LeftButton);
        // A second click stores the same region again; duplicates are kept.
        QTest::mouseClick(d.disp.SetARegion, Qt::LeftButton);
        QCOMPARE(d.regionTexts(), (QStringList{"(10,10)-(20,30)", "(10,10)-(20,30)"}));
        d.drag({50, 50}, {60, 70});
        QTest::mouseClick(d.disp.SetARegion, Qt::LeftButton);
        // The newest region goes to the top of the list and becomes the selected one.
        QCOMPARE(d.regionTexts(),
                 (QStringList{"(50,50)-(60,70)", "(10,10)-(20,30)", "(10,10)-(20,30)"}));
        QCOMPARE(d.disp.Regions->currentIndex(), 0);
        QCOMPARE(d.disp.selectedRegion(), QRectF(50, 50, 10, 20));
        QCOMPARE(d.disp.regionAt(1), QRectF(10, 10, 10, 20));
        // Three items have indices 0 to 2, so 3 and -1 are both outside and give an empty
        // rectangle.
        QCOMPARE(d.disp.regionAt(3), QRectF());
        QCOMPARE(d.disp.regionAt(-1), QRectF());
    }

    void delButton()
    {
        Fixture d;
        // With an empty list the button does nothing.
        QTest::mouseClick(d.disp.DelARegion, Qt::LeftButton);
        QCOMPARE(d.disp.Regions->count(), 0);
        for (int i = 0; i < 3; ++i)
            d.disp.insertRegion(i, QRectF(i, i, 1, 1));
        QCOMPARE(d.regionTexts(), (QStringList{"(0,0)-(1,1)", "(1,1)-(2,2)", "(2,2)-(3,3)"}));
        // The item inserted last is the current one, here index 2.
        QCOMPARE(d.disp.Regions->currentIndex(), 2);

        QTest::mouseClick(d.disp.DelARegion, Qt::LeftButton);
        QCOMPARE(d.regionTexts(), (QStringList{"(0,0)-(1,1)", "(1,1)-(2,2)"}));
        // Deleting the last item moves the selection to the new last one, from 2 to 1.
        QCOMPARE(d.disp.Regions->currentIndex(), 1);

        d.disp.Regions->setCurrentIndex(0);
        QTest::mouseClick(d.disp.DelARegion, Qt::LeftButton);
        QCOMPARE(d.regionTexts(), QStringList{"(1,1)-(2,2)"});
        // Deleting the first item leaves the selection at 0, which now names the item that
        // followed it.
        QCOMPARE(d.disp.Regions->currentIndex(), 0);
        QTest::mouseClick(d.disp.DelARegion, Qt::LeftButton);
        QCOMPARE(d.disp.Regions->count(), 0);
        // The combo box reports -1 when it has no items left.
        QCOMPARE(d.disp.Regions->currentIndex(), -1);
    }

    void insertRegion()
    {
        Fixture d;
        // Indices outside the list put the item at its nearer end.
        d.disp.insertRegion(5, QRectF(1, 1, 1, 1));
        // Clamped to 0, so this item goes in front of the one already there and becomes current.
        d.disp.insertRegion(-3, QRectF(2, 2, 1, 1));
        QCOMPARE(d.regionTexts(), (QStringList{"(2,2)-(3,3)", "(1,1)-(2,2)"}));
        QCOMPARE(d.disp.Regions->currentIndex(), 0);
        // An item stored with an integer rectangle reads as QRectF; one
        // without a rectangle reads empty.
        d.disp.Regions->addItem("int", QRect(1, 2, 3, 4));
        d.disp.Regions->addItem("none");
        QCOMPARE(d.disp.regionAt(2), QRectF(1, 2, 3, 4));
        QCOMPARE(d.disp.regionAt(3), QRectF());
    }

    // The factor scales the shown range, not the picture: 0.9 shows less of the image and so
    // enlarges it, 1.1 shows more.
    void zoom_data()
    {
        QTest::addColumn<int>("angle");
        QTest::addColumn<double>("factor");
        QTest::newRow("in") << 120 << 0.9;
        QTest::newRow("out") << -120 << 1.1;
    }
    void zoom()
    {
        QFETCH(int, angle);
        QFETCH(double, factor);
        Fixture d;
        QSignalSpy steps(&d.disp, &ImgDisp::wMoved);
        QRectF partAtSignal;
        // Records the shown part at the moment of the signal, to tell whether the zoom has
        // happened by then.
        connect(&d.disp, &ImgDisp::wMoved, this,
                [&] { partAtSignal = d.disp.shownPart(); });
        d.wheel({20, 60}, angle);

        QCOMPARE(steps.count(), 1);
        // A wheel notch is an angle of 120, so the signal carries 1 or -1 here.
        QCOMPARE(steps.first().first().toInt(), angle / 120);
        // The owner hears of the step before the display zooms.
        QCOMPARE(partAtSignal, QRectF(0, 0, kW, kH));
        // Distances from the cursor (20, 60) to the edges are multiplied by the factor. With 0.9,
        // x runs from 20 - 18 = 2 to 20 + 72 = 92 and y from 60 + 18 = 78 to 60 - 54 = 6, so the
        // shown part is (2, 6) with size 90 by 72.
        const double x0 = 20 - 20 * factor, x1 = 20 + 80 * factor;
        const double y0 = 60 + 20 * factor, y1 = 60 - 60 * factor;
        QCOMPARE(d.mapperRanges(), QRectF(QPointF(x0, y0), QPointF(x1, y1)));
        QCOMPARE(d.disp.shownPart(), QRectF(x0, y1, x1 - x0, y0 - y1));
        // The data point under the cursor stays under it.
        QCOMPARE(d.disp.coord()->toRealX(20), 20.0);
        QCOMPARE(d.disp.coord()->toRealY(60), 60.0);
    }

    void zoomStepZero()
    {
        Fixture d;
        d.move({50, 40});
        // A step of 0 zooms in like a positive one. Around (50, 40) the left edge goes to 50 - 45
        // = 5 and the top to 40 - 36 = 4, leaving 90 by 72.
        d.disp.zoom(0);
        QCOMPARE(d.disp.shownPart(), QRectF(5, 4, 90, 72));
    }

    void ownerTakesWheel()
    {
        // An owner that zooms by itself cuts the wheel from the display's zoom.
        Fixture d;
        // Cuts only the link from the recorder to the zoom; the display's own wMoved signal has to
        // go on working.
        disconnect(d.disp.mouse(), &MouseC::wMoved, &d.disp, &ImgDisp::zoom);
        QSignalSpy steps(&d.disp, &ImgDisp::wMoved);
        // An angle of 240 is two notches, and they arrive as a single signal with the value 2.
        d.wheel({20, 20}, 240);
        QCOMPARE(steps.count(), 1);
        QCOMPARE(steps.first().first().toInt(), 2);
        QCOMPARE(d.disp.shownPart(), QRectF(0, 0, kW, kH));
    }

    void scaleReset()
    {
        Fixture d;
        // Two steps around different points move the shown part off centre, so the reset has both
        // size and position to restore.
        d.wheel({20, 20}, 120);
        d.wheel({30, 10}, 120);
        QVERIFY(d.disp.shownPart() != QRectF(0, 0, kW, kH));
        const QRectF zoomed = d.disp.shownPart();
        QRectF partAtSignal;
        connect(&d.disp, &ImgDisp::scaleReset, this,
                [&] { partAtSignal = d.disp.shownPart(); });
        QTest::mouseClick(d.disp.ScaleReset, Qt::LeftButton);
        // The signal comes before the reset, so a listener can still read the zoomed part.
        QCOMPARE(partAtSignal, zoomed);
        QCOMPARE(d.disp.shownPart(), QRectF(0, 0, kW, kH));
        QCOMPARE(d.mapperRanges(), QRectF(QPointF(0, kH), QPointF(kW, 0)));
        // Data y grows downwards on the surface: the top row is 0 and the bottom one kH.
        QCOMPARE(d.disp.coord()->toRealY(0), 0.0);
        QCOMPARE(d.disp.coord()->toRealY(kH), double(kH));
    }

    void greyScale_data()
    {
        QTest::addColumn<bool>("grey");
        QTest::newRow("grey default") << true;
        QTest::newRow("hot default") << false;
    }
    void greyScale()
    {
        QFETCH(bool, grey);
        // Set before the display is built, because the default is taken up at construction.
        setDefaultColorScaleIsGrey(grey);
        Fixture d;
        QCOMPARE(d.disp.GrayScale->isChecked(), grey);
        // The bar uses format 24 for the grey scale and 13 for the coloured one; the check box
        // follows the same default.
        QCOMPARE(d.disp.CBar->format, grey ? 24 : 13);

        QSignalSpy updated(d.disp.CBar, &ColorBar::cBarUpdated);
        QTest::mouseClick(d.disp.GrayScale, Qt::LeftButton);
        QCOMPARE(d.disp.CBar->format, grey ? 13 : 24);
        QCOMPARE(updated.count(), 1);
        // Looks at the painted pixels too, since a changed format number alone would not prove
        // that the bar was redrawn with the other scale.
        QCOMPARE(isGrey(d.disp.CBar->grab().toImage()), !grey);
        // Only later displays follow the default; toggling leaves it alone.
        QCOMPARE(defaultColorScaleIsGrey, grey);

        d.disp.GrayScale->toggle();
        QCOMPARE(d.disp.CBar->format, grey ? 24 : 13);
        QCOMPARE(isGrey(d.disp.CBar->grab().toImage()), grey);
        // The default is shared by the whole program, so it goes back to false for the tests that
        // follow.
        setDefaultColorScaleIsGrey(false);
    }

    void colorRange()
    {
        Fixture d;
        QSignalSpy updated(d.disp.CBar, &ColorBar::cBarUpdated);
        d.disp.setColorRange(-3, 250.5);
        QCOMPARE(d.disp.CBar->min, -3.0);
        QCOMPARE(d.disp.CBar->max, 250.5);
        // Both ends are set in one call with a single update of the bar.
        QCOMPARE(updated.count(), 1);
    }

    void posReadOut_data()
    {
        QTest::addColumn<int>("ix");
        QTest::addColumn<int>("iy");
        QTest::addColumn<double>("val");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("text");
        // Values are written with up to six significant digits, so 1.23456789 is rounded to
        // 1.23457, while 1024 gets no decimals and very small values use an exponent.
        QTest::newRow("six digits") << 3 << 4 << 1.23456789 << true << "1.23457 (3, 4)";
        QTest::newRow("integer") << 0 << 79 << 1024.0 << true << "1024 (0, 79)";
        QTest::newRow("small") << 12 << 5 << -1.5e-7 << true << "-1.5e-07 (12, 5)";
        // An invalid point shows dashes whatever its value is, here 7, but still shows its
        // position.
        QTest::newRow("invalid") << 3 << 4 << 7.0 << false << "-- (3, 4)";
        QTest::newRow("outside") << -1 << -2 << 0.0 << false << "-- (-1, -2)";
    }
    void posReadOut()
    {
        QFETCH(int, ix);
        QFETCH(int, iy);
        QFETCH(double, val);
        QFETCH(bool, valid);
        QFETCH(QString, text);
        Fixture d;
        d.disp.showPosVal(ix, iy, val, valid);
        QCOMPARE(d.disp.Pos->text(), text);
    }

    // Higher modes hide more: mode 1 hides the colour scale, mode 2 the region controls as well.
    void modes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("scaleShown");
        QTest::addColumn<bool>("regionsShown");
        QTest::newRow("0") << 0 << true << true;
        QTest::newRow("1") << 1 << false << true;
        QTest::newRow("2") << 2 << false << false;
    }
    void modes()
    {
        QFETCH(int, mode);
        QFETCH(bool, scaleShown);
        QFETCH(bool, regionsShown);
        Fixture d;
        // Starts from the mode that hides the most, so the rows for 0 and 1 have to bring widgets
        // back rather than find them still visible.
        d.disp.setMode(2);
        d.disp.setMode(mode);
        // A failing QCOMPARE returns from the lambda only; the failure is recorded and the test
        // runs on.
        auto check = [&] {
            QCOMPARE(d.disp.GrayScale->isVisible(), scaleShown);
            QCOMPARE(d.disp.CBar->isVisible(), scaleShown);
            QCOMPARE(d.disp.Regions->isVisible(), regionsShown);
            QCOMPARE(d.disp.SetARegion->isVisible(), regionsShown);
            QCOMPARE(d.disp.DelARegion->isVisible(), regionsShown);
            QVERIFY(d.disp.ScaleReset->isVisible());
            QVERIFY(d.disp.Pos->isVisible());
        };
        check();
        // Any other mode changes nothing.
        d.disp.setMode(3);
        check();
        d.disp.setMode(-1);
        check();
    }

    void additionalWidgets()
    {
        Fixture d;
        auto* extra = new QLabel("x");
        // The arguments are column, then row, the reverse of QGridLayout's own order: (2, 1) lands
        // in row 1, column 2.
        d.disp.addAdditionalWidget(extra, 2, 1);
        int row = -1, col = -1, rs = 0, cs = 0;
        d.disp.AdditionalLayout->getItemPosition(d.disp.AdditionalLayout->indexOf(extra), &row,
                                                 &col, &rs, &cs);
        QCOMPARE(row, 1);
        QCOMPARE(col, 2);
        d.disp.showAdditional(true);
        // isVisible() also depends on the parents, so this proves that the frame around the widget
        // is shown.
        QVERIFY(extra->isVisible());
        d.disp.showAdditional(false);
        QVERIFY(d.disp.AdditionalLayoutFrame->isHidden());
    }

    void closing()
    {
        Fixture d;
        QSignalSpy closing(&d.disp, &ImgDisp::closing);
        // close() delivers its event before returning, so the signal can be counted straight away.
        d.disp.close();
        QCOMPARE(closing.count(), 1);
    }

    void paintLayers()
    {
        Fixture d;
        QSignalSpy layer1(&d.disp, &ImgDisp::drawImage1);
        QSignalSpy layer2(&d.disp, &ImgDisp::drawImage2);
        // The slot runs inside the surface's paint and draws with the painter it is handed, which
        // must not be kept beyond the call.
        connect(&d.disp, &ImgDisp::drawImage1, this,
                [](QPainter* p) { p->fillRect(10, 10, 5, 5, Qt::green); });
        const QImage shot = d.disp.ImgDispA->grab().toImage();
        // One grab paints the surface once, and that single paint asks for each of the two layers
        // once.
        QCOMPARE(layer1.count(), 1);
        QCOMPARE(layer2.count(), 1);
        // The pixel lies inside the square from 10 to 14, so the listener's drawing reached the
        // surface and was not painted over.
        QCOMPARE(shot.pixelColor(12, 12), QColor(Qt::green));
    }
};

QTEST_MAIN(TestImgDisp)
#include "tst_ImgDisp.moc"
