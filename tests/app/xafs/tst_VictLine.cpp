/*
 * Checks the background lines fitted before and after an absorption edge, and the bridges that
 * bend one towards the other. fitLine fills the coefficients from a Spectrum, as a straight line
 * (mode 1) or as a Victoreen curve in the wavelength (mode 0). genCorrectedInPost and
 * genCorrectedInPre then replace the line on one side of its window by a Bezier curve or a cubic,
 * and value chooses between line and bridge. The bridge tests set coefficients by hand, so their
 * numbers can be worked out on paper.
 */
#include "xafs/VictLine.h"
#include "TestSupport.h"

#include <QtTest>

#include <cmath>

namespace {

// h c in eV Angstrom of the Victoreen form.
constexpr double hc = 12398.424360742056;


// Points every 1 eV from 8900 to 9100 eV.
template <typename F>
Spectrum sampled(F mu)
{
    Spectrum s;
    // Both ends are included, which makes 201 points.
    for (int e = 8900; e <= 9100; e++)
        s.addPoint(e, mu(e));
    return s;
}

VictLine straight(double c, double slope, double from, double to)
{
    // The line is C + slope * x. The mode keeps its default, and the tests using this helper rely
    // on that being the straight form.
    VictLine l;
    l.C = c;
    l.slope = slope;
    l.from = from;
    l.to = to;
    return l;
}

} // namespace

class TestVictLine : public QObject {
    Q_OBJECT
private slots:
    void straightFitRecoversTheLine_data()
    {
        QTest::addColumn<double>("c");
        QTest::addColumn<double>("slope");
        QTest::addColumn<double>("offset");
        QTest::newRow("rising") << -3.5 << 4.5e-4 << 0.0;
        QTest::newRow("falling") << 12.25 << -1.2e-3 << 0.0;
        QTest::newRow("flat") << 0.75 << 0.0 << 0.0;
        QTest::newRow("shifted abscissa") << 2.0 << 1e-3 << 5.0;
    }

    void straightFitRecoversTheLine()
    {
        QFETCH(double, c);
        QFETCH(double, slope);
        QFETCH(double, offset);
        Spectrum s = sampled([&](int e) { return c + slope * (e - offset); });
        s.useXOffset = offset != 0;
        s.xOffset = offset;
        VictLine line;
        // The offset is subtracted from the stored energies, so the window has to move with it to
        // select the same points.
        QVERIFY(line.fitLine(s, 8900 - offset, 8970 - offset, 1));
        QVERIFY(line.fitOk);
        // The upper end, 8970, is left out; with it there would be 71 points.
        QCOMPARE(line.nUsed, 70); // 8900 ... 8969
        QVERIFY(std::abs(line.slope - slope) < 1e-12);
        QVERIFY(std::abs(line.C - c) < 1e-8);
        QVERIFY(line.rms < 1e-12);
        for (double e : {8900.0, 8935.0, 9100.0})
            QVERIFY(std::abs(line.value(e - offset) - (c + slope * (e - offset))) < 1e-11);
        QCOMPARE(line.coefficients(), (QList<double>{line.C, line.slope, 0, 0}));
    }

    void victoreenFitRecoversTheCurve()
    {
        const double c = 0.3, a = -0.12, b = 0.05;
        // The Victoreen form is C + A L^3 + B L^4 with the wavelength L = hc / E in Angstrom.
        auto mu = [&](double e) {
            const double l = hc / e;
            return c + a * l * l * l + b * l * l * l * l;
        };
        // A wide range: over a few hundred eV L^3 and L^4 are nearly proportional.
        Spectrum s;
        for (int e = 4000; e <= 24000; e += 100)
            s.addPoint(e, mu(e));
        VictLine line;
        QVERIFY(line.fitLine(s, 5000, 20000, 0));
        QCOMPARE(line.mode, 0);
        QVERIFY(std::abs(line.C - c) < 1e-9);
        QVERIFY(std::abs(line.A - a) < 1e-9);
        QVERIFY(std::abs(line.B - b) < 1e-9);
        // 4000 lies outside the fit window, so this tests the curve itself and not just the fitted
        // points.
        QVERIFY(std::abs(line.value(4000) - mu(4000)) < 1e-9);
        // The residual window includes its upper end, the fit window does not.
        QCOMPARE(line.nUsed, 151);
        QVERIFY(line.rms < 1e-12);
    }

    void victoreenUsesTheWavelength()
    {
        VictLine line;
        line.mode = 0;
        line.C = 1;
        line.A = 2;
        line.B = 3;
        // At E = hc the wavelength is 1 Angstrom, at 2 hc half of it.
        QCOMPARE(line.value(hc), 6.0);
        QCOMPARE(line.value(2 * hc), 1 + 2.0 / 8 + 3.0 / 16);
    }

