/*
 * Checks the fit of an image stack as a constant, a slope in energy and a multiple of each
 * reference. The helpers build synthetic energies, references and images with known fractions; a
 * test passes them to an LcfRun, calls fitBox for one or more boxes and then reads the ratio and
 * dMut maps pixel by pixel. The expected numbers come either from the fractions mixed in or from
 * literalFit, which repeats the calculation without the class. The remaining tests cover too few
 * images, clipped and non-finite results, the map list and two free functions.
 */
#include "xafs/LcfRun.h"

#include "MatrixCalc.h"
#include "TDData.h"

#include <QtTest>

#include <cmath>
#include <limits>

namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

// The fit as written out step by step: the normal matrix accumulated, factored
// and solved anew for every box. The run must give the same bits.
void literalFit(const QList<double>& e, const QList<QList<double>>& refs, const QList<double>& y,
                QList<double>& ratio, QList<double>& dMut)
{
    // The unknowns are a constant, a slope in energy and one coefficient per reference, so the
    // references start at index 2 of each row.
    const int r = int(refs.size()), n = r + 2;
    double** a = MatrixCalc::newMatrix(n);
    double** l = MatrixCalc::newMatrix(n);
    double** u = MatrixCalc::newMatrix(n);
    double* b = MatrixCalc::newVector(n);
    double* row = MatrixCalc::newVector(n);
    double* yv = MatrixCalc::newVector(n);
    double* x = MatrixCalc::newVector(n);
    int* p = MatrixCalc::newIntVector(n);
    // The loops below add into a and b, so both have to start at zero.
    MatrixCalc::zeroMatrix(n, a);
    MatrixCalc::zeroVector(n, b);
    for (int j = 0; j < e.size(); ++j) {
        row[0] = 1;
        row[1] = e[j];
        for (int i = 0; i < r; ++i)
            row[i + 2] = refs[i][j];
        // Adds this energy's share of the normal equations, the outer product of row with itself
        // and row times y. Rounding depends on the order of the additions, so keep the energies in
        // the outer loop.
        for (int k = 0; k < n; ++k) {
            for (int m = 0; m < n; ++m)
                a[k][m] += row[k] * row[m];
            b[k] += row[k] * y[j];
        }
    }
    MatrixCalc::luDecompose(n, a, l, u, p);
    MatrixCalc::forwardSubst(n, l, b, yv, p);
    MatrixCalc::backSubst(n, u, yv, x, p);
    ratio.clear();
    dMut.clear();
    double sum = 0;
    for (int i = 0; i < r; ++i) {
        // The solution is stored in pivot order, so unknown i + 2 is found through p. Negative
        // coefficients are clipped to 0 before the sum; a NaN fails the comparison and is passed
        // on.
        const double c = x[p[i + 2]];
        dMut << (c < 0 ? 0 : c);
        sum += dMut.last();
    }
    // The ratios share the clipped sum and so add up to 1. If every coefficient was clipped the
    // sum is 0, and 0 / 0 makes each ratio NaN.
    for (int i = 0; i < r; ++i)
        ratio << dMut[i] / sum;
    MatrixCalc::deleteMatrix(n, a);
    MatrixCalc::deleteMatrix(n, l);
    MatrixCalc::deleteMatrix(n, u);
    MatrixCalc::deleteVector(b);
    MatrixCalc::deleteVector(row);
    MatrixCalc::deleteVector(yv);
    MatrixCalc::deleteVector(x);
    MatrixCalc::deleteIntVector(p);
}

// Normalised edges of different shapes sampled at the energies.
QList<QList<double>> rampReferences(const QList<double>& e, int count)
{
    // The first list is filled unconditionally, so count must be at least 1. Lists beyond the
    // third would stay empty.
    QList<QList<double>> refs(count);
    for (double energy : e) {
        // t runs from 0 at 9000 eV to 1 at 9100 eV. At 9050 eV it is 0.5 and the three references
        // are 0.5, 0.25 and about 0.707. The square is also positive below 9000 eV (0.25 at 8950),
        // while the root needs its argument held at 0 to avoid NaN.
        const double t = (energy - 9000) / 100;
        refs[0] << std::clamp(t, 0.0, 1.0);
        if (count > 1)
            refs[1] << std::clamp(t * t, 0.0, 1.0);
        if (count > 2)
            refs[2] << std::clamp(std::sqrt(std::max(t, 0.0)), 0.0, 1.0);
    }
    return refs;
}

