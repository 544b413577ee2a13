/*
 * Opens a TIFF file, decides whether its first page can be delivered as one number per pixel, and
 * then hands out rows. The constructor does the deciding: it reads the exposure, returns to the
 * first directory and checks the layout, which also allocates the buffers, so rows may be read
 * only when isOpen() is true and layoutProblem() is empty. Strips are read a scanline at a time;
 * tiles are decoded into a band as high as one tile, from which the rows are served. Errors from
 * libtiff collect in lastError, and once it is set row reads fail.
 */
#include "TiffReader.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <tiffio.h>

#include <algorithm>
#include <cstring>

namespace {

// Frames of detectors reach 16k x 16k; anything claimed beyond is refused
// before a row is allocated.
constexpr quint32 kMaxSide = 1u << 20;
// 2^28 pixels is exactly 16384 x 16384; an image of the full kMaxSide width may therefore have at
// most 256 rows.
constexpr quint64 kMaxPixels = quint64(1) << 28;
// Applies both to one decoded tile and to a whole row of tiles.
constexpr quint64 kMaxBandBytes = quint64(1) << 28;
constexpr tmsize_t kMaxLibtiffAlloc = tmsize_t(256) << 20;

// Messages longer than 511 characters are cut. The call uses up ap, so a handler can format its
// message only once.
QString formatted(const char* fmt, va_list ap)
{
    char text[512];
    std::vsnprintf(text, sizeof text, fmt, ap);
    return QString::fromLocal8Bit(text);
}

void logError(const char* module, const char* fmt, va_list ap)
{
    qDebug().noquote() << "libtiff error" << (module ? module : "") << formatted(fmt, ap);
}

void logWarning(const char* module, const char* fmt, va_list ap)
{
    qDebug().noquote() << "libtiff warning" << (module ? module : "") << formatted(fmt, ap);
}

void routeLibtiffMessages()
{
    // The handlers are global to the process; the static initialiser installs them on the first
    // call only, however many readers are created.
    static const bool routed = (TIFFSetErrorHandler(logError), TIFFSetWarningHandler(logWarning), true);
    Q_UNUSED(routed);
}

// Takes the first sample of each pixel and steps over the rest: 16-bit grey with alpha has stride
// 2, so step is 4 and bytes 2 and 3 are skipped. memcpy is used because src need not be aligned
// for T.
template <typename T>
void convertRow(const unsigned char* src, int n, int stride, double* out)
{
    const size_t step = sizeof(T) * size_t(stride);
    for (int i = 0; i < n; ++i, src += step) {
        T v;
        std::memcpy(&v, src, sizeof(T));
        out[i] = double(v);
    }
}

} // namespace

TiffReader::TiffReader(const QString& path)
{
    routeLibtiffMessages();
    TIFFOpenOptions* opts = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetMaxSingleMemAlloc(opts, kMaxLibtiffAlloc);
    // Registered before opening, so errors met while the first directory is read already reach
    // lastError. libtiff keeps this pointer until the file is closed, so the object must stay
    // where it is.
    TIFFOpenOptionsSetErrorHandlerExtR(opts, recordError, this);
    TIFFOpenOptionsSetWarningHandlerExtR(opts, recordWarning, this);
    fileSize = QFileInfo(path).size();
    tif = TIFFOpenExt(QFile::encodeName(path).constData(), "r", opts);
    TIFFOpenOptionsFree(opts);
    if (!tif)
        return;
    // Must run before checkLayout(): it switches to the EXIF directory and back, and checkLayout()
    // needs the image's own tags and reports a failed return.
    readExposure();
    problem = checkLayout();
}

TiffReader::~TiffReader()
{
    if (tif)
        TIFFClose(tif);
}

int TiffReader::recordError(tiff*, void* self, const char* module, const char* fmt, va_list ap)
{
    QString text = formatted(fmt, ap);
    if (module && *module)
        text = QString("%1: %2").arg(module, text);
    static_cast<TiffReader*>(self)->lastError = text;
    return 0; // the program-wide handler writes it to the debug log
}

