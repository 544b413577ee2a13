/*
 * Tests the energy row widget and the list that gathers such rows. Text typed into a row is read
 * back as a number, and each row can be bound to a DataCtrl whose MultiSelA button decides whether
 * selected() returns it. Deleting that DataCtrl must also remove its row.
 */
#include "xafs/LcfACtrl.h"
#include "xafs/LcfACtrls.h"

#include "ColorTables.h"
#include "DataCtrl.h"

#include <QtTest>

class TestLcfACtrls : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { initColorTables(); }

    void form()
    {
        LcfACtrl row;
        QCOMPARE(row.windowTitle(), QString("LCFA Ctrl"));
        QCOMPARE(row.label->text(), QString("Eng. [eV]"));
        QCOMPARE(row.EeV_->text(), QString("9000"));
        QVERIFY(row.EeV_->alignment() & Qt::AlignRight);
        QCOMPARE(row.gridLayout->contentsMargins(), QMargins(8, 0, 0, 0));
        QVERIFY(!row.dataCtrl);
    }

    void energy_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("energy");
        QTest::newRow("number") << "8984.36" << 8984.36;
        QTest::newRow("no number") << "abc" << 0.0;
        QTest::newRow("nan") << "nan" << 0.0;
        // Text that gives no finite number reads as 0.
        QTest::newRow("overflow") << "1e999" << 0.0;
    }

    void energy()
    {
        QFETCH(QString, text);
        QFETCH(double, energy);
        LcfACtrl row;
        // The field starts with 9000, so typed keys would otherwise add to it.
        row.EeV_->clear();
        QTest::keyClicks(row.EeV_, text);
        QCOMPARE(row.energy(), energy);
    }

    void setEnergySixDigits()
    {
        LcfACtrl row;
        row.setEnergy(9054.4279);
        // Six significant digits are kept, and energy() reads this rounded text back.
        QCOMPARE(row.EeV_->text(), QString("9054.43"));
        QCOMPARE(row.energy(), 9054.43);
    }

    void selected()
    {
        QWidget list;
        LcfACtrls rows;
        QList<DataCtrl*> dcs;
        for (int i = 0; i < 3; ++i) {
            dcs << new DataCtrl(&list);
            auto* row = new LcfACtrl(&list);
            row->bind(dcs.last());
            rows.append(row);
        }
        QVERIFY(rows.selected().isEmpty());
        // Clicked in reverse, yet the result follows list order.
        dcs[2]->MultiSelA->click();
        dcs[0]->MultiSelA->click();
        QCOMPARE(rows.selected(), QList<LcfACtrl*>({rows.list[0], rows.list[2]}));

        // A deleted entry is never reached through its row; the row goes too.
        LcfACtrl* first = rows.list[0];
        QPointer<LcfACtrl> watch(first);
        delete dcs[0];
        // Index 2 still works because the row leaves the list later.
        QCOMPARE(rows.selected(), QList<LcfACtrl*>({rows.list[2]}));
        // Retries while events run, until the QPointer turns null. After that, first serves only
        // as an address to compare.
        QTRY_VERIFY(!watch);
        QCOMPARE(rows.list.size(), 2);
        QVERIFY(!rows.list.contains(first));
    }
};

QTEST_MAIN(TestLcfACtrls)
#include "tst_LcfACtrls.moc"
