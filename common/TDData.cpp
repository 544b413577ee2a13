#include "TDData.h"

#include "ColorBar0.h"
#include "GridAlloc.h"

#include <QDebug>
#include <QImage>

#include <algorithm>
#include <climits>
#include <limits>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

DisplayRange rangeForDisplay(double minW0, double maxW0, double minWO0, double maxWO0)
{
    if (minWO0 == maxWO0)
        return {minW0, maxW0};
    return {minWO0, maxWO0};
}

DisplayRange rangeForDisplay(const TDData0& data)
{
    return rangeForDisplay(data.minW0, data.maxW0, data.minWO0, data.maxWO0);
}

namespace {

// Running bounds kept in locals by the bulk writers and merged once.
struct Bounds {
    double minW0, maxW0, minWO0, maxWO0;

    explicit Bounds(const TDData0& d)
        : minW0(d.minW0), maxW0(d.maxW0), minWO0(d.minWO0), maxWO0(d.maxWO0)
    {
    }
    void widen(double v)
    {
        if (v != 0) {
            if (v < minWO0)
                minWO0 = v;
            if (v > maxWO0)
                maxWO0 = v;
        }
        if (v < minW0)
            minW0 = v;
        if (v > maxW0)
            maxW0 = v;
    }
    void storeIn(TDData0& d) const
    {
        d.minW0 = minW0;
        d.maxW0 = maxW0;
        d.minWO0 = minWO0;
        d.maxWO0 = maxWO0;
    }
};

// Truncation toward zero that stays defined for NaN and huge values.
int truncToInt(double v)
{
    if (!(v == v))
        return 0;
    return int(std::clamp(std::trunc(v), double(INT_MIN), double(INT_MAX)));
}

int clampToInt(qint64 v)
{
    return int(std::clamp<qint64>(v, INT_MIN, INT_MAX));
}

// Two doubles as one value (the GCC and Clang vector extension, one SSE2
// register): the hot loops below are written with it because the compiler
// does not vectorise their selects on its own. Lane arithmetic is the same
// IEEE arithmetic as on single doubles; a comparison gives all bits set in
// the lanes where it holds, and c ? a : b picks lane by lane.
using D2 = double __attribute__((vector_size(16)));
using M2 = long long __attribute__((vector_size(16)));

const D2 zero2 = {0.0, 0.0};
const D2 one2 = {1.0, 1.0};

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

// Widens b by every value of a row. Zeros never move the bounds of an
// object whose grid is not empty (its construction took 0 in) and NaN never
// does, so the order of the values does not matter, and a zero may stand in
// for NaN in the non-zero pair.
void widenByRow(const double* v, qsizetype n, Bounds& b)
{
    const D2 nan2 = {std::numeric_limits<double>::quiet_NaN(),
                     std::numeric_limits<double>::quiet_NaN()};
    // Two sets of lanes, so that the chains of comparisons overlap.
    D2 lo[2], hi[2], loNz[2], hiNz[2];
    for (int k = 0; k < 2; ++k) {
        lo[k] = D2{b.minW0, b.minW0};
        hi[k] = D2{b.maxW0, b.maxW0};
        loNz[k] = D2{b.minWO0, b.minWO0};
        hiNz[k] = D2{b.maxWO0, b.maxWO0};
    }
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4)
        for (int k = 0; k < 2; ++k) {
            const D2 x = load2(v + i + 2 * k);
            lo[k] = x < lo[k] ? x : lo[k];
            hi[k] = x > hi[k] ? x : hi[k];
            const D2 nz = x != zero2 ? x : nan2;
            loNz[k] = nz < loNz[k] ? nz : loNz[k];
            hiNz[k] = nz > hiNz[k] ? nz : hiNz[k];
        }
    for (int k = 0; k < 2; ++k)
        for (int l = 0; l < 2; ++l) {
            b.widen(lo[k][l]);
            b.widen(hi[k][l]);
            b.widen(loNz[k][l]);
            b.widen(hiNz[k][l]);
        }
    for (; i < n; ++i)
        b.widen(v[i]);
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

// Arrays that a loop reads and writes side by side are kept apart by this
// many doubles more than their length: at offsets that are multiples of
// 4 KiB the processor takes their loads and stores for dependent.
constexpr int rowPad = 8;

// Rows of an image as the passes read them: values with +0 at invalid
// pixels and flags as 1.0 or 0.0. Adding the +0 of an invalid pixel leaves a
// running sum unchanged (a sum of such terms starting at +0 is never -0), as
// skipping the pixel would.
class RingRows {
public:
    RingRows(int w, qint64 rows)
        : w_(w), rows_(rows), stride_(w + rowPad), memory_(size_t(2 * stride_) * size_t(rows))
    {
    }
    double* values(qint64 y) { return memory_.data() + (y % rows_) * 2 * stride_; }
    double* flags(qint64 y) { return values(y) + stride_; }

