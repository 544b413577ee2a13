/*
 * Checks how a TDDataWL is written to a 2dData file and read back: a text header padded with zero
 * bytes, then one little-endian double per pixel, then one flag byte per pixel. Files come from
 * save2dData for the round trips and from craftedFile for headers with wrong sizes or unusual item
 * lines. The results are examined as raw bytes, through read2dDataHeader or through load2dData, so
 * writer and reader are also checked apart from each other. The cases share one temporary folder
 * and one list of captured messages, which is compared while a MessageLog is in scope.
 */
#include "TDDataFile.h"
#include "TestSupport.h"

#include "TDData.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <sys/resource.h>

#include <csignal>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

namespace {

// Bound by reference, so messages captured later show up here without another call.
QStringList& messages = capturedMessages();

// A file that can't be opened gives the same empty array as an empty file, so a failed read shows
// up as a size or content mismatch in the caller.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // On failure QVERIFY and QCOMPARE return from this helper only; the test is marked as failed,
    // but its function runs on after the call.
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// The header lines of a file, up to END_OF_HEADER:.
QStringList headerLines(const QByteArray& file)
{
    QStringList lines;
    // The split runs over the whole file, pixel data included; the loop ends at the marker, which
    // is itself part of the result. Without a marker all pieces are returned.
    for (const QByteArray& line : file.split('\n')) {
        lines.append(QString::fromLatin1(line));
        if (line == "END_OF_HEADER:")
            break;
    }
    return lines;
}

// A 2dData file of w x h pixels (values and flags zero) whose header lines
// after the first are body and whose header size field reads size (the real
// size when empty); tail bytes are appended or, when negative, cut.
QByteArray craftedFile(const QByteArray& body, int w, int h, const QByteArray& size = {},
                       int tail = 0)
{
    // The first line is 64 blanks and a line break, to be overwritten below once the header size
    // is known.
    QByteArray text = QByteArray(64, ' ') + '\n' + body;
    // The next multiple of 256 strictly above the text length: 84 bytes of text give 256, and
    // exactly 256 bytes would give 512.
    const qint64 n = 256 * (text.size() / 256 + 1);
    // Tested with isNull, so a single blank passed as size is written as it is and gives a header
    // whose size field has no number.
    const QByteArray start = "2dData-V0.0 HeaderSize: " + (size.isNull() ? QByteArray::number(n) : size);
    // Replaces as many bytes as it inserts, so the text length that n was derived from stays the
    // same.
    text.replace(0, start.size(), start);
    text.append(QByteArray(n - text.size(), '\0'));
    // Eight value bytes and one flag byte per pixel. Starting with a qsizetype makes the whole
    // product use that type instead of int.
    text.append(QByteArray(qsizetype(9) * w * h, '\0'));
    if (tail >= 0)
        text.append(QByteArray(tail, '\0'));
    else
        text.chop(-tail);
    return text;
}

QByteArray sizeLines(int w, int h)
{
    return "WIDTH: " + QByteArray::number(w) + "\nHEIGHT: " + QByteArray::number(h) + '\n';
}

// Compares the bytes because == can't tell -0.0 from 0.0 and calls NaN unequal to itself.
bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

class TestTDDataFile : public QObject {
    Q_OBJECT
private:
    // Lives as long as the test object and is shared by its cases, so each case uses its own file
    // names; the rows of one case overwrite the same file.
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }

private slots:
    void golden()
    {
        TDDataWL d(3, 2);
        QVERIFY(d.save2dData(path("golden.tnd")));
        const QByteArray file = readFile(path("golden.tnd"));
        // Pins the complete file byte by byte. The text is 334 bytes long, so the header is filled
        // with 178 zero bytes up to 512; 6 pixels then add 48 value bytes and 6 flag bytes, 566 in
        // all.
        QByteArray want = "2dData-V0.0 HeaderSize: 512";
        want += QByteArray(64 - want.size(), ' ') + '\n';
        // No pixel was set in this object, and its range is written with the minimum above the
        // maximum.
        want += "WIDTH: 3\nHEIGHT: 2\nDATA_ID: \n"
                "DATA_STRUCTURE: Header of Size ( HeaderSize: ), Row Double Data Block of "
                "pixels ( WIDTH: * HEIGHT ), Row Bool Valid Flag Block of pixels ( WIDTH: * "
                "HEIGHT ) \n"
                "SIZE_OF_DOUBLE: 8\nSIZE_OF_BOOL: 1\nMIN_VAL: 1e+300\nMAX_VAL: -1e+300\n"
                "END_OF_HEADER:\n";
        QCOMPARE(want.size(), 334);
        want += QByteArray(512 - 334 + 48 + 6, '\0');
        QCOMPARE(file.size(), 566);
        QCOMPARE(file, want);
    }

