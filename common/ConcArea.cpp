/*
 * Gathers pixels into areas and derives their principal axes, extents and masks. addPoint and
 * merge keep the sums, the box and the point list in step. Axes and masks are computed from these
 * and not refreshed by later changes, so calcAxes and makeMask belong after the last addPoint or
 * merge. ConcAreas applies the steps to a list and limits the size of all masks together.
 */
#include "ConcArea.h"

#include "RowBands.h"

#include <QDebug>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

namespace {

// Sums of coordinates read from a file may exceed 64 bits; they wrap instead
// of overflowing, which leaves every sum of real pixel positions exact.
qint64 wrapAdd(qint64 a, qint64 b)
{
    return qint64(quint64(a) + quint64(b));
}

qint64 wrapMul(qint64 a, qint64 b)
{
    return qint64(quint64(a) * quint64(b));
}

} // namespace

void ConcArea::reset()
{
    *this = ConcArea();
}

void ConcArea::addPoint(qint64 x, qint64 y)
{
    ++n;
    sumX = wrapAdd(sumX, x);
    sumY = wrapAdd(sumY, y);
    sumXX = wrapAdd(sumXX, wrapMul(x, x));
    sumXY = wrapAdd(sumXY, wrapMul(x, y));
    sumYY = wrapAdd(sumYY, wrapMul(y, y));
    const int ix = int(x);
    const int iy = int(y);
    minX = std::min(minX, ix);
    minY = std::min(minY, iy);
    maxX = std::max(maxX, ix);
    maxY = std::max(maxY, iy);
    points.append(QPoint(ix, iy));
}

void ConcArea::merge(ConcArea& other)
{
    // Merging an area into itself would double its sums and then clear its points; merging other
    // twice would count its pixels twice.
    if (other.merged || &other == this)
        return;
    n += other.n;
    sumX = wrapAdd(sumX, other.sumX);
    sumY = wrapAdd(sumY, other.sumY);
    sumXX = wrapAdd(sumXX, other.sumXX);
    sumXY = wrapAdd(sumXY, other.sumXY);
    sumYY = wrapAdd(sumYY, other.sumYY);
    minX = std::min(minX, other.minX);
    minY = std::min(minY, other.minY);
    maxX = std::max(maxX, other.maxX);
    maxY = std::max(maxY, other.maxY);
    points.append(other.points);
    other.points.clear();
    other.merged = true;
}

void ConcArea::calcAxes()
{
    // A merged area has handed its points over, so there is nothing left to measure extents from.
    if (merged)
        return;
    // Half the angle of (2 cov, varX - varY) is the direction of the widest spread. Points (0,0),
    // (1,1) and (2,2) have varX = varY = cov = 2/3, so a is 45 degrees, u runs from about -1.41 to
    // 1.41 and v stays near 0. A single point keeps angle 0.
    double a = 0;
    double cx = 0, cy = 0;
    if (n >= 1) {
        cx = double(sumX) / n;
        cy = double(sumY) / n;
        const double varX = double(sumXX) / n - cx * cx;
        const double varY = double(sumYY) / n - cy * cy;
        const double cov = double(sumXY) / n - cx * cy;
        if (varX != 0 || varY != 0)
            a = 0.5 * std::atan2(2 * cov, varX - varY);
    }
    const double c = std::cos(a);
    const double s = std::sin(a);
    rot[0] = c;
    rot[1] = s;
    rot[2] = -s;
    rot[3] = c;
    minU = minV = DBL_MAX;
    maxU = maxV = -DBL_MAX;
    for (const QPoint& p : std::as_const(points)) {
        const double dx = p.x() - cx;
        const double dy = p.y() - cy;
        const double u = dx * c + dy * s;
        const double v = -dx * s + dy * c;
        minU = std::min(minU, u);
        maxU = std::max(maxU, u);
        minV = std::min(minV, v);
        maxV = std::max(maxV, v);
    }
}

