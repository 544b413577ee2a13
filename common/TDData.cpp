#include "TDData.h"

#include "ColorBar0.h"

#include <QDebug>
#include <QImage>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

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

// The row pass of the moving average over a grid of w x h, half-width a > 0:
// out receives the mean of the valid pixels in columns x - a .. x + a where
// the centre is valid, and 0 / invalid elsewhere. Rows are independent, so
// a block of them runs interleaved to overlap the running sums' latencies.
void movingAvrRows(const double* in, const bool* inOk, int w, int h, qint64 a, double* out,
                   bool* outOk, Bounds& b)
{
    constexpr int block = 8;
    const qint64 end = w + a; // j runs while j - a < w
    for (int y0 = 0; y0 < h; y0 += block) {
        const int rows = std::min(block, h - y0);
        double sum[block] = {};
        int count[block] = {};
        for (qint64 j = 0; j < end; ++j) {
            // Between the last add and the first output nothing happens.
            if (j == w && a > w)
                j = a;
            const qint64 x = j - a;
            const qint64 k = j - 2 * a;
            for (int r = 0; r < rows; ++r) {
                const qint64 row = qint64(y0 + r) * w;
                if (j < w) {
                    const bool ok = inOk[row + j];
                    sum[r] += ok ? in[row + j] : 0.0;
                    count[r] += ok;
                }
                if (x >= 0) {
                    if (inOk[row + x] && count[r] > 0) {
                        const double m = sum[r] / count[r];
                        out[row + x] = m;
                        outOk[row + x] = true;
                        b.widen(m);
                    } else {
                        out[row + x] = 0;
                        outOk[row + x] = false;
                    }
                }
                if (k >= 0 && k < w) {
                    const bool ok = inOk[row + k];
                    sum[r] -= ok ? in[row + k] : 0.0;
                    count[r] -= ok;
                }
            }
        }
    }
}

// The column pass, half-height b > 0, swept row by row: each column keeps
// its own running sum and count, updated in the same order as a walk down
// the column, so the results are those of that walk.
void movingAvrColumns(const double* in, const bool* inOk, int w, int h, qint64 bh,
                      double* out, bool* outOk, Bounds& b)
{
    std::unique_ptr<double[]> sum(new double[size_t(w)]());
    std::unique_ptr<int[]> count(new int[size_t(w)]());
    double* s = sum.get();
    int* c = count.get();
    const qint64 end = h + bh;
    for (qint64 j = 0; j < end; ++j) {
        if (j == h && bh > h)
            j = bh;
        if (j < h) {
            const double* v = in + j * w;
            const bool* ok = inOk + j * w;
            for (int x = 0; x < w; ++x) {
                s[x] += ok[x] ? v[x] : 0.0;
                c[x] += ok[x];
            }
        }
        const qint64 y = j - bh;
        if (y >= 0) {
            const bool* ok = inOk + y * w;
            double* o = out + y * w;
            bool* oOk = outOk + y * w;
            for (int x = 0; x < w; ++x) {
                const bool write = ok[x] && c[x] > 0;
                o[x] = write ? s[x] / c[x] : 0.0;
                oOk[x] = write;
            }
            for (int x = 0; x < w; ++x)
                if (oOk[x])
                    b.widen(o[x]);
        }
        const qint64 k = j - 2 * bh;
        if (k >= 0 && k < h) {
            const double* v = in + k * w;
            const bool* ok = inOk + k * w;
            for (int x = 0; x < w; ++x) {
                s[x] -= ok[x] ? v[x] : 0.0;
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
    values.resize(n);
    valid.resize(n);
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
    Bounds b(*result);
    if (hw <= 0) {
        movingAvrColumns(values.constData(), valid.constData(), width, height, hh,
                         result->values.data(), result->valid.data(), b);
    } else if (hh <= 0) {
        movingAvrRows(values.constData(), valid.constData(), width, height, hw,
                      result->values.data(), result->valid.data(), b);
    } else {
        // The row means are an internal intermediate: their bounds are never seen.
        const size_t n = size_t(width) * size_t(height);
        std::unique_ptr<double[]> rowMeans(new double[n]);
        std::unique_ptr<bool[]> rowOk(new bool[n]);
        Bounds unused(*result);
        movingAvrRows(values.constData(), valid.constData(), width, height, hw, rowMeans.get(),
                      rowOk.get(), unused);
        movingAvrColumns(rowMeans.get(), rowOk.get(), width, height, hh, result->values.data(),
                         result->valid.data(), b);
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
