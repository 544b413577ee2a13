/*
 * Loads one image file into memory, keeping samples in a type close to the file's own, and reads
 * them back as doubles. load picks a reader from the first bytes of the file; the reader sets the
 * size and type, then adds rows from the top down through appendRow, which carves them out of
 * larger blocks. The running min and max are widened on the way, except for 2dData, whose range
 * comes ready made. value casts a row by type, so type and the element size used in appendRow must
 * change together. When a reader fails, load drops whatever it had stored.
 */
#include "RawImg.h"

#include "TDData.h"
#include "TDDataFile.h"
#include "TextUtils.h"
#include "TiffReader.h"

#include <QDebug>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QtEndian>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <climits>
#include <cstring>

namespace {

// The comment text of an HPK file starts at this offset, and the pixels start right after the
// comment.
constexpr qint64 kHpkDataStart = 64;
// Rows are allocated in blocks of at most this size, so a claimed size that the
// file does not hold costs no more than one block.
constexpr size_t kMaxBlockBytes = size_t(64) << 20;

// Text of a CT slice or a text matrix, mapped when the system allows it.
class TextFile {
public:
    // begin and end point into the mapping or into bytes, so they hold only as long as this object
    // lives. An empty file is not mapped; it goes through readAll and gives an empty range, on
    // which nextLine returns false at once.
    bool open(const QString& path)
    {
        file.setFileName(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        const qint64 size = file.size();
        const uchar* mapped = size > 0 ? file.map(0, size) : nullptr;
        if (mapped) {
            begin = reinterpret_cast<const char*>(mapped);
            end = begin + size;
        } else {
            bytes = file.readAll();
            begin = bytes.constData();
            end = begin + bytes.size();
        }
        return true;
    }
    QFile file;
    QByteArray bytes;
    const char* begin = nullptr;
    const char* end = nullptr;
};

// One line from p, without its LF (and CR); p moves past it. A text that ends
// with an LF has no further, empty line.
struct Line {
    const char* begin;
    const char* end;
};

// An empty line in the middle of the text is still a line: it comes back as an empty range with
// the result true. "a\r\n\nb" yields "a", "" and "b".
bool nextLine(const char*& p, const char* end, Line& line)
{
    if (p >= end)
        return false;
    const char* lf = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
    line.begin = p;
    line.end = lf ? lf : end;
    p = lf ? lf + 1 : end;
    // The comparison with begin keeps line.end[-1] inside the line when the line is empty.
    if (line.end > line.begin && line.end[-1] == '\r')
        --line.end;
    return true;
}

QString lineText(const Line& line)
{
    return QString::fromUtf8(line.begin, qsizetype(line.end - line.begin));
}

inline bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// Text matrices also separate their words with commas.
template <bool CommaSeparates>
inline bool isSeparator(char c)
{
    return isBlank(c) || (CommaSeparates && c == ',');
}

// A whole word as a number, 0 when it is not one (as QString::toDouble reads it)
// or not finite, as finiteNumber has it; this one reads bytes without a copy.
double wordValue(const char* b, const char* e)
{
    // std::from_chars takes a minus sign but no plus, so the plus is skipped here. Without the
    // second test "+-5" would then be read as -5.
    if (b < e && *b == '+') {
        ++b;
        if (b < e && *b == '-')
            return 0;
    }
    double v = 0;
    const std::from_chars_result r = std::from_chars(b, e, v);
    // The pointer must have reached the end of the word, so "12abc" gives 0 and not 12. "1e999"
    // fails with a range error, while "inf" and "nan" parse and are stopped by isfinite.
    return r.ec == std::errc() && r.ptr == e && std::isfinite(v) ? v : 0;
}

// The third word of a line as a number; 0 when the line has fewer words.
template <bool CommaSeparates>
double thirdWordValue(const char* p, const char* e)
{
    // Words count from 0 and a run of separators counts as one, so both "3 4 0.5" and, with
    // commas, "3,,4, 0.5" give 0.5.
    for (int word = 0;; ++word) {
        while (p < e && isSeparator<CommaSeparates>(*p))
            ++p;
        if (p == e)
            return 0;
        const char* start = p;
        while (p < e && !isSeparator<CommaSeparates>(*p))
            ++p;
        if (word == 2)
            return wordValue(start, p);
    }
}

// Smallest and largest of n > 0 samples. Baseline x86-64 compares only signed
// 16-bit lanes, so the samples are shifted by 0x8000 into signed order; the
// AVX2 clone takes twice the lanes where the processor has them.
__attribute__((target_clones("avx2", "default"))) void rangeOf16(const quint16* s, int n, quint16& lo,
                                                                   quint16& hi)
{
    qint16 l = SHRT_MAX;
    qint16 h = SHRT_MIN;
    for (int i = 0; i < n; ++i) {
        // 0 becomes -32768 and 65535 becomes 32767, so signed comparison orders the shifted
        // samples as unsigned comparison orders the originals.
        const qint16 v = qint16(s[i] ^ 0x8000);
        l = std::min(l, v);
        h = std::max(h, v);
    }
    // The same XOR undoes the shift.
    lo = quint16(l) ^ 0x8000;
    hi = quint16(h) ^ 0x8000;
}

// The number after "# X-NUM" or "# Y-NUM" minus one; 0 when that is no int.
int matrixSize(const QString& line)
{
    // The 7 characters of "# X-NUM" are cut off, so "# X-NUM 101" gives 100. Zero, negative and
    // unreadable numbers all end as 0, which readTextMatrix refuses.
    const int n = line.mid(7).trimmed().toInt();
    return n > 0 ? n - 1 : 0;
}

// The caller must make sure that bytes at and at + 1 exist.
quint16 le16(const QByteArray& b, int at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}

// "ExposureTime=" holds seconds unless a unit follows the number.
double hpkExposureMs(const QString& text)
{
    // "0.1" gives 100 ms, "0.1 s" also 100 ms and "500 us" 0.5 ms. A number followed by any other
    // unit is taken as milliseconds.
    const QStringList words = text.simplified().split(' ');
    const double x = finiteNumber(words.value(0));
    if (words.size() < 2)
        return x * 1000;
    const QString& unit = words.at(1);
    if (unit == "us")
        return x * 0.001;
    if (unit == "s")
        return x * 1000;
    return x;
}

// The image range of a CT slice from its "#" header lines; p moves to the first
// data line. False (without message) when the range is empty.
bool readCtRange(const char*& p, const char* end, const QString& path, qint64& w, qint64& h)
{
    // A key that the header lacks leaves its bound at 0; with no range lines at all the test 0 < 0
    // below refuses the file.
    double range[4] = {0, 0, 0, 0};
    static const char* const keys[4] = {"RANGE_X0", "RANGE_X1", "RANGE_Y0", "RANGE_Y1"};
    Line line;
    // Start of the line about to be read. nextLine has already moved p past a line by the time its
    // marker is known, so the first data line is given back by setting p to this.
    const char* lineStart = p;
    while (nextLine(p, end, line)) {
        QString marker;
        QString key;
        QString separator;
        QString value;
        QString rest = takeItem(lineText(line), marker);
        if (!marker.startsWith('#')) {
            p = lineStart;
            break;
        }
        lineStart = p;
        rest = takeItem(takeItem(takeItem(rest, key), separator), value);
        qDebug().noquote() << "ksv" << key << separator << value;
        // Keys match in any letter case, and a repeated key overrides the earlier value.
        for (int i = 0; i < 4; ++i)
            if (key.toUpper() == keys[i])
                range[i] = value.toDouble();
    }
    int r[4];
    for (int i = 0; i < 4; ++i) {
        // Converting a double outside the int range is undefined, so this comes before the cast.
        // The bounds are one wider because the cast truncates: 2147483647.5 still fits. Written as
        // a negation, the test also refuses NaN.
        if (!(range[i] > double(INT_MIN) - 1 && range[i] < double(INT_MAX) + 1)) {
            qDebug().noquote() << "CT range out of bounds" << path << keys[i] << range[i];
            return false;
        }
        r[i] = int(range[i]);
    }
    // Both comparisons are strict, so an accepted slice is at least 2 by 2 pixels.
    if (!(r[0] < r[1] && r[2] < r[3]))
        return false;
    // Both ends belong to the image: 0 to 511 is 512 pixels. The sum is done in 64 bits because
    // the distance between two ints may not fit an int. The limits on w and h are tested before w
    // * h is formed, which keeps the product within 64 bits.
    w = qint64(r[1]) - r[0] + 1;
    h = qint64(r[3]) - r[2] + 1;
    // One line per pixel and at least one byte per line.
    if (w > INT_MAX || h > INT_MAX || w * h > end - p) {
        qDebug().noquote() << "CT file ends before its pixels do" << path;
        return false;
    }
    return true;
}

} // namespace

// With key "BytesPerPixel=" and delimiter ',' the text "BytesPerPixel=2,ExposureTime=0.1 s" gives
// "2". The last entry needs no delimiter after it.
QString hpkHeaderValue(const QByteArray& text, const QString& key, char delimiter,
                       const QString& defaultValue)
{
    const QByteArray k = key.toLatin1();
    const qsizetype at = text.indexOf(k);
    if (at < 0)
        return defaultValue;
    qsizetype stop = text.indexOf(delimiter, at);
    if (stop < 0)
        stop = text.size();
    return QString::fromUtf8(text.mid(at + k.size(), stop - at - k.size()));
}

// The memory is not initialised, so the caller has to fill the row. Earlier row pointers stay
// valid when rowBlocks grows, since only the owning pointers move and not the blocks. bytes must
// be above 0, as the block size is divided by the stride.
template <typename T>
T* RawImg::appendRow(size_t bytes, size_t rowsLeft)
{
    // Rounded up to a multiple of 16, for instance 100 to 112, so that every row in a block starts
    // aligned for any of the element types.
    const size_t stride = (bytes + 15) & ~size_t(15);
    if (blockLeft < stride) {
        // With a stride of 4000 bytes a block takes at most 16777 rows; 2000 remaining rows get a
        // block of just their size. A row larger than the block limit makes the quotient 0, hence
        // the minimum of one row.
        const size_t count = std::max<size_t>(1, std::min(rowsLeft, kMaxBlockBytes / stride));
        rowBlocks.emplace_back(new unsigned char[count * stride]);
        blockNext = rowBlocks.back().get();
        blockLeft = count * stride;
    }
    unsigned char* row = blockNext;
    blockNext += stride;
    blockLeft -= stride;
    rows.push_back(row);
    return reinterpret_cast<T*>(row);
}

// Integer rows: a plain minimum and maximum that the compiler can vectorise.
template <typename T>
void RawImg::widenByRow(const T* s, int n)
{
    // Reads s[0] unconditionally, so n must be at least 1.
    T lo = s[0];
    T hi = s[0];
    for (int i = 1; i < n; ++i) {
        lo = std::min(lo, s[i]);
        hi = std::max(hi, s[i]);
    }
    widen(lo);
    widen(hi);
}

// Used for the rows of RAW_TIFF and RAW_HPK16, the two types with unsigned 16-bit samples.
template <>
void RawImg::widenByRow(const quint16* s, int n)
{
    quint16 lo = 0;
    quint16 hi = 0;
    rangeOf16(s, n, lo, hi);
    widen(lo);
    widen(hi);
}

// The two tests are independent because the first value after a reset has to set both bounds. NaN
// fails both comparisons and moves neither.
void RawImg::widen(double v)
{
    if (v < min)
        min = v;
    if (v > max)
        max = v;
}

// The readers open the file again by path; the handle used here serves only to fetch the first
// bytes.
bool RawImg::load(const QString& path)
{
    clear();
    type = RAW_NONE;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug().noquote() << "Can not open (1)" << path;
        return false;
    }
    // Long enough for the longest mark compared below. A file with fewer than 15 bytes is refused
    // whatever its format.
    const QByteArray head = file.read(15);
    file.close();
    if (head.size() < 15) {
        qDebug().noquote() << "Error on reading file (1)" << path;
        return false;
    }
    fileName = path;
    // widen can only extend the range, so without this reset the range of the previous image would
    // leak into the new one.
    min = DBL_MAX;
    max = -DBL_MAX;
    bool ok = false;
    // The fixed marks are tested first, then the 2dData header. A text matrix is tried last, after
    // readPicture has failed, which it does before changing any member.
    if (head.startsWith("II") || head.startsWith("MM"))
        ok = readTiff(path);
    else if (head.startsWith("IM"))
        ok = readHpk(path);
    else if (head.startsWith("#RILK-CTImg"))
        ok = readCt(path);
    else if (TDDataHeader header; read2dDataHeader(header, path))
        ok = read2dData(path);
    else
        ok = readPicture(path) || readTextMatrix(path);
    // A reader can fail halfway, with its type set and some rows stored. Resetting all of this
    // makes value return 0 everywhere.
    if (!ok) {
        clear();
        type = RAW_NONE;
        width = 0;
        height = 0;
    }
    return ok;
}

