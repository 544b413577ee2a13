/*
 * Uses the window as a user would: files are chosen, entries selected and saved, regions set and
 * tool results handed in, and the tests then look at the entries, the text fields and the files
 * written. Slots are called by name through invokeMethod. Loading is queued, so a test has to let
 * the event loop run until the entries are there; the load helper does that. Messages go into a
 * shared list that is emptied before each test.
 */
#include "Body.h"
#include "ColorTables.h"
#include "DataCtrl.h"
#include "TDData.h"
#include "TestSupport.h"

#include "../common/RawImgFixtures.h"

#include <QtTest>

namespace {

QStringList& captured = capturedMessages();

// Pixel (x, y) gets its index times scale, so an expected value follows from the index alone.
QString writeTiff(const QString& path, int w, int h, int scale)
{
    fixtures::TiffLayout layout;
    fixtures::writeTiff(path, w, h, layout, [=](int x, int y) { return double((x + y * w) * scale); });
    return path;
}

// Writes the values 1 to 6 and one item with two regions, so that a test can see whether regions
// come back on loading.
QString write2dData(const QString& path, const QString& name)
{
    TDDataWL data(3, 2);
    data.name = name;
    for (int i = 0; i < 6; ++i)
        data.setValue(i, i + 1, true);
    auto* regions = new AddInfo(REGIONS, "");
    *regions->regions << QRectF(0, 0, 1, 1) << QRectF(1, 0, 2, 2);
    addAddInfo(data.addInfos, regions);
    data.save2dData(path);
    return path;
}

} // namespace

class TestBody : public QObject {
    Q_OBJECT
private:
    // One folder for the whole run, removed with the test object. Files of different tests meet
    // here, so their names have to differ unless one may be written over.
    QTemporaryDir dir;

    QString file(const QString& name) const { return dir.filePath(name); }

    // Chooses files and waits until the readable ones are entries.
    static void load(Body& body, const QStringList& files)
    {
        // Expects one new entry for each file, so the files passed in must all be readable, or the
        // wait runs out. A failing QTRY_COMPARE returns only from this helper; the calling test
        // goes on.
        const int expected = body.dataCtrls().count() + int(files.size());
        QMetaObject::invokeMethod(&body, "loadFilesSelected", Q_ARG(QStringList, files));
        QTRY_COMPARE(body.dataCtrls().count(), expected);
    }
    static void save(Body& body, const QString& path)
    {
        // Slot name and argument type are looked up at run time, so after a rename this call fails
        // with a warning and not while building.
        QMetaObject::invokeMethod(&body, "saveFile", Q_ARG(QString, path));
    }

private slots:
    void initTestCase() { initColorTables(); }
    void init()
    {
        // The list outlives a single test, so messages of the one before have to go first.
        captured.clear();
        qInstallMessageHandler(captureMessage);
    }
    // Null puts Qt's default handler back. QtTest also calls this after a failed test.
    void cleanup() { qInstallMessageHandler(nullptr); }

    void loadsOneFilePerTurnWithTheS1Rule()
    {
        const QString tiff = writeTiff(file("frame.tif"), 4, 3, 100);
        QImage picture(5, 4, QImage::Format_RGB32);
        picture.fill(QColor(10, 20, 30));
        QVERIFY(picture.save(file("photo.png")));
        const QString tnd = write2dData(file("kept.tnd"), "kept");
        QVERIFY(fixtures::writeFile(file("cam.img"), fixtures::hpkBytes(2, 2, "", {1, 2, 3, 4}, 2)));
        // Stands last in the list, so its message tells that the four files before it have been
        // dealt with.
        QVERIFY(fixtures::writeFile(file("junk.bin"), QByteArray("neither image nor data here")));

        Body body;
        QSignalSpy sels(&body.dataCtrls(), &DataCtrls::selsChanged);
        // The extra parentheses keep the macro from splitting the list at its commas.
        QMetaObject::invokeMethod(&body, "loadFilesSelected",
                                  Q_ARG(QStringList, (QStringList{tiff, file("photo.png"), tnd, file("cam.img"),
                                                                  file("junk.bin")})));
        QCOMPARE(body.dataCtrls().count(), 0); // queued: nothing loads inside the dialog's signal
        QTRY_VERIFY(captured.contains("it's not img data of HPK or tiff"));

        DataCtrls& dcs = body.dataCtrls();
        QCOMPARE(dcs.count(), 4);
        QStringList names;
        for (int i = 0; i < dcs.count(); ++i) {
            QCOMPARE(dcs.dcAt(i)->number(), i + 1);
            names << dcs.dcAt(i)->FName->text();
        }
        QCOMPARE(names, (QStringList{"frame", "photo", "kept", "cam"}));
        QCOMPARE(dcs.selS1Idx(), 2); // the 2dData file took S1, the HPK image after it did not
        QVERIFY(!sels.isEmpty());

        TDData0* tiffData = dcs.dcAt(0)->data(false);
        // Index 11 is the last pixel, (3, 2): (3 + 2 * 4) * 100 = 1100.
        QCOMPARE(tiffData->values.at(11), 1100.0);
        QVERIFY(tiffData->valid.at(11));
        // The two regions written into kept.tnd have reached the display of its entry.
        QCOMPARE(dcs.dcAt(2)->imgDisp.Regions->count(), 2);
    }

