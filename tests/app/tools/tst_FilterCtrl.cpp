/*
 * Exercises the filter panel, for the most part through simulated clicks in the main window it
 * belongs to. shownPanel() opens the panel, images from rampImage() or blockImage() are added as
 * entries and chosen as S1, S2 or A, and a click runs an operation whose result is appended to
 * body.dataCtrls() and made S1. A test that needs the source again therefore has to select it anew
 * before the next click. Matching with the default setting finishes later, so such tests wait for
 * the entry count. Number fields and setters are tried on panels without a main window.
 */
#include "Body.h"
#include "ColorTables.h"
#include "DataCtrl.h"
#include "TDData.h"
#include "app/BodyEntries.h"
#include "tools/FilterCtrl.h"
#include "tools/FindCACtrl.h"
#include "tools/WinSizeSet.h"

#include <QTranslator>
#include <QtTest>

namespace {

// A w x h image named name with values x + 10 y, all valid.
TDDataWL* rampImage(const QString& name, int w, int h)
{
    // The term (x * y) % 7 is added to the ramp, so (3, 4) holds 3 + 40 + 5 = 48 and the steps
    // between neighbours aren't constant.
    auto* d = new TDDataWL(w, h);
    d->name = name;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            d->setValue(x + y * w, x + 10 * y + (x * y) % 7, true);
    return d;
}

// Needs at least one entry, since it takes index count - 1. The result is null if that entry holds
// another type than TDDataWL.
TDDataWL* lastImage(Body& body)
{
    DataCtrls& list = body.dataCtrls();
    return qobject_cast<TDDataWL*>(list.dcAt(list.count() - 1)->data(false));
}

void click(QAbstractButton* b)
{
    QTest::mouseClick(b, Qt::LeftButton);
}

// The panel of a shown main window, made visible by its Filter box, so that
// its buttons take clicks where a user would click them.
FilterCtrl* shownPanel(Body& body)
{
    // Call this once per Body: the Filter box is a toggle, and a second click would hide the panel
    // again.
    body.show();
    click(body.Filter);
    return body.findChild<FilterCtrl*>();
}

// A 20 x 16 image of 0 with one 5 x 5 block of 10 whose top-left is (x, y).
TDDataWL* blockImage(const QString& name, int x, int y)
{
    auto* d = new TDDataWL(20, 16);
    d->name = name;
    for (int py = 0; py < 16; ++py)
        for (int px = 0; px < 20; ++px) {
            // The upper bounds are left out, so a block covers 5 x 5 = 25 pixels and sums to 250.
            const bool in = px >= x && px < x + 5 && py >= y && py < y + 5;
            d->setValue(px + py * 20, in ? 10 : 0, true);
        }
    return d;
}

// Gives the item added last, or null when the image has none.
const AddInfo* lastItem(const TDDataWL* d)
{
    return d->addInfos.isEmpty() ? nullptr : d->addInfos.last();
}

// Invalid pixels are skipped, so a result with 25 valid pixels is summed over those alone.
double validSum(const TDDataWL* d)
{
    double sum = 0;
    for (qsizetype k = 0; k < d->values.size(); ++k)
        if (d->valid[k])
            sum += d->values[k];
    return sum;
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
    void areaMatching_data();
    void areaMatching();
    void comparePeaksOfASelection();
    void threadedMatchingReportsProgress();
    void sourceDeletedDuringThreadedRun();
    void numberFields_data();
    void numberFields();
    void concAreaSetters();
    void textsFit_data();
    void textsFit();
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
    // PMExec5, checked from the start, is the threaded way of matching; tests that want the result
    // at once click PMExec2 first.
    QVERIFY(panel->PMExec5->isChecked() && panel->MatchingCosTh->isChecked());
    click(body.Filter);
    QVERIFY(!panel->isVisible());
}

void TestFilterCtrl::buttonsAddResultsAsS1_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("item");
    // The numbers in AT(2,1) and MA(3,4) are the AreaHW and AreaHH texts typed in by the test, in
    // that order.
    QTest::newRow("AT") << "AdaptiveThresholdExecB" << "a: AT(2,1)" << 2 << "";
    QTest::newRow("MA") << "MovingAvrExecB" << "a: MA(3,4)" << 2 << "";
    QTest::newRow("PM Exec2") << "MatchingExecB" << "a: PM" << 2 << "";
    QTest::newRow("P") << "FindPeaksExecB" << "a: PKs(-)" << 2 << "Peaks(-)";
    // This row and the next expect level 0 although the source has level 1; the rows above expect
    // 1 + 1 = 2. The sign is (+) because FindPeaksMin, clicked in the test, affects just the
    // FindPeaksExecB row.
    QTest::newRow("PA on Img") << "FindPeakAreasExecB" << "a: PAs(+)" << 0 << "PAreas(+)";
    QTest::newRow("B on Img") << "FindConcAreasExecB" << "a: CAs(+)" << 0 << "BAreas(+)";
}

