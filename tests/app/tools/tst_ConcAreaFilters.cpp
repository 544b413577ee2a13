#include "tools/AreaShifts.h"
#include "tools/CAMatchingF.h"
#include "tools/FindConcAreasF.h"
#include "tools/PMiCAF.h"

#include "TDData.h"
#include "TestSupport.h"

#include <QRandomGenerator>
#include <QTranslator>
#include <QtTest>

#include <climits>
#include <memory>
#include <vector>

namespace {

QStringList& captured = capturedMessages();

struct Results {
    std::vector<std::unique_ptr<TDDataWL>> list;

    explicit Results(Filter& f)
    {
        QObject::connect(&f, &Filter::newFilteredData, [this](TDDataWL* d) { list.emplace_back(d); });
    }
    TDDataWL* at(size_t i) const { return list.at(i).get(); }
};

QList<QPoint> block(int x0, int y0, int w, int h)
{
    QList<QPoint> pts;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            pts << QPoint(x, y);
    return pts;
}

// w x h of 0 (all valid) with value v at the pixels, named name.
TDDataWL* imageWith(int w, int h, const QList<QPoint>& pixels, double v, const QString& name)
{
    auto* d = new TDDataWL(w, h);
    for (int i = 0; i < w * h; ++i)
        d->setValue(i, 0, true);
    for (const QPoint& p : pixels)
        d->setValue(p.x() + p.y() * w, v, true);
    d->name = name;
    d->level = 1;
    return d;
}

// Attaches a REGIONS2 item holding one area per point list.
void attachAreas(TDDataWL* d, const QList<QList<QPoint>>& areas)
{
    auto* item = new AddInfo(REGIONS2, "BAreas(+)");
    for (const QList<QPoint>& pts : areas) {
        ConcArea a;
        for (const QPoint& p : pts)
            a.addPoint(p.x(), p.y());
        item->areas->areas << a;
    }
    d->addInfos << item;
}

const ConcAreas* areasOf(const TDDataWL* d, const QString& name)
{
    for (const AddInfo* i : d->addInfos)
        if (i->type == REGIONS2 && i->name == name)
            return i->areas;
    return nullptr;
}

QList<QPoint> shifted(const QList<QPoint>& pts, int dx, int dy)
{
    QList<QPoint> out;
    for (const QPoint& p : pts)
        out << p + QPoint(dx, dy);
    return out;
}

} // namespace

class tst_ConcAreaFilters : public QObject {
    Q_OBJECT
private slots:
    void twoBlocks();
    void brightCentre_data();
    void brightCentre();
    void imageWithoutValues();
    void japaneseNames();
    void patternShiftZeroWindow();
    void patternScoreWithoutRoot();
    void hugeHalfWidths();
    void patternShiftsMatchTheLiteralSearch_data();
    void patternShiftsMatchTheLiteralSearch();
    void matchesShiftedBlobs();
    void matchWindowTruncatesTowardZero_data();
    void matchWindowTruncatesTowardZero();
    void matchingNeedsAreas();
    void matchingSkipsPointsOutside();
    void nearestCentroidAsOneScan();
};

void tst_ConcAreaFilters::twoBlocks()
{
    std::unique_ptr<TDDataWL> src(imageWith(20, 14, block(11, 2, 5, 5) + block(2, 6, 5, 5), 10, "I1"));
    FindConcAreasF f;
    f.minArea = 0;
    f.showOnImg = false;
    f.showBB = true;
    Results out(f);
    MessageLog log;
    f.exec(src.get(), QRectF(0, 0, 20, 14));
    const TDDataWL* r = out.at(0);
    QCOMPARE(r->name, QString("I1: CAs(+)"));
    QCOMPARE(r->level, 2);
    QCOMPARE(r->valid.count(true), 20 * 14); // zero-filled over the area cut to the image
    QCOMPARE(r->maxW0, 0.0);
    const ConcAreas* set = areasOf(r, "BAreas(+)");
    QVERIFY(set);
    QCOMPARE(set->showBB, true);
    QCOMPARE(set->doPaint, true);
    QCOMPARE(set->areas.size(), 2);
    QCOMPARE(set->areas[0].points, block(11, 2, 5, 5));
    QCOMPARE(set->areas[1].points, block(2, 6, 5, 5));
    QCOMPARE(set->areas[1].masks.size(), 5); // painted areas get their masks
    QVERIFY(captured.filter(QRegularExpression("^Elapsed of find Conc\\. Area \\d+$")).size() == 1);
}

