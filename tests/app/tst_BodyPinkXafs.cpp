// The whole Pink-XAFS road through the main window: panel, script, tools, LCF
// window and the saved maps, on fixtures whose answers are known.
#include "Body.h"
#include "Config.h"
#include "Startup.h"
#include "TDData.h"
#include "TestSupport.h"
#include "XrayDataBase.h"
#include "tools/FindCACtrl.h"
#include "xafs/LCFReference.h"
#include "xafs/LcfA.h"

#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// Refers to the list the message handler fills; init() empties it, so a test sees only its own
// messages.
QStringList& captured = capturedMessages();

constexpr double hc = 12398.424360387684; // eV Angstrom, the pink-scan calibration's
constexpr double pi = 3.141592653589793;
constexpr double si111 = 3.1355316; // the first crystal of the default configuration
// The flat incoming intensity: with I1 = 1000 exp(-A), the logarithm of I0 / I1 gives back exactly
// A.
constexpr double i0Level = 1000;
constexpr double jump = 1.2;      // the summed edge jump of every pixel
constexpr int regions = 5;        // one per pink-scan step
// Deliberately not left to right. The region at x = k * rw carries energy k, so the maps come out
// right only if regions are paired with peaks by position and not by their order in the file.
const int regionOrder[regions] = {2, 0, 4, 1, 3}; // as the mask file lists them

// Goes through six significant digits of text, as 8987.654 becomes 8987.65, so that the expected
// energies carry the same rounding as the displayed ones.
double round6(double v)
{
    return QString::number(v, 'g', 6).toDouble();
}

void writeText(const QString& path, const QString& text)
{
    QFile f(path);
    // A failed check in a helper like this marks the test as failed but returns only from the
    // helper; the caller goes on.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Text));
    f.write(text.toUtf8());
}

void writeData(const QString& path, int w, int h, const std::function<double(int, int)>& value,
               AddInfo* item = nullptr)
{
    // Asks value for each pixel at (x, y) and marks the pixel valid. Without an item the file is
    // saved with no additional entry, which some tests need as a defective input.
    TDDataWL data(w, h);
    data.name = QFileInfo(path).baseName();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            data.setValue(x + qint64(y) * w, value(x, y), true);
    if (item)
        addAddInfo(data.addInfos, item);
    QVERIFY(data.save2dData(path));
}

// A rising background and a smooth edge: enough points for both line fits.
void writeSpectrum(const QString& path, double edge, double width)
{
    // The edge term climbs from 0 to 2 and is 1 at the edge itself: with edge 8978, the line for
    // 8978 holds 0.3 + 0.0098 + 1 = 1.3098. Seventeen digits let the value be read back unchanged.
    QString text;
    for (int e = 8880; e <= 9120; e++)
        text += QString("%1 %2\n").arg(e).arg(0.3 + 1e-4 * (e - 8880) + (1 + std::tanh((e - edge) / width)), 0,
                                                'g', 17);
    writeText(path, text);
}

// One step of the signal at each angle; the derivative peaks there, on a grid point.
QList<double> writePinkScan(const QString& path, const QList<double>& stepIdx)
{
    // The 101 angles run from -0.1 to 0.1 in steps of 0.002, so index 35 is the angle -0.03. Each
    // index in stepIdx adds one tanh step centred there, two grid spacings wide.
    QList<double> angles;
    QString text = "# pink scan\n";
    for (int i = 0; i <= 100; ++i) {
        const double x = -0.1 + i * 0.002;
        double y = 0;
        for (double s : stepIdx)
            y += std::tanh((x - (-0.1 + s * 0.002)) / 0.004);
        text += QString("%1 %2\n").arg(x, 0, 'g', 17).arg(y, 0, 'g', 17);
        // stepIdx holds doubles, so only whole numbers can match i. The angles come out in rising
        // order whatever the order of stepIdx.
        if (stepIdx.contains(i))
            angles << x;
    }
    writeText(path, text);
    return angles;
}

