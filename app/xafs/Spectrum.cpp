#include "xafs/Spectrum.h"

#include <algorithm>

void Spectrum::clear()
{
    points.clear();
    smoothed.clear();
    resetBounds();
}

void Spectrum::resetBounds()
{
    const Spectrum fresh;
    xMin = fresh.xMin;
    yMin = fresh.yMin;
    xMax = fresh.xMax;
    yMax = fresh.yMax;
    iYMin = fresh.iYMin;
    iYMax = fresh.iYMax;
}

void Spectrum::addPoint(double x, double y)
{
    points.append(QPointF(x, y));
    const int k = int(points.size()) - 1;
    if (x < xMin)
        xMin = x;
    if (y < yMin) {
        yMin = y;
        iYMin = k;
    }
    if (x > xMax)
        xMax = x;
    if (y > yMax) {
        yMax = y;
        iYMax = k;
    }
}

double Spectrum::effectiveX(int k) const
{
    return useXOffset ? points[k].x() - xOffset : points[k].x();
}

namespace {

// Linear interpolation over the first n points of s, with y(k) the value of point k.
template <typename YAt>
double interpolate(const Spectrum& s, double x, int n, YAt y)
{
    if (n == 0)
        return 0;
    if (n == 1)
        return y(0);
    auto between = [&](int lo, int hi) {
        const double xLo = s.effectiveX(lo);
        const double xHi = s.effectiveX(hi);
        if (xHi == xLo)
            return (y(lo) + y(hi)) / 2;
        return y(lo) + (x - xLo) * (y(hi) - y(lo)) / (xHi - xLo);
    };
    if (x <= s.effectiveX(0))
        return between(0, 1);
    if (x >= s.effectiveX(n - 1))
        return between(n - 2, n - 1);
    int lo = 0;
    int hi = n - 1;
    while (lo < hi - 1) {
        const int mid = (lo + hi) / 2;
        if (x < s.effectiveX(mid))
            hi = mid;
        else
            lo = mid;
    }
    return between(lo, hi);
}

} // namespace

double Spectrum::value(double x) const
{
    const QPointF* p = points.constData();
    return interpolate(*this, x, int(points.size()), [p](int k) { return p[k].y(); });
}

double Spectrum::smoothedValue(double x) const
{
    const double* s = smoothed.constData();
    const int n = int(std::min(points.size(), smoothed.size()));
    return interpolate(*this, x, n, [s](int k) { return s[k]; });
}

void Spectrum::smooth(int n)
{
    n = std::max(n, 0);
    const int count = int(points.size());
    smoothed.resize(count);
    const QPointF* p = points.constData();
    // Each window's mean is summed afresh from its own points (the means of a
    // running sum, with rounding that depends on that window only). Rises that
    // are equal in exact arithmetic may still differ in their last bits.
    for (int j = 0; j < count; j++) {
        const int lo = std::max(0, j - n);
        const int hi = j + std::min(n, count - 1 - j); // j + n may overflow
        double sum = 0;
        for (int i = lo; i <= hi; i++)
            sum += p[i].y();
        smoothed[j] = sum / (hi - lo + 1);
    }
}