void tst_ConcAreaFilters::brightCentre_data()
{
    QTest::addColumn<bool>("findMax");
    QTest::addColumn<int>("minArea");
    QTest::addColumn<int>("areas");
    QTest::addColumn<int>("pixels");
    QTest::newRow("max") << true << 0 << 1 << 9;
    QTest::newRow("max, min area 10") << true << 10 << 0 << 0;
    // Below lo + 90 % of the range: the dark ring of the interior.
    QTest::newRow("min") << false << 0 << 1 << 11 * 11 - 9;
}

void tst_ConcAreaFilters::brightCentre()
{
    QFETCH(bool, findMax);
    QFETCH(int, minArea);
    QFETCH(int, areas);
    QFETCH(int, pixels);
    // 3 x 3 of 10 in the middle of 13 x 13 of 0; the interior is 11 x 11.
    std::unique_ptr<TDDataWL> src(imageWith(13, 13, block(5, 5, 3, 3), 10, "c"));
    FindConcAreasF f;
    f.findMax = findMax;
    f.minArea = minArea;
    Results out(f);
    f.exec(src.get(), QRectF(0, 0, 13, 13));
    const TDDataWL* r = out.at(0);
    QCOMPARE(r->level, 0); // on the image
    QCOMPARE(r->values, src->values);
    const ConcAreas* set = areasOf(r, findMax ? "BAreas(+)" : "BAreas(-)");
    QVERIFY(set);
    QCOMPARE(set->areas.size(), areas);
    if (areas)
        QCOMPARE(set->areas[0].n, pixels);
}

void tst_ConcAreaFilters::imageWithoutValues()
{
    // No non-zero value: the non-zero range is still at its initial ends,
    // and no threshold drawn from it lets a pixel pass, also where half the
    // span or more would bring it below 0 (or above, for Min). One image is
    // all 0, the other never written (every pixel invalid).
    std::unique_ptr<TDDataWL> zeros(imageWith(8, 8, {}, 0, "z"));
    TDDataWL unset(8, 8);
    unset.minW0 = 1e300;
    unset.maxW0 = -1e300;
    for (TDDataWL* src : {zeros.get(), &unset})
        for (bool findMax : {true, false})
            for (double pc : {10.0, 60.0, 100.0}) {
                FindConcAreasF f;
                f.findMax = findMax;
                f.thPC = pc;
                f.minArea = 0;
                Results out(f);
                f.exec(src, QRectF(0, 0, 8, 8));
                QVERIFY(areasOf(out.at(0), findMax ? "BAreas(+)" : "BAreas(-)")->areas.isEmpty());
            }
}

void tst_ConcAreaFilters::japaneseNames()
{
    QTranslator japanese;
    QVERIFY(japanese.load(QStringLiteral(":Tarnic_ja_JP"), QCoreApplication::applicationDirPath(), QString(),
                          QString()));
    QCoreApplication::installTranslator(&japanese);
    std::unique_ptr<TDDataWL> src(imageWith(9, 9, block(3, 3, 3, 3), 10, "c"));
    FindConcAreasF f;
    f.findMax = false;
    Results out(f);
    f.exec(src.get(), QRectF(0, 0, 9, 9));
    QCoreApplication::removeTranslator(&japanese);
    QCOMPARE(out.at(0)->name, QString("c:CAs(-)"));
    QVERIFY(areasOf(out.at(0), "CAreas(-)"));
}

void tst_ConcAreaFilters::patternShiftZeroWindow()
{
    std::unique_ptr<TDDataWL> s1(imageWith(10, 8, {}, 0, "a"));
    attachAreas(s1.get(), {block(2, 2, 2, 2), {QPoint(50, 50), QPoint(7, 6)}});
    std::unique_ptr<TDDataWL> s2(imageWith(10, 8, block(0, 0, 10, 8), 3, "b"));
    s2->values[2 + 2 * 10] = 4;
    PMiCAF f;
    Results out(f);
    MessageLog log;
    f.exec(s1.get(), s2.get());
    QCOMPARE(out.list.size(), size_t(2));
    const TDDataWL* cm = out.at(0);
    const TDDataWL* cm2 = out.at(1);
    QCOMPARE(cm->name, QString("a:CM"));
    QCOMPARE(cm->level, 2);
    QCOMPARE(cm2->name, QString("b:CM2"));
    QCOMPARE(cm2->level, 0);
    // S2's values at S1's area pixels; the point outside S1 takes no part.
    QCOMPARE(cm->valid.count(true), 5);
    QCOMPARE(cm->values[2 + 2 * 10], 4.0);
    QCOMPARE(cm->values[3 + 3 * 10], 3.0);
    QCOMPARE(cm->values[7 + 6 * 10], 3.0);
    const ConcAreas* matched = areasOf(cm2, "CAMAreas");
    QVERIFY(matched);
    QCOMPARE(matched->doPaint, true);
    QCOMPARE(matched->areas.size(), 2);
    QCOMPARE(matched->areas[1].points, (QList<QPoint>{{7, 6}}));
    QCOMPARE(captured.count("maxDx, maxDy 0 0"), 2);
}

