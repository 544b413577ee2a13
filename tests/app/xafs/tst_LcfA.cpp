/*
 * Runs the linear combination fit window on made-up image stacks whose answer is known beforehand.
 * A stack has one image per energy; the reference files hold plain ramps, and the pixels mix those
 * ramps in chosen fractions, so the ratio and jump maps can be compared with exact numbers. A run
 * starts with a click on ExecAnalysis and proceeds in queued steps, so a test must let the event
 * loop turn until analysisFinished arrives. Further cases stop, restart or destroy things during a
 * run, save and reload maps, and drive the pink scan that supplies the image energies.
 */
#include "xafs/LcfA.h"

#include "ColorBar.h"
#include "Config.h"
#include "DataCtrl.h"
#include "FileDialogs.h"
#include "Startup.h"
#include "TDData.h"
#include "TestSupport.h"
#include "pinkxafs/PXCond.h"
#include "xafs/AbsEdge.h"
#include "xafs/LCFReference.h"
#include "xafs/LcfACtrl.h"
#include "xafs/XafsFileSelect.h"

#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace {

// An edge already normalised: 0 below start, a straight rise over 5 eV, 1
// above; its double-normalised curve is the file itself.
double ramp(double start, double e)
{
    // With a start of 9000, an energy of 8998 gives 0, 9002 gives 0.4 and 9005 or more gives 1.
    return std::clamp((e - start) / 5, 0.0, 1.0);
}

// The starts lie 12 eV apart and a rise takes 5 eV, so no two edges overlap. That keeps the
// references linearly independent and the fitted fractions unique.
const QList<double> rampStarts{9000, 9012, 9024};

QList<double> stackEnergies()
{
    // Yields 26 energies, 8990 to 9040. The step of 2 puts two images on the rise of a ramp: for a
    // start of 9000 these are 9002 and 9004, with the values 0.4 and 0.8.
    QList<double> e;
    for (double v = 8990; v <= 9040; v += 2)
        e << v;
    return e;
}

// Three areas of 2 x 2 pixels side by side; area a mixes the references in
// the fractions fr[a] with the jump 2, on a background line.
double mixed(const QList<QList<double>>& fr, int x, double e)
{
    // x / 2 turns the column into the area: columns 0 and 1 are area 0, columns 2 and 3 area 1.
    // With the fractions 0.25 and 0.75, column 0 at 9010 gives 0.3 + 0.901 + 2 * 0.25 * 1 = 1.701,
    // since the second ramp has not begun.
    double v = 0.3 + 1e-4 * e;
    for (int i = 0; i < fr[x / 2].size(); ++i)
        v += 2 * fr[x / 2][i] * ramp(rampStarts[i], e);
    return v;
}

void clickBox(QAbstractButton* box)
{
    // Sends a real click, so the window's slots run as they do for a user.
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->rect().center());
}

} // namespace