// With originX at 10, x = 12 reads column 2.
double RawImg::value(int x, int y) const
{
    x -= originX;
    y -= originY;
    // The last test covers a text matrix whose height is larger than the number of rows it filled.
    if (x < 0 || y < 0 || x >= width || y >= height || size_t(y) >= rows.size())
        return 0;
    const unsigned char* row = rows[size_t(y)];
    // The cast relies on each reader having stored exactly the element type that belongs to its
    // RawImgType value.
    switch (type) {
    case RAW_TIFF:
    case RAW_HPK16:
        return reinterpret_cast<const quint16*>(row)[x];
    case RAW_HPK32:
        return reinterpret_cast<const quint32*>(row)[x];
    case RAW_CT:
        return reinterpret_cast<const float*>(row)[x];
    case RAW_2DDATA:
    case RAW_PICTURE:
    case RAW_MATRIX:
    case RAW_TIFF_DOUBLE:
        return reinterpret_cast<const double*>(row)[x];
    default:
        return 0;
    }
}

// rows only points into rowBlocks, so both go together. The block position must be reset too, or
// the next appendRow would hand out memory that has been freed. Size, type and range are left to
// the caller.
void RawImg::clear()
{
    rows.clear();
    rowBlocks.clear();
    blockNext = nullptr;
    blockLeft = 0;
}

