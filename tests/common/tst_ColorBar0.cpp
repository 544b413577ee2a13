/*
 * Checks the conversion of values into pixel bytes, with no widget involved. colorBytes() is
 * tested first against written-out bytes for one fraction at a time; colorRow() is then compared
 * with it pixel by pixel, which makes the single-pixel version the reference for whole rows. The
 * last tests cover the buffers that hold such rows: lines padded to multiples of four bytes, a
 * QImage laid over the same memory, and null results for sizes or formats that cannot be served.
 * initColorTables() runs once before all of them.
 */
#include "ColorBar0.h"
#include "ColorTables.h"

#include <QtTest>

#include <climits>
#include <limits>
#include <memory>
#include <vector>

static const double kInf = std::numeric_limits<double>::infinity();
static const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Values above 127 keep their bit pattern in the cast to char, so 255 is stored as the byte 0xFF
// even where char is signed.
static QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(char(v));
    return b;
}

class TestColorBar0 : public QObject {
    Q_OBJECT
private slots:
    // The colour tables are shared by all bars, so filling them once is enough for every test.
    void initTestCase() { initColorTables(); }

    void defaults()
    {
        // Built on the stack with no application window: the bar is plain data plus conversions.
        const ColorBar0 bar;
        QCOMPARE(bar.format, 4);
        QCOMPARE(bar.min, 0.0);
        QCOMPARE(bar.max, 1.0);
        QCOMPARE(bar.lo, 0.0);
        QCOMPARE(bar.hi, 1.0);
    }

