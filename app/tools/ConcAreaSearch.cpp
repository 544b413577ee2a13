#include "ConcAreaSearch.h"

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
        out[i] = ok[i] && (above ? d > 0 : d < 0);
    }
}

// out = 1 where all (erode) or any (dilate) of the 3 x 3 block of in is 1,
// inside the interior only; row is scratch of one padded row.
template <bool all>
void blockPass(const Masks& m, const unsigned char* in, unsigned char* out, std::vector<unsigned char>& rows)
{
    const qint64 s = m.stride;
    // Horizontal triples of every padded row, then vertical triples of those.
    rows.assign(size_t(s * (m.h + 2)), 0);
    for (qint64 y = 0; y < m.h + 2; ++y) {
        const unsigned char* r = in + y * s;
        unsigned char* o = rows.data() + y * s;
        for (qint64 x = 1; x <= m.w; ++x)
            o[x] = all ? (r[x - 1] & r[x] & r[x + 1]) : (r[x - 1] | r[x] | r[x + 1]);
    }
    for (qint64 y = 1; y <= m.h; ++y) {
        const unsigned char* a = rows.data() + (y - 1) * s;
        const unsigned char* b = a + s;
        const unsigned char* c = b + s;
        unsigned char* o = out + y * s;
        for (qint64 x = 1; x <= m.w; ++x)
            o[x] = all ? (a[x] & b[x] & c[x]) : (a[x] | b[x] | c[x]);
    }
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
    for (qint64 y = 0; y < m.h; ++y) {
        const qint64 from = (y + span.y0) * src.width + span.x0;
        unsigned char* out = m.bin.data() + m.at(0, y);
        if (sign > 0)
            binarise<true>(src.values.constData() + from, src.valid.constData() + from, m.w, t, out);
        else
            binarise<false>(src.values.constData() + from, src.valid.constData() + from, m.w, t, out);
    }
    std::vector<unsigned char> scratch;
    blockPass<true>(m, m.bin.data(), m.eroded.data(), scratch);
    blockPass<false>(m, m.eroded.data(), m.opened.data(), scratch);
    m.bin = {};
    m.eroded = {};

    // First pass: provisional labels (stored + 1, 0 for none) of the previous
    // and the current row, and each opened pixel's label in scan order.
    UnionFind labels;
    std::vector<int> pixelLabel;
    std::vector<int> prev(size_t(m.w + 2), 0), cur(size_t(m.w + 2), 0);
    for (qint64 y = 0; y < m.h; ++y) {
        const unsigned char* o = m.opened.data() + m.at(0, y);
        for (qint64 x = 0; x < m.w; ++x) {
            const size_t i = size_t(x + 1);
            if (!o[x]) {
                cur[i] = 0;
                continue;
            }
            const int around[4] = {prev[i - 1], prev[i], prev[i + 1], cur[i - 1]};
            int own = 0;
            for (int a : around) {
                if (!a)
                    continue;
                if (!own)
                    own = a;
                else if (a != own)
                    labels.unite(own - 1, a - 1);
            }
            if (!own)
                own = labels.add() + 1;
            cur[i] = own;
            pixelLabel.push_back(own - 1);
        }
        std::swap(prev, cur);
    }

    // Each label's pixels go to its root's area after those of the smaller
    // labels of the same root, in scan order within a label.
    const int nLabels = int(labels.parent.size());
    const size_t labelCount = size_t(nLabels);
    std::vector<int> areaOf(labelCount), count(labelCount, 0);
    int nAreas = 0;
    for (int k = 0; k < nLabels; ++k) {
        const int root = labels.find(k);
        areaOf[size_t(k)] = root == k ? nAreas++ : areaOf[size_t(root)];
    }
    for (int k : pixelLabel)
        ++count[size_t(k)];
    std::vector<qint64> areaStart(size_t(nAreas) + 1, 0);
    for (int k = 0; k < nLabels; ++k)
        areaStart[size_t(areaOf[size_t(k)]) + 1] += count[size_t(k)];
    for (int a = 0; a < nAreas; ++a)
        areaStart[size_t(a) + 1] += areaStart[size_t(a)];
    std::vector<qint64> next(areaStart.begin(), areaStart.end() - 1), labelStart(labelCount);
    for (int k = 0; k < nLabels; ++k) {
        labelStart[size_t(k)] = next[size_t(areaOf[size_t(k)])];
        next[size_t(areaOf[size_t(k)])] += count[size_t(k)];
    }
    std::vector<QPoint> placed(pixelLabel.size());
    size_t j = 0;
    for (qint64 y = 0; y < m.h; ++y) {
        const unsigned char* o = m.opened.data() + m.at(0, y);
        for (qint64 x = 0; x < m.w; ++x)
            if (o[x])
                placed[size_t(labelStart[size_t(pixelLabel[j++])]++)] =
                    QPoint(int(x + span.x0), int(y + span.y0));
    }

    result.resize(nAreas);
    for (int a = 0; a < nAreas; ++a) {
        ConcArea& area = result[a];
        area.points.reserve(areaStart[size_t(a) + 1] - areaStart[size_t(a)]);
        for (qint64 p = areaStart[size_t(a)]; p < areaStart[size_t(a) + 1]; ++p)
            area.addPoint(placed[size_t(p)].x(), placed[size_t(p)].y());
        area.calcAxes();
    }
    return result;
}