bool RawImg::readTiff(const QString& path)
{
    TiffReader tiff(path);
    if (!tiff.isOpen())
        return false;
    if (!tiff.layoutProblem().isEmpty()) {
        qDebug().noquote() << "Cannot read TIFF" << path << "-" << tiff.layoutProblem();
        return false;
    }
    width = tiff.width();
    height = tiff.height();
    exposure = tiff.exposureMs();
    scanlineSize = int(tiff.scanlineSize());
    rows.reserve(size_t(height));
    // Unsigned 16-bit rows are kept as they are, in buffers of scanlineSize bytes; every other
    // layout is stored as doubles, one per pixel.
    if (tiff.isUnsigned16()) {
        type = RAW_TIFF;
        for (int y = 0; y < height; ++y) {
            quint16* row = appendRow<quint16>(size_t(scanlineSize), size_t(height - y));
            if (!tiff.readRow(y, row)) {
                qDebug().noquote() << "Cannot read TIFF" << path << "- row" << y << tiff.damage();
                return false;
            }
            widenByRow(row, width);
        }
    } else {
        type = RAW_TIFF_DOUBLE;
        for (int y = 0; y < height; ++y) {
            double* row = appendRow<double>(size_t(width) * sizeof(double), size_t(height - y));
            if (!tiff.readRow(y, row)) {
                qDebug().noquote() << "Cannot read TIFF" << path << "- row" << y << tiff.damage();
                return false;
            }
            for (int x = 0; x < width; ++x)
                widen(row[x]);
        }
    }
    return true;
}

