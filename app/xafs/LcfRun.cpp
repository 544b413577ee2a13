/*
 * Averages each image of a stack over a pixel box and fits these means, as a function of energy,
 * to a constant, a linear term and the reference spectra. LcfFit factors the normal matrix in its
 * constructor, and each fit then only builds a right-hand side and substitutes. LcfRun carries one
 * box at a time through its shared buffers, from means to ratios and dMuts, and fills the same box
 * of its maps with the results.
 */
#include "xafs/LcfRun.h"

#include "MatrixCalc.h"
#include "TDData.h"

#include <cmath>

double lcfBoxMean(const double* values, int stride, const LcfBox& box)
{
    if (box.x1 < box.x0 || box.y1 < box.y0)
        return 0.0;
    double sum = 0;
    // A 64-bit y keeps y * stride from overflowing an int on large images. The box is not clipped
    // here, so it has to lie inside the image.
    for (qint64 y = box.y0; y <= box.y1; ++y) {
        const double* row = values + y * stride;
        for (int x = box.x0; x <= box.x1; ++x)
            sum += row[x];
    }
    const qint64 count = (qint64(box.x1) - box.x0 + 1) * (qint64(box.y1) - box.y0 + 1);
    return sum / double(count);
}

bool lcfTableIsFinite(const QList<QList<double>>& refTable)
{
    for (const QList<double>& row : refTable)
        for (double v : row)
            if (!std::isfinite(v))
                return false;
    return true;
}

// The sizes are declared before the buffers in the class, so they are set by the time the buffers
// are allocated from them. Each row of refTable needs a value for every energy.
LcfFit::LcfFit(const QList<double>& energies, const QList<QList<double>>& refTable)
    : nRefs(int(refTable.size()))
    , nImgs(int(energies.size()))
    , n(nRefs + 2)
    , design(size_t(nImgs) * size_t(n))
    , normalMatrix(MatrixCalc::newMatrix(n))
    , lMatrix(MatrixCalc::newMatrix(n))
    , uMatrix(MatrixCalc::newMatrix(n))
    , rhs(MatrixCalc::newVector(n))
    , yVector(MatrixCalc::newVector(n))
    , solution(MatrixCalc::newVector(n))
    , perm(MatrixCalc::newIntVector(n))
{
    MatrixCalc::zeroMatrix(n, normalMatrix);
    for (int j = 0; j < nImgs; ++j) {
        double* a = design.data() + size_t(j) * n;
        a[0] = 1;
        a[1] = energies[j];
        for (int i = 0; i < nRefs; ++i)
            a[i + 2] = refTable[i][j];
        // Adds the outer product of this image's design row; summed over all images this is the
        // transposed design times the design.
        for (int k = 0; k < n; ++k)
            for (int l = 0; l < n; ++l)
                normalMatrix[k][l] += a[k] * a[l];
    }
    MatrixCalc::luDecompose(n, normalMatrix, lMatrix, uMatrix, perm);
}

LcfFit::~LcfFit()
{
    MatrixCalc::deleteMatrix(n, normalMatrix);
    MatrixCalc::deleteMatrix(n, lMatrix);
    MatrixCalc::deleteMatrix(n, uMatrix);
    MatrixCalc::deleteVector(rhs);
    MatrixCalc::deleteVector(yVector);
    MatrixCalc::deleteVector(solution);
    MatrixCalc::deleteIntVector(perm);
}

void LcfFit::fit(const double* y, double* ratio, double* dMut)
{
    MatrixCalc::zeroVector(n, rhs);
    for (int j = 0; j < nImgs; ++j) {
        const double* a = design.data() + size_t(j) * n;
        const double yj = y[j];
        for (int k = 0; k < n; ++k)
            rhs[k] += a[k] * yj;
    }
    MatrixCalc::forwardSubst(n, lMatrix, rhs, yVector, perm);
    MatrixCalc::backSubst(n, uMatrix, yVector, solution, perm);
    // Components 0 and 1 are the background line; only the references count.
    double sum = 0;
    for (int i = 0; i < nRefs; ++i) {
        // The solution comes back in pivot order, so unknown k is found at solution[perm[k]].
        const double c = solution[perm[i + 2]];
        dMut[i] = c < 0 ? 0.0 : c;
        sum += dMut[i];
    }
    // Coefficients 3, -1 and 1 become dMuts 3, 0 and 1 with the sum 4, hence ratios 0.75, 0 and
    // 0.25.
    for (int i = 0; i < nRefs; ++i)
        ratio[i] = dMut[i] / sum;
}

namespace {

std::unique_ptr<TDDataWL> newMap(const QString& kind, int i, int width, int height)
{
    auto map = std::make_unique<TDDataWL>(width, height);
    map->name = QStringLiteral("%1 Ref[%2]").arg(kind).arg(i, 2, 10, QLatin1Char('0'));
    return map;
}

void fillBox(TDData0& map, const LcfBox& box, double v)
{
    map.fillRect(box.x0, box.x1, box.y0, box.y1, v, std::isfinite(v));
}

} // namespace

LcfRun::LcfRun(QList<LcfImage> imgs, const QList<double>& energies,
               const QList<QList<double>>& refTable, int width, int height)
    : images(std::move(imgs))
    , fit(energies, refTable)
    , means(size_t(images.size()))
    , ratios(size_t(refTable.size()))
    , dMuts(size_t(refTable.size()))
{
    // The raw pointers stay valid because images holds a share of each value buffer as long as the
    // run exists.
    for (const LcfImage& img : images)
        pixels.push_back(img.values.constData());
    for (int i = 0; i < refTable.size(); ++i) {
        ratioMaps.push_back(newMap(QStringLiteral("Ratio"), i, width, height));
        // Two blanks: the map names are folder names of saved batches.
        dMutMaps.push_back(newMap(QStringLiteral("dMut "), i, width, height));
    }
}

LcfRun::~LcfRun() = default;

void LcfRun::fitBox(const LcfBox& box)
{
    if (!fit.enoughImages())
        return;
    const int nImgs = int(images.size());
    for (int j = 0; j < nImgs; ++j)
        means[size_t(j)] = lcfBoxMean(pixels[size_t(j)], images[j].width, box);
    fit.fit(means.data(), ratios.data(), dMuts.data());
    for (size_t i = 0; i < ratioMaps.size(); ++i) {
        fillBox(*ratioMaps[i], box, ratios[i]);
        fillBox(*dMutMaps[i], box, dMuts[i]);
    }
}

TDDataWL* LcfRun::ratioMap(int i) const
{
    return ratioMaps[size_t(i)].get();
}

TDDataWL* LcfRun::dMutMap(int i) const
{
    return dMutMaps[size_t(i)].get();
}

QList<TDDataWL*> LcfRun::takeMaps()
{
    QList<TDDataWL*> maps;
    for (size_t i = 0; i < ratioMaps.size(); ++i)
        maps << ratioMaps[i].release() << dMutMaps[i].release();
    // The released pointers are null by now. With the lists empty, a later fitBox writes to no
    // map, and ratioMap and dMutMap must no longer be called.
    ratioMaps.clear();
    dMutMaps.clear();
    return maps;
}
