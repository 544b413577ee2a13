/*
 * Builds small detector images with known pixels. The functions ending in Bytes compose a complete
 * file in memory, which writeFile() can put on disk; writeTiff() writes straight to disk through
 * libtiff, steered by a TiffLayout, and leaves the conversion of samples to putSample(). Pixel
 * counts are not compared with the stated sizes in the composed formats, so short or inconsistent
 * files can be made too.
 */
#pragma once
// Small detector files written byte by byte (HPK, CT slice, text matrix) or
// through libtiff, for the RawImg tests and as seeds of its fuzz targets.
#include <QByteArray>
#include <QList>
#include <QFile>
#include <QString>
#include <QtEndian>

#include <tiffio.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace fixtures {

// True only if the whole array was accepted; write() returns -1 on failure, which equals no size.
// An empty array gives an empty file and true.
inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// "IM", comment length, size, sensor offset, zeros up to byte 64, the comment,
// then little-endian pixels of 2 or 4 bytes.
inline QByteArray hpkBytes(int w, int h, const QByteArray& comment, const std::vector<quint32>& pixels,
                           int bytesPerPixel)
{
    // The zero fill covers the header bytes not set below, from byte 12 on.
    QByteArray b(64, '\0');
    b[0] = 'I';
    b[1] = 'M';
    // The reader needs this length to find the pixels, which start at 64 plus the comment size. It
    // is cut to 16 bits.
    qToLittleEndian<quint16>(quint16(comment.size()), b.data() + 2);
    qToLittleEndian<quint16>(quint16(w), b.data() + 4);
    qToLittleEndian<quint16>(quint16(h), b.data() + 6);
    qToLittleEndian<quint16>(7, b.data() + 8);
    qToLittleEndian<quint16>(9, b.data() + 10);
    b += comment;
    for (quint32 v : pixels) {
        char le[4];
        qToLittleEndian<quint32>(v, le);
        // The low bytes come first, so a prefix of the four is the value cut to size: 0x12345 in
        // two bytes is stored as 45 23, which reads back as 0x2345. bytesPerPixel must not exceed
        // 4.
        b.append(le, bytesPerPixel);
    }
    return b;
}

// The ranges are passed as text, so malformed numbers can be written as well.
inline QByteArray ctBytes(const QByteArray& x0, const QByteArray& x1, const QByteArray& y0, const QByteArray& y1,
                          const QList<QByteArray>& dataLines)
{
    QByteArray b = "#RILK-CTImg version 1\n";
    b += "# RANGE_X0 = " + x0 + "\n";
    // This key is in lower case unlike the other three, so a case-sensitive search would miss it.
    b += "# range_x1 = " + x1 + "\n";
    b += "# RANGE_Y0 = " + y0 + "\n";
    b += "# RANGE_Y1 = " + y1 + "\n";
    for (const QByteArray& line : dataLines)
        b += line + "\n";
    return b;
}

// X-NUM and Y-NUM are one more than the width and height.
inline QByteArray matrixBytes(const QByteArray& xNum, const QByteArray& yNum, const QList<double>& values)
{
    QByteArray b = "## 240301 matrix\n# comment\n";
    // An empty argument leaves the whole line out, which is not the same as a line without a
    // number.
    if (!xNum.isEmpty())
        b += "# X-NUM " + xNum + "\n";
    if (!yNum.isEmpty())
        b += "# Y-NUM " + yNum + "\n";
    int i = 0;
    for (double v : values) {
        // The indices wrap after seven values whatever X-NUM says: the ninth value, i = 8, is
        // written as 1, 1.
        b += QByteArray::number(i % 7) + ", " + QByteArray::number(i / 7) + ", " + QByteArray::number(v, 'g', 17)
            + "\n";
        ++i;
    }
    return b;
}

// The defaults give one page of 16-bit unsigned grey in little-endian strips. A tile side above 0
// makes rowsPerStrip irrelevant, and an exposure of exactly 0 is still written.
struct TiffLayout {
    quint16 bits = 16;
    quint16 format = SAMPLEFORMAT_UINT;
    quint16 spp = 1;
    quint16 photometric = PHOTOMETRIC_MINISBLACK;
    quint16 planar = PLANARCONFIG_CONTIG;
    quint16 compression = COMPRESSION_NONE;
    int tile = 0;                // tile side (a multiple of 16); 0 for strips
    bool bigEndian = false;
    double exposureSeconds = -1; // EXIF ExposureTime; none when negative
    int pages = 1;               // later pages hold the values plus 1
    quint32 rowsPerStrip = 2;
};

// One sample in the layout's type; 1-bit and 4-bit layouts get zero bytes.
inline void putSample(unsigned char* dst, const TiffLayout& l, double v)
{
    auto put = [dst](auto s) { std::memcpy(dst, &s, sizeof s); };
    if (l.format == SAMPLEFORMAT_IEEEFP)
        l.bits == 32 ? put(float(v)) : put(v);
    else if (l.format == SAMPLEFORMAT_INT)
        l.bits == 8 ? put(qint8(v)) : l.bits == 16 ? put(qint16(v)) : put(qint32(v));
    else if (l.bits == 8)
        put(quint8(v));
    else if (l.bits == 16)
        put(quint16(v));
    else if (l.bits == 32)
        put(quint32(v));
}

