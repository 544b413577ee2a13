#include "TDData.h"

#include "ColorBar0.h"
#include "GridAlloc.h"
#include "RowBands.h"
#include "TruncToInt.h"

#include <QDebug>
#include <QImage>

#include <algorithm>
#include <climits>
#include <limits>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

DisplayRange rangeForDisplay(double minW0, double maxW0, double minWO0, double maxWO0)
{
    if (minWO0 == maxWO0)
        return {minW0, maxW0};
    return {minWO0, maxWO0};
}

ValueBounds::ValueBounds(const TDData0& d)
    : minW0(d.minW0), maxW0(d.maxW0), minWO0(d.minWO0), maxWO0(d.maxWO0)
{
}

void ValueBounds::takeIn(const ValueBounds& later)
{
    if (later.minW0 < minW0)
        minW0 = later.minW0;
    if (later.maxW0 > maxW0)
        maxW0 = later.maxW0;
    if (later.minWO0 < minWO0)
        minWO0 = later.minWO0;
    if (later.maxWO0 > maxWO0)
        maxWO0 = later.maxWO0;
}

void ValueBounds::storeIn(TDData0& d) const
{
    d.minW0 = minW0;
    d.maxW0 = maxW0;
    d.minWO0 = minWO0;
    d.maxWO0 = maxWO0;
}

DisplayRange rangeForDisplay(const TDData0& data)
{
    return rangeForDisplay(data.minW0, data.maxW0, data.minWO0, data.maxWO0);
}