// Returns the offset of the first pixel, or 0 on failure; a real offset is at least 64, so the two
// cannot be confused. Also sets the size, the sensor position, the exposure and sampleBytes, which
// readHpk needs.
qint64 RawImg::readHpkHeader(const QString& path)
{
    width = 0;
    height = 0;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug().noquote() << "Can not open" << path << "[" << int(file.error()) << "]";
        return 0;
    }
    QByteArray head = file.read(40);
    if (head.size() < 10) {
        qDebug().noquote() << "Error on reading (4)" << path;
        return 0;
    }
    // Ten bytes are enough to hold the width, the height and offsetX. Padding with zeros lets the
    // read at offset 10 succeed on a shorter header and gives offsetY 0.
    head.resize(40, '\0');
    const quint16 commentSize = le16(head, 2);
    width = le16(head, 4);
    height = le16(head, 6);
    offsetX = le16(head, 8);
    offsetY = le16(head, 10);
    file.close();

    if (!file.open(QIODevice::ReadOnly)) {
        qDebug().noquote() << "Can not open" << path;
        return 0;
    }
    file.seek(kHpkDataStart);
    const QByteArray comment = file.read(commentSize);
    // Without the key 2 bytes are assumed; text that is no number becomes 0 and is refused below.
    // A missing exposure time counts as 0.1 s, that is 100 ms.
    const int bytesPerPixel = hpkHeaderValue(comment, "BytesPerPixel=", ',', "2").toInt();
    exposure = hpkExposureMs(hpkHeaderValue(comment, "ExposureTime=", ',', "0.1"));
    if (bytesPerPixel != 2 && bytesPerPixel != 4) {
        qDebug().noquote() << "Unsupported BytesPerPixel" << path << bytesPerPixel;
        return 0;
    }
    sampleBytes = qint16(bytesPerPixel);
    if (width == 0 || height == 0) {
        qDebug().noquote() << "Empty image size" << path << width << height;
        return 0;
    }
    return kHpkDataStart + commentSize;
}