int TiffReader::recordWarning(tiff*, void* self, const char*, const char* fmt, va_list ap)
{
    // A tag of the wrong count or type is dropped, and the byte counts are
    // then derived from the image length: the pixels may not be in the file.
    const QString text = formatted(fmt, ap);
    static const char* const tags[] = {"StripOffsets", "StripByteCounts", "TileOffsets", "TileByteCounts"};
    // Matches the wording of libtiff's messages; a warning counts only if it has one of these
    // phrases and also names one of the four tags.
    const bool dropped = text.contains("ignor") || text.contains("calculating from imagelength");
    for (const char* tag : tags)
        if (dropped && text.contains(QLatin1String(tag)))
            static_cast<TiffReader*>(self)->strilesGuessed = true;
    return 0; // the program-wide handler writes it to the debug log
}

// ExposureTime is in seconds; a damaged EXIF directory only loses the exposure.
void TiffReader::readExposure()
{
    toff_t exifOffset = 0;
    if (!TIFFGetField(tif, TIFFTAG_EXIFIFD, &exifOffset))
        return;
    if (TIFFReadEXIFDirectory(tif, exifOffset)) {
        const TIFFField* field = TIFFFieldWithTag(tif, EXIFTAG_EXPOSURETIME);
        // TIFFGetField writes through the pointer in the size the field is declared with, so the
        // variable must match it. 0.25 seconds becomes 250.
        if (field && TIFFFieldSetGetSize(field) == sizeof(float)) {
            float seconds = 0;
            if (TIFFGetField(tif, EXIFTAG_EXPOSURETIME, &seconds))
                exposure = double(seconds) * 1000;
        } else if (field && TIFFFieldSetGetSize(field) == sizeof(double)) {
            double seconds = 0;
            if (TIFFGetField(tif, EXIFTAG_EXPOSURETIME, &seconds))
                exposure = seconds * 1000;
        }
    }
    // Forgets errors from the EXIF directory, which would otherwise make checkLayout() refuse the
    // image. An error while going back to directory 0 is kept, since no image tag can be read
    // then.
    lastError.clear();
    if (!TIFFSetDirectory(tif, 0) && lastError.isEmpty())
        lastError = "first image directory cannot be read again";
}