void TestFilterCtrl::buttonsAddResultsAsS1()
{
    QFETCH(QString, button);
    QFETCH(QString, name);
    QFETCH(int, level);
    QFETCH(QString, item);
    Body body;
    FilterCtrl* panel = shownPanel(body);
    click(panel->FindPeaksMin);
    panel->ATWinS->AreaHW->setText("2");
    panel->ATWinS->AreaHH->setText("1");
    panel->MAWinS->AreaHW->setText("3");
    panel->MAWinS->AreaHH->setText("4");
    // With PMExec2 the result is in the list when the click returns, so the count can be checked
    // without waiting.
    click(panel->PMExec2);
    TDDataWL* src = rampImage("a", 9, 6);
    src->level = 1;
    src->setRegion(QRectF(1, 1, 2, 2));
    // Put in first so that S1 is entry 1: an operation that took the first entry instead would
    // show in the result's name.
    addEntry(body, rampImage("other", 9, 6));
    addEntry(body, src);
    body.dataCtrls().setSelS1(1);
    click(panel->findChild<QPushButton*>(button));
    DataCtrls& list = body.dataCtrls();
    QCOMPARE(list.count(), 3);
    QCOMPARE(list.selS1Idx(), 2);
    TDDataWL* r = lastImage(body);
    QCOMPARE(r->name, name);
    QCOMPARE(r->level, level);
    QCOMPARE(r->width, 9);
    // An empty item name means that the row makes no claim about the items of the result.
    if (!item.isEmpty())
        QCOMPARE(lastItem(r)->name, item);
}

void TestFilterCtrl::topRegionIsTheWorkingArea()
{
    Body body;
    FilterCtrl* panel = shownPanel(body);
    DataCtrl* dc = addEntry(body, rampImage("a", 10, 8));
    body.dataCtrls().setSelS1(0);
    // Filters whatever S1 is at that moment and counts the valid pixels of the result, so S1 has
    // to be set back to entry 0 before each further use.
    const auto validAfterAT = [&] {
        click(panel->AdaptiveThresholdExecB);
        return int(lastImage(body)->valid.count(true));
    };
    QCOMPARE(validAfterAT(), 80);
    dc->imgDisp.insertRegion(0, QRectF(1, 1, 3, 2));
    body.dataCtrls().setSelS1(0);
    // The region is 3 x 2, and pixels outside it come out invalid.
    QCOMPARE(validAfterAT(), 6);
    dc->imgDisp.insertRegion(0, QRectF(2, 2, 5, 4));
    body.dataCtrls().setSelS1(0);
    // Inserted at index 0, the 5 x 4 region replaces the first as working area. Both together
    // would give 6 + 20 - 2 = 24.
    QCOMPARE(validAfterAT(), 20);
}

void TestFilterCtrl::nothingWithoutS1()
{
    Body body;
    FilterCtrl* panel = shownPanel(body);
    const QList<QPushButton*> buttons = panel->findChildren<QPushButton*>();
    // findChildren() searches the sub-panels too. The fixed number shows that the loop reaches the
    // buttons; adding a push button to the panel means changing it.
    QCOMPARE(buttons.size(), 9);
    for (QPushButton* b : buttons)
        click(b);
    QCOMPARE(body.dataCtrls().count(), 0);
}

// Block one covers columns 3 to 7 and rows 3 to 7, block two columns 6 to 10 and rows 5 to 9. They
// share columns 6 and 7 and rows 5 to 7, 6 pixels of 10, hence 60. Moved by (3, 2), block one lies
// exactly on block two, hence 25 x 10 = 250.
void TestFilterCtrl::areaMatching_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<double>("sum");
    // S2's values at S1's block without a shift: the blocks overlap in 2 x 3.
    QTest::newRow("PMiCA") << "PMiCAExecB" << 60.0;
    // The image of the first A entry at S1's block moved onto S2's.
    QTest::newRow("CAM") << "CAMatchingExecB" << 250.0;
}

