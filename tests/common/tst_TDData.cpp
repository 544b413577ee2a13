#include "TDData.h"

#include "ColorBar0.h"
#include "ColorTables.h"

#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// A w x h object holding values (pixel x + y * w) and flags, all valid
// when none are given.
std::unique_ptr<TDDataWL> gridOf(int w, int h, const QList<double>& values,
                                 const QList<bool>& flags = {})
{
    auto d = std::make_unique<TDDataWL>(w, h);
    for (int i = 0; i < w * h; ++i)
        d->setValue(i, values[i], flags.isEmpty() ? true : flags[i]);
    return d;
}

// A grid of random values, about one pixel in five invalid.
std::unique_ptr<TDDataWL> randomGrid(int w, int h, quint32 seed)
{
    QRandomGenerator rng(seed);
    auto d = std::make_unique<TDDataWL>(w, h);
    for (int i = 0; i < w * h; ++i)
        d->setValue(i, rng.bounded(2000.0) - 1000.0, rng.bounded(5) != 0);
    return d;
}

// The moving-average passes written out literally, pixel by pixel, as the
// reference the fast loops must match exactly.
void referencePass(const TDData0& s, TDData0& d, int a, bool alongRows)
{
    const int lines = alongRows ? s.height : s.width;
    const int len = alongRows ? s.width : s.height;
    for (int line = 0; line < lines; ++line) {
        const auto at = [&](int i) { return alongRows ? i + line * s.width : line + i * s.width; };
        double sum = 0;
        int count = 0;
        for (qint64 j = 0; j - a < len; ++j) {
            if (j < len && s.valid[at(j)]) {
                sum += s.values[at(j)];
                ++count;
            }
            const qint64 x = j - a;
            if (x >= 0 && s.valid[at(x)] && count > 0)
                d.setValue(at(x), sum / count, true);
            const qint64 k = j - 2 * a;
            if (k >= 0 && k < len && s.valid[at(k)]) {
                sum -= s.values[at(k)];
                --count;
            }
        }
    }
}

std::unique_ptr<TDDataWL> referenceMovingAvr(const TDData0& s, int hw, int hh)
{
    auto result = std::make_unique<TDDataWL>(s.width, s.height);
    if (hw <= 0) {
        referencePass(s, *result, hh, false);
        return result;
    }
    referencePass(s, *result, hw, true);
    if (hh <= 0)
        return result;
    auto second = std::make_unique<TDDataWL>(s.width, s.height);
    referencePass(*result, *second, hh, false);
    return second;
}

bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

AddInfo* regionItem(const QRectF& r, const QString& name = QString())
{
    auto* item = new AddInfo(REGION, name);
    *item->region = r;
    return item;
}

} // namespace

