#pragma once
// The first page of a TIFF file read through libtiff as one number per pixel:
// 8, 16 or 32-bit integers and 32 or 64-bit floats, in strips or tiles, grey
// or grey with alpha (the alpha sample is dropped). libtiff's own messages go
// to the debug log.
#include <QString>

#include <cstdarg>
#include <cstdint>
#include <memory>

struct tiff;

class TiffReader {
public:
    // Opens the file; isOpen() tells whether libtiff could read its first page.
    explicit TiffReader(const QString& path);
    ~TiffReader();
    TiffReader(const TiffReader&) = delete;
    TiffReader& operator=(const TiffReader&) = delete;

    bool isOpen() const { return tif != nullptr; }
    // Why the page cannot be read as one number per pixel; empty when it can.
    const QString& layoutProblem() const { return problem; }
    // The last error libtiff reported on this file; empty when none.
    const QString& damage() const { return lastError; }

    int width() const { return w; }
    int height() const { return h; }
    qint64 scanlineSize() const { return scanBytes; }
    // EXIF ExposureTime in milliseconds, 100 when the file has none.
    double exposureMs() const { return exposure; }
    // Single unsigned 16-bit samples: rows can be kept as the file holds them.
    bool isUnsigned16() const;

    // Row y as width() samples; rows are read top to bottom. out of the 16-bit
    // form must hold scanlineSize() bytes and is only for isUnsigned16().
    bool readRow(int y, quint16* out);
    bool readRow(int y, double* out);

private:
    enum SampleKind { U8, U16, U32, I8, I16, I32, F32, F64 };

    static int recordError(tiff* t, void* self, const char* module, const char* fmt, va_list ap);
    static int recordWarning(tiff* t, void* self, const char* module, const char* fmt, va_list ap);
    void readExposure();
    QString checkLayout();
    QString checkStriles(quint16 compression) const;
    const unsigned char* rawRow(int y);
    bool loadBand(int tileRow);

    tiff* tif = nullptr;
    QString problem;
    QString lastError;
    qint64 fileSize = 0;
    // libtiff replaced the file's strip or tile positions with its own guess.
    bool strilesGuessed = false;
    int w = 0;
    int h = 0;
    qint64 scanBytes = 0;
    double exposure = 100;
    SampleKind kind = U16;
    int sampleBytes = 2;
    int stride = 1; // samples from one pixel to the next in a row read
    bool tiled = false;
    int tileW = 0;
    int tileH = 0;
    int bandTileRow = -1;
    // Left uninitialised: libtiff fills them, and a claimed size the file does
    // not hold then costs no memory.
    std::unique_ptr<unsigned char[]> scan;
    std::unique_ptr<unsigned char[]> tileBuf;
    size_t tileBytes = 0;
    std::unique_ptr<unsigned char[]> band;
};