void tst_ConcAreaFilters::patternScoreWithoutRoot()
{
    // One point of value 2 at (2, 2); S2 holds 2, 4 and 0.5 at x = 1, 2, 3.
    // The score t s / (t^2 s^2) = 1 / (t s) favours the smallest s; a score
    // normalised by the root would rate all three 1 and keep the first.
    std::unique_ptr<TDDataWL> s1(imageWith(5, 5, {{2, 2}}, 2, "a"));
    attachAreas(s1.get(), {{QPoint(2, 2)}});
    std::unique_ptr<TDDataWL> s2(imageWith(5, 5, {}, 0, "b"));
    s2->values[1 + 2 * 5] = 2;
    s2->values[2 + 2 * 5] = 4;
    s2->values[3 + 2 * 5] = 0.5;
    PMiCAF f;
    f.hw = 1;
    Results out(f);
    MessageLog log;
    f.exec(s1.get(), s2.get());
    QVERIFY(captured.contains("maxDx, maxDy 1 0"));
    QCOMPARE(out.at(0)->values[2 + 2 * 5], 0.5);
    QCOMPARE(areasOf(out.at(1), "CAMAreas")->areas[0].points, (QList<QPoint>{{3, 2}}));
}

void tst_ConcAreaFilters::hugeHalfWidths()
{
    // Windows far beyond the images give what windows covering them give.
    const QList<QPoint> blob = block(4, 3, 3, 2);
    std::unique_ptr<TDDataWL> s1(imageWith(12, 9, blob, 5, "a"));
    attachAreas(s1.get(), {blob});
    std::unique_ptr<TDDataWL> s2(imageWith(12, 9, shifted(blob, 3, 2), 5, "b"));
    s2->values[0] = 1;
    attachAreas(s2.get(), {shifted(blob, 3, 2)});
    for (int kind = 0; kind < 2; ++kind) {
        QList<double> values[2];
        for (int wide = 0; wide < 2; ++wide) {
            const int half = wide ? INT_MAX : 12;
            std::unique_ptr<FilterWArea> f;
            if (kind == 0)
                f = std::make_unique<PMiCAF>();
            else
                f = std::make_unique<CAMatchingF>();
            f->hw = f->hh = half;
            Results out(*f);
            if (kind == 0)
                static_cast<PMiCAF*>(f.get())->exec(s1.get(), s2.get());
            else
                static_cast<CAMatchingF*>(f.get())->exec(s1.get(), s2.get(), s2.get());
            values[wide] = out.at(0)->values;
            QCOMPARE(areasOf(out.at(1), "CAMAreas")->areas.size(), 1);
        }
        QCOMPARE(values[1], values[0]);
    }
}

void tst_ConcAreaFilters::patternShiftsMatchTheLiteralSearch_data()
{
    QTest::addColumn<int>("groups");
    for (int groups : {1, 2, 3, 8})
        QTest::addRow("groups %d", groups) << groups;
}