// Sample 0 is value(x, y); any further sample is 200.
inline bool writeTiff(const QString& path, int w, int h, const TiffLayout& l,
                      const std::function<double(int, int)>& value)
{
    TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), l.bigEndian ? "wb" : "wl");
    if (!tif)
        return false;
    const int bytes = l.bits >= 8 ? l.bits / 8 : 1;
    const bool separate = l.planar == PLANARCONFIG_SEPARATE;
    // With separate planes a buffer holds one sample per pixel and the plane loop supplies the
    // others.
    const int pixelSamples = separate ? 1 : l.spp;
    bool ok = true;
    for (int page = 0; page < l.pages && ok; ++page) {
        // TIFFWriteDirectory() starts the next page with fresh tags, so they are set again for
        // each page. Bit depth and sample count go before the colour map and extra samples, whose
        // sizes libtiff checks against them.
        TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, quint32(w));
        TIFFSetField(tif, TIFFTAG_IMAGELENGTH, quint32(h));
        TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, l.bits);
        TIFFSetField(tif, TIFFTAG_SAMPLEFORMAT, l.format);
        TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, l.spp);
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, l.photometric);
        TIFFSetField(tif, TIFFTAG_PLANARCONFIG, l.planar);
        TIFFSetField(tif, TIFFTAG_COMPRESSION, l.compression);
        if (l.spp == 2) {
            const quint16 alpha = EXTRASAMPLE_UNASSALPHA;
            TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, &alpha);
        }
        if (l.photometric == PHOTOMETRIC_PALETTE) {
            // One entry per possible pixel value, 256 for 8 bits; the same zeros serve as red,
            // green and blue.
            std::vector<quint16> map(size_t(1) << l.bits, 0);
            TIFFSetField(tif, TIFFTAG_COLORMAP, map.data(), map.data(), map.data());
        }
        if (l.exposureSeconds >= 0)
            TIFFSetField(tif, TIFFTAG_EXIFIFD, quint64(0));
        // The page index is added, so a pixel of 10 reads 12 on the third page, while further
        // samples stay at 200.
        auto sample = [&](int x, int y, int s) { return s == 0 ? value(x, y) + page : 200.0; };
        if (l.tile > 0) {
            TIFFSetField(tif, TIFFTAG_TILEWIDTH, quint32(l.tile));
            TIFFSetField(tif, TIFFTAG_TILELENGTH, quint32(l.tile));
            std::vector<unsigned char> buf(size_t(l.tile) * l.tile * pixelSamples * bytes);
            for (int plane = 0; plane < (separate ? l.spp : 1); ++plane)
                for (int ty = 0; ty < h; ty += l.tile)
                    for (int tx = 0; tx < w; tx += l.tile) {
                        // Tiles at the right and bottom edge are only partly filled; clearing
                        // keeps the previous tile's samples out of the padding.
                        std::fill(buf.begin(), buf.end(), 0);
                        for (int y = ty; y < std::min(h, ty + l.tile); ++y)
                            for (int x = tx; x < std::min(w, tx + l.tile); ++x)
                                for (int s = 0; s < pixelSamples; ++s)
                                    putSample(buf.data()
                                                  + ((size_t(y - ty) * l.tile + (x - tx)) * pixelSamples + s) * bytes,
                                              l, sample(x, y, separate ? plane : s));
                        ok = ok && TIFFWriteTile(tif, buf.data(), quint32(tx), quint32(ty), 0, quint16(plane)) >= 0;
                    }
        } else {
            TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, l.rowsPerStrip);
            // The scanline size follows from the tags, so they must be set by now.
            std::vector<unsigned char> buf(size_t(TIFFScanlineSize(tif)) + 8);
            for (int plane = 0; plane < (separate ? l.spp : 1); ++plane)
                for (int y = 0; y < h; ++y) {
                    std::fill(buf.begin(), buf.end(), 0);
                    if (l.bits >= 8)
                        for (int x = 0; x < w; ++x)
                            for (int s = 0; s < pixelSamples; ++s)
                                putSample(buf.data() + (size_t(x) * pixelSamples + s) * bytes, l,
                                          sample(x, y, separate ? plane : s));
                    ok = ok && TIFFWriteScanline(tif, buf.data(), quint32(y), quint16(plane)) == 1;
                }
        }
        ok = ok && TIFFWriteDirectory(tif);
    }
    if (ok && l.exposureSeconds >= 0) {
        uint64_t exifOffset = 0;
        // The order matters: the EXIF directory becomes the current one, is filled and written to
        // get its offset, and then page 0 is made current again to take that offset. TIFFClose()
        // writes the changed page directory.
        ok = TIFFCreateEXIFDirectory(tif) == 0 && TIFFSetField(tif, EXIFTAG_EXPOSURETIME, l.exposureSeconds)
            && TIFFWriteCustomDirectory(tif, &exifOffset) && TIFFSetDirectory(tif, 0)
            && TIFFSetField(tif, TIFFTAG_EXIFIFD, exifOffset);
    }
    TIFFClose(tif);
    return ok;
}

} // namespace fixtures