// Spreads the energies evenly from 8950 to 9150 eV with both ends included; 5 gives 8950, 9000,
// 9050, 9100 and 9150. One energy would divide 0 by 0, so count must be 2 or more, or 0 for an
// empty list.
QList<double> energiesOf(int count)
{
    QList<double> e;
    for (int j = 0; j < count; ++j)
        e << 8950 + 200.0 * j / (count - 1);
    return e;
}

// Images whose every pixel of area (x / 2) holds the mixture with the
// fractions fr[area], jump 2, on the background 0.3 + 1e-4 E.
QList<LcfImage> mixedStack(const QList<double>& e, const QList<QList<double>>& refs,
                           const QList<QList<double>>& fr)
{
    // Each area is a block of 2 x 2 pixels, and the values are stored row by row, so x + w is the
    // pixel below x.
    const int w = int(fr.size()) * 2, h = 2;
    QList<LcfImage> stack;
    for (int j = 0; j < e.size(); ++j) {
        LcfImage img{w, h, QList<double>(w * h)};
        for (int x = 0; x < w; ++x) {
            double v = 0.3 + 1e-4 * e[j];
            for (int i = 0; i < refs.size(); ++i)
                v += 2.0 * fr[x / 2][i] * refs[i][j];
            img.values[x] = img.values[x + w] = v;
        }
        stack << img;
    }
    return stack;
}

} // namespace

class TestLcfRun : public QObject {
    Q_OBJECT

private slots:
    void recoversFractions_data()
    {
        QTest::addColumn<int>("nRefs");
        QTest::addColumn<QList<QList<double>>>("fractions");
        // The fractions of each area add up to 1, as the fitted ratios do; otherwise the two could
        // not be compared directly.
        QTest::newRow("two") << 2 << QList<QList<double>>{{0.25, 0.75}, {0.6, 0.4}, {1, 0}};
        QTest::newRow("three") << 3
                               << QList<QList<double>>{{0.2, 0.3, 0.5}, {0.1, 0.1, 0.8}, {0.5, 0.5, 0}};
    }
    void recoversFractions()
    {
        QFETCH(int, nRefs);
        QFETCH(QList<QList<double>>, fractions);
        const QList<double> e = energiesOf(12);
        const QList<QList<double>> refs = rampReferences(e, nRefs);
        const int w = int(fractions.size()) * 2;
        LcfRun run(mixedStack(e, refs, fractions), e, refs, w, 2);
        // All boxes are fitted before the first check, so a box that wrote outside its own area
        // would show up here. Box bounds are x0, x1, y0, y1, both ends included.
        for (int a = 0; a < fractions.size(); ++a)
            run.fitBox({2 * a, 2 * a + 1, 0, 1});
        for (int a = 0; a < fractions.size(); ++a) {
            for (int i = 0; i < nRefs; ++i) {
                // Looks at the top left and the bottom right pixel of the area, which shows that
                // the result fills the whole box.
                for (int pos : {2 * a, 2 * a + 1 + w}) {
                    QVERIFY(run.ratioMap(i)->valid[pos]);
                    QVERIFY2(std::fabs(run.ratioMap(i)->values[pos] - fractions[a][i]) < 1e-8,
                             qPrintable(QString::number(run.ratioMap(i)->values[pos], 'g', 17)));
                    // The images were mixed with a jump of 2, so dMut is twice the fraction: 0.25
                    // gives 0.5.
                    QVERIFY(std::fabs(run.dMutMap(i)->values[pos] - 2 * fractions[a][i]) < 1e-8);
                }
            }
        }
    }

