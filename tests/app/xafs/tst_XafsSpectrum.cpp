/*
 * Checks how a spectrum is read from a file, put in order of energy and normalised. The helpers
 * build scan files, column files or spectra in memory from a formula for mu, so that the expected
 * numbers can be worked out by hand. The reading tests write a small file, call load() and look at
 * the points; the normalising tests supply points first, call normalize() and only then read the
 * fitted lines, the edge position and the curves. Mode 1 fits straight lines, mode 0 the Victoreen
 * form. The written files share one temporary directory.
 */
#include "xafs/XafsSpectrum.h"
#include "TestSupport.h"

#include <QtTest>

#include <cmath>

namespace {


// Owns a temporary directory that QTemporaryDir deletes with its contents when the object goes.
// Writing a name twice replaces the earlier content, because WriteOnly without Append truncates.
class Dir {
public:
    // The QFile is local, so it is flushed and closed before the caller gets the path and reopens
    // the file.
    QString write(const QString& name, const QString& text)
    {
        const QString path = tmp.filePath(name);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Text))
            f.write(text.toUtf8());
        return path;
    }
    // Creates nothing, so a name that no test writes gives the path of a missing file.
    QString path(const QString& name) const { return tmp.filePath(name); }

private:
    QTemporaryDir tmp;
};

// Lays out a scan file: 9809 at the start marks the format, then come the header under test, an
// Offset line and the data. In a data line the second field is the angle in degrees, the fourth I0
// and the fifth I.
QString angleScan(const QString& header, const QStringList& dataLines)
{
    return "9809     KEK-PF   BL9A\n" + header + "\n Offset   0 0 0\n" + dataLines.join('\n') + "\n";
}

// Two columns, 1 eV apart from 8900 to 9100 eV.
template <typename F>
QString twoColumns(F mu)
{
    QString text = "# energy mu\n";
    // Both ends are included, which gives 201 lines. Seventeen significant digits let a double
    // survive the trip through text unchanged.
    for (int e = 8900; e <= 9100; e++)
        text += QString("%1 %2\n").arg(e).arg(mu(e), 0, 'g', 17);
    return text;
}

// Uses the grid of twoColumns() without a file, so normalisation is tested apart from parsing.
template <typename F>
XafsSpectrum sampled(F mu)
{
    XafsSpectrum s;
    for (int e = 8900; e <= 9100; e++)
        s.addPoint(e, mu(e));
    return s;
}

} // namespace

// QtTest runs the private slots and feeds a slot row by row from the one of the same name ending
// in _data. One object serves the whole run, so spectra are local to the tests and only the
// directory is carried over.
class TestXafsSpectrum : public QObject {
    Q_OBJECT
    Dir dir;

private slots:
    void fileKind_data()
    {
        QTest::addColumn<QString>("firstLine");
        QTest::addColumn<int>("kind");
        QTest::newRow("9809 and more") << "9809  BL-9A scan" << 0;
        QTest::newRow("blanks before 9809") << "   9809" << 0;
        // The four digits have to stand together; a blank between them makes it a column file.
        QTest::newRow("980 9") << "980 9" << 1;
        QTest::newRow("numbers") << "8900 0.1" << 1;
    }

    void fileKind()
    {
        QFETCH(QString, firstLine);
        QFETCH(int, kind);
        QCOMPARE(XafsSpectrum::fileKind(dir.write("kind.dat", firstLine + "\n1 2\n")), kind);
    }

    // A file that cannot be opened gives the same answer as a column file, so kind 1 does not
    // prove that the file exists.
    void fileKindOfAMissingFile() { QCOMPARE(XafsSpectrum::fileKind(dir.path("missing.dat")), 1); }