class TestLcfA : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    // Rebuilt by init() for each test. It is a pointer so that a test can also destroy the window
    // in the middle of a run.
    std::unique_ptr<LcfA> w;

    QString write(const QString& name, const QString& text) const
    {
        const QString path = tmp.filePath(name);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Text))
            f.write(text.toUtf8());
        return path;
    }

    // The file spans 8950 to 9080, wider than the stack's 8990 to 9040, so a reference shifted by
    // 12 eV either way is still read inside its own data.
    QString rampFile(int i) const
    {
        QString text = "# E mu\n";
        for (int e = 8950; e <= 9080; ++e)
            text += QString("%1 %2\n").arg(e).arg(ramp(rampStarts[i], e), 0, 'g', 17);
        return write(QString("ref%1.dat").arg(i), text);
    }

    // A step from -1 to 1 over 0 .. 10 degrees; its derivative peaks at 5.
    QString stepScan() const
    {
        // The scan has 101 points, 0.1 apart. Point 50 lies at 5.0, where the tanh passes through
        // 0 and is steepest.
        QString text;
        for (int k = 0; k <= 100; ++k)
            text += QString("%1 %2\n").arg(k * 0.1).arg(std::tanh((k - 50) / 5.0));
        return write("step.txt", text);
    }

    // Builds one image pixel by pixel, stored row by row at x + y * width, and hands it to the
    // window. addDc appends the matching energy row, so the energy goes to the last row of the
    // list; this has to follow addDc directly.
    DataCtrl* addImage(int width, int height, double energy, const std::function<double(int, int)>& value)
    {
        auto* data = new TDDataWL(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                data->setValue(x + qint64(y) * width, value(x, y), true);
        auto* dc = new DataCtrl;
        dc->setData(data);
        w->addDc(dc);
        w->lcfACtrls.list.last()->setEnergy(energy);
        return dc;
    }

    void addMixedStack(const QList<QList<double>>& fr)
    {
        for (double e : stackEnergies())
            addImage(int(fr.size()) * 2, 2, e, [&](int x, int) { return mixed(fr, x, e); });
    }

    // Adds the row through the button, as a user would, then loads the file into the row just
    // appended. The returned pointer is borrowed; the window's list owns the row.
    LCFReference* addRefFile(const QString& path)
    {
        clickBox(w->AddReference);
        LCFReference* ref = w->refs.list.last();
        ref->XFS->load(path);
        return ref;
    }

    // A stack long enough to yield at a row end: one reference, four images.
    void addLongStack()
    {
        // The four energies are 8990, 9000, 9010 and 9020. At 360000 pixels an image, the work is
        // long enough for a run to hand control back to the event loop before it ends.
        for (int j = 0; j < 4; ++j)
            addImage(600, 600, 8990 + 10 * j, [j](int x, int y) { return j * 0.1 + (x + y) % 7; });
        addRefFile(rampFile(0));
    }

    // Runs action at the first yield of the run started now: queued events
    // are delivered in order, so it cannot run before the step loop.
    bool runWithActionAtYield(const std::function<void()>& action)
    {
        // inYield is read before action runs, because action may destroy the window; the test on w
        // guards the same case. The result is false if the queued call found no run under way, so
        // callers verify it before trusting the rest. ctx ties the call to this function: if it
        // were still pending on return, it would be dropped, and the captured references with it.
        bool inYield = false;
        QObject ctx;
        w->ExecAnalysis->click();
        QMetaObject::invokeMethod(&ctx, [&] {
            inYield = w && w->area.running;
            action();
        }, Qt::QueuedConnection);
        QTest::qWait(0);
        QCoreApplication::processEvents();
        return inYield;
    }

    bool runToEnd()
    {
        // The spy is attached before the click. The notice comes from the event loop and not from
        // within click(), so waiting afterwards cannot miss it. The limit is 20 seconds.
        QSignalSpy done(w.get(), &LcfA::analysisFinished);
        w->ExecAnalysis->click();
        return done.wait(20000) && done.size() == 1;
    }

    // The results alternate: for the first run, entry 2 * i is the ratio map of reference i and
    // entry 2 * i + 1 its jump map. pos counts pixels row by row.
    double at(int entry, int pos) const { return w->results.dcs()[entry]->data(false)->values[pos]; }
    bool validAt(int entry, int pos) const { return w->results.dcs()[entry]->data(false)->valid[pos]; }

private slots:
    void initTestCase()
    {
        // The globals and the built-in configuration are set up once and shared by the windows of
        // the tests that follow.
        initGlobals();
        gConfig = Config();
        QVERIFY(gConfig.readConfig(":config0.cfg"));
    }
    void init()
    {
        // Catches the messages sent while the window is built, so they do not clutter the test
        // output.
        MessageLog quiet;
        w = std::make_unique<LcfA>();
    }
    // Resetting is harmless when a test has already destroyed the window, since the pointer is
    // then null.
    void cleanup() { w.reset(); }

    void formAndReaders_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        // Zero, negative, unreadable and empty texts read as 1, so a box or a step cannot become
        // zero or negative.
        QTest::newRow("0") << "0" << 1;
        QTest::newRow("-4") << "-4" << 1;
        QTest::newRow("abc") << "abc" << 1;
        QTest::newRow("empty") << "" << 1;
        QTest::newRow("3") << "3" << 3;
    }
    void formAndReaders()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(w->windowTitle(), QString("LCF Analysis"));
        QCOMPARE(w->dcs.title(), QString("DCs of LCFA"));
        w->setName("7");
        QCOMPARE(w->dcs.title(), QString("DCs of LCFA-7"));
        QCOMPARE(w->results.title(), QString("MLCF Analysis Results"));
        w->IntRangeX->setText(text);
        w->AStepY->setText(text);
        QCOMPARE(w->intRangeX(), value);
        QCOMPARE(w->aStepY(), value);
        // "inf" converts to a number but is not finite, and it reads as 0.
        w->CRRatioMax->setText("inf");
        QCOMPARE(w->crRatioMax(), 0.0);
        QCOMPARE(w->ProgressPerCentL->text(), QString("--"));
    }

    void energyRowsSitBesideTheirEntries()
    {
        for (int j = 0; j < 3; ++j)
            addImage(2, 2, 9000 + j, [](int, int) { return 1.0; });
        // Removing the middle entry leaves a gap, which is what could push energy rows and images
        // apart. The removal is not assumed to be finished on return from the click, hence the
        // retrying comparison.
        clickBox(w->dcs.dcs()[1]->Del);
        QTRY_COMPARE(w->lcfACtrls.list.size(), 2);
        DataCtrl* last = addImage(3, 1, 9100, [](int, int) { return 1.0; });
        QVERIFY(last->MultiSelA->isChecked());
        QCOMPARE(w->lcfACtrls.selected().size(), 3);
        QGridLayout* grid = w->dcs.ImgListBase;
        // Looks up the grid row of each energy row and requires the image entry it belongs to in
        // column 0 of the same grid row.
        for (LcfACtrl* row : w->lcfACtrls.list) {
            int r = 0, c = 0, rs = 0, cs = 0;
            grid->getItemPosition(grid->indexOf(row), &r, &c, &rs, &cs);
            QCOMPARE(c, 1);
            QCOMPARE(grid->itemAtPosition(r, 0)->widget(), static_cast<QWidget*>(row->dataCtrl.data()));
        }
        // The two minima are taken separately: the width 2 comes from the older images of 2 x 2,
        // the height 1 from the new one of 3 x 1.
        QCOMPARE(w->dcs.minImageWidth(), 2);
        QCOMPARE(w->dcs.minImageHeight(), 1);
    }

    void fractionsFromReferenceFiles_data()
    {
        QTest::addColumn<QList<QList<double>>>("fractions");
        // The fractions of an area add up to 1 and the jump is 2, so the ratio map must show the
        // fraction itself and the jump map twice that value.
        QTest::newRow("two references") << QList<QList<double>>{{0.25, 0.75}, {0.6, 0.4}, {1, 0}};
        QTest::newRow("three references")
            << QList<QList<double>>{{0.2, 0.3, 0.5}, {0.1, 0.1, 0.8}, {0.5, 0, 0.5}};
    }
    void fractionsFromReferenceFiles()
    {
        QFETCH(QList<QList<double>>, fractions);
        const int nRefs = int(fractions[0].size());
        addMixedStack(fractions);
        for (int i = 0; i < nRefs; ++i)
            addRefFile(rampFile(i));
        // Box and step both equal the width of an area, so a box covers exactly one area and no
        // mean mixes neighbouring fractions.
        w->IntRangeX->setText("2");
        w->IntRangeY->setText("2");
        w->AStepX->setText("2");
        w->AStepY->setText("2");
        QSignalSpy setups(w.get(), &LcfA::newSetup);
        QVERIFY(runToEnd());
        QCOMPARE(setups.size(), 1);
        // The setup is announced once for the run and with the running flag off, so whoever
        // receives it does not take over a run in progress.
        QVERIFY(!setups[0][0].value<LcfASetup>().area.running);
        QCOMPARE(w->results.count(), 2 * nRefs);
        for (int i = 0; i < nRefs; ++i) {
            DataCtrl* ratio = w->results.dcs()[2 * i];
            DataCtrl* dMut = w->results.dcs()[2 * i + 1];
            QCOMPARE(ratio->FName->text(), QString("Ratio Ref[%1]").arg(i, 2, 10, QChar('0')));
            QCOMPARE(dMut->FName->text(), QString("dMut  Ref[%1]").arg(i, 2, 10, QChar('0')));
            QCOMPARE(ratio->attrs.exactValue("RMap", "?"), QString("1"));
            QCOMPARE(ratio->attrs.exactValue("dMutMap", "?"), QString("0"));
            QCOMPARE(dMut->attrs.exactValue("RMap", "?"), QString("0"));
            QCOMPARE(dMut->attrs.exactValue("dMutMap", "?"), QString("1"));
            // Checks two opposite corners of each area. The maps are 6 pixels wide, so 2 * a is
            // the upper left pixel and 2 * a + 1 + 6 the lower right one; for area 1 these are 2
            // and 9.
            for (int a = 0; a < fractions.size(); ++a)
                for (int pos : {2 * a, 2 * a + 1 + 6}) {
                    QVERIFY(validAt(2 * i, pos));
                    QVERIFY2(std::fabs(at(2 * i, pos) - fractions[a][i]) < 1e-8,
                             qPrintable(QString::number(at(2 * i, pos), 'g', 17)));
                    QVERIFY(std::fabs(at(2 * i + 1, pos) - 2 * fractions[a][i]) < 1e-8);
                }
        }
        QVERIFY(!w->area.running);
        // After the run the progress label and the button colour are back in the idle state.
        QCOMPARE(w->ProgressPerCentL->text(), QString("--"));
        QCOMPARE(w->ExecAnalysis->styleSheet(), QString("background-color: rgb(211, 255, 241);"));
    }

    // One reference whose jump differs at every pixel: the dMut of a box is
    // the mean jump over it. The expected maps come from walking the grid by
    // hand, row by row; a later box overwrites an earlier one.
    void gridOfBoxes_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<int>("step");
        QTest::addColumn<QSize>("smaller"); // one image of this size among 5 x 3 ones
        // One image of 3 x 3 among wider ones limits the whole map to 3 x 3, because a box needs
        // its pixels in each image.
        QTest::newRow("3 x 3, box 1, step 1") << 1 << 1 << QSize(3, 3);
        QTest::newRow("step 2 on a width of 5") << 1 << 2 << QSize(5, 3);
        QTest::newRow("box 3, step 1, clipped") << 3 << 1 << QSize(5, 3);
        QTest::newRow("box 4, step 3") << 4 << 3 << QSize(5, 3);
        QTest::newRow("sizes differ") << 2 << 2 << QSize(4, 2);
    }
    void gridOfBoxes()
    {
        QFETCH(int, box);
        QFETCH(int, step);
        QFETCH(QSize, smaller);
        // The jump differs at each pixel, for example 13 at x = 2, y = 1, so a box put in the
        // wrong place changes the mean.
        const auto jump = [](int x, int y) { return 1.0 + x + 10.0 * y; };
        const QList<double> energies = stackEnergies();
        for (int j = 0; j < energies.size(); ++j) {
            const double e = energies[j];
            // The fourth image alone gets the smaller size; this shows that the sizes of the whole
            // stack are considered, not just that of the first or last image.
            const QSize size = j == 3 ? smaller : QSize(5, 3);
            addImage(size.width(), size.height(), e,
                     [&](int x, int y) { return 0.3 + 1e-4 * e + jump(x, y) * ramp(rampStarts[0], e); });
        }
        addRefFile(rampFile(0));
        for (QLineEdit* edit : {w->IntRangeX, w->IntRangeY})
            edit->setText(QString::number(box));
        for (QLineEdit* edit : {w->AStepX, w->AStepY})
            edit->setText(QString::number(step));
        QVERIFY(runToEnd());

        const int width = smaller.width(), height = smaller.height();
        QList<double> want(width * height, 0.0);
        QList<bool> written(width * height, false);
        // An odd box is centred on its grid point; an even one reaches one pixel further right and
        // down. Box 1 spans 0 to 0, box 2 spans 0 to 1, box 3 spans -1 to 1 and box 4 spans -1 to
        // 2.
        const int from = (box % 2 == 0 ? 1 : 0) - box / 2, to = box / 2;
        for (int cy = 0; cy < height; cy += step)
            for (int cx = 0; cx < width; cx += step) {
                // Boxes are clipped at the border and the mean divides by the pixels left. For box
                // 4 and step 3 on 5 x 3, the grid point 0 covers columns 0 to 2 with the mean 12,
                // and the grid point 3 covers columns 2 to 4 with the mean 14. Column 2 belongs to
                // both and ends up with 14.
                const int x0 = std::max(cx + from, 0), x1 = std::min(cx + to, width - 1);
                const int y0 = std::max(cy + from, 0), y1 = std::min(cy + to, height - 1);
                double sum = 0;
                for (int y = y0; y <= y1; ++y)
                    for (int x = x0; x <= x1; ++x)
                        sum += jump(x, y);
                for (int y = y0; y <= y1; ++y)
                    for (int x = x0; x <= x1; ++x) {
                        want[x + y * width] = sum / ((x1 - x0 + 1) * (y1 - y0 + 1));
                        written[x + y * width] = true;
                    }
            }
        const TDData0* dMut = w->results.dcs()[1]->data(false);
        QCOMPARE(dMut->width, width);
        QCOMPARE(dMut->height, height);
        for (int p = 0; p < width * height; ++p) {
            // Pixels no box reaches stay invalid with the value 0, for example columns 1 and 3
            // with box 1 and step 2. With a single reference the ratio is 1 wherever a fit was
            // made.
            QCOMPARE(validAt(1, p), bool(written[p]));
            QVERIFY2(std::fabs(at(1, p) - want[p]) < 1e-8, qPrintable(QString("pixel %1: %2").arg(p).arg(at(1, p))));
            QCOMPARE(validAt(0, p), bool(written[p]));
            QCOMPARE(at(0, p), written[p] ? 1.0 : 0.0);
        }
    }

    // The maps of the first run's references keep their numbers when a
    // reference in between lost its file.
    void missingReferenceSamplesZero()
    {
        const QList<QList<double>> fr{{0.3, 0.7}, {0.5, 0.5}, {0.9, 0.1}};
        addMixedStack(fr);
        addRefFile(rampFile(0));
        MessageLog log;
        clickBox(w->AddReference);
        LCFReference* missing = w->refs.list.last();
        // The row names a file that does not exist, so it stays selected with a curve of zeros
        // instead of dropping out.
        missing->setStd(true, 0, tmp.filePath("gone.dat"), "NO");
        LCFReference* second = addRefFile(rampFile(1));
        QCOMPARE(w->refs.selected().size(), 3);
        w->IntRangeX->setText("2");
        w->AStepX->setText("2");
        QVERIFY(runToEnd());
        QCOMPARE(w->results.count(), 6);
        // The second good reference keeps number 02. If the failed row were skipped, its maps
        // would move up to entries 2 and 3 and carry the wrong number.
        QCOMPARE(w->results.dcs()[4]->FName->text(), QString("Ratio Ref[02]"));
        // Position 2 * a is the first pixel of area a in the top row. The zero curve must get the
        // fraction 0 and leave the fractions of the two real references untouched.
        for (int a = 0; a < 3; ++a) {
            QCOMPARE(at(2, 2 * a), 0.0);
            QCOMPARE(at(3, 2 * a), 0.0);
            QVERIFY(std::fabs(at(0, 2 * a) - fr[a][0]) < 1e-8);
            QVERIFY(std::fabs(at(4, 2 * a) - fr[a][1]) < 1e-8);
        }
        Q_UNUSED(second);
    }

    // A reference of dE takes part with its curve read at E + dE: the file's
    // edge at 9000 matches a stack whose edge sits at 9000 - dE.
    void referenceSampledAtEPlusDE_data()
    {
        QTest::addColumn<double>("dE");
        QTest::newRow("+12") << 12.0;
        QTest::newRow("-12") << -12.0;
    }
    void referenceSampledAtEPlusDE()
    {
        QFETCH(double, dE);
        // With a shift of 12 the stack's edge begins at 8988, so the image at 8990 holds the ramp
        // value 0.4. The reference read at 8990 + 12 = 9002 gives 0.4 as well.
        for (double e : stackEnergies())
            addImage(2, 2, e, [&](int, int) { return 0.3 + 1e-4 * e + 2 * ramp(rampStarts[0] - dE, e); });
        addRefFile(rampFile(0))->DeltaE->setText(QString::number(dE));
        QVERIFY(runToEnd());
        // The full jump of 2 comes out only if the two edges coincide. With the sign of the shift
        // reversed they would lie 24 eV apart.
        for (int p = 0; p < 4; ++p)
            QVERIFY2(std::fabs(at(1, p) - 2) < 1e-8, qPrintable(QString::number(at(1, p), 'g', 17)));
    }

    void tooFewImagesGiveInvalidMaps()
    {
        // Two images cannot support the fit. The run still ends normally and delivers its pair of
        // maps, but with invalid pixels, and it reports the reason once and not per pixel.
        addImage(2, 2, 9000, [](int, int) { return 1.0; });
        addImage(2, 2, 9010, [](int, int) { return 2.0; });
        addRefFile(rampFile(0));
        MessageLog log;
        QVERIFY(runToEnd());
        QCOMPARE(capturedMessages().filter("too few images").size(), 1);
        QCOMPARE(w->results.count(), 2);
        for (int p = 0; p < 4; ++p) {
            QVERIFY(!validAt(0, p));
            QVERIFY(!validAt(1, p));
        }
    }

    void runWithoutImages()
    {
        addRefFile(rampFile(0));
        MessageLog log;
        // A run with no image at all still has to send its notice, otherwise a caller waiting for
        // the end would hang. It delivers maps of width 0.
        QVERIFY(runToEnd());
        QCOMPARE(capturedMessages().filter("too few images").size(), 1);
        QCOMPARE(w->results.count(), 2);
        QCOMPARE(w->results.dcs()[0]->data(false)->width, 0);
    }

    void lcfConditionFillsTheFitFields()
    {
        // The condition carries texts as typed, and the window's readers turn them into numbers
        // afterwards. A field not set here keeps its default, so the ratio range stays fixed while
        // the jump range is released.
        LcfCond c;
        c.intRangeX = "3";
        c.aStepY = "2";
        c.crDMutMax = "7.5";
        c.crRatioMin = "0.1";
        c.crDMutFix = false;
        w->setLcfCond(c);
        QCOMPARE(w->intRangeX(), 3);
        QCOMPARE(w->aStepY(), 2);
        QCOMPARE(w->crDMutMax(), 7.5);
        QCOMPARE(w->crRatioMin(), 0.1);
        QVERIFY(!w->CRDMutFix->isChecked());
        QVERIFY(w->CRRatioFix->isChecked());
    }

    void colourRanges()
    {
        const QList<QList<double>> fr{{0.3, 0.7}, {0.5, 0.5}, {0.9, 0.1}};
        addMixedStack(fr);
        addRefFile(rampFile(0));
        addRefFile(rampFile(1));
        w->CRRatioMin->setText("0.2");
        w->CRRatioMax->setText("0.8");
        // With the box unchecked, the jump maps take the display range of their own data instead
        // of the typed limits.
        w->CRDMutFix->setChecked(false);
        QVERIFY(runToEnd());
        // A second run appends its maps instead of replacing the old ones: entries 0 to 3 belong
        // to the first run, 4 to 7 to the second.
        QVERIFY(runToEnd());
        QCOMPARE(w->results.count(), 8);
        ColorBar* ratio = w->results.dcs()[0]->imgDisp.CBar;
        ColorBar* dMut = w->results.dcs()[1]->imgDisp.CBar;
        QCOMPARE(ratio->min, 0.2);
        QCOMPARE(ratio->max, 0.8);
        const DisplayRange own = rangeForDisplay(*w->results.dcs()[1]->data(false));
        QCOMPARE(dMut->min, own.min);
        QCOMPARE(dMut->max, own.max);
        // Typing new limits changes no map; they are applied by the Set buttons. The ratio button
        // reaches the ratio maps of both runs and leaves the jump maps as they were.
        w->CRRatioMax->setText("0.9");
        w->CRDMutMin->setText("0.5");
        w->CRDMutMax->setText("3");
        clickBox(w->CRRatioSet);
        QCOMPARE(w->results.dcs()[6]->imgDisp.CBar->max, 0.9);
        QCOMPARE(dMut->min, own.min);
        // The jump limits are applied on request although their box is unchecked, and here too the
        // maps of the earlier run follow.
        clickBox(w->CRDMutSet);
        QCOMPARE(w->results.dcs()[7]->imgDisp.CBar->max, 3.0);
        QCOMPARE(dMut->min, 0.5);
        QCOMPARE(ratio->max, 0.9);
    }

    void bothSaveLayoutsReadBack_data()
    {
        QTest::addColumn<QString>("eachBase");
        QTest::addColumn<QString>("sideBase");
        QTest::newRow("plain") << "S-000001" << "B";
        // Qt takes a path that begins with a colon for a built-in resource. Here the colon comes
        // after the directory, so the files must land on disk under that very name.
        QTest::newRow("leading colon") << ":run-000000" << ":run";
    }
    void bothSaveLayoutsReadBack()
    {
        QFETCH(QString, eachBase);
        QFETCH(QString, sideBase);
        const QList<QList<double>> fr{{0.3, 0.7}, {0.5, 0.5}, {0.9, 0.1}};
        addMixedStack(fr);
        addRefFile(rampFile(0));
        addRefFile(rampFile(1));
        QVERIFY(runToEnd());
        const QString dir = tmp.filePath("out-" + QString(QTest::currentDataTag()));
        // The directory does not exist yet when the first save runs, so the layout with one folder
        // per map has to create the whole path itself.
        w->saveDirSelected(dir);
        w->setBaseName(eachBase);
        w->setSaveInEachDir(true);
        clickBox(w->SaveResults);
        w->setSaveInEachDir(false);
        w->setBaseName(sideBase);
        QDir().mkpath(dir);
        clickBox(w->SaveResults);
        for (int i = 0; i < 4; ++i) {
            const QString mapName = w->results.dcs()[i]->FName->text();
            // The same map is expected in two places: as map-png/base.png in its own folder and as
            // base-map.png beside the others. The list index k stands for the layout.
            const QStringList pngs{dir + "/" + mapName + "-png/" + eachBase + ".png",
                                   dir + "/" + sideBase + "-" + mapName + ".png"};
            const QStringList dats{dir + "/" + mapName + "-dat/" + eachBase + ".dat",
                                   dir + "/" + sideBase + "-" + mapName + ".dat"};
            for (int k = 0; k < 2; ++k) {
                QVERIFY2(QImage(pngs[k]).size() == QSize(6, 2), qPrintable(pngs[k]));
                TDDataWL back;
                QVERIFY2(back.load2dData(dats[k]), qPrintable(dats[k]));
                // The data file must restore the values and also the flags that tell valid pixels
                // from empty ones.
                QCOMPARE(back.values, w->results.dcs()[i]->data(false)->values);
                QCOMPARE(back.valid, w->results.dcs()[i]->data(false)->valid);
            }
        }
        MessageLog log;
        // A plain file stands where the directory should be, so no folder can be made below it.
        // Both the failed folder and the failed write have to be reported.
        w->saveDirSelected(write("plain-file", "x"));
        w->setSaveInEachDir(true);
        clickBox(w->SaveResults);
        QVERIFY(!capturedMessages().filter("Can't make directory").isEmpty());
        QVERIFY(!capturedMessages().filter("Can't write").isEmpty());
    }

    // Exec clicked during a yield stops the run; clicked twice it also starts
    // a new one, which finishes with its own maps and its own notice.
    void stoppedRunSendsOneNoticeAndNoMaps_data()
    {
        QTest::addColumn<int>("clicks");
        QTest::newRow("stop") << 1;
        QTest::newRow("stop and restart") << 2;
    }
    void stoppedRunSendsOneNoticeAndNoMaps()
    {
        QFETCH(int, clicks);
        addLongStack();
        QSignalSpy done(w.get(), &LcfA::analysisFinished);
        // The first click in the yield is taken as a stop; a second one, still inside the same
        // yield, starts a new run before the old one has unwound.
        QVERIFY(runWithActionAtYield([this, clicks] {
            for (int k = 0; k < clicks; ++k)
                w->ExecAnalysis->click();
        }));
        // One notice is due per run, the stopped one included, so the count equals the number of
        // clicks. The short wait after it gives a surplus notice time to show up.
        QTRY_COMPARE_WITH_TIMEOUT(done.size(), clicks, 60000);
        QTest::qWait(10);
        QCOMPARE(done.size(), clicks);
        // A stopped run delivers no maps, so one click leaves 0 entries, and two clicks leave the
        // 2 maps of the restarted run.
        QCOMPARE(w->results.count(), 2 * (clicks - 1));
        QVERIFY(!w->area.running);
        QCOMPARE(w->ProgressPerCentL->text(), QString("--"));
        QCOMPARE(w->ExecAnalysis->styleSheet(), QString("background-color: rgb(211, 255, 241);"));
        QVERIFY(w->refs.list[0]->ratioMap == nullptr);
    }

    // Stop and restart between the first run's two queued steps: the stale
    // finish step adds nothing and ends nothing.
    void stopAndRestartInTheGap()
    {
        addMixedStack({{0.3}, {0.5}, {0.9}});
        addRefFile(rampFile(0));
        QSignalSpy done(w.get(), &LcfA::analysisFinished);
        QObject ctx;
        w->ExecAnalysis->click();
        // The call is queued right after the first step and before that step queues the finish
        // step, so it is delivered between the two. Its first click stops the run and its second
        // starts another.
        QMetaObject::invokeMethod(&ctx, [this] {
            w->ExecAnalysis->click();
            w->ExecAnalysis->click();
        }, Qt::QueuedConnection);
        QTRY_COMPARE(done.size(), 2);
        QTest::qWait(10);
        QCOMPARE(done.size(), 2);
        // One reference gives two maps, those of the second run. A stale finish step that was
        // still obeyed would show as extra maps or a third notice.
        QCOMPARE(w->results.count(), 2);
        QVERIFY(!w->area.running);
    }

    void refusedRunSendsOneNotice()
    {
        addMixedStack({{0.3}, {0.5}, {0.9}});
        LCFReference* ref = addRefFile(rampFile(0));
        // A single value that is not a number inside the reference curve is enough to refuse the
        // run.
        ref->dnpbSeries.points[40].setY(std::nan(""));
        QSignalSpy done(w.get(), &LcfA::analysisFinished);
        MessageLog log;
        w->ExecAnalysis->click();
        QVERIFY(!w->area.running);
        // The refusal is known at once, but its notice arrives through the event loop, as it does
        // for a normal run. Callers can therefore treat both endings alike.
        QCOMPARE(done.size(), 0);
        QTRY_COMPARE(done.size(), 1);
        QCOMPARE(capturedMessages().filter("not finite").size(), 1);
        QCOMPARE(w->results.count(), 0);
    }

    void entryDeletedDuringAYield()
    {
        addLongStack();
        QSignalSpy done(w.get(), &LcfA::analysisFinished);
        QVERIFY(runWithActionAtYield([this] {
            DataCtrl* first = w->dcs.dcs()[0];
            // The entry is deleted on the spot, not left to a later event, and the references go
            // as well. The run must still finish with both maps, so after the yield it may not
            // reach into these objects.
            clickBox(first->Del);
            delete first;
            w->refs.clear();
        }));
        // The run may already have ended while runWithActionAtYield processed events; waiting for
        // another notice would then time out, so the count is looked at first.
        QVERIFY(done.size() == 1 || done.wait(60000));
        QCOMPARE(done.size(), 1);
        QCOMPARE(w->results.count(), 2);
        QCOMPARE(w->lcfACtrls.list.size(), 3);
    }

    void windowDeletedDuringAYield()
    {
        addLongStack();
        QSignalSpy done(w.get(), &LcfA::analysisFinished);
        // The window disappears under its own running loop. Its notice still goes out once, and
        // the loop must not touch the window after the yield.
        QVERIFY(runWithActionAtYield([this] { w.reset(); }));
        QCOMPARE(done.size(), 1);
        QTest::qWait(10);
        QCOMPARE(done.size(), 1);
    }

    void applySetupSkipsEmptyNamesAndMutesSetups()
    {
        LcfASetup s;
        // The names and shifts are parallel lists. The empty name is skipped together with its
        // shift, so the second row gets -2 and not 0.
        s.refFiles = {rampFile(0), "", rampFile(1)};
        s.refDEs = {1.5, 0, -2};
        s.area.running = true;
        s.area.intRangeX = 4;
        s.elem = "Fe";
        QSignalSpy setups(w.get(), &LcfA::newSetup);
        MessageLog log;
        w->applySetup(s);
        // Applying a setup must not announce one in turn, or windows passing setups to each other
        // could go on without end.
        QCOMPARE(setups.size(), 0);
        QCOMPARE(w->refs.list.size(), 2);
        QCOMPARE(w->refs.list[0]->deltaE(), 1.5);
        QCOMPARE(w->refs.list[1]->deltaE(), -2.0);
        QVERIFY(!w->refs.list[1]->IsVictreen->isChecked());
        // The running flag of the received setup is not taken over, though the rest of the area
        // settings is; otherwise the window would look busy without a run.
        QVERIFY(!w->area.running);
        QCOMPARE(w->area.intRangeX, 4);
        QCOMPARE(w->pinkScanDisp.AName->text(), QString("Fe"));
        // The default setup names no pink scan: one message, nothing loaded.
        QCOMPARE(capturedMessages().filter("Can't open pink scan file").size(), 1);
    }

    // A row without a file is announced too, with its shift, so the next
    // window's rows line up with this one's.
    void announcedSetupListsEveryReferenceRow()
    {
        const QString file = rampFile(0);
        addRefFile(file)->DeltaE->setText("2.5");
        clickBox(w->AddReference);
        w->refs.list.last()->DeltaE->setText("-1");
        QSignalSpy setups(w.get(), &LcfA::newSetup);
        MessageLog log;
        QVERIFY(runToEnd());
        QCOMPARE(setups.size(), 1);
        const LcfASetup s = setups[0][0].value<LcfASetup>();
        // The row without a file appears as an empty name with its shift of -1, so both lists keep
        // one item per row.
        QCOMPARE(s.refFiles, (QStringList{file, ""}));
        QCOMPARE(s.refDEs, (QList<double>{2.5, -1}));
    }

    void copyRefsFollowsTheSource()
    {
        LCFReferences src;
        auto* a = new LCFReference;
        a->XFS->load(rampFile(0));
        a->IsVictreen->setChecked(true);
        auto* b = new LCFReference;
        // This row is checked but has no file. Its copy ends up unchecked, since there is nothing
        // to load for it.
        b->XFS->Use->setChecked(true);
        src.list << a << b;
        clickBox(w->AddReference);
        w->copyRefs(&src);
        // The row added before the copy is gone: the source's rows replace the window's own
        // instead of joining them.
        QCOMPARE(w->refs.list.size(), 2);
        QVERIFY(w->refs.list[0]->XFS->Use->isChecked());
        QVERIFY(w->refs.list[0]->IsVictreen->isChecked());
        QVERIFY(!w->refs.list[1]->XFS->Use->isChecked());
        QVERIFY(!w->refs.list[1]->IsVictreen->isChecked());
    }

    void pinkScanSetsPeaksAndEnergies()
    {
        for (int j = 0; j < 3; ++j)
            addImage(2, 2, 9000, [](int, int) { return 1.0; });
        w->lcfACtrls.list[0]->setEnergy(8123);
        // No checked peak: the typed energies stay.
        w->pinkScanDisp.setStageAngle(0.3);
        QCOMPARE(w->lcfACtrls.list[0]->energy(), 8123.0);

        // The heading gives 0.001 degrees per pulse, so the positions 0 to 10000 become 0 to 10
        // degrees. The two steps at 2500 and 6000 pulses give derivative peaks at 2.5 and 6.0
        // degrees.
        QString text = "# Unit/Pulse 0.001\n";
        for (int k = 0; k <= 1000; ++k) {
            const double x = k * 10;
            text += QString("%1 %2\n").arg(x).arg(std::tanh((x - 2500) / 100) + std::tanh((x - 6000) / 100), 0, 'g', 17);
        }
        const QString scanFile = write("scan.txt", text);
        QSignalSpy setups(w.get(), &LcfA::newSetup);
        // Sending the dialog's signal directly stands for choosing a file, without opening the
        // dialog.
        emit w->loadPinkScanDialog->fileSelected(scanFile);
        QVERIFY(!setups.isEmpty());
        QCOMPARE(setups.last()[0].value<LcfASetup>().pinkScanFile, scanFile);
        QCOMPARE(setups.last()[0].value<LcfASetup>().stageAngle, 2.5);
        QCOMPARE(w->PinkScanFileName->text(), scanFile);
        QVERIFY(w->ShowPinkScan->isChecked());
        QVERIFY(w->pinkScanDisp.isVisible());
        QCOMPARE(w->pinkScanDisp.rows.list.size(), 2);
        QVERIFY(std::fabs(w->pinkScanDisp.rows.list[0]->angle - 2.5) < 1e-9);
        QVERIFY(std::fabs(w->pinkScanDisp.rows.list[1]->angle - 6.0) < 1e-9);
        // The stage angle moves to the first peak when a scan is loaded.
        QCOMPARE(w->pinkScanDisp.stageAngle(), 2.5);
        const double e0 = w->pinkScanDisp.peakEnergy(0), e1 = w->pinkScanDisp.peakEnergy(1);
        QCOMPARE(w->lcfACtrls.list[0]->energy(), e0);
        QCOMPARE(w->lcfACtrls.list[1]->energy(), e1);
        // Peaks are handed to the images in order. There are three images but two peaks, so the
        // last image repeats the energy of the last peak.
        QCOMPARE(w->lcfACtrls.list[2]->energy(), e1);
        QCOMPARE(w->setup.pinkScanFile, scanFile);

        // With every peak row unchecked a recalculation leaves the energies.
        for (AbsEdge* row : w->pinkScanDisp.rows.list)
            row->checkBox.setChecked(false);
        w->lcfACtrls.list[2]->setEnergy(8123);
        w->pinkScanDisp.setStageAngle(2.6);
        QCOMPARE(w->lcfACtrls.list[2]->energy(), 8123.0);
        QCOMPARE(w->lcfACtrls.list[0]->energy(), e0);
        for (AbsEdge* row : w->pinkScanDisp.rows.list)
            row->checkBox.setChecked(true);
        // Puts the peaks and the stage angle back as they were after loading, which the checks
        // below expect.
        w->pinkScanDisp.setStageAngle(2.5);

        // A damaged scan keeps the scan, its peaks and the stage angle.
        MessageLog log;
        emit w->loadPinkScanDialog->fileSelected(write("bad.txt", "0 1\n1 2\n"));
        // The 1001 points are still those of the good scan, so the new file is read completely
        // before it replaces anything.
        QCOMPARE(w->scan.x.size(), 1001);
        QCOMPARE(w->pinkScanDisp.rows.list.size(), 2);
        QCOMPARE(w->pinkScanDisp.stageAngle(), 2.5);
        QCOMPARE(w->PinkScanFileName->text(), scanFile);

        // The new peak at 4 degrees goes between 2.5 and 6.0, so the rows stay sorted by angle.
        // The order matters because images take their energies by row.
        w->pinkScanDisp.setCurrentDeg(4);
        clickBox(w->pinkScanDisp.AddPeak);
        QCOMPARE(w->pinkScanDisp.rows.list.size(), 3);
        QCOMPARE(w->pinkScanDisp.rows.list[1]->angle, 4.0);

        const QString diff = tmp.filePath("diff.txt");
        emit w->savePinkDiffDialog->fileSelected(diff);
        PinkScan back;
        // The saved derivative must be readable as a scan again, with as many points as the scan
        // it came from.
        QVERIFY(readPinkScan(diff, back));
        QCOMPARE(back.x.size(), 1001);
        QCOMPARE(back.peakAngles.size(), 2);

        // The stage-angle line in blue, away from the green peak lines.
        w->pinkScanDisp.setStageAngle(5);
        QImage picture(400, 300, QImage::Format_RGB32);
        w->pinkScanDisp.PinkScanDispA->resize(400, 300);
        w->pinkScanDisp.PinkScanDispA->render(&picture);
        // The angle is turned into a pixel column and truncated, so the neighbouring columns are
        // searched as well.
        const int sx = int(w->psCoord->toScreenX(5));
        int blue = 0;
        for (int x = sx - 1; x <= sx + 1; ++x)
            blue += picture.pixelColor(x, 40) == QColor(0, 0, 255);
        QVERIFY(blue > 0);
    }

    // The scan on the right of its step, where it runs along the top and its
    // derivative along the bottom: it stands out of the plot's ground, and
    // so does the frame.
    void scanStandsOutOfItsPlot()
    {
        emit w->loadPinkScanDialog->fileSelected(stepScan());
        DispA* area = w->pinkScanDisp.PinkScanDispA;
        area->resize(400, 300);
        const QImage shot = area->grab().toImage();
        QCOMPARE(shot.pixelColor(0, 0), QColor(Qt::white));
        // Contrast is the grey difference from the corner pixel, which was just confirmed to be
        // the white ground.
        const auto contrast = [&](int x, int y) {
            return std::abs(qGray(shot.pixel(x, y)) - qGray(shot.pixel(0, 0)));
        };
        ChCoord& c = *w->psCoord;
        // The scan and its derivative have different value ranges. Setting the scan's own range
        // first makes toScreenY give the height of the scan curve.
        c.setRealRange(w->scan.xMin, w->scan.yMin, w->scan.xMax, w->scan.yMax, 5);
        // Points 62 to 95 lie at 6.2 to 9.5 degrees, where the scan has reached 0.98 or more and
        // runs along the top. The darkest of the 3 x 3 pixels around a point counts, which allows
        // for rounding and thin lines.
        for (int k = 62; k <= 95; k += 3) {
            const int sx = int(c.toScreenX(w->scan.x[k])), sy = int(c.toScreenY(w->scan.y[k]));
            int most = 0;
            for (int y = sy - 1; y <= sy + 1; ++y)
                for (int x = sx - 1; x <= sx + 1; ++x)
                    most = std::max(most, contrast(x, y));
            QVERIFY2(most > 200, qPrintable(QString("point %1").arg(k)));
        }
        const int frameX = int(c.mx0), midY = int((c.my0 + c.my1) / 2);
        QCOMPARE(shot.pixelColor(frameX, midY), QColor(125, 125, 125));
        // Grey 125 on white gives a difference of 130, above the limit of 100.
        QVERIFY(contrast(frameX, midY) > 100);
    }

    // A left press without Shift, Control or Alt closer than 20 pixels to the
    // stage-angle line drags it.
    void stageAngleDragging_data()
    {
        // The offsets of 19 and 25 pixels lie on either side of the 20-pixel limit, tried both to
        // the left and to the right.
        QTest::addColumn<int>("offset");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("drags");
        QTest::newRow("on the line") << 0 << Qt::LeftButton << Qt::KeyboardModifiers() << true;
        QTest::newRow("5 px right") << 5 << Qt::LeftButton << Qt::KeyboardModifiers() << true;
        QTest::newRow("19 px right") << 19 << Qt::LeftButton << Qt::KeyboardModifiers() << true;
        QTest::newRow("19 px left") << -19 << Qt::LeftButton << Qt::KeyboardModifiers() << true;
        QTest::newRow("25 px right") << 25 << Qt::LeftButton << Qt::KeyboardModifiers() << false;
        QTest::newRow("25 px left") << -25 << Qt::LeftButton << Qt::KeyboardModifiers() << false;
        QTest::newRow("right button") << 0 << Qt::RightButton << Qt::KeyboardModifiers() << false;
        QTest::newRow("shift") << 0 << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ShiftModifier) << false;
    }
    void stageAngleDragging()
    {
        QFETCH(int, offset);
        QFETCH(Qt::MouseButton, button);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, drags);
        emit w->loadPinkScanDialog->fileSelected(stepScan());
        DispA* area = w->pinkScanDisp.PinkScanDispA;
        area->resize(400, 300);
        QImage picture(400, 300, QImage::Format_RGB32);
        area->render(&picture);
        const double before = w->pinkScanDisp.stageAngle();
        const int sx = int(w->psCoord->toScreenX(before));
        QTest::mousePress(area, button, modifiers, QPoint(sx + offset, 100));
        QCOMPARE(w->dragging, drags);
        QTest::mouseMove(area, QPoint(sx + 60, 100));
        // The angle is held to six significant digits, so the expected value is rounded in the
        // same way before it is compared.
        const double dragged = QString::number(w->psCoord->toRealX(sx + 60), 'g', 6).toDouble();
        QCOMPARE(w->pinkScanDisp.stageAngle(), drags ? dragged : before);
        // The current angle follows the pointer in both cases; just the stage angle depends on
        // whether a drag is going on.
        QCOMPARE(w->pinkScanDisp.currentDeg(), dragged);
        QTest::mouseRelease(area, button, modifiers, QPoint(sx + 60, 100));
        QVERIFY(!w->dragging);
    }

    void japaneseTextsFit()
    {
        QTranslator ja;
        QVERIFY(ja.load(":Tarnic_ja_JP"));
        QCoreApplication::installTranslator(&ja);
        // The form takes its texts while it is built, so the translator is needed for this line
        // alone and is removed before it can affect other tests.
        LcfA jw;
        QCoreApplication::removeTranslator(&ja);
        QCOMPARE(jw.ExecAnalysis->text(), QString("解析実行"));
        jw.resize(800, 800);
        jw.show();
        // The widths below are meaningful only after the shown window has been laid out at its 800
        // x 800 size.
        QVERIFY(QTest::qWaitForWindowExposed(&jw));
        // Check boxes also hold their indicator; buttons a little padding.
        const QList<QAbstractButton*> buttons{jw.DeleteMe, jw.LoadPinkScan, jw.ShowPinkScan, jw.SavePinkD,
                                              jw.AddReference, jw.ExecAnalysis, jw.CRDMutSet, jw.CRDMutFix,
                                              jw.CRRatioSet, jw.CRRatioFix, jw.SelSaveDir, jw.InEachDir,
                                              jw.SaveResults};
        for (QAbstractButton* b : buttons)
            QVERIFY2(b->fontMetrics().horizontalAdvance(b->text()) + 6 <= b->width(), qPrintable(b->text()));
        const QList<QLabel*> labels{jw.label, jw.label_2, jw.label_3, jw.label_4, jw.label_5,
                                    jw.label_6, jw.label_8, jw.label_9};
        for (QLabel* l : labels)
            QVERIFY2(l->fontMetrics().horizontalAdvance(l->text()) <= l->width(), qPrintable(l->text()));
    }
};

QTEST_MAIN(TestLcfA)
#include "tst_LcfA.moc"