    // Every box of a 5 x 4 stack with a 3 x 2 box, clipped at the border,
    // against the fit written out; the last box covering a pixel wins.
    void matchesLiteralFit()
    {
        const QList<double> e = energiesOf(7);
        const QList<QList<double>> refs = rampReferences(e, 2);
        QList<LcfImage> stack;
        for (int j = 0; j < e.size(); ++j) {
            // The images are 6 pixels wide but the maps below are 5 wide, so image rows and map
            // rows need different strides. Mixing them up would shift every row after the first.
            LcfImage img{6, 4, {}};
            for (int p = 0; p < 24; ++p)
                img.values << std::sin(0.7 * p + j) + 0.01 * j * p;
            stack << img;
        }
        LcfRun run(stack, e, refs, 5, 4);
        QList<double> wantR(20 * 2), wantD(20 * 2);
        for (int cy = 0; cy < 4; ++cy) {
            for (int cx = 0; cx < 5; ++cx) {
                // Reaches one pixel to either side and one row down, cut at the map border. The
                // centre (0, 3) gives x 0 to 1 and y 3 to 3, two pixels instead of six.
                const LcfBox box{std::max(cx - 1, 0), std::min(cx + 1, 4), cy, std::min(cy + 1, 3)};
                run.fitBox(box);
                QList<double> y, ratio, dMut;
                for (const LcfImage& img : stack) {
                    // The expected mean comes from TDData0, not from the mean function of the run.
                    TDData0 d(6, 4);
                    d.values = img.values;
                    y << d.mean(box.x0, box.x1, box.y0, box.y1);
                }
                literalFit(e, refs, y, ratio, dMut);
                // Plain assignment in the same box order as the run, so later boxes replace
                // earlier ones in overlaps. Reference i occupies the 20 entries from i * 20.
                for (int yy = box.y0; yy <= box.y1; ++yy)
                    for (int xx = box.x0; xx <= box.x1; ++xx)
                        for (int i = 0; i < 2; ++i) {
                            wantR[i * 20 + yy * 5 + xx] = ratio[i];
                            wantD[i * 20 + yy * 5 + xx] = dMut[i];
                        }
            }
        }
        for (int i = 0; i < 2; ++i)
            for (int p = 0; p < 20; ++p) {
                QCOMPARE(run.ratioMap(i)->values[p], wantR[i * 20 + p]);
                QCOMPARE(run.dMutMap(i)->values[p], wantD[i * 20 + p]);
            }
    }

    void tooFewImagesLeaveMapsInvalid_data()
    {
        QTest::addColumn<int>("nImgs");
        QTest::newRow("none") << 0;
        // Two references make four unknowns, so three images cannot determine them.
        QTest::newRow("one less than unknowns") << 3;
    }
    void tooFewImagesLeaveMapsInvalid()
    {
        QFETCH(int, nImgs);
        const QList<double> e = nImgs ? energiesOf(nImgs) : QList<double>{};
        const QList<QList<double>> refs = nImgs ? rampReferences(e, 2) : QList<QList<double>>(2);
        QList<LcfImage> stack(nImgs, LcfImage{2, 2, QList<double>(4, 1.0)});
        LcfRun run(stack, e, refs, 2, 2);
        QVERIFY(!run.fitter().enoughImages());
        run.fitBox({0, 1, 0, 1});
        for (int i = 0; i < 2; ++i)
            for (int p = 0; p < 4; ++p) {
                QVERIFY(!run.ratioMap(i)->valid[p]);
                QVERIFY(!run.dMutMap(i)->valid[p]);
                QCOMPARE(run.ratioMap(i)->values[p], 0.0);
            }
    }

    // A falling edge fits with negative coefficients only.
    void allClippedGivesInvalidNaNRatios()
    {
        const QList<double> e = energiesOf(6);
        const QList<QList<double>> refs = rampReferences(e, 2);
        QList<LcfImage> stack;
        // Subtracting each reference once makes both fitted coefficients -1. Clipping turns them
        // into 0, which is a valid dMut, while the ratios become 0 / 0.
        for (int j = 0; j < e.size(); ++j)
            stack << LcfImage{1, 1, {5 - refs[0][j] - refs[1][j]}};
        LcfRun run(stack, e, refs, 1, 1);
        run.fitBox({0, 0, 0, 0});
        for (int i = 0; i < 2; ++i) {
            QVERIFY(std::isnan(run.ratioMap(i)->values[0]));
            QVERIFY(!run.ratioMap(i)->valid[0]);
            QCOMPARE(run.dMutMap(i)->values[0], 0.0);
            QVERIFY(run.dMutMap(i)->valid[0]);
        }
    }

