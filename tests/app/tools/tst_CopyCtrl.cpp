/*
 * Drives the copy panel inside a real main window and compares the images it adds with
 * hand-computed ones. A test builds a Body, adds ramp images whose pixel values tell their source
 * position, marks them as S1, S2 or A, chooses a mode with copy() and runs it with execCopy() or a
 * click on ExecCopy. Results are read back from body.dataCtrls(), where new entries follow the
 * sources, so names(body, 2) lists what a run added to two sources. Messages go to the shared
 * captured list, which init() empties before each test.
 */
#include "Body.h"
#include "ColorTables.h"
#include "DataCtrl.h"
#include "Startup.h"
#include "TDData.h"
#include "TestSupport.h"
#include "app/BodyEntries.h"
#include "tools/CalcCtrl.h"
#include "tools/CopyCtrl.h"

#include <QtTest>

namespace {

// Bound by reference so that clear() in init() empties the list that capturedMessages() hands out,
// not a private copy.
QStringList& captured = capturedMessages();

// A w x h image with the value x + 10 y at (x, y), all valid.
TDDataWL* grid(const QString& name, int w, int h, int level = 0)
{
    // Pixels are stored row by row, so (x, y) sits at index x + y * w. With at most 10 columns a
    // value reads as coordinates: 21 is column 1 of row 2, which lets a test tell where a copy
    // began.
    auto* d = new TDDataWL(w, h);
    d->name = name;
    d->level = level;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            d->setValue(x + y * w, x + 10 * y, true);
    return d;
}

void attach(TDData0* d, int type, const QList<QPointF>& points, const QList<QRectF>& rects = {})
{
    // The type selects which list is filled: rects is ignored for POINTS and points for any other
    // type, which is why callers pass {} for points when attaching regions.
    auto* item = new AddInfo(type, QString());
    if (type == POINTS)
        *item->points = points;
    else
        *item->regions = rects;
    addAddInfo(d->addInfos, item);
}

// Five peaks; with H and L->R the selection sort puts peak 2 before peak 0
// although both have x = 2.
const QList<QPointF> kPeaks{{2, 1}, {0, 3}, {2, 0}, {1, 2}, {4, 4}};

} // namespace

// Each test builds its own Body, so entries, selections and panel settings don't carry over. The
// message handler and installed translators belong to the process and have to be undone.
class TestCopyCtrl : public QObject {
    Q_OBJECT
private:
    static CopyCtrl* panel(Body& body) { return body.findChild<CopyCtrl*>(); }
    // Lists the entries from the given index to the end, in list order; the result is empty when
    // nothing was added there.
    static QStringList names(Body& body, int from)
    {
        QStringList n;
        for (int i = from; i < body.dataCtrls().count(); ++i)
            n << body.dataCtrls().dcAt(i)->data(false)->name;
        return n;
    }
    // The upper bound is left out: range(2, 5) is {2, 3, 4}, the form selAIdxs() is compared with.
    static QList<int> range(int from, int to)
    {
        QList<int> r;
        for (int i = from; i < to; ++i)
            r << i;
        return r;
    }
    // Entry 0 is S1 with the peaks, entry 1 S2 (5 x 5, level 1) with the
    // template region (1, 1)-(3, 3); entry 1 is A-selected before the run.
    static void peaksFixture(Body& body)
    {
        DataCtrl* s1 = addEntry(body, grid("s1", 5, 5));
        // The peaks go in as two items, so the expected numbers 0 to 4 hold only if the numbering
        // runs on from one item to the next: peak 3 is the first point of the second item.
        attach(s1->data(false), POINTS, kPeaks.mid(0, 3));
        attach(s1->data(false), POINTS, kPeaks.mid(3));
        DataCtrl* s2 = addEntry(body, grid("s2", 5, 5, 1));
        s2->imgDisp.setRegion(QRectF(1, 1, 2, 2));
        body.dataCtrls().setSelS1(0);
        body.dataCtrls().setSelS2(1);
        // A is filled beforehand so that a run that leaves it alone can be told apart from one
        // that replaces or clears it.
        body.dataCtrls().setSelA(1);
    }

private slots:
    void initTestCase() { initColorTables(); }
    void init()
    {
        // Runs before each data row as well, so the messages a row compares are its own.
        captured.clear();
        qInstallMessageHandler(captureMessage);
    }
    // A null handler brings back Qt's default one, so messages outside the tests are printed
    // again.
    void cleanup() { qInstallMessageHandler(nullptr); }

