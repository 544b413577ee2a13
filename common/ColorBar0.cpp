/*
 * Turns data values into pixel bytes and sets up the buffers and QImages those bytes go into.
 * colorBytes maps one fraction and colorRow a whole row; both must use the same scale limits, or
 * the bar and its images would differ in colour. Both read tables that initColorTables must have
 * filled. Buffers and images share one row layout, padded to 32 bits.
 */
#include "ColorBar0.h"

#include "ColorTables.h"
#include "GridAlloc.h"

#include <QtEndian>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <new>

// With lo = 0.25 and hi = 0.75, fraction 0.5 gives t = 0.5 and hot entry 383. If lo equals hi,
// fractions above them get the top colour and all others entry 0; hi below lo reverses the scale.
unsigned char* ColorBar0::colorBytes(double fraction, unsigned char* out, bool valid) const
{
    // Clamped to the scale first: an infinite fraction is an end of the
    // scale, not a product beyond int. A NaN stays NaN and gets entry 0.
    double t = (fraction - lo) / (hi - lo);
    if (t < 0)
        t = 0;
    if (t > 1)
        t = 1;
    const unsigned char* p = colorLookupFor(format)(t, valid);
    switch (format) {
    case 4:
    case 5:
        out[0] = p[2];
        out[1] = p[1];
        out[2] = p[0];
        out[3] = 255;
        return out + 4;
    case 13:
        out[0] = p[0];
        out[1] = p[1];
        out[2] = p[2];
        return out + 3;
    default:
        out[0] = p[0];
        return out + 1;
    }
}

namespace {

// Pixels are rendered in chunks: first the scale indices (a branch-free loop
// the compiler vectorises), then the table lookups.
constexpr int kChunk = 512;

TARNIC_WIDE_LOOP void
scaleIndices(const double* v, const unsigned char* valid, int n, double vmin, double vspan,
             double lo, double hspan, double scale, double last, int invalidIndex, int* idx)
{
    for (int i = 0; i < n; ++i) {
        const double t = ((v[i] - vmin) / vspan - lo) / hspan;
        const int k = scaleIndex(t, scale, last);
        // The index is computed for invalid pixels too and then replaced, which keeps the loop
        // free of branches.
        idx[i] = valid[i] ? k : invalidIndex;
    }
}

void lookupBgra(const int* idx, int n, unsigned char* out)
{
    for (int i = 0; i < n; ++i)
        std::memcpy(out + 4 * i, hotBgra[idx[i]], 4);
}

void lookupRgb(const int* idx, int n, unsigned char* out)
{
    for (int i = 0; i < n; ++i)
        std::memcpy(out + 3 * i, hotRgb[idx[i]], 3);
}

// Eight grey bytes are gathered into one store.
void lookupGrey(const int* idx, int n, unsigned char* out)
{
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 bytes = 0;
        for (int k = 0; k < 8; ++k)
            bytes |= quint64(greyLevels[idx[i + k]]) << (8 * k);
        // The first pixel sits in the lowest byte, so a little-endian store puts it at out[i] on
        // any machine.
        qToLittleEndian(bytes, out + i);
    }
    for (; i < n; ++i)
        out[i] = greyLevels[idx[i]];
}

} // namespace

unsigned char* ColorBar0::colorRow(const double* values, const unsigned char* valid, int n,
                                   double vmin, double vmax, unsigned char* out) const
{
    const bool hot = format == 4 || format == 5 || format == 13;
    // These numbers match hotEntry and greyEntry. Grey 0.5 gives 128, and 1 gives 256, which last
    // cuts to 255 because entry 256 is the invalid grey.
    const double scale = hot ? 766.0 : 256.0;
    const double last = hot ? 766.0 : 255.0;
    const int invalidIndex = hot ? 767 : 256;
    const int bpp = bytesPerPixel(format);
    void (*lookup)(const int*, int, unsigned char*) =
        bpp == 4 ? lookupBgra : bpp == 3 ? lookupRgb : lookupGrey;
    int idx[kChunk];
    // n = 1200 runs as 512, 512 and 176 pixels; n = 0 writes nothing and returns out.
    for (int start = 0; start < n; start += kChunk) {
        const int m = std::min(kChunk, n - start);
        scaleIndices(values + start, valid + start, m, vmin, vmax - vmin, lo, hi - lo, scale,
                     last, invalidIndex, idx);
        lookup(idx, m, out);
        out += m * bpp;
    }
    return out;
}

int bytesPerPixel(int format)
{
    if (format == 4 || format == 5)
        return 4;
    return format == 13 ? 3 : 1;
}

int roundUp4(int n)
{
    return int((std::int64_t(n) + 3) / 4 * 4);
}

qsizetype imageBufferBytes(int format, int width, int height)
{
    if (width <= 0 || height <= 0)
        return 0;
    // Rounded in 64 bits, so an overlong row is caught by the next test before any narrowing. Five
    // pixels of format 13 need 15 bytes and take 16.
    const std::int64_t rowBytes = (std::int64_t(width) * bytesPerPixel(format) + 3) / 4 * 4;
    // Dividing the limit by height avoids a product that could itself overflow.
    if (rowBytes > INT_MAX || rowBytes > std::int64_t(PTRDIFF_MAX) / height)
        return 0;
    return qsizetype(rowBytes * height);
}

unsigned char* newImageBuffer(int format, int width, int height)
{
    const qsizetype bytes = imageBufferBytes(format, width, height);
    if (bytes == 0)
        return nullptr;
    return new (std::nothrow) unsigned char[std::size_t(bytes)]();
}

QImage* newImage(int format, unsigned char* buffer, int width, int height)
{
    if (!buffer || (format != 4 && format != 5 && format != 13 && format != 24))
        return nullptr;
    // The width product is formed in int; a size that newImageBuffer accepted keeps it in range.
    auto* image = new QImage(buffer, width, height, roundUp4(width * bytesPerPixel(format)),
                             static_cast<QImage::Format>(format));
    // QImage refuses sizes beyond its own limits.
    if (image->isNull()) {
        delete image;
        return nullptr;
    }
    return image;
}