    void timersRunBetweenTwoLoads()
    {
        QStringList files;
        for (int i = 0; i < 4; ++i)
            files << writeTiff(file(QString("turn%1.tif").arg(i)), 64, 64, i + 1);
        Body body;
        // What the list held each time the timer came: a count seen once
        // means the timer ran while that many files were in.
        QList<int> seen;
        QTimer timer;
        connect(&timer, &QTimer::timeout, [&] { seen << body.dataCtrls().count(); });
        // A timer of 0 fires whenever the event loop gets a turn. Two files loaded in the same
        // turn would leave a count out of seen.
        timer.start(0);
        QMetaObject::invokeMethod(&body, "loadFilesSelected", Q_ARG(QStringList, files.mid(0, 2)));
        // Chosen while the first two files are still waiting: the new ones have to join the end of
        // the queue, which the order of the names shows.
        QMetaObject::invokeMethod(&body, "loadFilesSelected", Q_ARG(QStringList, files.mid(2)));
        QTRY_COMPARE(body.dataCtrls().count(), 4);
        for (int n = 1; n < 4; ++n)
            QVERIFY2(seen.contains(n), qPrintable(QString("no timer turn after file %1").arg(n)));
        QStringList names;
        for (int i = 0; i < 4; ++i)
            names << body.dataCtrls().dcAt(i)->FName->text();
        QCOMPARE(names, (QStringList{"turn0", "turn1", "turn2", "turn3"}));
    }

    void savesSelectedWithDistinctNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("stem");
        QTest::newRow("plain") << "same" << "run.png" << "run";
        // File names may hold escapes such as "%1A".
        QTest::newRow("percent signs") << "s%1m%2" << "run.png" << "run";
        QTest::newRow("leading colon") << "same" << ":x.tnd" << ":x";
    }
    void savesSelectedWithDistinctNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, chosen);
        QFETCH(QString, stem);
        const QString tiff = writeTiff(file(name + ".tif"), 4, 3, 1);
        Body body;
        // The same file twice gives two entries with equal names, the case that needs distinct
        // file names.
        load(body, {tiff, tiff});
        DataCtrls& dcs = body.dataCtrls();
        QCOMPARE(dcs.count(), 2);
        dcs.setSelA(0);
        // Adds to the selection and does not replace it, as both entries are saved below.
        dcs.setSelA(1);
        // A folder for each data row, because the listing below must hold this row's output alone.
        QDir out(file("out-" + QString(QTest::currentDataTag())));
        QVERIFY(out.mkpath("."));
        body.SaveSelected->setChecked(true);
        body.SaveAsData->setChecked(true);
        // Paths in out written out in full: QDir::filePath drops the folder before a leading ":".
        const auto inOut = [&](const QString& fileName) { return out.path() + "/" + fileName; };
        save(body, inOut(chosen));
        // The chosen name gives only the stem: "run.png" leads to .tnd files since data is asked
        // for. The entry's name follows, and the second of two equal names gets -2. entryList
        // sorts by name and "-" comes before ".", so the -2 file is listed first.
        QCOMPARE(out.entryList(QDir::Files), (QStringList{stem + "-" + name + "-2.tnd", stem + "-" + name + ".tnd"}));
        QVERIFY(captured.contains("Same name as an image saved before, saved as [" + inOut(stem + "-" + name + "-2.tnd")
                                  + "]"));
        TDDataWL back;
        QVERIFY(back.load2dData(inOut(stem + "-" + name + "-2.tnd")));
        QCOMPARE(back.width, 4);
        QCOMPARE(back.values.at(5), 5.0);

        body.SaveAsImage->setChecked(true);
        // The .tnd files of the same stem do not count as taken names: the first picture is again
        // saved without a number.
        save(body, inOut(stem + ".png"));
        QImage png(inOut(stem + "-" + name + ".png"));
        QCOMPARE(png.size(), QSize(4, 3));
        QVERIFY(QFileInfo::exists(inOut(stem + "-" + name + "-2.png")));
    }

    void savesSingleAndRefusesAPictureWithoutSuffix()
    {
        Body body;
        body.SaveSingle->setChecked(true);
        // Without an entry there is nothing to save, and no empty file may be left behind.
        save(body, file("nothing.tnd"));
        QVERIFY(!QFileInfo::exists(file("nothing.tnd")));

        load(body, {writeTiff(file("single.tif"), 3, 3, 2)});
        save(body, file("single-out.tnd"));
        TDDataWL back;
        QVERIFY(back.load2dData(file("single-out.tnd")));
        QCOMPARE(back.values.at(8), 16.0);

        body.SaveAsImage->setChecked(true);
        // The picture format comes from the suffix, so a name without one must end in a message
        // and no file.
        save(body, file("nosuffix"));
        QVERIFY(!QFileInfo::exists(file("nosuffix")));
        QVERIFY(captured.contains("No picture format (file suffix) in [" + file("nosuffix") + "]"));
    }

    void capturesAndSetsRegions()
    {
        Body body;
        // An old text, to show that capturing without an entry overwrites it with 0.
        body.CapRegionL->setText("7");
        QMetaObject::invokeMethod(&body, "captureRegion");
        for (QLineEdit* e : {body.CapRegionL, body.CapRegionT, body.CapRegionW, body.CapRegionH})
            QCOMPARE(e->text(), QString("0"));

        load(body, {writeTiff(file("r1.tif"), 8, 8, 1), writeTiff(file("r2.tif"), 8, 8, 1)});
        ImgDisp& second = body.dataCtrls().dcAt(1)->imgDisp;
        // No tab is chosen here: the test relies on the second entry being the current one after
        // loading.
        second.setRegion(QRectF(1.5, 2, 3, 4));
        QMetaObject::invokeMethod(&body, "captureRegion");
        QCOMPARE(body.CapRegionL->text(), QString("1.5"));
        QCOMPARE(body.CapRegionH->text(), QString("4"));

        ImgDisp& first = body.dataCtrls().dcAt(0)->imgDisp;
        first.setRegion(QRectF(0, 0, 1, 1));
        body.dataCtrls().imgBase()->setCurrentWidget(&first);
        QMetaObject::invokeMethod(&body, "setAsCapturedRegion");
        QCOMPARE(first.region(), QRectF(1.5, 2, 3, 4));
        body.CapRegionW->setText("2");
        body.CapRegionH->setText("x");
        QMetaObject::invokeMethod(&body, "setAsCapturedRegionSize");
        // Only the size changes and the corner (1.5, 2) stays. "x" is no number and counts as 0.
        QCOMPARE(first.region(), QRectF(1.5, 2, 2, 0));
        body.CapRegionW->setText("1e999");
        body.CapRegionH->setText("nan");
        QMetaObject::invokeMethod(&body, "setAsCapturedRegionSize");
        // 1e999 is beyond the largest double, about 1.8e308, and counts as 0 just like nan.
        QCOMPARE(first.region(), QRectF(1.5, 2, 0, 0));
    }

    void nonFiniteRegionTextsLeaveFiniteItems_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QRectF>("region");
        QTest::newRow("nan inf") << QStringList{"nan", "inf", "-inf", "1e999"} << QRectF(0, 0, 0, 0);
        // Each text is judged by itself: 2 and 3 are kept, while NaN and Infinity become 0.
        QTest::newRow("mixed") << QStringList{"2", "NaN", "3", "Infinity"} << QRectF(2, 0, 3, 0);
        // Set R. with a far corner beyond the doubles keeps the corner (1, 1).
        QTest::newRow("sum beyond the doubles") << QStringList{"1e308", "1", "1.7e308", "1"}
                                                << QRectF(1, 1, 1.7e308, 1);
    }
    void nonFiniteRegionTextsLeaveFiniteItems()
    {
        QFETCH(QStringList, texts);
        QFETCH(QRectF, region);
        Body body;
        load(body, {writeTiff(file("finite.tif"), 8, 8, 1)});
        DataCtrl* dc = body.dataCtrls().dcAt(0);
        dc->imgDisp.setRegion(QRectF(1, 1, 2, 2));
        const QList<QLineEdit*> fields{body.CapRegionL, body.CapRegionT, body.CapRegionW, body.CapRegionH};
        for (int i = 0; i < 4; ++i)
            fields[i]->setText(texts[i]);
        // The order matters for the last row. There the far corner would be at 1e308 + 1.7e308 =
        // 2.7e308, past the largest double, so the first slot must not move the corner; the second
        // changes the size alone, and 1 + 1.7e308 is finite.
        for (const char* slot : {"setAsCapturedRegion", "setAsCapturedRegionSize"}) {
            QMetaObject::invokeMethod(&body, slot);
            // Every tool run asks again; an item equal to a held one is not added.
            for (int run = 0; run < 3; ++run)
                dc->data(true);
        }
        QCOMPARE(dc->imgDisp.region(), region);
        const QList<AddInfo*>& items = dc->data(true)->addInfos;
        QList<QRectF> regions;
        for (const AddInfo* item : items)
            if (item->type == REGION)
                regions << *item->region;
        for (const QRectF& r : regions)
            QVERIFY(std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width()) && std::isfinite(r.height()));
        // The two slots may add one region each. NaN is unequal even to itself, so an item holding
        // it would never match a held one, and the repeated calls would make the list grow.
        QVERIFY(regions.size() <= 2);
        QCOMPARE(regions.last(), region);
    }

    void toolResultsBecomeEntries()
    {
        Body body;
        load(body, {writeTiff(file("base.tif"), 2, 2, 1)});
        QMetaObject::invokeMethod(&body, "calculatedData", Q_ARG(TDDataWL*, new TDDataWL(2, 2)));
        // A null result must be passed over: the count below includes only the loaded file and the
        // first result.
        QMetaObject::invokeMethod(&body, "calculatedData", Q_ARG(TDDataWL*, nullptr));
        QCOMPARE(body.dataCtrls().count(), 2);
        QCOMPARE(body.dataCtrls().selS1Idx(), 1);
        QMetaObject::invokeMethod(&body, "copiedData", Q_ARG(TDDataWL*, new TDDataWL(2, 2)));
        QCOMPARE(body.dataCtrls().selS1Idx(), 2);
        // The copy becomes the whole A selection, in addition to taking S1.
        QCOMPARE(body.dataCtrls().selAIdxs(), QList<int>{2});

        QMetaObject::invokeMethod(&body, "noticedFilteringLine", Q_ARG(int, 12));
        QCOMPARE(body.FilteringLine->text(), QString("12"));
        QMetaObject::invokeMethod(&body, "noticedFilteringLine", Q_ARG(int, -1));
        QCOMPARE(body.FilteringLine->text(), QString("--"));
        // The text is the number divided by 1000, 1234.567, rounded to two decimals here.
        QMetaObject::invokeMethod(&body, "noticedFilterProcTime", Q_ARG(qlonglong, 1234567));
        QCOMPARE(body.FilterElapsedTime->text(), QString("1234.57"));

        QMetaObject::invokeMethod(&body, "clearDcs");
        QCOMPARE(body.dataCtrls().count(), 0);
        load(body, {file("base.tif")});
        // Numbers are not used again: the file and the two results had 1 to 3, so the next entry
        // gets 4 although the list was emptied.
        QCOMPARE(body.dataCtrls().dcAt(0)->number(), 4);
    }

    void windowPictures()
    {
        Body body;
        body.resize(900, 700);
        body.show();
        load(body, {writeTiff(file("shot1.tif"), 64, 48, 3), writeTiff(file("shot2.tif"), 48, 64, 5)});
        ImgBase* base = body.dataCtrls().imgBase();
        base->resize(500, 500);
        base->show();
        // Waits until the window is on the screen, so that its layout is settled before pictures
        // are taken.
        QVERIFY(QTest::qWaitForWindowExposed(base));
        // Goes to the build folder, as the temporary one disappears with the test. Only the saving
        // is checked; what the picture shows is left to the eye.
        QVERIFY(body.grab().toImage().save(QString(TARNIC_BUILD_DIR) + "/body-window.png"));

        // Each tab in turn: its display surface shows the image's gradient.
        for (int i = 0; i < 2; ++i) {
            DataCtrl* dc = body.dataCtrls().dcAt(i);
            base->setCurrentWidget(&dc->imgDisp);
            const QString shot = QString("%1/image-base-window-%2.png").arg(TARNIC_BUILD_DIR).arg(i + 1);
            QVERIFY(base->grab().toImage().save(shot));
            const QImage surface = dc->imgDisp.ImgDispA->grab().toImage();
            QSet<QRgb> colours;
            // Every fourth pixel in both directions is enough to tell a gradient from a plain
            // surface with its few colours.
            for (int y = 0; y < surface.height(); y += 4)
                for (int x = 0; x < surface.width(); x += 4)
                    colours.insert(surface.pixel(x, y));
            QVERIFY2(colours.size() > 20, qPrintable(QString("display %1 shows no image").arg(i + 1)));
        }
    }
};

QTEST_MAIN(TestBody)
#include "tst_Body.moc"
