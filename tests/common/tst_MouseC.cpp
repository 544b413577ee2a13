/*
 * Sends mouse, wheel, enter and leave events straight to a DispA widget and checks what its mouse
 * member, a MouseC, stores in its fields and emits as signals. The events come from sendMove,
 * sendWheel, QTest or a hand-built event, and delivery is synchronous, so a check can follow its
 * event at once. Signal spies are set up before the events they count. MouseC carries state from
 * one event to the next, such as the previous position and the wheel remainder, so the widget is
 * rebuilt for each test and data row.
 */
#include "DispA.h"

#include <QtTest>

Q_DECLARE_METATYPE(QList<int>)

static void sendMove(QWidget* w, QPoint pos, Qt::KeyboardModifiers mods = Qt::NoModifier,
                     Qt::MouseButtons buttons = Qt::NoButton)
{
    // A move is caused by no button, so the button argument stays NoButton; buttons held during a
    // drag go into buttons.
    QMouseEvent e(QEvent::MouseMove, QPointF(pos), w->mapToGlobal(QPointF(pos)), Qt::NoButton,
                  buttons, mods);
    QCoreApplication::sendEvent(w, &e);
}

static void sendWheel(QWidget* w, int deltaY)
{
    const QPointF pos(10, 10);
    // The pixel delta is left null, so only the vertical angle delta can produce steps.
    QWheelEvent e(pos, w->mapToGlobal(pos), QPoint(), QPoint(0, deltaY), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w, &e);
}

