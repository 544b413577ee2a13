/*
 * Feeds RawImg::load with image files of several kinds, sound and damaged, and checks the detected
 * type, size, pixel values, range, exposure and logged messages. Data rows carry whole files as
 * bytes, built by the fixtures or the helpers here; loadBytes writes them to a new path, clears
 * the captured messages and loads the file. A message handler collects the log in one static list,
 * which compareMessages checks after filtering. Refused files must end as RAW_NONE without rows,
 * so that value gives 0.
 */
#include "RawImg.h"
#include "RawImgFixtures.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using fixtures::TiffLayout;
// QTest stores data columns by their metatype, so TiffLayout must be declared as one before
// tiffLayouts_data can use it.
Q_DECLARE_METATYPE(TiffLayout)

namespace {

// Static because a Qt message handler is a plain function and cannot carry a pointer to the test
// object.
QStringList captured;

void captureMessage(QtMsgType, const QMessageLogContext&, const QString& msg)
{
    // Nothing is passed on, so messages logged while this handler is installed do not appear in
    // the test output.
    captured << msg;
}

// The reader's own messages: the CT header echo and libtiff's texts are left out.
QStringList readerMessages()
{
    QStringList out;
    for (const QString& m : captured)
        if (!m.startsWith("ksv") && !m.startsWith("libtiff"))
            out << m;
    return out;
}

// Expected texts hold %1 for the path; a trailing * matches any ending.
void compareMessages(const QStringList& expected, const QString& path)
{
    // A failing QCOMPARE returns from this helper only; the calling test goes on with its own
    // checks.
    const QStringList got = readerMessages();
    QCOMPARE(got.size(), expected.size());
    for (int i = 0; i < got.size(); ++i) {
        QString want = expected.at(i);
        want.replace("%1", path);
        // The star serves messages that end in a text from libtiff, which is not pinned down here.
        if (want.endsWith('*'))
            QVERIFY2(got.at(i).startsWith(want.chopped(1)), qPrintable(got.at(i)));
        else
            QCOMPARE(got.at(i), want);
    }
}

QList<double> allValues(const RawImg& img)
{
    // Reads through value, row by row, and not from rows, so pixels whose row is missing appear as
    // 0.
    QList<double> out;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            out << img.value(x, y);
    return out;
}

double ramp(double offset, double step, int x, int y)
{
    // Each row starts 10 steps after the one above: offset 1 and step 1 give 1, 2, 3 and then 11,
    // 12, 13 for 3 x 2 pixels. With a positive step the minimum is the first pixel and the maximum
    // the last.
    return offset + step * (x + 10 * y);
}

QByteArray pngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A 3 x 2 2dData file with the values 1 .. 6, all valid.
QByteArray twoDDataBytes()
{
    // The first line is padded to 64 characters before its newline, and the size it names must
    // match the padding to 512 below, since the pixels start right after the header.
    QByteArray header = QByteArray("2dData-V0.0 HeaderSize: 512").leftJustified(64, ' ') + "\n";
    header += "WIDTH: 3\nHEIGHT: 2\nDATA_ID: six\n";
    header += "DATA_STRUCTURE: Header of Size ( HeaderSize: ), Row Double Data Block of pixels ( WIDTH: * HEIGHT ), "
              "Row Bool Valid Flag Block of pixels ( WIDTH: * HEIGHT ) \n";
    header += "SIZE_OF_DOUBLE: 8\nSIZE_OF_BOOL: 1\nMIN_VAL: 1\nMAX_VAL: 6\nEND_OF_HEADER:\n";
    header = header.leftJustified(512, '\0');
    for (int i = 1; i <= 6; ++i) {
        char le[8];
        // The doubles are written in little-endian order on any host, 6 * 8 = 48 bytes in all.
        qToLittleEndian<double>(double(i), le);
        header.append(le, 8);
    }
    // One flag byte for each pixel follows the doubles; 1 marks the pixel as valid.
    return header + QByteArray(6, '\1');
}

const QByteArray kExposure = "ExposureTime=0.5,";

} // namespace