    void fill(qint64 y, const double* v, const unsigned char* ok)
    {
        double* to = values(y);
        double* toOk = flags(y);
        for (int x = 0; x < w_; ++x) {
            to[x] = ok[x] ? v[x] : 0.0;
            toOk[x] = ok[x];
        }
    }

private:
    int w_;
    qint64 rows_;
    qint64 stride_;
    std::vector<double> memory_; // per row: its values, then its flags
};

// Rows of the row pass that run together: their pixels are interleaved so
// that each step of the running sums works on all of them at once.
constexpr int laneRows = 8;
constexpr int laneVectors = laneRows / 2;

// The row pass (half-width a > 0) over laneRows interleaved rows of w
// pixels, in and inOk as in RingRows, pixel j of row r at j * laneRows + r:
// out receives the mean of the valid pixels in columns x - a .. x + a where
// the centre is valid, else +0, and outOk 1.0 or 0.0.
void laneRowMeans(const double* in, const double* inOk, qint64 w, qint64 a, double* out,
                  double* outOk)
{
    D2 sum[laneVectors], count[laneVectors];
    for (int q = 0; q < laneVectors; ++q)
        sum[q] = count[q] = zero2;
    const qint64 end = w + a; // j runs while j - a < w
    for (qint64 j = 0; j < end; ++j) {
        // Between the last add and the first output nothing happens.
        if (j == w && a > w) {
            j = a - 1;
            continue;
        }
        if (j < w)
            for (int q = 0; q < laneVectors; ++q) {
                sum[q] += load2(in + j * laneRows + 2 * q);
                count[q] += load2(inOk + j * laneRows + 2 * q);
            }
        const qint64 x = j - a;
        if (x >= 0)
            for (int q = 0; q < laneVectors; ++q) {
                const qint64 at = x * laneRows + 2 * q;
                const M2 put = (load2(inOk + at) != zero2) & (count[q] > zero2);
                store2(out + at, put ? sum[q] / count[q] : zero2);
                store2(outOk + at, put ? one2 : zero2);
            }
        const qint64 k = j - 2 * a;
        if (k >= 0 && k < w)
            for (int q = 0; q < laneVectors; ++q) {
                sum[q] -= load2(in + k * laneRows + 2 * q);
                count[q] -= load2(inOk + k * laneRows + 2 * q);
            }
    }
}

// The row pass over whole rows of a source, a block of laneRows at a time.
class RowPass {
public:
    RowPass(const double* values, const unsigned char* valid, int w, qint64 a)
        : values_(values), valid_(valid), w_(w), a_(a), zeros_(size_t(w)), noFlags_(size_t(w)),
          span_(size_t(w) * laneRows + 2 * rowPad), lanes_(4 * span_)
    {
    }

