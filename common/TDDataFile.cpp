/*
 * Stores an image as one binary file and reads it back: a text header padded with zero bytes, then
 * the pixel values as little-endian doubles, then one flag byte per pixel. Saving builds the
 * header text from the object and writes the three blocks in that order. Loading parses the header
 * into a temporary TDDataHeader, reads the two pixel blocks into fresh lists, and changes the
 * object only once all reads have succeeded. A header can also be read alone, through the same
 * parser. Attached items travel as text lines in the header, and their ownership passes from the
 * temporary header to whoever receives it.
 */
#include "TDDataFile.h"

#include "TDData.h"
#include "TextUtils.h"

#include <QDebug>
#include <QFile>
#include <QSaveFile>
#include <QStringView>
#include <QSysInfo>
#include <QtEndian>

#include <climits>
#include <cmath>
#include <utility>

// The flags are written and read straight from the list's memory, and the file length check counts
// 9 bytes per pixel; both depend on this size.
static_assert(sizeof(bool) == 1, "the flag block is one byte per pixel");

namespace {

// Informative only: readHeader has no branch for the DATA_STRUCTURE line that carries it.
const char* const dataStructureText =
    "Header of Size ( HeaderSize: ), Row Double Data Block of pixels ( WIDTH: * HEIGHT ), "
    "Row Bool Valid Flag Block of pixels ( WIDTH: * HEIGHT ) ";

// The first line is padded to this many characters before its LF.
constexpr int firstLineLength = 64;

// A line break inside a value would end its header line early.
QString oneLine(QString text)
{
    return text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

// Item names are written between double quotes, which cannot be escaped.
QString itemName(const QString& name)
{
    return oneLine(name).replace(QLatin1Char('"'), QLatin1Char('\''));
}

// The text stream's default double form, %g with six significant digits.
QString num(double v)
{
    // Rounds what passes through the header: 1234567 is written as 1.23457e+06 and reads back as
    // 1234570. Pixel values bypass this and keep all their bits.
    return QString::number(v, 'g', 6);
}

void appendAddInfo(QString& text, const AddInfo& item)
{
    // Indexed by the item type, so the order must follow the values of the type constants.
    // headerBytes passes only types from POINTS to REGION, which keeps the index within the table.
    static const char* const keywords[] = {"", "POINTS", "REGIONS", "REGIONS2", "REGION"};
    text += QString("ADD_INFO \"%1\" %2").arg(itemName(item.name), keywords[item.type]);
    const auto add = [&text](const QString& number) {
        text += QLatin1Char(' ');
        text += number;
    };
    switch (item.type) {
    case POINTS:
        add(QString::number(item.points->size()));
        for (const QPointF& p : std::as_const(*item.points)) {
            add(num(p.x()));
            add(num(p.y()));
        }
        break;
    case REGIONS:
        add(QString::number(item.regions->size()));
        for (const QRectF& r : std::as_const(*item.regions)) {
            add(num(r.x()));
            add(num(r.y()));
            add(num(r.width()));
            add(num(r.height()));
        }
        break;
    case REGIONS2: {
        // Two flags, the minimum area and the number of areas come first, then each area's pixel
        // count and pixels. With showBB on, doPaint off, minArea 10 and one area of (3, 4) and (5,
        // 4), the numbers are 1 0 10 1 2 3 4 5 4.
        const ConcAreas& areas = *item.areas;
        add(QString::number(areas.showBB ? 1 : 0));
        add(QString::number(areas.doPaint ? 1 : 0));
        add(QString::number(areas.minArea));
        add(QString::number(areas.areas.size()));
        for (const ConcArea& area : areas.areas) {
            add(QString::number(area.points.size()));
            for (const QPoint& p : area.points) {
                add(QString::number(p.x()));
                add(QString::number(p.y()));
            }
        }
        break;
    }
    case REGION:
        add(num(item.region->x()));
        add(num(item.region->y()));
        add(num(item.region->width()));
        add(num(item.region->height()));
        break;
    }
    text += QLatin1Char('\n');
}

// The header text, zero-padded to its size N, the smallest multiple of 256
// strictly above its length.
QByteArray headerBytes(const TDData0& data)
{
    const DisplayRange range = rangeForDisplay(data);
    // Blanks hold the place of the first line, which states the header size and so can be filled
    // in only after the rest is complete.
    QString text(firstLineLength, QLatin1Char(' '));
    text += QLatin1Char('\n');
    text += QString("WIDTH: %1\n").arg(data.width);
    text += QString("HEIGHT: %1\n").arg(data.height);
    text += QString("DATA_ID: %1\n").arg(oneLine(data.name));
    text += QString("DATA_STRUCTURE: %1\n").arg(dataStructureText);
    text += QString("SIZE_OF_DOUBLE: 8\n");
    text += QString("SIZE_OF_BOOL: 1\n");
    // One range is stored, not both pairs: bounds of 0 to 5 over all values and 2 to 5 without
    // zeros are saved as 2 and 5, and loading gives both pairs these ends.
    text += QString("MIN_VAL: %1\n").arg(num(range.min));
    text += QString("MAX_VAL: %1\n").arg(num(range.max));
    for (const AddInfo* item : data.addInfos)
        if (item->type >= POINTS && item->type <= REGION)
            appendAddInfo(text, *item);
    text += QString("END_OF_HEADER:\n");

    QByteArray bytes = text.toLatin1();
    // 300 bytes of text give 512, and exactly 256 also give 512, so at least one zero byte follows
    // the text.
    const qint64 size = 256 * (bytes.size() / 256 + 1);
    const QByteArray start =
        QString("%1%2 %3 %4").arg("2dData", "-V0.0", "HeaderSize:", QString::number(size)).toLatin1();
    // Overwrites as many blanks as start has characters, so the length and the LF after character
    // 64 stay put. For a size of 512 the line begins "2dData-V0.0 HeaderSize: 512".
    bytes.replace(0, start.size(), start);
    bytes.append(QByteArray(size - bytes.size(), '\0'));
    return bytes;
}

bool writeAll(QSaveFile& file, const void* data, qint64 size)
{
    // A short write counts as a failure.
    return file.write(static_cast<const char*>(data), size) == size;
}

bool writeValues(QSaveFile& file, const QList<double>& values)
{
    if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        // The list's memory already has the file's byte order, so one write is enough.
        return writeAll(file, values.constData(), values.size() * qint64(sizeof(double)));
    } else {
        // Converting in pieces avoids a second full-size copy: 20000 values go out as 8192, 8192
        // and 3616.
        constexpr qsizetype chunk = 8192;
        double buffer[chunk];
        for (qsizetype i = 0; i < values.size(); i += chunk) {
            const qsizetype n = std::min(chunk, values.size() - i);
            qToLittleEndian<double>(values.constData() + i, n, buffer);
            if (!writeAll(file, buffer, n * qint64(sizeof(double))))
                return false;
        }
        return true;
    }
}

bool readAll(QFile& file, void* data, qint64 size)
{
    char* out = static_cast<char*>(data);
    while (size > 0) {
        // A read may deliver fewer bytes than asked for, so the loop goes on until all have come.
        // End of file before that is a failure, while a size of 0 succeeds without reading, as an
        // empty grid needs.
        const qint64 got = file.read(out, size);
        if (got <= 0)
            return false;
        out += got;
        size -= got;
    }
    return true;
}

// Blank-separated words of the rest of a line (what simplifying and
// splitting it gives); a missing word reads as empty.
class Words {
public:
    // Keeps only a view: the text behind it must outlive this object.
    explicit Words(QStringView text) : text_(text) {}

