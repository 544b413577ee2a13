/*
 * Runs two window filters over a 5 x 5 image whose means can be worked out by hand, and checks the
 * values, names, levels and attached items that come out. A filter hands its result out through a
 * signal, so a Results object has to be connected before exec; it owns what arrives, and only()
 * gives the single result or null. The last test checks by itself how an area is turned into
 * ranges of columns and rows.
 */
#include "tools/AdaptiveThresholdF.h"
#include "tools/MovingAvrF.h"

#include "AddInfo.h"
#include "TDData.h"

#include <QtTest>

#include <memory>
#include <vector>

namespace {

// A 5 x 5 image of 1 with a 3 x 3 centre of 9, all valid, named a.
std::unique_ptr<TDDataWL> brightCentre()
{
    auto d = std::make_unique<TDDataWL>(5, 5);
    d->name = "a";
    d->level = 2;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            d->setValue(x + y * 5, x >= 1 && x <= 3 && y >= 1 && y <= 3 ? 9 : 1, true);
    return d;
}

// Keeps every result a filter emits.
struct Results {
    // The lambda holds this, so a Results must not be copied or moved. The tests declare it after
    // the filter, so it is destroyed first, and the filter must not emit after that.
    explicit Results(Filter* f)
    {
        QObject::connect(f, &Filter::newFilteredData, [this](TDDataWL* d) { list.emplace_back(d); });
    }
    // The one result, or null when there was none or more than one.
    TDDataWL* only() const { return list.size() == 1 ? list.front().get() : nullptr; }
    std::vector<std::unique_ptr<TDDataWL>> list;
};

} // namespace

// QtTest runs the tests in the order of these declarations, not in that of the definitions below.
class TestWindowFilters : public QObject {
    Q_OBJECT
private slots:
    void thresholdMarksPixelsAboveTheirWindow();
    void thresholdWithoutWindowIsZeroOnTheArea();
    void thresholdAreaCutAtTheEdges_data();
    void thresholdAreaCutAtTheEdges();
    void movingAverageNamesAndLevel();
    void movingAverageWithoutWindowTakesItemsOnce();
    void namesKeepPercentSignsOfTheSource();
    void areaSpans_data();
    void areaSpans();
};

void TestWindowFilters::thresholdMarksPixelsAboveTheirWindow()
{
    auto src = brightCentre();
    auto* pts = new AddInfo(POINTS, "p");
    pts->points->append(QPointF(2, 2));
    src->addInfos << pts;
    AdaptiveThresholdF f;
    f.hw = 1;
    f.hh = 1;
    Results spy(&f);
    f.exec(src.get(), QRectF(0, 0, 5, 5));
    TDDataWL* r = spy.only();
    QVERIFY(r);
    QCOMPARE(r->name, QString("a: AT(1,1)"));
    QCOMPARE(r->level, 3);
    QCOMPARE(r->addInfos.size(), 1);
    // Each centre pixel is above its window's mean (it has 1s or 9s around);
    // the border pixels of 1 are at or below theirs.
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            const bool inner = x >= 1 && x <= 3 && y >= 1 && y <= 3;
            QVERIFY(r->valid[x + y * 5]);
            // (2, 2) is the exception: its window holds nine 9s, so the mean is 9 and the pixel is
            // not above it. At (1, 1) four 9s and five 1s give 41 / 9, about 4.6, so that 9 is
            // marked.
            QCOMPARE(r->values[x + y * 5], inner && !(x == 2 && y == 2) ? 1.0 : 0.0);
        }
    }
}

void TestWindowFilters::thresholdWithoutWindowIsZeroOnTheArea()
{
    auto src = brightCentre();
    AdaptiveThresholdF f;
    Results spy(&f);
    // The area covers columns 1 and 2 and rows 1 to 3, which are the 6 valid pixels counted below.
    f.exec(src.get(), QRectF(1, 1, 2, 3));
    TDDataWL* r = spy.only();
    QVERIFY(r);
    int validCount = 0;
    for (int i = 0; i < 25; ++i) {
        validCount += r->valid[i];
        QCOMPARE(r->values[i], 0.0);
    }
    QCOMPARE(validCount, 6);
    // With nothing but zeros in the result the two ends stay reversed, the minimum above the
    // maximum.
    QCOMPARE(r->minWO0, 1e300);
    QCOMPARE(r->maxWO0, -1e300);
}

void TestWindowFilters::thresholdAreaCutAtTheEdges_data()
{
    QTest::addColumn<QRectF>("area");
    QTest::addColumn<int>("visited");
    QTest::newRow("past right and bottom") << QRectF(3, 3, 10, 10) << 4;
    // Ends at 1.5 in both directions, so columns 0 and 1 and rows 0 and 1 are left.
    QTest::newRow("past left and top") << QRectF(-3, -2, 4.5, 3.5) << 4;
    // x runs from 0.5 to 1.7 and so touches columns 0 and 1; y ends at 1, which leaves row 1 out.
    QTest::newRow("fractional half-open") << QRectF(0.5, 0, 1.2, 1) << 2;
    QTest::newRow("outside") << QRectF(7, 0, 2, 2) << 0;
    QTest::newRow("not finite") << QRectF(qQNaN(), 0, qInf(), -qInf()) << 0;
}