    void valuesAndFlagsLayout()
    {
        TDDataWL d(2, 1);
        d.setValue(0, 1.5, true);
        d.setValue(1, -2, false);
        QVERIFY(d.save2dData(path("layout.tnd")));
        const QByteArray file = readFile(path("layout.tnd"));
        QCOMPARE(file.size(), 512 + 16 + 2);
        // Reads the bytes as little-endian on a host of either byte order and needs no aligned
        // address. The second value starts 8 bytes later, and the flags follow at 512 + 16 = 528.
        QCOMPARE(qFromLittleEndian<double>(file.constData() + 512), 1.5);
        // The pixel is flagged invalid, yet its value is still stored.
        QCOMPARE(qFromLittleEndian<double>(file.constData() + 520), -2.0);
        QCOMPARE(file.mid(528), QByteArray("\x01\x00", 2));
    }

    // The header size is a multiple of 256 strictly above the text length, so at least one zero
    // byte follows the text: 511 still fits in 512, but 512 already needs 768.
    void headerSizeIsAboveTheText_data()
    {
        QTest::addColumn<int>("textLength");
        QTest::addColumn<int>("headerSize");
        QTest::newRow("511") << 511 << 512;
        QTest::newRow("512") << 512 << 768;
        QTest::newRow("767") << 767 << 768;
    }
    void headerSizeIsAboveTheText()
    {
        QFETCH(int, textLength);
        TDDataWL d(1, 1);
        // Each name character adds one byte to the 334 of an unnamed 3 x 2
        // object; a 1 x 1 object has the same header length.
        d.name = QString(textLength - 334, QLatin1Char('n'));
        QVERIFY(d.save2dData(path("size.tnd")));
        const QByteArray file = readFile(path("size.tnd"));
        QFETCH(int, headerSize);
        QCOMPARE(file.size(), headerSize + 9);
        // The marker and its line break are 15 bytes, so this is the position just after the text;
        // it confirms that the name really produced the wanted length.
        QCOMPARE(file.indexOf("END_OF_HEADER:\n") + 15, textLength);
        QCOMPARE(file.left(64).trimmed(), "2dData-V0.0 HeaderSize: " + QByteArray::number(headerSize));
        TDDataHeader header;
        QVERIFY(read2dDataHeader(header, path("size.tnd")));
        QCOMPARE(header.headerSize, qint64(headerSize));
    }