    // Moves past blanks as a side effect, so blanks at the end of a line do not count as another
    // word.
    bool atEnd()
    {
        while (pos_ < text_.size() && text_[pos_].isSpace())
            ++pos_;
        return pos_ >= text_.size();
    }
    QStringView next()
    {
        // Called for its skipping; at the end of the text the view returned below is then empty,
        // which toInt turns into 0.
        atEnd();
        const qsizetype f = pos_;
        while (pos_ < text_.size() && !text_[pos_].isSpace())
            ++pos_;
        return text_.mid(f, pos_ - f);
    }

private:
    QStringView text_;
    qsizetype pos_ = 0;
};

void readPoints(LineItems& items, AddInfo& info)
{
    bool ok = false;
    const int count = items.next().toInt(&ok);
    // The stored count is only an upper limit: the loop also stops where the line ends, so "3 1 2
    // 3 4" gives two points. A count that is not a number gives none.
    for (int i = 0; ok && i < count && !items.atEnd(); ++i) {
        const double x = finiteNumber(items.next());
        const double y = finiteNumber(items.next());
        info.points->append(QPointF(x, y));
    }
}

void readRegions(LineItems& items, AddInfo& info)
{
    bool ok = false;
    const int count = items.next().toInt(&ok);
    // Four numbers per rectangle, in the order appendAddInfo writes them; the count is a limit as
    // in readPoints.
    for (int i = 0; ok && i < count && !items.atEnd(); ++i) {
        const double x = finiteNumber(items.next());
        const double y = finiteNumber(items.next());
        const double w = finiteNumber(items.next());
        const double h = finiteNumber(items.next());
        info.regions->append(QRectF(x, y, w, h));
    }
}

// A stored area pixel, truncated toward zero; false for one that is not
// finite or lies outside the image.
bool pixelOf(QStringView word, int limit, int& out)
{
    bool ok = false;
    // Truncation comes before the range check: with a limit of 100, 99.9 becomes 99 and -0.5
    // becomes 0, both accepted, while 100 is refused.
    const double v = std::trunc(finiteNumber(word, &ok));
    if (!ok || v < 0 || v >= limit)
        return false;
    // The range check was made on the double, because converting one that does not fit an int is
    // undefined.
    out = int(v);
    return true;
}

void readAreas(QStringView rest, ConcAreas& areas, int width, int height)
{
    Words words(rest);
    areas.showBB = words.next().toInt() == 1;
    areas.doPaint = words.next().toInt() == 1;
    areas.minArea = words.next().toInt();
    const int areaCount = words.next().toInt();
    for (int a = 0; a < areaCount && !words.atEnd(); ++a) {
        const int pointCount = words.next().toInt();
        // An area is opened by its first accepted pixel, so one whose pixels are all refused
        // leaves no entry. With width 10, the pixels (12, 3), (4, 3), (5, 3) drop the first, open
        // the area at (4, 3) and add (5, 3).
        bool started = false;
        for (int p = 0; p < pointCount && !words.atEnd(); ++p) {
            int x = 0, y = 0;
            // Both words are taken before either result is tested; stopping after a bad x would
            // leave its y to be read as the next x.
            const bool inX = pixelOf(words.next(), width, x);
            const bool inY = pixelOf(words.next(), height, y);
            if (!inX || !inY)
                continue;
            if (started)
                areas.areas.last().addPoint(x, y);
            else
                areas.addArea(x, y);
            started = true;
        }
    }
    // Run after the loops, when every accepted pixel is in place; the file stores only the flags,
    // the minimum area and the pixels.
    areas.calcAxes();
    areas.makeMasks();
}

void readAddInfo(QStringView value, TDDataHeader& header)
{
    LineItems items(value);
    const QString name = items.next().toString();
    const QStringView type = items.next();
    // Stays null for an unknown keyword, and the item is then skipped without failing the load.
    AddInfo* info = nullptr;
    if (type == u"POINTS") {
        info = new AddInfo(POINTS, name);
        readPoints(items, *info);
    } else if (type == u"REGIONS") {
        info = new AddInfo(REGIONS, name);
        readRegions(items, *info);
    } else if (type == u"REGIONS2") {
        info = new AddInfo(REGIONS2, name);
        readAreas(items.rest(), *info->areas, header.width, header.height);
    } else if (type == u"REGION") {
        info = new AddInfo(REGION, name);
        const double x = finiteNumber(items.next());
        const double y = finiteNumber(items.next());
        const double w = finiteNumber(items.next());
        const double h = finiteNumber(items.next());
        *info->region = QRectF(x, y, w, h);
    }
    if (info)
        addAddInfo(header.addInfos, info);
}

// Zero is accepted and means an empty image; a number too large for an int fails, as does a
// negative one.
bool readSize(QStringView value, int& out)
{
    bool ok = false;
    out = value.toInt(&ok);
    return ok && out >= 0;
}

// Reads and checks the header of an open file into h (fresh); the messages
// name path.
bool readHeader(QFile& file, const QString& path, TDDataHeader& h)
{
    const QByteArray head = file.read(firstLineLength);
    if (!head.startsWith("2dData"))
        return false;
    QString rest = QString::fromLatin1(head), item;
    // The third item is the one kept, after the format tag and "HeaderSize:".
    for (int i = 0; i < 3; ++i)
        rest = takeItem(rest, item);
    bool numeric = false;
    const qint64 size = item.toLongLong(&numeric);
    const qint64 fileSize = file.size();
    // The upper limit also bounds the buffer allocated below by the real file length.
    if (!numeric || size < firstLineLength || size > fileSize) {
        qDebug().noquote() << "bad header size in" << path;
        return false;
    }
    QByteArray bytes(size, Qt::Uninitialized);
    // The first line was already consumed above, so the whole header is read again from the start.
    if (!file.seek(0) || !readAll(file, bytes.data(), size)) {
        qDebug().noquote() << "can't read" << path;
        return false;
    }
    h.headerSize = size;

    // Written as Latin-1, so read as Latin-1: every byte is one character.
    const QString text = QString::fromLatin1(bytes);
    // These views point into text, which must stay alive and unchanged until the items are parsed
    // at the end.
    QList<QStringView> addInfoLines;
    bool widthOk = false, heightOk = false;
    for (qsizetype start = 0; start < text.size();) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = text.size();
        QStringView line = QStringView(text).mid(start, end - start);
        // Steps over the LF; after a last line without one, start passes the end of the text and
        // the loop finishes.
        start = end + 1;
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        LineItems items(line);
        const QStringView key = items.next();
        const QStringView value = items.rest().mid(1);
        // Lines are applied in file order. MIN_VAL and MAX_VAL set both pairs, and a more specific
        // key after them replaces one: MIN_VAL 2 followed by MIN_VAL_W0 0 gives minW0 0 and minWO0
        // 2.
        if (key == u"WIDTH:")
            widthOk = readSize(value, h.width);
        else if (key == u"HEIGHT:")
            heightOk = readSize(value, h.height);
        else if (key == u"DATA_ID:")
            h.id = value.toString();
        else if (key == u"MIN_VAL:")
            h.minW0 = h.minWO0 = finiteNumber(value);
        else if (key == u"MAX_VAL:")
            h.maxW0 = h.maxWO0 = finiteNumber(value);
        else if (key == u"MIN_VAL_W0:")
            h.minW0 = finiteNumber(value);
        else if (key == u"MAX_VAL_W0:")
            h.maxW0 = finiteNumber(value);
        else if (key == u"MIN_VAL_WO0:")
            h.minWO0 = finiteNumber(value);
        else if (key == u"MAX_VAL_WO0:")
            h.maxWO0 = finiteNumber(value);
        else if (key == u"ADD_INFO")
            addInfoLines.append(value);
    }
    if (!widthOk || !heightOk) {
        qDebug().noquote() << "bad image size in" << path;
        return false;
    }
    // 8 bytes of value and 1 flag byte per pixel follow the header.
    const qint64 pixels = qint64(h.width) * h.height;
    // Dividing the remaining bytes avoids the overflow that pixels * 9 could cause. A file of
    // 10512 bytes with a header of 512 has room for 10000 / 9 = 1111 pixels. Extra bytes at the
    // end are accepted.
    if (pixels > (fileSize - size) / 9) {
        qDebug().noquote() << "2dData file too short" << path;
        return false;
    }
    // Items come last: their areas are checked against the image size.
    for (QStringView value : std::as_const(addInfoLines))
        readAddInfo(value, h);
    h.ok = true;
    return true;
}