void TestWindowFilters::thresholdAreaCutAtTheEdges()
{
    QFETCH(QRectF, area);
    QFETCH(int, visited);
    auto src = brightCentre();
    AdaptiveThresholdF f;
    Results spy(&f);
    f.exec(src.get(), area);
    TDDataWL* r = spy.only();
    // An area that meets no pixel still gives one result, just without valid pixels.
    QVERIFY(r);
    QCOMPARE(r->name, QString("a: AT(0,0)"));
    QCOMPARE(int(r->valid.count(true)), visited);
}

void TestWindowFilters::movingAverageNamesAndLevel()
{
    auto src = brightCentre();
    MovingAvrF f;
    f.hw = 3;
    f.hh = 5;
    Results spy(&f);
    f.exec(src.get());
    TDDataWL* r = spy.only();
    QVERIFY(r);
    QCOMPARE(r->name, QString("a: MA(3,5)"));
    QCOMPARE(r->level, 3);
    // The corner's window is cut to columns 0-3 and rows 0-4: 11 ones, 9 nines.
    QCOMPARE(r->values[0], (11 + 9 * 9) / 20.0);
}

void TestWindowFilters::namesKeepPercentSignsOfTheSource()
{
    // Names come from file names, which may hold escapes such as "%2A".
    auto src = brightCentre();
    // Putting the name in with chained QString::arg calls would fill the markers inside it as
    // well: with 3 and 5 the name would become "a3b5".
    src->name = "a%2b%3";
    AdaptiveThresholdF at;
    at.hw = 3;
    at.hh = 5;
    Results atSpy(&at);
    at.exec(src.get(), QRectF(0, 0, 5, 5));
    QVERIFY(atSpy.only());
    QCOMPARE(atSpy.only()->name, QString("a%2b%3: AT(3,5)"));
    MovingAvrF ma;
    ma.hw = 3;
    ma.hh = 5;
    Results maSpy(&ma);
    ma.exec(src.get());
    QVERIFY(maSpy.only());
    QCOMPARE(maSpy.only()->name, QString("a%2b%3: MA(3,5)"));
}

void TestWindowFilters::movingAverageWithoutWindowTakesItemsOnce()
{
    auto src = brightCentre();
    auto* areas = new AddInfo(REGIONS2, "CAreas");
    src->addInfos << areas;
    MovingAvrF f;
    Results spy(&f);
    f.exec(src.get());
    TDDataWL* r = spy.only();
    QVERIFY(r);
    QCOMPARE(r->name, QString("a: MA(0,0)"));
    QCOMPARE(r->level, 3);
    // The source has one item, so taking the items twice would give 2.
    QCOMPARE(r->addInfos.size(), 1);
    QCOMPARE(r->values, src->values);
}

void TestWindowFilters::areaSpans_data()
{
    QTest::addColumn<QRectF>("area");
    QTest::addColumn<bool>("inclusive");
    QTest::addColumn<QList<int>>("span");
    QTest::newRow("whole half-open") << QRectF(0, 0, 5, 4) << false << QList<int>{0, 5, 0, 4};
    // Inclusive ends would reach column 5 and row 4, which the 5 x 4 image does not have, so the
    // span is cut.
    QTest::newRow("whole inclusive") << QRectF(0, 0, 5, 4) << true << QList<int>{0, 5, 0, 4};
    // x ends at 1 + 2 = 3, which is included, so the span ends at 4; y ends at 1 + 1 = 2, so at 3.
    QTest::newRow("inner inclusive") << QRectF(1, 1, 2, 1) << true << QList<int>{1, 4, 1, 3};
    // x runs from 1.7 to 2.9 and y from 0.2 to 2.1; a pixel touched in part belongs to the span.
    QTest::newRow("fractional") << QRectF(1.7, 0.2, 1.2, 1.9) << false << QList<int>{1, 3, 0, 3};
    // These bounds fit no int, and the span must still be the whole image.
    QTest::newRow("huge") << QRectF(-1e300, -1e300, 1e301, 1e301) << false << QList<int>{0, 5, 0, 4};
}

void TestWindowFilters::areaSpans()
{
    QFETCH(QRectF, area);
    QFETCH(bool, inclusive);
    QFETCH(QList<int>, span);
    const PixelSpan s = Filter::areaSpan(area, 5, 4, inclusive);
    QCOMPARE((QList<int>{s.x0, s.x1, s.y0, s.y1}), span);
}

QTEST_MAIN(TestWindowFilters)
#include "tst_WindowFilters.moc"