bool RawImg::readHpk(const QString& path)
{
    const qint64 dataStart = readHpkHeader(path);
    if (dataStart == 0)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug().noquote() << "Can not open (2)" << path;
        return false;
    }
    const bool wide = sampleBytes == 4;
    type = wide ? RAW_HPK32 : RAW_HPK16;
    // In 64 bits because width and height can each be 65535, which at 4 bytes per pixel makes
    // about 17 GB.
    const qint64 rowBytes = qint64(width) * sampleBytes;
    auto shortFile = [&] {
        qDebug().noquote() << "invalid file size. expected (h,w) = " << height << width;
        qDebug().noquote() << (wide ? "Error on reading (2)" : "Error on reading (3)") << path;
        return false;
    };
    // Checked before any row is allocated, so a header that claims more than the file holds costs
    // no memory.
    if (file.size() < dataStart + rowBytes * height || !file.seek(dataStart))
        return shortFile();
    rows.reserve(size_t(height));
    for (int y = 0; y < height; ++y) {
        unsigned char* row = appendRow<unsigned char>(size_t(rowBytes), size_t(height - y));
        if (file.read(reinterpret_cast<char*>(row), rowBytes) != rowBytes)
            return shortFile();
        if (wide) {
            quint32* s = reinterpret_cast<quint32*>(row);
            // Converts in place, and must come before widenByRow, which needs samples in the
            // processor's byte order.
            qFromLittleEndian<quint32>(s, width, s);
            widenByRow(s, width);
        } else {
            quint16* s = reinterpret_cast<quint16*>(row);
            qFromLittleEndian<quint16>(s, width, s);
            widenByRow(s, width);
        }
    }
    return true;
}

