/*
 * Exercises a list of data entries through direct calls and simulated clicks, covering numbering,
 * the S1, S2, A and B selections, deletion, focus, the cross-hair and the image tabs. Entries come
 * from newDc and pass to the list through addADc. Results are read back with numbers, tabLabels
 * and lastSels, which unpacks the latest selsChanged signal caught by a spy. A test that clicks a
 * button shows the window first. The slots build their own list, so numbers and selections start
 * afresh in each.
 */
#include "ChCoord.h"
#include "ColorTables.h"
#include "DataCtrl.h"
#include "DataCtrls.h"
#include "DispA.h"
#include "Globals.h"
#include "TDData.h"

#include <QtTest>

namespace {

using Sels = std::tuple<int, int, QList<bool>, QList<bool>>;

// The value at index i is i itself, so the default 4 by 3 image holds 0 to 11. The entry has no
// parent on return; the tests hand it to a list.
DataCtrl* newDc(int w = 4, int h = 3, const QString& name = "img")
{
    auto* d = new TDDataWL(w, h);
    d->name = name;
    // The product is formed in qint64, so a large w times h does not overflow int.
    for (qint64 i = 0; i < qint64(w) * h; ++i)
        d->setValue(i, double(i), true);
    auto* dc = new DataCtrl;
    dc->setData(d);
    return dc;
}

// The order is S1 index, S2 index, A flags, B flags, with -1 for an index that selects nothing.
// The spy must have caught at least one signal, because last() needs a non-empty list.
Sels lastSels(const QSignalSpy& spy)
{
    const QList<QVariant>& a = spy.last();
    return {a[0].toInt(), a[1].toInt(), a[2].value<QList<bool>>(), a[3].value<QList<bool>>()};
}

// Numbers come in list order, so a comparison checks the order of the entries as well as their
// identity.
QList<int> numbers(const DataCtrls& list)
{
    QList<int> n;
    for (DataCtrl* dc : list.dcs())
        n << dc->number();
    return n;
}

// Labels come in tab order, which can differ from list order once a display has been undocked and
// put back.
QStringList tabLabels(DataCtrls& list)
{
    QStringList labels;
    QTabWidget* tabs = list.imgBase()->ImgBaseTab;
    for (int i = 0; i < tabs->count(); ++i)
        labels << tabs->tabText(i);
    return labels;
}

// Runs pending deleteLater calls at once, for all objects because the receiver is null. A running
// test slot does not return to the event loop, so such objects would otherwise still exist when
// the test looks for them.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Sends the move straight to the drawing surface with no button held, so neither the real cursor
// nor the window's visibility matters. Handlers called directly have finished when this returns.
void moveOver(DataCtrl* dc, QPoint pos)
{
    QMouseEvent e(QEvent::MouseMove, pos, dc->imgDisp.ImgDispA->mapToGlobal(pos), Qt::NoButton,
                  Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(dc->imgDisp.ImgDispA, &e);
}

// Rows added to a shown list appear on the next turn of the event loop;
// clicks are routed through the window to what is visible there.
void showList(DataCtrls& list)
{
    list.show();
    // QVERIFY returns from this helper only: a failure is recorded, but the calling test runs on.
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QCoreApplication::processEvents();
}

} // namespace

class TestDataCtrls : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The spies keep signal arguments as QVariant, so QList<bool> has to be known to the
        // meta-type system before selsChanged is recorded.
        qRegisterMetaType<QList<bool>>();
        initColorTables();
    }

    // addADc returns the entry's number less one. That equals the list index here, but not after
    // deletions, as numbersAreNeverReused shows.
    void numbersAndFirstS1()
    {
        DataCtrls list;
        QSignalSpy sels(&list, &DataCtrls::selsChanged);
        QCOMPARE(list.addADc(newDc()), 0);
        // The first entry becomes S1 without a click, while S2 stays at -1.
        QCOMPARE(lastSels(sels), Sels(0, -1, {false}, {false}));
        QCOMPARE(list.addADc(newDc()), 1);
        QCOMPARE(list.addADc(newDc()), 2);
        QCOMPARE(numbers(list), QList<int>({1, 2, 3}));
        QCOMPARE(list.selS1Idx(), 0);
        QCOMPARE(list.selS2Idx(), -1);
        QCOMPARE(tabLabels(list), QStringList({"1", "2", "3"}));
        // Adding an entry brings its tab to the front, so the last one added is current.
        QCOMPARE(list.imgBase()->currentWidget(), &list.dcAt(2)->imgDisp);
        QCOMPARE(list.dcByNumber(2), list.dcAt(1));
        QCOMPARE(list.dcByNumber(9), nullptr);
    }

    // S1 and S2 hold one entry each, while A and B can hold several; the index lists and the flags
    // of the signal must agree.
    void selectionsThroughButtons()
    {
        DataCtrls list;
        for (int i = 0; i < 3; ++i)
            list.addADc(newDc());
        showList(list);
        // The spy starts after the entries are added, so the count below covers the click alone.
        QSignalSpy sels(&list, &DataCtrls::selsChanged);

        // Moving S1 toggles two buttons: two announcements.
        QTest::mouseClick(list.dcAt(2)->SingleSel1, Qt::LeftButton);
        QCOMPARE(sels.size(), 2);
        QCOMPARE(lastSels(sels), Sels(2, -1, {false, false, false}, {false, false, false}));

        QTest::mouseClick(list.dcAt(1)->SingleSel2, Qt::LeftButton);
        QCOMPARE(lastSels(sels), Sels(2, 1, {false, false, false}, {false, false, false}));
        // S2 cannot be unchecked by clicking it again.
        QTest::mouseClick(list.dcAt(1)->SingleSel2, Qt::LeftButton);
        QCOMPARE(list.selS2Idx(), 1);

        QTest::mouseClick(list.dcAt(0)->MultiSelA, Qt::LeftButton);
        QTest::mouseClick(list.dcAt(2)->MultiSelA, Qt::LeftButton);
        QTest::mouseClick(list.dcAt(1)->MultiSelB, Qt::LeftButton);
        QCOMPARE(lastSels(sels), Sels(2, 1, {true, false, true}, {false, true, false}));
        QCOMPARE(list.selAIdxs(), QList<int>({0, 2}));
        QCOMPARE(list.selBIdxs(), QList<int>({1}));
        QCOMPARE(list.selADcs(), QList<DataCtrl*>({list.dcAt(0), list.dcAt(2)}));

        // Clearing A and B leaves the single selections where they were, S1 at 2 and S2 at 1.
        list.clearSelsA();
        QCOMPARE(list.selAIdxs(), QList<int>());
        list.clearSelsB();
        QCOMPARE(lastSels(sels), Sels(2, 1, {false, false, false}, {false, false, false}));

        // Setting by index ends in the same announcement as clicking: S1 at 0, S2 at 2, A on entry
        // 1 and B on entry 0.
        list.setSelS1(0);
        list.setSelS2(2);
        list.setSelA(1);
        list.setSelB(0);
        QCOMPARE(lastSels(sels), Sels(0, 2, {false, true, false}, {true, false, false}));
        // Indices outside the list are ignored.
        const int before = sels.size();
        // With three entries the last index is 2, so 3 is just past the end and -1 just before the
        // start.
        list.setSelS1(3);
        list.setSelA(-1);
        QCOMPARE(sels.size(), before);
    }

    void deletionInTheMiddle()
    {
        DataCtrls list;
        for (int i = 0; i < 4; ++i)
            list.addADc(newDc());
        showList(list);
        list.setSelS1(3);
        list.setSelA(2);
        QSignalSpy sels(&list, &DataCtrls::selsChanged);
        // The QPointer turns null when the entry is destroyed, which separates leaving the list
        // from the actual deletion.
        QPointer<DataCtrl> second = list.dcAt(1);
        QWidget* secondDisp = &second->imgDisp;

        // The click comes from a button inside the entry, so the entry has to outlive the handler.
        // It is taken out and hidden now, and destroyed in flushDeletes.
        QTest::mouseClick(second->Del, Qt::LeftButton);
        // Out of the list, the tabs and the row at once.
        QCOMPARE(numbers(list), QList<int>({1, 3, 4}));
        QCOMPARE(tabLabels(list), QStringList({"1", "3", "4"}));
        QVERIFY(list.imgBase()->ImgBaseTab->indexOf(secondDisp) < 0);
        QVERIFY(!second->isVisible());
        // Removing index 1 shifts what follows: S1 goes from 3 to 2 and the A flag from 2 to 1.
        QCOMPARE(lastSels(sels), Sels(2, -1, {false, true, false}, {false, false, false}));
        QCOMPARE(list.dcByNumber(2), nullptr);
        // Indices shift, numbers stay.
        QCOMPARE(list.dcAt(1)->number(), 3);
        QCOMPARE(list.selAIdxs(), QList<int>({1}));
        flushDeletes();
        QVERIFY(!second);

        // Deleting S1 moves it to the last entry.
        QTest::mouseClick(list.dcAt(2)->Del, Qt::LeftButton);
        // S1 was index 2, the last of three; with two entries left the last index is 1.
        QCOMPARE(list.selS1Idx(), 1);
        QCOMPARE(lastSels(sels), Sels(1, -1, {false, true}, {false, false}));

        // The cross-hair reaches the remaining entries only.
        list.dcAt(0)->imgDisp.resize(300, 200);
        // Grabbing makes the surface paint, and painting sets the screen range used to turn the
        // mouse position into a data point.
        list.dcAt(0)->imgDisp.ImgDispA->grab();
        moveOver(list.dcAt(0), QPoint(50, 50));
        flushDeletes();
        QCOMPARE(list.dcAt(1)->crossX(), list.dcAt(0)->crossX());

        // After the first click the other entry moves down to index 0, so the same expression then
        // names a different entry.
        QTest::mouseClick(list.dcAt(0)->Del, Qt::LeftButton);
        QTest::mouseClick(list.dcAt(0)->Del, Qt::LeftButton);
        flushDeletes();
        QCOMPARE(list.count(), 0);
        QCOMPARE(lastSels(sels), Sels(-1, -1, {}, {}));
        QCOMPARE(list.imgBase()->ImgBaseTab->count(), 0);
    }

    void removeWithoutDelete()
    {
        DataCtrls list;
        list.addADc(newDc());
        DataCtrl* dc = newDc();
        list.addADc(dc);
        list.removeADc(dc, false);
        // Had the removal scheduled a deletion, it would run here and the delete below would free
        // the entry twice.
        flushDeletes();
        QCOMPARE(list.count(), 1);
        QCOMPARE(list.imgBase()->ImgBaseTab->count(), 1);
        // The entry is the caller's again; deleting it leaves the list intact.
        delete dc;
        QCOMPARE(list.count(), 1);
        list.removeADc(dc, true); // no longer in the list: nothing happens
        QCOMPARE(list.count(), 1);
    }

    // The entry is destroyed without its Del button or removeADc, so the list and the tabs have to
    // react to the destruction itself.
    void entryDeletedDirectlyLeavesTheList()
    {
        DataCtrls list;
        for (int i = 0; i < 3; ++i)
            list.addADc(newDc());
        // Brings forward the tab of the entry about to go, so its deletion also changes the
        // current tab.
        list.imgBase()->ImgBaseTab->setCurrentIndex(0);
        QSignalSpy sels(&list, &DataCtrls::selsChanged);
        delete list.dcAt(0);
        QCOMPARE(numbers(list), QList<int>({2, 3}));
        QCOMPARE(tabLabels(list), QStringList({"2", "3"}));
        QCOMPARE(list.selS1Idx(), 1);
        QCOMPARE(lastSels(sels), Sels(1, -1, {false, false}, {false, false}));
        // The cross-hair of a remaining entry reaches every entry left.
        emit list.dcAt(1)->pointAt(1, 1);
        QCOMPARE(list.dcAt(0)->crossX(), 1);
    }

    void numbersAreNeverReused()
    {
        DataCtrls list;
        for (int i = 0; i < 3; ++i)
            list.addADc(newDc());
        // One display undocked: deleting still takes its window along.
        list.imgBase()->ImgBaseTab->tabCloseRequested(1);
        // Both spies start just before the clearing. deleteAllDcs announces neither a selection
        // nor a tab change, unlike deleting entries one by one, which ends with an S1 of -1.
        QSignalSpy sels(&list, &DataCtrls::selsChanged);
        QSignalSpy tabs(list.imgBase(), &ImgBase::currentChanged);
        list.deleteAllDcs();
        QCOMPARE(sels.size(), 0);
        QCOMPARE(tabs.size(), 0);
        QCOMPARE(list.count(), 0);
        QCOMPARE(list.imgBase()->ImgBaseTab->count(), 0);
        // Numbers 1 to 3 are used up, so the new entry gets number 4 and the call returns 3,
        // although its list index is 0.
        QCOMPARE(list.addADc(newDc()), 3);
        list.addADc(newDc());
        QCOMPARE(numbers(list), QList<int>({4, 5}));
        QCOMPARE(list.selS1Idx(), 0);
    }

    void crossHairOverAllEntries()
    {
        DataCtrls list;
        list.addADc(newDc(40, 30));
        list.addADc(newDc(8, 6));
        list.addADc(newDc(100, 100));
        DataCtrl* first = list.dcAt(0);
        first->imgDisp.resize(400, 300);
        first->imgDisp.ImgDispA->grab();
        const ChCoord* c = first->imgDisp.coord();
        // Aims at the middle of data point (12, 20), so that cutting the screen position to int
        // does not slip into a neighbouring point.
        moveOver(first, QPoint(int(c->toScreenX(12.5)), int(c->toScreenY(20.5))));
        for (DataCtrl* dc : list.dcs()) {
            // The point goes out in data coordinates and unclipped: the 8 by 6 entry also gets
            // (12, 20), which lies outside its image.
            QCOMPARE(dc->crossX(), 12);
            QCOMPARE(dc->crossY(), 20);
        }
        // The entry under the mouse took the focus; the others lost it.
        QVERIFY(first->isFocused());
        QVERIFY(!list.dcAt(2)->isFocused());
    }

    void tabsFocusEntries()
    {
        DataCtrls list;
        for (int i = 0; i < 3; ++i)
            list.addADc(newDc());
        showList(list);
        QVERIFY(list.dcAt(2)->isFocused());
        list.imgBase()->ImgBaseTab->setCurrentIndex(0);
        QVERIFY(list.dcAt(0)->isFocused());
        // Focus also shows in the colour of the Stat button, the first colour for the focused
        // entry and the second for the others.
        QVERIFY(list.dcAt(0)->Stat->styleSheet().contains("249, 240, 107"));
        QVERIFY(list.dcAt(2)->Stat->styleSheet().contains("190, 190, 160"));
        QVERIFY(!list.dcAt(1)->isFocused());

        // The Stat button brings its entry's tab forward.
        QTest::mouseClick(list.dcAt(1)->Stat, Qt::LeftButton);
        QCOMPARE(list.imgBase()->currentWidget(), &list.dcAt(1)->imgDisp);
        QVERIFY(list.dcAt(1)->isFocused());
        QVERIFY(!list.dcAt(0)->isFocused());
    }

    void undockAndRedock()
    {
        DataCtrls list;
        for (int i = 0; i < 3; ++i)
            list.addADc(newDc());
        list.showImgBase();
        QTabWidget* tabs = list.imgBase()->ImgBaseTab;
        ImgDisp* disp = &list.dcAt(0)->imgDisp;

        // The close button is looked up on the right side of the tab; the result is null if the
        // style puts none there.
        auto* close = tabs->tabBar()->tabButton(0, QTabBar::RightSide);
        QVERIFY(close);
        QTest::mouseClick(static_cast<QWidget*>(close), Qt::LeftButton);
        QCOMPARE(tabLabels(list), QStringList({"2", "3"}));
        QVERIFY(disp->isWindow());
        QVERIFY(disp->isVisible());

        disp->close();
        // The display may return to the tabs only after close() has returned, so this keeps the
        // event loop running until the labels match. It comes back as the last tab, not at its old
        // place.
        QTRY_COMPARE(tabLabels(list), QStringList({"2", "3", "1"}));
        QVERIFY(!disp->isWindow());
        QCOMPARE(list.imgBase()->currentWidget(), disp);
        QVERIFY(disp->isVisible());
        QVERIFY(list.dcAt(0)->isFocused());
    }

    void sizesFlagsAndTitle()
    {
        DataCtrls list;
        QCOMPARE(list.minImageWidth(), 0);
        // The flags are set while the list is empty and must still reach entries added later. By
        // the checks below, positions 0, 2, 3 and 4 stand for Stat, SingleSel2, MultiSelA and
        // MultiSelB.
        list.setButtonsVisible({true, true, false, true, false});
        list.addADc(newDc(10, 7));
        list.addADc(newDc(6, 9));
        // Width and height are minimised separately: 10 by 7 and 6 by 9 give 6 by 7, a size
        // neither image has.
        QCOMPARE(list.minImageWidth(), 6);
        QCOMPARE(list.minImageHeight(), 7);
        showList(list);
        QVERIFY(!list.dcAt(1)->SingleSel2->isVisible());
        QVERIFY(!list.dcAt(0)->MultiSelB->isVisible());
        QVERIFY(list.dcAt(0)->MultiSelA->isVisible());
        list.setButtonsVisible({false});
        QVERIFY(!list.dcAt(0)->Stat->isVisible());

        list.setTitle("DCs of Body");
        QCOMPARE(list.windowTitle(), QString("DCs of Body"));
        QCOMPARE(list.IdL->text(), QString("DCs of Body"));
        QCOMPARE(list.imgBase()->windowTitle(), QString("DCs of Body Images"));

        QTest::mouseClick(list.ShowImgsB, Qt::LeftButton);
        QVERIFY(list.imgBase()->isVisible());
        list.showImgBase(false);
        QVERIFY(!list.imgBase()->isVisible());
    }
};

// Creates the application object and runs the slots. The moc include after it is needed because a
// Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestDataCtrls)
#include "tst_DataCtrls.moc"
