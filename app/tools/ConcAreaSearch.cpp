#include "ConcAreaSearch.h"

#include "RowBands.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

bool cutInterior(double first, double last, int size, int& from, int& to)
{
    first = std::trunc(first);
    last = std::trunc(last);
    if (!(first == first) || !(last == last) || size < 3)
        return false;
    first = std::max(first, 1.0);
    last = std::min(last, double(size) - 2);
    if (last < first)
        return false;
    from = int(first);
    to = int(last);
    return true;
}

// Masks over the interior with a border of one zero pixel on every side.
struct Masks {
    qint64 w, h; // interior size
    qint64 stride;
    std::vector<unsigned char> bin, eroded, opened;

    Masks(qint64 w, qint64 h)
        : w(w), h(h), stride(w + 2), bin(size_t(stride * (h + 2)), 0), eroded(bin.size(), 0),
          opened(bin.size(), 0)
    {
    }
    size_t at(qint64 x, qint64 y) const { return size_t((y + 1) * stride + x + 1); }
};

template <bool above>
void binarise(const double* v, const bool* ok, qint64 n, double t, unsigned char* out)
{
    // (v - t) * sign > 0 with the sign's branch taken out of the loop; NaN
    // passes neither way.
    for (qint64 i = 0; i < n; ++i) {
        const double d = v[i] - t;
        out[i] = ok[i] & (above ? d > 0 : d < 0);
    }
}

// Row y of out = 1 where all (erode) or any (dilate) of the 3 x 3 block of
// in is 1; the padding around the interior reads as 0.
template <bool all>
void blockRow(const Masks& m, const unsigned char* in, unsigned char* out, qint64 y)
{
    const qint64 s = m.stride;
    const unsigned char* a = in + m.at(0, y - 1);
    const unsigned char* b = a + s;
    const unsigned char* c = b + s;
    unsigned char* o = out + m.at(0, y);
    for (qint64 x = 0; x < m.w; ++x) {
        if (all)
            o[x] = a[x - 1] & a[x] & a[x + 1] & b[x - 1] & b[x] & b[x + 1] & c[x - 1] & c[x] & c[x + 1];
        else
            o[x] = a[x - 1] | a[x] | a[x + 1] | b[x - 1] | b[x] | b[x + 1] | c[x - 1] | c[x] | c[x + 1];
    }
}

// The count, sums and box of an area holding its points, as adding the
// points one by one gives them, and its axes.
void fillArea(ConcArea& area)
{
    const QPoint* first = area.points.constData();
    const QPoint* last = first + area.points.size();
    area.n = int(area.points.size());
    // Wrapping sums, as adding the points one by one gives them.
    quint64 sx = 0, sy = 0, sxx = 0, sxy = 0, syy = 0;
    for (const QPoint* p = first; p != last; ++p) {
        const quint64 x = quint64(qint64(p->x())), y = quint64(qint64(p->y()));
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
        syy += y * y;
        area.minX = std::min(area.minX, p->x());
        area.maxX = std::max(area.maxX, p->x());
        area.minY = std::min(area.minY, p->y());
        area.maxY = std::max(area.maxY, p->y());
    }
    area.sumX = qint64(sx);
    area.sumY = qint64(sy);
    area.sumXX = qint64(sxx);
    area.sumXY = qint64(sxy);
    area.sumYY = qint64(syy);
    area.calcAxes();
}

struct UnionFind {
    std::vector<int> parent;

    int add()
    {
        parent.push_back(int(parent.size()));
        return parent.back();
    }
    int find(int k)
    {
        while (parent[size_t(k)] != k) {
            parent[size_t(k)] = parent[size_t(parent[size_t(k)])];
            k = parent[size_t(k)];
        }
        return k;
    }
    // The larger root's parent becomes the smaller root, so a set's root is
    // its smallest label; halving the paths changes no root.
    void unite(int a, int b)
    {
        a = find(a);
        b = find(b);
        if (a < b)
            parent[size_t(b)] = a;
        else if (b < a)
            parent[size_t(a)] = b;
    }
};

} // namespace

InteriorSpan interiorSpan(const QRectF& area, int width, int height)
{
    InteriorSpan s;
    if (!cutInterior(area.x() + 1, area.x() + area.width() - 1, width, s.x0, s.x1)
        || !cutInterior(area.y() + 1, area.y() + area.height() - 1, height, s.y0, s.y1))
        return InteriorSpan();
    return s;
}

