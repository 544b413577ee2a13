/*
 * Solves linear systems in steps: luDecompose factors the matrix, forwardSubst turns the right
 * side into y, and backSubst turns y into x. The row order p filled by the first step must be
 * passed unchanged to the other two. The caller provides the storage, and l and u must be separate
 * matrices.
 */
#include "MatrixCalc.h"

#include <cmath>
#include <cstring>
#include <utility>

double** MatrixCalc::newMatrix(int n)
{
    // Neither the row pointers nor the elements are initialised beyond allocation here, so
    // contents must be written before they are read.
    double** m = new double*[n];
    for (int i = 0; i < n; i++)
        m[i] = new double[n];
    return m;
}

double* MatrixCalc::newVector(int n)
{
    return new double[n];
}

int* MatrixCalc::newIntVector(int n)
{
    return new int[n];
}

void MatrixCalc::deleteMatrix(int n, double** m)
{
    if (!m)
        return;
    for (int i = 0; i < n; i++) {
        delete[] m[i];
        m[i] = nullptr;
    }
    delete[] m;
}

void MatrixCalc::deleteVector(double* v)
{
    delete[] v;
}

void MatrixCalc::deleteIntVector(int* v)
{
    delete[] v;
}

void MatrixCalc::zeroMatrix(int n, double** m)
{
    for (int i = 0; i < n; i++)
        zeroVector(n, m[i]);
}

void MatrixCalc::zeroVector(int n, double* v)
{
    for (int i = 0; i < n; i++)
        v[i] = 0;
}

bool MatrixCalc::luDecompose(int n, const double* const* a, double** l, double** u, int* p)
{
    // L's storage serves as the working matrix; multipliers are kept in place.
    double** w = l;
    for (int i = 0; i < n; i++) {
        p[i] = i;
        std::memcpy(w[i], a[i], sizeof(double) * n);
    }
    bool ok = true;
    for (int k = 0; k < n; k++) {
        int chosen = k;
        double largest = std::fabs(w[p[k]][k]);
        for (int m = k + 1; m < n; m++) {
            double magnitude = std::fabs(w[p[m]][k]);
            // The strict comparison keeps the earlier row on a tie and never lets a NaN candidate
            // win.
            if (magnitude > largest) {
                largest = magnitude;
                chosen = m;
            }
        }
        // Only the indices change places; the rows stay where they are in memory.
        std::swap(p[k], p[chosen]);
        const double* pivotRow = w[p[k]];
        const double pivot = pivotRow[k];
        // A NaN or infinite pivot would spread through every later row.
        if (pivot == 0 || !std::isfinite(pivot)) {
            ok = false;
            continue;
        }
        for (int m = k + 1; m < n; m++) {
            double* row = w[p[m]];
            // For rows (2, 1) and (4, 3) the second row is the pivot, so p is {1, 0}. The factor
            // for the first row is 0.5, and its remaining element becomes 1 - 0.5 * 3 = -0.5.
            const double f = row[k] / pivot;
            row[k] = f;
            for (int j = k + 1; j < n; j++)
                row[j] -= f * pivotRow[j];
        }
    }
    for (int k = 0; k < n; k++) {
        double* wr = w[p[k]];
        double* ur = u[p[k]];
        for (int j = 0; j < k; j++)
            ur[j] = 0;
        // The upper part moves to U and is cleared in L, whose multipliers left of the diagonal
        // stay.
        for (int j = k; j < n; j++) {
            ur[j] = wr[j];
            wr[j] = 0;
        }
        wr[k] = 1;
    }
    return ok;
}

bool MatrixCalc::forwardSubst(int n, const double* const* l, const double* b, double* y, const int* p)
{
    // The work is done on a copy, so b is unchanged; the guard stops a negative n from turning
    // into a huge byte count.
    std::memcpy(y, b, sizeof(double) * (n > 0 ? n : 0));
    bool ok = true;
    // The last row needs no step: L's diagonal is 1 and no row lies below it.
    for (int i = 0; i < n - 1; i++) {
        const int v = p[i];
        const double q = l[v][i];
        if (q == 0) {
            ok = false;
            continue;
        }
        y[v] /= q;
        for (int m = i + 1; m < n; m++)
            y[p[m]] -= y[v] * l[p[m]][i];
    }
    return ok;
}

bool MatrixCalc::backSubst(int n, const double* const* u, const double* y, double* x, const int* p)
{
    std::memcpy(x, y, sizeof(double) * (n > 0 ? n : 0));
    bool ok = true;
    // Each solved component is at once subtracted from the rows above it, so the loop must run
    // from the last row to the first.
    for (int i = n - 1; i >= 0; i--) {
        const int v = p[i];
        const double q = u[v][i];
        if (q == 0) {
            ok = false;
            continue;
        }
        x[v] /= q;
        for (int m = 0; m < i; m++)
            x[p[m]] -= x[v] * u[p[m]][i];
    }
    return ok;
}
