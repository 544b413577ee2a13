/*
 * Renders the widget with grab() and reads back pixels to check the paint order of its three layer
 * signals, and checks the screen range its coordinate mapper holds while painting. Slots connected
 * to the signals stand in for an owner and draw overlapping squares, so the surviving colours
 * reveal the order. The repaint test works on a shown window instead and counts paints after real
 * mouse events.
 */
#include "DispA.h"

#include <QPainter>
#include <QtTest>

class TestDispA : public QObject {
    Q_OBJECT
private slots:
    void construction()
    {
        DispA disp;
        QCOMPARE(disp.frameShape(), QFrame::StyledPanel);
        QVERIFY(disp.hasMouseTracking());
        QCOMPARE(disp.background, QColor(Qt::black));
        // The mapper holds a pointer to the widget's own recorder, so the addresses are compared.
        QCOMPARE(disp.coord.mouse, &disp.mouse);
    }

    // The layers are painted in order 0, 1, 2 over the background, and the
    // mapper's screen range follows the widget with y counted from the bottom.
    void paintsLayersInOrder()
    {
        DispA disp;
        disp.resize(300, 200);
        disp.background = QColor(10, 20, 30);
        QStringList order;
        connect(&disp, &DispA::drawImage0, [&](QPainter* p) {
            order << "0";
            p->fillRect(0, 0, 100, 100, Qt::red);
        });
        connect(&disp, &DispA::drawImage1, [&](QPainter* p) {
            order << "1";
            QCOMPARE(disp.coord.sx0, 0.0);
            // The range ends at the last pixel, not at the size: 300 wide gives 299, and the
            // bottom row of 200 is 199.
            QCOMPARE(disp.coord.sx1, 299.0);
            QCOMPARE(disp.coord.sy0, 199.0);
            QCOMPARE(disp.coord.sy1, 0.0);
            p->fillRect(50, 0, 100, 100, Qt::green);
        });
        connect(&disp, &DispA::drawImage2, [&](QPainter* p) {
            order << "2";
            p->fillRect(100, 0, 100, 100, Qt::blue);
        });
        // grab() paints before it returns, so the order list is complete on the next line.
        const QImage image = disp.grab().toImage();
        QCOMPARE(order, QStringList({"0", "1", "2"}));
        QCOMPARE(image.size(), QSize(300, 200));
        QCOMPARE(image.pixelColor(10, 10), QColor(Qt::red));
        // x = 75 lies in both the red (0 to 99) and green (50 to 149) squares, so green proves
        // that layer 1 came after layer 0.
        QCOMPARE(image.pixelColor(75, 10), QColor(Qt::green));
        QCOMPARE(image.pixelColor(125, 10), QColor(Qt::blue));
        QCOMPARE(image.pixelColor(250, 150), QColor(10, 20, 30));
        QCOMPARE(image.pixelColor(0, 199), QColor(10, 20, 30));
    }

    void screenRangeFollowsResize()
    {
        DispA disp;
        disp.resize(300, 200);
        // Paints once at the old size, so the second grab has to replace a range that was already
        // set.
        disp.grab();
        disp.resize(120, 80);
        disp.grab();
        QCOMPARE(disp.coord.sx1, 119.0);
        QCOMPARE(disp.coord.sy0, 79.0);
        QCOMPARE(disp.coord.mx1, 119.0);
        QCOMPARE(disp.coord.my0, 79.0);
    }

    // Every recorded mouse event asks for a repaint, so owners can draw
    // what the recorder now holds.
    void eventsRepaint()
    {
        DispA disp;
        disp.resize(100, 100);
        disp.show();
        QVERIFY(QTest::qWaitForWindowExposed(&disp));
        int paints = 0;
        connect(&disp, &DispA::drawImage1, [&](QPainter*) { ++paints; });
        QTest::mousePress(&disp, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        QTRY_VERIFY(paints > 0);
        // Without this reset the paints counted for the press would already satisfy the check for
        // the release.
        paints = 0;
        QTest::mouseRelease(&disp, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        QTRY_VERIFY(paints > 0);
    }
};

QTEST_MAIN(TestDispA)
#include "tst_DispA.moc"