    // The energy is hc / (2 d sin(angle)), so a larger d gives a lower energy. A d value counts
    // only if it is a number standing as its own word after D=; otherwise the default of 3.13553 A
    // stays.
    void angleScanEnergies_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<double>("e13");
        // Bragg's law by hand, hc = 12398.4244 eV A: 13 degrees gives
        // 8788.96 eV with d = 3.13553 A and 8788.76 eV with d = 3.1356 A.
        QTest::newRow("default d") << "  Mono : Si(111)" << 8788.96;
        QTest::newRow("D= item") << "  Mono : Si(111)   D= 3.1356 A" << 8788.76;
        QTest::newRow("D= and number joined") << "  Mono : Si(111)   D=3.1356 A" << 8788.96;
        QTest::newRow("D= not a number") << "  D= abc" << 8788.96;
        // Taking the first value, 3.0, would give about 9186 eV.
        QTest::newRow("last D= wins") << "  D= 3.0 D= 3.1356" << 8788.76;
        QTest::newRow("D= explicit default") << "  D= 3.13553" << 8788.96;
    }

    void angleScanEnergies()
    {
        QFETCH(QString, header);
        QFETCH(double, e13);
        XafsSpectrum s;
        QVERIFY(s.load(dir.write("scan.dat", angleScan(header, {"1 13.0 0 200 100"}))));
        QCOMPARE(s.points.size(), 1);
        // Rounding to 0.01 eV matches the hand-worked values and still separates the two spacings,
        // which lie 0.20 eV apart.
        QCOMPARE(std::round(s.points[0].x() * 100) / 100, e13);
        // mu is ln(I0 / I), here ln(200 / 100).
        QCOMPARE(s.points[0].y(), std::log(2.0));
    }

    // The lines at 14, 13, 12.5 and 12 degrees give points. A ratio of zero or below has no
    // logarithm, so I0 = 0 and I = -100 both yield mu = 1 instead of losing the point. At 0
    // degrees Bragg's law would divide by zero, so that line is dropped.
    void angleScanLines()
    {
        XafsSpectrum s;
        // Falling angle: rising energies. Short, zero and text lines.
        QVERIFY(s.load(dir.write("lines.dat", angleScan("", {
            "1 14.0 0 300 100",
            "2 13.5 0 300",
            "3 13.0 0 0 100",
            "4 12.5 0 200 -100",
            "End of data  ----  ----",
            "5 12.0 0 100 100 extra",
            "6 0.0 0 100 100",
            "7 11.0 0 1e308 1e-308",
        }))));
        // I0 / I overflowing to infinity keeps no point.
        QCOMPARE(s.points.size(), 4);
        // The last value is ln(100 / 100); the sixth field on that line is ignored.
        const QList<double> mu{std::log(3.0), 1, 1, 0};
        const QList<double> e{8172.41, 8788.96, 9134.58, 9509.26};
        for (int k = 0; k < 4; k++) {
            QCOMPARE(std::round(s.points[k].x() * 100) / 100, e[k]);
            QCOMPARE(s.points[k].y(), mu[k]);
        }
        QCOMPARE(s.i0Series.points[0].y(), 300.0);
        QCOMPARE(s.iSeries.points[3].y(), 100.0);
    }

    void risingAngleIsReversed()
    {
        XafsSpectrum s;
        QVERIFY(s.load(dir.write("rising.dat", angleScan("", {"1 12.0 0 100 50", "2 13.0 0 300 100", "3 14.0 0 400 100"}))));
        QCOMPARE(s.points.size(), 3);
        QVERIFY(s.points[0].x() < s.points[1].x() && s.points[1].x() < s.points[2].x());
        QCOMPARE(s.points[0].y(), std::log(4.0));
        QCOMPARE(s.i0Series.points[0], QPointF(s.points[0].x(), 400));
        QCOMPARE(s.iSeries.points[2], QPointF(s.points[2].x(), 50));
        // iYMax is an index: the highest value, ln 4, stood at 2 in file order and must be found
        // at 0 after the reversal.
        QCOMPARE(s.iYMax, 0);
        QCOMPARE(s.xMin, s.points[0].x());
    }

    // A scan without data lines still loads as true and removes the point added before. A column
    // file without usable lines makes load() return false instead.
    void angleScanWithoutData()
    {
        XafsSpectrum s;
        s.addPoint(1, 1);
        QVERIFY(s.load(dir.write("nodata.dat", "9809\n D= 3.1\n")));
        QVERIFY(s.points.isEmpty());
    }

    // The first two fields must both be finite numbers and a third is ignored, so only "1 2 3" and
    // "5e0 -1.5" give points. The nan line is dropped although nan reads as a floating-point
    // value.
    void twoColumnLines()
    {
        XafsSpectrum s;
        QVERIFY(s.load(dir.write("two.dat",
                                 "energy mu\n"
                                 "# 5 6\n"
                                 "\n"
                                 "1 2 3\n"
                                 "  7   abc\n"
                                 "3\n"
                                 "4 nan\n"
                                 "5e0 -1.5\n")));
        QCOMPARE(s.points, (QList<QPointF>{{1, 2}, {5, -1.5}}));
    }

    void fallingEnergiesAreReversed()
    {
        XafsSpectrum s;
        QVERIFY(s.load(dir.write("falling.dat", "9000 3\n8990 2\n8980 1\n")));
        QCOMPARE(s.points, (QList<QPointF>{{8980, 1}, {8990, 2}, {9000, 3}}));
        // The lowest value is on the last line of the file and moves to index 0 with the reversal.
        QCOMPARE(s.iYMin, 0);
    }

    void unreadableTwoColumnFiles_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("no usable line") << "# 1 2\nenergy mu\n12\n";
        QTest::newRow("empty") << "";
    }

    void unreadableTwoColumnFiles()
    {
        QFETCH(QString, text);
        XafsSpectrum s;
        // This point shows that a failed load empties the spectrum rather than leaving old data in
        // it.
        s.addPoint(1, 1);
        // ignoreMessage() must come before load(). It also fails the test if the message does not
        // appear, so the report itself is checked.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^No spectrum points in \\[.*bad.dat\\]$"));
        QVERIFY(!s.load(dir.write("bad.dat", text)));
        QVERIFY(s.points.isEmpty());
    }

    void missingFile()
    {
        XafsSpectrum s;
        s.addPoint(1, 1);
        const QString path = dir.path("none.dat");
        QTest::ignoreMessage(QtDebugMsg, qPrintable(QString("Cannot open [%1]").arg(path)));
        QVERIFY(!s.load(path));
        QVERIFY(s.points.isEmpty());
    }

    void rampFixture()
    {
        // Already normalised: 0 below 8975 eV, linear to 1 at 8985 eV, 1 above.
        auto ramp = [](int e) { return e < 8975 ? 0.0 : e > 8985 ? 1.0 : (e - 8975) / 10.0; };
        XafsSpectrum s;
        QVERIFY(s.load(dir.write("ramp.dat", twoColumns(ramp))));
        QCOMPARE(s.points.size(), 201);
        s.normalize(1);
        // The five-point means rise by exactly 0.1 from 8977 to 8982 (windows
        // inside the ramp); which of these equal rises counts as the largest is
        // a matter of rounding, and nothing below depends on it.
        QVERIFY(s.edgeEstimate() >= 8977 && s.edgeEstimate() <= 8982);
        // The curve reaches half of its jump of 1 where (e - 8975) / 10 = 0.5.
        QVERIFY(std::abs(s.midx - 8980) < 1e-9);
        QVERIFY(std::abs(s.dMut - 1) < 1e-12);
        QCOMPARE(s.fraction, 0.5);
        for (int e = 8900; e <= 9100; e += 5)
            QVERIFY2(std::abs(s.doubleNormalizedPreBase(e) - ramp(e)) < 1e-12, qPrintable(QString::number(e)));
        // Between grid points the curve is interpolated: halfway from 0.5 to 0.6.
        QVERIFY(std::abs(s.doubleNormalizedPreBase(8980.5) - 0.55) < 1e-12);
        QVERIFY(std::abs(s.jumpNorm.value(8980) - 0.5) < 1e-12);
        // The Post curves are measured from the upper line, so they run from -1 to 0: 0.5 - 1 at
        // the edge, 0 - 1 at 8900 eV.
        QVERIFY(std::abs(s.jumpNormPost.value(8980) + 0.5) < 1e-12);
        QVERIFY(std::abs(s.gapNormPost.value(8900) + 1) < 1e-12);
    }

    // A new row needs a post-edge slope no smaller than the pre-edge slope: their difference times
    // 1 eV is the error allowed for dMut, 5e-4 in the first row, and a negative bound could never
    // be met.
    void textbookSpectrum_data()
    {
        QTest::addColumn<double>("preSlope");
        QTest::addColumn<double>("postSlope");
        QTest::addColumn<double>("jump");
        QTest::newRow("rising lines") << 1e-4 << 6e-4 << 1.5;
        QTest::newRow("flat pre-edge") << 0.0 << 2e-4 << 0.8;
        QTest::newRow("falling pre-edge") << -3e-4 << 1e-4 << 2.0;
    }

    // Two straight lines break at 8980.5 eV, between two grid points. Normalising has to turn them
    // into 0 and 1 whatever their slopes; the 10 eV on either side of the edge are left unchecked.
    void textbookSpectrum()
    {
        QFETCH(double, preSlope);
        QFETCH(double, postSlope);
        QFETCH(double, jump);
        const double e0 = 8980.5;
        auto pre = [&](double e) { return 0.25 + preSlope * (e - 8900); };
        auto post = [&](double e) { return pre(e0) + jump + postSlope * (e - e0); };
        XafsSpectrum s = sampled([&](int e) { return e < e0 ? pre(e) : post(e); });
        s.normalize(1);
        for (const QPointF& p : s.dnpbSeries.points) {
            if (p.x() < e0 - 10)
                QVERIFY2(std::abs(p.y()) < 1e-12, qPrintable(QString::number(p.x())));
            if (p.x() > e0 + 10)
                QVERIFY2(std::abs(p.y() - 1) < 1e-12, qPrintable(QString::number(p.x())));
        }
        // The half-height edge lies within the 1 eV step of the grid, where the
        // lines are J plus at most one eV of their slope difference apart.
        QVERIFY(std::abs(s.midx - e0) < 1);
        QVERIFY(std::abs(s.dMut - jump) <= (postSlope - preSlope) * 1);
        QVERIFY(std::abs(s.jumpNorm.value(9050) - 1) < 1e-12);
    }

    // The fit windows stop and start 10 eV from the estimate and leave out their upper bound: 8970
    // and 9100 are on the grid but not counted. midx is finer than the grid; at 8980.5 tanh is 0
    // and mu is halfway between 0 and 2.
    void fitWindowsFollowTheEdge()
    {
        // A smooth edge centred between 8980 and 8981 eV: the largest rise of
        // the five-point mean starts at 8980.
        XafsSpectrum s = sampled([](int e) { return 1 + std::tanh((e - 8980.5) / 3); });
        s.normalize(1);
        QCOMPARE(s.edgeEstimate(), 8980.0);
        QCOMPARE(s.pre.from, 8900.0);
        QCOMPARE(s.pre.to, 8970.0);
        QCOMPARE(s.pre.nUsed, 70);  // 8900 ... 8969
        QCOMPARE(s.post.from, 8990.0);
        QCOMPARE(s.post.to, 9100.0);
        QCOMPARE(s.post.nUsed, 110); // 8990 ... 9099
        QVERIFY(std::abs(s.midx - 8980.5) < 0.01);
    }

    void flatSpectrumFallsBackToTheFirstEstimate()
    {
        // No rise and no crossing of the mid-level: the edge stays at the first point.
        XafsSpectrum s = sampled([](int) { return 1.0; });
        s.normalize(1);
        QCOMPARE(s.midx, 8900.0);
        QVERIFY(std::isfinite(s.dMut));
    }

    void postBelowPreMovesTheLinesTogether()
    {
        // Level 1, a peak at the edge, level 0.5 after it.
        auto mu = [](int e) { return e < 8975 ? 1.0 : e < 8985 ? 1.0 + (e - 8974) * 0.2 : 0.5; };
        XafsSpectrum s = sampled(mu);
        s.normalize(1);
        const double e0 = s.edgeEstimate();
        // Independent fits of the two levels give C = 1 and 0.5 and slope 0.
        QCOMPARE(s.pre.slope, 0.0);
        QCOMPARE(s.post.slope, 0.0);
        // The fitted gap is 0.5 - 1 = -0.5. Each line moves 0.55 * 0.5 = 0.275 towards the other,
        // to 0.725 and 0.775, so they change places and the gap becomes +0.05.
        QVERIFY(std::abs(s.pre.C - (1 - 0.55 * 0.5)) < 1e-12);
        QVERIFY(std::abs(s.post.C - (0.5 + 0.55 * 0.5)) < 1e-12);
        QVERIFY(std::abs(s.post.value(e0) - s.pre.value(e0) - 0.05) < 1e-12);
    }

    // The offset is subtracted from the energies, so with 5 eV the curve has at e what the plain
    // one has at e + 5. It takes effect through useXOffset and is set before normalize().
    void offsetShiftsTheNormalisedCurve()
    {
        auto mu = [](int e) { return 0.1 + 1e-4 * (e - 8900) + std::tanh((e - 8980.5) / 3); };
        XafsSpectrum plain = sampled(mu);
        plain.normalize(1);
        XafsSpectrum shifted = sampled(mu);
        shifted.useXOffset = true;
        shifted.xOffset = 5;
        shifted.normalize(1);
        QVERIFY(std::abs(shifted.midx - (plain.midx - 5)) < 1e-9);
        for (double e : {8900.0, 8950.0, 8976.0, 8977.3, 9000.0, 9090.0})
            QVERIFY(std::abs(shifted.doubleNormalizedPreBase(e) - plain.doubleNormalizedPreBase(e + 5)) < 1e-9);
    }

    void renormalisingGivesTheSameCurves()
    {
        // A steep pre-edge line that would cross the flat post-edge line soon
        // after the edge: it gets a bridge.
        XafsSpectrum s = sampled([](int e) { return e < 8980 ? 0.1 + 0.005 * (e - 8900) : 1.3; });
        s.normalize(1);
        QVERIFY(s.pre.correctionOn);
        QCOMPARE(s.pre.points.size(), 100);
        const QList<QPointF> first = s.dnpbSeries.points;
        const double midx = s.midx;
        // Going through mode 0 and then repeating mode 1 shows that no earlier fit leaks into the
        // next. A bridge appended to the old one would leave more than 100 points.
        s.normalize(0);
        s.normalize(1);
        s.normalize(1);
        QCOMPARE(s.pre.points.size(), 100);
        QCOMPARE(s.midx, midx);
        QCOMPARE(s.dnpbSeries.points, first);
    }

    // Straight lines need at least three points, the Victoreen form four.
    void tooFewPointsClearTheNormalisation_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("normalized");
        QTest::newRow("empty") << 0 << 1 << false;
        QTest::newRow("2 straight") << 2 << 1 << false;
        QTest::newRow("3 straight") << 3 << 1 << true;
        QTest::newRow("3 Victoreen") << 3 << 0 << false;
        QTest::newRow("4 Victoreen") << 4 << 0 << true;
    }

    void tooFewPointsClearTheNormalisation()
    {
        QFETCH(int, count);
        QFETCH(int, mode);
        QFETCH(bool, normalized);
        // A first spectrum leaves lines and curves that must not survive.
        XafsSpectrum s = sampled([](int e) { return 1 + std::tanh((e - 8980.5) / 3); });
        QVERIFY(s.normalize(1));
        s.clear();
        for (int k = 0; k < count; k++)
            s.addPoint(8990 + 10 * k, 1 + k);
        QCOMPARE(s.normalize(mode), normalized);
        QCOMPARE(s.dnpbSeries.points.size(), normalized ? count : 0);
        if (normalized)
            return;
        // The measured points stay, while what was derived from them goes back to empty or zero;
        // without a curve, doubleNormalizedPreBase() returns 0.
        QCOMPARE(s.points.size(), count);
        for (const Spectrum* c : {&s.jumpNormPost, &s.gapNormPost, &s.jumpNorm})
            QVERIFY(c->points.isEmpty());
        QCOMPARE(s.midx, 0.0);
        QCOMPARE(s.dMut, 0.0);
        QVERIFY(!s.pre.fitOk && !s.post.fitOk);
        QCOMPARE(s.pre.coefficients(), (QList<double>{0, 0, 0, 0}));
        QCOMPARE(s.post.coefficients(), (QList<double>{0, 0, 0, 0}));
        QCOMPARE(s.doubleNormalizedPreBase(9000), 0.0);
    }

    void nanEnergyIsReported()
    {
        XafsSpectrum s = sampled([](int e) { return e < 8980 ? 0.0 : 1.0; });
        s.normalize(1);
        double v = 0;
        {
            // The log lives only for this one call, and its messages are read after it has gone.
            // The result is declared outside the block so that it can still be checked.
            MessageLog log;
            v = s.doubleNormalizedPreBase(std::nan(""));
        }
        QCOMPARE(capturedMessages(), QStringList{"nan EeV in XafsSpectrum::doubleNormalizedPreBase"});
        QVERIFY(std::isnan(v));
    }
};

// Starts a QCoreApplication only, so no display is needed. The moc include follows because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestXafsSpectrum)
#include "tst_XafsSpectrum.moc"