    // Rows y0 .. y0 + rows - 1 (rows <= laneRows); the means of row y0 + r
    // go to means[r], its flags to flags[r].
    template <typename Flag>
    void run(int y0, int rows, double* const* means, Flag* const* flags)
    {
        const double* v[laneRows];
        const unsigned char* ok[laneRows];
        for (int r = 0; r < laneRows; ++r) {
            v[r] = r < rows ? values_ + qint64(y0 + r) * w_ : zeros_.data();
            ok[r] = r < rows ? valid_ + qint64(y0 + r) * w_ : noFlags_.data();
        }
        double* in = lanes_.data();
        double* inOk = in + span_;
        double* out = inOk + span_;
        double* outOk = out + span_;
        for (int x = 0; x < w_; ++x)
            for (int r = 0; r < laneRows; ++r) {
                in[x * laneRows + r] = ok[r][x] ? v[r][x] : 0.0;
                inOk[x * laneRows + r] = ok[r][x];
            }
        laneRowMeans(in, inOk, w_, a_, out, outOk);
        for (int x = 0; x < w_; ++x)
            for (int r = 0; r < rows; ++r) {
                means[r][x] = out[x * laneRows + r];
                flags[r][x] = Flag(outOk[x * laneRows + r]);
            }
    }

private:
    const double* values_;
    const unsigned char* valid_;
    int w_;
    qint64 a_;
    std::vector<double> zeros_;
    std::vector<unsigned char> noFlags_;
    size_t span_;
    std::vector<double> lanes_; // the interleaved values, flags, means and their flags
};

// Row y of a column pass's output: the mean of its running sums where the
// centre is valid and the count above 0.
void meanRow(const double* s, const double* c, const double* centre, int w, double* o,
             unsigned char* oOk)
{
    int x = 0;
    for (; x + 2 <= w; x += 2) {
        const D2 cx = load2(c + x);
        const M2 put = (load2(centre + x) != zero2) & (cx > zero2);
        store2(o + x, put ? load2(s + x) / cx : zero2);
        oOk[x] = put[0] != 0;
        oOk[x + 1] = put[1] != 0;
    }
    for (; x < w; ++x) {
        const bool put = centre[x] != 0 && c[x] > 0;
        o[x] = put ? s[x] / c[x] : 0.0;
        oOk[x] = put;
    }
}

// The column pass (half-height b > 0), swept row by row: each column keeps
// its own running sum and count, updated in the order of a walk down the
// column, so the results are those of that walk. fill(j) puts row j into
// the ring before its first use.
template <typename Fill>
void columnPass(int w, int h, qint64 b, RingRows& ring, Fill fill, double* out,
                unsigned char* outOk, Bounds& bounds)
{
    std::vector<double> sumsAndCounts(2 * (size_t(w) + rowPad), 0.0);
    double* s = sumsAndCounts.data();
    double* c = s + w + rowPad;
    const qint64 end = h + b;
    for (qint64 j = 0; j < end; ++j) {
        if (j == h && b > h) {
            j = b - 1;
            continue;
        }
        if (j < h) {
            fill(j);
            const double* v = ring.values(j);
            const double* ok = ring.flags(j);
            for (int x = 0; x < w; ++x) {
                s[x] += v[x];
                c[x] += ok[x];
            }
        }
        const qint64 y = j - b;
        if (y >= 0) {
            meanRow(s, c, ring.flags(y), w, out + y * w, outOk + y * w);
            widenByRow(out + y * w, w, bounds);
        }
        const qint64 k = j - 2 * b;
        if (k >= 0 && k < h) {
            const double* v = ring.values(k);
            const double* ok = ring.flags(k);
            for (int x = 0; x < w; ++x) {
                s[x] -= v[x];
                c[x] -= ok[x];
            }
        }
    }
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
}

void TDData0::widenBounds(double v)
{
    Bounds b(*this);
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
    for (qint64 y = y0; y <= y1; ++y) {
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
        Bounds b(*dst);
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
    const int w = width, h = height;
    const double* in = values.constData();
    const unsigned char* inOk = bytesOf(valid.constData());
    double* out = result->values.data();
    unsigned char* outOk = bytesOf(result->valid.data());
    Bounds b(*result);
    if (hh <= 0) {
        RowPass rows(in, inOk, w, hw);
        for (int y = 0; y < h; y += laneRows) {
            const int n = std::min(laneRows, h - y);
            double* means[laneRows];
            unsigned char* flags[laneRows];
            for (int r = 0; r < n; ++r) {
                means[r] = out + qint64(y + r) * w;
                flags[r] = outOk + qint64(y + r) * w;
            }
            rows.run(y, n, means, flags);
            widenByRow(out + qint64(y) * w, qint64(n) * w, b);
        }
    } else {
        // A column step needs rows j - 2 hh .. j, and the row pass runs up to
        // laneRows rows ahead.
        RingRows ring(w, std::min<qint64>(h, 2 * qint64(hh) + laneRows));
        if (hw <= 0) {
            columnPass(
                w, h, hh, ring, [&](qint64 j) { ring.fill(j, in + j * w, inOk + j * w); }, out,
                outOk, b);
        } else {
            RowPass rows(in, inOk, w, hw);
            const auto fill = [&](qint64 j) {
                if (j % laneRows != 0)
                    return;
                const int n = int(std::min<qint64>(laneRows, h - j));
                double* means[laneRows];
                double* flags[laneRows];
                for (int r = 0; r < n; ++r) {
                    means[r] = ring.values(j + r);
                    flags[r] = ring.flags(j + r);
                }
                rows.run(int(j), n, means, flags);
            };
            columnPass(w, h, hh, ring, fill, out, outOk, b);
        }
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

QImage* TDData::makeImage(const ColorBar0* bar)
{
    if (!bar)
        return nullptr;
    const DisplayRange range = useOwnRange ? rangeForDisplay(*this)
                                           : DisplayRange{bar->min, bar->max};
    const int format = bar->format;
    delete image;
    image = nullptr;
    delete[] imageBuffer;
    imageBuffer = newImageBuffer(format, width, height);
    if (!imageBuffer)
        return nullptr;
    const qsizetype stride = roundUp4(width * bytesPerPixel(format));
    const double* vals = values.constData();
    const bool* ok = valid.constData();
    for (qsizetype y = 0; y < height; ++y)
        bar->colorRow(vals + y * width, ok + y * width, width, range.min, range.max,
                      imageBuffer + y * stride);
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