class TestTDData : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { initColorTables(); }

    void newObjectDefaults()
    {
        const TDDataWL d(3, 2);
        QCOMPARE(d.width, 3);
        QCOMPARE(d.height, 2);
        QCOMPARE(d.values, QList<double>(6, 0.0));
        QCOMPARE(d.valid, QList<bool>(6, false));
        QCOMPARE(d.minW0, 0.0);
        QCOMPARE(d.maxW0, 0.0);
        QCOMPARE(d.minWO0, 1e300);
        QCOMPARE(d.maxWO0, -1e300);
        QVERIFY(d.name.isEmpty());
        QVERIFY(!d.regionSet);
        QCOMPARE(d.region, QRectF(0, 0, 0, 0));
        QVERIFY(d.addInfos.isEmpty());
        QCOMPARE(d.level, 0);
        QVERIFY(!d.useOwnRange);
        QVERIFY(!d.image);
        QVERIFY(!d.imageBuffer);

        QVERIFY(TDData(3, 2).useOwnRange);
        const TDData0 empty;
        QCOMPARE(empty.minW0, 1e300);
        QCOMPARE(empty.maxW0, -1e300);
        QVERIFY(empty.values.isEmpty());
    }

    void setValueWidensBoundsOnly()
    {
        TDDataWL d(3, 2);
        d.setValue(0, 5, true);
        QCOMPARE(d.minW0, 0.0);
        QCOMPARE(d.maxW0, 5.0);
        QCOMPARE(d.minWO0, 5.0);
        QCOMPARE(d.maxWO0, 5.0);
        d.setValue(0, -2, false);
        QCOMPARE(d.values[0], -2.0);
        QVERIFY(!d.valid[0]);
        QCOMPARE(d.minW0, -2.0);
        QCOMPARE(d.maxW0, 5.0);
        QCOMPARE(d.minWO0, -2.0);
        QCOMPARE(d.maxWO0, 5.0);

        d.setValue(1, kNaN, true);
        QVERIFY(std::isnan(d.values[1]));
        QCOMPARE(d.minW0, -2.0);
        QCOMPARE(d.maxW0, 5.0);
        QCOMPARE(d.minWO0, -2.0);
        QCOMPARE(d.maxWO0, 5.0);
    }

    void fillRect()
    {
        TDDataWL d(3, 2);
        d.fillRect(2, 1, 0, 1, 9, true);
        QCOMPARE(d.values, QList<double>(6, 0.0));
        QCOMPARE(d.maxW0, 9.0);
        QCOMPARE(d.minWO0, 9.0);

        d.fillRect(1, 2, 1, 1, -4, true);
        QCOMPARE(d.values, QList<double>({0, 0, 0, 0, -4, -4}));
        QCOMPARE(d.valid, QList<bool>({false, false, false, false, true, true}));
        QCOMPARE(d.minW0, -4.0);
    }

    void mean_data()
    {
        QTest::addColumn<int>("x0");
        QTest::addColumn<int>("x1");
        QTest::addColumn<int>("y0");
        QTest::addColumn<int>("y1");
        QTest::addColumn<double>("mean");
        QTest::addColumn<int>("count");
        // Values 1..6 in a 3 x 2 grid, pixel 4 (value 5) invalid.
        QTest::newRow("all") << 0 << 2 << 0 << 1 << 3.5 << 6;
        QTest::newRow("column 1, invalid pixel counted") << 1 << 1 << 0 << 1 << 3.5 << 2;
        QTest::newRow("one pixel") << 2 << 2 << 1 << 1 << 6.0 << 1;
        QTest::newRow("empty columns") << 2 << 1 << 0 << 1 << 0.0 << 0;
        QTest::newRow("empty rows") << 0 << 2 << 1 << 0 << 0.0 << 0;
    }
    void mean()
    {
        QFETCH(int, x0);
        QFETCH(int, x1);
        QFETCH(int, y0);
        QFETCH(int, y1);
        auto d = gridOf(3, 2, {1, 2, 3, 4, 5, 6}, {true, true, true, true, false, true});
        QTEST(d->mean(x0, x1, y0, y1), "mean");
        QTEST(d->meanCount, "count");
    }

    void copyAsWL_data()
    {
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<bool>("inRect");
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<QList<bool>>("valid");
        // Source 6 x 4 with value 10 y + x, all valid.
        QTest::newRow("truncated rect, relocated")
            << QRectF(2.7, 1.2, 3.9, 2.5) << true << 3 << 2 << QList<double>{12, 13, 14, 22, 23, 24}
            << QList<bool>(6, true);
        QList<double> inPlace(24, 0.0);
        QList<bool> inPlaceOk(24, false);
        for (int y = 1; y <= 2; ++y)
            for (int x = 2; x <= 4; ++x) {
                inPlace[x + 6 * y] = 10 * y + x;
                inPlaceOk[x + 6 * y] = true;
            }
        QTest::newRow("truncated rect, in place")
            << QRectF(2.7, 1.2, 3.9, 2.5) << false << 6 << 4 << inPlace << inPlaceOk;
        QTest::newRow("two columns beyond the right edge")
            << QRectF(4, 0, 4, 1) << true << 4 << 1 << QList<double>{4, 5, 0, 0}
            << QList<bool>{true, true, false, false};
        QTest::newRow("above and left of the grid")
            << QRectF(-1, -1, 2, 2) << true << 2 << 2 << QList<double>{0, 0, 0, 0}
            << QList<bool>{false, false, false, true};
    }
    void copyAsWL()
    {
        QFETCH(QRectF, rect);
        QFETCH(bool, inRect);
        QList<double> v;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x)
                v.append(10 * y + x);
        auto src = gridOf(6, 4, v);
        src->name = "src";
        src->addInfos.append(regionItem(QRectF(1, 1, 1, 1)));
        std::unique_ptr<TDDataWL> copy(src->copyAsWL(rect, inRect));
        QTEST(copy->width, "w");
        QTEST(copy->height, "h");
        QTEST(copy->values, "values");
        QTEST(copy->valid, "valid");
        QCOMPARE(copy->name, QString("src"));
        QCOMPARE(copy->level, 0);
        QVERIFY(copy->addInfos.isEmpty());
        QVERIFY(copy->regionSet);
        QCOMPARE(copy->region, QRectF(0, 0, 6, 4));
    }

    void copyKeepsRegionInSourceCoordinates()
    {
        auto src = randomGrid(20, 20, 1);
        src->setRegion(QRectF(10, 10, 5, 5));
        std::unique_ptr<TDDataWL> copy(src->copyAsWL(QRectF(10, 10, 5, 5), true));
        QCOMPARE(copy->region, QRectF(10, 10, 5, 5));
        QVERIFY(copy->regionSet);
        QCOMPARE(copy->values[0], src->values[10 + 10 * 20]);
        QCOMPARE(copy->valid[4 + 4 * 5], src->valid[14 + 14 * 20]);
    }

    void copyAddInfosSkipsEqualItems()
    {
        TDDataWL src(2, 2), dst(2, 2);
        src.addInfos = {regionItem(QRectF(0, 0, 1, 1), "a"), regionItem(QRectF(1, 1, 1, 1), "b")};
        dst.addInfos = {regionItem(QRectF(0, 0, 1, 1), "other")};
        src.copyAddInfos(&dst);
        QCOMPARE(dst.addInfos.size(), 2);
        QCOMPARE(dst.addInfos[1]->name, QString("b"));
        QVERIFY(dst.addInfos[1] != src.addInfos[1]);
    }

    void regionSlots()
    {
        TDData0 d;
        d.setRegion(QRect(QPoint(2, 3), QPoint(5, 9)));
        QCOMPARE(d.region, QRectF(2, 3, 4, 7));
        QVERIFY(d.regionSet);
        d.regionCleared();
        QVERIFY(!d.regionSet);
        QCOMPARE(d.region, QRectF(2, 3, 4, 7));
        d.setRegion(QRectF(0.5, 1, 2, 3));
        QCOMPARE(d.region, QRectF(0.5, 1, 2, 3));
        QVERIFY(d.regionSet);
    }

    void movingAvrOfARow_data()
    {
        QTest::addColumn<int>("hw");
        QTest::addColumn<int>("hh");
        QTest::addColumn<bool>("column");
        QTest::addColumn<QList<bool>>("flags");
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<QList<bool>>("valid");
        const QList<bool> all(4, true), third{true, true, false, true};
        QTest::newRow("row") << 1 << 0 << false << all << QList<double>{1.5, 2, 3, 3.5} << all;
        QTest::newRow("row, third invalid")
            << 1 << 0 << false << third << QList<double>{1.5, 1.5, 0, 4} << third;
        QTest::newRow("column") << 0 << 1 << true << all << QList<double>{1.5, 2, 3, 3.5} << all;
        QTest::newRow("column, third invalid")
            << 0 << 1 << true << third << QList<double>{1.5, 1.5, 0, 4} << third;
        QTest::newRow("window wider than the row")
            << 9 << 0 << false << third << QList<double>{7 / 3.0, 7 / 3.0, 0, 7 / 3.0} << third;
    }
    void movingAvrOfARow()
    {
        QFETCH(int, hw);
        QFETCH(int, hh);
        QFETCH(bool, column);
        QFETCH(QList<bool>, flags);
        auto d = column ? gridOf(1, 4, {1, 2, 3, 4}, flags) : gridOf(4, 1, {1, 2, 3, 4}, flags);
        std::unique_ptr<TDDataWL> avr(d->movingAvr(hw, hh));
        QTEST(avr->values, "values");
        QTEST(avr->valid, "valid");
    }

    void movingAvrMatchesThePassesExactly_data()
    {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("hw");
        QTest::addColumn<int>("hh");
        QTest::newRow("5 x 5 window") << 37 << 29 << 5 << 5;
        QTest::newRow("rows only") << 37 << 29 << 3 << 0;
        QTest::newRow("columns only") << 37 << 29 << 0 << 4;
        QTest::newRow("window beyond the grid") << 7 << 9 << 20 << 30;
        QTest::newRow("one row") << 50 << 1 << 2 << 2;
        QTest::newRow("rows not a multiple of the block") << 11 << 13 << 1 << 2;
    }
    void movingAvrMatchesThePassesExactly()
    {
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(int, hw);
        QFETCH(int, hh);
        auto src = randomGrid(w, h, 7);
        src->name = "src";
        src->setRegion(QRectF(1, 1, 2, 2));
        src->addInfos.append(regionItem(QRectF(1, 1, 2, 2)));
        std::unique_ptr<TDDataWL> avr(src->movingAvr(hw, hh));
        auto ref = referenceMovingAvr(*src, hw, hh);
        QCOMPARE(avr->valid, ref->valid);
        for (int i = 0; i < w * h; ++i)
            QVERIFY2(sameBits(avr->values[i], ref->values[i]), qPrintable(QString::number(i)));
        QCOMPARE(avr->minW0, ref->minW0);
        QCOMPARE(avr->maxW0, ref->maxW0);
        QCOMPARE(avr->minWO0, ref->minWO0);
        QCOMPARE(avr->maxWO0, ref->maxWO0);
        QVERIFY(avr->name.isEmpty());
        QVERIFY(!avr->regionSet);
        QVERIFY(avr->addInfos.isEmpty());
        QCOMPARE(avr->level, 0);
    }

    void movingAvrWithoutWindowCopies()
    {
        auto src = randomGrid(5, 4, 3);
        src->name = "src";
        src->setRegion(QRectF(1, 1, 2, 2));
        src->addInfos.append(regionItem(QRectF(1, 1, 2, 2)));
        std::unique_ptr<TDDataWL> copy(src->movingAvr(0, 0));
        QCOMPARE(copy->values, src->values);
        QCOMPARE(copy->valid, src->valid);
        QCOMPARE(copy->name, QString("src"));
        QCOMPARE(copy->region, QRectF(1, 1, 2, 2));
        QCOMPARE(copy->addInfos.size(), 1);
        QCOMPARE(*copy->addInfos[0]->region, QRectF(1, 1, 2, 2));
    }

    void fileBaseName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("base");
        QTest::newRow("slash and underscores") << "A/B__C___D" << "AdivB_C_D";
        QTest::newRow("plain") << "I1_0001" << "I1_0001";
        QTest::newRow("slashes side by side") << "a//b" << "adivdivb";
        QTest::newRow("underscores only") << "____" << "_";
        QTest::newRow("empty") << "" << "";
    }
    void fileBaseName()
    {
        QFETCH(QString, name);
        TDData0 d;
        d.name = name;
        QTEST(d.fileBaseName(), "base");
    }

    void rangeChoice_data()
    {
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::newRow("all zero: the unset non-zero pair") << QList<double>{0, 0} << 1e300 << -1e300;
        QTest::newRow("one non-zero value: all values") << QList<double>{0, 7} << 0.0 << 7.0;
        QTest::newRow("non-zero values") << QList<double>{2, 0, 9} << 2.0 << 9.0;
    }
    void rangeChoice()
    {
        QFETCH(QList<double>, values);
        auto d = gridOf(int(values.size()), 1, values);
        const DisplayRange r = rangeForDisplay(*d);
        QTEST(r.min, "min");
        QTEST(r.max, "max");
    }

    // Every pixel of the rendered image is what colorBytes gives for it.
    void makeImageMatchesColorBytes_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("ownRange");
        QTest::newRow("RGB32, bar range") << 4 << false;
        QTest::newRow("ARGB32, own range") << 5 << true;
        QTest::newRow("RGB888, bar range") << 13 << false;
        QTest::newRow("RGB888, own range") << 13 << true;
        QTest::newRow("Grayscale8, bar range") << 24 << false;
    }
    void makeImageMatchesColorBytes()
    {
        QFETCH(int, format);
        QFETCH(bool, ownRange);
        auto d = randomGrid(7, 5, 11);
        d->setValue(3, kNaN, true);
        d->useOwnRange = ownRange;
        ColorBar0 bar;
        bar.format = format;
        bar.min = -500;
        bar.max = 700;
        bar.lo = 0.1;
        bar.hi = 0.8;
        QImage* image = d->makeImage(&bar);
        QVERIFY(image);
        QCOMPARE(image, d->image);
        QCOMPARE(image->size(), QSize(7, 5));
        QCOMPARE(int(image->format()), format);
        const DisplayRange r = ownRange ? rangeForDisplay(*d) : DisplayRange{-500, 700};
        const int bpp = bytesPerPixel(format);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x) {
                unsigned char want[4];
                const int i = x + 7 * y;
                bar.colorBytes((d->values[i] - r.min) / (r.max - r.min), want, d->valid[i]);
                QVERIFY(std::memcmp(image->constScanLine(y) + x * bpp, want, size_t(bpp)) == 0);
            }
    }

    void makeImageOfFlatData_data()
    {
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<QList<QRgb>>("colors");
        // Hot scale: fraction 0.5 is entry 383, (255, 128, 0); the W0 pair
        // (0, 4) puts 0 at black and 4 at white.
        QTest::newRow("all zero") << QList<double>{0, 0}
                                  << QList<QRgb>{qRgb(255, 128, 0), qRgb(255, 128, 0)};
        QTest::newRow("one non-zero value")
            << QList<double>{0, 4} << QList<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)};
    }
    void makeImageOfFlatData()
    {
        QFETCH(QList<double>, values);
        QFETCH(QList<QRgb>, colors);
        TDData d(2, 1);
        for (int i = 0; i < 2; ++i)
            d.setValue(i, values[i], true);
        ColorBar0 bar;
        QImage* image = d.makeImage(&bar);
        QVERIFY(image);
        QCOMPARE(image->pixel(0, 0), colors[0]);
        QCOMPARE(image->pixel(1, 0), colors[1]);
    }

    void makeImageWithoutBarOrPixels()
    {
        ColorBar0 bar;
        TDData empty;
        QVERIFY(!empty.makeImage(&bar));
        QVERIFY(!empty.image);
        QVERIFY(!empty.imageBuffer);

        TDData d(2, 2);
        QImage* image = d.makeImage(&bar);
        QVERIFY(image);
        QVERIFY(!d.makeImage(nullptr));
        QCOMPARE(d.image, image);
    }

    void saveImage()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("view.png");
        TDData d(2, 1);
        QVERIFY(!d.saveImage(path));
        QVERIFY(!QFile::exists(path));

        d.setValue(0, 1, true);
        d.setValue(1, 2, true);
        ColorBar0 bar;
        bar.format = 24;
        d.makeImage(&bar);
        QVERIFY(d.saveImage(path));
        const QImage back(path);
        QCOMPARE(back.size(), QSize(2, 1));
        QCOMPARE(qGray(back.pixel(0, 0)), 0);
        QCOMPARE(qGray(back.pixel(1, 0)), 255);
    }
};

QTEST_GUILESS_MAIN(TestTDData)
#include "tst_TDData.moc"