// One object runs all the tests, so dir and fileCount live through the whole run, and the data
// functions draw their paths from the same counter.
class TestRawImg : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    int fileCount = 0;

    // Counting up gives each file its own name, so no test reads or overwrites the file of
    // another.
    QString newPath() { return dir.filePath(QString("f%1").arg(++fileCount)); }

    QByteArray tiffBytes(const TiffLayout& layout, int w, int h, double offset = 1000, double step = 7)
    {
        const QString path = newPath();
        // The empty result on failure is a null QByteArray, which loadBytes would take for a
        // missing file; damaged therefore checks its bytes first.
        if (!fixtures::writeTiff(path, w, h, layout, [=](int x, int y) { return ramp(offset, step, x, y); }))
            return {};
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

    // A 16-bit TIFF of 4 columns that claims height rows but holds two.
    QByteArray shortTiffBytes(quint32 height)
    {
        const QString path = newPath();
        // The l asks for little-endian order on any host, which the patching helpers below rely
        // on.
        TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "wl");
        TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, 4u);
        TIFFSetField(tif, TIFFTAG_IMAGELENGTH, height);
        TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 16);
        TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
        // With all rows in one strip, the directory has a single offset and byte count, however
        // large the claimed height is.
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, height);
        const quint16 row[4] = {1, 2, 3, 4};
        TIFFWriteScanline(tif, const_cast<quint16*>(row), 0, 0);
        TIFFWriteScanline(tif, const_cast<quint16*>(row), 1, 0);
        // Closing writes the directory, so the file must not be read back before this.
        TIFFClose(tif);
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

    // A 16-bit TIFF of 4 x 6 in strips of 2 rows; the last strip holds one row
    // only, or its offset is moved so that it runs 8 bytes past the end.
    QByteArray damagedStripTiffBytes(bool pastEnd)
    {
        const QString path = newPath();
        TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "wl");
        TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, 4u);
        TIFFSetField(tif, TIFFTAG_IMAGELENGTH, 6u);
        TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 16);
        TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 2u);
        quint16 strip[8] = {1, 2, 3, 4, 5, 6, 7, 8};
        // The condition covers both comparisons: the size is halved only for strip 2 and only if
        // pastEnd is false. A full strip is 2 rows * 4 pixels * 2 bytes = 16 bytes, so the short
        // one holds row 4 and lacks row 5.
        for (quint32 s = 0; s < 3; ++s)
            TIFFWriteRawStrip(tif, s, strip, s < 2 || pastEnd ? sizeof strip : sizeof strip / 2);
        TIFFClose(tif);
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        QByteArray bytes = file.readAll();
        // Strip 2 keeps its 16 bytes but starts 8 before the end of the file.
        if (pastEnd)
            setStripOffset(bytes, 2, quint32(bytes.size() - 8));
        return bytes;
    }

    // Sets StripOffsets[strip] in the first directory of a little-endian TIFF;
    // the offsets are LONGs, out of line unless there is only one.
    static void setStripOffset(QByteArray& bytes, int strip, quint32 offset)
    {
        // Bytes 4 to 7 of a TIFF hold the position of its first directory.
        const char* ifd = bytes.constData() + qFromLittleEndian<quint32>(bytes.constData() + 4);
        for (int i = 0; i < qFromLittleEndian<quint16>(ifd); ++i) {
            // A directory is a 2-byte entry count followed by entries of 12 bytes: the tag at 0,
            // the type at 2, the count at 4 and the value or its position at 8.
            const qsizetype entry = ifd - bytes.constData() + 2 + 12 * i;
            if (qFromLittleEndian<quint16>(bytes.constData() + entry) != TIFFTAG_STRIPOFFSETS)
                continue;
            const bool inLine = qFromLittleEndian<quint32>(bytes.constData() + entry + 4) == 1;
            // A single offset sits in the entry itself; otherwise the entry points to an array of
            // 4-byte offsets, so strip 2 is found 8 bytes into it.
            const qsizetype at = inLine ? entry + 8 : qFromLittleEndian<quint32>(bytes.constData() + entry + 8) + 4 * strip;
            qToLittleEndian<quint32>(offset, bytes.data() + at);
        }
    }

    // Patches the count of tag in the first directory of a little-endian TIFF.
    static void setTagCount(QByteArray& bytes, quint16 tag, quint32 count)
    {
        const char* ifd = bytes.constData() + qFromLittleEndian<quint32>(bytes.constData() + 4);
        for (int i = 0; i < qFromLittleEndian<quint16>(ifd); ++i) {
            const qsizetype entry = ifd - bytes.constData() + 2 + 12 * i;
            // Only the count changes. The type and the value field stay, so the entry contradicts
            // the image size without damaging the rest of the directory.
            if (qFromLittleEndian<quint16>(bytes.constData() + entry) == tag)
                qToLittleEndian<quint32>(count, bytes.data() + entry + 4);
        }
    }

    // A tiled 32-bit TIFF whose tile offsets and byte counts claim one entry
    // for its many tiles: libtiff drops them and guesses.
    QByteArray wrongTileCountBytes()
    {
        TiffLayout l;
        l.bits = 32;
        l.tile = 16;
        // 40 x 40 pixels in tiles of 16 take 3 x 3 = 9 tiles, while both tags are then made to
        // claim 2.
        QByteArray bytes = tiffBytes(l, 40, 40);
        setTagCount(bytes, TIFFTAG_TILEOFFSETS, 2);
        setTagCount(bytes, TIFFTAG_TILEBYTECOUNTS, 2);
        return bytes;
    }

    RawImg loadBytes(const QByteArray& bytes, QString& path)
    {
        // The path is handed back because the expected messages contain it. Null bytes write no
        // file, which is how the missing-file row works.
        path = newPath();
        if (!bytes.isNull())
            fixtures::writeFile(path, bytes);
        // Cleared after the file is written and right before the load, so that only the load's
        // messages are compared.
        captured.clear();
        RawImg img;
        // The result is not used here; callers judge success by the type of the image.
        img.load(path);
        return img;
    }

