#pragma once
// The baseline of the TIFF benchmarks: open the file with libtiff, allocate one
// buffer and read every scan line into it, nothing else.
#include <QFile>
#include <QString>
#include <QtGlobal>

#include <tiffio.h>

#include <memory>

inline std::unique_ptr<quint16[]> readBareTiff16(const QString& path)
{
    TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "r");
    if (!tif)
        return nullptr;
    quint32 w = 0;
    quint32 h = 0;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
    std::unique_ptr<quint16[]> buffer(new quint16[size_t(w) * h]);
    for (quint32 y = 0; y < h; ++y)
        TIFFReadScanline(tif, buffer.get() + size_t(y) * w, y, 0);
    TIFFClose(tif);
    return buffer;
}
