#pragma once
// Single points of two colours drawn on a premultiplied 32-bit picture with
// exactly the pixels a QPainter leaves when it draws them one by one, in
// order (source over, every point blended once), at a fraction of its cost
// per point. The points are sorted into bands of picture rows, keeping their
// order, so that each band is blended while it stays in the cache; image rows
// and picture bands are worked on by several threads.
#include "RowBands.h"

#include <QColor>
#include <QImage>

#include <vector>

class PointBlend {
public:
    PointBlend(const QColor& plain, const QColor& marked);

    // Visits every pixel (x, y) of a rows x cols image with
    // pointOf(x, y, px, py, marked), which returns whether the pixel gives a
    // point and then sets its picture position (inside img) and colour.
    // pointOf runs on several threads at once and must only read shared state.
    template <typename PointOf>
    void draw(QImage& img, int rows, int cols, PointOf pointOf);

private:
    void blendBands(QImage& img, int imageBands);

    quint32 colors[2];
    int bandShift = 0;
    int pictureBands = 1;
    // Per image band and picture band: y * stride + x, bit 31 for marked.
    std::vector<std::vector<quint32>> buckets;
};

template <typename PointOf>
void PointBlend::draw(QImage& img, int rows, int cols, PointOf pointOf)
{
    constexpr int kBandBytes = 1 << 17;
    // 32-bit rows are contiguous: y * stride + x indexes a pixel.
    const int stride = int(img.bytesPerLine() / 4);
    // Bands of 2^bandShift rows, about kBandBytes each.
    bandShift = 0;
    while ((qint64(img.bytesPerLine()) << (bandShift + 1)) <= kBandBytes)
        ++bandShift;
    pictureBands = ((img.height() - 1) >> bandShift) + 1;
    const int imageBands = rowBandCount(cols, rows);
    buckets.resize(size_t(imageBands) * pictureBands);
    for (std::vector<quint32>& b : buckets)
        b.clear();
    forRowBands(rows, imageBands, [&](int band, int y0, int y1) {
        std::vector<quint32>* own = buckets.data() + size_t(band) * pictureBands;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < cols; ++x) {
                int px, py;
                bool marked;
                if (pointOf(x, y, px, py, marked))
                    own[py >> bandShift].push_back(quint32(py * stride + px)
                                                 | (marked ? 0x80000000u : 0u));
            }
    });
    blendBands(img, imageBands);
}