    // A reference that samples 0 everywhere (a file that failed to load)
    // gets 0; the others keep their places and values.
    void zeroReferenceGetsZero()
    {
        const QList<double> e = energiesOf(8);
        QList<QList<double>> refs = rampReferences(e, 2);
        // Inserting at the front moves the two ramps to places 1 and 2. A column of zeros gives
        // the normal matrix a zero row and column, so the plain equations would be singular.
        refs.insert(0, QList<double>(e.size(), 0.0));
        const QList<QList<double>> fr{{0, 0.3, 0.7}};
        LcfRun run(mixedStack(e, refs, fr), e, refs, 2, 2);
        run.fitBox({0, 1, 0, 1});
        QCOMPARE(run.dMutMap(0)->values[0], 0.0);
        QCOMPARE(run.ratioMap(0)->values[0], 0.0);
        QVERIFY(std::fabs(run.ratioMap(1)->values[0] - 0.3) < 1e-8);
        QVERIFY(std::fabs(run.ratioMap(2)->values[0] - 0.7) < 1e-8);
    }

    void nonFiniteImageValueIsInvalid()
    {
        const QList<double> e = energiesOf(5);
        const QList<QList<double>> refs = rampReferences(e, 1);
        // Five images are enough for the three unknowns, so the invalid result comes from the
        // single NaN and not from a lack of images.
        QList<LcfImage> stack(5, LcfImage{1, 1, {1.0}});
        stack[2].values[0] = notANumber;
        LcfRun run(stack, e, refs, 1, 1);
        run.fitBox({0, 0, 0, 0});
        QVERIFY(std::isnan(run.dMutMap(0)->values[0]));
        QVERIFY(!run.dMutMap(0)->valid[0]);
        QVERIFY(!run.ratioMap(0)->valid[0]);
    }

    void mapsAreNamedAndTakenInPairs()
    {
        const QList<double> e = energiesOf(4);
        LcfRun run({}, e, rampReferences(e, 2), 3, 2);
        // The test deletes the maps itself, so after this call the run must not own them any
        // longer.
        const QList<TDDataWL*> maps = run.takeMaps();
        QStringList names;
        for (TDDataWL* m : maps) {
            names << m->name;
            QCOMPARE(m->width, 3);
            QCOMPARE(m->height, 2);
        }
        // Ratio and dMut alternate for each reference. The two spaces after dMut are part of the
        // name.
        QCOMPARE(names, QStringList({"Ratio Ref[00]", "dMut  Ref[00]", "Ratio Ref[01]", "dMut  Ref[01]"}));
        qDeleteAll(maps);
    }

    void tableFiniteness()
    {
        QVERIFY(lcfTableIsFinite({{0, 1}, {2, 3}}));
        QVERIFY(lcfTableIsFinite({}));
        QVERIFY(!lcfTableIsFinite({{0, 1}, {notANumber, 3}}));
        QVERIFY(!lcfTableIsFinite({{std::numeric_limits<double>::infinity()}}));
    }

    void boxMeanOfEmptyBoxIsZero()
    {
        const double v[4] = {1, 2, 3, 4};
        // x0 lies beyond x1, so the box holds no pixels, and the mean is defined as 0 instead of 0
        // / 0. The next box covers the second row: (3 + 4) / 2 = 3.5.
        QCOMPARE(lcfBoxMean(v, 2, {1, 0, 0, 1}), 0.0);
        QCOMPARE(lcfBoxMean(v, 2, {0, 1, 1, 1}), 3.5);
    }
};

QTEST_APPLESS_MAIN(TestLcfRun)
#include "tst_LcfRun.moc"