private slots:
    void init()
    {
        captured.clear();
        // Installed before each row but after the data function has run, so messages from building
        // the rows' files are not captured.
        qInstallMessageHandler(captureMessage);
    }
    // A null handler brings back Qt's default one.
    void cleanup() { qInstallMessageHandler(nullptr); }

    void sniffing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("width");
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<QStringList>("messages");

        QImage picture(2, 1, QImage::Format_RGB32);
        // Pure red must read as 1, so colours are not turned into a weighted grey, which would be
        // far lower.
        picture.setPixel(0, 0, qRgb(255, 0, 0));
        picture.setPixel(1, 0, qRgb(10, 10, 10));
        QImage deep(1, 1, QImage::Format_Grayscale16);
        // 1000 / 65535 cannot be expressed in 8 bits, so this row fails if the picture loses depth
        // on the way.
        reinterpret_cast<quint16*>(deep.scanLine(0))[0] = 1000;
        const QList<double> six{1, 2, 3, 4, 5, 6};

        // The null QByteArray makes loadBytes skip the file.
        QTest::newRow("missing file") << QByteArray() << int(RAW_NONE) << 0 << QList<double>()
                                      << QStringList{"Can not open (1) %1"};
        // The text begins like a CT file, yet 14 bytes are too few for the type check, and the
        // load reports a read error instead.
        QTest::newRow("14 bytes") << QByteArray("#RILK-CTImg\n#a") << int(RAW_NONE) << 0 << QList<double>()
                                  << QStringList{"Error on reading file (1) %1"};
        QTest::newRow("14 bytes of TIFF") << tiffBytes(TiffLayout(), 3, 2).left(14) << int(RAW_NONE) << 0
                                          << QList<double>() << QStringList{"Error on reading file (1) %1"};
        QTest::newRow("tiff") << tiffBytes(TiffLayout(), 3, 2, 1, 1) << int(RAW_TIFF) << 3
                              << QList<double>{1, 2, 3, 11, 12, 13} << QStringList();
        // The length is given because the text contains a zero byte, where a plain literal would
        // end. Only libtiff complains about such a file, so no message of the reader itself is
        // expected.
        QTest::newRow("II that libtiff refuses") << QByteArray("II*\0 this is no tiff at all", 27) << int(RAW_NONE)
                                                 << 0 << QList<double>() << QStringList();
        QTest::newRow("MM that libtiff refuses") << QByteArray("MM\0* this is no tiff at all", 27) << int(RAW_NONE)
                                                 << 0 << QList<double>() << QStringList();
        QTest::newRow("hpk 16-bit") << fixtures::hpkBytes(3, 2, kExposure, {1, 2, 3, 4, 5, 6}, 2) << int(RAW_HPK16)
                                    << 3 << six << QStringList();
        // 4000000000 is above the signed 32-bit maximum, so the samples must be read as unsigned.
        QTest::newRow("hpk 32-bit") << fixtures::hpkBytes(3, 2, "BytesPerPixel=4," + kExposure,
                                                          {1, 2, 3, 4, 5, 4000000000u}, 4)
                                    << int(RAW_HPK32) << 3 << QList<double>{1, 2, 3, 4, 5, 4e9} << QStringList();
        // The ranges include both ends: 0 to 2 gives 3 columns and 0 to 1 gives 2 rows. Values are
        // multiplied by 500, so 0.002 becomes 1.
        QTest::newRow("ct") << fixtures::ctBytes("0", "2", "0", "1", {"0 0 0.002", "1 0 0.004", "2 0 0.006",
                                                                      "0 1 0.008", "1 1 0.01", "2 1 0.012"})
                            << int(RAW_CT) << 3 << six << QStringList();
        // All lines name the same coordinates but fill successive pixels, so the order of the
        // lines decides the place. 0.25 * 500 = 125, and the pixel without a line stays 0.
        QTest::newRow("ct, last line missing")
            << fixtures::ctBytes("0", "2", "0", "1", {"0 0 0.25", "0 0 0.25", "0 0 0.25", "0 0 0.25", "0 0 0.25"})
            << int(RAW_CT) << 3 << QList<double>{125, 125, 125, 125, 125, 0} << QStringList();
        // Reading this format logs a line even on success; after the path come the minimum,
        // maximum, width and height from the header.
        QTest::newRow("2dData") << twoDDataBytes() << int(RAW_2DDATA) << 3 << six
                                << QStringList{"header size %1 1 6 3 2"};
        QTest::newRow("png") << pngBytes(picture) << int(RAW_PICTURE) << 2 << QList<double>{1, 10 / 255.0}
                             << QStringList();
        QTest::newRow("16-bit grey png") << pngBytes(deep) << int(RAW_PICTURE) << 1
                                         << QList<double>{1000 / 65535.0} << QStringList();
        // The matrix header counts one more than there are pixels in each direction: 4 and 3 mean
        // 3 x 2.
        QTest::newRow("text matrix") << fixtures::matrixBytes("4", "3", six) << int(RAW_MATRIX) << 3 << six
                                     << QStringList();
        QTest::newRow("other text") << QByteArray("just some words\nand more\n") << int(RAW_NONE) << 0
                                    << QList<double>() << QStringList();
    }
    void sniffing()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, type);
        QFETCH(int, width);
        QFETCH(QList<double>, values);
        QFETCH(QStringList, messages);
        QString path;
        const RawImg img = loadBytes(bytes, path);
        compareMessages(messages, path);
        QCOMPARE(img.type, type);
        QCOMPARE(img.width, width);
        QCOMPARE(allValues(img), values);
        // For refused bytes the value comparison above has already shown that no pixel can be
        // read; it remains to check that no rows were kept.
        if (type == RAW_NONE) {
            QVERIFY(img.rows.empty());
            return;
        }
        QCOMPARE(img.fileName, path);
        // The range is taken over all expected pixels, so in the CT row with the missing line the
        // 0 left there is the minimum.
        QCOMPARE(img.min, *std::min_element(values.begin(), values.end()));
        QCOMPARE(img.max, *std::max_element(values.begin(), values.end()));
    }

    void damaged_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("messages");

        // Start from sound files and drop the last byte, so the size check is tested at its exact
        // limit.
        QByteArray cut16 = fixtures::hpkBytes(3, 2, kExposure, {1, 2, 3, 4, 5, 6}, 2);
        cut16.chop(1);
        QByteArray cut32 = fixtures::hpkBytes(3, 2, "BytesPerPixel=4", {1, 2, 3, 4, 5, 6}, 4);
        cut32.chop(1);
        QTest::newRow("hpk 16-bit one byte short")
            << cut16 << QStringList{"invalid file size. expected (h,w) =  2 3", "Error on reading (3) %1"};
        QTest::newRow("hpk 32-bit one byte short")
            << cut32 << QStringList{"invalid file size. expected (h,w) =  2 3", "Error on reading (2) %1"};
        QTest::newRow("hpk 3 bytes per pixel")
            << fixtures::hpkBytes(3, 2, "BytesPerPixel=3", {1, 2, 3, 4, 5, 6}, 3)
            << QStringList{"Unsupported BytesPerPixel %1 3"};
        // A value that is no number is read as 0 and refused like any other unsupported size.
        QTest::newRow("hpk bytes per pixel not a number")
            << fixtures::hpkBytes(3, 2, "BytesPerPixel=two", {1, 2, 3, 4, 5, 6}, 2)
            << QStringList{"Unsupported BytesPerPixel %1 0"};
        QTest::newRow("hpk width 0") << fixtures::hpkBytes(0, 2, kExposure, {}, 2)
                                     << QStringList{"Empty image size %1 0 2"};
        QTest::newRow("hpk height 0") << fixtures::hpkBytes(3, 0, kExposure, {}, 2)
                                      << QStringList{"Empty image size %1 3 0"};

        // Equal bounds count as an empty range, although both ends are included, and are refused
        // without a message.
        QTest::newRow("ct empty range") << fixtures::ctBytes("5", "5", "0", "1", {"0 0 1", "0 1 1"})
                                        << QStringList();
        // 100000 x 100000 pixels of 4 bytes each would take 40 GB, so the claim has to be checked
        // against the file's contents before memory is set aside for it.
        QTest::newRow("ct 40 GB in a few bytes")
            << fixtures::ctBytes("0", "99999", "0", "99999", {"0 0 1"})
            << QStringList{"CT file ends before its pixels do %1"};
        // 1e12 does not fit an int, so the range must be checked as a double before it is
        // converted.
        QTest::newRow("ct range beyond int") << fixtures::ctBytes("0", "1e12", "0", "1", {"0 0 1"})
                                             << QStringList{"CT range out of bounds %1 RANGE_X1 1e+12"};
        QTest::newRow("ct range not finite") << fixtures::ctBytes("-inf", "3", "0", "1", {"0 0 1"})
                                             << QStringList{"CT range out of bounds %1 RANGE_X0 -inf"};

        QTest::newRow("matrix without X-NUM") << fixtures::matrixBytes("", "3", {1, 2, 3}) << QStringList();
        // Y-NUM 1 leaves 1 - 1 = 0 rows. This file and its two neighbours are refused without a
        // message.
        QTest::newRow("matrix Y-NUM 1") << fixtures::matrixBytes("4", "1", {1, 2, 3}) << QStringList();
        QTest::newRow("matrix X-NUM not a number") << fixtures::matrixBytes("four", "3", {1, 2, 3}) << QStringList();
        QTest::newRow("matrix of a million pixels without a full row")
            << fixtures::matrixBytes("4", "1000001", {1, 2}) << QStringList{"Text matrix holds no full row %1"};
        // A small claim is refused too if there is no data at all; with two values and the same
        // claim, matrixRows expects the image to load.
        QTest::newRow("matrix without data lines")
            << fixtures::matrixBytes("4", "3", {}) << QStringList{"Text matrix holds no full row %1"};

        TiffLayout rgb;
        rgb.bits = 8;
        rgb.spp = 3;
        rgb.photometric = PHOTOMETRIC_RGB;
        TiffLayout palette;
        palette.bits = 8;
        palette.photometric = PHOTOMETRIC_PALETTE;
        TiffLayout oneBit;
        oneBit.bits = 1;
        TiffLayout fourBit;
        fourBit.bits = 4;
        TiffLayout twelveBit;
        twelveBit.bits = 12;
        TiffLayout half;
        half.bits = 16;
        half.format = SAMPLEFORMAT_IEEEFP;
        TiffLayout complexInt;
        complexInt.bits = 32;
        complexInt.format = SAMPLEFORMAT_COMPLEXINT;
        TiffLayout deflate;
        deflate.bits = 32;
        deflate.format = SAMPLEFORMAT_IEEEFP;
        deflate.compression = COMPRESSION_ADOBE_DEFLATE;
        // All 16 rows share one strip, so its offset is stored in the directory entry and damage
        // to the strip shows at row 0.
        deflate.rowsPerStrip = 16;
        // The overwriting starts at byte 12, which leaves the 8-byte file header and its pointer
        // to the directory whole.
        QByteArray broken = tiffBytes(deflate, 16, 16, 0.5, 0.25);
        for (int i = 12; i < 60; ++i)
            broken[i] = char(0x55 + i);

        QTest::newRow("tiff rgb") << tiffBytes(rgb, 3, 2) << QStringList{"Cannot read TIFF %1 - 3 samples per pixel"};
        QTest::newRow("tiff palette") << tiffBytes(palette, 3, 2) << QStringList{"Cannot read TIFF %1 - palette image"};
        QTest::newRow("tiff 1-bit") << tiffBytes(oneBit, 8, 2)
                                    << QStringList{"Cannot read TIFF %1 - 1 bits per integer sample"};
        QTest::newRow("tiff 4-bit") << tiffBytes(fourBit, 8, 2)
                                    << QStringList{"Cannot read TIFF %1 - 4 bits per integer sample"};
        QTest::newRow("tiff 12-bit") << tiffBytes(twelveBit, 8, 2)
                                     << QStringList{"Cannot read TIFF %1 - 12 bits per integer sample"};
        QTest::newRow("tiff 16-bit float") << tiffBytes(half, 3, 2)
                                           << QStringList{"Cannot read TIFF %1 - 16 bits per floating-point sample"};
        // The reader reports the numeric sample format; 5 is SAMPLEFORMAT_COMPLEXINT.
        QTest::newRow("tiff complex") << tiffBytes(complexInt, 3, 2) << QStringList{"Cannot read TIFF %1 - sample format 5"};
        QTest::newRow("tiff damaged deflate") << broken << QStringList{"Cannot read TIFF %1 - row 0 *"};
        // The single strip records 16 bytes for 100000 claimed rows, so the file is refused before
        // a row is read. With a billion rows, further down, the size limit applies first.
        QTest::newRow("tiff rows missing")
            << shortTiffBytes(100000) << QStringList{"Cannot read TIFF %1 - strip offsets or byte counts unusable"};
        // Row 4 is complete and row 5 is missing, so decoding fails in the middle of the last
        // strip.
        QTest::newRow("tiff strip shorter than its rows")
            << damagedStripTiffBytes(false) << QStringList{"Cannot read TIFF %1 - row 5 *"};
        QTest::newRow("tiff strip past the end of the file")
            << damagedStripTiffBytes(true) << QStringList{"Cannot read TIFF %1 - strip 2 outside the file"};
        QTest::newRow("tiff tile positions of the wrong count")
            << wrongTileCountBytes() << QStringList{"Cannot read TIFF %1 - tile offsets or byte counts unusable"};
        QByteArray movedDeflate = tiffBytes(deflate, 16, 16, 0.5, 0.25);
        // The strip now starts 4 bytes before the end and is longer than that. A compressed strip
        // must be checked against the file size as well, before it is decoded.
        setStripOffset(movedDeflate, 0, quint32(movedDeflate.size() - 4));
        QTest::newRow("tiff compressed strip past the end of the file")
            << movedDeflate << QStringList{"Cannot read TIFF %1 - strip 0 outside the file"};
        QTest::newRow("tiff a billion rows")
            << shortTiffBytes(1000000000u)
            << QStringList{"Cannot read TIFF %1 - image size 4 x 1000000000 out of range"};
    }
    void damaged()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, messages);
        // Guards against a fixture that could not be built: its null bytes would test a missing
        // file and not the damage named in the row.
        QVERIFY(!bytes.isEmpty());
        QString path;
        const RawImg img = loadBytes(bytes, path);
        compareMessages(messages, path);
        QCOMPARE(img.type, int(RAW_NONE));
        QVERIFY(img.rows.empty());
        QCOMPARE(img.value(0, 0), 0.0);
    }

    void libtiffMessagesInDebugLog()
    {
        QString path;
        loadBytes(QByteArray("II*\0 this is no tiff at all", 27), path);
        // The texts that readerMessages filters out must still reach the Qt log with their prefix.
        QVERIFY(std::any_of(captured.begin(), captured.end(),
                            [](const QString& m) { return m.startsWith("libtiff error"); }));
    }

    void tiffLayouts_data()
    {
        QTest::addColumn<TiffLayout>("layout");
        QTest::addColumn<double>("offset");
        QTest::addColumn<double>("step");
        QTest::addColumn<int>("type");

        // The layout is taken by value, so l can be changed for the next row. Settings carry over
        // from row to row until l is assigned a fresh TiffLayout.
        auto row = [](const char* name, TiffLayout l, double offset, double step, int type) {
            QTest::newRow(name) << l << offset << step << type;
        };
        TiffLayout l;
        row("16-bit strips", l, 1000, 7, RAW_TIFF);
        l.bigEndian = true;
        row("16-bit big-endian", l, 1000, 7, RAW_TIFF);
        l.rowsPerStrip = 5;
        row("16-bit big-endian strips of 5 rows, the last of 3", l, 1000, 7, RAW_TIFF);
        l = TiffLayout();
        // 100 rows per strip exceed the 18 rows of the image, so one strip holds them all.
        l.rowsPerStrip = 100;
        row("16-bit in one strip", l, 1000, 7, RAW_TIFF);
        l.rowsPerStrip = 1;
        row("16-bit strips of one row", l, 1000, 7, RAW_TIFF);
        l = TiffLayout();
        l.tile = 16;
        row("16-bit tiles", l, 1000, 7, RAW_TIFF);
        l = TiffLayout();
        l.compression = COMPRESSION_ADOBE_DEFLATE;
        row("16-bit deflate", l, 1000, 7, RAW_TIFF);
        l.compression = COMPRESSION_LZW;
        l.bigEndian = true;
        row("16-bit lzw big-endian", l, 1000, 7, RAW_TIFF);
        l = TiffLayout();
        l.compression = COMPRESSION_PACKBITS;
        // The second page must not affect the result: size and values come from the first.
        l.pages = 2;
        row("16-bit packbits, first of two pages", l, 1000, 7, RAW_TIFF);
        l = TiffLayout();
        l.bits = 8;
        row("8-bit", l, 3, 1, RAW_TIFF_DOUBLE);
        // The samples are returned as stored, without inversion; only the photometric tag differs
        // from the row before.
        l.photometric = PHOTOMETRIC_MINISWHITE;
        row("8-bit min-is-white keeps numbers", l, 3, 1, RAW_TIFF_DOUBLE);
        l = TiffLayout();
        l.bits = 8;
        l.format = SAMPLEFORMAT_INT;
        row("signed 8-bit", l, -100, 1, RAW_TIFF_DOUBLE);
        l.bits = 16;
        row("signed 16-bit", l, -3000, 11, RAW_TIFF_DOUBLE);
        l.bits = 32;
        l.bigEndian = true;
        row("signed 32-bit big-endian", l, -2e9, 3, RAW_TIFF_DOUBLE);
        l = TiffLayout();
        l.bits = 32;
        // 3e9 lies between the signed and the unsigned 32-bit maximum, so reading the samples as
        // signed would show.
        row("unsigned 32-bit", l, 3e9, 1, RAW_TIFF_DOUBLE);
        l = TiffLayout();
        l.bits = 32;
        l.format = SAMPLEFORMAT_IEEEFP;
        l.tile = 16;
        row("float tiles", l, 0.25, 0.5, RAW_TIFF_DOUBLE);
        l.compression = COMPRESSION_ADOBE_DEFLATE;
        l.bigEndian = true;
        row("float deflate tiles big-endian", l, -0.25, 0.125, RAW_TIFF_DOUBLE);
        l = TiffLayout();
        l.bits = 64;
        l.format = SAMPLEFORMAT_IEEEFP;
        l.bigEndian = true;
        // Values such as 1e10 - 0.001 need the full precision of a double and would not survive a
        // detour through float.
        row("double big-endian", l, -1e-3, 1e10, RAW_TIFF_DOUBLE);
        l = TiffLayout();
        l.spp = 2;
        // Interleaved grey and alpha take the double type even at 16 bits, while separate planes,
        // in the next row, keep RAW_TIFF. In both cases only the first sample is expected.
        row("16-bit grey and alpha", l, 1000, 7, RAW_TIFF_DOUBLE);
        l.planar = PLANARCONFIG_SEPARATE;
        row("16-bit grey and alpha in planes", l, 1000, 7, RAW_TIFF);
        l.bits = 32;
        l.format = SAMPLEFORMAT_IEEEFP;
        row("float grey and alpha in planes", l, 0.5, 0.5, RAW_TIFF_DOUBLE);
        l.tile = 16;
        row("float grey and alpha in tiled planes", l, 0.5, 0.5, RAW_TIFF_DOUBLE);
    }
    void tiffLayouts()
    {
        QFETCH(TiffLayout, layout);
        QFETCH(double, offset);
        QFETCH(double, step);
        QFETCH(int, type);
        const int w = 20;
        const int h = 18; // tiles of 16 are cut at both edges
        const QString path = newPath();
        QVERIFY(fixtures::writeTiff(path, w, h, layout, [=](int x, int y) { return ramp(offset, step, x, y); }));
        // Drops whatever writing the file may have logged.
        captured.clear();
        RawImg img;
        QVERIFY(img.load(path));
        QCOMPARE(readerMessages(), QStringList());
        QCOMPARE(img.type, type);
        QCOMPARE(img.width, w);
        QCOMPARE(img.height, h);
        QCOMPARE(int(img.rows.size()), h);
        // The value when the file names no exposure, in milliseconds.
        QCOMPARE(img.exposure, 100.0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                QCOMPARE(img.value(x, y), ramp(offset, step, x, y));
        QCOMPARE(img.min, ramp(offset, step, 0, 0));
        // The last pixel is offset + step * (19 + 170), so for the signed 8-bit row -100 + 189 =
        // 89, still within the sample type.
        QCOMPARE(img.max, ramp(offset, step, w - 1, h - 1));
    }

    void exposure_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<double>("exposure");
        TiffLayout withExif;
        // EXIF times are in seconds and the image stores milliseconds, so 0.25 becomes 250.
        withExif.exposureSeconds = 0.25;
        TiffLayout tiledExif = withExif;
        tiledExif.tile = 16;
        tiledExif.bits = 32;
        tiledExif.format = SAMPLEFORMAT_IEEEFP;
        tiledExif.exposureSeconds = 2;
        auto hpk = [](const QByteArray& comment) { return fixtures::hpkBytes(3, 2, comment, {1, 2, 3, 4, 5, 6}, 2); };
        QTest::newRow("tiff without exif") << tiffBytes(TiffLayout(), 3, 2) << 100.0;
        QTest::newRow("tiff exif 0.25 s") << tiffBytes(withExif, 3, 2) << 250.0;
        QTest::newRow("tiled float tiff exif 2 s") << tiffBytes(tiledExif, 3, 2) << 2000.0;
        QTest::newRow("hpk absent") << hpk("Gain=3") << 100.0;
        // Without a unit the number counts as seconds.
        QTest::newRow("hpk 0.5") << hpk("Gain=3,ExposureTime=0.5,Binning=1") << 500.0;
        QTest::newRow("hpk 250 ms") << hpk("ExposureTime=250 ms") << 250.0;
        // 40 microseconds are 0.04 ms.
        QTest::newRow("hpk 40 us") << hpk("ExposureTime=40 us,") << 0.04;
        QTest::newRow("hpk 2 s") << hpk("ExposureTime= 2  s ,") << 2000.0;
        // A unit that is not known is ignored and the number is taken as it stands: 3 min gives 3.
        QTest::newRow("hpk 3 min") << hpk("ExposureTime=3 min") << 3.0;
    }
    void exposure()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(double, exposure);
        QString path;
        const RawImg img = loadBytes(bytes, path);
        QCOMPARE(readerMessages(), QStringList());
        QVERIFY(img.type != RAW_NONE);
        QCOMPARE(img.exposure, exposure);
    }

    void hpkHeader()
    {
        QString path;
        // 65535 as a 16-bit sample would turn into -1 if read as signed, and then be the minimum.
        const RawImg img = loadBytes(fixtures::hpkBytes(3, 2, kExposure, {9, 2, 65535, 4, 5, 6}, 2), path);
        QCOMPARE(img.offsetX, 7);
        QCOMPARE(img.offsetY, 9);
        QCOMPARE(img.sampleBytes, qint16(2));
        QCOMPARE(img.min, 2.0);
        QCOMPARE(img.max, 65535.0);
        QCOMPARE(img.value(2, 0), 65535.0);
    }

    void hpkHeaderValue_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("result");
        QTest::newRow("middle entry") << QByteArray("A=1,Key=two,B=3") << "Key=" << "two";
        // The last entry has no separator after it, so its value runs to the end of the text.
        QTest::newRow("last entry") << QByteArray("A=1,Key=two") << "Key=" << "two";
        QTest::newRow("first of two") << QByteArray("Key=1,Key=2") << "Key=" << "1";
        QTest::newRow("absent") << QByteArray("A=1") << "Key=" << "dflt";
        QTest::newRow("utf-8") << QByteArray("Key=\xc2\xb5s,") << "Key=" << QString::fromUtf8("\xc2\xb5s");
    }
    void hpkHeaderValue()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, key);
        QFETCH(QString, result);
        // The leading :: is needed because this test has the same name as the function and hides
        // it.
        QCOMPARE(::hpkHeaderValue(text, key, ',', "dflt"), result);
    }

    void ctLines()
    {
        QString path;
        // The ranges give 3 columns and 2 rows, filled by the six lines in order. A negative value
        // becomes 0, a missing or unreadable third field gives 0, tabs and a trailing carriage
        // return are accepted, and a fourth field is ignored.
        QByteArray bytes = fixtures::ctBytes("10", "12", "-1", "0",
                                             {"1 2 -0.004", "1 2 0.01", "1 2", "a\tb\t+0.5\r", "x y z", "7 8 1e-2 9"});
        const RawImg img = loadBytes(bytes, path);
        QCOMPARE(img.type, int(RAW_CT));
        QCOMPARE(img.width, 3);
        QCOMPARE(img.height, 2);
        QCOMPARE(allValues(img), (QList<double>{0, 5, 0, 250, 0, 5}));
        QVERIFY(captured.contains("ksv RANGE_X0 = 10"));
        // This key is echoed in small letters, and the width of 3 above shows that it was still
        // used.
        QVERIFY(captured.contains("ksv range_x1 = 12"));
        QVERIFY(captured.contains("ksv RANGE_Y0 = -1"));
    }

    void ctHundredByFifty()
    {
        QList<QByteArray> lines;
        // Each line's value is i * 0.002, which times 500 is about i, so a pixel out of place
        // would show its own index.
        for (int i = 0; i < 5000; ++i)
            lines << QByteArray::number(i % 100) + " " + QByteArray::number(i / 100) + " " + QByteArray::number(i * 0.002);
        QString path;
        const RawImg img = loadBytes(fixtures::ctBytes("0", "99", "0", "49", lines), path);
        QCOMPARE(img.width, 100);
        QCOMPARE(img.height, 50);
        QCOMPARE(img.value(0, 0), 0.0);
        // Samples are held as float, so the expected number takes the same rounding before it is
        // compared as a double.
        QCOMPARE(img.value(99, 49), double(float(4999 * 0.002 * 500)));
        QCOMPARE(img.max, double(float(4999 * 0.002 * 500)));
    }

    void matrixRows_data()
    {
        QTest::addColumn<QByteArray>("yNum");
        QTest::addColumn<int>("values");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("as claimed") << QByteArray("3") << 6 << 2 << 2 << QStringList();
        // 8 values fill two rows of 3; the 2 left over make no row.
        QTest::newRow("partial last row dropped") << QByteArray("3") << 8 << 2 << 2 << QStringList();
        // The height follows Y-NUM, so it is 2 even though the third row stays in rows.
        QTest::newRow("rows beyond the height kept") << QByteArray("3") << 9 << 2 << 3 << QStringList();
        QTest::newRow("a missing row reads as 0") << QByteArray("4") << 6 << 3 << 2 << QStringList();
        QTest::newRow("half the rows missing") << QByteArray("5") << 7 << 4 << 2 << QStringList();
        QTest::newRow("every row missing") << QByteArray("3") << 2 << 2 << 0 << QStringList();
        QTest::newRow("most rows missing") << QByteArray("101") << 7 << 100 << 2 << QStringList();
        // 349525 rows * 3 = 1048575 pixels, one below 2^20. At this size the claimed height is
        // still kept, and the missing rows read as 0.
        QTest::newRow("a million pixels claimed") << QByteArray("349526") << 7 << 349525 << 2 << QStringList();
        // This larger claim is cut to the two rows present, and the message gives both numbers.
        QTest::newRow("a million claimed, two present")
            << QByteArray("1000001") << 7 << 2 << 2
            << QStringList{"Text matrix holds fewer rows than Y-NUM %1 2 1000000"};
    }
    void matrixRows()
    {
        QFETCH(QByteArray, yNum);
        QFETCH(int, values);
        QFETCH(int, height);
        QFETCH(int, rows);
        QFETCH(QStringList, messages);
        QList<double> v;
        for (int i = 0; i < values; ++i)
            v << 0.5 * i - 1;
        QString path;
        const RawImg img = loadBytes(fixtures::matrixBytes("4", yNum, v), path);
        compareMessages(messages, path);
        QCOMPARE(img.type, int(RAW_MATRIX));
        QCOMPARE(img.width, 3);
        QCOMPARE(img.height, height);
        QCOMPARE(int(img.rows.size()), rows);
        // Only rows that are both present and within the height can be seen through value; the
        // loop below adds zeros for the rest.
        QList<double> expected = v.mid(0, 3 * std::min(height, rows));
        while (expected.size() < 3 * height)
            expected << 0.0;
        QCOMPARE(allValues(img), expected);
        // The first row outside both the height and the stored rows, so value must check its
        // arguments against more than one limit.
        QCOMPARE(img.value(0, std::max(height, rows)), 0.0);
        QCOMPARE(img.min, -1.0);
        // The maximum covers all numbers in the file, even those of a dropped partial row: with 8
        // values it is 2.5, while the last pixel kept is 1.5.
        QCOMPARE(img.max, 0.5 * (values - 1) - 1);
    }

    void valueOutside()
    {
        const RawImg empty;
        QCOMPARE(empty.type, int(RAW_NONE));
        QCOMPARE(empty.value(0, 0), 0.0);
        QString path;
        const RawImg img = loadBytes(fixtures::hpkBytes(3, 2, kExposure, {1, 2, 3, 4, 5, 6}, 2), path);
        // The last valid pixel; the four calls below each step just past one edge and must give 0.
        QCOMPARE(img.value(2, 1), 6.0);
        QCOMPARE(img.value(-1, 0), 0.0);
        QCOMPARE(img.value(3, 0), 0.0);
        QCOMPARE(img.value(0, 2), 0.0);
        QCOMPARE(img.value(0, -1), 0.0);
    }
};

// A QCoreApplication is enough here, as QImage works without a GUI application.
QTEST_GUILESS_MAIN(TestRawImg)
#include "tst_RawImg.moc"
