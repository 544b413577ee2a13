#include "tools/PointBlend.h"

#include <QPainter>

namespace {

// x times a / 255 per 8-bit channel, rounded as the raster engine rounds.
quint32 byteMul(quint32 x, quint32 a)
{
    quint32 t = (x & 0xff00ff) * a;
    t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
    t &= 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = (x + ((x >> 8) & 0xff00ff) + 0x800080);
    x &= 0xff00ff00;
    return x | t;
}

// The premultiplied pixel a painter leaves when it draws one point of c on
// a transparent picture.
quint32 paintedPoint(const QColor& c)
{
    QImage one(1, 1, QImage::Format_ARGB32_Premultiplied);
    one.fill(Qt::transparent);
    QPainter p(&one);
    p.setPen(c);
    p.drawPoint(0, 0);
    p.end();
    return *reinterpret_cast<const quint32*>(one.constBits());
}

} // namespace

PointBlend::PointBlend(const QColor& plain, const QColor& marked)
    : colors{paintedPoint(plain), paintedPoint(marked)}
{
}

void PointBlend::blendBands(QImage& img, int imageBands)
{
    auto* pixels = reinterpret_cast<quint32*>(img.bits());
    const int threads = std::min(pictureBands, rowBandCount(img.width(), img.height()));
    forRowBands(pictureBands, threads, [&](int, int first, int end) {
        for (int k = first; k < end; ++k)
            for (int band = 0; band < imageBands; ++band)
                for (const quint32 e : buckets[size_t(band) * pictureBands + k]) {
                    const quint32 c = colors[e >> 31];
                    quint32& d = pixels[e & 0x7fffffff];
                    d = c + byteMul(d, 255 - (c >> 24));
                }
    });
}