QString TiffReader::checkLayout()
{
    if (!lastError.isEmpty())
        return lastError;
    quint32 width = 0;
    quint32 height = 0;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height);
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide
        || quint64(width) * height > kMaxPixels)
        return QString("image size %1 x %2 out of range").arg(width).arg(height);
    // Set before checkStriles(), which works from h.
    w = int(width);
    h = int(height);

    quint16 spp = 1;
    quint16 bits = 1;
    quint16 format = SAMPLEFORMAT_UINT;
    quint16 photometric = PHOTOMETRIC_MINISBLACK;
    quint16 planar = PLANARCONFIG_CONTIG;
    quint16 compression = COMPRESSION_NONE;
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &spp);
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLEFORMAT, &format);
    TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
    // Has no default in libtiff; when the tag is absent the variable keeps MINISBLACK from above.
    TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric);

    // Palette samples are indices into a colour table, not intensities.
    if (photometric == PHOTOMETRIC_PALETTE)
        return "palette image";
    if (spp == 2) {
        quint16 extraCount = 0;
        quint16* extra = nullptr;
        TIFFGetFieldDefaulted(tif, TIFFTAG_EXTRASAMPLES, &extraCount, &extra);
        const bool alpha = extraCount == 1
            && (extra[0] == EXTRASAMPLE_ASSOCALPHA || extra[0] == EXTRASAMPLE_UNASSALPHA);
        if (!alpha)
            return "2 samples per pixel that are not grey and alpha";
    } else if (spp != 1) {
        return QString("%1 samples per pixel").arg(spp);
    }
    if (photometric != PHOTOMETRIC_MINISBLACK && photometric != PHOTOMETRIC_MINISWHITE)
        return QString("photometric interpretation %1").arg(photometric);
    // Samples of undefined format are read as unsigned integers. Only whole-byte widths pass here
    // and below, which keeps bits / 8 exact.
    if (format == SAMPLEFORMAT_UINT || format == SAMPLEFORMAT_VOID) {
        if (bits == 8)
            kind = U8;
        else if (bits == 16)
            kind = U16;
        else if (bits == 32)
            kind = U32;
        else
            return QString("%1 bits per integer sample").arg(bits);
    } else if (format == SAMPLEFORMAT_INT) {
        if (bits == 8)
            kind = I8;
        else if (bits == 16)
            kind = I16;
        else if (bits == 32)
            kind = I32;
        else
            return QString("%1 bits per integer sample").arg(bits);
    } else if (format == SAMPLEFORMAT_IEEEFP) {
        if (bits == 32)
            kind = F32;
        else if (bits == 64)
            kind = F64;
        else
            return QString("%1 bits per floating-point sample").arg(bits);
    } else {
        return QString("sample format %1").arg(format);
    }
    if (!TIFFIsCODECConfigured(compression))
        return QString("compression %1 not supported").arg(compression);
    const QString striles = checkStriles(compression);
    if (!striles.isEmpty())
        return striles;
    sampleBytes = bits / 8;
    // With separate planes a row holds samples of one plane only, so neighbouring pixels are one
    // sample apart even when there is alpha.
    stride = planar == PLANARCONFIG_CONTIG ? spp : 1;

    tiled = TIFFIsTiled(tif);
    if (tiled) {
        quint32 tw = 0;
        quint32 th = 0;
        TIFFGetField(tif, TIFFTAG_TILEWIDTH, &tw);
        TIFFGetField(tif, TIFFTAG_TILELENGTH, &th);
        const quint64 pixelBytes = quint64(sampleBytes) * stride;
        // Rounds up: a width of 1000 with 256-pixel tiles needs (1000 + 255) / 256 = 4 tiles. The
        // zero test matters because tw is checked only afterwards.
        const quint64 tilesAcross = tw ? (quint64(width) + tw - 1) / tw : 0;
        const quint64 rowsInBand = std::min<quint64>(th, height);
        if (tw == 0 || th == 0 || tw > kMaxSide || th > kMaxSide
            || quint64(tw) * th * pixelBytes > kMaxBandBytes
            || tilesAcross * tw * rowsInBand * pixelBytes > kMaxBandBytes)
            return QString("tile size %1 x %2 out of range").arg(tw).arg(th);
        tileW = int(tw);
        tileH = int(th);
        // The band keeps image columns only, without the padding of the last tile: 1000 16-bit
        // pixels take 2000 bytes, not the 2048 of four tiles.
        scanBytes = qint64(width) * qint64(pixelBytes);
        tileBytes = size_t(tw) * th * pixelBytes;
        tileBuf.reset(new unsigned char[tileBytes]);
        band.reset(new unsigned char[size_t(rowsInBand) * size_t(scanBytes)]);
    } else {
        scanBytes = TIFFScanlineSize64(tif);
        // convertRow() reads width pixels from this buffer, so a shorter scanline would take it
        // past the end.
        if (scanBytes < qint64(width) * sampleBytes * stride)
            return "scanline shorter than its pixels";
        scan.reset(new unsigned char[size_t(scanBytes)]);
    }
    // Any error libtiff reported during the checks also counts as a layout problem.
    return lastError;
}

// Every strip or tile must lie inside the file: uncompressed ones with the
// size their rows need, compressed ones with the byte count they claim.
QString TiffReader::checkStriles(quint16 compression) const
{
    const bool isTiled = TIFFIsTiled(tif);
    const char* what = isTiled ? "tile" : "strip";
    if (strilesGuessed)
        return QString("%1 offsets or byte counts unusable").arg(what);
    quint32 rowsPerStrip = quint32(h);
    TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
    // A missing tag defaults to a huge value, which becomes one strip of h rows; the lower bound
    // prevents a division by zero.
    rowsPerStrip = std::clamp<quint32>(rowsPerStrip, 1, quint32(h));
    const quint32 stripsPerPlane = (quint32(h) + rowsPerStrip - 1) / rowsPerStrip;
    const quint32 count = TIFFNumberOfStrips(tif);
    for (quint32 s = 0; s < count; ++s) {
        quint64 size = TIFFGetStrileByteCount(tif, s);
        if (compression == COMPRESSION_NONE) {
            // The modulo restarts the rows for each plane. With h 1000 and 300 rows per strip
            // there are 4 strips per plane: strip 3 starts at row 900 and has 100 rows, strip 4
            // starts again at row 0.
            const quint32 firstRow = (s % stripsPerPlane) * rowsPerStrip;
            size = isTiled ? quint64(TIFFTileSize64(tif))
                           : quint64(TIFFVStripSize64(tif, std::min(rowsPerStrip, quint32(h) - firstRow)));
        }
        const quint64 offset = TIFFGetStrileOffset(tif, s);
        // The first 8 bytes are the file's header, never pixels.
        if (size == 0 || offset < 8 || offset > quint64(fileSize) || size > quint64(fileSize) - offset)
            return QString("%1 %2 outside the file").arg(what).arg(s);
    }
    return QString();
}