qint64 ConcArea::maskPixels() const
{
    if (n < 1 || maxX < minX || maxY < minY)
        return 0;
    // Both ends belong to the box, hence the + 1: x from 3 to 7 and y from 2 to 3 give 10 pixels.
    return (qint64(maxX) - minX + 1) * (qint64(maxY) - minY + 1);
}

namespace {

bool maskAllowed(qint64 cols, qint64 rows)
{
    // The row limit is tested before the product, which keeps cols * rows within 64 bits.
    return cols >= 1 && rows >= 1 && rows <= ConcArea::maxMaskRows && cols * rows <= ConcArea::maxMaskPixels;
}

} // namespace

bool ConcArea::makeMask()
{
    // Cleared before the checks, so an empty or refused area keeps no old mask.
    masks.clear();
    if (n < 1)
        return true;
    const qint64 cols = qint64(maxX) - minX + 1;
    const qint64 rows = qint64(maxY) - minY + 1;
    if (!maskAllowed(cols, rows)) {
        qDebug().noquote() << QString("Too large a mask of a concentration area: %1 x %2").arg(cols).arg(rows);
        return false;
    }
    masks.reserve(rows);
    for (qint64 r = 0; r < rows; ++r)
        masks.append(QByteArray(cols, '\0'));
    for (const QPoint& p : std::as_const(points)) {
        // With minX = 10 and minY = 20, point (12, 21) sets masks[1][2].
        const qint64 c = qint64(p.x()) - minX;
        const qint64 r = qint64(p.y()) - minY;
        // Points outside the box (fields changed by hand) would write past the rows.
        if (c >= 0 && c < cols && r >= 0 && r < rows)
            masks[r][c] = 1;
    }
    return true;
}

void ConcAreas::addArea(int x, int y)
{
    areas.append(ConcArea());
    areas.last().addPoint(x, y);
}

void ConcAreas::calcAxes()
{
    for (ConcArea& area : areas)
        area.calcAxes();
}

bool ConcAreas::makeMasks()
{
    if (!doPaint)
        return true;
    bool ok = true;
    int leftOut = 0;
    qint64 total = 0;
    // Which areas get a mask is decided in list order, against the budget;
    // the masks themselves are independent and built in bands of areas.
    std::vector<ConcArea*> build;
    for (ConcArea& area : areas) {
        const qint64 pixels = area.maskPixels();
        // Written as a subtraction so that no sum can overflow. An area left out uses up nothing,
        // so a later, smaller one may still fit.
        if (pixels > maxTotalMaskPixels - total) {
            area.masks.clear();
            ++leftOut;
        } else if (area.n >= 1 && !maskAllowed(qint64(area.maxX) - area.minX + 1, qint64(area.maxY) - area.minY + 1)) {
            // makeMask stands first so that it runs, clears old rows and reports even when ok is
            // already false.
            ok = area.makeMask() && ok;
        } else {
            build.push_back(&area);
            total += pixels;
        }
    }
    const int count = int(build.size());
    const int bands = bandCount(count, 4096);
    // Each makeMask call changes only its own area, and the list keeps its size meanwhile, so the
    // pointers stay valid. The results can be dropped: an area in build is empty or has passed
    // maskAllowed.
    forRowBands(count, bands, [&](int, int first, int end) {
        for (int i = first; i < end; ++i)
            build[size_t(i)]->makeMask();
    });
    if (leftOut > 0)
        qDebug().noquote() << QString("Masks of concentration areas reach %1 pixels, %2 areas left without one")
                                  .arg(maxTotalMaskPixels)
                                  .arg(leftOut);
    return ok && leftOut == 0;
}

// With minArea = 5, an area of four pixels goes and one of five stays. Numbers are list positions,
// so areas behind a removed one are renumbered.
void ConcAreas::removeSmall()
{
    if (minArea <= 0)
        return;
    // One pass that keeps the order: removing one by one moves every later
    // area each time, which a list of 10^5 areas cannot afford.
    areas.removeIf([this](const ConcArea& a) { return a.n < minArea; });
}
