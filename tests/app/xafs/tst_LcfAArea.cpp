/*
 * Checks how LcfAArea::set turns raw window sizes and grid limits into ordered, positive values,
 * and that LcfASetup carries its area through copies. The rows of box_data feed box one at a time;
 * the other tests build their own objects, so no state passes between tests. Whole areas are
 * compared by flattening them into integer lists.
 */
#include "xafs/LcfAArea.h"
#include "xafs/LcfASetup.h"

#include <QtTest>

namespace {

// Flags enter the list as 0 or 1. A field left out here would go unnoticed by the copy checks.
QList<int> fieldsOf(const LcfAArea& a)
{
    return {a.running, a.width, a.height, a.intRangeX, a.intRangeY, a.winFromX, a.winToX,
            a.winFromY, a.winToY, a.x0, a.x1, a.stepX, a.nX, a.y0, a.y1, a.stepY, a.nY,
            a.curX, a.curY, a.doneSteps, a.rowDone, a.finished};
}

} // namespace

class TestLcfAArea : public QObject {
    Q_OBJECT
private slots:
    void box_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        // A size of 0 is raised to 1, so the window still holds offset 0.
        QTest::newRow("0") << 0 << 1 << 0 << 0;
        QTest::newRow("1") << 1 << 1 << 0 << 0;
        QTest::newRow("2") << 2 << 2 << 0 << 1;
        QTest::newRow("3") << 3 << 3 << -1 << 1;
        QTest::newRow("-3") << -3 << 3 << -1 << 1;
        // An even size puts its extra cell on the positive side: 4 spans -1 to 2. Odd sizes are
        // symmetric.
        QTest::newRow("4") << 4 << 4 << -1 << 2;
        QTest::newRow("7") << 7 << 7 << -3 << 3;
    }

    void box()
    {
        QFETCH(int, n);
        QFETCH(int, size);
        QFETCH(int, from);
        QFETCH(int, to);
        LcfAArea a;
        a.set(10, 8, n, n, 0, 9, 1, 0, 7, 1);
        QCOMPARE(a.intRangeX, size);
        QCOMPARE(a.intRangeY, size);
        QCOMPARE(a.winFromX, from);
        QCOMPARE(a.winToX, to);
        QCOMPARE(a.winFromY, from);
        QCOMPARE(a.winToY, to);
        QCOMPARE(a.winToX - a.winFromX + 1, size);
    }

    void grid()
    {
        LcfAArea a;
        a.running = true;
        a.curX = 3;
        a.doneSteps = 5;
        // The x limits arrive reversed and must come out as 0 to 9. Step 0 becomes 1, and step -3
        // becomes 3.
        a.set(20, 10, 1, 1, 9, 0, 0, 2, 6, -3);
        QCOMPARE(a.width, 20);
        QCOMPARE(a.height, 10);
        QCOMPARE(a.x0, 0);
        QCOMPARE(a.x1, 9);
        QCOMPARE(a.nX, 10);
        QCOMPARE(a.stepX, 1);
        QCOMPARE(a.y0, 2);
        QCOMPARE(a.y1, 6);
        // The count ignores the step: 6 - 2 + 1 = 5, though steps of 3 from 2 reach only 2 and 5.
        QCOMPARE(a.nY, 5);
        QCOMPARE(a.stepY, 3);
        // The run fields are not set.
        QVERIFY(a.running);
        QCOMPARE(a.curX, 3);
        QCOMPARE(a.doneSteps, 5);
    }

    void defaults()
    {
        const LcfAArea a;
        QCOMPARE(a.stepX, 1);
        QCOMPARE(a.stepY, 1);
        QCOMPARE(a.nX, 0);
        QVERIFY(!a.running && !a.finished);
        const LcfASetup s;
        QCOMPARE(s.elem, QString("Cu"));
        QCOMPARE(s.core, QString("K"));
        QCOMPARE(s.stageAngle, 0.0);
        QVERIFY(s.pinkScanFile.isEmpty() && s.refFiles.isEmpty() && s.refDEs.isEmpty());
        // Lookup by name finds only types already registered with Qt's meta-type system.
        QVERIFY(QMetaType::fromName("LcfASetup").isValid());
    }

    void setupCopiesArea()
    {
        LcfASetup s;
        s.area.set(5, 4, 3, 2, 0, 4, 2, 0, 3, 1);
        s.area.running = true;
        s.area.curX = 2;
        s.area.curY = 1;
        s.area.doneSteps = 4;
        s.area.rowDone = true;
        s.refFiles = {"a.dat", ""};
        s.refDEs = {-1.5, 0};
        LcfASetup copy;
        copy = s;
        QCOMPARE(fieldsOf(copy.area), fieldsOf(s.area));
        // This round trip copies through the meta-type, not through the assignment tested above.
        const LcfASetup viaVariant = QVariant::fromValue(s).value<LcfASetup>();
        QCOMPARE(fieldsOf(viaVariant.area), fieldsOf(s.area));
        QCOMPARE(viaVariant.refFiles, s.refFiles);
        QCOMPARE(viaVariant.refDEs, s.refDEs);
    }
};

QTEST_MAIN(TestLcfAArea)
#include "tst_LcfAArea.moc"