// The energies the pink-scan display gives the peaks: Bragg's law from the
// Cu K edge at stage angle 0, each rounded to the six digits it shows.
QList<double> braggEnergies(const QList<double>& angles)
{
    // The edge is rounded before it enters the calibration, because the display computes from the
    // digits it shows.
    const double edge = round6(1000 * gXrayDataBase.element("Cu").edgeEnergy[0]);
    // Bragg's law solved for the angle in degrees, with hc / edge as the wavelength in Angstrom.
    const double thetaEdge = std::asin(hc / edge / (2 * si111)) * 180 / pi;
    QList<double> energies;
    // The stage angle is subtracted, so a larger one means a smaller Bragg angle and a higher
    // energy. At a = 0 the edge energy returns, -0.03 lies below it and 0.05 above, and rising
    // angles give rising energies.
    for (double a : angles)
        energies << round6(hc / (2 * si111 * std::sin((thetaEdge - a) * pi / 180)));
    return energies;
}

// Known fractions of the first reference at each pixel of a region, per I1 file.
double fraction(int file, int x, int y)
{
    // The values stay strictly between 0 and 1 where they are used: 1/26 to 24/26 and 1/10 to 9/10
    // on 4 x 6 regions, 8/20 to 17/20 on the 4 x 4 samples. The patterns differ, so maps of two
    // files cannot be mistaken: (0, 1) is 5/26 in one and 2/10 in the other.
    switch (file) {
    case 0:
        return (x + 4 * y + 1) / 26.0;
    case 1:
        return (1 + x + y) / 10.0;
    default: // the samples of the wider concentration-area frames
        return (x + 2 * y + 1) / 20.0;
    }
}

// Includes windows that were never shown, which matters because the stages make them without a
// user asking to see them.
QList<LcfA*> lcfWindows()
{
    QList<LcfA*> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* l = qobject_cast<LcfA*>(w))
            windows << l;
    return windows;
}

// No file anywhere below dir whose name holds part (every file when part is empty).
bool holdsNoFile(const QString& dir, const QString& part = QString())
{
    // Every string contains the empty one, so the default part matches the first file met. A
    // folder that does not exist has no entries and also gives true.
    QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        if (it.next().contains(part))
            return false;
    return true;
}