// One text line per pixel, row by row; the third word times 500, never below 0.
bool RawImg::readCt(const QString& path)
{
    width = 0;
    height = 0;
    TextFile text;
    if (!text.open(path)) {
        qDebug().noquote() << "Can not open" << path << "[" << int(text.file.error()) << "]";
        return false;
    }
    const char* p = text.begin;
    qint64 w = 0;
    qint64 h = 0;
    // The check in readCtRange assumes one byte per line, so it bounds the allocation but does not
    // promise that there is a line for each pixel.
    if (!readCtRange(p, text.end, path, w, h))
        return false;
    width = int(w);
    height = int(h);
    type = RAW_CT;
    rows.reserve(size_t(height));
    Line line;
    for (int y = 0; y < height; ++y) {
        float* row = appendRow<float>(size_t(width) * sizeof(float), size_t(height - y));
        float lo = FLT_MAX;
        float hi = -FLT_MAX;
        for (int x = 0; x < width; ++x) {
            // Past the file's end a pixel reads an empty line: 0.
            const double v =
                nextLine(p, text.end, line) ? thirdWordValue<false>(line.begin, line.end) * 500 : 0;
            // A third word of 0.02 is stored as 10, and -0.2 as 0.
            const float f = v < 0 ? 0.0f : float(v);
            row[x] = f;
            lo = std::min(lo, f);
            hi = std::max(hi, f);
        }
        widen(lo);
        widen(hi);
    }
    return true;
}

bool RawImg::read2dData(const QString& path)
{
    TDData data;
    if (!data.load2dData(path))
        return false;
    if (data.width <= 0 || data.height <= 0)
        return false;
    width = data.width;
    height = data.height;
    // The range without zeros is used, unless its two ends are equal; then the range with zeros
    // is. The samples are therefore not passed through widen.
    const DisplayRange range = rangeForDisplay(data);
    min = range.min;
    max = range.max;
    qDebug().noquote() << "header size" << path << min << max << width << height;
    type = RAW_2DDATA;
    const double* values = data.values.constData();
    rows.reserve(size_t(height));
    for (int y = 0; y < height; ++y) {
        double* row = appendRow<double>(size_t(width) * sizeof(double), size_t(height - y));
        // Copied because data and its values go away on return. The offset is computed in
        // qsizetype, as y * width may not fit an int.
        std::memcpy(row, values + qsizetype(y) * width, size_t(width) * sizeof(double));
    }
    return true;
}

// The value component of HSV, the largest of red, green and blue.
bool RawImg::readPicture(const QString& path)
{
    // A file that Qt cannot decode gives a null image of width 0. Returning before any member is
    // set lets load go on to the text matrix.
    QImage image = QImageReader(path).read();
    if (image.width() == 0 || image.height() == 0)
        return false;
    width = image.width();
    height = image.height();
    type = RAW_PICTURE;
    rows.reserve(size_t(height));
    // Converting these to 32 bits would cut each channel to 8 bits. Format_Grayscale16 has a depth
    // of only 16 and so needs its own test.
    const bool deep = image.depth() > 32 || image.format() == QImage::Format_Grayscale16;
    if (deep) {
        image.convertTo(QImage::Format_RGBA64);
        for (int y = 0; y < height; ++y) {
            const QRgba64* src = reinterpret_cast<const QRgba64*>(image.constScanLine(y));
            double* row = appendRow<double>(size_t(width) * sizeof(double), size_t(height - y));
            for (int x = 0; x < width; ++x) {
                row[x] = std::max({src[x].red(), src[x].green(), src[x].blue()}) / 65535.0;
                widen(row[x]);
            }
        }
    } else {
        image.convertTo(QImage::Format_ARGB32);
        for (int y = 0; y < height; ++y) {
            const QRgb* src = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            double* row = appendRow<double>(size_t(width) * sizeof(double), size_t(height - y));
            for (int x = 0; x < width; ++x) {
                // A pixel of (100, 200, 50) gives 200 / 255, about 0.784. Both branches scale to 0
                // to 1, so deep and ordinary pictures are comparable.
                row[x] = std::max({qRed(src[x]), qGreen(src[x]), qBlue(src[x])}) / 255.0;
                widen(row[x]);
            }
        }
    }
    return true;
}