    void modesAndPanel()
    {
        Body body;
        body.show();
        CopyCtrl* copy = panel(body);
        // The panel exists from the start but stays hidden until the Copy box is checked.
        QVERIFY(!copy->isVisible());
        body.Copy->setChecked(true);
        QVERIFY(copy->isVisible());
        QVERIFY(copy->AroundPeaks->isChecked());
        QVERIFY(copy->OrderH->isChecked() && copy->OrderLR->isChecked() && copy->OrderTB->isChecked());
        QVERIFY(copy->SimpleCopyResize->isChecked() && copy->genS2CopyWRs_->isChecked());
        // copy() sets the mode, while execCopy() does the copying. The values 3 and -1 name no
        // mode and leave the current one, AROUND_PEAKS, in place.
        copy->copy(CopyCtrl::COPY_TYPE(3));
        copy->copy(CopyCtrl::COPY_TYPE(-1));
        QCOMPARE(copy->copyType(), int(CopyCtrl::AROUND_PEAKS));
        copy->copy(CopyCtrl::IN_REGIONS);
        QVERIFY(copy->InRegions->isChecked() && !copy->AroundPeaks->isChecked());
        // The order and direction groups are exclusive on their own.
        copy->OrderRL->click();
        copy->OrderVH->click();
        QVERIFY(copy->OrderRL->isChecked() && !copy->OrderLR->isChecked() && copy->OrderTB->isChecked());
        QCOMPARE(copy->sortOrder(), 3);
    }