    void straightFitWithFewPoints_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::addColumn<double>("c");
        QTest::addColumn<double>("slope");
        QTest::addColumn<int>("nUsed");
        // Untouched coefficients (9, 9) when the series is too short.
        QTest::newRow("window of one point") << 10 << 3.0 << 4.0 << 7.0 << 0.0 << 1;
        QTest::newRow("empty window") << 10 << 30.0 << 40.0 << 0.0 << 0.0 << 0;
        // Here the series itself is too short, and the fit gives up before it touches any result,
        // so nUsed keeps its 9 as well.
        QTest::newRow("two points in all") << 2 << 0.0 << 10.0 << 9.0 << 9.0 << 9;
    }

    void straightFitWithFewPoints()
    {
        QFETCH(int, count);
        QFETCH(double, from);
        QFETCH(double, to);
        QFETCH(double, c);
        QFETCH(double, slope);
        QFETCH(int, nUsed);
        Spectrum s;
        for (int k = 0; k < count; k++)
            s.addPoint(k, 4 + k); // y = 7 at x = 3
        VictLine line;
        // Start values that no case would calculate, so untouched fields can be told from results.
        line.C = 9;
        line.slope = 9;
        line.nUsed = 9;
        QVERIFY(!line.fitLine(s, from, to, 1));
        QVERIFY(!line.fitOk);
        QCOMPARE(line.C, c);
        QCOMPARE(line.slope, slope);
        QCOMPARE(line.nUsed, nUsed);
        if (nUsed == 0)
            QCOMPARE(line.rms, 1.0);
    }

    void victoreenNeedsFourPoints()
    {
        Spectrum s;
        // Three points for the three unknowns C, A and B are refused, although the window covers
        // them all.
        for (int k = 1; k <= 3; k++)
            s.addPoint(1000 * k, k);
        VictLine line;
        QVERIFY(!line.fitLine(s, 0, 1e6, 0));
    }

    void bezierBridgeOfThePreEdgeLine()
    {
        // Pre-edge line y = 0.01 E up to 100, post-edge line y = 2 up to 200:
        // gap 1 at 100, l = 0.5, m = 5.
        VictLine pre = straight(0, 0.01, 0, 100);
        const VictLine post = straight(2, 0, 150, 200);
        pre.genCorrectedInPost(post);
        QVERIFY(pre.correctionOn);
        QVERIFY(pre.correctionAbove);
        // A Bezier curve leaves and arrives along its outer control segments. The second point
        // lies on the pre-edge line, 1 + 5 * 0.01 = 1.05, so the curve starts without a kink; the
        // last two share 1.75, so it ends as flat as the post-edge line.
        QCOMPARE(pre.controlPoints, (QList<QPointF>{{100, 1}, {105, 1.05}, {195, 1.75}, {200, 1.75}}));
        QCOMPARE(pre.points.size(), 100);
        QCOMPARE(pre.points.first(), QPointF(100, 1));
        // The samples stop short of the end point, so 200 itself is not among them.
        QVERIFY(pre.points.last().x() < 200);
        // The bridge takes over above the window only.
        QCOMPARE(pre.value(50), 0.5);
        // The bridge is read by interpolating the samples. At the middle of the curve x is 150 and
        // y is (1 + 3 * 1.05 + 3 * 1.75 + 1.75) / 8, about 1.394.
        QCOMPARE(pre.value(150), pre.Spectrum::value(150));
        QVERIFY(pre.value(150) > 1.3 && pre.value(150) < 1.75);
        // Generating again replaces the samples.
        pre.genCorrectedInPost(post);
        QCOMPARE(pre.points.size(), 100);
    }

    void noBridgeWhenTheCrossingIsFar()
    {
        // Gap 5 at 100: the crossing lies 500 beyond, more than twice 100.
        VictLine pre = straight(0, 0.01, 0, 100);
        pre.genCorrectedInPost(straight(6, 0, 150, 200));
        QVERIFY(!pre.correctionOn);
        // Without a bridge the plain line continues beyond its window: 0.01 * 150.
        QCOMPARE(pre.value(150), 1.5);
        // A post-edge line steeper than the pre-edge line gets no pre-edge bridge.
        pre.genCorrectedInPost(straight(2, 0.02, 150, 200));
        QVERIFY(!pre.correctionOn);
    }

    void bezierBridgeOfThePostEdgeLine()
    {
        // Post-edge line y = 0.02 E - 2 from 200, pre-edge line y = 0 from 100:
        // they cross at 100, l = 0.5, m = 5.
        VictLine post = straight(-2, 0.02, 200, 300);
        const VictLine pre = straight(0, 0, 100, 150);
        post.genCorrectedInPre(pre);
        QVERIFY(post.correctionOn);
        QVERIFY(!post.correctionAbove);
        // Mirror image of the other bridge: it starts flat at 0.5 like the pre-edge line and
        // arrives along the post-edge line, since 2 - 5 * 0.02 = 1.9.
        QCOMPARE(post.controlPoints, (QList<QPointF>{{100, 0.5}, {105, 0.5}, {195, 1.9}, {200, 2}}));
        QCOMPARE(post.points.size(), 100);
        // 250 lies above the start of the window, where the line itself still applies: 0.02 * 250
        // - 2.
        QCOMPARE(post.value(250), 3.0);
        QCOMPARE(post.value(150), post.Spectrum::value(150));
        QVERIFY(post.value(150) > 0.5 && post.value(150) < 2);
    }

    void cubicBridgeOfThePreEdgeLine()
    {
        // Crossing at 200, end at 300: tau 0.5, end slope 0.005, end value 1.5.
        VictLine pre = straight(0, 0.01, 0, 100);
        pre.correctionKind = 1;
        pre.genCorrectedInPost(straight(2, 0, 150, 300));
        QVERIFY(pre.correctionOn);
        // The cubic is evaluated from its coefficients, so unlike the Bezier curve it leaves no
        // samples.
        QVERIFY(pre.points.isEmpty());
        const double h = 1e-4;
        // The start is approached from just above 100, because at 100 itself the plain line would
        // answer. Value and slope there must continue the pre-edge line, 1 and 0.01.
        QVERIFY(std::abs(pre.value(100 + h) - 1) < 1e-5);
        QVERIFY(std::abs((pre.value(100 + 2 * h) - pre.value(100 + h)) / h - 0.01) < 1e-4);
        QVERIFY(std::abs(pre.value(300) - 1.5) < 1e-8);
        // The slope at the end is taken from inside the bridge; 0.005 is halfway between the
        // slopes of the two lines.
        QVERIFY(std::abs((pre.value(300) - pre.value(300 - h)) / h - 0.005) < 1e-4);
    }

    void cubicBridgeOfThePostEdgeLine()
    {
        // The lines cross at 100 = d, so the cubic starts at d with the mean
        // (0 + 0 + 2 - 0) / 2 = 1 and ends at 200 on the post-edge line.
        VictLine post = straight(-2, 0.02, 200, 300);
        post.correctionKind = 1;
        post.genCorrectedInPre(straight(0, 0, 100, 150));
        QVERIFY(post.correctionOn);
        QVERIFY(!post.correctionAbove);
        QVERIFY(std::abs(post.value(100) - 1) < 1e-8);
        // Just below 200 the cubic is still in use; from 200 on, the post-edge line would give 2
        // by itself and prove nothing.
        QVERIFY(std::abs(post.value(200 - 1e-9) - 2) < 1e-6);
    }

    void cubicBridgeReportsASingularSystem()
    {
        VictLine pre = straight(0, 0.01, 0, 100);
        pre.correctionKind = 1;
        {
            MessageLog log;
            // The post-edge window ends at 100, exactly where the bridge would start. The
            // conditions at both ends then fall on the same x, the equations are singular, and the
            // line must stay without a bridge.
            pre.genCorrectedInPost(straight(2, 0, 50, 100));
        }
        // The messages are read after the log has gone out of scope, so they must outlast it.
        QCOMPARE(capturedMessages(), QStringList{"make  LU (2) false in VictLine genCorrectedInPost"});
        QVERIFY(!pre.correctionOn);
    }

    void refitSwitchesTheBridgeOff()
    {
        VictLine pre = straight(0, 0.01, 0, 100);
        pre.genCorrectedInPost(straight(2, 0, 150, 200));
        QVERIFY(pre.correctionOn);
        const Spectrum s = sampled([](int e) { return 0.5 + 0 * e; });
        // A bridge belongs to the coefficients it was made from, so a new fit has to drop it. 9000
        // lies above the new window, where a leftover bridge would be used.
        pre.fitLine(s, 8900, 8950, 1);
        QVERIFY(!pre.correctionOn);
        QCOMPARE(pre.value(9000), 0.5);
    }

    void crossing_data()
    {
        QTest::addColumn<double>("c2");
        QTest::addColumn<double>("slope2");
        QTest::addColumn<int>("mode2");
        QTest::addColumn<bool>("expected");
        // Line 1: y = x. Line 2 crosses it where x = c2 / (1 - slope2).
        QTest::newRow("crossing inside") << 5.0 << 0.0 << 1 << true;
        QTest::newRow("crossing outside") << 20.0 << 0.0 << 1 << false;
        // With equal slopes the formula above divides by 0, so this case needs its own answer:
        // false for separate lines, true when they coincide.
        QTest::newRow("parallel apart") << 1.0 << 1.0 << 1 << false;
        QTest::newRow("same line") << 0.0 << 1.0 << 1 << true;
        // The coefficients match the first row, so the mode alone makes the answer false.
        QTest::newRow("victoreen") << 5.0 << 0.0 << 0 << false;
    }

    void crossing()
    {
        QFETCH(double, c2);
        QFETCH(double, slope2);
        QFETCH(int, mode2);
        QFETCH(bool, expected);
        // The windows are left at 0 because the range to search is passed to crossing directly.
        const VictLine one = straight(0, 1, 0, 0);
        VictLine two = straight(c2, slope2, 0, 0);
        two.mode = mode2;
        QCOMPARE(one.crossing(two, 0, 10), expected);
    }
};

QTEST_GUILESS_MAIN(TestVictLine)
#include "tst_VictLine.moc"
