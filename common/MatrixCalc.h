#pragma once
// Dense square matrices (arrays of separately allocated rows) and vectors, with
// LU decomposition by partial pivoting and the two triangular substitutions.
//
// The pivoting permutes rows by reference only: after luDecompose, logical row k
// of L and U sits in physical row P[k], and the substitutions read and write y
// and x at P[k] too. Solution component k of A x = b is therefore x[P[k]].
//
// Everything made by a new... operation must be freed by its delete... partner.
class MatrixCalc {
public:
    static double** newMatrix(int n);
    static double* newVector(int n);
    static int* newIntVector(int n);
    static void deleteMatrix(int n, double** m);
    static void deleteVector(double* v);
    static void deleteIntVector(int* v);

    static void zeroMatrix(int n, double** m);
    static void zeroVector(int n, double* v);

    // Factors P A = L U (L with unit diagonal); A is left unchanged. False when
    // a pivot is zero or not finite (that column is then left uneliminated).
    static bool luDecompose(int n, const double* const* a, double** l, double** u, int* p);
    // Solves L y = P b; false when a diagonal element of L is zero.
    static bool forwardSubst(int n, const double* const* l, const double* b, double* y, const int* p);
    // Solves U x = y; false when a diagonal element of U is zero (that step is skipped).
    static bool backSubst(int n, const double* const* u, const double* y, double* x, const int* p);
};