void tst_ConcAreaFilters::patternShiftsMatchTheLiteralSearch()
{
    QFETCH(int, groups);
    FixedBands fixed(groups);
    // Areas searched in groups on several threads, near the edges so that
    // some shifts move points off S2, some points off S1.
    QRandomGenerator rng(8);
    std::unique_ptr<TDDataWL> s1(imageWith(40, 30, {}, 0, "a"));
    std::unique_ptr<TDDataWL> s2(imageWith(40, 30, {}, 0, "b"));
    for (int i = 0; i < 40 * 30; ++i) {
        s1->values[i] = rng.bounded(10.0);
        s2->values[i] = rng.bounded(10.0);
    }
    QList<QList<QPoint>> areas;
    for (int k = 0; k < 150; ++k)
        areas << block(rng.bounded(44) - 3, rng.bounded(34) - 3, 1 + rng.bounded(4), 1 + rng.bounded(4));
    attachAreas(s1.get(), areas);
    const int hw = 3, hh = 2;
    // The search as written: every shift, every point, the tests inside.
    QStringList shifts;
    QList<double> cm(40 * 30, 0);
    for (const QList<QPoint>& area : areas) {
        int bx = 0, by = 0;
        double bestScore = 0;
        for (int dy = -hh; dy <= hh; ++dy)
            for (int dx = -hw; dx <= hw; ++dx) {
                double sumT = 0, sumS = 0, sumP = 0;
                for (const QPoint& p : area) {
                    const int x = p.x() + dx, y = p.y() + dy;
                    if (p.x() < 0 || p.x() >= 40 || p.y() < 0 || p.y() >= 30 || x < 0 || x >= 40 || y < 0 || y >= 30)
                        continue;
                    const double t = s1->values[p.x() + p.y() * 40], v = s2->values[x + y * 40];
                    sumT += t * t;
                    sumS += v * v;
                    sumP += t * v;
                }
                const double score = sumT > 0 && sumS > 0 ? sumP / (sumT * sumS) : 0;
                if (score > bestScore) {
                    bestScore = score;
                    bx = dx;
                    by = dy;
                }
            }
        shifts << QString("maxDx, maxDy %1 %2").arg(bx).arg(by);
        for (const QPoint& p : area) {
            const int x = p.x() + bx, y = p.y() + by;
            if (p.x() >= 0 && p.x() < 40 && p.y() >= 0 && p.y() < 30 && x >= 0 && x < 40 && y >= 0 && y < 30)
                cm[p.x() + p.y() * 40] = s2->values[x + y * 40];
        }
    }
    PMiCAF f;
    f.hw = hw;
    f.hh = hh;
    Results out(f);
    MessageLog log;
    f.exec(s1.get(), s2.get());
    QCOMPARE(captured.filter("maxDx, maxDy"), shifts);
    QCOMPARE(out.at(0)->values, cm);
    QCOMPARE(areasOf(out.at(1), "CAMAreas")->areas.size(), areas.size());
}

void tst_ConcAreaFilters::matchesShiftedBlobs()
{
    // S2's area is S1's moved by (3, -2); A holds a gradient to read.
    const QList<QPoint> blob = block(3, 5, 4, 3) + QList<QPoint>{{7, 6}};
    std::unique_ptr<TDDataWL> s1(imageWith(14, 10, blob, 9, "s1"));
    attachAreas(s1.get(), {blob});
    std::unique_ptr<TDDataWL> s2(imageWith(14, 10, shifted(blob, 3, -2), 9, "s2"));
    attachAreas(s2.get(), {block(0, 0, 2, 2), shifted(blob, 3, -2)});
    std::unique_ptr<TDDataWL> a(imageWith(14, 10, {}, 0, "A"));
    for (int i = 0; i < 140; ++i)
        a->values[i] = i;
    CAMatchingF f;
    f.hw = 1;
    f.hh = 0;
    Results out(f);
    MessageLog log;
    f.exec(s1.get(), s2.get(), a.get());
    QCOMPARE(captured.first(), QString("CAMatching!!"));
    QVERIFY(captured.contains("maxDx, maxDy 3 -2"));
    const TDDataWL* cm = out.at(0);
    QCOMPARE(cm->name, QString("s1:CM"));
    QCOMPARE(cm->valid.count(true), blob.size());
    for (const QPoint& p : blob)
        QCOMPARE(cm->values[p.x() + p.y() * 14], double(p.x() + 3 + (p.y() - 2) * 14));
    QCOMPARE(areasOf(out.at(1), "CAMAreas")->areas[0].points, shifted(blob, 3, -2));
    QCOMPARE(out.at(1)->addInfos.size(), 2);
}

void tst_ConcAreaFilters::matchWindowTruncatesTowardZero_data()
{
    QTest::addColumn<int>("hw");
    QTest::addColumn<QString>("shift");
    // The centroid offset is -2.5: with hw 0 the window runs from the
    // truncation -2 while at most -2.5, so no shift is tried.
    QTest::newRow("hw 0") << 0 << "maxDx, maxDy 0 0";
    QTest::newRow("hw 1") << 1 << "maxDx, maxDy -3 0";
}

void tst_ConcAreaFilters::matchWindowTruncatesTowardZero()
{
    QFETCH(int, hw);
    QFETCH(QString, shift);
    std::unique_ptr<TDDataWL> s1(imageWith(12, 8, {}, 0, "s1"));
    attachAreas(s1.get(), {{QPoint(10, 5)}});
    std::unique_ptr<TDDataWL> s2(imageWith(12, 8, {}, 0, "s2"));
    attachAreas(s2.get(), {{QPoint(7, 5), QPoint(8, 5)}});
    CAMatchingF f;
    f.hw = hw;
    Results out(f);
    MessageLog log;
    f.exec(s1.get(), s2.get(), s2.get());
    QVERIFY2(captured.contains(shift), qPrintable(captured.join('|')));
}

