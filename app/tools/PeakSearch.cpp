#include "PeakSearch.h"

#include "Filter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Where every search's best starts: a candidate must be strictly above it.
constexpr double kNoBest = -1e300;

// The pixels of an area visited inclusively, cut to the image, with
// inclusive ends (empty when x1 < x0 or y1 < y0).
struct Span {
    int x0, x1, y0, y1;

    bool isEmpty() const { return x1 < x0 || y1 < y0; }
    bool contains(qint64 x, qint64 y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

Span spanOf(const QRectF& area, const TDData0& src)
{
    const PixelSpan s = Filter::areaSpan(area, src.width, src.height, true);
    return {s.x0, s.x1 - 1, s.y0, s.y1 - 1};
}

bool excludedByRadius(qint64 x, qint64 y, const QList<QPointF>& points, double r2)
{
    for (const QPointF& p : points) {
        const double dx = double(x) - p.x();
        const double dy = double(y) - p.y();
        if (dx * dx + dy * dy < r2)
            return true;
    }
    return false;
}

bool insideRect(qint64 x, qint64 y, const QRectF& r)
{
    if (r.width() == 0 || r.height() == 0)
        return false;
    return r.left() <= x && x <= r.left() + r.width() && r.top() <= y && y <= r.top() + r.height();
}

template <typename Excluded>
bool findExtreme(const TDData0& src, const QRectF& area, double sign, Excluded excluded, QPoint& at)
{
    const Span s = spanOf(area, src);
    const double* v = src.values.constData();
    const bool* ok = src.valid.constData();
    double best = kNoBest;
    bool taken = false;
    at = QPoint(0, 0);
    for (qint64 y = s.y0; y <= s.y1; ++y) {
        for (qint64 x = s.x0; x <= s.x1; ++x) {
            const qint64 i = x + y * src.width;
            if (!ok[i])
                continue;
            const double c = v[i] * sign;
            if (c > best && !excluded(x, y)) {
                best = c;
                at = QPoint(int(x), int(y));
                taken = true;
            }
        }
    }
    return taken;
}

// The shapes the repeated searches exclude: contains tells a pixel, reach
// gives a box around every pixel the shape may hold (false when it holds
// none), containsBox is true only when the shape holds a whole box.

// Pixels nearer than sqrt(r2) to a point.
struct Disk {
    QPoint p;
    double r2;

    bool contains(qint64 x, qint64 y) const
    {
        const double dx = double(x) - p.x();
        const double dy = double(y) - p.y();
        return dx * dx + dy * dy < r2;
    }
    // The margin covers the rounding of the square root.
    bool reach(double& x0, double& x1, double& y0, double& y1) const
    {
        const double r = std::sqrt(r2) + 1;
        x0 = p.x() - r;
        x1 = p.x() + r;
        y0 = p.y() - r;
        y1 = p.y() + r;
        return true;
    }
    // Below this distance every square and sum of two squares of pixel
    // offsets is exact in a double, so the disk test is exact and convex:
    // a box whose corners it contains lies inside it.
    bool containsBox(qint64 x0, qint64 x1, qint64 y0, qint64 y1) const
    {
        constexpr qint64 exact = qint64(1) << 26;
        return std::max(std::abs(x0 - p.x()), std::abs(x1 - p.x())) < exact
               && std::max(std::abs(y0 - p.y()), std::abs(y1 - p.y())) < exact && contains(x0, y0)
               && contains(x1, y0) && contains(x0, y1) && contains(x1, y1);
    }
};

// Pixels inside a rectangle, edges included; one of zero width or height
// holds none.
struct Box {
    QRectF r;

    bool contains(qint64 x, qint64 y) const { return insideRect(x, y, r); }
    bool reach(double& x0, double& x1, double& y0, double& y1) const
    {
        x0 = r.left();
        x1 = r.left() + r.width();
        y0 = r.top();
        y1 = r.top() + r.height();
        return r.width() != 0 && r.height() != 0;
    }
    bool containsBox(qint64 x0, qint64 x1, qint64 y0, qint64 y1) const
    {
        return contains(x0, y0) && contains(x1, y1);
    }
};

// The repeated search over tiles of the span. Each tile keeps its best
// candidate outside the exclusions so far; a tournament tree over the tiles
// gives the overall best, of equal candidates the first in scan order. A
// new exclusion marks the pixels it holds, and only the tiles whose best it
// excludes are searched again.
class TiledPeakSearch {
public:
    TiledPeakSearch(const TDData0& src, const Span& span, double sign)
        : src(src), s(span), sign(sign), spanW(qint64(span.x1) - span.x0 + 1),
          tilesX(int((spanW + kTile - 1) / kTile)),
          tilesY(int((qint64(span.y1) - span.y0 + kTile) / kTile)), tiles(size_t(tilesX) * tilesY),
          excluded(size_t(spanW) * (qint64(span.y1) - span.y0 + 1), 0)
    {
        leaves = 1;
        while (leaves < int(tiles.size()))
            leaves *= 2;
        tree.assign(size_t(2) * leaves, -1);
        for (int t = 0; t < int(tiles.size()); ++t)
            searchTile(t);
        for (int i = 0; i < int(tiles.size()); ++i)
            tree[size_t(leaves + i)] = i;
        for (int i = leaves - 1; i >= 1; --i)
            tree[size_t(i)] = better(tree[size_t(2 * i)], tree[size_t(2 * i + 1)]);
    }

    // The best pixel left, or false when every pixel is excluded or none
    // is a candidate.
    bool best(QPoint& p) const
    {
        const int t = tree[1];
        if (t < 0 || tiles[size_t(t)].at < 0)
            return false;
        const qint64 at = tiles[size_t(t)].at;
        p = QPoint(int(at % src.width), int(at / src.width));
        return true;
    }

    template <typename Shape>
    void exclude(const Shape& shape)
    {
        double x0, x1, y0, y1;
        int cx0, cx1, cy0, cy1;
        if (!shape.reach(x0, x1, y0, y1) || !cutRange(x0, x1, s.x0, s.x1, cx0, cx1)
            || !cutRange(y0, y1, s.y0, s.y1, cy0, cy1))
            return;
        for (int ty = (cy0 - s.y0) / kTile; ty <= (cy1 - s.y0) / kTile; ++ty)
            for (int tx = (cx0 - s.x0) / kTile; tx <= (cx1 - s.x0) / kTile; ++tx)
                excludeInTile(ty * tilesX + tx, shape, cx0, cx1, cy0, cy1);
    }

private:
    static constexpr int kTile = 32;

    struct Tile {
        qint64 at = -1; // pixel index of the best candidate, -1 for none
        double c = kNoBest;
        bool dead = false;
    };

    static bool cutRange(double lo, double hi, int from, int to, int& a, int& b)
    {
        lo = std::max(std::ceil(lo), double(from));
        hi = std::min(std::floor(hi), double(to));
        if (!(lo <= hi))
            return false;
        a = int(lo);
        b = int(hi);
        return true;
    }

    int better(int a, int b) const
    {
        if (a < 0 || tiles[size_t(a)].at < 0)
            return b;
        if (b < 0 || tiles[size_t(b)].at < 0)
            return a;
        const Tile& ta = tiles[size_t(a)];
        const Tile& tb = tiles[size_t(b)];
        return ta.c > tb.c || (ta.c == tb.c && ta.at < tb.at) ? a : b;
    }

    void update(int t)
    {
        int i = (leaves + t) / 2;
        for (; i >= 1; i /= 2)
            tree[size_t(i)] = better(tree[size_t(2 * i)], tree[size_t(2 * i + 1)]);
    }

    void bounds(int t, int& x0, int& x1, int& y0, int& y1) const
    {
        x0 = s.x0 + (t % tilesX) * kTile;
        y0 = s.y0 + (t / tilesX) * kTile;
        x1 = int(std::min<qint64>(qint64(x0) + kTile - 1, s.x1));
        y1 = int(std::min<qint64>(qint64(y0) + kTile - 1, s.y1));
    }

    unsigned char& excludedAt(qint64 x, qint64 y) { return excluded[size_t((y - s.y0) * spanW + (x - s.x0))]; }

    void searchTile(int t)
    {
        int x0, x1, y0, y1;
        bounds(t, x0, x1, y0, y1);
        const double* v = src.values.constData();
        const bool* ok = src.valid.constData();
        Tile& tile = tiles[size_t(t)];
        tile.at = -1;
        tile.c = kNoBest;
        for (qint64 y = y0; y <= y1; ++y) {
            const unsigned char* ex = excluded.data() + (y - s.y0) * spanW;
            for (qint64 x = x0; x <= x1; ++x) {
                const qint64 i = x + y * src.width;
                if (!ok[i] || ex[x - s.x0])
                    continue;
                const double c = v[i] * sign;
                if (c > tile.c) {
                    tile.c = c;
                    tile.at = i;
                }
            }
        }
    }

    template <typename Shape>
    void excludeInTile(int t, const Shape& shape, int cx0, int cx1, int cy0, int cy1)
    {
        Tile& tile = tiles[size_t(t)];
        if (tile.dead)
            return;
        int x0, x1, y0, y1;
        bounds(t, x0, x1, y0, y1);
        if (shape.containsBox(x0, x1, y0, y1)) {
            tile.dead = true;
            tile.at = -1;
            update(t);
            return;
        }
        for (qint64 y = std::max(y0, cy0); y <= std::min(y1, cy1); ++y)
            for (qint64 x = std::max(x0, cx0); x <= std::min(x1, cx1); ++x)
                if (shape.contains(x, y))
                    excludedAt(x, y) = 1;
        if (tile.at >= 0 && excludedAt(tile.at % src.width, tile.at / src.width)) {
            searchTile(t);
            update(t);
        }
    }

    const TDData0& src;
    const Span s;
    const double sign;
    const qint64 spanW;
    const int tilesX, tilesY;
    std::vector<Tile> tiles;
    std::vector<unsigned char> excluded; // over the span
    int leaves = 1;
    std::vector<int> tree; // tile indices, the root at 1
};

} // namespace

QPoint findExtremeOutsideRadius(const TDData0& src, const QRectF& area, const QList<QPointF>& points,
                                double r2, double sign)
{
    QPoint at;
    findExtreme(
        src, area, sign, [&](qint64 x, qint64 y) { return excludedByRadius(x, y, points, r2); }, at);
    return at;
}

QPoint findExtremeOutsideRects(const TDData0& src, const QRectF& area, const QList<QRectF>& rects,
                               double sign)
{
    QPoint at;
    findExtreme(
        src, area, sign,
        [&](qint64 x, qint64 y) {
            return std::any_of(rects.begin(), rects.end(), [&](const QRectF& r) { return insideRect(x, y, r); });
        },
        at);
    return at;
}

void zeroFillValid(const TDData0& src, TDData0& r, const QRectF& area)
{
    const Span s = spanOf(area, src);
    const bool* ok = src.valid.constData();
    bool* outOk = r.valid.data();
    bool any = false;
    // The values of a fresh result are 0 already: only the flags change.
    for (qint64 y = s.y0; y <= s.y1; ++y)
        for (qint64 pos = s.x0 + y * src.width; pos <= s.x1 + y * src.width; ++pos) {
            outOk[pos] = outOk[pos] | ok[pos];
            any |= ok[pos];
        }
    // Recording 0 widens the bounds by 0, once as often as many times.
    if (any)
        r.widenBounds(0);
}

QRectF growPeakRect(const TDData0& src, const QRectF& area, QPoint peak, double factor)
{
    const Span s = spanOf(area, src);
    const qint64 px = peak.x(), py = peak.y();
    if (!s.contains(px, py))
        return QRectF(px, py, 0, 0);
    const double* v = src.values.constData();
    const double f = factor * v[px + py * src.width];
    const auto passes = [&](qint64 x, qint64 y) { return s.contains(x, y) && v[x + y * src.width] >= f; };
    qint64 left = px, right = px, top = py, bottom = py;
    while (passes(left, py))
        --left;
    while (passes(right, py))
        ++right;
    while (passes(px, top))
        --top;
    while (passes(px, bottom))
        ++bottom;
    return QRectF(left, top, right - left, bottom - top);
}

QList<QPointF> findPeaks(const TDData0& src, const QRectF& area, int num, double r2, double sign)
{
    QList<QPointF> points;
    if (num <= 0)
        return points;
    points.reserve(num);
    const Span span = spanOf(area, src);
    // A point that does not exclude itself excludes nothing: every search
    // finds the same pixel.
    if (!(0 < r2) || span.isEmpty()) {
        const QPointF p = findExtremeOutsideRadius(src, area, {}, r2, sign);
        points.fill(p, num);
        return points;
    }
    TiledPeakSearch search(src, span, sign);
    QPoint p;
    while (points.size() < num && search.best(p)) {
        points.append(p);
        search.exclude(Disk{p, r2});
    }
    // Once every pixel is used up each further search gives (0, 0).
    while (points.size() < num)
        points.append(QPointF(0, 0));
    return points;
}

QList<QRectF> findPeakAreas(const TDData0& src, const QRectF& area, int num, double sign)
{
    QList<QRectF> rects;
    if (num <= 0)
        return rects;
    rects.reserve(num);
    const Span span = spanOf(area, src);
    QPoint p(0, 0);
    if (!span.isEmpty()) {
        TiledPeakSearch search(src, span, sign);
        while (rects.size() < num && search.best(p)) {
            rects.append(growPeakRect(src, area, p, 0.05));
            search.exclude(Box{rects.last()});
        }
        p = QPoint(0, 0);
    }
    // Once no pixel is left each further search gives (0, 0), and what
    // grows around it excludes no pixel that is still a candidate.
    rects.insert(rects.size(), num - rects.size(), growPeakRect(src, area, p, 0.05));
    return rects;
}
