#pragma once
// Value-to-colour mapping of a colour bar, and the pixel buffers that images
// are rendered into.
#include <QImage>

// Image formats used by the displays: QImage::Format_RGB32 (4),
// Format_ARGB32 (5), Format_RGB888 (13) on the hot scale and
// Format_Grayscale8 (24) on the grey scale.
struct ColorBar0 {
    int format = 4;
    // Data range shown by the bar.
    double min = 0;
    double max = 1;
    // Handles, as fractions of that range; they stretch the scale.
    double lo = 0;
    double hi = 1;

    // Writes one pixel's bytes for a fraction of the data range at out and
    // returns the address just behind them: blue, green, red, 255 for
    // formats 4 and 5, red, green, blue for 13, one grey byte otherwise.
    unsigned char* colorBytes(double fraction, unsigned char* out, bool valid) const;

    // Renders n pixels of one row: pixel i gets the bytes colorBytes writes
    // for (values[i] - vmin) / (vmax - vmin) and valid[i] != 0. Returns the
    // address just behind the last pixel.
    unsigned char* colorRow(const double* values, const unsigned char* valid, int n,
                            double vmin, double vmax, unsigned char* out) const;
    unsigned char* colorRow(const double* values, const bool* valid, int n,
                            double vmin, double vmax, unsigned char* out) const
    {
        return colorRow(values, reinterpret_cast<const unsigned char*>(valid), n, vmin, vmax,
                        out);
    }
};

// 4 for formats 4 and 5, 3 for 13, 1 otherwise.
int bytesPerPixel(int format);
// n (>= 0) rounded up to the next multiple of 4: image rows are 32-bit aligned.
int roundUp4(int n);

// The bytes of height rows of roundUp4(width x bytesPerPixel) bytes; 0 when
// the size is not positive or a row does not fit an int.
qsizetype imageBufferBytes(int format, int width, int height);
// A zero-filled buffer of imageBufferBytes, owned by the caller (delete[]);
// null when that is 0 or the memory cannot be had.
unsigned char* newImageBuffer(int format, int width, int height);

// A new image of that size and format over buffer, without copying; null for
// a null buffer, a format other than 4, 5, 13 and 24 or a size QImage
// refuses. The caller owns both and keeps the buffer alive as long as the
// image. Copies of the image share the buffer too: nothing may keep a QImage
// copy of it past the next render (which frees or overwrites the buffer);
// take image->copy() to keep the picture.
QImage* newImage(int format, unsigned char* buffer, int width, int height);