void tst_ConcAreaFilters::matchingNeedsAreas()
{
    std::unique_ptr<TDDataWL> plain(imageWith(6, 6, {}, 0, "p"));
    std::unique_ptr<TDDataWL> withAreas(imageWith(6, 6, {}, 0, "w"));
    attachAreas(withAreas.get(), {block(1, 1, 2, 2)});
    std::unique_ptr<TDDataWL> emptySet(imageWith(6, 6, {}, 0, "e"));
    attachAreas(emptySet.get(), {});
    PMiCAF pm;
    CAMatchingF cam;
    Results a(pm), b(cam);
    pm.exec(plain.get(), withAreas.get());
    cam.exec(withAreas.get(), plain.get(), plain.get());
    cam.exec(plain.get(), withAreas.get(), plain.get());
    QVERIFY(a.list.empty());
    QVERIFY(b.list.empty());
    // An empty set in S2: every area of S1 is skipped, both results come.
    cam.exec(withAreas.get(), emptySet.get(), plain.get());
    QCOMPARE(b.list.size(), size_t(2));
    QVERIFY(areasOf(b.at(1), "CAMAreas")->areas.isEmpty());
}

void tst_ConcAreaFilters::matchingSkipsPointsOutside()
{
    // Areas read from a file may hold points outside their images: such a
    // point moves the centroids but is never counted, read or written. A is
    // narrower than S1, so some shifted points fall outside it.
    const QList<QPoint> blob = block(2, 2, 3, 3);
    std::unique_ptr<TDDataWL> s1(imageWith(10, 8, blob, 9, "s1"));
    attachAreas(s1.get(), {blob + QList<QPoint>{{40, 3}}});
    std::unique_ptr<TDDataWL> s2(imageWith(10, 8, {}, 0, "s2"));
    attachAreas(s2.get(), {shifted(blob, 2, 1) + QList<QPoint>{{-5, 2}}});
    std::unique_ptr<TDDataWL> a(imageWith(6, 6, {}, 0, "A"));
    for (int i = 0; i < 36; ++i)
        a->values[i] = i;
    CAMatchingF f;
    f.hw = 5; // the centroids differ by (-2.7, 0.8): dx from -7 to 2
    f.hh = 2;
    Results out(f);
    MessageLog log;
    f.exec(s1.get(), s2.get(), a.get());
    QVERIFY2(captured.contains("maxDx, maxDy 2 1"), qPrintable(captured.join('|')));
    const QList<QPoint> inA{{4, 3}, {5, 3}, {4, 4}, {5, 4}, {4, 5}, {5, 5}};
    QCOMPARE(areasOf(out.at(1), "CAMAreas")->areas[0].points, inA);
    const TDDataWL* cm = out.at(0);
    QCOMPARE(cm->valid.count(true), inA.size());
    for (const QPoint& p : inA)
        QCOMPARE(cm->values[p.x() - 2 + (p.y() - 1) * 10], double(p.x() + p.y() * 6));
}

void tst_ConcAreaFilters::nearestCentroidAsOneScan()
{
    // Centroids on a coarse grid of halves, so that equal distances are
    // common, and queries of all kinds: the first nearest in list order.
    QRandomGenerator rng(3);
    std::vector<QPointF> points;
    for (int i = 0; i < 3000; ++i)
        points.push_back(QPointF(rng.bounded(80) * 0.5, rng.bounded(60) * 0.5 + (i % 7 == 0 ? 1e-9 : 0)));
    const NearestPoint nearest(points);
    for (int k = 0; k < 2000; ++k) {
        const QPointF q(rng.bounded(100.0) - 10, k % 3 ? rng.bounded(60) * 0.5 : rng.bounded(40.0));
        qsizetype want = 0;
        double wantD2 = 0;
        for (size_t i = 0; i < points.size(); ++i) {
            const double dx = points[i].x() - q.x(), dy = points[i].y() - q.y();
            const double d2 = dx * dx + dy * dy;
            if (i == 0 || d2 < wantD2) {
                want = qsizetype(i);
                wantD2 = d2;
            }
        }
        QCOMPARE(nearest.nearest(q), want);
    }
    QCOMPARE(NearestPoint({}).nearest(QPointF(1, 1)), qsizetype(-1));
}

QTEST_GUILESS_MAIN(tst_ConcAreaFilters)
#include "tst_ConcAreaFilters.moc"