    void japaneseTexts()
    {
        QTranslator japanese;
        // Installed before Body is built, so that texts translated during construction come out in
        // Japanese.
        QVERIFY(installTranslator(japanese, QCoreApplication::applicationDirPath()));
        Body body;
        body.Copy->setChecked(true);
        body.Calc->setChecked(true);
        body.show();
        CopyCtrl* copy = panel(body);
        CalcCtrl* calc = body.findChild<CalcCtrl*>();
        QCOMPARE(copy->ExecCopy->text(), QString::fromUtf8("コピー"));
        QCOMPARE(copy->OrderLR->text(), QString::fromUtf8("左→右"));
        QCOMPARE(calc->Gen->text(), QString::fromUtf8("生成"));
        QCOMPARE(calc->label->text(), QString::fromUtf8("分子"));
        // Laid out at no less than their texts need.
        for (QAbstractButton* b : copy->findChildren<QAbstractButton*>())
            QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->objectName()));
        // Taken out again so that the tests that follow build their panels without it.
        QCoreApplication::removeTranslator(&japanese);
    }

    // A null size stands for no copy: QSize() is (-1, -1), whose isEmpty() is true, and
    // simpleCopy() then stops after checking the count.
    void simpleCopy_data()
    {
        QTest::addColumn<QRectF>("region");
        QTest::addColumn<bool>("resize");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("validPixels");
        // The corners are given the wrong way round, which makes a width of -3 and a height of -2.
        // The expected name and size are those of the rectangle turned the right way, 3 x 2 = 6
        // pixels.
        QTest::newRow("resized") << QRectF(QPointF(4.5, 4), QPointF(1.5, 2)) << true << QSize(3, 2)
                                 << "src: Cp(1.5,2)-(4.5,4)" << 6;
        // The same area, but the image keeps the source's 8 x 6 and just the 6 pixels of the
        // region are valid.
        QTest::newRow("in place") << QRectF(1.5, 2, 3, 2) << false << QSize(8, 6) << "src: Cp(1.5,2)-(4.5,4)"
                                  << 6;
        QTest::newRow("under a pixel") << QRectF(1.2, 2, 0.7, 3) << true << QSize() << "" << 0;
        // In place the copy keeps the source's size, so it is made, holding nothing.
        QTest::newRow("under a pixel in place") << QRectF(1.2, 2, 3, 0.5) << false << QSize(8, 6)
                                                << "src: Cp(1.2,2)-(4.2,2.5)" << 0;
        QTest::newRow("empty") << QRectF(1, 2, 0, 3) << true << QSize() << "" << 0;
        // A side of exactly 0 makes no copy even in place, unlike the height of 0.5 above, which
        // still gives an image.
        QTest::newRow("empty in place") << QRectF(1, 2, 3, 0) << false << QSize() << "" << 0;
    }
    void simpleCopy()
    {
        QFETCH(QRectF, region);
        QFETCH(bool, resize);
        QFETCH(QSize, size);
        QFETCH(QString, name);
        QFETCH(int, validPixels);
        Body body;
        CopyCtrl* copy = panel(body);
        copy->SimpleCopy->click();
        QTest::mouseClick(copy->ExecCopy, Qt::LeftButton); // no S1: nothing
        QCOMPARE(body.dataCtrls().count(), 0);

        DataCtrl* src = addEntry(body, grid("src", 8, 6, 2));
        src->imgDisp.setRegion(region);
        body.dataCtrls().setSelS1(0);
        copy->SimpleCopyResize->setChecked(resize);
        QTest::mouseClick(copy->ExecCopy, Qt::LeftButton);
        if (size.isEmpty()) {
            QCOMPARE(body.dataCtrls().count(), 1);
            return;
        }
        QCOMPARE(body.dataCtrls().count(), 2);
        // The copy is appended behind its source, then takes over S1 and becomes the sole A entry.
        QCOMPARE(body.dataCtrls().selS1Idx(), 1);
        QCOMPARE(body.dataCtrls().selAIdxs(), QList<int>{1});
        const auto* c = qobject_cast<TDDataWL*>(body.dataCtrls().dcAt(1)->data(false));
        QCOMPARE(c->name, name);
        QCOMPARE(QSize(c->width, c->height), size);
        // One more than the source's level 2.
        QCOMPARE(c->level, 3);
        QCOMPARE(int(std::count(c->valid.begin(), c->valid.end(), true)), validPixels);
        if (validPixels == 0)
            return;
        // Pixel (1, 2) of the source, moved to the origin or kept in place.
        const int at = resize ? 0 : 1 + 2 * 8;
        QVERIFY(c->valid[at]);
        // 1 + 10 * 2 = 21, so the left edge 1.5 begins at column 1 and not at 2.
        QCOMPARE(c->values[at], 21.0);
    }

    void aroundPeaks_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<bool>("bottomToTop");
        QTest::addColumn<QString>("exclude");
        QTest::addColumn<QList<int>>("peaks");
        // By x the peaks read 2, 0, 2, 1, 4. The first pass swaps peak 1 to the front; the second
        // swaps peak 3 with peak 0, which then stands behind peak 2: 1, 3, 2, 0, 4. A stable sort
        // would give 1, 3, 0, 2, 4 and fail here.
        QTest::newRow("H") << "OrderH" << false << false << "" << QList<int>{1, 3, 2, 0, 4};
        // Not the reverse of the row above: the tie at x = 2 again comes out as 2, 0.
        QTest::newRow("H R->L") << "OrderH" << true << false << "" << QList<int>{4, 2, 0, 3, 1};
        // The y values 1, 3, 0, 2, 4 hold no tie, so the bottom-to-top row is the exact reverse of
        // this one.
        QTest::newRow("V") << "OrderV" << false << false << "" << QList<int>{2, 0, 3, 1, 4};
        QTest::newRow("V B->T") << "OrderV" << false << true << "" << QList<int>{4, 1, 3, 0, 2};
        QTest::newRow("H first") << "OrderHV" << false << false << "" << QList<int>{1, 3, 2, 0, 4};
        QTest::newRow("V first") << "OrderVH" << false << false << "" << QList<int>{2, 0, 3, 1, 4};
        // Commas and blanks both separate the numbers. Excluding a peak doesn't renumber the
        // others, which are still called 2, 0 and 4.
        QTest::newRow("exclude commas") << "OrderH" << false << false << "1, 3" << QList<int>{2, 0, 4};
        QTest::newRow("exclude blanks") << "OrderH" << false << false << " 1 3 " << QList<int>{2, 0, 4};
        QTest::newRow("stray letter is 0") << "OrderH" << false << false << "x" << QList<int>{1, 3, 2, 4};
    }
    void aroundPeaks()
    {
        QFETCH(QString, order);
        QFETCH(bool, rightToLeft);
        QFETCH(bool, bottomToTop);
        QFETCH(QString, exclude);
        QFETCH(QList<int>, peaks);
        Body body;
        peaksFixture(body);
        CopyCtrl* copy = panel(body);
        // The column holds the button's object name, so renaming one of these buttons in the panel
        // makes findChild() return null here.
        copy->findChild<QRadioButton*>(order)->click();
        (rightToLeft ? copy->OrderRL : copy->OrderLR)->click();
        (bottomToTop ? copy->OrderBT : copy->OrderTB)->click();
        copy->ExcludePeaks->setText(exclude);
        copy->execCopy();

        DataCtrls& dcs = body.dataCtrls();
        // Two sources, one copy for each peak left, and the image with the regions at the end.
        QCOMPARE(dcs.count(), 2 + peaks.size() + 1);
        QStringList expected;
        QList<QRectF> rects;
        for (int i : peaks) {
            const QPointF p = kPeaks[i];
            expected << QString("s2:CpAPk[%1(%2,%3)]").arg(i).arg(p.x()).arg(p.y());
            // The template (1, 1, 2, 2) moved from peak 0 (2, 1) onto this one.
            rects << QRectF(p.x() - 1, p.y(), 2, 2);
        }
        expected << "s2: CpAPk Regions";
        QCOMPARE(names(body, 2), expected);
        QCOMPARE(dcs.selAIdxs(), range(2, dcs.count()));
        // A holds the new entries together, while S1 is the last of them, the image with the
        // regions.
        QCOMPARE(dcs.selS1Idx(), dcs.count() - 1);

        const auto* whole = qobject_cast<TDDataWL*>(dcs.dcAt(dcs.count() - 1)->data(false));
        QCOMPARE(whole->width, 5);
        QCOMPARE(whole->level, 2);
        // This image isn't handed to body, so it has to be freed here. It has the same values as
        // s2, which shows that the whole image is copied unchanged.
        const QScopedPointer<TDDataWL> source(grid("", 5, 5));
        QCOMPARE(whole->values, source->values);
        QCOMPARE(whole->addInfos.size(), 1);
        QCOMPARE(whole->addInfos[0]->type, int(REGIONS));
        // The rectangles are compared in order, so they have to be stored in the order of copying.
        QCOMPARE(*whole->addInfos[0]->regions, rects);
    }

    void aroundPeaksCopiesTheTemplate()
    {
        Body body;
        peaksFixture(body);
        CopyCtrl* copy = panel(body);
        copy->genS2CopyWRs_->setChecked(false);
        // Peak 0 is excluded from copying yet still serves as the reference. The template starts
        // one column left of it, at (1, 1) against (2, 1), and that offset puts the rectangle of
        // peak 1 at x = 0 - 1 = -1. With genS2CopyWRs_ off no image with regions follows, so a
        // single entry is added.
        copy->ExcludePeaks->setText("0 2 3 4");
        copy->execCopy();
        // Peak 1 at (0, 3): the rectangle (-1, 3, 2, 2) reaches past the
        // left edge, whose column stays invalid.
        QCOMPARE(body.dataCtrls().count(), 3);
        const auto* c = qobject_cast<TDDataWL*>(body.dataCtrls().dcAt(2)->data(false));
        QCOMPARE(c->level, 2);
        QCOMPARE(c->valid, (QList<bool>{false, true, false, true}));
        // Pixels outside the source hold 0; inside, (0, 3) gives 30 and (0, 4) gives 40.
        QCOMPARE(c->values, (QList<double>{0, 30, 0, 40}));
    }

    // Image names come from file names, which may hold percent signs.
    void namesWithPercentSigns_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("exclude");
        QTest::addColumn<QString>("name");
        // The name has to come through unchanged. Put in by the first arg() of a chain, its %1
        // would be taken as a place for the next argument and be replaced by the peak number.
        QTest::newRow("around peaks") << int(CopyCtrl::AROUND_PEAKS) << "0 2 3 4" << "a%1b%3c:CpAPk[1(0,3)]";
        QTest::newRow("in regions") << int(CopyCtrl::IN_REGIONS) << "" << "a%1b%3c:CpRs[0(1,1)]";
    }
    void namesWithPercentSigns()
    {
        QFETCH(int, mode);
        QFETCH(QString, exclude);
        QFETCH(QString, name);
        Body body;
        peaksFixture(body);
        // Needed by the IN_REGIONS row; the AROUND_PEAKS row works from the points the fixture
        // attached.
        attach(body.dataCtrls().dcAt(0)->data(false), REGIONS, {}, {QRectF(1, 1, 2, 2)});
        body.dataCtrls().dcAt(1)->data(false)->name = "a%1b%3c";
        CopyCtrl* copy = panel(body);
        copy->copy(CopyCtrl::COPY_TYPE(mode));
        copy->genS2CopyWRs_->setChecked(false);
        copy->ExcludePeaks->setText(exclude);
        copy->execCopy();
        QCOMPARE(names(body, 2), QStringList{name});
    }

    void referenceBeyondThePeaks()
    {
        Body body;
        peaksFixture(body);
        CopyCtrl* copy = panel(body);
        // The peaks are numbered 0 to 4, so 5 names none. The run adds nothing but still clears A,
        // which the fixture had filled.
        copy->ReferencePeak->setValue(5);
        copy->execCopy();
        QCOMPARE(body.dataCtrls().count(), 2);
        QVERIFY(body.dataCtrls().selAIdxs().isEmpty());
    }

    void inRegions_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("exclude");
        QTest::addColumn<QStringList>("copies");
        // Rectangles 0 (0,0,0,0), 1 (1,0,2,2), 2 (3,0,1,1), 3 = 1 and 4 = 1.
        QTest::newRow("V keeps the order") << "OrderV" << ""
                                           << QStringList{"s2:CpRs[1(1,0)]", "s2:CpRs[2(3,0)]", "s2:CpRs[3(1,0)]"};
        // By x the order becomes 0, 1, 3, 4, 2, so 3 and 4 follow their equal 1 and are dropped. A
        // rectangle is compared with the one before it, not with the whole list, which is why the
        // V row keeps both 1 and 3 and drops 4.
        QTest::newRow("H brings equal ones together") << "OrderH" << ""
                                                      << QStringList{"s2:CpRs[1(1,0)]", "s2:CpRs[2(3,0)]"};
        // An excluded rectangle does not become the one compared with.
        QTest::newRow("excluded") << "OrderV" << "2,0" << QStringList{"s2:CpRs[1(1,0)]"};
    }
    void inRegions()
    {
        QFETCH(QString, order);
        QFETCH(QString, exclude);
        QFETCH(QStringList, copies);
        Body body;
        DataCtrl* s1 = addEntry(body, grid("s1", 5, 5));
        // The empty rectangle 0 gives no copy but keeps its number, so the first copy is called 1.
        attach(s1->data(false), REGIONS, {}, {QRectF(0, 0, 0, 0), QRectF(1, 0, 2, 2), QRectF(3, 0, 1, 1)});
        // The rest comes from the display's list of regions, attached by the
        // copy itself; the list shows the newest first.
        s1->imgDisp.insertRegion(0, QRectF(1, 0, 2, 2));
        s1->imgDisp.insertRegion(0, QRectF(1, 0, 2, 2));
        addEntry(body, grid("s2", 5, 5));
        DataCtrls& dcs = body.dataCtrls();
        dcs.setSelS1(0);
        dcs.setSelS2(1);
        CopyCtrl* copy = panel(body);
        copy->copy(CopyCtrl::IN_REGIONS);
        copy->findChild<QRadioButton*>(order)->click();
        copy->ExcludePeaks->setText(exclude);
        copy->execCopy();
        // genS2CopyWRs_ is left checked here, yet this mode adds no image with regions.
        QCOMPARE(names(body, 2), copies);
        QCOMPARE(dcs.selAIdxs(), range(2, dcs.count()));
        const TDData0* first = dcs.dcAt(2)->data(false);
        // Rectangle (1, 0, 2, 2) on S2: 1 and 2 from row 0, 11 and 12 from row 1.
        QCOMPARE(first->values, (QList<double>{1, 2, 11, 12}));
    }

    void inRegionsWithoutS2ClearsA()
    {
        Body body;
        addEntry(body, grid("s1", 5, 5));
        body.dataCtrls().setSelS1(0);
        body.dataCtrls().setSelA(0);
        CopyCtrl* copy = panel(body);
        copy->copy(CopyCtrl::IN_REGIONS);
        copy->execCopy();
        QCOMPARE(body.dataCtrls().count(), 1);
        // Without S2 nothing is copied, but the earlier choice of entry 0 is still dropped.
        QVERIFY(body.dataCtrls().selAIdxs().isEmpty());
    }

    void hugeStoredRectangleIsRefused()
    {
        Body body;
        DataCtrl* s1 = addEntry(body, grid("s1", 5, 5));
        attach(s1->data(false), REGIONS, {}, {QRectF(0, 0, 1e9, 1e9), QRectF(0, 0, 1, 1)});
        addEntry(body, grid("s2", 5, 5));
        body.dataCtrls().setSelS1(0);
        body.dataCtrls().setSelS2(1);
        CopyCtrl* copy = panel(body);
        copy->copy(CopyCtrl::IN_REGIONS);
        copy->execCopy();
        // Refusing rectangle 0 doesn't end the run: rectangle 1 is still copied, under its own
        // number.
        QCOMPARE(names(body, 2), QStringList{"s2:CpRs[1(0,0)]"});
        QCOMPARE(captured, QStringList{"Copy too large, not made 1e+09 x 1e+09"});
    }

    void zeroPixelCopiesAreUsable()
    {
        QTemporaryDir dir;
        Body body;
        DataCtrl* s1 = addEntry(body, grid("s1", 5, 5));
        // A width of 0.5 holds no whole column, but the rectangle isn't empty, so a 0 x 2 image is
        // made.
        attach(s1->data(false), REGIONS, {}, {QRectF(1, 1, 0.5, 2)});
        addEntry(body, grid("s2", 5, 5));
        DataCtrls& dcs = body.dataCtrls();
        dcs.setSelS1(0);
        dcs.setSelS2(1);
        CopyCtrl* copy = panel(body);
        copy->copy(CopyCtrl::IN_REGIONS);
        copy->execCopy();
        QCOMPARE(dcs.count(), 3);
        QCOMPARE(dcs.dcAt(2)->data(false)->width, 0);

        // Saved, read back and calculated with.
        body.SaveSingle->setChecked(true);
        const QString path = dir.filePath("zero.tnd");
        // Called by name through the meta-object. Within one thread it runs at once, so the file
        // is there to be read back; a failed call would show in load2dData().
        QMetaObject::invokeMethod(&body, "saveFile", Q_ARG(QString, path));
        TDDataWL back;
        QVERIFY(back.load2dData(path));
        QCOMPARE(back.width, 0);
        QCOMPARE(back.height, 2);
        CalcCtrl* calc = body.findChild<CalcCtrl*>();
        // The numbers count from 1: with three entries I[3] is the one at index 2, the copy
        // without pixels.
        calc->Numerators->setText("I[3]");
        calc->calc();
        QCOMPARE(dcs.count(), 4);
        QCOMPARE(dcs.dcAt(3)->data(false)->values.size(), 0);
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// after it.
QTEST_MAIN(TestCopyCtrl)
#include "tst_CopyCtrl.moc"