QList<ConcArea> findConcAreas(const TDData0& src, const QRectF& area, double t, double sign)
{
    QList<ConcArea> result;
    const InteriorSpan span = interiorSpan(area, src.width, src.height);
    if (span.isEmpty())
        return result;
    Masks m(qint64(span.x1) - span.x0 + 1, qint64(span.y1) - span.y0 + 1);
    // Each stage reads only the finished mask of the stage before, so its
    // rows are worked in bands on several threads.
    const int bands = rowBandCount(int(m.w), int(m.h));
    forRowBands(int(m.h), bands, [&](int, int y0, int y1) {
        for (qint64 y = y0; y < y1; ++y) {
            const qint64 from = (y + span.y0) * src.width + span.x0;
            unsigned char* out = m.bin.data() + m.at(0, y);
            if (sign > 0)
                binarise<true>(src.values.constData() + from, src.valid.constData() + from, m.w, t, out);
            else
                binarise<false>(src.values.constData() + from, src.valid.constData() + from, m.w, t, out);
        }
    });
    forRowBands(int(m.h), bands, [&](int, int y0, int y1) {
        for (qint64 y = y0; y < y1; ++y)
            blockRow<true>(m, m.bin.data(), m.eroded.data(), y);
    });
    forRowBands(int(m.h), bands, [&](int, int y0, int y1) {
        for (qint64 y = y0; y < y1; ++y)
            blockRow<false>(m, m.eroded.data(), m.opened.data(), y);
    });
    m.bin = {};
    m.eroded = {};

    // First pass: provisional labels (stored + 1, 0 for none) of the previous
    // and the current row, each label's pixel count, and each opened pixel's
    // label and position in scan order.
    UnionFind labels;
    std::vector<int> count;
    std::vector<int> pixelLabel;
    std::vector<QPoint> pixelAt;
    const size_t opened = size_t(std::count(m.opened.begin(), m.opened.end(), 1));
    pixelLabel.reserve(opened);
    pixelAt.reserve(opened);
    std::vector<int> prev(size_t(m.w + 2), 0), cur(size_t(m.w + 2), 0);
    for (qint64 y = 0; y < m.h; ++y) {
        const unsigned char* o = m.opened.data() + m.at(0, y);
        for (qint64 x = 0; x < m.w; ++x) {
            const size_t i = size_t(x + 1);
            if (!o[x]) {
                cur[i] = 0;
                continue;
            }
            // The first labelled of up-left, up, up-right and left. Labels of
            // neighbours that touch each other are already united: up with
            // all three others, up-left with left. Only up-right may still
            // need joining to up-left or left.
            const int ul = prev[i - 1], u = prev[i], ur = prev[i + 1], l = cur[i - 1];
            int own = 0;
            if (u) {
                own = ul ? ul : u;
            } else if (ul) {
                own = ul;
                if (ur && ur != ul)
                    labels.unite(ul - 1, ur - 1);
            } else if (ur) {
                own = ur;
                if (l && l != ur)
                    labels.unite(ur - 1, l - 1);
            } else {
                own = l;
            }
            if (!own) {
                own = labels.add() + 1;
                count.push_back(0);
            }
            cur[i] = own;
            ++count[size_t(own - 1)];
            pixelLabel.push_back(own - 1);
            pixelAt.emplace_back(int(x + span.x0), int(y + span.y0));
        }
        std::swap(prev, cur);
    }
    m.opened = {};

    // Each label's pixels go to its root's area after those of the smaller
    // labels of the same root, in scan order within a label.
    const int nLabels = int(labels.parent.size());
    std::vector<int> areaOf{};
    areaOf.resize(size_t(nLabels));
    int nAreas = 0;
    for (int k = 0; k < nLabels; ++k) {
        const int root = labels.find(k);
        areaOf[size_t(k)] = root == k ? nAreas++ : areaOf[size_t(root)];
    }
    std::vector<qint64> size(size_t(nAreas), 0), labelOffset{};
    labelOffset.resize(size_t(nLabels));
    for (int k = 0; k < nLabels; ++k) {
        qint64& filled = size[size_t(areaOf[size_t(k)])];
        labelOffset[size_t(k)] = filled;
        filled += count[size_t(k)];
    }

    // The areas are independent of each other from here on, apart from the
    // one pass that hands out the pixels.
    result.resize(nAreas);
    ConcArea* areas = result.data();
    const int areaBands = nAreas < 4096 ? 1 : std::clamp(bands, 1, 8);
    forRowBands(nAreas, areaBands, [&](int, int a0, int a1) {
        for (int a = a0; a < a1; ++a)
            areas[a].points.resize(size[size_t(a)]);
    });
    std::vector<QPoint*> next{};
    next.resize(size_t(nLabels));
    for (int k = 0; k < nLabels; ++k)
        next[size_t(k)] = areas[areaOf[size_t(k)]].points.data() + labelOffset[size_t(k)];
    for (size_t j = 0; j < pixelAt.size(); ++j)
        *next[size_t(pixelLabel[j])]++ = pixelAt[j];
    forRowBands(nAreas, areaBands, [&](int, int a0, int a1) {
        for (int a = a0; a < a1; ++a)
            fillArea(areas[a]);
    });
    return result;
}