namespace {

int clampToInt(qint64 v)
{
    return int(std::clamp<qint64>(v, INT_MIN, INT_MAX));
}

// The moving average. Each pass walks its lines exactly as defined, one
// running sum and count per line, added to and taken from in walk order;
// the loops only run many lines at once. Invalid pixels enter the sums as
// +0, which leaves a sum as skipping them would: a sum that starts at +0
// never becomes -0. A sum that is NaN keeps its NaN: of two NaN operands
// the processor keeps one, and which one depends on how the compiler orders
// them. The loops hold additions, subtractions and divisions only, which
// every build and clone rounds alike.

// a where c holds, else b. Written with bit masks so that the compiler
// neither branches on flags that follow no pattern nor moves the work for a
// under the condition, which would keep it from vectorising the loop.
double pick(bool c, double a, double b)
{
    quint64 x, y;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    const quint64 mask = 0 - quint64(c);
    x = (x & mask) | (y & ~mask);
    std::memcpy(&a, &x, sizeof a);
    return a;
}

double plus(double sum, double v)
{
    return pick(sum != sum, sum, sum + v);
}

double minus(double sum, double v)
{
    return pick(sum != sum, sum, sum - v);
}

// The value a pixel adds to a running sum.
double validOrZero(double v, unsigned char ok)
{
    return pick(ok != 0, v, 0.0);
}

// A half-width at least as large as the line gives the sums it gives at the
// line's length: no subtraction happens before the last output.
qint64 windowHalf(int half, qint64 length)
{
    return std::min<qint64>(half, length);
}

// Scratch rows are this many elements longer than the image rows: rows
// 2048 doubles apart fall into the same cache sets and evict each other.
constexpr qint64 kPad = 8;

// Output pixels from window sums: the mean where the centre pixel is valid
// and the window holds a valid pixel, else +0 and invalid.
TARNIC_WIDE_LOOP void windowMeans(const double* sums, const double* counts,
                                  const unsigned char* centre, qint64 n, double* __restrict out,
                                  unsigned char* __restrict outOk)
{
    for (qint64 x = 0; x < n; ++x) {
        const bool put = (centre[x] != 0) & (counts[x] > 0);
        out[x] = pick(put, sums[x] / counts[x], 0.0);
        outOk[x] = put;
    }
}

// The row pass walks kRows rows side by side, their pixels interleaved so
// that one step of the walk is one vector operation on each pair of rows:
// each running sum is a chain of dependent additions, and the pairs' chains
// overlap in the processor. D2 is two doubles in one SSE2 register (the GCC
// and Clang vector extension); its lanes compute as single doubles do.
constexpr int kRows = 8;
constexpr int kPairs = kRows / 2;
using D2 = double __attribute__((vector_size(16)));
using Bytes2 = unsigned char __attribute__((vector_size(2)));

D2 load2(const double* p)
{
    D2 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void store2(double* p, D2 v)
{
    std::memcpy(p, &v, sizeof v);
}

D2 flags2(const unsigned char* p)
{
    Bytes2 b;
    std::memcpy(&b, p, sizeof b);
    return __builtin_convertvector(b, D2);
}

// Pixels x and x + 1 of two rows in, the two rows' pixel x and their pixel
// x + 1 out, and back.
void swapPairs(D2& a, D2& b)
{
    const D2 first = __builtin_shufflevector(a, b, 0, 2);
    b = __builtin_shufflevector(a, b, 1, 3);
    a = first;
}

// The rows' valid values (+0 elsewhere) and flags (1 or 0) interleaved:
// pixel x of row r at x * kRows + r. Row r is at v + r * w, ok + r * w.
TARNIC_WIDE_LOOP void interleaveRows(const double* v, const unsigned char* ok, qint64 w,
                                     double* lanes, double* laneFlags)
{
    const D2 zero = {};
    qint64 x = 0;
    for (; x + 2 <= w; x += 2)
        for (int r = 0; r < kRows; r += 2) {
            D2 f0 = flags2(ok + r * w + x), f1 = flags2(ok + (r + 1) * w + x);
            D2 v0 = f0 != zero ? load2(v + r * w + x) : zero;
            D2 v1 = f1 != zero ? load2(v + (r + 1) * w + x) : zero;
            swapPairs(v0, v1);
            swapPairs(f0, f1);
            store2(lanes + x * kRows + r, v0);
            store2(lanes + (x + 1) * kRows + r, v1);
            store2(laneFlags + x * kRows + r, f0);
            store2(laneFlags + (x + 1) * kRows + r, f1);
        }
    for (; x < w; ++x)
        for (int r = 0; r < kRows; ++r) {
            lanes[x * kRows + r] = validOrZero(v[r * w + x], ok[r * w + x]);
            laneFlags[x * kRows + r] = ok[r * w + x];
        }
}

// The walk of the row pass (0 < a <= w) over interleaved rows: at the step
// that writes pixel x, the running sums and counts go to x * kRows.
TARNIC_WIDE_LOOP void walkRows(const double* lanes, const double* laneFlags, qint64 w, qint64 a,
                               double* sums, double* counts)
{
    D2 sum[kPairs] = {}, count[kPairs] = {};
    for (qint64 j = 0; j < w + a; ++j) {
        if (j < w)
            for (int q = 0; q < kPairs; ++q) {
                const D2 s = sum[q] + load2(lanes + j * kRows + 2 * q);
                sum[q] = sum[q] != sum[q] ? sum[q] : s;
                count[q] += load2(laneFlags + j * kRows + 2 * q);
            }
        if (j >= a)
            for (int q = 0; q < kPairs; ++q) {
                store2(sums + (j - a) * kRows + 2 * q, sum[q]);
                store2(counts + (j - a) * kRows + 2 * q, count[q]);
            }
        if (j >= 2 * a)
            for (int q = 0; q < kPairs; ++q) {
                const qint64 k = (j - 2 * a) * kRows + 2 * q;
                const D2 s = sum[q] - load2(lanes + k);
                sum[q] = sum[q] != sum[q] ? sum[q] : s;
                count[q] -= load2(laneFlags + k);
            }
    }
}

// Interleaved lanes back into kRows rows, row r at out + r * stride.
TARNIC_WIDE_LOOP void deinterleaveRows(const double* lanes, qint64 w, double* out, qint64 stride)
{
    qint64 x = 0;
    for (; x + 2 <= w; x += 2)
        for (int r = 0; r < kRows; r += 2) {
            D2 a = load2(lanes + x * kRows + r), b = load2(lanes + (x + 1) * kRows + r);
            swapPairs(a, b);
            store2(out + r * stride + x, a);
            store2(out + (r + 1) * stride + x, b);
        }
    for (; x < w; ++x)
        for (int r = 0; r < kRows; ++r)
            out[r * stride + x] = lanes[x * kRows + r];
}

// The row pass over a grid, kRows rows at a time; a last block of fewer
// rows is walked with copies of rows of invalid pixels.
class RowPass {
public:
    RowPass(const double* values, const unsigned char* valid, qint64 w, int hw)
        : values_(values), valid_(valid), w_(w), a_(windowHalf(hw, w)),
          lastValues_(size_t(w) * kRows), lastValid_(lastValues_.size()),
          lanes_(4 * lastValues_.size()), rowSums_(size_t(2 * kRows) * size_t(w + kPad))
    {
    }

    // Rows y0 .. y0 + rows - 1 (rows <= kRows), row y0 + r to means and
    // flags + r * stride.
    void run(qint64 y0, int rows, double* means, unsigned char* flags, qint64 stride)
    {
        const size_t block = size_t(w_) * kRows;
        const double* v = values_ + y0 * w_;
        const unsigned char* ok = valid_ + y0 * w_;
        if (rows < kRows) {
            std::copy(v, v + rows * w_, lastValues_.begin());
            std::copy(ok, ok + rows * w_, lastValid_.begin());
            v = lastValues_.data();
            ok = lastValid_.data();
        }
        double* lanes = lanes_.data();
        double* laneFlags = lanes + block;
        double* laneSums = laneFlags + block;
        double* laneCounts = laneSums + block;
        interleaveRows(v, ok, w_, lanes, laneFlags);
        walkRows(lanes, laneFlags, w_, a_, laneSums, laneCounts);
        const qint64 rowStride = w_ + kPad;
        double* sums = rowSums_.data();
        double* counts = sums + kRows * rowStride;
        deinterleaveRows(laneSums, w_, sums, rowStride);
        deinterleaveRows(laneCounts, w_, counts, rowStride);
        for (int r = 0; r < rows; ++r)
            windowMeans(sums + r * rowStride, counts + r * rowStride, ok + r * w_, w_,
                        means + r * stride, flags + r * stride);
    }

private:
    const double* values_;
    const unsigned char* valid_;
    qint64 w_;
    qint64 a_;
    std::vector<double> lastValues_; // the last block's rows, then +0
    std::vector<unsigned char> lastValid_;
    std::vector<double> lanes_;      // values, flags, sums and counts, interleaved
    std::vector<double> rowSums_;    // sums and counts by rows
};

// Widens b by every value of a row, in lanes merged at the end. The order
// does not matter: NaN never moves a bound, and a zero never moves one of a
// grid that took 0 in at its construction, so a zero may stand in for NaN
// in the non-zero pair.
TARNIC_WIDE_LOOP void widenByRow(const double* v, qint64 n, ValueBounds& b)
{
    constexpr int lanes = 8;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    double lo[lanes], hi[lanes], loNz[lanes], hiNz[lanes];
    for (int k = 0; k < lanes; ++k) {
        lo[k] = b.minW0;
        hi[k] = b.maxW0;
        loNz[k] = b.minWO0;
        hiNz[k] = b.maxWO0;
    }
    qint64 i = 0;
    for (; i + lanes <= n; i += lanes)
        for (int k = 0; k < lanes; ++k) {
            const double x = v[i + k];
            const double nz = x != 0 ? x : nan;
            lo[k] = x < lo[k] ? x : lo[k];
            hi[k] = x > hi[k] ? x : hi[k];
            loNz[k] = nz < loNz[k] ? nz : loNz[k];
            hiNz[k] = nz > hiNz[k] ? nz : hiNz[k];
        }
    for (; i < n; ++i)
        b.widen(v[i]);
    // Each lane only into its own pair: a lane that met no value still holds
    // the bound it started from, which must not reach the other pair.
    for (int k = 0; k < lanes; ++k) {
        b.minW0 = lo[k] < b.minW0 ? lo[k] : b.minW0;
        b.maxW0 = hi[k] > b.maxW0 ? hi[k] : b.maxW0;
        b.minWO0 = loNz[k] < b.minWO0 ? loNz[k] : b.minWO0;
        b.maxWO0 = hiNz[k] > b.maxWO0 ? hiNz[k] : b.maxWO0;
    }
}

// The rows the column pass still needs, values with +0 at invalid pixels,
// in a ring that stays in the cache: a step reads rows j - 2 b .. j, and
// rows are filled in blocks of up to kRows starting at multiples of kRows.
// The ring's length is a multiple of kRows too, so a block's rows lie one
// after the other, stride() apart.
class RowRing {
public:
    RowRing(qint64 w, qint64 h, qint64 b)
        : stride_(w + kPad), rows_((std::min(h, 2 * b + kRows) + kRows - 1) / kRows * kRows),
          values_(size_t(stride_ * rows_)), flags_(values_.size())
    {
    }
    qint64 stride() const { return stride_; }
    double* values(qint64 y) { return values_.data() + (y % rows_) * stride_; }
    unsigned char* flags(qint64 y) { return flags_.data() + (y % rows_) * stride_; }

private:
    qint64 stride_;
    qint64 rows_;
    std::vector<double> values_;
    std::vector<unsigned char> flags_;
};

// A source row as the column pass reads it: values with +0 at invalid
// pixels.
TARNIC_WIDE_LOOP void validValues(const double* v, const unsigned char* ok, qint64 n,
                                  double* __restrict out, unsigned char* __restrict outOk)
{
    for (qint64 x = 0; x < n; ++x) {
        out[x] = validOrZero(v[x], ok[x]);
        outOk[x] = ok[x];
    }
}

// One step of the column pass across a row: row `in` is added to the
// columns' running sums and counts, the output row written from them and
// row `gone` taken out again. The rows written are apart from all others
// (restrict, so that the compiler need not check at run time).
TARNIC_WIDE_LOOP void columnStep(const double* in, const unsigned char* inOk, const double* gone,
                                 const unsigned char* goneOk, const unsigned char* centre,
                                 qint64 n, double* __restrict sums, double* __restrict counts,
                                 double* __restrict out, unsigned char* __restrict outOk)
{
    for (qint64 x = 0; x < n; ++x) {
        const double s = plus(sums[x], in[x]);
        const double c = counts[x] + inOk[x];
        const bool put = (centre[x] != 0) & (c > 0);
        out[x] = pick(put, s / c, 0.0);
        outOk[x] = put;
        sums[x] = minus(s, gone[x]);
        counts[x] = c - goneOk[x];
    }
}

// The column pass (hh > 0) over w columns, swept row by row: each column
// keeps its running sum and count, updated in the order of the walk down
// the column. fill(y, n, values, flags) puts rows y .. y + n - 1 into the
// ring; output row y goes to out + y * stride. Before the first and after
// the last row the walk adds and takes out a row of invalid pixels, which
// changes nothing, and outputs that fall before the first row go to a spare
// row. Row y is output only after rows up to y + b were filled, so out may
// hold the rows fill reads from.
template <typename Fill>
void columnPass(Fill fill, qint64 w, qint64 h, int hh, double* out, unsigned char* outOk,
                qint64 stride, ValueBounds& bounds)
{
    const qint64 b = windowHalf(hh, h);
    RowRing ring(w, h, b);
    std::vector<double> state(size_t(4 * (w + kPad)), 0.0);
    double* sums = state.data();
    double* counts = sums + w + kPad;
    const double* none = counts + w + kPad;
    double* spare = counts + 2 * (w + kPad);
    std::vector<unsigned char> noFlags(size_t(w), 0);
    std::vector<unsigned char> spareFlags(size_t(w), 0);
    for (qint64 j = 0; j < h + b; ++j) {
        if (j < h && j % kRows == 0)
            fill(j, int(std::min<qint64>(kRows, h - j)), ring.values(j), ring.flags(j),
                 ring.stride());
        const qint64 y = j - b;
        const qint64 k = j - 2 * b;
        double* o = y >= 0 ? out + y * stride : spare;
        unsigned char* oOk = y >= 0 ? outOk + y * stride : spareFlags.data();
        columnStep(j < h ? ring.values(j) : none, j < h ? ring.flags(j) : noFlags.data(),
                   k >= 0 ? ring.values(k) : none, k >= 0 ? ring.flags(k) : noFlags.data(),
                   y >= 0 ? ring.flags(y) : noFlags.data(), w, sums, counts, o, oOk);
        if (y >= 0)
            widenByRow(o, w, bounds);
    }
}

// The row pass of rows y0 .. y1 - 1 into out and outOk.
void rowPass(const double* in, const unsigned char* inOk, qint64 w, int hw, qint64 y0, qint64 y1,
             double* out, unsigned char* outOk, ValueBounds& b)
{
    RowPass rows(in, inOk, w, hw);
    for (qint64 y = y0; y < y1; y += kRows) {
        const int n = int(std::min<qint64>(kRows, y1 - y));
        rows.run(y, n, out + y * w, outOk + y * w, w);
        widenByRow(out + y * w, n * w, b);
    }
}

// Flags are read and written as bytes (0 or 1).
const unsigned char* bytesOf(const bool* flags)
{
    return reinterpret_cast<const unsigned char*>(flags);
}
unsigned char* bytesOf(bool* flags)
{
    return reinterpret_cast<unsigned char*>(flags);
}

} // namespace

TDData0::TDData0(int w, int h, QObject* parent)
    : QObject(parent), width(std::max(0, w)), height(std::max(0, h)), region(0, 0, 0, 0)
{
    const qsizetype n = qsizetype(width) * height;
    allocateGrid(values, n);
    allocateGrid(valid, n);
    if (n > 0)
        widenBounds(0);
}

TDData0::~TDData0()
{
    qDeleteAll(addInfos);
    recycleGrid(values);
    recycleGrid(valid);
}

void TDData0::allocateForOverwrite(int w, int h)
{
    width = std::max(0, w);
    height = std::max(0, h);
    const qsizetype n = qsizetype(width) * height;
    allocateGrid(values, n, true);
    allocateGrid(valid, n, true);
    // As for a new grid of zeros: the bounds hold 0.
    if (n > 0)
        widenBounds(0);
}

void TDData0::widenBounds(double v)
{
    ValueBounds b(*this);
    b.widen(v);
    b.storeIn(*this);
}

void TDData0::setValue(qint64 pos, double v, bool isValid)
{
    values[pos] = v;
    valid[pos] = isValid;
    widenBounds(v);
}

void TDData0::fillRect(int x0, int x1, int y0, int y1, double v, bool isValid)
{
    double* vals = values.data();
    bool* ok = valid.data();
    // An empty rectangle writes nothing (std::fill over a reversed range would).
    for (qint64 y = y0; x0 <= x1 && y <= y1; ++y) {
        const qint64 row = y * width;
        std::fill(vals + row + x0, vals + row + x1 + 1, v);
        std::fill(ok + row + x0, ok + row + x1 + 1, isValid);
    }
    widenBounds(v);
}

double TDData0::mean(int x0, int x1, int y0, int y1)
{
    const double* vals = values.constData();
    double sum = 0;
    qint64 n = 0;
    for (qint64 y = y0; y <= y1; ++y) {
        const double* row = vals + y * width;
        for (qint64 x = x0; x <= x1; ++x)
            sum += row[x];
        if (x1 >= x0)
            n += qint64(x1) - x0 + 1;
    }
    meanCount = clampToInt(n);
    return n > 0 ? sum / double(n) : 0.0;
}

void TDData0::copyRegion(TDData0* dst, QRect r, bool relocate) const
{
    const qint64 left = r.left(), top = r.top();
    const qint64 dx = relocate ? -left : 0;
    const qint64 dy = relocate ? -top : 0;
    // Source pixels that land inside both grids; the rest are skipped.
    const qint64 x0 = std::max({left, qint64(0), -dx});
    const qint64 x1 = std::min({qint64(r.right()), qint64(width) - 1, dst->width - 1 - dx});
    const qint64 y0 = std::max({top, qint64(0), -dy});
    const qint64 y1 = std::min({qint64(r.bottom()), qint64(height) - 1, dst->height - 1 - dy});
    if (x0 <= x1 && y0 <= y1) {
        const double* src = values.constData();
        const bool* srcOk = valid.constData();
        double* out = dst->values.data();
        bool* outOk = dst->valid.data();
        ValueBounds b(*dst);
        for (qint64 y = y0; y <= y1; ++y) {
            const qint64 from = y * width;
            const qint64 to = (y + dy) * dst->width + dx;
            for (qint64 x = x0; x <= x1; ++x) {
                const double v = src[from + x];
                out[to + x] = v;
                outOk[to + x] = srcOk[from + x];
                b.widen(v);
            }
        }
        b.storeIn(*dst);
    }
    dst->name = name;
    dst->region = regionSet ? region : QRectF(0, 0, width, height);
    dst->regionSet = true;
}

TDDataWL* TDData0::copyAsWL(const QRectF& r, bool inRect) const
{
    const int w = truncToInt(r.width());
    const int h = truncToInt(r.height());
    TDDataWL* copy = inRect ? new TDDataWL(w, h) : new TDDataWL(width, height);
    const int left = truncToInt(r.x());
    const int top = truncToInt(r.y());
    const QRect rect(QPoint(left, top),
                     QPoint(clampToInt(qint64(left) + w - 1), clampToInt(qint64(top) + h - 1)));
    copyRegion(copy, rect, inRect);
    return copy;
}

void TDData0::copyAddInfos(TDData0* dst) const
{
    for (const AddInfo* item : addInfos)
        addAddInfo(dst->addInfos, item->clone());
}

TDDataWL* TDData0::movingAvr(int hw, int hh) const
{
    if (hw <= 0 && hh <= 0) {
        TDDataWL* copy = copyAsWL(QRectF(0, 0, width, height), false);
        copyAddInfos(copy);
        return copy;
    }
    auto* result = new TDDataWL(width, height);
    const qint64 w = width, h = height;
    const double* in = values.constData();
    const unsigned char* inOk = bytesOf(valid.constData());
    double* out = result->values.data();
    unsigned char* outOk = bytesOf(result->valid.data());
    // Rows are independent in the row pass and columns in the column pass,
    // so each runs in bands on several threads with the sums of one walk.
    const int bands = rowBandCount(width, height);
    ValueBounds b(*result);
    if (hw > 0) {
        forBandsWithBounds(height, bands, b, [&](int y0, int y1, ValueBounds& part) {
            rowPass(in, inOk, w, hw, y0, y1, out, outOk, part);
        });
    }
    if (hh > 0) {
        // Over the row pass's output where there is one, else the source;
        // the row pass's bounds are an intermediate's and are dropped.
        b = ValueBounds(*result);
        const double* from = hw > 0 ? out : in;
        const unsigned char* fromOk = hw > 0 ? outOk : inOk;
        forBandsWithBounds(width, bands, b, [&](qint64 x0, qint64 x1, ValueBounds& part) {
            const auto fill = [&](qint64 y, int n, double* v, unsigned char* ok, qint64 stride) {
                for (int r = 0; r < n; ++r)
                    validValues(from + (y + r) * w + x0, fromOk + (y + r) * w + x0, x1 - x0,
                                v + r * stride, ok + r * stride);
            };
            columnPass(fill, x1 - x0, h, hh, out + x0, outOk + x0, w, part);
        });
    }
    b.storeIn(*result);
    return result;
}

QString TDData0::fileBaseName() const
{
    QString base = name;
    base.replace("/", "div");
    while (base.contains("__"))
        base.replace("__", "_");
    return base;
}

void TDData0::setRegion(QRect rR)
{
    region = QRectF(rR.left(), rR.top(), qreal(rR.right()) - rR.left() + 1,
                    qreal(rR.bottom()) - rR.top() + 1);
    regionSet = true;
}

void TDData0::setRegion(QRectF rR)
{
    region = rR;
    regionSet = true;
}

void TDData0::regionCleared()
{
    regionSet = false;
}

TDData::TDData(int w, int h, QObject* parent) : TDData0(w, h, parent) {}

TDData::~TDData()
{
    delete image;
    delete[] imageBuffer;
}

namespace {

// The buffer of the last render when the new one has its format and size:
// writing over it spares the system a fresh block of pages per render.
bool keepsImageBuffer(const QImage* image, const unsigned char* buffer, int format, int w, int h)
{
    return image && image->constBits() == buffer && int(image->format()) == format
        && image->width() == w && image->height() == h;
}

} // namespace

QImage* TDData::makeImage(const ColorBar0* bar)
{
    if (!bar)
        return nullptr;
    const DisplayRange range = useOwnRange ? rangeForDisplay(*this)
                                           : DisplayRange{bar->min, bar->max};
    const int format = bar->format;
    const bool keep = keepsImageBuffer(image, imageBuffer, format, width, height);
    delete image;
    image = nullptr;
    if (!keep) {
        delete[] imageBuffer;
        // Not cleared: every byte, the row padding too, is written below.
        const qsizetype bytes = imageBufferBytes(format, width, height);
        imageBuffer = bytes > 0 ? new (std::nothrow) unsigned char[size_t(bytes)] : nullptr;
    }
    if (!imageBuffer)
        return nullptr;
    const qsizetype stride = roundUp4(width * bytesPerPixel(format));
    const double* vals = values.constData();
    const bool* ok = valid.constData();
    unsigned char* buffer = imageBuffer;
    forRowBands(height, rowBandCount(width, height), [&](int, int y0, int y1) {
        for (qsizetype y = y0; y < y1; ++y) {
            unsigned char* row = buffer + y * stride;
            unsigned char* end = bar->colorRow(vals + y * width, ok + y * width, width, range.min,
                                               range.max, row);
            std::fill(end, row + stride, 0);
        }
    });
    image = newImage(format, imageBuffer, width, height);
    if (!image) {
        delete[] imageBuffer;
        imageBuffer = nullptr;
    }
    return image;
}

bool TDData::saveImage(const QString& path) const
{
    if (!image)
        return false;
    if (image->save(path))
        return true;
    qDebug().noquote() << "can't save image" << path;
    return false;
}

TDDataWL::TDDataWL(int w, int h, QObject* parent) : TDData(w, h, parent)
{
    useOwnRange = false;
}
