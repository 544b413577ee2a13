#include "Filter.h"

#include "TDData.h"

#include <algorithm>
#include <cmath>

Filter::Filter(int type, QObject* parent) : QObject(parent), type(type) {}

TDDataWL* Filter::freshResult(const TDDataWL* src)
{
    auto* r = new TDDataWL(src->width, src->height);
    r->useOwnRange = false;
    r->level = src->level + 1;
    return r;
}

TDDataWL* Filter::sourceCopy(const TDDataWL* src)
{
    return src->copyAsWL(QRectF(0, 0, src->width, src->height), false);
}

void Filter::takeOverItems(const TDData0* src, TDData0* r)
{
    src->copyAddInfos(r);
}

namespace {

// The first index at or after from (truncated toward zero), cut to [0, n].
int spanStart(double from, int n)
{
    if (std::isnan(from))
        return n;
    return int(std::clamp(std::trunc(from), 0.0, double(n)));
}

// One past the last index i with i < to (half-open) or i <= to, cut to [0, n].
int spanEnd(double to, int n, bool inclusive)
{
    if (std::isnan(to))
        return 0;
    const double end = inclusive ? std::floor(to) + 1 : std::ceil(to);
    return int(std::clamp(end, 0.0, double(n)));
}

} // namespace

PixelSpan Filter::areaSpan(const QRectF& area, int w, int h, bool inclusive)
{
    w = std::max(w, 0);
    h = std::max(h, 0);
    PixelSpan s;
    s.x0 = spanStart(area.x(), w);
    s.x1 = spanEnd(area.x() + area.width(), w, inclusive);
    s.y0 = spanStart(area.y(), h);
    s.y1 = spanEnd(area.y() + area.height(), h, inclusive);
    return s;
}

FilterWArea::FilterWArea(int type, QObject* parent) : Filter(type, parent) {}