class TestMouseC : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // QTest calls init before each data row too, so no button, Alt or wheel state reaches the
        // next row.
        disp.reset(new DispA);
        disp->resize(300, 200);
    }
    void cleanup() { disp.reset(); }

    void pressRecordsButtonAndModifiers_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("mods");
        QTest::addColumn<bool>("left");
        QTest::addColumn<bool>("right");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<bool>("ctrl");
        QTest::addColumn<bool>("alt");
        const int s = Qt::ShiftModifier, c = Qt::ControlModifier, a = Qt::AltModifier;
        QTest::newRow("left") << int(Qt::LeftButton) << 0 << true << false << false << false << false;
        QTest::newRow("right shift") << int(Qt::RightButton) << s << false << true << true << false << false;
        QTest::newRow("left control") << int(Qt::LeftButton) << c << true << false << false << true << false;
        QTest::newRow("left alt") << int(Qt::LeftButton) << a << true << false << false << false << true;
        // Shift and Control together set neither flag, although modifiers must still hold both
        // bits, so shift and ctrl are not plain bit tests.
        QTest::newRow("shift and control") << int(Qt::LeftButton) << (s | c) << true << false << false << false << false;
        // The middle button sets neither left nor right, but button and pressButton still record
        // it.
        QTest::newRow("middle") << int(Qt::MiddleButton) << 0 << false << false << false << false << false;
    }
    void pressRecordsButtonAndModifiers()
    {
        QFETCH(int, button);
        QFETCH(int, mods);
        QFETCH(bool, left);
        QFETCH(bool, right);
        QFETCH(bool, shift);
        QFETCH(bool, ctrl);
        QFETCH(bool, alt);
        MouseC& m = disp->mouse;
        QSignalSpy pressed(&m, &MouseC::mPressed);
        // Gives the press a known predecessor: prevPos must become (3, 4) when the press sets pos
        // to (40, 50).
        sendMove(disp.get(), QPoint(3, 4));
        QTest::mousePress(disp.get(), Qt::MouseButton(button), Qt::KeyboardModifiers(mods),
                          QPoint(40, 50));
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(m.prevPos, QPoint(3, 4));
        QCOMPARE(m.pos, QPoint(40, 50));
        QCOMPARE(m.pressPos, QPoint(40, 50));
        QVERIFY(m.pressed);
        QCOMPARE(m.button, button);
        QCOMPARE(m.pressButton, button);
        QCOMPARE(m.modifiers, mods);
        QCOMPARE(m.pressModifiers, mods);
        QCOMPARE(m.left, left);
        QCOMPARE(m.right, right);
        QCOMPARE(m.shift, shift);
        QCOMPARE(m.ctrl, ctrl);
        QCOMPARE(m.alt, alt);
        QTest::mouseRelease(disp.get(), Qt::MouseButton(button), Qt::KeyboardModifiers(mods),
                            QPoint(40, 50));
    }

    void releaseKeepsThePress()
    {
        MouseC& m = disp->mouse;
        QSignalSpy released(&m, &MouseC::mReleased);
        QTest::mousePress(disp.get(), Qt::RightButton, Qt::NoModifier, QPoint(10, 20));
        // Press, move and release use different positions, so that prevPos can only come from this
        // move and pressPos only from the press.
        QTest::mouseMove(disp.get(), QPoint(60, 70));
        // Shift is held at the release only, so releaseModifiers cannot pass with a value kept
        // from the press.
        QTest::mouseRelease(disp.get(), Qt::RightButton, Qt::ShiftModifier, QPoint(80, 90));
        QCOMPARE(released.count(), 1);
        QCOMPARE(m.prevPos, QPoint(60, 70));
        QCOMPARE(m.pos, QPoint(80, 90));
        QCOMPARE(m.releasePos, QPoint(80, 90));
        QCOMPARE(m.pressPos, QPoint(10, 20));
        QCOMPARE(m.pressButton, int(Qt::RightButton));
        QCOMPARE(m.releaseButton, int(Qt::RightButton));
        QCOMPARE(m.releaseModifiers, int(Qt::ShiftModifier));
        QVERIFY(!m.pressed);
        QVERIFY(!m.left);
        QVERIFY(!m.right);
    }

    void moveRecordsPosition()
    {
        MouseC& m = disp->mouse;
        QSignalSpy moved(&m, &MouseC::mMoved);
        sendMove(disp.get(), QPoint(5, 6));
        sendMove(disp.get(), QPoint(7, 8), Qt::ControlModifier);
        QCOMPARE(moved.count(), 2);
        QCOMPARE(m.prevPos, QPoint(5, 6));
        QCOMPARE(m.pos, QPoint(7, 8));
        QCOMPARE(m.button, 0);
        QVERIFY(m.moveCtrl);
        QVERIFY(!m.moveShift);
        QVERIFY(!m.moveAlt);
    }

    void fractionalPositionsTruncate()
    {
        MouseC& m = disp->mouse;
        // Built by hand because sendMove takes whole pixels. Truncation gives (12, 3), where
        // rounding would give (13, 4).
        QMouseEvent e(QEvent::MouseMove, QPointF(12.8, 3.6), QPointF(12.8, 3.6), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(disp.get(), &e);
        QCOMPARE(m.pos, QPoint(12, 3));
    }

    void altStopsMovesUntilAButtonEvent()
    {
        MouseC& m = disp->mouse;
        QSignalSpy moved(&m, &MouseC::mMoved);
        // The move that brings Alt is still recorded and emitted; it is the moves after it that
        // are held back.
        sendMove(disp.get(), QPoint(10, 10), Qt::AltModifier);
        QCOMPARE(m.pos, QPoint(10, 10));
        QVERIFY(m.moveAlt);
        // Both moves are dropped, the one without Alt as well as the one with it: the signal count
        // stays 1 and pos stays (10, 10).
        sendMove(disp.get(), QPoint(20, 20));
        sendMove(disp.get(), QPoint(25, 25), Qt::AltModifier);
        QCOMPARE(moved.count(), 1);
        QCOMPARE(m.pos, QPoint(10, 10));
        // The press lifts the block, so the move to (40, 40) is the second one counted.
        QTest::mousePress(disp.get(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
        sendMove(disp.get(), QPoint(40, 40), Qt::NoModifier, Qt::LeftButton);
        QCOMPARE(moved.count(), 2);
        QCOMPARE(m.pos, QPoint(40, 40));
        QTest::mouseRelease(disp.get(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
    }

    void doubleClickLeavesPos()
    {
        MouseC& m = disp->mouse;
        QSignalSpy clicked(&m, &MouseC::mDClicked);
        sendMove(disp.get(), QPoint(5, 5));
        // A lone double-click event, without the presses and releases of a real one, which would
        // change pos themselves. The position goes to dClickPos only, while button and modifiers
        // are updated along with their dClick counterparts.
        QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(50, 60), QPointF(50, 60),
                      Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
        QCoreApplication::sendEvent(disp.get(), &e);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(m.pos, QPoint(5, 5));
        QCOMPARE(m.dClickPos, QPoint(50, 60));
        QCOMPARE(m.dClickButton, int(Qt::LeftButton));
        QCOMPARE(m.button, int(Qt::LeftButton));
        QCOMPARE(m.dClickModifiers, int(Qt::ControlModifier));
        QCOMPARE(m.modifiers, int(Qt::ControlModifier));
    }

    // Wheels report whole notches of 120 units; fine-grained wheels and
    // touchpads gather their small deltas first.
    void wheelSteps_data()
    {
        QTest::addColumn<QList<int>>("deltas");
        QTest::addColumn<QList<int>>("steps");
        QTest::newRow("one notch") << QList<int>{120} << QList<int>{1};
        // Two notches in one event give a single signal with -2, not two signals with -1.
        QTest::newRow("two back") << QList<int>{-240} << QList<int>{-2};
        QTest::newRow("half notch") << QList<int>{60} << QList<int>{};
        QTest::newRow("half back") << QList<int>{-60} << QList<int>{};
        QTest::newRow("two halves") << QList<int>{60, 60} << QList<int>{1};
        // Four deltas of -30 reach -120 and give the step; the fifth leaves a remainder of -30,
        // which is not reported.
        QTest::newRow("touchpad back") << QList<int>{-30, -30, -30, -30, -30} << QList<int>{-1};
        // 200 gives one step and leaves 80; 80 + 40 = 120 gives the second.
        QTest::newRow("rest carried") << QList<int>{200, 40} << QList<int>{1, 1};
        // A change of direction drops the remainder. Were the 60 kept, 60 - 120 = -60 would give
        // no step at all.
        QTest::newRow("turned back") << QList<int>{60, -120} << QList<int>{-1};
        QTest::newRow("horizontal only") << QList<int>{0} << QList<int>{};
    }
    void wheelSteps()
    {
        QFETCH(QList<int>, deltas);
        QFETCH(QList<int>, steps);
        QSignalSpy wheel(&disp->mouse, &MouseC::wMoved);
        for (int d : deltas)
            sendWheel(disp.get(), d);
        QList<int> got;
        // Each emission adds one entry, so the comparison covers the number of signals and their
        // order as well as the step counts.
        for (const QList<QVariant>& args : wheel)
            got << args.at(0).toInt();
        QCOMPARE(got, steps);
    }

    void enterAndLeave()
    {
        MouseC& m = disp->mouse;
        QSignalSpy entered(&m, &MouseC::mEntered), left(&m, &MouseC::mLeaved),
            both(&m, &MouseC::mEnterLeave);
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(disp.get(), &enter);
        QVERIFY(m.inside);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(disp.get(), &leave);
        QVERIFY(!m.inside);
        QCOMPARE(entered.count(), 1);
        QCOMPARE(left.count(), 1);
        QCOMPARE(both.count(), 2);
        // mEnterLeave fires for both events, and its argument tells them apart: true on entering,
        // false on leaving.
        QCOMPARE(both.at(0).at(0).toBool(), true);
        QCOMPARE(both.at(1).at(0).toBool(), false);
    }

private:
    // The tests hold references into this widget, which are valid only until cleanup destroys it.
    std::unique_ptr<DispA> disp;
};

// A widget needs a QApplication, which this macro creates. The moc include below is needed because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestMouseC)
#include "tst_MouseC.moc"
