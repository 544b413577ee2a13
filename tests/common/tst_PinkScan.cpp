/*
 * Checks how angle and value scans are read from text, differentiated, searched for peaks and
 * written to a diff file. Most tests write a small text into a temporary directory, let
 * readPinkScan fill a PinkScan and compare its lists; others fill x and y by hand and call
 * derivePinkScan directly. Derivatives use the neighbours on both sides and wrap around at the
 * ends. Refused input has to log one message and leave an earlier scan as it was.
 */
#include "PinkScan.h"

#include "TestSupport.h"

#include <QtTest>

#include <cmath>

namespace {

// The path is returned even if the file could not be opened; the read that follows then fails the
// test.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QString& text)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Text))
        f.write(text.toUtf8());
    return path;
}

// Steps of tanh over 0 .. 10 degrees in 0.01 steps; each step's derivative
// peaks at its centre.
QString tanhScan(const QList<double>& centres, double scale = 1)
{
    QString text = "# stage scan\n";
    for (int k = 0; k <= 1000; ++k) {
        const double x = k * 0.01;
        double y = 0;
        for (double c : centres)
            y += std::tanh((x - c) / 0.1);
        // 17 significant digits bring a double back unchanged from text, so the reader's angles
        // can be compared within 1e-9.
        text += QString::number(x / scale, 'g', 17) + " " + QString::number(y, 'g', 17) + "\n";
    }
    return text;
}

} // namespace

class TestPinkScan : public QObject {
    Q_OBJECT

private slots:
    void tanhStepsGivePeaksAtTheirCentres()
    {
        QTemporaryDir dir;
        PinkScan scan;
        QVERIFY(readPinkScan(writeFile(dir, "s.txt", tanhScan({2.5, 5, 7.5})), scan));
        QCOMPARE(scan.x.size(), 1001);
        QCOMPARE(scan.peakAngles.size(), 3);
        const QList<double> want{2.5, 5, 7.5};
        for (int k = 0; k < 3; ++k) {
            QVERIFY(std::fabs(scan.peakAngles[k] - want[k]) < 1e-9);
            // The index comes from the angle, 2.5 / 0.01 = 250; qRound absorbs a quotient that
            // falls just below the whole number.
            QCOMPARE(scan.peakValues[k], scan.d1[qRound(want[k] / 0.01)]);
        }
        QCOMPARE(scan.xMin, 0.0);
        QCOMPARE(scan.xMax, 10.0);
        QCOMPARE(scan.d1Max, scan.peakValues[0]);
        // The central difference of a tanh step of width 0.1 over +-0.01.
        QVERIFY(std::fabs(scan.peakValues[1] - std::tanh(0.1) / 0.01) < 1e-9);
    }

    void unitPerPulseScalesFollowingLines()
    {
        QTemporaryDir dir;
        PinkScan scan;
        // The factor applies to the lines after it, so 3000 becomes 3 while 1 and 2 stay. The
        // second Unit/Pulse line has no number and leaves the factor in force: 5000 becomes 5.
        const QString text = "1 0\n2 1\n# Unit/Pulse 0.001\n3000 5\n4000 2\n# Unit/Pulse\n5000 0\n";
        QVERIFY(readPinkScan(writeFile(dir, "u.txt", text), scan));
        QCOMPARE(scan.x, QList<double>({1, 2, 3, 4, 5}));
        QCOMPARE(scan.y, QList<double>({0, 1, 5, 2, 0}));
        // The wrapped neighbours: point 0 between points 4 and 1.
        QCOMPARE(scan.d1[0], (1.0 - 0.0) / (2.0 - 5.0));
        QCOMPARE(scan.d2[2], (2.0 - 10.0 + 1.0) / 1.0);
        // Point 4 has the slope (0 - 2) / (1 - 4) = 2/3, above both its wrapped neighbours, -2.5
        // and -1/3, yet it is not listed as a peak.
        QCOMPARE(scan.peakAngles, QList<double>({2}));
    }

    // Uneven steps: h is half the distance of the neighbours, d1 divides by
    // 2h and d2 by h squared; the diff file carries both.
    void unevenStepsDerivatives()
    {
        QTemporaryDir dir;
        PinkScan scan;
        scan.x = {0, 0.5, 1, 4};
        scan.y = {0, 1, 3, 2};
        QVERIFY(derivePinkScan(scan));
        // Half distances of the neighbours: -1.75, 0.5, 1.75, -0.5.
        QCOMPARE(scan.d1, QList<double>({2.0 / 7, 3, 2.0 / 7, 3}));
        // First entry: (1 - 2 * 0 + 2) / 1.75^2 = 3 / 3.0625 = 48/49. The sign of h is lost in the
        // square, so the wrapped ends need no special case here.
        QCOMPARE(scan.d2, QList<double>({48.0 / 49, 4, -48.0 / 49, -4}));
        const QString diff = dir.filePath("d.txt");
        QVERIFY(writePinkDiff(diff, scan));
        QFile f(diff);
        QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
        const QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
        // The data starts on the third line, with six significant digits, and the last empty
        // string comes from the final newline.
        QCOMPARE(lines.mid(2), QStringList({"0\t0\t0.285714\t0.979592", "0.5\t1\t3\t4",
                                            "1\t3\t0.285714\t-0.979592", "4\t2\t3\t-4", ""}));
    }