void TestFilterCtrl::areaMatching()
{
    QFETCH(QString, button);
    QFETCH(double, sum);
    Body body;
    FilterCtrl* panel = shownPanel(body);
    panel->PMiCAWinS->AreaHW->setText("0");
    panel->PMiCAWinS->AreaHH->setText("0");
    panel->CAMWinS->AreaHW->setText("1");
    panel->CAMWinS->AreaHH->setText("1");
    DataCtrls& list = body.dataCtrls();
    addEntry(body, blockImage("one", 3, 3));
    addEntry(body, blockImage("two", 6, 5));
    // The order matters: each click appends its result, so the areas of one become entry 2 and
    // those of two entry 3, the indexes used below.
    for (int idx : {0, 1}) {
        list.setSelS1(idx);
        click(panel->FindConcAreasExecB);
    }
    QCOMPARE(list.count(), 4);
    QCOMPARE(lastImage(body)->name, QString("two: CAs(+)"));
    QCOMPARE(lastItem(lastImage(body))->areas->areas.size(), 1);

    list.setSelS1(2);
    click(panel->findChild<QPushButton*>(button));
    QCOMPARE(list.count(), 4); // no S2 yet
    const bool cam = button == "CAMatchingExecB";
    // CAM works with the areas of both sides, so S2 is entry 3; for PMiCA the plain image at entry
    // 1 is enough.
    list.setSelS2(cam ? 3 : 1);
    if (cam) {
        click(panel->CAMatchingExecB);
        QCOMPARE(list.count(), 4); // no A yet
        list.setSelA(2);
        // Entry 1 is selected after entry 2 but stands before it in the list, which makes it the
        // first A entry. Its block fills the moved area, which gives the sum of 250.
        list.setSelA(1);
    }
    click(panel->findChild<QPushButton*>(button));
    // A run adds two results: entry 4 named after S1 and entry 5 named after S2, of which the
    // latter becomes the new S1.
    QCOMPARE(list.count(), 6);
    QCOMPARE(list.selS1Idx(), 5);
    auto* cm = qobject_cast<TDDataWL*>(list.dcAt(4)->data(false));
    QCOMPARE(cm->name, QString("one: CAs(+):CM"));
    QCOMPARE(cm->level, 1);
    QCOMPARE(int(cm->valid.count(true)), 25);
    QCOMPARE(validSum(cm), sum);
    TDDataWL* cm2 = lastImage(body);
    QCOMPARE(cm2->name, cam ? QString("two: CAs(+):CM2") : QString("two:CM2"));
    QCOMPARE(cm2->level, 0);
    const AddInfo* matched = lastItem(cm2);
    QCOMPARE(matched->name, QString("CAMAreas"));
    QCOMPARE(matched->areas->areas.size(), 1);
    // The matched area has the full 5 x 5 pixels in both rows, also where the blocks overlap in
    // just 6.
    QCOMPARE(matched->areas->areas.first().n, 25);
}

void TestFilterCtrl::comparePeaksOfASelection()
{
    Body body;
    FilterCtrl* panel = shownPanel(body);
    DataCtrls& list = body.dataCtrls();
    // Block k starts at (k, 2k); the last one, at (5, 10), ends in row 14 and still fits the 16
    // rows.
    for (int k = 0; k < 6; ++k)
        addEntry(body, blockImage(QString::number(k), k, 2 * k));
    list.setSelA(5);
    // Selected in falling order, while the points below are expected in list order, entry 2 before
    // entry 5.
    list.setSelA(2);
    click(panel->ComparePeaksExecB);
    QCOMPARE(list.count(), 7);
    QCOMPARE(list.selS1Idx(), 6);
    TDDataWL* r = lastImage(body);
    QCOMPARE(r->name, QString("CPKs(+)"));
    QCOMPARE(r->width, 20);
    QCOMPARE(r->level, 1);
    const AddInfo* peaks = lastItem(r);
    QCOMPARE(peaks->name, QString("Peaks(+)"));
    // The 25 pixels of a block tie at 10, and the one reported is its top-left: (2, 4) for k = 2
    // and (5, 10) for k = 5.
    QCOMPARE(*peaks->points, QList<QPointF>({QPointF(2, 4), QPointF(5, 10)}));
}

