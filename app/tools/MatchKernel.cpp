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

// Four doubles per vector, four vectors per block: sixteen neighbouring
// outputs summed side by side, eight independent chains of adds, so the adds
// do not wait on each other. Processors without 256-bit registers split each
// vector in two; the multiplies and adds of every lane stay the same.
typedef double Quad __attribute__((vector_size(4 * sizeof(double))));
constexpr int quads = 4;
constexpr int lanes = 4 * quads;

// Beyond this many doubles a masked image row costs more memory than it is
// worth; such wide templates take the plain walk.
constexpr qint64 maxLine = qint64(1) << 20;

bool allFinite(const double* t, qint64 n)
{
    for (qint64 k = 0; k < n; ++k)
        if (!std::isfinite(t[k]))
            return false;
    return true;
}

// Adds one masked image row times one template row to the sums of each block
// of lanes neighbouring outputs. Called row after row, each lane's sums run
// through the entries in the walk's order.
__attribute__((target_clones("avx2", "default"))) void addRowToBlocks(const double* line, const double* tRow,
                                                                       qint64 cols, qint64 blocks, double* sums,
                                                                       double* squares)
{
    for (qint64 b = 0; b < blocks; ++b) {
        double* sAt = sums + b * lanes;
        double* qAt = squares + b * lanes;
        Quad s0, s1, s2, s3, q0, q1, q2, q3;
        std::memcpy(&s0, sAt, sizeof s0);
        std::memcpy(&s1, sAt + 4, sizeof s1);
        std::memcpy(&s2, sAt + 8, sizeof s2);
        std::memcpy(&s3, sAt + 12, sizeof s3);
        std::memcpy(&q0, qAt, sizeof q0);
        std::memcpy(&q1, qAt + 4, sizeof q1);
        std::memcpy(&q2, qAt + 8, sizeof q2);
        std::memcpy(&q3, qAt + 12, sizeof q3);
        const double* p = line + b * lanes;
        for (qint64 j = 0; j < cols; ++j) {
            const double e = tRow[j];
            Quad v0, v1, v2, v3;
            std::memcpy(&v0, p + j, sizeof v0);
            std::memcpy(&v1, p + j + 4, sizeof v1);
            std::memcpy(&v2, p + j + 8, sizeof v2);
            std::memcpy(&v3, p + j + 12, sizeof v3);
            s0 += v0 * e;
            s1 += v1 * e;
            s2 += v2 * e;
            s3 += v3 * e;
            q0 += v0 * v0;
            q1 += v1 * v1;
            q2 += v2 * v2;
            q3 += v3 * v3;
        }
        std::memcpy(sAt, &s0, sizeof s0);
        std::memcpy(sAt + 4, &s1, sizeof s1);
        std::memcpy(sAt + 8, &s2, sizeof s2);
        std::memcpy(sAt + 12, &s3, sizeof s3);
        std::memcpy(qAt, &q0, sizeof q0);
        std::memcpy(qAt + 4, &q1, sizeof q1);
        std::memcpy(qAt + 8, &q2, sizeof q2);
        std::memcpy(qAt + 12, &q3, sizeof q3);
    }
}

} // namespace

// Neighbouring outputs are summed side by side, one lane each, over a copy of
// each image row in which invalid and outside pixels are 0. Adding value x
// entry = +-0 and 0^2 leaves every partial sum as it is (a sum that starts at
// +0 never becomes -0), so each lane gets the bits of the pixel-by-pixel
// walk. That holds only for finite entries (0 x inf is NaN): other templates
// take the plain walk. Rows below the image add nothing and are left out.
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
    if (rh < 0 || rw < 0 || pw > maxLine || !allFinite(t, rows * cols)) {
        for (int x = x0; x < x1; ++x)
            out[x - x0] = matchWindowValue(data, x, iy, rw, rh, t, a2);
        return;
    }
    // The part past the image's right edge stays 0 for every row.
    std::vector<double> line(size_t(pw), 0.0);
    std::vector<double> sums(size_t(blocks * lanes), 0.0), squares(size_t(blocks * lanes), 0.0);
    const qint64 w = data.width;
    const qint64 count = std::min<qint64>(x0 + pw, w) - x0;
    for (qint64 i = 0; i < rows && iy + i < data.height; ++i) {
        const qint64 from = (iy + i) * w + x0;
        const double* v = data.values.constData() + from;
        const bool* ok = data.valid.constData() + from;
        for (qint64 k = 0; k < count; ++k)
            line[size_t(k)] = ok[k] ? v[k] : 0.0;
        addRowToBlocks(line.data(), t + i * cols, cols, blocks, sums.data(), squares.data());
    }
    for (qint64 k = 0; k < n; ++k)
        out[k] = squares[size_t(k)] > 0 ? sums[size_t(k)] / std::sqrt(squares[size_t(k)] * a2) : -2;
}

double matchMapped(double v, int measure)
{
    if (measure != 2)
        return v;
    return 1 - std::acos(std::clamp(v, -1.0, 1.0)) / M_PI;
}