// Both arguments must be different objects, because the old items of to are deleted first.
void handOver(TDDataHeader& from, TDDataHeader& to)
{
    qDeleteAll(to.addInfos);
    to.ok = from.ok;
    to.headerSize = from.headerSize;
    to.width = from.width;
    to.height = from.height;
    to.id = from.id;
    to.minW0 = from.minW0;
    to.minWO0 = from.minWO0;
    to.maxW0 = from.maxW0;
    to.maxWO0 = from.maxWO0;
    // Leaves from with an empty list, so its destructor does not delete the items now owned by to.
    to.addInfos = std::exchange(from.addInfos, {});
}

bool openForReading(QFile& file, const QString& path)
{
    if (file.open(QIODevice::ReadOnly))
        return true;
    qDebug().noquote() << "can't open" << path;
    return false;
}

} // namespace

TDDataHeader::~TDDataHeader()
{
    // Frees the items that were not handed over, including those of a load that failed after its
    // header was parsed.
    qDeleteAll(addInfos);
}

bool read2dDataHeader(TDDataHeader& header, const QString& path)
{
    QFile file(path);
    if (!openForReading(file, path))
        return false;
    // Parsed into a local first, so a failure leaves the caller's header as it was.
    TDDataHeader h;
    if (!readHeader(file, path, h))
        return false;
    handOver(h, header);
    return true;
}

