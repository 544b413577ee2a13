/*
 * Solves small linear systems through an LU decomposition with row pivoting and checks each stage.
 * luDecompose() fills L, U and the permutation, forwardSubst() turns the right side into y, and
 * backSubst() turns y into x, so the calls must come in that order. Rows are never compared in
 * place: the permutation says which stored row holds each logical row, and the solution has to be
 * read through it as well. Further tests cover singular and non-finite input, zeroing, and freeing
 * null pointers.
 */
#include "MatrixCalc.h"

#include <QtTest>

#include <cmath>
#include <limits>

namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

// Matrices and vectors of the kit, freed with the kit's own operations.
struct System {
    // Declared first because members are initialised in this order and the allocations below need
    // it.
    int n;
    double** a;
    double** l;
    double** u;
    double* b;
    double* y;
    double* x;
    // p[k] is the stored row that serves as logical row k.
    int* p;

    // The matrix is given row by row, so element (i, j) is at i * n + j. With n = 3, row 2 starts
    // at index 6.
    System(int order, const QList<double>& values, const QList<double>& rhs)
        : n(order)
        , a(MatrixCalc::newMatrix(n))
        , l(MatrixCalc::newMatrix(n))
        , u(MatrixCalc::newMatrix(n))
        , b(MatrixCalc::newVector(n))
        , y(MatrixCalc::newVector(n))
        , x(MatrixCalc::newVector(n))
        , p(MatrixCalc::newIntVector(n))
    {
        for (int i = 0; i < n; i++) {
            b[i] = rhs[i];
            for (int j = 0; j < n; j++)
                a[i][j] = values[i * n + j];
        }
    }
    ~System()
    {
        MatrixCalc::deleteMatrix(n, a);
        MatrixCalc::deleteMatrix(n, l);
        MatrixCalc::deleteMatrix(n, u);
        MatrixCalc::deleteVector(b);
        MatrixCalc::deleteVector(y);
        MatrixCalc::deleteVector(x);
        MatrixCalc::deleteIntVector(p);
    }
};

// The tolerance is relative for large values but never below 1e-12: a wanted 100 allows 1e-10, a
// wanted 0.5 allows 1e-12. A NaN fails both tests and so never counts as equal.
bool sameValue(double got, double want)
{
    return got == want || std::fabs(got - want) <= 1e-12 * std::max(1.0, std::fabs(want));
}

} // namespace

class TestMatrixCalc : public QObject {
    Q_OBJECT
private slots:
    // Systems solved by hand; the permutations follow the elimination step by step.
    void solve_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QList<double>>("a");
        QTest::addColumn<QList<double>>("b");
        QTest::addColumn<bool>("luOk");
        QTest::addColumn<QList<int>>("perm");
        QTest::addColumn<QList<double>>("x");

