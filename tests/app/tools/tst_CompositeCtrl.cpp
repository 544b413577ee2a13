/*
 * Checks a panel that merges up to three A-selected images into one colour picture, an image per
 * red, green or blue channel. Clicking Set copies the selection into the panel's items, each of
 * which scales its image by a value range to 0 to 255. Three scatter views relate the channels in
 * pairs: a region dragged in a view recolours the picture, and a region dragged in the picture
 * marks points in a view. Tests compare exact pixel colours, and those that drag must first have
 * the display shown and painted by prepareDisp().
 */
#include "tools/CompositeCtrl.h"

#include "Body.h"
#include "ColorTables.h"
#include "DataCtrl.h"
#include "DataCtrls.h"
#include "DispMouse.h"
#include "FileDialogs.h"
#include "TDData.h"
#include "TestSupport.h"
#include "tools/CompositeItem.h"

#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

namespace {

// Missing values read as 0 and surplus ones are ignored, since value(i) returns a default beyond
// the end. A 1 x 1 image made from kRed thus holds the single value 0. All pixels are valid.
DataCtrl* newDc(const QString& name, int w, int h, const QList<double>& values)
{
    auto* d = new TDDataWL(w, h);
    d->name = name;
    for (int i = 0; i < w * h; ++i)
        d->setValue(i, values.value(i), true);
    auto* dc = new DataCtrl;
    dc->setData(d);
    return dc;
}

// Display ranges 10 to 50, 1 to 2 and 0 to 5 (its non-zero values are all 5).
const QList<double> kRed{0, 10, 20, 30, 40, 50};
const QList<double> kGreen{1, 1, 1, 2, 2, 2};
const QList<double> kBlue{0, 0, 5, 5, 0, 0};

// Pixels are listed row by row, so in a 3 wide picture index 3 is (0, 1) and index 5 is (2, 1).
QList<QRgb> pixels(const QImage& img)
{
    QList<QRgb> p;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            p << img.pixel(x, y);
    return p;
}

// deleteLater() takes effect only when its event is delivered, and no event loop runs between the
// test's statements. The second pass is for deletions requested while the first one destroys
// objects.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Key events make the edit behave as under a user's hands. The final Return ends the edit with the
// signals that setText() would not send.
void typeInto(QLineEdit* edit, const QString& text)
{
    edit->clear();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// An image list with three 3 x 2 images, all A-selected, and a panel on it.
struct Fixture {
    Fixture()
    {
        list.addADc(newDc("r", 3, 2, kRed));
        list.addADc(newDc("g", 3, 2, kGreen));
        list.addADc(newDc("b", 3, 2, kBlue));
        for (int i = 0; i < list.count(); ++i)
            list.setSelA(i);
        // Connecting the list does not fill the items yet; tests click Set for that.
        panel.setDcs(&list);
        panel.show();
    }
    CompositeItem* item(int i) const { return panel.items()[i]; }

    // Must stay declared before panel: members are destroyed in reverse order, so the panel goes
    // while the list it points to still exists.
    DataCtrls list;
    CompositeCtrl panel;
};

} // namespace

class TestCompositeCtrl : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        qRegisterMetaType<QList<bool>>();
        initColorTables();
    }

    void construction()
    {
        CompositeCtrl panel;
        QCOMPARE(panel.windowTitle(), QString("Composite"));
        QCOMPARE(panel.items().size(), 3);
        for (int i = 0; i < 3; ++i) {
            // Item i starts with colour i, where 0 is red, 1 green and 2 blue. Until an image is
            // set its range is 0 to 1.
            QCOMPARE(panel.items()[i]->rgb, i);
            QVERIFY(panel.items()[i]->colorRadios[i]->isChecked());
            QCOMPARE(panel.items()[i]->rangeMax, 1.0);
            QCOMPARE(panel.items()[i]->rangeMin, 0.0);
        }
        QVERIFY(panel.BGB->isChecked());
        QCOMPARE(panel.rgCtrl_->show_->text(), QString("Show RG"));
        QCOMPARE(panel.rbCtrl_->windowTitle(), QString("Relation RB"));
        QCOMPARE(panel.gbCtrl_->show_->text(), QString("Show GB"));
        QCOMPARE(panel.saveDialog()->windowTitle(), QString("Composite Img Save"));
        QCOMPARE(panel.saveDialog()->nameFilters(),
                 (QStringList{"Img File (*.png *.jpg)", "Any (* *.*)"}));
        // Without an image list or an active item nothing happens.
        panel.Set->click();
        // Set was clicked with no list connected, and the picture must stay null.
        QVERIFY(panel.picture().isNull());
    }

    // Red has the range 10 to 50, so 20 gives 10/40 * 255 = 63.75, shown as 63, and 30 gives 127.
    // Red 0 lies below the minimum and is held at 0. Green 1 and 2 and blue 0 and 5 are the ends
    // of their ranges and give 0 and 255.
    void threeChannels()
    {
        Fixture f;
        f.panel.Set->click();
        QCOMPARE(f.item(0)->Id->text(), QString("1: r"));
        QCOMPARE(f.item(2)->Id->text(), QString("3: b"));
        QCOMPARE(f.item(0)->ValMax->text(), QString("50"));
        QCOMPARE(f.item(0)->ValMin->text(), QString("10"));
        QCOMPARE(f.item(2)->RangeMax->text(), QString("5"));
        QCOMPARE(f.item(2)->RangeMin->text(), QString("0"));
        QCOMPARE(f.panel.rgCtrl_->windowTitle(), QString("Relation [1: r]-[2: g]"));
        // (v - min) / (max - min) * 255, truncated; all 0 shows the background.
        QCOMPARE(pixels(f.panel.picture()),
                 (QList<QRgb>{qRgb(0, 0, 0), qRgb(0, 0, 0), qRgb(63, 0, 255), qRgb(127, 255, 255),
                              qRgb(191, 255, 0), qRgb(255, 255, 0)}));
        QCOMPARE(f.panel.compDisp()->shownPart(), QRectF(0, 0, 3, 2));

        f.panel.BGG->click();
        // Pixel 0 has 0 in all three channels, so it takes the background colour.
        QCOMPARE(pixels(f.panel.picture())[0], qRgb(192, 192, 192));
        f.panel.BGW->click();
        // Pixel 1 shows the background too: its red 10 is exactly the range minimum and scales to
        // 0.
        QCOMPARE(pixels(f.panel.picture())[1], qRgb(255, 255, 255));
    }

    void rangesAreKeptForTheSameImage()
    {
        Fixture f;
        f.panel.Set->click();
        typeInto(f.item(0)->RangeMax, "30");
        QCOMPARE(f.item(0)->rangeMax, 30.0);
        // The red value here is 30, now the top of the range, so it rises from 127 to 255. The
        // picture follows the edit without another click on Set.
        QCOMPARE(pixels(f.panel.picture())[3], qRgb(255, 255, 255));
        f.panel.Set->click();
        // Setting the same image again must not bring back its display maximum of 50.
        QCOMPARE(f.item(0)->RangeMax->text(), QString("30"));
        // Another image in the item takes its display range.
        f.list.clearSelsA();
        f.list.setSelA(1);
        f.panel.Set->click();
        QCOMPARE(f.item(0)->Id->text(), QString("2: g"));
        QCOMPARE(f.item(0)->RangeMax->text(), QString("2"));
        QCOMPARE(f.item(0)->RangeMin->text(), QString("1"));
    }

    void rangeEdits_data()
    {
        QTest::addColumn<QString>("max");
        QTest::addColumn<QString>("min");
        QTest::addColumn<QList<int>>("red");
        // An empty range gives 0 everywhere; texts that are no finite
        // number read as 0.
        QTest::newRow("empty range") << "10" << "10" << QList<int>{0, 0, 0, 0, 0, 0};
        // The unreadable maximum becomes 0, above the minimum of -50. Red values from 0 to 50 all
        // reach or pass the maximum and show 255.
        QTest::newRow("nan max") << "nan" << "-50" << QList<int>{255, 255, 255, 255, 255, 255};
        QTest::newRow("huge max") << "1e999" << "-10" << QList<int>{255, 255, 255, 255, 255, 255};
        // Dividing by 1e-300 would send red 10 far past 255, yet the expected result is 0: so
        // narrow a range is treated like an empty one.
        QTest::newRow("tiny range") << "1e-300" << "0" << QList<int>{0, 0, 0, 0, 0, 0};
    }
    void rangeEdits()
    {
        QFETCH(QString, max);
        QFETCH(QString, min);
        QFETCH(QList<int>, red);
        Fixture f;
        f.panel.Set->click();
        // The maximum goes in first, so for a while it can lie below the old minimum of 10. The
        // panel has to accept that state between the two edits.
        typeInto(f.item(0)->RangeMax, max);
        typeInto(f.item(0)->RangeMin, min);
        QList<int> got;
        for (QRgb p : pixels(f.panel.picture()))
            got << qRed(p);
        QCOMPARE(got, red);
    }

    void coloursStayAPermutation()
    {
        Fixture f;
        f.panel.Set->click();
        // Item 1 held green and receives the red that item 0 gives up, so no colour is used twice.
        // At pixel 3 the green image's 255 moves to red and the red image's 127 to green.
        f.item(0)->ColorG->click();
        QCOMPARE(f.item(0)->rgb, 1);
        QCOMPARE(f.item(1)->rgb, 0);
        QVERIFY(f.item(1)->ColorR->isChecked() && !f.item(1)->ColorG->isChecked());
        QVERIFY(f.item(0)->ColorG->isChecked() && !f.item(0)->ColorR->isChecked());
        QCOMPARE(pixels(f.panel.picture())[3], qRgb(255, 127, 255));
        // Clicking the checked radio only unchecks it.
        const QImage before = f.panel.picture();
        f.item(0)->ColorG->click();
        QVERIFY(!f.item(0)->ColorG->isChecked());
        // The item keeps its colour although no radio shows it, so the channels remain a
        // permutation and the picture does not change.
        QCOMPARE(f.item(0)->rgb, 1);
        QCOMPARE(f.panel.picture(), before);
    }

    void twoImages()
    {
        Fixture f;
        f.list.clearSelsA();
        f.list.setSelA(0);
        f.list.setSelA(1);
        f.panel.Set->click();
        // Selected images fill the items from the front. The third item stays inactive and adds
        // nothing, so its blue channel is 0 throughout.
        QVERIFY(f.item(0)->active && f.item(1)->active && !f.item(2)->active);
        QCOMPARE(f.item(2)->Id->text(), QString());
        for (QRgb p : pixels(f.panel.picture()))
            QCOMPARE(qBlue(p), 0);
        // An entry without an image is passed over.
        f.list.addADc(new DataCtrl);
        f.list.clearSelsA();
        // Index 3 is the entry without an image. It uses up no item, so image 3 lands in item 0.
        f.list.setSelA(3);
        f.list.setSelA(2);
        f.panel.Set->click();
        QCOMPARE(f.item(0)->Id->text(), QString("3: b"));
        QVERIFY(!f.item(1)->active);
    }

    void deletedImageDropsItsChannel()
    {
        Fixture f;
        f.panel.Set->click();
        f.list.removeADc(f.list.dcAt(1), true);
        // The item loses its image only once the deferred deletion has run, so the checks below
        // need this call.
        flushDeletes();
        QVERIFY(f.item(1)->data.isNull());
        QVERIFY(!f.item(1)->active);
        QCOMPARE(f.item(1)->Id->text(), QString());
        // Green falls from 255 to 0 at this pixel without a click on Set, while red and blue keep
        // their values.
        QCOMPARE(pixels(f.panel.picture())[3], qRgb(127, 0, 255));
        // The views of the gone image draw and select nothing more.
        f.panel.rgCtrl_->makeMap();
        QVERIFY(!f.panel.rgCtrl_->isInRegion(0, 0));
        f.panel.Set->click();
        // The next Set closes the gap: of the remaining selected images, 1 and 3, the second moves
        // up into item 1 and takes its colour.
        QCOMPARE(f.item(1)->Id->text(), QString("3: b"));
    }

    // The picture takes the size of the first image, and later images are read by column and row.
    // In the 1 x 1 case the range runs from a minimum of 1e300 to a maximum of -1e300, so red 0
    // gives -1e300 / -2e300 = 0.5, shown as 127.
    void sizesFollowTheFirstImage_data()
    {
        QTest::addColumn<int>("firstW");
        QTest::addColumn<int>("firstH");
        QTest::addColumn<QList<QRgb>>("expected");
        // The smaller green image gives 0 outside itself.
        QTest::newRow("first larger")
            << 3 << 2
            << QList<QRgb>{qRgb(0, 0, 0), qRgb(0, 0, 0), qRgb(63, 0, 0), qRgb(127, 0, 0),
                           qRgb(191, 0, 0), qRgb(255, 0, 0)};
        // A red image of one 0 has the empty range (1e300 to -1e300): 127.
        QTest::newRow("first smaller") << 1 << 1 << QList<QRgb>{qRgb(127, 255, 0)};
    }
    void sizesFollowTheFirstImage()
    {
        QFETCH(int, firstW);
        QFETCH(int, firstH);
        QFETCH(QList<QRgb>, expected);
        DataCtrls list;
        list.addADc(newDc("r", firstW, firstH, kRed));
        list.addADc(newDc("g", 2, 1, {2, 2}));
        list.setSelA(0);
        list.setSelA(1);
        CompositeCtrl panel;
        panel.setDcs(&list);
        panel.Set->click();
        // Green 2, 2 has the range 0 to 2: full where it exists.
        if (firstW == 3) {
            // The 2 x 1 green image covers only the first two pixels of the upper row. Red is 0 at
            // both, so they turn pure green. The 1 x 1 row of the table already contains its
            // green.
            expected[0] = qRgb(0, 255, 0);
            expected[1] = qRgb(0, 255, 0);
        }
        QCOMPARE(pixels(panel.picture()), expected);
        QCOMPARE(panel.picture().size(), QSize(firstW, firstH));
    }

    // Square selections dragged in the views (0 RG, 1 RB, 2 GB), in order.
    void selectionsPaintTheirColours_data()
    {
        // views and squares are read in parallel, so both lists need the same length. The scatter
        // axes run from 0 to the channel's maximum over 1000 steps, not from its minimum: red 30
        // of 50 sits at 600.
        QTest::addColumn<QList<int>>("views");
        QTest::addColumn<QList<QRect>>("squares");
        QTest::addColumn<QList<QRgb>>("expected");
        // Each view paints the mix of its two colours: RG yellow, RB magenta, GB cyan. Pixel 5
        // lies in both squares of the first row and stays yellow, so RG wins over RB. Pixels
        // outside every selection keep their composite colour.
        const QRgb black = qRgb(0, 0, 0), yellow = qRgb(255, 255, 0), magenta = qRgb(255, 0, 255),
                   cyan = qRgb(0, 255, 255);
        // RG: red 50 and green 2 sit at (1000, 1000); RB takes everything.
        // Pixel 0 has red 0 and blue 0, below no rangeMin: selected in RB too.
        QTest::newRow("RG before RB")
            << QList<int>{0, 1} << QList<QRect>{QRect(QPoint(900, 900), QPoint(1000, 1000)), QRect(QPoint(0, 0), QPoint(1000, 1000))}
            << QList<QRgb>{magenta, magenta, magenta, magenta, magenta, yellow};
        // GB: green 1 and 2 at 500 and 1000, blue 5 at 1000: pixels 2 and 3.
        QTest::newRow("GB") << QList<int>{2} << QList<QRect>{QRect(QPoint(450, 900), QPoint(1000, 1000))}
                            << QList<QRgb>{black, black, cyan, cyan, qRgb(191, 255, 0), qRgb(255, 255, 0)};
    }
    void selectionsPaintTheirColours()
    {
        QFETCH(QList<int>, views);
        QFETCH(QList<QRect>, squares);
        QFETCH(QList<QRgb>, expected);
        Fixture f;
        f.panel.Set->click();
        QCOMPARE(f.panel.gbCtrl_->windowTitle(), QString("Relation [2: g]-[3: b]"));
        const QList<RelationDispCtrl*> all{f.panel.rgCtrl_, f.panel.rbCtrl_, f.panel.gbCtrl_};
        for (qsizetype i = 0; i < views.size(); ++i) {
            RelationDispCtrl* view = all[views[i]];
            // With a 1000 x 1000 image size the mouse positions equal scatter coordinates, so the
            // squares can be used unconverted.
            prepareDisp(*view->disp(), 1000, 1000);
            // Region selection has to be switched on before the drag, or the drag would not draw a
            // selection.
            view->selRegion_->click();
            // QRect built from two points returns exactly those points as corners, so the drag
            // ends on 1000 and includes the values at the maximum.
            leftDrag(*view->disp(), squares[i].topLeft(), squares[i].bottomRight());
        }
        QCOMPARE(pixels(f.panel.picture()), expected);
    }

    // The cursor's pixel, truncated; beyond the int range its end.
    void positionReadOut_data()
    {
        // The signal is sent directly, so positions no mouse could reach can be tried. 1.5e9 still
        // fits an int, whereas 1e12 would overflow and is held at 2147483647.
        QTest::addColumn<double>("rx");
        QTest::addColumn<double>("ry");
        QTest::addColumn<QString>("shown");
        QTest::newRow("inside") << 2.7 << 1.2 << "-- (2, 1)";
        QTest::newRow("above a billion") << 1.5e9 << -1.5e9 << "-- (1500000000, -1500000000)";
        QTest::newRow("beyond int") << 1e12 << -1e12 << "-- (2147483647, -2147483648)";
    }
    void positionReadOut()
    {
        QFETCH(double, rx);
        QFETCH(double, ry);
        QFETCH(QString, shown);
        Fixture f;
        f.panel.Set->click();
        emit f.panel.compDisp()->mMovedWithin(rx, ry);
        QCOMPARE(f.panel.compDisp()->Pos->text(), shown);
    }

    void compositeRegionMarksTheViews()
    {
        Fixture f;
        f.panel.Set->click();
        // The 3 x 2 surface setup makes a mouse position the same as a picture coordinate.
        prepareDisp(*f.panel.compDisp(), 3, 2);
        // Pixels (2, 0) and (2, 1); (2, 0) is red 20, green 1 at (400, 500).
        leftDrag(*f.panel.compDisp(), QPoint(2, 0), QPoint(3, 1));
        // Red 20 of 50 and green 1 of 2 give the point (400, 500). Counting green pixels in the 5
        // x 5 square around it leaves the exact shape of the mark open.
        int green = 0;
        const QImage& s = f.panel.rgCtrl_->scatterPicture();
        for (int y = 498; y <= 502; ++y)
            for (int x = 398; x <= 402; ++x)
                green += s.pixel(x, y) == qRgb(0, 255, 0);
        QVERIFY(green > 0);
        // The region is drawn over the picture.
        const QImage shot = f.panel.compDisp()->ImgDispA->grab().toImage();
        // No pixel of this composite has the colour (255, 200, 0), so a match can come only from
        // the region's outline.
        int outline = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                outline += shot.pixel(x, y) == qRgb(255, 200, 0);
        QVERIFY(outline > 0);
    }

    void mainWindowCheckBox()
    {
        Body body;
        body.show();
        auto* panel = body.findChild<CompositeCtrl*>();
        QVERIFY(panel);
        QVERIFY(!panel->isVisible());
        body.dataCtrls().addADc(newDc("r", 3, 2, kRed));
        body.dataCtrls().setSelA(0);
        body.Composite->click();
        QVERIFY(panel->isVisible());
        panel->Set->click();
        // Pixel (2, 1) is red 50, the maximum, and the other two channels have no image.
        QCOMPARE(panel->picture().pixel(2, 1), qRgb(255, 0, 0));
        // A range set without its edit's signal shows on the next toggle.
        panel->items()[0]->setRangeMax(100);
        // setRangeMax() changes the item's value but does not redraw, so the old colour is still
        // there.
        QCOMPARE(panel->picture().pixel(2, 1), qRgb(255, 0, 0));
        body.Composite->click();
        QVERIFY(!panel->isVisible());
        // Toggling the box redraws even though it hides the panel. The new range is 10 to 100, so
        // red 50 gives 40/90 * 255 = 113.3, shown as 113.
        QCOMPARE(panel->picture().pixel(2, 1), qRgb(113, 0, 0));
    }

    void japaneseTexts()
    {
        QTranslator japanese;
        QVERIFY(japanese.load(":/Tarnic_ja_JP.qm"));
        // The translator has to be installed before the panel is built, because the widgets take
        // their texts during construction.
        QCoreApplication::installTranslator(&japanese);
        CompositeCtrl panel;
        QCOMPARE(panel.ShowCompImg->text(), QString::fromUtf8("画像表示"));
        QCOMPARE(panel.rgCtrl_->show_->text(), QString::fromUtf8("RG 表示"));
        QCOMPARE(panel.rgCtrl_->selSector_->text(), QString::fromUtf8("扇形 (幅 :"));
        QCOMPARE(panel.items()[0]->windowTitle(), QString::fromUtf8("合成チャンネル"));
        RelationDispCtrlOptions* options = panel.rgCtrl_->options();
        QCOMPARE(options->reDrawHistg_->text(), QString::fromUtf8("再描画"));
        QVERIFY(options->label_4->toolTip().contains(QString::fromUtf8("ヒストグラムのピーク値")));
        // Removed again so that later tests see the untranslated texts they compare with.
        QCoreApplication::removeTranslator(&japanese);
    }

    void save()
    {
        QTemporaryDir dir;
        Fixture f;
        const QString early = dir.filePath("early.png");
        // Sending the dialog's signal runs the save without opening a window. No picture exists
        // yet, so no file may appear.
        emit f.panel.saveDialog()->fileSelected(early);
        QVERIFY(!QFile::exists(early));
        f.panel.Set->click();
        const QString png = dir.filePath("c.png");
        emit f.panel.saveDialog()->fileSelected(png);
        // PNG is lossless, so the pixels can be compared exactly. The loaded image may have
        // another pixel format, and QImage's comparison also looks at the format, hence the
        // conversion.
        QCOMPARE(QImage(png).convertToFormat(QImage::Format_RGB32), f.panel.picture());
        const QString jpg = dir.filePath("c.jpg");
        emit f.panel.saveDialog()->fileSelected(jpg);
        // JPEG changes pixel values, so only the size is compared.
        QCOMPARE(QImage(jpg).size(), QSize(3, 2));
        // The log must exist before the failing save, or its message would not be captured. The
        // unknown suffix names no image format, so the save reports an error and leaves no file
        // behind.
        MessageLog log;
        const QString bad = dir.filePath("c.nosuchformat");
        emit f.panel.saveDialog()->fileSelected(bad);
        QVERIFY(!QFile::exists(bad));
        QCOMPARE(capturedMessages(), QStringList{QString("Cannot write image [%1]").arg(bad)});
    }
};

QTEST_MAIN(TestCompositeCtrl)
#include "tst_CompositeCtrl.moc"
