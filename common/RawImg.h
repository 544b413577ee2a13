#pragma once
// One image as read from a detector, CT, matrix, 2dData or picture file, kept
// in the file's own sample type until an image entry converts it.
#include <QByteArray>
#include <QString>

#include <cfloat>
#include <memory>
#include <vector>

// Storage of the rows; the element type of a row follows from it.
enum RawImgType {
    RAW_TIFF = 0,        // unsigned 16-bit
    RAW_HPK16 = 1,       // unsigned 16-bit
    RAW_HPK32 = 2,       // unsigned 32-bit
    RAW_CT = 3,          // float
    RAW_2DDATA = 4,      // double
    RAW_PICTURE = 5,     // double
    RAW_MATRIX = 6,      // double
    RAW_NONE = 7,        // nothing read
    RAW_TIFF_DOUBLE = 8, // TIFF of any other sample layout, converted to double
};

class RawImg {
public:
    // Reads the file chosen by its first bytes; false leaves no rows and type RAW_NONE.
    bool load(const QString& path);
    // The sample at (x - originX, y - originY) as a double; 0 outside the image,
    // on a row the file did not supply and for RAW_NONE.
    double value(int x, int y) const;
    void clear();

    QString fileName;
    qint16 sampleBytes = 2; // bytes per pixel of an HPK file
    int width = 0;
    int height = 0;
    int offsetX = 0; // position on the camera sensor (HPK header)
    int offsetY = 0;
    int scanlineSize = 0; // bytes of a TIFF row buffer
    double min = DBL_MAX;
    double max = -DBL_MAX;
    // Top row first, element type by type; a text matrix may keep more rows
    // than height. The memory lies in rowBlocks.
    std::vector<unsigned char*> rows;
    double exposure = 100; // milliseconds
    int originX = 0;
    int originY = 0;
    int type = RAW_NONE;

private:
    // A new row at the end, from the current block or a new one sized for at
    // most rowsLeft rows (this one included).
    template <typename T>
    T* appendRow(size_t bytes, size_t rowsLeft);
    template <typename T>
    void widenByRow(const T* s, int n);
    void widen(double v);

    bool readTiff(const QString& path);
    qint64 readHpkHeader(const QString& path);
    bool readHpk(const QString& path);
    bool readCt(const QString& path);
    bool read2dData(const QString& path);
    bool readPicture(const QString& path);
    bool readTextMatrix(const QString& path);

    std::vector<std::unique_ptr<unsigned char[]>> rowBlocks;
    unsigned char* blockNext = nullptr;
    size_t blockLeft = 0;
};

// The bytes after the first occurrence of key up to the next delimiter (searched
// from the key's start) or the end, as UTF-8; defaultValue when key is absent.
QString hpkHeaderValue(const QByteArray& text, const QString& key, char delimiter,
                       const QString& defaultValue);
