#pragma once
// The numerical core of one LCF run, free of widgets: box means over an image
// stack and the least-squares fit of each box's means, as a function of
// energy, to a background line plus the sampled reference spectra; the ratio
// and dMut maps it writes.
#include <QList>

#include <memory>
#include <vector>

class TDDataWL;

// One image of a run. The values share the entry's buffer (implicit sharing),
// so the run reads them safely even when the entry is deleted meanwhile.
struct LcfImage {
    int width = 0;
    int height = 0;
    QList<double> values; // pixel (x, y) at x + y * width
};

// Inclusive pixel rectangle of one box.
struct LcfBox {
    int x0, x1, y0, y1;
};

// Mean of the values over the box, row by row (0 for an empty box); the same
// sums in the same order as TDData0::mean.
double lcfBoxMean(const double* values, int stride, const LcfBox& box);

// The fit y[j] ~ c0 + c1 E[j] + sum_i c[i+2] ref[i][j] over N images through
// the normal equations. The design does not change from box to box, so the
// normal matrix and its LU factors are made once; a box costs one right-hand
// side and the two substitutions. Zero pivots are skipped, so a reference that
// samples 0 everywhere gets the coefficient 0.
class LcfFit {
public:
    // refTable: R rows of N values, refTable[i][j] for energy E[j].
    LcfFit(const QList<double>& energies, const QList<QList<double>>& refTable);
    ~LcfFit();
    LcfFit(const LcfFit&) = delete;
    LcfFit& operator=(const LcfFit&) = delete;

    int refCount() const { return nRefs; }
    int imageCount() const { return nImgs; }
    // Fewer images than unknowns leave the system underdetermined.
    bool enoughImages() const { return nImgs >= nRefs + 2; }

    // y: N box means; writes R ratios and R dMuts. A negative coefficient is
    // clipped to 0 (a NaN stays NaN); ratio = dMut / sum of the dMuts, so all
    // clipped (or no reference) gives NaN ratios.
    void fit(const double* y, double* ratio, double* dMut);

private:
    int nRefs;
    int nImgs;
    int n; // unknowns, R + 2
    std::vector<double> design; // N rows of n
    double** normalMatrix;
    double** lMatrix;
    double** uMatrix;
    double* rhs;
    double* yVector;
    double* solution;
    int* perm;
};

// One run over a stack: the fit, the maps (two per reference, width x height,
// all 0 and invalid until written) and the per-box work.
class LcfRun {
public:
    LcfRun(QList<LcfImage> images, const QList<double>& energies,
           const QList<QList<double>>& refTable, int width, int height);
    ~LcfRun();

    const LcfFit& fitter() const { return fit; }
    // Means of every image over box, then the fit; the box of each map is
    // filled with the result. With too few images nothing is written, so the
    // maps stay invalid. Values that are not finite are written invalid.
    void fitBox(const LcfBox& box);

    // The maps of reference i; owned by the run until taken.
    TDDataWL* ratioMap(int i) const;
    TDDataWL* dMutMap(int i) const;
    // Hands every map over to the caller: per reference, its ratio map and
    // then its dMut map.
    QList<TDDataWL*> takeMaps();

private:
    QList<LcfImage> images;
    std::vector<const double*> pixels;
    LcfFit fit;
    std::vector<std::unique_ptr<TDDataWL>> ratioMaps;
    std::vector<std::unique_ptr<TDDataWL>> dMutMaps;
    std::vector<double> means, ratios, dMuts;
};

// Whether every sampled reference value is finite; a NaN or an infinity would
// make every pixel of every map NaN.
bool lcfTableIsFinite(const QList<QList<double>>& refTable);
