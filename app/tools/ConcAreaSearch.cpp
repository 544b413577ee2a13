#include "ConcAreaSearch.h"

#include "RowBands.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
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

// The labelling of the rows [y0, y1) of the opened mask on its own. Its
// first local labels, the row labels, stand for the opened pixels of row
// y0 - 1 (one each, left to right), so that every pixel takes the same
// neighbour as in one scan from the top; its own labels follow.
struct BandLabels {
    UnionFind labels;
    int rowLabels = 0;
    std::vector<int> rowLabelX;      // the column of each row label
    std::vector<qint64> count;    // pixels per local label
    std::vector<int> pixelLabel;  // local label of each pixel, in scan order
    std::vector<QPoint> pixelAt;  // and its position
    std::vector<int> lastRow;     // local label + 1 (0 none) per padded column of row y1 - 1
    std::vector<int> global;      // label of the whole scan per local label
    std::vector<QPoint*> next;    // where a local label's next pixel goes

    void label(const Masks& m, qint64 y0, qint64 y1, const InteriorSpan& span)
    {
        std::vector<int> prev(size_t(m.w + 2), 0), cur(size_t(m.w + 2), 0);
        if (y0 > 0) {
            const unsigned char* o = m.opened.data() + m.at(0, y0 - 1);
            for (qint64 x = 0; x < m.w; ++x)
                if (o[x]) {
                    prev[size_t(x + 1)] = labels.add() + 1;
                    rowLabelX.push_back(int(x));
                }
            rowLabels = int(rowLabelX.size());
            count.assign(size_t(rowLabels), 0);
        }
        const size_t opened = size_t(std::count(m.opened.begin() + qint64(m.at(-1, y0)),
                                                m.opened.begin() + qint64(m.at(-1, y1)), 1));
        pixelLabel.reserve(opened);
        pixelAt.reserve(opened);
        for (qint64 y = y0; y < y1; ++y) {
            const unsigned char* o = m.opened.data() + m.at(0, y);
            for (qint64 x = 0; x < m.w; ++x) {
                const size_t i = size_t(x + 1);
                if (!o[x]) {
                    cur[i] = 0;
                    continue;
                }
                // The first labelled of up-left, up, up-right and left.
                // Labels of neighbours that touch each other are united
                // already, here or (row labels) in the band above: up with
                // all three others, up-left with left. Only up-right may
                // still need joining to up-left or left.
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
        lastRow = std::move(prev);
    }

    // Sets where each local label's pixels start: at first(label) after the
    // taken ones, which this band's pixels then add to. Row labels that
    // stand for one label share one place, so its pixels stay in scan order.
    template <typename First>
    void placeAfter(std::vector<qint64>& taken, First first)
    {
        next.assign(global.size(), nullptr);
        canon.resize(global.size());
        std::unordered_map<int, size_t> firstRowLabel;
        for (size_t k = 0; k < global.size(); ++k) {
            const int g = global[k];
            canon[k] = k < size_t(rowLabels) ? firstRowLabel.emplace(g, k).first->second : k;
            if (!count[k])
                continue;
            QPoint* start = first(g);
            if (!start)
                continue; // an area left out
            QPoint*& at = next[canon[k]];
            if (!at)
                at = start + taken[size_t(g)];
            taken[size_t(g)] += count[k];
        }
    }

    void place()
    {
        for (size_t j = 0; j < pixelAt.size(); ++j)
            if (QPoint*& at = next[canon[size_t(pixelLabel[j])]])
                *at++ = pixelAt[j];
    }

private:
    std::vector<size_t> canon; // the local label whose place a local label uses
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

QList<ConcArea> findConcAreas(const TDData0& src, const QRectF& area, double t, double sign, int minArea)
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

    // Labelling in bands of rows, each with labels of its own (BandLabels),
    // then put together in band order.
    std::vector<BandLabels> parts(static_cast<size_t>(bands));
    forRowBands(int(m.h), bands, [&](int band, int y0, int y1) { parts[size_t(band)].label(m, y0, y1, span); });
    m.opened = {};

    // The labels of the one scan: a band's own labels follow those of the
    // bands above it, in their order, and a row label is the label of the
    // pixel it stands for. Then every band's unions, over all labels.
    UnionFind labels;
    for (size_t b = 0; b < parts.size(); ++b) {
        BandLabels& part = parts[b];
        part.global.resize(part.labels.parent.size());
        for (int k = 0; k < part.rowLabels; ++k) {
            const BandLabels& above = parts[b - 1];
            part.global[size_t(k)] = above.global[size_t(above.lastRow[size_t(part.rowLabelX[size_t(k)]) + 1] - 1)];
        }
        for (size_t k = size_t(part.rowLabels); k < part.global.size(); ++k)
            part.global[k] = labels.add();
    }
    for (BandLabels& part : parts)
        for (int k = 0; k < int(part.global.size()); ++k)
            labels.unite(part.global[size_t(k)], part.global[size_t(part.labels.find(k))]);

    // Each label's pixels go to its root's area after those of the smaller
    // labels of the same root, in scan order within a label.
    const int nLabels = int(labels.parent.size());
    std::vector<qint64> count(size_t(nLabels), 0);
    for (const BandLabels& part : parts)
        for (size_t k = 0; k < part.count.size(); ++k)
            count[size_t(part.global[k])] += part.count[k];
    std::vector<int> areaOf(static_cast<size_t>(nLabels));
    int nAreas = 0;
    for (int k = 0; k < nLabels; ++k) {
        const int root = labels.find(k);
        areaOf[size_t(k)] = root == k ? nAreas++ : areaOf[size_t(root)];
    }
    std::vector<qint64> size(size_t(nAreas), 0), labelOffset(static_cast<size_t>(nLabels));
    for (int k = 0; k < nLabels; ++k) {
        qint64& filled = size[size_t(areaOf[size_t(k)])];
        labelOffset[size_t(k)] = filled;
        filled += count[size_t(k)];
    }

    // Areas too small to keep are left out before they are built.
    std::vector<int> kept(size_t(nAreas), -1);
    int nKept = 0;
    for (int a = 0; a < nAreas; ++a)
        if (minArea <= 0 || size[size_t(a)] >= minArea)
            kept[size_t(a)] = nKept++;

    // The areas are independent of each other from here on.
    result.resize(nKept);
    ConcArea* areas = result.data();
    const int areaBands = bandCount(nKept, 4096);
    forRowBands(nAreas, areaBands, [&](int, int a0, int a1) {
        for (int a = a0; a < a1; ++a)
            if (kept[size_t(a)] >= 0)
                areas[kept[size_t(a)]].points.resize(size[size_t(a)]);
    });
    // Each band writes its pixels of a label after those of the bands above.
    std::vector<qint64> taken(size_t(nLabels), 0);
    for (BandLabels& part : parts)
        part.placeAfter(taken, [&](int g) {
            const int a = kept[size_t(areaOf[size_t(g)])];
            return a < 0 ? nullptr : areas[a].points.data() + labelOffset[size_t(g)];
        });
    forRowBands(int(parts.size()), int(parts.size()), [&](int band, int, int) { parts[size_t(band)].place(); });
    forRowBands(nKept, areaBands, [&](int, int a0, int a1) {
        for (int a = a0; a < a1; ++a)
            fillArea(areas[a]);
    });
    return result;
}
