/*
 * Drives a Body main window through the making of LcfA windows from the images marked A, then
 * checks what those windows hold, where their show buttons sit and when they are destroyed. Small
 * helpers build images with known pixel values, mark them and call the generating slot by name.
 * The tests find the windows again among the application's top-level widgets and the buttons in
 * the Body's grid layout. Each test makes its own Body on the stack, and the check that follows it
 * expects no LcfA to outlive that Body.
 */
#include "Body.h"
#include "ColorTables.h"
#include "Config.h"
#include "DataCtrl.h"
#include "Startup.h"
#include "TDData.h"
#include "TestSupport.h"
#include "app/BodyEntries.h"
#include "xafs/LCFReference.h"
#include "xafs/LcfA.h"
#include "xafs/LcfACtrl.h"
#include "xafs/XafsFileSelect.h"

#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

#include <algorithm>

namespace {

// A reference and not a copy, so clearing it in init() empties the same list that the message
// handler fills.
QStringList& captured = capturedMessages();

// A w x h image with the value base + x + 10 y at (x, y), all valid.
TDDataWL* grid(const QString& name, int w, int h, double base)
{
    // Pixels are stored row by row: with w = 3 and base = 100, the pixel (2, 1) has index 5 and
    // value 112. With w = 0 the loops set nothing.
    auto* d = new TDDataWL(w, h);
    d->name = name;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            d->setValue(x + y * w, base + x + 10 * y, true);
    return d;
}

// Adds the image through the two-argument overload, then marks it A at index count() - 1, which
// relies on a new entry being the last one.
DataCtrl* addEntry(Body& body, TDDataWL* data, bool a)
{
    DataCtrl* dc = addEntry(body, data);
    if (a)
        body.dataCtrls().setSelA(body.dataCtrls().count() - 1);
    return dc;
}

// The slot is looked up by its name and argument types at run time, so a renamed slot still
// compiles here; w then stays null, as it does when no window is made.
LcfA* generate(Body& body, bool show = false)
{
    LcfA* w = nullptr;
    QMetaObject::invokeMethod(&body, "genLcfA", Q_RETURN_ARG(LcfA*, w), Q_ARG(bool, show));
    return w;
}

// Hidden windows are top-level widgets too, so a window that was generated but never shown is
// counted.
QList<LcfA*> windows()
{
    QList<LcfA*> found;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* l = qobject_cast<LcfA*>(w))
            found << l;
    }
    return found;
}

// A cell without a button has no layout item, which gives null instead of a widget.
QWidget* buttonAt(Body& body, int row, int column)
{
    QLayoutItem* item = body.LCFACalls->itemAtPosition(row, column);
    return item ? item->widget() : nullptr;
}

// deleteLater() only posts an event, and the tests run outside an event loop that would deliver
// it. The null receiver sends the pending deletions of all objects.
void runDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestBodyLcfA : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;

    // An edge rising over 9000 to 9005 eV, normalised already.
    QString rampFile() const
    {
        // One line per eV; 9002 gives 0.4, and the clamp holds 0 below 9000 and 1 above 9005. The
        // path is returned even if the file could not be opened.
        const QString path = tmp.filePath("ramp.dat");
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Text)) {
            QString text = "# E mu\n";
            for (int e = 8950; e <= 9080; ++e)
                text += QString("%1 %2\n").arg(e).arg(std::clamp((e - 9000) / 5.0, 0.0, 1.0));
            f.write(text.toUtf8());
        }
        return path;
    }

