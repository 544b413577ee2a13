#include "Body.h"
#include "ColorTables.h"
#include "DataCtrl.h"
#include "TDData.h"
#include "tools/FilterCtrl.h"
#include "tools/FindCACtrl.h"
#include "tools/WinSizeSet.h"

#include <QtTest>

namespace {

// A w x h image named name with values x + 10 y, all valid.
TDDataWL* rampImage(const QString& name, int w, int h)
{
    auto* d = new TDDataWL(w, h);
    d->name = name;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            d->setValue(x + y * w, x + 10 * y + (x * y) % 7, true);
    return d;
}

DataCtrl* addEntry(Body& body, TDDataWL* data)
{
    auto* dc = new DataCtrl;
    dc->setData(data);
    body.dataCtrls().addADc(dc);
    return dc;
}

TDDataWL* lastImage(Body& body)
{
    DataCtrls& list = body.dataCtrls();
    return qobject_cast<TDDataWL*>(list.dcAt(list.count() - 1)->data(false));
}

void click(QAbstractButton* b)
{
    QTest::mouseClick(b, Qt::LeftButton);
}

} // namespace

class TestFilterCtrl : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { initColorTables(); }
    void filterBoxShowsThePanel();
    void buttonsAddResultsAsS1_data();
    void buttonsAddResultsAsS1();
    void topRegionIsTheWorkingArea();
    void nothingWithoutS1();
    void threadedMatchingReportsProgress();
    void sourceDeletedDuringThreadedRun();
    void numberFields_data();
    void numberFields();
    void concAreaSetters();
};

void TestFilterCtrl::filterBoxShowsThePanel()
{
    Body body;
    body.show();
    auto* panel = body.findChild<FilterCtrl*>();
    QVERIFY(panel);
    QVERIFY(!panel->isVisible());
    click(body.Filter);
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->PMThreads->minimum(), 1);
    QCOMPARE(panel->PMThreads->value(), 32);
    QVERIFY(panel->PMExec5->isChecked() && panel->MatchingCosTh->isChecked());
    click(body.Filter);
    QVERIFY(!panel->isVisible());
}

void TestFilterCtrl::buttonsAddResultsAsS1_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("name");
    QTest::newRow("AT") << "AdaptiveThresholdExecB" << "a: AT(2,1)";
    QTest::newRow("MA") << "MovingAvrExecB" << "a: MA(3,4)";
    QTest::newRow("PM Exec2") << "MatchingExecB" << "a: PM";
}

void TestFilterCtrl::buttonsAddResultsAsS1()
{
    QFETCH(QString, button);
    QFETCH(QString, name);
    Body body;
    body.show();
    auto* panel = body.findChild<FilterCtrl*>();
    panel->ATWinS->AreaHW->setText("2");
    panel->ATWinS->AreaHH->setText("1");
    panel->MAWinS->AreaHW->setText("3");
    panel->MAWinS->AreaHH->setText("4");
    click(panel->PMExec2);
    TDDataWL* src = rampImage("a", 9, 6);
    src->level = 1;
    src->setRegion(QRectF(1, 1, 2, 2));
    addEntry(body, rampImage("other", 9, 6));
    addEntry(body, src);
    body.dataCtrls().setSelS1(1);
    click(panel->findChild<QPushButton*>(button));
    DataCtrls& list = body.dataCtrls();
    QCOMPARE(list.count(), 3);
    QCOMPARE(list.selS1Idx(), 2);
    TDDataWL* r = lastImage(body);
    QCOMPARE(r->name, name);
    QCOMPARE(r->level, 2);
    QCOMPARE(r->width, 9);
}

void TestFilterCtrl::topRegionIsTheWorkingArea()
{
    Body body;
    auto* panel = body.findChild<FilterCtrl*>();
    DataCtrl* dc = addEntry(body, rampImage("a", 10, 8));
    body.dataCtrls().setSelS1(0);
    const auto validAfterAT = [&] {
        click(panel->AdaptiveThresholdExecB);
        return int(lastImage(body)->valid.count(true));
    };
    QCOMPARE(validAfterAT(), 80);
    dc->imgDisp.insertRegion(0, QRectF(1, 1, 3, 2));
    body.dataCtrls().setSelS1(0);
    QCOMPARE(validAfterAT(), 6);
    dc->imgDisp.insertRegion(0, QRectF(2, 2, 5, 4));
    body.dataCtrls().setSelS1(0);
    QCOMPARE(validAfterAT(), 20);
}