void TestFilterCtrl::threadedMatchingReportsProgress()
{
    Body body;
    FilterCtrl* panel = shownPanel(body);
    panel->PMThreads->setValue(3);
    TDDataWL* src = rampImage("a", 20, 12);
    src->setRegion(QRectF(2, 2, 3, 3));
    addEntry(body, src);
    body.dataCtrls().setSelS1(0);
    click(panel->MatchingExecB);
    // The result arrives after the click has returned, so the event loop has to be kept running
    // until the second entry is there or 60 seconds have passed.
    QTRY_COMPARE_WITH_TIMEOUT(body.dataCtrls().count(), 2, 60000);
    QCOMPARE(lastImage(body)->name, QString("a: PM"));
    QCOMPARE(body.dataCtrls().selS1Idx(), 1);
    // A threaded run leaves the line display at --, whereas the direct run below leaves the number
    // of the last row, 11 in an image of 12 rows.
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
    FilterCtrl* panel = shownPanel(body);
    panel->PMThreads->setValue(2);
    TDDataWL* src = rampImage("gone", 40, 30);
    src->setRegion(QRectF(3, 3, 4, 4));
    DataCtrl* dc = addEntry(body, src);
    body.dataCtrls().setSelS1(0);
    click(panel->MatchingExecB);
    // The entry goes away right after the run was started, so the run must not depend on it: the
    // name and the pixels it needs have to outlive the entry.
    click(dc->Del);
    QCOMPARE(body.dataCtrls().count(), 0);
    // The list was empty after the deletion, so a count of 1 means the result itself has arrived.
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
    // As an integer 2.5 is refused and gives 0; it isn't cut down to 2.
    QTest::newRow("fraction") << "2.5" << 2.5 << 0;
    // Qt reads nan and inf as valid doubles, so a successful conversion isn't enough: values that
    // aren't finite have to be turned into 0 separately.
    QTest::newRow("nan") << "nan" << 0.0 << 0;
    QTest::newRow("inf") << "inf" << 0.0 << 0;
    QTest::newRow("huge") << "1e999" << 0.0 << 0;
    // Beyond the int limit of 2147483647, so the integer getters give 0 and not a wrapped number,
    // while the double getters keep the value.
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
    // Small numbers are written with an exponent, here in the two-digit form 1e-07.
    QCOMPARE(ca.ThPC->text(), QString("1e-07"));
    ca.setMinArea(42);
    QCOMPARE(ca.minArea(), 42);
    ca.setFindMax(false);
    // FindMax and FindMin exclude each other, so setting the one to false has to check the other.
    QVERIFY(ca.FindMin->isChecked() && !ca.FindMax->isChecked());
    ca.setShowBB(true);
    ca.setDoPaint(false);
    ca.setShowOnImg(false);
    QVERIFY(ca.ShowBB->isChecked() && !ca.DoPaint->isChecked() && !ca.ShowOnImg->isChecked());
}

void TestFilterCtrl::textsFit_data()
{
    QTest::addColumn<bool>("japanese");
    QTest::newRow("English") << false;
    QTest::newRow("Japanese") << true;
}

// The panel with its sub-panels in the main window: no label or button is cut.
void TestFilterCtrl::textsFit()
{
    QFETCH(bool, japanese);
    QTranslator catalogue;
    if (japanese) {
        QVERIFY(catalogue.load(":/Tarnic_ja_JP.qm"));
        QCoreApplication::installTranslator(&catalogue);
    }
    Body body;
    // The texts are translated while Body is built and stay that way, as the comparison below
    // shows, so the catalogue can go at once and doesn't reach later tests. In the English row it
    // was not installed and this call does nothing.
    QCoreApplication::removeTranslator(&catalogue);
    FilterCtrl* panel = shownPanel(body);
    if (japanese)
        QCOMPARE(panel->FindConcAreasExecB->text(), QString::fromUtf8("濃集領域検出 (B+/-)"));
    // Wait until the window is on screen, so that the widths measured below come from the finished
    // layout.
    QVERIFY(QTest::qWaitForWindowExposed(&body));
    int checked = 0;
    for (QWidget* w : panel->findChildren<QWidget*>()) {
        if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)) {
            QVERIFY2(w->width() >= w->sizeHint().width(), qPrintable(w->objectName()));
            ++checked;
        }
    }
    // Keeps the test from passing when the loop found few or no widgets to measure.
    QVERIFY(checked > 40);
}

QTEST_MAIN(TestFilterCtrl)
#include "tst_FilterCtrl.moc"