        QTest::newRow("1x1") << 1 << QList<double>{4} << QList<double>{2} << true << QList<int>{0}
                             << QList<double>{0.5};
        // The equations 4x + y = 6 and 2x + 3y = 8 give x = 1, y = 2. The 4 is already the largest
        // entry of its column, so the rows stay put.
        QTest::newRow("no pivoting needed") << 2 << QList<double>{4, 1, 2, 3} << QList<double>{6, 8} << true
                                            << QList<int>{0, 1} << QList<double>{1, 2};
        // Largest first-column entry in the last row, then the old first row wins.
        QTest::newRow("two swaps") << 3 << QList<double>{0, 2, 1, 1, 1, 1, 2, 1, 0} << QList<double>{7, 6, 4}
                                   << true << QList<int>{2, 0, 1} << QList<double>{1, 2, 3};
        // First column (0, 2, 2): the first of the two equal magnitudes is the pivot.
        QTest::newRow("tie goes to the first row") << 3 << QList<double>{0, 1, 1, 2, 1, 3, 2, 3, 1}
                                                   << QList<double>{1, 7, 1} << true << QList<int>{1, 2, 0}
                                                   << QList<double>{1, -1, 2};
        // Pivots are chosen by magnitude. Row 1 gives -3 and row 2 then gives -4. After those two
        // steps the third column holds 4/3 in row 0 and 11/6 in row 3, so row 3 comes next and the
        // order is 1, 2, 3, 0.
        QTest::newRow("4x4 with negative pivots") << 4
                                                  << QList<double>{1, 2, 0, 1, -3, 0, 1, 0, 0, -4, 2, 1, 1, 1, 1, 1}
                                                  << QList<double>{9, 0, 2, 10} << true << QList<int>{1, 2, 3, 0}
                                                  << QList<double>{1, 2, 3, 4};
        // Subtracting the first row from the second leaves 0 as the last pivot, so the
        // decomposition reports failure. The x column is empty in failing rows because solve()
        // returns before using it.
        QTest::newRow("equal rows") << 2 << QList<double>{1, 2, 1, 2} << QList<double>{3, 3} << false
                                    << QList<int>{0, 1} << QList<double>{};
        QTest::newRow("NaN first pivot") << 2 << QList<double>{notANumber, 1, 1, 1} << QList<double>{1, 1} << false
                                         << QList<int>{0, 1} << QList<double>{};
        QTest::newRow("infinite first pivot") << 2 << QList<double>{infinity, 1, 1, 1} << QList<double>{1, 1} << false
                                              << QList<int>{0, 1} << QList<double>{};
        // The first pivot 2 is fine; the second is NaN - 0.5 * 1, which is NaN, so the failure
        // comes one step later.
        QTest::newRow("NaN later pivot") << 2 << QList<double>{2, 1, 1, notANumber} << QList<double>{1, 1} << false
                                         << QList<int>{0, 1} << QList<double>{};
    }
    void solve()
    {
        QFETCH(int, n);
        QFETCH(QList<double>, a);
        QFETCH(QList<double>, b);
        QFETCH(bool, luOk);
        QFETCH(QList<int>, perm);
        QFETCH(QList<double>, x);

        System s(n, a, b);
        QCOMPARE(MatrixCalc::luDecompose(n, s.a, s.l, s.u, s.p), luOk);
        // The permutation is checked before the early return, so its value after a failure is part
        // of what is tested.
        QCOMPARE(QList<int>(s.p, s.p + n), perm);
        // The input matrix must come back unchanged. NaN is unequal to itself, so those elements
        // need isnan().
        for (int i = 0; i < n; i++)
            for (int j = 0; j < n; j++)
                QVERIFY(std::isnan(a[i * n + j]) ? std::isnan(s.a[i][j]) : s.a[i][j] == a[i * n + j]);
        if (!luOk)
            return;

        // Logical row k of L and U lives in physical row P[k]: L U = P A.
        for (int k = 0; k < n; k++) {
            QCOMPARE(s.l[s.p[k]][k], 1.0);
            for (int j = 0; j < n; j++) {
                double product = 0;
                // Column m of L pairs with logical row m of U. The column index is used directly,
                // while the row of U goes through the permutation.
                for (int m = 0; m < n; m++)
                    product += s.l[s.p[k]][m] * s.u[s.p[m]][j];
                QVERIFY2(sameValue(product, a[s.p[k] * n + j]), qPrintable(QString("row %1 col %2").arg(k).arg(j)));
            }
        }
        QVERIFY(MatrixCalc::forwardSubst(n, s.l, s.b, s.y, s.p));
        QVERIFY(MatrixCalc::backSubst(n, s.u, s.y, s.x, s.p));
        // Unknown k is stored at index p[k], the same mapping that the rows of L and U use.
        for (int k = 0; k < n; k++)
            QVERIFY2(sameValue(s.x[s.p[k]], x[k]), qPrintable(QString("x%1 = %2").arg(k).arg(s.x[s.p[k]])));
    }

    void directReadingIsInTheWrongOrder()
    {
        System s(3, {0, 2, 1, 1, 1, 1, 2, 1, 0}, {7, 6, 4});
        QVERIFY(MatrixCalc::luDecompose(3, s.a, s.l, s.u, s.p));
        QVERIFY(MatrixCalc::forwardSubst(3, s.l, s.b, s.y, s.p));
        QVERIFY(MatrixCalc::backSubst(3, s.u, s.y, s.x, s.p));
        // The permutation is 2, 0, 1, so x0 = 1 sits at index 2, x1 = 2 at index 0 and x2 = 3 at
        // index 1. Reading the array straight through gives 2, 3, 1.
        QCOMPARE(QList<double>(s.x, s.x + 3), (QList<double>{2, 3, 1}));
    }

    void oneByOneSteps()
    {
        System s(1, {4}, {2});
        QVERIFY(MatrixCalc::luDecompose(1, s.a, s.l, s.u, s.p));
        // L has a unit diagonal, so the whole value 4 goes into U. Then y = 2 / 1 and x = 2 / 4.
        QCOMPARE(s.l[0][0], 1.0);
        QCOMPARE(s.u[0][0], 4.0);
        QVERIFY(MatrixCalc::forwardSubst(1, s.l, s.b, s.y, s.p));
        QCOMPARE(s.y[0], 2.0);
        QVERIFY(MatrixCalc::backSubst(1, s.u, s.y, s.x, s.p));
        QCOMPARE(s.x[0], 0.5);
    }

    void singularUFailsBackSubstitution()
    {
        System s(2, {1, 2, 1, 2}, {3, 3});
        QVERIFY(!MatrixCalc::luDecompose(2, s.a, s.l, s.u, s.p));
        // Forward substitution works with L and its unit diagonal, so it succeeds even here. Back
        // substitution meets the zero pivot 2 - 1 * 2 in U and reports failure.
        QVERIFY(MatrixCalc::forwardSubst(2, s.l, s.b, s.y, s.p));
        QVERIFY(!MatrixCalc::backSubst(2, s.u, s.y, s.x, s.p));
    }

    void zeroing()
    {
        System s(2, {1, 2, 3, 4}, {5, 6});
        MatrixCalc::zeroMatrix(2, s.a);
        MatrixCalc::zeroVector(2, s.b);
        QCOMPARE(QList<double>({s.a[0][0], s.a[0][1], s.a[1][0], s.a[1][1], s.b[0], s.b[1]}),
                 QList<double>(6, 0.0));
        // The free functions have to accept null and do nothing.
        MatrixCalc::deleteMatrix(2, nullptr);
        MatrixCalc::deleteVector(nullptr);
        MatrixCalc::deleteIntVector(nullptr);
    }
};

QTEST_GUILESS_MAIN(TestMatrixCalc)
#include "tst_MatrixCalc.moc"