void TestFilterCtrl::nothingWithoutS1()
{
    Body body;
    auto* panel = body.findChild<FilterCtrl*>();
    for (QPushButton* b : {panel->AdaptiveThresholdExecB, panel->MovingAvrExecB, panel->MatchingExecB})
        click(b);
    QCOMPARE(body.dataCtrls().count(), 0);
}

void TestFilterCtrl::threadedMatchingReportsProgress()
{
    Body body;
    auto* panel = body.findChild<FilterCtrl*>();
    panel->PMThreads->setValue(3);
    TDDataWL* src = rampImage("a", 20, 12);
    src->setRegion(QRectF(2, 2, 3, 3));
    addEntry(body, src);
    body.dataCtrls().setSelS1(0);
    click(panel->MatchingExecB);
    QTRY_COMPARE_WITH_TIMEOUT(body.dataCtrls().count(), 2, 60000);
    QCOMPARE(lastImage(body)->name, QString("a: PM"));
    QCOMPARE(body.dataCtrls().selS1Idx(), 1);
    QCOMPARE(body.FilteringLine->text(), QString("--"));
    QVERIFY(body.FilterElapsedTime->text() != "--");

    click(panel->PMExec2);
    body.dataCtrls().setSelS1(0);
    click(panel->MatchingExecB);
    QCOMPARE(body.dataCtrls().count(), 3);
    QCOMPARE(body.FilteringLine->text(), QString("11"));
}

void TestFilterCtrl::sourceDeletedDuringThreadedRun()
{
    Body body;
    auto* panel = body.findChild<FilterCtrl*>();
    panel->PMThreads->setValue(2);
    TDDataWL* src = rampImage("gone", 40, 30);
    src->setRegion(QRectF(3, 3, 4, 4));
    DataCtrl* dc = addEntry(body, src);
    body.dataCtrls().setSelS1(0);
    click(panel->MatchingExecB);
    click(dc->Del);
    QCOMPARE(body.dataCtrls().count(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(body.dataCtrls().count(), 1, 60000);
    TDDataWL* r = lastImage(body);
    QCOMPARE(r->name, QString("gone: PM"));
    QVERIFY(r->valid.count(true) > 0);
}

void TestFilterCtrl::numberFields_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number");
    QTest::addColumn<int>("integer");
    QTest::newRow("plain") << "12" << 12.0 << 12;
    QTest::newRow("fraction") << "2.5" << 2.5 << 0;
    QTest::newRow("nan") << "nan" << 0.0 << 0;
    QTest::newRow("inf") << "inf" << 0.0 << 0;
    QTest::newRow("huge") << "1e999" << 0.0 << 0;
    QTest::newRow("too big for int") << "3000000000" << 3e9 << 0;
    QTest::newRow("words") << "ten" << 0.0 << 0;
}

void TestFilterCtrl::numberFields()
{
    QFETCH(QString, text);
    QFETCH(double, number);
    QFETCH(int, integer);
    FilterCtrl panel;
    panel.FindPeaksExclusionR->setText(text);
    panel.FindPeaksNum->setText(text);
    panel.FindPeakAreasNum->setText(text);
    panel.ATWinS->AreaHW->setText(text);
    panel.findCACtrl->ThPC->setText(text);
    panel.findCACtrl->MinArea->setText(text);
    QCOMPARE(panel.exclusionR(), number);
    QCOMPARE(panel.findCACtrl->thPC(), number);
    QCOMPARE(panel.peaksNum(), integer);
    QCOMPARE(panel.peakAreasNum(), integer);
    QCOMPARE(panel.ATWinS->hw(), integer);
    QCOMPARE(panel.findCACtrl->minArea(), integer);
}

void TestFilterCtrl::concAreaSetters()
{
    FindCACtrl ca;
    QVERIFY(ca.FindMax->isChecked() && ca.DoPaint->isChecked() && ca.ShowOnImg->isChecked());
    QVERIFY(!ca.ShowBB->isChecked());
    ca.setThPC(12.5);
    QCOMPARE(ca.ThPC->text(), QString("12.5"));
    ca.setThPC(1e-7);
    QCOMPARE(ca.ThPC->text(), QString("1e-07"));
    ca.setMinArea(42);
    QCOMPARE(ca.minArea(), 42);
    ca.setFindMax(false);
    QVERIFY(ca.FindMin->isChecked() && !ca.FindMax->isChecked());
    ca.setShowBB(true);
    ca.setDoPaint(false);
    ca.setShowOnImg(false);
    QVERIFY(ca.ShowBB->isChecked() && !ca.DoPaint->isChecked() && !ca.ShowOnImg->isChecked());
}

QTEST_MAIN(TestFilterCtrl)
#include "tst_FilterCtrl.moc"