    void minMaxWritten_data()
    {
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<QString>("min");
        QTest::addColumn<QString>("max");
        // With zeros counted the minimum is 0 although no pixel holds 0. The next row, where real
        // zeros are present, expects 2 and 9, the range without zeros.
        QTest::newRow("all 7: the all-values pair") << QList<double>(6, 7.0) << "0" << "7";
        QTest::newRow("2 and 9 among zeros") << QList<double>{0, 2, 0, 9, 0, 0} << "2" << "9";
        QTest::newRow("six digits") << QList<double>{1.23456789, 0.00001, 0, 0, 0, 0} << "1e-05"
                                    << "1.23457";
    }
    void minMaxWritten()
    {
        QFETCH(QList<double>, values);
        TDDataWL d(3, 2);
        for (int i = 0; i < 6; ++i)
            d.setValue(i, values[i], true);
        QVERIFY(d.save2dData(path("range.tnd")));
        const QStringList lines = headerLines(readFile(path("range.tnd")));
        QFETCH(QString, min);
        QFETCH(QString, max);
        QCOMPARE(lines[7], "MIN_VAL: " + min);
        QCOMPARE(lines[8], "MAX_VAL: " + max);

        TDDataWL back;
        QVERIFY(back.load2dData(path("range.tnd")));
        // The file holds a single range, so after loading both pairs have the same limits, rounded
        // to the six digits of the text.
        QCOMPARE(back.minW0, min.toDouble());
        QCOMPARE(back.minWO0, min.toDouble());
        QCOMPARE(back.maxW0, max.toDouble());
        QCOMPARE(back.maxWO0, max.toDouble());
    }

    void valuesRoundTripBitForBit()
    {
        // Values that a conversion through text or an ordinary comparison could lose: NaN,
        // infinity, negative zero, a subnormal number, and 0.1 + 0.2, which differs from 0.3 in
        // its last bits.
        const double special[] = {std::numeric_limits<double>::quiet_NaN(),
                                  std::numeric_limits<double>::infinity(), -0.0, 1e-310,
                                  0.1 + 0.2, -123456.789};
        TDDataWL d(3, 2);
        for (int i = 0; i < 6; ++i)
            d.setValue(i, special[i], i % 2 == 0);
        QVERIFY(d.save2dData(path("values.tnd")));
        TDDataWL back;
        QVERIFY(back.load2dData(path("values.tnd")));
        QCOMPARE(back.width, 3);
        QCOMPARE(back.height, 2);
        QCOMPARE(back.valid, d.valid);
        for (int i = 0; i < 6; ++i)
            QVERIFY(sameBits(back.values[i], special[i]));
    }

    void anyNonZeroFlagByteIsValid()
    {
        QByteArray file = craftedFile(sizeLines(3, 1), 3, 1);
        // The last three bytes of the file are the flags. They become 2, 0 and 255, so a reader
        // that accepts just 1 as valid would fail here.
        file[file.size() - 3] = '\x02';
        file[file.size() - 1] = '\xff';
        writeFile(path("flags.tnd"), file);
        TDDataWL d;
        QVERIFY(d.load2dData(path("flags.tnd")));
        QCOMPARE(d.valid, QList<bool>({true, false, true}));
    }

