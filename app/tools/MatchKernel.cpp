#include "MatchKernel.h"

#include "TDData.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

// Built with -ffp-contract=off: a fused multiply-add would change the sums.

double matchWindowValue(const TDData0& data, int ix, int iy, int rw, int rh, const double* t, double a2)
{
    if (rh < 0)
        return -2;
    const double* v = data.values.constData();
    const bool* ok = data.valid.constData();
    const qint64 w = data.width;
    const qint64 yEnd = std::min<qint64>(qint64(iy) + rh + 1, data.height);
    const qint64 xEnd = std::min<qint64>(qint64(ix) + rw + 1, w);
    double s = 0, q = 0;
    for (qint64 y = iy; y < yEnd; ++y) {
        const double* tRow = t + (y - iy) * (qint64(rw) + 1);
        for (qint64 x = ix; x < xEnd; ++x) {
            const qint64 pos = x + y * w;
            if (!ok[pos])
                continue;
            s += v[pos] * tRow[x - ix];
            q += v[pos] * v[pos];
        }
    }
    if (!(q > 0))
        return -2;
    return s / std::sqrt(q * a2);
}

namespace {

constexpr int lanes = 8;
typedef double Lanes __attribute__((vector_size(lanes * sizeof(double))));

// Beyond this many doubles a row's masked copy costs more memory than it is
// worth; such huge templates take the plain path.
constexpr qint64 maxPlane = qint64(1) << 21;

bool allFinite(const double* t, qint64 n)
{
    for (qint64 k = 0; k < n; ++k)
        if (!std::isfinite(t[k]))
            return false;
    return true;
}

// The sums of each block of lanes neighbouring outputs over the masked rows.
// Wider registers where the processor has them; every lane does the same
// multiplies and adds in the same order on any of them.
__attribute__((target_clones("avx512f", "avx2", "default"))) void sumBlocks(
    const double* plane, qint64 pw, qint64 rows, const double* t, qint64 cols, qint64 blocks,
    double* sums, double* squares)
{
    for (qint64 b = 0; b < blocks; ++b) {
        Lanes s = {}, q = {};
        for (qint64 i = 0; i < rows; ++i) {
            const double* p = plane + i * pw + b * lanes;
            const double* tRow = t + i * cols;
            for (qint64 j = 0; j < cols; ++j) {
                Lanes v;
                std::memcpy(&v, p + j, sizeof v);
                s += v * tRow[j];
                q += v * v;
            }
        }
        std::memcpy(sums + b * lanes, &s, sizeof s);
        std::memcpy(squares + b * lanes, &q, sizeof q);
    }
}

} // namespace

// Neighbouring outputs are summed side by side, one lane each, over a copy of
// the rows in which invalid and outside pixels are 0. Adding value x entry
// = +-0 and 0^2 leaves every partial sum as it is (a sum that starts at +0
// never becomes -0), so each lane gets the bits of the pixel-by-pixel walk.
// That holds only for finite entries (0 x inf is NaN): other templates take
// the plain walk.
void matchRow(const TDData0& data, int iy, int x0, int x1, int rw, int rh, const double* t, double a2,
              double* out)
{
    const qint64 n = qint64(x1) - x0;
    if (n <= 0)
        return;
    const qint64 cols = qint64(rw) + 1;
    const qint64 blocks = (n + lanes - 1) / lanes;
    const qint64 pw = blocks * lanes + cols;
    const qint64 rows = qint64(rh) + 1;
    if (rh < 0 || rw < 0 || rows * pw > maxPlane || !allFinite(t, rows * cols)) {
        for (int x = x0; x < x1; ++x)
            out[x - x0] = matchWindowValue(data, x, iy, rw, rh, t, a2);
        return;
    }
    std::vector<double> plane(size_t(rows * pw), 0.0);
    const qint64 w = data.width;
    const qint64 xEnd = std::min<qint64>(x0 + pw, w);
    for (qint64 i = 0; i < rows && iy + i < data.height; ++i) {
        const qint64 from = (iy + i) * w;
        double* dst = plane.data() + i * pw;
        for (qint64 x = x0; x < xEnd; ++x)
            dst[x - x0] = data.valid[from + x] ? data.values[from + x] : 0.0;
    }
    std::vector<double> sums(size_t(blocks * lanes)), squares(size_t(blocks * lanes));
    sumBlocks(plane.data(), pw, rows, t, cols, blocks, sums.data(), squares.data());
    for (qint64 k = 0; k < n; ++k)
        out[k] = squares[size_t(k)] > 0 ? sums[size_t(k)] / std::sqrt(squares[size_t(k)] * a2) : -2;
}

double matchMapped(double v, int measure)
{
    if (measure != 2)
        return v;
    return 1 - std::acos(std::clamp(v, -1.0, 1.0)) / M_PI;
}
