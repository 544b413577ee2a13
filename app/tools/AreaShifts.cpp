#include "AreaShifts.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct Bounds {
    qint64 minX, maxX, minY, maxY;
};

Bounds boundsOf(const QList<QPoint>& points)
{
    Bounds b{points.first().x(), points.first().x(), points.first().y(), points.first().y()};
    for (const QPoint& p : points) {
        b.minX = std::min<qint64>(b.minX, p.x());
        b.maxX = std::max<qint64>(b.maxX, p.x());
        b.minY = std::min<qint64>(b.minY, p.y());
        b.maxY = std::max<qint64>(b.maxY, p.y());
    }
    return b;
}

// [first, last] of whole numbers cut to [lo, hi]; false when empty.
bool cut(double first, double last, qint64 lo, qint64 hi, qint64& from, qint64& to)
{
    first = std::max(first, double(lo));
    last = std::min(last, double(hi));
    if (!(first <= last))
        return false;
    from = qint64(first);
    to = qint64(last);
    return true;
}

} // namespace

QList<QPoint> pointsInside(const ConcArea& area, int w, int h)
{
    QList<QPoint> inside;
    inside.reserve(area.points.size());
    for (const QPoint& p : area.points)
        if (p.x() >= 0 && p.x() < w && p.y() >= 0 && p.y() < h)
            inside.append(p);
    return inside;
}

QPoint bestPatternShift(const TDData0& s1, const TDData0& s2, const QList<QPoint>& points, int hw, int hh)
{
    QPoint best(0, 0);
    if (points.isEmpty())
        return best;
    // A shift that puts every point outside s2 sums nothing and scores 0,
    // which never wins: only the shifts that keep some point inside are
    // tried. This also keeps a typed half width near INT_MAX from running
    // billions of empty shifts and the loop counter past the int range.
    const Bounds b = boundsOf(points);
    qint64 dx0, dx1, dy0, dy1;
    if (!cut(-double(hw), double(hw), -b.maxX, s2.width - 1 - b.minX, dx0, dx1)
        || !cut(-double(hh), double(hh), -b.maxY, s2.height - 1 - b.minY, dy0, dy1))
        return best;
    const qsizetype n = points.size();
    const qint64 w2 = s2.width;
    std::vector<double> t(static_cast<size_t>(n));
    std::vector<qint64> at(static_cast<size_t>(n)); // each point's index in s2 before the shift
    for (qsizetype k = 0; k < n; ++k) {
        const QPoint& p = points[k];
        t[size_t(k)] = s1.values[p.x() + qint64(p.y()) * s1.width];
        at[size_t(k)] = p.x() + qint64(p.y()) * w2;
    }
    const double* v2 = s2.values.constData();
    double bestScore = 0;
    for (qint64 dy = dy0; dy <= dy1; ++dy) {
        const bool rowsInside = b.minY + dy >= 0 && b.maxY + dy < s2.height;
        for (qint64 dx = dx0; dx <= dx1; ++dx) {
            double sumT = 0, sumS = 0, sumP = 0;
            if (rowsInside && b.minX + dx >= 0 && b.maxX + dx < w2) {
                // Every point lands inside: the same sums without the tests.
                const qint64 shift = dx + dy * w2;
                for (qsizetype k = 0; k < n; ++k) {
                    const double tk = t[size_t(k)];
                    const double s = v2[at[size_t(k)] + shift];
                    sumT += tk * tk;
                    sumS += s * s;
                    sumP += tk * s;
                }
            } else {
                for (qsizetype k = 0; k < n; ++k) {
                    const qint64 x = points[k].x() + dx, y = points[k].y() + dy;
                    if (x < 0 || x >= w2 || y < 0 || y >= s2.height)
                        continue;
                    const double tk = t[size_t(k)];
                    const double s = v2[x + y * w2];
                    sumT += tk * tk;
                    sumS += s * s;
                    sumP += tk * s;
                }
            }
            // The quotient by the product of the two sums, not by its root.
            const double score = sumT > 0 && sumS > 0 ? sumP / (sumT * sumS) : 0;
            if (score > bestScore) {
                bestScore = score;
                best = QPoint(int(dx), int(dy));
            }
        }
    }
    return best;
}