    void namesRoundTrip_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("blanks") << "  I1 scan 3 " << "  I1 scan 3 ";
        QTest::newRow("Latin-1 letters") << QString::fromUtf8("Probe Ä µm été")
                                         << QString::fromUtf8("Probe Ä µm été");
        // Each line break character becomes one blank, so \r\n leaves two. If it were kept, the
        // name would put a second WIDTH line into the header; the width check below guards against
        // that.
        QTest::newRow("line breaks") << "a\nWIDTH: 99\r\nb" << "a WIDTH: 99  b";
        QTest::newRow("quotes") << "say \"x\"" << "say \"x\"";
    }
    void namesRoundTrip()
    {
        QFETCH(QString, name);
        TDDataWL d(3, 2);
        d.name = name;
        auto* item = new AddInfo(POINTS, name);
        item->points->append(QPointF(1, 2));
        d.addInfos.append(item);
        QVERIFY(d.save2dData(path("name.tnd")));
        TDDataWL back;
        QVERIFY(back.load2dData(path("name.tnd")));
        QFETCH(QString, expected);
        QCOMPARE(back.name, expected);
        QCOMPARE(back.width, 3);
        QCOMPARE(back.height, 2);
        QCOMPARE(back.addInfos.size(), 1);
        // Item names stand between double quotes in the header, so a double quote inside one comes
        // back as an apostrophe. The name of the object is not quoted and keeps it.
        QCOMPARE(back.addInfos[0]->name, expected.replace('"', '\''));
        QCOMPARE(*back.addInfos[0]->points, QList<QPointF>{QPointF(1, 2)});
    }

    void itemsRoundTrip()
    {
        TDDataWL d(10, 10);
        auto* points = new AddInfo(POINTS, "Peaks(1)");
        *points->points = {QPointF(1.5, 2), QPointF(3.14159265, -4)};
        auto* regions = new AddInfo(REGIONS, "PAreas(1)");
        *regions->regions = {QRectF(1, 2, 3, 4), QRectF(0.5, 0.25, 1234567, 8)};
        auto* areas = new AddInfo(REGIONS2, "CAMAreas");
        areas->areas->showBB = true;
        areas->areas->doPaint = true;
        areas->areas->minArea = 3;
        areas->areas->addArea(2, 3);
        areas->areas->areas[0].addPoint(4, 3);
        areas->areas->addArea(9, 9);
        auto* region = new AddInfo(REGION, "");
        *region->region = QRectF(5, 5, 100, 80);
        // A type without a keyword is left out of the file: five items go in, four are written and
        // read back.
        auto* other = new AddInfo(7, "unknown");
        d.addInfos = {points, regions, areas, region, other};
        QVERIFY(d.save2dData(path("items.tnd")));

        const QStringList lines = headerLines(readFile(path("items.tnd")));
        // Nine lines up to MAX_VAL, four item lines and the end marker.
        QCOMPARE(lines.size(), 14);
        QCOMPARE(lines[9], "ADD_INFO \"Peaks(1)\" POINTS 2 1.5 2 3.14159 -4");
        QCOMPARE(lines[10], "ADD_INFO \"PAreas(1)\" REGIONS 2 1 2 3 4 0.5 0.25 1.23457e+06 8");
        // The numbers are showBB 1, doPaint 1, minArea 3 and 2 areas; then 2 points, (2,3) and
        // (4,3), and 1 point, (9,9). Each point list starts with its own count.
        QCOMPARE(lines[11], "ADD_INFO \"CAMAreas\" REGIONS2 1 1 3 2 2 2 3 4 3 1 9 9");
        QCOMPARE(lines[12], "ADD_INFO \"\" REGION 5 5 100 80");

        TDDataWL back;
        QVERIFY(back.load2dData(path("items.tnd")));
        QCOMPARE(back.addInfos.size(), 4);
        QCOMPARE(back.addInfos[0]->name, QString("Peaks(1)"));
        QCOMPARE(*back.addInfos[0]->points,
                 QList<QPointF>({QPointF(1.5, 2), QPointF(3.14159, -4)}));
        QCOMPARE(*back.addInfos[1]->regions,
                 QList<QRectF>({QRectF(1, 2, 3, 4), QRectF(0.5, 0.25, 1.23457e6, 8)}));
        const ConcAreas& a = *back.addInfos[2]->areas;
        QVERIFY(a.showBB);
        QVERIFY(a.doPaint);
        QCOMPARE(a.minArea, 3);
        QCOMPARE(a.areas.size(), 2);
        QCOMPARE(a.areas[0].points, QList<QPoint>({QPoint(2, 3), QPoint(4, 3)}));
        // The mask is rebuilt from the points: the row runs from x = 2 to x = 4, and x = 3 is a
        // gap.
        QCOMPARE(a.areas[0].masks, QList<QByteArray>{QByteArray("\x01\x00\x01", 3)});
        QCOMPARE(a.areas[1].n, 1);
        QCOMPARE(back.addInfos[3]->type, int(REGION));
        QCOMPARE(*back.addInfos[3]->region, QRectF(5, 5, 100, 80));
        // A REGION item in the file does not set the object's own region flag.
        QVERIFY(!back.regionSet);
    }

    // Items read from hand-made headers.
    void itemLines_data()
    {
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<int>("items");
        QTest::addColumn<QString>("check");
        QTest::newRow("two equal regions collapse")
            << QByteArray("ADD_INFO \"a\" REGION 1 2 3 4\nADD_INFO \"b\" REGION 1 2 3 4\n") << 1
            << "region";
        QTest::newRow("areas of the format's example")
            << QByteArray("ADD_INFO \"\" REGIONS2 1  1 0 2 2 5 5 6 5 1 9 9\n") << 1 << "areas";
        QTest::newRow("no areas") << QByteArray("ADD_INFO \"\" REGIONS2 0 1 0 0\n") << 1
                                  << "noAreas";
        // Of the first three pixels, (10,5) lies beyond the last column 9 and the one with nan is
        // dropped; it is not read as (0,1), which would be inside the image. Of the second three,
        // just (2,3) remains.
        QTest::newRow("area pixels outside the image dropped")
            << QByteArray("ADD_INFO \"\" REGIONS2 0 1 0 2 3 5 5 10 5 nan 1 3 -1 5 2 3 1e300 3\n")
            << 1 << "clipped";
        // The count can't be trusted for a loop or an allocation: reading ends with the numbers.
        // The half pair 3 is completed to (3,0).
        QTest::newRow("counts stop where the items end")
            << QByteArray("ADD_INFO \"p\" POINTS 2000000000 1 2 3\n") << 1 << "points";
        QTest::newRow("missing numbers read as 0")
            << QByteArray("ADD_INFO \"r\" REGION 7\n") << 1 << "partial";
        QTest::newRow("numbers that are not finite read as 0")
            << QByteArray("ADD_INFO \"r\" REGION nan inf -inf 1e999\n"
                          "ADD_INFO \"p\" POINTS 2 nan 1 2 1e999\n"
                          "ADD_INFO \"s\" REGIONS 1 1 inf 2 3\n")
            << 3 << "finite";
        // The string literal is split after \xa0 because a hex escape would otherwise take in the
        // following 5 as another digit.
        QTest::newRow("only ASCII blanks separate items")
            << QByteArray("ADD_INFO \"p\" POINTS\t2 1\v2\f3\r4\xa0" "5 6\n") << 1 << "blanks";
        QTest::newRow("unknown keyword ignored")
            << QByteArray("ADD_INFO \"x\" CIRCLE 1 2 3\n") << 0 << "";
    }
    void itemLines()
    {
        QFETCH(QByteArray, lines);
        writeFile(path("lines.tnd"), craftedFile(sizeLines(10, 10) + lines, 10, 10));
        TDDataHeader header;
        QVERIFY(read2dDataHeader(header, path("lines.tnd")));
        QTEST(int(header.addInfos.size()), "items");
        QFETCH(QString, check);
        if (check == "region") {
            // The first of two equal regions is kept, together with its name.
            QCOMPARE(header.addInfos[0]->name, QString("a"));
        } else if (check == "areas") {
            const ConcAreas& a = *header.addInfos[0]->areas;
            QVERIFY(a.showBB);
            QVERIFY(a.doPaint);
            QCOMPARE(a.minArea, 0);
            QCOMPARE(a.areas.size(), 2);
            QCOMPARE(a.areas[0].n, 2);
            QCOMPARE(a.areas[1].n, 1);
            QCOMPARE(a.areas[0].masks, QList<QByteArray>{QByteArray("\x01\x01", 2)});
            QCOMPARE(a.areas[1].masks, QList<QByteArray>{QByteArray("\x01", 1)});
        } else if (check == "noAreas") {
            QVERIFY(header.addInfos[0]->areas->areas.isEmpty());
        } else if (check == "clipped") {
            const ConcAreas& a = *header.addInfos[0]->areas;
            QCOMPARE(a.areas.size(), 2);
            QCOMPARE(a.areas[0].points, QList<QPoint>{QPoint(5, 5)});
            QCOMPARE(a.areas[1].points, QList<QPoint>{QPoint(2, 3)});
        } else if (check == "points") {
            QCOMPARE(*header.addInfos[0]->points, QList<QPointF>({QPointF(1, 2), QPointF(3, 0)}));
        } else if (check == "finite") {
            QCOMPARE(*header.addInfos[0]->region, QRectF(0, 0, 0, 0));
            QCOMPARE(*header.addInfos[1]->points, QList<QPointF>({QPointF(0, 1), QPointF(2, 0)}));
            QCOMPARE(*header.addInfos[2]->regions, QList<QRectF>{QRectF(1, 0, 2, 3)});
        } else if (check == "blanks") {
            // 4, a no-break space and 5 are one item that is no number.
            QCOMPARE(*header.addInfos[0]->points, QList<QPointF>({QPointF(1, 2), QPointF(3, 0)}));
        } else if (check == "partial") {
            QCOMPARE(*header.addInfos[0]->region, QRectF(7, 0, 0, 0));
        }
    }

    // A file of another kind is refused without a message and leaves the width at 5, so the reader
    // can be used to probe files. A file that can't be opened does give a message.
    void headerReaderIsTheFormatTest()
    {
        writeFile(path("picture.png"), QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(600, 'x'));
        TDDataHeader header;
        header.width = 5;
        const MessageLog log;
        QVERIFY(!read2dDataHeader(header, path("picture.png")));
        QVERIFY(messages.isEmpty());
        QCOMPARE(header.width, 5);
        QVERIFY(!header.ok);

        QVERIFY(!read2dDataHeader(header, path("missing.tnd")));
        QCOMPARE(messages, QStringList{"can't open " + path("missing.tnd")});
    }

    // Damaged files are refused quickly, with a message, and leave the object
    // as it was.
    void damagedFilesRefused_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("message");
        const QByteArray ok = sizeLines(3, 2);
        QTest::newRow("empty") << QByteArray() << "";
        // The start is enough to be taken for this format, so the complaint is about the size; the
        // empty file above gets no message from the header reader.
        QTest::newRow("15 bytes") << QByteArray("2dData-V0.0 Hea") << "bad header size in";
        QTest::newRow("size not a number") << craftedFile(ok, 3, 2, "abc") << "bad header size in";
        QTest::newRow("size missing") << craftedFile(ok, 3, 2, " ") << "bad header size in";
        // One below the smallest size accepted by this check, which is the length of the padded
        // first line without its line break.
        QTest::newRow("size below 64") << craftedFile(ok, 3, 2, "63") << "bad header size in";
        QTest::newRow("size negative") << craftedFile(ok, 3, 2, "-512") << "bad header size in";
        QTest::newRow("size beyond the file")
            << craftedFile(ok, 3, 2, "100000") << "bad header size in";
        QTest::newRow("size overflowing")
            << craftedFile(ok, 3, 2, "99999999999999999999") << "bad header size in";
        QTest::newRow("width negative") << craftedFile(sizeLines(-3, 2), 0, 0) << "bad image size in";
        QTest::newRow("width not a number")
            << craftedFile("WIDTH: x\nHEIGHT: 2\n", 0, 0) << "bad image size in";
        QTest::newRow("height missing") << craftedFile("WIDTH: 3\n", 0, 0) << "bad image size in";
        QTest::newRow("gigapixels in 600 bytes")
            << craftedFile(sizeLines(2000000000, 2000000000), 0, 0) << "2dData file too short";
        // About 4.6e18 pixels still fit in a signed 64-bit number, but at nine bytes each the
        // roughly 4.2e19 bytes don't, so the length check must not simply multiply.
        QTest::newRow("overflowing pixel count")
            << craftedFile(sizeLines(2147483647, 2147483647), 0, 0) << "2dData file too short";
        // Six pixels need 54 bytes after the header; this file has 53.
        QTest::newRow("one flag byte short") << craftedFile(ok, 3, 2, {}, -1) << "2dData file too short";
    }
    void damagedFilesRefused()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, message);
        writeFile(path("damaged.tnd"), file);

        // The object differs from the file in size, name, values and items, so a partial load
        // would show in one of the checks below.
        TDDataWL d(2, 1);
        d.name = "kept";
        d.setValue(1, 4, true);
        d.addInfos.append(new AddInfo(REGION, "r"));
        const MessageLog log;
        QVERIFY(!d.load2dData(path("damaged.tnd")));
        QStringList want;
        if (!message.isEmpty())
            want.append(message + ' ' + path("damaged.tnd"));
        // The header reader reports the cause first, then load2dData adds its own line. The empty
        // file gets just this second one.
        want.append(path("damaged.tnd") + " is not a TDData0 file.");
        QCOMPARE(messages, want);
        QCOMPARE(d.width, 2);
        QCOMPARE(d.height, 1);
        QCOMPARE(d.name, QString("kept"));
        QCOMPARE(d.values, QList<double>({0, 4}));
        QCOMPARE(d.valid, QList<bool>({false, true}));
        // Pixel 1 is the valid one and holds 4; the invalid 0 beside it has no part in the range
        // without zeros.
        QCOMPARE(d.maxW0, 4.0);
        QCOMPARE(d.minWO0, 4.0);
        QCOMPARE(d.addInfos.size(), 1);

        TDDataHeader header;
        QVERIFY(!read2dDataHeader(header, path("damaged.tnd")));
        QVERIFY(header.addInfos.isEmpty());
    }

    void extraBytesAfterTheFlagsAreIgnored()
    {
        writeFile(path("long.tnd"), craftedFile(sizeLines(3, 2) + "DATA_ID: a b\n", 3, 2, {}, 5));
        TDDataWL d;
        QVERIFY(d.load2dData(path("long.tnd")));
        QCOMPARE(d.width, 3);
        QCOMPARE(d.name, QString("a b"));
    }

    void saveToAMissingFolderFails()
    {
        TDDataWL d(3, 2);
        const QString target = path("no/such/folder/x.tnd");
        const MessageLog log;
        QVERIFY(!d.save2dData(target));
        QCOMPARE(messages, QStringList{"can't open " + target + " to save 2dData"});
        QVERIFY(!QFile::exists(target));
    }

    // A write that fails part way (here at a file size limit, as on a full
    // disk) reports false and keeps the previous file.
    void failedWriteKeepsThePreviousFile()
    {
        const QString target = path("kept.tnd");
        TDDataWL small(3, 2);
        QVERIFY(small.save2dData(target));
        const QByteArray before = readFile(target);

        TDDataWL big(100, 100);
        rlimit old{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
        rlimit limited = old;
        // Just the soft limit is lowered, so the process may raise it again afterwards. The 100 x
        // 100 object needs 90000 bytes of pixel data, far more than 4096.
        limited.rlim_cur = 4096;
        // By default SIGXFSZ ends the process. When it is ignored, the write fails with an error
        // that the code under test can handle.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
        bool saved = true;
        {
            const MessageLog log;
            saved = big.save2dData(target);
            // Limit and handler are restored before the next check, because a failing QCOMPARE
            // returns at once and would leave later cases with the 4096-byte limit.
            setrlimit(RLIMIT_FSIZE, &old);
            std::signal(SIGXFSZ, oldHandler);
            QCOMPARE(messages, QStringList{"can't write " + target + " to save 2dData"});
        }
        QVERIFY(!saved);
        QCOMPARE(readFile(target), before);
        // The pattern also matches names that continue after kept.tnd, so a temporary file left
        // beside the target would be found.
        QCOMPARE(QDir(dir.path()).entryList({"kept.tnd*"}, QDir::Files), QStringList{"kept.tnd"});
    }
};

// The class with Q_OBJECT is defined in this source file, so the generated moc code has to be
// included after it.
QTEST_GUILESS_MAIN(TestTDDataFile)
#include "tst_TDDataFile.moc"