    void linesNeedTwoNumbers()
    {
        QTemporaryDir dir;
        PinkScan scan;
        // Text, nan, inf and the overflowing 1e999 each drop their whole line, while further
        // columns after two good numbers are ignored. This leaves 0 1, 1 4 and 2 2.
        const QString text = "0 1 extra 9\nabc 2\n1 nan\n1 inf\n 1e999 3\n\n  # note\n1 4\n2 2 7\n";
        QVERIFY(readPinkScan(writeFile(dir, "n.txt", text), scan));
        QCOMPARE(scan.x, QList<double>({0, 1, 2}));
        QCOMPARE(scan.y, QList<double>({1, 4, 2}));
    }

    void equalNeighbouringMaximaAreNoPeaks()
    {
        PinkScan scan;
        scan.x = {0, 1, 2, 3, 4, 5};
        scan.y = {0, 0, 1, 3, 4, 4};
        QVERIFY(derivePinkScan(scan));
        // Both slopes are 1.5, from (3 - 0) / 2 and (4 - 1) / 2. A peak must exceed both
        // neighbours, so neither point counts.
        QCOMPARE(scan.d1[2], scan.d1[3]);
        QVERIFY(scan.peakAngles.isEmpty());
    }

    void damagedScansAreRefused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("comments only") << "# a\n# Unit/Pulse 2\n";
        QTest::newRow("two points") << "0 1\n1 2\n";
        // The middle point has both neighbours at angle 0, so its half distance is 0 and the
        // derivatives would divide by zero.
        QTest::newRow("neighbours at one angle") << "0 1\n1 2\n0 3\n";
        // The word is read as the factor 0, which puts all points at one angle.
        QTest::newRow("zero multiplier") << "# Unit/Pulse abc\n1 1\n2 2\n3 3\n";
    }
    void damagedScansAreRefused()
    {
        QFETCH(QString, text);
        QTemporaryDir dir;
        PinkScan scan;
        QVERIFY(readPinkScan(writeFile(dir, "good.txt", tanhScan({5})), scan));
        // The good scan is kept for comparison, to show that a refused read does not change the
        // caller's data.
        const PinkScan before = scan;
        MessageLog log;
        QVERIFY(!readPinkScan(writeFile(dir, "bad.txt", text), scan));
        QCOMPARE(capturedMessages().size(), 1);
        QVERIFY(capturedMessages()[0].endsWith(dir.filePath("bad.txt")));
        QCOMPARE(scan.x, before.x);
        QCOMPARE(scan.peakAngles, before.peakAngles);
    }

    void missingFileIsLogged()
    {
        QTemporaryDir dir;
        PinkScan scan;
        MessageLog log;
        QVERIFY(!readPinkScan(dir.filePath("none.txt"), scan));
        QCOMPARE(capturedMessages(), QStringList({"Can't open pink scan file " + dir.filePath("none.txt")}));
        QVERIFY(scan.isEmpty());
    }

    void diffFileReadsBack()
    {
        QTemporaryDir dir;
        PinkScan scan;
        // Dividing the angles by 3 gives long decimals, so the six digits of the diff file do lose
        // precision and the checks below must round alike.
        QVERIFY(readPinkScan(writeFile(dir, "s.txt", tanhScan({2.5, 7.5}, 3)), scan));
        const QString diff = dir.filePath("d.txt");
        QVERIFY(writePinkDiff(diff, scan));
        QFile f(diff);
        QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
        const QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
        QCOMPARE(lines[0], QString("# peak 0 : %1\t%2").arg(scan.peakAngles[0], 0, 'g', 6).arg(scan.peakValues[0], 0, 'g', 6));
        QCOMPARE(lines[2].split('\t').size(), 4);
        PinkScan back;
        // A diff file is itself a valid scan: the peak lines start with # and the two derivative
        // columns are ignored.
        QVERIFY(readPinkScan(diff, back));
        QCOMPARE(back.x.size(), scan.x.size());
        for (int i = 0; i < scan.x.size(); ++i) {
            QCOMPARE(back.x[i], QString::number(scan.x[i], 'g', 6).toDouble());
            QCOMPARE(back.y[i], QString::number(scan.y[i], 'g', 6).toDouble());
        }
        QVERIFY(!writePinkDiff(dir.filePath("no/such/dir/d.txt"), scan));
    }

    void addedPeaksKeepTheOrder()
    {
        PinkScan scan;
        // There are no curve points here, so an added peak can only take its value from d1Max. The
        // three calls insert in the middle, at the end and at the front.
        scan.d1Max = 7;
        scan.peakAngles = {1, 3};
        scan.peakValues = {5, 6};
        addPinkScanPeak(scan, 2);
        addPinkScanPeak(scan, 4);
        addPinkScanPeak(scan, 0.5);
        QCOMPARE(scan.peakAngles, QList<double>({0.5, 1, 2, 3, 4}));
        QCOMPARE(scan.peakValues, QList<double>({7, 5, 7, 6, 7}));
    }
};

// These tests need only files and numbers, so no application object is created.
QTEST_APPLESS_MAIN(TestPinkScan)
#include "tst_PinkScan.moc"