QPointF centroidOf(const ConcArea& area)
{
    if (area.n <= 0)
        return QPointF(0, 0);
    return QPointF(double(area.sumX) / area.n, double(area.sumY) / area.n);
}

NearestPoint::NearestPoint(const std::vector<QPointF>& points)
{
    byX.reserve(points.size());
    for (size_t i = 0; i < points.size(); ++i)
        byX.push_back({points[i].x(), points[i].y(), qsizetype(i)});
    std::sort(byX.begin(), byX.end(), [](const Entry& a, const Entry& b) { return a.x < b.x; });
}

qsizetype NearestPoint::nearest(QPointF q) const
{
    qsizetype best = -1;
    double bestD2 = 0;
    // A point strictly nearer, or as near and earlier in the list.
    const auto offer = [&](const Entry& e) {
        const double dx = e.x - q.x(), dy = e.y - q.y();
        const double d2 = dx * dx + dy * dy;
        if (best < 0 || d2 < bestD2 || (d2 == bestD2 && e.index < best)) {
            best = e.index;
            bestD2 = d2;
        }
    };
    // The rounded sum of dx * dx and a square is never below dx * dx, and
    // dx * dx grows as the walk goes out: once it exceeds the best, no
    // point further out can be as near.
    const auto beyond = [&](const Entry& e) {
        const double dx = e.x - q.x();
        return best >= 0 && dx * dx > bestD2;
    };
    const auto start =
        std::lower_bound(byX.begin(), byX.end(), q.x(), [](const Entry& e, double x) { return e.x < x; });
    for (auto it = start; it != byX.end() && !beyond(*it); ++it)
        offer(*it);
    for (auto it = start; it != byX.begin() && !beyond(*(it - 1)); --it)
        offer(*(it - 1));
    return best;
}

QPoint bestOverlapShift(const QList<QPoint>& points, const QList<QPoint>& target, const unsigned char* mask,
                        int w, int h, QPointF d, int hw, int hh)
{
    QPoint best(0, 0);
    if (points.isEmpty() || target.isEmpty())
        return best;
    // The window starts at the truncation toward zero of d - hw, so it is
    // not symmetric about d when d - hw is negative. Shifts that cannot
    // move any point onto the target count 0 and never win; they are left
    // out, which also bounds the loops for a huge typed half width.
    const Bounds a = boundsOf(points);
    const Bounds t = boundsOf(target);
    qint64 dx0, dx1, dy0, dy1;
    if (!cut(std::trunc(d.x() - hw), std::floor(d.x() + hw), t.minX - a.maxX, t.maxX - a.minX, dx0, dx1)
        || !cut(std::trunc(d.y() - hh), std::floor(d.y() + hh), t.minY - a.maxY, t.maxY - a.minY, dy0, dy1))
        return best;
    int bestCount = 0;
    for (qint64 dy = dy0; dy <= dy1; ++dy) {
        for (qint64 dx = dx0; dx <= dx1; ++dx) {
            int count = 0;
            for (const QPoint& p : points) {
                const qint64 x = p.x() + dx, y = p.y() + dy;
                if (x >= 0 && x < w && y >= 0 && y < h && mask[x + y * w])
                    ++count;
            }
            if (count > bestCount) {
                bestCount = count;
                best = QPoint(int(dx), int(dy));
            }
        }
    }
    return best;
}

ConcArea shiftedArea(const QList<QPoint>& points, QPoint d, const TDData0& from, TDDataWL& cm)
{
    ConcArea shifted;
    for (const QPoint& p : points) {
        const qint64 x = qint64(p.x()) + d.x(), y = qint64(p.y()) + d.y();
        if (x < 0 || x >= from.width || y < 0 || y >= from.height)
            continue;
        cm.setValue(p.x() + qint64(p.y()) * cm.width, from.values[x + y * from.width], true);
        shifted.addPoint(x, y);
    }
    return shifted;
}