// Lets the panel work through its queued steps until it reports that it is idle. The limit of 1000
// rounds makes a stage that never ends fail the later checks instead of hanging the test.
void runUntilIdle(PXCtrl& panel)
{
    for (int i = 0; i < 1000 && panel.isRunning(); ++i)
        QCoreApplication::processEvents();
    // One more round handles what the last step posted. The deferred deletions need their own
    // call, since processEvents() does not deliver them here, and removed LCF windows would still
    // be counted.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// The references, I0, mask and pink scan are made once in initTestCase() and shared. A test then
// writes its I1 files from known fractions, runs a stage through the panel of its own Body, and
// compares the saved maps with the same fractions.
class TestBodyPinkXafs : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    // Entry k is the energy of the k-th region from the left. Must be filled before an I1 file is
    // written, as absorption() reads it.
    QList<double> energies;
    // Null until initTestCase() loads them, after the globals and the configuration are ready.
    // They read the same files as the panel's references, so the mixtures and the fit share one
    // normalisation.
    std::unique_ptr<LCFReference> ref1, ref2;
    QString i0, mask, scan, refFile1, refFile2;

    QString file(const QString& name) const { return tmp.filePath(name); }

    // Absorption of a pixel whose first-reference fraction is f, in region k.
    double absorption(double f, int k, double background) const
    {
        // With f = 0.25 the two references enter with 0.3 and 0.9, which are the expected dMut
        // values, while f and 1 - f are the expected ratios. The background is the same at each
        // energy and must not show up in either map.
        const double e = energies[k];
        return background + jump * (f * ref1->doubleNormalizedPreBase(e) + (1 - f) * ref2->doubleNormalizedPreBase(e));
    }

    // I0 exp(-A): each region of width rw one energy, every region the same mixture.
    QString writeI1(const QString& name, int fileNo, int w, int h, int rw,
                    const std::function<bool(int, int)>& inside, QPoint shift, double background)
    {
        const QString path = file(name);
        writeData(path, w, h, [&](int x, int y) {
            // The shift turns an image pixel into a sample pixel; ix / rw then selects the region
            // and its energy, ix % rw the column inside it. The range test comes first, because a
            // negative ix would give a negative remainder. The width must not exceed regions * rw,
            // or energies would be read past its end.
            const int ix = x + shift.x(), iy = y + shift.y();
            if (ix < 0 || iy < 0 || ix >= w || iy >= h || !inside(ix % rw, iy))
                return i0Level;
            return i0Level * std::exp(-absorption(fraction(fileNo, ix % rw, iy), ix / rw, background));
        });
        return path;
    }

    static QString writeMask(const QString& path, int w, int h, int rw)
    {
        // Each region covers the full height and rw columns. With rw = 4 the first one listed
        // starts at x = 8, since regionOrder begins with 2.
        auto* item = new AddInfo(REGIONS, "");
        for (int k : regionOrder)
            *item->regions << QRectF(k * rw, 0, rw, h);
        writeData(path, w, h, [](int, int) { return 1.0; }, item);
        return path;
    }

    // Fills in what a run needs, leaving options such as the output layout and the removal of
    // windows at their defaults. Tests that want other values must change them after this call,
    // because it overwrites the files and the base name.
    void setUpPanel(PXCtrl& panel, const QStringList& i1Files, const QString& outDir)
    {
        QMetaObject::invokeMethod(&panel, "i1FilesSelected", Q_ARG(QStringList, i1Files));
        panel.I0File->setText(i0);
        panel.MaskFile->setText(mask);
        panel.PinkScanFile->setText(scan);
        // The side-by-side layout writes into the folder as it finds it.
        QVERIFY(QDir().mkpath(outDir));
        panel.OutDir->setText(outDir);
        panel.OutBaseName->setText("S");
        // Each new reference is the last in the list, so the loading order makes refFile1 the
        // source of Ref[00] and refFile2 that of Ref[01]. The arguments match those used for ref1
        // and ref2.
        for (const QString& f : {refFile1, refFile2}) {
            QMetaObject::invokeMethod(&panel, "addRef");
            panel.references().list.last()->setStd(true, 0, f, "");
        }
    }

    // Loads a saved map and compares it pixel by pixel, or only where checked returns true if one
    // is given. It stops at the first deviation of 1e-6 or more and names the pixel.
    static void compareMap(const QString& path, const std::function<double(int, int)>& expected, int w, int h,
                           const std::function<bool(int, int)>& checked = nullptr)
    {
        TDDataWL map(0, 0);
        QVERIFY2(map.load2dData(path), qPrintable(path));
        // The map takes its size from the file; checking it first keeps the index x + y * w within
        // the values.
        QCOMPARE(map.width, w);
        QCOMPARE(map.height, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (!checked || checked(x, y))
                    QVERIFY2(std::abs(map.values[x + y * w] - expected(x, y)) < 1e-6,
                             qPrintable(QString("%1 at (%2, %3): %4 instead of %5")
                                            .arg(path)
                                            .arg(x)
                                            .arg(y)
                                            .arg(map.values[x + y * w])
                                            .arg(expected(x, y))));
    }

    // For the map Ratio Ref[00] and the base S-000000, one layout gives "Ratio
    // Ref[00]-dat/S-000000.dat" and the other "S-000000-Ratio Ref[00].dat", both below dir.
    static QString mapPath(const QString& dir, bool inEachDir, const QString& map, const QString& base)
    {
        return inEachDir ? QString("%1/%2-dat/%3.dat").arg(dir, map, base)
                         : QString("%1/%2-%3.dat").arg(dir, base, map);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(tmp.isValid());
        initGlobals();
        gConfig = Config();
        QVERIFY(gConfig.readConfig(":config0.cfg"));
        refFile1 = file("ref1.dat");
        refFile2 = file("ref2.dat");
        // The two edges lie 18 eV apart and differ in width, so the references are distinct curves
        // and a mixture has one solution.
        writeSpectrum(refFile1, 8978, 4);
        writeSpectrum(refFile2, 8996, 6);
        ref1 = std::make_unique<LCFReference>();
        ref1->setStd(true, 0, refFile1, "");
        ref2 = std::make_unique<LCFReference>();
        ref2->setStd(true, 0, refFile2, "");
        scan = file("scan.dat");
        // The steps sit at the angles -0.03, -0.01, 0.01, 0.03 and 0.05, giving one energy for
        // each of the five regions.
        energies = braggEnergies(writePinkScan(scan, {35, 45, 55, 65, 75}));
        QCOMPARE(energies.size(), regions);
        i0 = file("i0.tnd");
        // Twenty columns are five regions of four, the same geometry as the mask and most I1
        // files.
        writeData(i0, 20, 6, [](int, int) { return i0Level; });
        mask = writeMask(file("mask.tnd"), 20, 6, 4);
    }
    void init()
    {
        captured.clear();
        qInstallMessageHandler(captureMessage);
    }
    void cleanup()
    {
        qInstallMessageHandler(nullptr);
        // Windows left over from a test would be counted by lcfWindows() in the next one.
        qDeleteAll(lcfWindows());
        // One test reads a configuration of its own, so the default is restored for those that
        // follow.
        gConfig = Config();
        QVERIFY(gConfig.readConfig(":config0.cfg"));
    }

    void runsEveryI1FileAndSavesTheMaps_data()
    {
        QTest::addColumn<bool>("inEachDir");
        QTest::newRow("a folder per map") << true;
        QTest::newRow("side by side") << false;
    }
    void runsEveryI1FileAndSavesTheMaps()
    {
        QFETCH(bool, inEachDir);
        const auto all = [](int, int) { return true; };
        const QString a = writeI1("i1_a.tnd", 0, 20, 6, 4, all, {}, 0.05);
        // The unreadable file stands between two good ones to show that a failed stage does not
        // stop the run.
        const QString bad = file("i1_bad.tnd");
        writeText(bad, "neither an image nor data");
        const QString b = writeI1("i1_b.tnd", 1, 20, 6, 4, all, {}, 0.05);
        const QString out = file(inEachDir ? "out-each" : "out-side");

        Body body;
        PXCtrl& panel = body.pxPanel();
        setUpPanel(panel, {a, bad, b}, out);
        panel.OutInEachDir->setChecked(inEachDir);
        QSignalSpy notices(&body, &Body::noticeLcfAFinishedToPXCtrl);
        QSignalSpy stages(&panel, &PXCtrl::askLcf);
        QTest::mouseClick(panel.Exec, Qt::LeftButton);
        runUntilIdle(panel);

        // Three notices for three files: the failed stage has to report its end as well, since the
        // panel waits for that before it goes on.
        QCOMPARE(notices.count(), 3);
        QCOMPARE(stages.count(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(stages[i][0].value<PXCond>().i1File, (QStringList{a, bad, b}[i]));
        QCOMPARE(panel.I1Files->currentIndex(), 2);
        QVERIFY(!captured.filter("fit skipped").isEmpty()); // the unreadable file's stage
        QVERIFY(lcfWindows().isEmpty()); // removed once saved, with their show buttons
        QCOMPARE(body.LCFACalls->count(), 0);
        // The number in the base name is the position in the list, so the good files are 0 and 2
        // and are saved as S-000000 and S-000002.
        for (int fileNo : {0, 1}) {
            const QString base = QString("S-%1").arg(fileNo * 2, 6, 10, QChar('0'));
            // For the first file the pixel (1, 2) has the fraction 10/26, so its four maps hold
            // about 0.385, 0.615, 0.462 and 0.738.
            compareMap(mapPath(out, inEachDir, "Ratio Ref[00]", base),
                       [&](int x, int y) { return fraction(fileNo, x, y); }, 4, 6);
            compareMap(mapPath(out, inEachDir, "Ratio Ref[01]", base),
                       [&](int x, int y) { return 1 - fraction(fileNo, x, y); }, 4, 6);
            compareMap(mapPath(out, inEachDir, "dMut  Ref[00]", base),
                       [&](int x, int y) { return jump * fraction(fileNo, x, y); }, 4, 6);
            compareMap(mapPath(out, inEachDir, "dMut  Ref[01]", base),
                       [&](int x, int y) { return jump * (1 - fraction(fileNo, x, y)); }, 4, 6);
        }
        // The failed file keeps its number, leaving a gap instead of moving the next file up.
        QVERIFY(holdsNoFile(out, "S-000001"));
    }

    void runsFromTheConfigurationDefaults()
    {
        const auto all = [](int, int) { return true; };
        QVERIFY(QDir(tmp.path()).mkpath("cfg run"));
        // Written in reverse order: the checks below expect i1_a as number 0, so the files found
        // by the pattern must be sorted by name.
        writeI1("cfg run/i1_b.tnd", 1, 20, 6, 4, all, {}, 0.05);
        writeI1("cfg run/i1_a.tnd", 0, 20, 6, 4, all, {}, 0.05);
        // Not created here, so the run itself has to make the folder.
        const QString out = file("out-config");
        const QString config = file("config.cfg");
        // The paths are quoted because the folder name "cfg run" contains a space. The pattern
        // must match exactly the two I1 files.
        writeText(config, QString("PXC_I1_FILES \"%1/cfg run/i1_*.tnd\"\n"
                                  "PXC_I0_FILE \"%2\"\nPXC_MASK_FILE \"%3\"\nPXC_PINK_SPECTRUM \"%4\"\n"
                                  "PXC_REF \"%5\" 0\nPXC_REF \"%6\"\nRXC_OUTDIR \"%7\" S 1\n")
                              .arg(tmp.path(), i0, mask, scan, refFile1, refFile2, out));
        // Has to come before the Body is made, as the panel takes its defaults from the
        // configuration at that time.
        QVERIFY(gConfig.readConfig(config));

        // Nothing typed: the panel starts with the configuration's files and names.
        Body body;
        PXCtrl& panel = body.pxPanel();
        QCOMPARE(panel.I1Files->count(), 2);
        QSignalSpy notices(&body, &Body::noticeLcfAFinishedToPXCtrl);
        QTest::mouseClick(panel.Exec, Qt::LeftButton);
        runUntilIdle(panel);
        QCOMPARE(notices.count(), 2);
        for (int fileNo : {0, 1})
            compareMap(mapPath(out, true, "Ratio Ref[00]", QString("S-%1").arg(fileNo, 6, 10, QChar('0'))),
                       [&](int x, int y) { return fraction(fileNo, x, y); }, 4, 6);
    }

    void singleStagePreparesTheWindow_data()
    {
        QTest::addColumn<bool>("handRun");
        QTest::newRow("then run by hand") << true;
        QTest::newRow("then a new run") << false;
    }
    void singleStagePreparesTheWindow()
    {
        QFETCH(bool, handRun);
        const auto all = [](int, int) { return true; };
        const QString a = writeI1("i1_a.tnd", 0, 20, 6, 4, all, {}, 0.05);
        const QString out = file(handRun ? "out-single-hand" : "out-single-next");
        Body body;
        PXCtrl& panel = body.pxPanel();
        // The same file twice: the stages differ only in their number, which tells whose maps were
        // written.
        setUpPanel(panel, {a, a}, out);
        panel.ExecSingle->setChecked(true);
        QSignalSpy notices(&body, &Body::noticeLcfAFinishedToPXCtrl);
        QTest::mouseClick(panel.Exec, Qt::LeftButton);
        runUntilIdle(panel);
        // A single stage ends when the window is ready, not after a fit: it notifies, does not
        // advance the file index, and leaves the window waiting with nothing saved.
        QCOMPARE(notices.count(), 1);
        QCOMPARE(panel.I1Files->currentIndex(), 0);
        QCOMPARE(lcfWindows().size(), 1);
        LcfA* prepared = lcfWindows().first();
        QVERIFY(!prepared->area.running);
        QVERIFY(holdsNoFile(out));
        // Clicks the window's own button and handles events until its fit ends, for at most 100
        // rounds; the last round delivers what the end of the fit posted.
        const auto runByHand = [&] {
            QTest::mouseClick(prepared->ExecAnalysis, Qt::LeftButton);
            for (int i = 0; i < 100 && prepared->area.running; ++i)
                QCoreApplication::processEvents();
            QCoreApplication::processEvents();
        };

        if (handRun) {
            // The user runs the prepared fit: it saves and notifies, the window stays.
            runByHand();
            QCOMPARE(notices.count(), 2);
            compareMap(mapPath(out, false, "Ratio Ref[00]", "S-000000"),
                       [](int x, int y) { return fraction(0, x, y); }, 4, 6);
            QCOMPARE(lcfWindows().size(), 1);
            // That ended the stage: a fit restarted by hand is the window's own.
            QVERIFY(QFile::remove(mapPath(out, false, "Ratio Ref[00]", "S-000000")));
            runByHand();
            QCOMPARE(notices.count(), 2);
            QVERIFY(holdsNoFile(out, "Ratio Ref[00].dat"));
            return;
        }
        // The next stage neither starts the prepared window nor hears from it.
        panel.ExecSingle->setChecked(false);
        // With removal off, the second stage's window stays next to the prepared one, which makes
        // two below.
        panel.RemoveLcfA->setChecked(false);
        // Selects the second entry, so this stage saves under S-000001 and any S-000000 file could
        // only come from the prepared window.
        panel.I1Files->setCurrentIndex(1);
        QTest::mouseClick(panel.Exec, Qt::LeftButton);
        runUntilIdle(panel);
        QCOMPARE(notices.count(), 2);
        QCOMPARE(lcfWindows().size(), 2);
        QCOMPARE(prepared->results.count(), 0);
        QVERIFY(holdsNoFile(out, "S-000000"));
        QVERIFY(!holdsNoFile(out, "S-000001"));
        runByHand();
        // The old window still fits when asked, but it no longer belongs to a stage: no further
        // notice and no saved map.
        QVERIFY(prepared->results.count() > 0);
        QCOMPARE(notices.count(), 2);
        QVERIFY(holdsNoFile(out, "S-000000"));
    }

    void stopOrDeletionEndsTheStageWithOneNotice_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("stop") << "stop";
        QTest::newRow("window deleted") << "delete";
        QTest::newRow("main window closed") << "close";
    }
    void stopOrDeletionEndsTheStageWithOneNotice()
    {
        QFETCH(QString, how);
        const auto all = [](int, int) { return true; };
        const QString a = writeI1("i1_a.tnd", 0, 20, 6, 4, all, {}, 0.05);
        const QString out = file("out-ended-" + how);
        // Held by pointer so that the test can destroy the main window in the middle of a fit.
        auto body = std::make_unique<Body>();
        PXCtrl& panel = body->pxPanel();
        setUpPanel(panel, {a}, out);
        QSignalSpy notices(body.get(), &Body::noticeLcfAFinishedToPXCtrl);
        // The stage runs up to the start of the fit; its steps wait in the event queue.
        QMetaObject::invokeMethod(body.get(), "doLcf", Q_ARG(PXCond, panel.getPXCond()));
        QCOMPARE(notices.count(), 0);
        QCOMPARE(lcfWindows().size(), 1);
        LcfA* w = lcfWindows().first();
        QVERIFY(w->area.running);
        // After this neither w nor, in the last case, panel may be used. The spy keeps its count
        // even when the Body is gone, so the notice must be sent before or during the destruction.
        if (how == "delete")
            delete w;
        else if (how == "stop")
            QTest::mouseClick(w->ExecAnalysis, Qt::LeftButton);
        else
            body.reset(); // its LCF windows go with it
        // Gives a second notice or a late save time to appear, which the two checks below would
        // catch.
        for (int i = 0; i < 100; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(notices.count(), 1);
        QVERIFY(holdsNoFile(out));
    }

    // Every file of a stage is the base name with a suffix: only a folder
    // separator leads out of the output folder.
    void baseNameKeepsTheMapsInTheFolder_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<bool>("inEachDir");
        QTest::addColumn<bool>("accepted");
        // Both separators are refused on every platform, although Unix allows a backslash inside a
        // file name.
        QTest::newRow("slash") << "a/b" << true << false;
        QTest::newRow("backslash") << "a\\b" << true << false;
        QTest::newRow("dots inside") << "run..2" << true << true;
        QTest::newRow("dots inside, side by side") << "run..2" << false << true;
        // Harmless as a base name because it never stands alone: the files become "...dat" or
        // start with "..-", which are ordinary names.
        QTest::newRow("parent") << ".." << true << true;
        QTest::newRow("parent, side by side") << ".." << false << true;
        // Qt takes a path that starts with a colon for a resource, so this name works only once it
        // is joined behind the folder.
        QTest::newRow("leading colon") << ":run" << true << true;
        QTest::newRow("leading colon, side by side") << ":run" << false << true;
    }
    void baseNameKeepsTheMapsInTheFolder()
    {
        QFETCH(QString, base);
        QFETCH(bool, inEachDir);
        QFETCH(bool, accepted);
        const auto all = [](int, int) { return true; };
        const QString a = writeI1("i1_a.tnd", 0, 20, 6, 4, all, {}, 0.05);
        const QString out = file("out-base " + QString(QTest::currentDataTag()));
        Body body;
        PXCtrl& panel = body.pxPanel();
        setUpPanel(panel, {a}, out);
        panel.OutBaseName->setText(base);
        // Without this the stage number would be appended, and the maps would not be found under
        // the plain base name.
        panel.AutoBaseName->setChecked(false);
        panel.OutInEachDir->setChecked(inEachDir);
        QSignalSpy notices(&body, &Body::noticeLcfAFinishedToPXCtrl);
        QTest::mouseClick(panel.Exec, Qt::LeftButton);
        runUntilIdle(panel);
        QCOMPARE(notices.count(), 1);
        // The message must appear exactly in the refused cases.
        QCOMPARE(captured.filter("base name leads outside").isEmpty(), accepted);
        if (!accepted) {
            // The refusal comes before any image is loaded into the main window, yet the notice
            // above was still sent.
            QCOMPARE(body.dataCtrls().count(), 0);
            QVERIFY(lcfWindows().isEmpty());
            QVERIFY(holdsNoFile(out));
            return;
        }
        compareMap(mapPath(out, inEachDir, "Ratio Ref[00]", base), [](int x, int y) { return fraction(0, x, y); }, 4, 6);
        compareMap(mapPath(out, inEachDir, "Ratio Ref[01]", base),
                   [](int x, int y) { return 1 - fraction(0, x, y); }, 4, 6);
        compareMap(mapPath(out, inEachDir, "dMut  Ref[00]", base),
                   [](int x, int y) { return jump * fraction(0, x, y); }, 4, 6);
        compareMap(mapPath(out, inEachDir, "dMut  Ref[01]", base),
                   [](int x, int y) { return jump * (1 - fraction(0, x, y)); }, 4, 6);
        // Names starting with a dot, as the base \"..\" produces, are hidden on Unix and would be
        // missed without the Hidden filter.
        QDirIterator written(out, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        int files = 0;
        for (; written.hasNext(); written.next())
            ++files;
        QCOMPARE(files, 8); // a picture and a 2dData file per map
    }

    void skipsTheFitWhenAnInputIsMissing_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("message");
        // Each message names the step that gave up, so a fit skipped for some other reason does
        // not pass.
        QTest::newRow("reference not loaded") << "ref" << "reference not loaded";
        QTest::newRow("pink scan not read") << "scan" << "pink scan not read";
        QTest::newRow("fewer peaks than images") << "peaks" << "checked peaks for 5 images";
        QTest::newRow("mask without regions") << "mask" << "No Dcs";
    }
    void skipsTheFitWhenAnInputIsMissing()
    {
        QFETCH(QString, what);
        QFETCH(QString, message);
        const auto all = [](int, int) { return true; };
        const QString a = writeI1("i1_a.tnd", 0, 20, 6, 4, all, {}, 0.05);
        const QString out = file("out-skipped-" + what);
        Body body;
        PXCtrl& panel = body.pxPanel();
        setUpPanel(panel, {a}, out);
        // Replaces the second reference, which setUpPanel() had loaded, with a file that was never
        // written.
        if (what == "ref")
            panel.references().list.last()->setStd(true, 0, file("missing.dat"), "");
        if (what == "scan")
            panel.PinkScanFile->setText(file("missing-scan.dat"));
        // Three steps give three peaks, too few for the five images cut by the mask.
        if (what == "peaks") {
            writePinkScan(file("scan3.dat"), {35, 55, 75});
            panel.PinkScanFile->setText(file("scan3.dat"));
        }
        // This mask has pixels but no regions item, so no image is cut out and the LCF window has
        // nothing to work on.
        if (what == "mask") {
            writeData(file("plain-mask.tnd"), 20, 6, [](int, int) { return 1.0; });
            panel.MaskFile->setText(file("plain-mask.tnd"));
        }
        QSignalSpy notices(&body, &Body::noticeLcfAFinishedToPXCtrl);
        QTest::mouseClick(panel.Exec, Qt::LeftButton);
        runUntilIdle(panel);
        // A skipped fit still has to end its stage with one notice, or the panel would wait for it
        // forever.
        QCOMPARE(notices.count(), 1);
        QVERIFY2(!captured.filter(message).isEmpty(), qPrintable(message));
        QVERIFY(holdsNoFile(out));
        // With removal on, a skipped stage's window does not stay with its copies.
        QVERIFY(panel.RemoveLcfA->isChecked());
        QVERIFY(lcfWindows().isEmpty());
        QCOMPARE(body.LCFACalls->count(), 0);
    }

    void matchesConcentrationAreas_data()
    {
        QTest::addColumn<QString>("caAreas");
        QTest::addColumn<bool>("i1HasAreas");
        QTest::addColumn<QString>("skipped"); // the debug line of a skipped fit; empty when it runs
        // The only row in which the fit runs; the others must stop with the given message and save
        // nothing.
        QTest::newRow("areas shifted by (2, -1)") << "shifted" << true << QString();
        QTest::newRow("I0-CA without areas item") << "none" << true << "matching concentration areas left 5 images";
        QTest::newRow("I0-CA with an empty areas item") << "empty" << true << "matched image has no valid pixel";
        QTest::newRow("no areas on I1") << "shifted" << false << "matched image has no valid pixel";
    }
    void matchesConcentrationAreas()
    {
        QFETCH(QString, caAreas);
        QFETCH(bool, i1HasAreas);
        QFETCH(QString, skipped);
        // Forty columns are five regions of eight, leaving a margin around each sample so that it
        // can be moved without leaving its region.
        constexpr int w = 40, h = 8, rw = 8;
        // A 4 x 4 sample in each region of the I0 frame; I1 sees it moved by (-2, 1).
        const auto blob = [](int lx, int y) { return lx >= 3 && lx <= 6 && y >= 2 && y <= 5; };
        const auto none = [](int, int) { return false; };
        // The shift (2, -1) makes the I1 pixel (1, 3) show the sample pixel (3, 2). The background
        // of 0.3 alone lowers I1 from 1000 to about 741 there. Without areas, I1 equals I0
        // everywhere.
        const QString a = writeI1("cam-i1.tnd", 2, w, h, rw, i1HasAreas ? std::function<bool(int, int)>(blob) : none,
                                  {2, -1}, 0.3);
        const QString camI0 = file("cam-i0.tnd");
        writeData(camI0, w, h, [](int, int) { return i0Level; });
        const QString camMask = writeMask(file("cam-mask.tnd"), w, h, rw);
        AddInfo* item = nullptr;
        // Left null, the item is not written at all; for \"empty\" it is written without areas.
        // These are two different inputs with different messages.
        if (caAreas != "none") {
            item = new AddInfo(REGIONS2, "areas");
            if (caAreas == "shifted") {
                for (int k = 0; k < regions; ++k) {
                    // An area is opened with its first point, so the loop leaves out (3, 2) to
                    // avoid adding it twice. Each area ends with 16 points; the one for k = 1
                    // starts at (11, 2).
                    item->areas->addArea(k * rw + 3, 2);
                    for (int y = 2; y <= 5; ++y)
                        for (int x = 3; x <= 6; ++x)
                            if (x != 3 || y != 2)
                                item->areas->areas.last().addPoint(k * rw + x, y);
                }
            }
        }
        const QString ca = file("cam-i0ca.tnd");
        writeData(ca, w, h, [](int, int) { return i0Level; }, item);
        // Counts across the data rows, giving each its own folder, so the maps of the first row
        // cannot disturb the check that a later one saved nothing.
        static int run = 0;
        const QString out = file(QString("out-cam-%1").arg(run++));

        Body body;
        PXCtrl& panel = body.pxPanel();
        setUpPanel(panel, {a}, out);
        // Replaces the 20 x 6 files that setUpPanel() entered with ones that match the 40 x 8
        // frame.
        panel.I0File->setText(camI0);
        panel.MaskFile->setText(camMask);
        panel.DoCAM->setChecked(true);
        panel.I0CAFile->setText(ca);
        panel.findCACtrl->setMinArea(4);
        panel.findCACtrl->setThPC(10);
        // The sample absorbs, so it appears in I1 as a minimum against the brighter surroundings.
        panel.findCACtrl->FindMin->setChecked(true);
        QSignalSpy notices(&body, &Body::noticeLcfAFinishedToPXCtrl);
        QTest::mouseClick(panel.Exec, Qt::LeftButton);
        runUntilIdle(panel);
        QCOMPARE(notices.count(), 1);
        if (!skipped.isEmpty()) {
            QVERIFY2(!captured.filter(skipped).isEmpty(), qPrintable(captured.join('\n')));
            QVERIFY(holdsNoFile(out));
            return;
        }
        // The map is expected in the frame of I0, not where I1 saw the sample: (3, 2) must hold
        // 8/20 = 0.4. Only sample pixels are compared, since the rest has no absorption to fit.
        compareMap(mapPath(out, false, "Ratio Ref[00]", "S-000000"), [](int x, int y) { return fraction(2, x, y); },
                   rw, h, blob);
    }
};

QTEST_MAIN(TestBodyPinkXafs)
#include "tst_BodyPinkXafs.moc"