// "# X-NUM" and "# Y-NUM" give the size plus one; then one line per value, the
// third word of each. Rows are kept only as the file fills them.
// Claims up to this many pixels are honoured even when rows are missing.
constexpr qint64 kLargeMatrixPixels = qint64(1) << 20;

bool RawImg::readTextMatrix(const QString& path)
{
    TextFile text;
    if (!text.open(path))
        return false;
    const char* p = text.begin;
    Line line;
    if (!nextLine(p, text.end, line) || !lineText(line).startsWith("## 240301"))
        return false;
    type = RAW_MATRIX;
    width = 0;
    height = 0;
    // Stays at the end of the text when no data line follows the header, which the final check
    // uses to tell a matrix without data.
    const char* dataStart = text.end;
    while (nextLine(p, text.end, line)) {
        const QString header = lineText(line);
        if (!header.startsWith('#')) {
            // p is already past this line, so the start is taken from the line itself.
            dataStart = line.begin;
            break;
        }
        if (header.startsWith("# X-NUM"))
            width = matrixSize(header);
        else if (header.startsWith("# Y-NUM"))
            height = matrixSize(header);
    }
    if (width < 1 || height < 1)
        return false;

    // Values gather here until a row is complete, so a row is allocated only once the file has
    // supplied it. An incomplete last row is not stored.
    std::vector<double> pending;
    // Reserves at most 65536 values up front, whatever width the header claims.
    pending.reserve(size_t(std::min(width, 1 << 16)));
    p = dataStart;
    while (nextLine(p, text.end, line)) {
        const double v = thirdWordValue<true>(line.begin, line.end);
        widen(v);
        pending.push_back(v);
        if (pending.size() == size_t(width)) {
            // An upper estimate that includes the row being stored: with 1000 bytes left and a
            // width of 100 it is 11. It only sizes the block, so more or fewer rows do no harm.
            const size_t rowsLeft = size_t(text.end - p) / size_t(width) + 1; // a line per value
            std::memcpy(appendRow<double>(pending.size() * sizeof(double), rowsLeft), pending.data(),
                        pending.size() * sizeof(double));
            pending.clear();
        }
    }
    // Missing rows read as 0. A large claim that the file could not hold even
    // at one byte per value would only make the entry allocate for nothing:
    // such a matrix keeps the rows it has.
    const qint64 claimed = qint64(width) * height;
    // A claim of 2000 by 2000 is above the limit of 1048576 pixels; if the text has 3000000 bytes
    // and rows are missing, the height is cut to the rows found. A 100 by 100 claim with 50 rows
    // keeps its height of 100.
    const bool clipped =
        rows.size() < size_t(height) && claimed > kLargeMatrixPixels && claimed > qint64(text.end - text.begin);
    // A small claim with some data but no complete row is still accepted, and the whole image then
    // reads as 0.
    if (rows.empty() && (clipped || dataStart == text.end)) {
        qDebug().noquote() << "Text matrix holds no full row" << path;
        return false;
    }
    if (clipped) {
        qDebug().noquote() << "Text matrix holds fewer rows than Y-NUM" << path << rows.size() << height;
        height = int(rows.size());
    }
    return true;
}