private slots:
    void initTestCase()
    {
        initGlobals();
        gConfig = Config();
        QVERIFY(gConfig.readConfig(":config0.cfg"));
    }
    void init()
    {
        captured.clear();
        qInstallMessageHandler(captureMessage);
    }
    void cleanup()
    {
        // The test's Body is already destroyed at this point, so a window found here was not taken
        // down with it.
        qInstallMessageHandler(nullptr);
        QCOMPARE(windows().size(), 0);
    }

    void withoutAImagesNothingIsMade()
    {
        Body body;
        addEntry(body, grid("a", 3, 2, 0), false);
        body.LCFA->click();
        // The whole list is compared, so the click must log this message and nothing else.
        QCOMPARE(captured, QStringList{"No Dcs"});
        QVERIFY(!generate(body, true));
        QVERIFY(windows().isEmpty());
        QCOMPARE(body.LCFACalls->count(), 0);
    }

    void copiesTheAImagesWithRowsAndAShowButton()
    {
        Body body;
        // A widget counts as visible only if its parents are shown, so the check of the show
        // button below needs this.
        body.show();
        addEntry(body, grid("a", 3, 2, 0), true);
        // Not marked A, so the window must skip it: its entries 0, 1 and 2 come from the entries
        // 0, 2 and 3 here.
        addEntry(body, grid("b", 3, 2, 100), false);
        DataCtrl* c = addEntry(body, grid("c", 4, 2, 200), true);
        auto* points = new AddInfo(POINTS, "pk");
        *points->points << QPointF(1, 1);
        addAddInfo(c->data(false)->addInfos, points);
        c->imgDisp.setRegion(QRectF(0, 0, 2, 1));
        DataCtrl* d = addEntry(body, grid("d", 3, 2, 300), true);

        body.LCFA->click();
        const QList<LcfA*> made = windows();
        QCOMPARE(made.size(), 1);
        LcfA* w = made[0];
        QVERIFY(!w->isVisible());
        QVERIFY(captured.filter("show lcfa on gen").isEmpty());
        QCOMPARE(w->name, QString("1"));
        QCOMPARE(w->dcs.count(), 3);
        QCOMPARE(w->dcs.selAIdxs(), (QList<int>{0, 1, 2}));
        QCOMPARE(w->lcfACtrls.list.size(), 3);
        const QList<DataCtrl*> sources{body.dataCtrls().dcAt(0), c, d};
        for (int i = 0; i < 3; ++i) {
            DataCtrl* entry = w->dcs.dcAt(i);
            QCOMPARE(w->lcfACtrls.list[i]->dataCtrl.data(), entry);
            const TDData0* copy = entry->data(false);
            const TDData0* source = sources[i]->data(false);
            // A different object with equal name and values shows that the window works on its own
            // copy.
            QVERIFY(copy != source);
            QCOMPARE(copy->name, source->name);
            QCOMPARE(copy->values, source->values);
            QCOMPARE(copy->addInfos.size(), source->addInfos.size());
            w->lcfACtrls.list[i]->EeV_->setText(QString::number(9000 + 10 * i));
            QCOMPARE(w->lcfACtrls.list[i]->energy(), 9000.0 + 10 * i);
        }
        // The points and the display's region came along with the copy.
        QCOMPARE(w->dcs.dcAt(1)->data(false)->addInfos.size(), 2);

        QCOMPARE(buttonAt(body, 0, 0), &w->showButton);
        QCOMPARE(w->showButton.text(), QString("LCFA 1"));
        QVERIFY(w->showButton.isVisible());
        w->showButton.click();
        QVERIFY(w->isVisible());
    }

    void shownOnGen()
    {
        Body body;
        addEntry(body, grid("a", 3, 2, 0), true);
        LcfA* w = generate(body, true);
        QVERIFY(w && w->isVisible());
        QCOMPARE(captured.filter("show lcfa on gen").size(), 1);
    }

    void announcedSetupStartsTheNextWindow()
    {
        Body body;
        addEntry(body, grid("a", 3, 2, 0), true);
        LcfA* first = generate(body);
        QCOMPARE(first->pinkScanDisp.AName->text(), QString("Cu"));
        first->pinkScanDisp.AName->setText("Fe");
        first->area.intRangeX = 4;
        // The edits above belong to the first window alone until this call announces them; the
        // Body keeps them for the next window.
        first->emitSetup();
        LcfA* second = generate(body);
        QCOMPARE(second->pinkScanDisp.AName->text(), QString("Fe"));
        QCOMPARE(second->area.intRangeX, 4);

        LcfASetup set;
        set.elem = "Zn";
        QMetaObject::invokeMethod(&body, "newLcfASetup", Q_ARG(LcfASetup, set));
        QCOMPARE(generate(body)->pinkScanDisp.AName->text(), QString("Zn"));
    }

    void buttonsTenPerRowAndDeletion()
    {
        Body body;
        addEntry(body, grid("a", 3, 2, 0), true);
        QList<LcfA*> made;
        for (int i = 0; i < 11; ++i)
            made << generate(body);
        // Button i goes to row i / 10 and column i % 10, so number 9 ends the first row and number
        // 10 starts the second.
        QCOMPARE(buttonAt(body, 0, 9), &made[9]->showButton);
        QCOMPARE(buttonAt(body, 1, 0), &made[10]->showButton);
        QCOMPARE(made[10]->showButton.text(), QString("LCFA 11"));

        QPointer<LcfA> deleted = made[1];
        deleted->DeleteMe->click();
        // The button leaves its cell at once, while the window itself lives on until the deferred
        // deletion is run.
        QVERIFY(!buttonAt(body, 0, 1));
        runDeferredDeletes();
        QVERIFY(!deleted);
        QCOMPARE(windows().size(), 10);

        // Ten listed: cell 10 is taken by the eleventh button, the next is free.
        LcfA* next = generate(body);
        // The label counts the windows made so far and not those left, so it says 12 although only
        // ten remained.
        QCOMPARE(next->showButton.text(), QString("LCFA 12"));
        QCOMPARE(buttonAt(body, 1, 1), &next->showButton);
        QCOMPARE(buttonAt(body, 1, 0), &made[10]->showButton);
    }

    void windowDeletedElsewhereKeepsItsPlace()
    {
        Body body;
        addEntry(body, grid("a", 3, 2, 0), true);
        LcfA* first = generate(body);
        generate(body);
        // Deleted directly, without the DeleteMe button; the show button is a member of the window
        // and leaves the layout with it. The gap in column 0 is not filled again.
        delete first;
        QVERIFY(!buttonAt(body, 0, 0));
        LcfA* third = generate(body);
        QCOMPARE(buttonAt(body, 0, 2), &third->showButton);
    }

    void mainWindowGoesBeforeItsWindows()
    {
        QPointer<LcfA> alive, asked;
        {
            Body body;
            addEntry(body, grid("a", 3, 2, 0), true);
            alive = generate(body);
            asked = generate(body);
            // This window has a deletion pending when the Body goes, so the two ways of destroying
            // it must not collide.
            asked->DeleteMe->click();
        }
        QVERIFY(!alive);
        runDeferredDeletes();
        QVERIFY(!asked);
    }

    void zeroPixelImageRunsThroughTheFit()
    {
        Body body;
        addEntry(body, grid("a", 3, 2, 1), true);
        // A width of 0 with a height of 2 gives an image without pixels between two normal ones.
        addEntry(body, grid("empty", 0, 2, 1), true);
        addEntry(body, grid("c", 3, 2, 2), true);
        LcfA* w = generate(body);
        QCOMPARE(w->dcs.dcAt(1)->data(false)->width, 0);
        // The energies are 8990, 9000 and 9010, where the ramp file gives 0, 0 and 1.
        for (int i = 0; i < 3; ++i)
            w->lcfACtrls.list[i]->setEnergy(8990 + 10 * i);
        QTest::mouseClick(w->AddReference, Qt::LeftButton);
        w->refs.list.last()->XFS->load(rampFile());
        QSignalSpy done(w, &LcfA::analysisFinished);
        w->ExecAnalysis->click();
        // wait() reports only a signal that arrives while it waits, so the count covers a fit that
        // finished during the click.
        QVERIFY(done.wait(20000) || done.size() == 1);
        QCOMPARE(done.size(), 1);
        QCOMPARE(w->results.count(), 2);
    }

    void japaneseShowButton()
    {
        // Must be installed before the Body and its window are made, as the button text is
        // translated when it is set.
        QTranslator japanese;
        QVERIFY(installTranslator(japanese, QCoreApplication::applicationDirPath()));
        Body body;
        addEntry(body, grid("a", 3, 2, 0), true);
        QCOMPARE(generate(body)->showButton.text(), QString::fromUtf8("LCF解析 1"));
        QCoreApplication::removeTranslator(&japanese);
    }
};

QTEST_MAIN(TestBodyLcfA)
#include "tst_BodyLcfA.moc"