bool TiffReader::isUnsigned16() const
{
    return kind == U16 && stride == 1;
}

// Decodes one row of tiles and lays them side by side in band, dropping the padding at the right
// and bottom edges. The last two arguments of TIFFComputeTile select the first plane, so separate
// alpha is never read.
bool TiffReader::loadBand(int tileRow)
{
    const int y0 = tileRow * tileH;
    const int rows = std::min(tileH, h - y0);
    const size_t pixelBytes = size_t(sampleBytes) * stride;
    const size_t tileRowBytes = size_t(tileW) * pixelBytes;
    for (int x0 = 0; x0 < w; x0 += tileW) {
        const quint32 tile = TIFFComputeTile(tif, quint32(x0), quint32(y0), 0, 0);
        if (TIFFReadEncodedTile(tif, tile, tileBuf.get(), tmsize_t(tileBytes)) != tmsize_t(tileBytes))
            return false;
        // For a width of 1000 and 256-pixel tiles, the last tile starts at 768 and gives 232
        // columns.
        const size_t copyBytes = size_t(std::min(tileW, w - x0)) * pixelBytes;
        for (int r = 0; r < rows; ++r)
            std::memcpy(band.get() + size_t(r) * size_t(scanBytes) + size_t(x0) * pixelBytes,
                        tileBuf.get() + size_t(r) * tileRowBytes, copyBytes);
    }
    bandTileRow = tileRow;
    return true;
}

// Returns a pointer into scan or band that holds until the next call, or null on failure. Reading
// top to bottom decodes each tile row once; jumping between tile rows decodes again.
const unsigned char* TiffReader::rawRow(int y)
{
    if (!tiled)
        return TIFFReadScanline(tif, scan.get(), quint32(y), 0) == 1 ? scan.get() : nullptr;
    const int tileRow = y / tileH;
    if (tileRow != bandTileRow && !loadBand(tileRow))
        return nullptr;
    // With tiles 256 high, y 300 lies in tile row 1 at band row 44.
    return band.get() + size_t(y - tileRow * tileH) * size_t(scanBytes);
}

bool TiffReader::readRow(int y, quint16* out)
{
    // libtiff writes the full scanline straight into out, hence the scanlineSize() requirement;
    // the tiled path copies just the w samples.
    if (!tiled)
        return TIFFReadScanline(tif, out, quint32(y), 0) == 1 && lastError.isEmpty();
    const unsigned char* raw = rawRow(y);
    if (raw)
        std::memcpy(out, raw, size_t(w) * sizeof(quint16));
    return raw && lastError.isEmpty();
}

bool TiffReader::readRow(int y, double* out)
{
    const unsigned char* raw = rawRow(y);
    // lastError is not cleared between rows, so one reported error also fails the rows after it,
    // even if libtiff returned data.
    if (!raw || !lastError.isEmpty())
        return false;
    // out must hold w doubles. Integers up to 32 bits and floats convert exactly.
    switch (kind) {
    case U8: convertRow<quint8>(raw, w, stride, out); break;
    case U16: convertRow<quint16>(raw, w, stride, out); break;
    case U32: convertRow<quint32>(raw, w, stride, out); break;
    case I8: convertRow<qint8>(raw, w, stride, out); break;
    case I16: convertRow<qint16>(raw, w, stride, out); break;
    case I32: convertRow<qint32>(raw, w, stride, out); break;
    case F32: convertRow<float>(raw, w, stride, out); break;
    case F64: convertRow<double>(raw, w, stride, out); break;
    }
    return true;
}