    void colorBytes_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<double>("lo");
        QTest::addColumn<double>("hi");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray black4 = bytes({0, 0, 0, 255}), white4 = bytes({255, 255, 255, 255});
        // The 32-bit formats store blue, green, red and alpha in this order, while RGB888 stores
        // red first; both rows describe the same orange.
        QTest::newRow("RGB32 half") << 4 << 0.0 << 1.0 << 0.5 << true << bytes({0, 128, 255, 255});
        QTest::newRow("ARGB32 half") << 5 << 0.0 << 1.0 << 0.5 << true << bytes({0, 128, 255, 255});
        QTest::newRow("RGB888 half") << 13 << 0.0 << 1.0 << 0.5 << true << bytes({255, 128, 0});
        QTest::newRow("grey half") << 24 << 0.0 << 1.0 << 0.5 << true << bytes({128});
        // Index int(766 * 0.9) = 689 lies in the last third of the hot scale, where red and green
        // are full and blue is 689 - 510 = 179.
        QTest::newRow("RGB888 0.9") << 13 << 0.0 << 1.0 << 0.9 << true << bytes({255, 255, 179});
        QTest::newRow("RGB32 zero") << 4 << 0.0 << 1.0 << 0.0 << true << black4;
        QTest::newRow("RGB32 one") << 4 << 0.0 << 1.0 << 1.0 << true << white4;
        QTest::newRow("grey one") << 24 << 0.0 << 1.0 << 1.0 << true << bytes({255});
        QTest::newRow("grey 0.999") << 24 << 0.0 << 1.0 << 0.999 << true << bytes({255});
        // An invalid pixel gets a fixed colour whatever its fraction is, and that colour does not
        // pass through the lo ... hi window.
        QTest::newRow("RGB32 invalid") << 4 << 0.0 << 1.0 << 0.5 << false << bytes({210, 220, 210, 255});
        QTest::newRow("RGB888 invalid") << 13 << 0.0 << 1.0 << 0.5 << false << bytes({210, 220, 210});
        QTest::newRow("grey invalid") << 24 << 0.0 << 1.0 << 1.0 << false << bytes({192});
        // NaN with a valid flag counts as the lowest value, not as an invalid pixel.
        QTest::newRow("NaN") << 4 << 0.0 << 1.0 << kNaN << true << black4;
        QTest::newRow("grey NaN") << 24 << 0.0 << 1.0 << kNaN << true << bytes({0});
        QTest::newRow("+kInf") << 4 << 0.0 << 1.0 << kInf << true << white4;
        QTest::newRow("-kInf") << 4 << 0.0 << 1.0 << -kInf << true << black4;
        QTest::newRow("grey +kInf") << 24 << 0.0 << 1.0 << kInf << true << bytes({255});
        QTest::newRow("window below") << 4 << 0.2 << 0.8 << 0.1 << true << black4;
        QTest::newRow("window at lo") << 4 << 0.2 << 0.8 << 0.2 << true << black4;
        // The window is stretched over the full scale: (0.5 - 0.25) / (0.75 - 0.25) = 0.5, the
        // same colour as the middle without a window.
        QTest::newRow("window middle") << 13 << 0.25 << 0.75 << 0.5 << true << bytes({255, 128, 0});
        QTest::newRow("window at hi") << 4 << 0.2 << 0.8 << 0.8 << true << white4;
        QTest::newRow("window above") << 4 << 0.2 << 0.8 << 0.9 << true << white4;
        // With lo equal to hi the scale is a step: above it the last colour, at or below it the
        // first. The division 0 / 0 at the step itself must not decide the result.
        QTest::newRow("closed above") << 4 << 0.5 << 0.5 << 0.6 << true << white4;
        QTest::newRow("closed below") << 4 << 0.5 << 0.5 << 0.4 << true << black4;
        QTest::newRow("closed at") << 4 << 0.5 << 0.5 << 0.5 << true << black4;
        // An inverted window turns the scale over: (0.1 - 0.8) / (0.2 - 0.8) is about 1.17, above
        // the end, and so gives white.
        QTest::newRow("inverted") << 13 << 0.8 << 0.2 << 0.1 << true << bytes({255, 255, 255});
    }
    void colorBytes()
    {
        QFETCH(int, format);
        QFETCH(double, lo);
        QFETCH(double, hi);
        QFETCH(double, fraction);
        QFETCH(bool, valid);
        QFETCH(QByteArray, expected);
        ColorBar0 bar;
        bar.format = format;
        bar.lo = lo;
        bar.hi = hi;
        // The fill value 7 serves as a guard: four bytes are the longest pixel, and the byte after
        // the pixel must still be 7 afterwards.
        unsigned char out[8] = {7, 7, 7, 7, 7, 7, 7, 7};
        // The returned pointer is just past the written pixel, which lets calls be chained along a
        // row.
        unsigned char* end = bar.colorBytes(fraction, out, valid);
        QCOMPARE(end - out, qsizetype(expected.size()));
        QCOMPARE(QByteArray(reinterpret_cast<char*>(out), expected.size()), expected);
        QCOMPARE(int(out[expected.size()]), 7);
    }

    // A row render gives exactly the pixels of colorBytes, over more than one
    // chunk of pixels and with non-finite values and fractions.
    void colorRowMatchesColorBytes_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<double>("vmin");
        QTest::addColumn<double>("vmax");
        QTest::addColumn<int>("n");
        QTest::newRow("RGB32") << 4 << -3.0 << 11.0 << 1300;
        QTest::newRow("ARGB32") << 5 << 0.0 << 1.0 << 1300;
        QTest::newRow("RGB888") << 13 << 2.0 << 7.0 << 1300;
        QTest::newRow("grey") << 24 << -1.0 << 5.0 << 1300;
        // With vmin equal to vmax the fraction is infinite for values other than 4 and NaN for 4
        // itself, so the row render must treat a zero span as the division does.
        QTest::newRow("constant image") << 13 << 4.0 << 4.0 << 1300;
        // vmin above vmax makes the divisor negative: 9 maps to 0 and 1 maps to 1.
        QTest::newRow("downward range") << 24 << 9.0 << 1.0 << 1300;
        // Odd lengths are no multiple of a block of 2, 4 or 8 pixels, so the left-over pixels at
        // the end of a row are covered too.
        QTest::newRow("RGB32, odd length") << 4 << -3.0 << 11.0 << 1031;
        QTest::newRow("RGB888, odd length") << 13 << 2.0 << 7.0 << 515;
        QTest::newRow("grey, odd length") << 24 << -1.0 << 5.0 << 1029;
        QTest::newRow("RGB888, short row") << 13 << 2.0 << 7.0 << 11;
        QTest::newRow("grey, short row") << 24 << -1.0 << 5.0 << 13;
        QTest::newRow("grey, one pixel") << 24 << -1.0 << 5.0 << 1;
    }
    void colorRowMatchesColorBytes()
    {
        QFETCH(int, format);
        QFETCH(double, vmin);
        QFETCH(double, vmax);
        QFETCH(int, n);
        ColorBar0 bar;
        bar.format = format;
        // A window narrower than 0 ... 1 makes ordinary values fall below lo and above hi as well
        // as between them.
        bar.lo = 0.1;
        bar.hi = 0.7;
        std::vector<double> v(n);
        std::vector<unsigned char> valid(n);
        const double specials[] = {kNaN, kInf, -kInf, 4.0, -0.0};
        for (int i = 0; i < n; ++i) {
            // A ramp from -4 to just under 12 reaches beyond both ends of every range in the
            // table.
            v[i] = -4 + 16.0 * i / n;
            // Every seventh pixel is invalid. As 7 and 64 share no factor, in the long rows the
            // invalid pixels fall on each of the special values in turn.
            valid[i] = i % 7 != 3;
            // Every special value at valid and invalid pixels, near the
            // start and again further on.
            if (i % 64 >= 5 && i % 64 < 10)
                v[i] = specials[i % 64 - 5];
        }
        const int bpp = bytesPerPixel(format);
        // Both buffers have one byte more than the row needs; the final comparison includes it, so
        // a write past the end shows up.
        std::vector<unsigned char> row(n * bpp + 1, 7), expected(n * bpp + 1, 7);
        unsigned char* end = bar.colorRow(v.data(), valid.data(), n, vmin, vmax, row.data());
        QCOMPARE(end - row.data(), qsizetype(n * bpp));
        unsigned char* out = expected.data();
        for (int i = 0; i < n; ++i)
            out = bar.colorBytes((v[i] - vmin) / (vmax - vmin), out, valid[i]);
        QCOMPARE(row, expected);
    }

    void colorRowTakesBoolFlags()
    {
        ColorBar0 bar;
        bar.format = 24;
        const double v[3] = {0.0, 0.5, 1.0};
        // The flags may come as bool as well as unsigned char, the type used above. The middle
        // value 0.5 would be 128 if its false flag were ignored; 192 is the grey of an invalid
        // pixel.
        const bool valid[3] = {true, false, true};
        unsigned char out[3];
        bar.colorRow(v, valid, 3, 0.0, 1.0, out);
        QCOMPARE(QByteArray(reinterpret_cast<char*>(out), 3), bytes({0, 192, 255}));
    }

    void rowBytes_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("rowBytes");
        QTest::newRow("RGB32 5") << 4 << 5 << 20;
        QTest::newRow("ARGB32 3") << 5 << 3 << 12;
        // 5 pixels of 3 bytes make 15, rounded up to 16, while 4 pixels make 12 and need no
        // padding.
        QTest::newRow("RGB888 5") << 13 << 5 << 16;
        QTest::newRow("RGB888 4") << 13 << 4 << 12;
        QTest::newRow("grey 5") << 24 << 5 << 8;
        QTest::newRow("grey 1") << 24 << 1 << 4;
        QTest::newRow("grey 8") << 24 << 8 << 8;
    }
    void rowBytes()
    {
        QFETCH(int, format);
        QFETCH(int, width);
        QFETCH(int, rowBytes);
        QCOMPARE(roundUp4(width * bytesPerPixel(format)), rowBytes);
    }

    // Renders a 5 x 2 image row by row into the padded buffer, as the
    // displays do, and reads the picture back.
    void renderedImage_data()
    {
        QTest::addColumn<int>("format");
        QTest::newRow("RGB32") << 4;
        QTest::newRow("ARGB32") << 5;
        QTest::newRow("RGB888") << 13;
        QTest::newRow("grey") << 24;
    }
    void renderedImage()
    {
        QFETCH(int, format);
        // A width of 5 leaves padding in the narrower formats, 1 byte per line for RGB888 and 3
        // for grey, so a wrong line length would shift the second row.
        const int w = 5, h = 2;
        const double v[w * h] = {0, 0.25, 0.5, 0.75, 1, 1, 2, -1, kNaN, 0.5};
        const unsigned char valid[w * h] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 0};
        ColorBar0 bar;
        bar.format = format;
        // The caller owns the buffer, an array, hence the [] in the pointer type. It is declared
        // before the image, so it is destroyed after it.
        std::unique_ptr<unsigned char[]> buffer(newImageBuffer(format, w, h));
        QVERIFY(buffer);
        const int rowBytes = roundUp4(w * bytesPerPixel(format));
        for (int y = 0; y < h; ++y)
            bar.colorRow(v + y * w, valid + y * w, w, 0.0, 1.0, buffer.get() + y * rowBytes);
        std::unique_ptr<QImage> image(newImage(format, buffer.get(), w, h));
        QVERIFY(image);
        // The format numbers are the values of QImage::Format, so no translation is needed.
        QCOMPARE(int(image->format()), format);
        QCOMPARE(image->size(), QSize(w, h));
        QCOMPARE(image->bytesPerLine(), qsizetype(rowBytes));
        // The image uses the buffer itself and does not copy it, so the buffer must outlive the
        // image. constBits() never detaches, which keeps the comparison meaningful.
        QCOMPARE(image->constBits(), buffer.get());
        for (int y = 0; y < h; ++y)
            for (int x = w * bytesPerPixel(format); x < rowBytes; ++x)
                QCOMPARE(int(buffer[y * rowBytes + x]), 0);
        const bool grey = format == 24;
        // Grey images are compared by level, all others by their hot colour, so one list of
        // expectations serves the four formats.
        auto expect = [&](int x, int y, QColor hot, int level) {
            const QColor c = image->pixelColor(x, y);
            QCOMPARE(c, grey ? QColor(level, level, level) : hot);
        };
        expect(0, 0, QColor(0, 0, 0), 0);
        expect(2, 0, QColor(255, 128, 0), 128);
        expect(4, 0, QColor(255, 255, 255), 255);
        // The value 2 lies above the range and is cut to white; in the next lines -1 and NaN both
        // end up black.
        expect(1, 1, QColor(255, 255, 255), 255);
        expect(2, 1, QColor(0, 0, 0), 0);
        expect(3, 1, QColor(0, 0, 0), 0);
        expect(4, 1, QColor(210, 220, 210), 192);
    }

    void bufferIsZeroFilled()
    {
        std::unique_ptr<unsigned char[]> buffer(newImageBuffer(13, 5, 3));
        QVERIFY(buffer);
        // Three lines of 16 bytes each, 15 for the pixels and 1 of padding, which has to be zero
        // as well.
        for (int i = 0; i < 16 * 3; ++i)
            QCOMPARE(int(buffer[i]), 0);
    }

    void noBuffer_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("zero width") << 4 << 0 << 5;
        QTest::newRow("zero height") << 4 << 5 << 0;
        QTest::newRow("negative width") << 13 << -5 << 5;
        QTest::newRow("negative height") << 24 << 5 << -1;
        // The width itself fits an int, but four bytes per pixel do not.
        QTest::newRow("row beyond int") << 4 << INT_MAX / 2 << 1;
        // The unrounded row just fits an int; rounding 2147483647 up to a multiple of 4 gives
        // 2147483648, which does not.
        QTest::newRow("widest grey row") << 24 << INT_MAX << 1;
    }
    void noBuffer()
    {
        QFETCH(int, format);
        QFETCH(int, width);
        QFETCH(int, height);
        QCOMPARE(newImageBuffer(format, width, height), nullptr);
    }

    void noImage()
    {
        std::unique_ptr<unsigned char[]> buffer(newImageBuffer(4, 2, 2));
        // Format 3 is not among the supported ones. The result is null, so there is no image to
        // free, and the buffer stays with its owner.
        QCOMPARE(newImage(3, buffer.get(), 2, 2), nullptr);
        QCOMPARE(newImage(24, nullptr, 2, 2), nullptr);
    }
};

// QImage and QColor work without a GUI application, so this test can run with no display; a widget
// or pixmap added here would need QTEST_MAIN.
QTEST_GUILESS_MAIN(TestColorBar0)
#include "tst_ColorBar0.moc"