bool TDData0::save2dData(const QString& path) const
{
    // Written beside the target and renamed over it on success, so a failed
    // save keeps the previous file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qDebug().noquote() << "can't open" << path << "to save 2dData";
        return false;
    }
    const QByteArray header = headerBytes(*this);
    // The order of the calls is the file layout, and the first failure skips the rest. Without
    // commit, QSaveFile discards what was written.
    if (!writeAll(file, header.constData(), header.size()) || !writeValues(file, values)
        || !writeAll(file, valid.constData(), valid.size()) || !file.commit()) {
        qDebug().noquote() << "can't write" << path << "to save 2dData";
        return false;
    }
    return true;
}

bool TDData0::load2dData(const QString& path)
{
    QFile file(path);
    TDDataHeader h;
    if (!openForReading(file, path) || !readHeader(file, path, h)) {
        qDebug().noquote() << path << "is not a TDData0 file.";
        return false;
    }
    // readHeader has checked this count against the file length, which limits the two allocations
    // below.
    const qsizetype n = qsizetype(h.width) * h.height;
    QList<double> newValues(n);
    QList<bool> newValid(n);
    // Values first, then flags: a 100 x 50 image has 40000 bytes of values followed by 5000 flag
    // bytes.
    if (!file.seek(h.headerSize) || !readAll(file, newValues.data(), n * qint64(sizeof(double)))
        || !readAll(file, newValid.data(), n)) {
        qDebug().noquote() << "can't read" << path;
        return false;
    }
    if constexpr (QSysInfo::ByteOrder != QSysInfo::LittleEndian)
        qFromLittleEndian<double>(newValues.constData(), n, newValues.data());
    // Any non-zero byte is a valid pixel; a bool may only hold 0 or 1.
    unsigned char* flags = reinterpret_cast<unsigned char*>(newValid.data());
    for (qsizetype i = 0; i < n; ++i)
        flags[i] = flags[i] != 0;

    // Nothing below can fail, so size, bounds, pixels and items change together. The bounds are
    // taken from the header, not recomputed from the pixels.
    width = h.width;
    height = h.height;
    name = h.id;
    minW0 = h.minW0;
    maxW0 = h.maxW0;
    minWO0 = h.minWO0;
    maxWO0 = h.maxWO0;
    values.swap(newValues);
    valid.swap(newValid);
    // The old items are owned by this object and must go before the list is replaced; emptying the
    // header's list then leaves the new ones a single owner.
    qDeleteAll(addInfos);
    addInfos = std::exchange(h.addInfos, {});
    return true;
}
