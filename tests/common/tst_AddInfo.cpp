/*
 * Checks the typed payload of AddInfo, its equality, cloning and the list function addAddInfo().
 * itemOf() turns one rectangle into an item of a chosen type, so the same rows can be run over
 * several types. Equality decides what the list function treats as a duplicate, and that function
 * takes over the items it is given: it either keeps them in the list, where the test deletes them
 * at the end, or deletes them itself. Items are therefore allocated on the heap wherever they are
 * offered to a list.
 */
#include "AddInfo.h"

#include <QtTest>

#include <cmath>
#include <limits>

namespace {

// One item of the given type whose payload is made from r: its two corners
// as points, r as the only rectangle, r itself, or an area seeded at a corner.
AddInfo* itemOf(int type, const QRectF& r, const QString& name = QString())
{
    AddInfo* item = new AddInfo(type, name);
    switch (type) {
    case POINTS:
        *item->points = {r.topLeft(), r.bottomRight()};
        break;
    case REGIONS:
        *item->regions = {r};
        break;
    case REGIONS2:
        item->areas->addArea(int(r.x()), int(r.y()));
        break;
    case REGION:
        *item->region = r;
        break;
    default:
        break;
    }
    return item;
}

// One call of addAddInfo(): the item to build, and whether the list is expected to keep it.
struct Offer {
    int type;
    QRectF rect;
    QString name;
    bool kept;
};

} // namespace

// Lets QtTest carry offers in a data column. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Offer)

class TestAddInfo : public QObject {
    Q_OBJECT
private slots:
    // 0 and 5 lie just outside the four kinds and must leave every payload pointer null.
    void constructorAllocatesPayload_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("POINTS") << int(POINTS);
        QTest::newRow("REGIONS") << int(REGIONS);
        QTest::newRow("REGIONS2") << int(REGIONS2);
        QTest::newRow("REGION") << int(REGION);
        QTest::newRow("zero") << 0;
        QTest::newRow("five") << 5;
    }
    void constructorAllocatesPayload()
    {
        QFETCH(int, type);
        const AddInfo item(type, "Peaks(1)");
        QCOMPARE(item.type, type);
        QCOMPARE(item.name, QString("Peaks(1)"));
        QCOMPARE(item.points != nullptr, type == POINTS);
        QCOMPARE(item.regions != nullptr, type == REGIONS);
        QCOMPARE(item.areas != nullptr, type == REGIONS2);
        QCOMPARE(item.region != nullptr, type == REGION);
        // payload is an untyped alias of whichever typed pointer is set. For a type outside the
        // kinds the chain ends in the null region pointer, so payload must be null too.
        const void* typed = item.points ? static_cast<void*>(item.points)
                            : item.regions ? static_cast<void*>(item.regions)
                            : item.areas   ? static_cast<void*>(item.areas)
                                           : static_cast<void*>(item.region);
        QCOMPARE(item.payload, typed);
        if (item.points)
            QVERIFY(item.points->isEmpty());
        if (item.regions)
            QVERIFY(item.regions->isEmpty());
        if (item.areas)
            QVERIFY(item.areas->areas.isEmpty());
        if (item.region)
            QCOMPARE(*item.region, QRectF(0, 0, 0, 0));
    }

    // The rows cover relative differences and, next to zero, absolute ones, where a relative test
    // alone would call 0 and 1e-13 different.
    void equality_data()
    {
        QTest::addColumn<int>("typeA");
        QTest::addColumn<QRectF>("rectA");
        QTest::addColumn<int>("typeB");
        QTest::addColumn<QRectF>("rectB");
        QTest::addColumn<bool>("equal");
        const QRectF r(5, 5, 100, 80);
        for (int type : {int(POINTS), int(REGIONS), int(REGION)}) {
            // The type number in front keeps the row names distinct across the three passes.
            const QByteArray t = QByteArray::number(type);
            QTest::newRow(t + " same") << type << r << type << r << true;
            // 1e-13 relative is below the toolkit's 1e-12 tolerance, 1e-11 above it.
            QTest::newRow(t + " within tolerance") << type << r << type << QRectF(5, 5, 100, 80 * (1 + 1e-13)) << true;
            QTest::newRow(t + " beyond tolerance") << type << r << type << QRectF(5, 5, 100, 80 * (1 + 1e-11)) << false;
            QTest::newRow(t + " zero against tiny") << type << QRectF(0, 5, 100, 80) << type
                                                    << QRectF(1e-13, 5, 100, 80) << true;
            QTest::newRow(t + " zero against small") << type << QRectF(0, 5, 100, 80) << type
                                                     << QRectF(1e-11, 5, 100, 80) << false;
            // 1e-7 on 1e6 is a relative difference of 1e-13, so it counts as equal although it is
            // far above 1e-12 in absolute terms.
            QTest::newRow(t + " large values, small offset") << type << QRectF(1e6, 5, 100, 80) << type
                                                             << QRectF(1e6 + 1e-7, 5, 100, 80) << true;
            QTest::newRow(t + " other x") << type << r << type << QRectF(6, 5, 100, 80) << false;
        }
        QTest::newRow("POINTS against REGIONS") << int(POINTS) << r << int(REGIONS) << r << false;
        QTest::newRow("REGIONS against REGION") << int(REGIONS) << r << int(REGION) << r << false;
        // Separate REGIONS2 items are unequal whatever they hold, and so are items of a type
        // without a payload.
        QTest::newRow("REGIONS2 identical contents") << int(REGIONS2) << r << int(REGIONS2) << r << false;
        QTest::newRow("type outside the kinds") << 7 << r << 7 << r << false;
    }
    void equality()
    {
        QFETCH(int, typeA);
        QFETCH(QRectF, rectA);
        QFETCH(int, typeB);
        QFETCH(QRectF, rectB);
        QFETCH(bool, equal);
        // The names differ in every row, so the rows expected to be equal also show that names do
        // not count. The scoped pointers free the items even when a comparison fails and leaves
        // the test early.
        QScopedPointer<AddInfo> a(itemOf(typeA, rectA, "a"));
        QScopedPointer<AddInfo> b(itemOf(typeB, rectB, "b"));
        QCOMPARE(*a == *b, equal);
        // Equality must not depend on which item stands on the left.
        QCOMPARE(*b == *a, equal);
    }

    // A shorter list that matches as far as it goes is unequal, and so is the same pair of points
    // in the other order.
    void listEqualityNeedsSameCountAndOrder()
    {
        AddInfo a(POINTS, QString());
        AddInfo b(POINTS, QString());
        *a.points = {{1, 2}, {3, 4}};
        *b.points = {{1, 2}};
        QVERIFY(!(a == b));
        *b.points = {{3, 4}, {1, 2}};
        QVERIFY(!(a == b));
        AddInfo c(REGIONS, QString());
        AddInfo d(REGIONS, QString());
        *c.regions = {QRectF(0, 0, 1, 1), QRectF(2, 2, 1, 1)};
        *d.regions = {QRectF(0, 0, 1, 1)};
        QVERIFY(!(c == d));
        d.regions->append(QRectF(2, 2, 1, 1));
        QVERIFY(c == d);
    }

    // The same object is equal to itself even for REGIONS2, where two objects with the same
    // contents are not.
    void regionsTwoEqualsItself()
    {
        const QScopedPointer<AddInfo> a(itemOf(REGIONS2, QRectF(1, 1, 1, 1)));
        QVERIFY(*a == *a);
    }

    void addAddInfo_data()
    {
        QTest::addColumn<QList<Offer>>("offers");
        const QRectF r(5, 5, 100, 80);
        const QRectF other(0, 0, 10, 10);
        QTest::newRow("REGION duplicate") << QList<Offer>{{REGION, r, "", true}, {REGION, r, "", false}};
        QTest::newRow("REGION same rectangle, other name")
            << QList<Offer>{{REGION, r, "", true}, {REGION, r, "Region", false}};
        QTest::newRow("REGION within tolerance")
            << QList<Offer>{{REGION, r, "", true}, {REGION, QRectF(5, 5, 100, 80 * (1 + 1e-13)), "", false}};
        QTest::newRow("REGION different appended") << QList<Offer>{{REGION, r, "", true}, {REGION, other, "", true}};
        // A new item is compared with the whole list, not just with the last entry.
        QTest::newRow("duplicate of an earlier item")
            << QList<Offer>{{REGION, r, "", true}, {REGION, other, "", true}, {REGION, r, "", false},
                            {REGION, other, "", false}};
        // The type is part of equality, so one rectangle can be held once for each kind.
        QTest::newRow("same rectangle, three types")
            << QList<Offer>{{REGION, r, "", true}, {REGIONS, r, "", true}, {POINTS, r, "", true}};
        QTest::newRow("POINTS and REGIONS duplicates")
            << QList<Offer>{{POINTS, r, "Peaks(1)", true}, {REGIONS, r, "", true}, {POINTS, r, "Peaks(2)", false},
                            {REGIONS, r, "PAreas(1)", false}};
        QTest::newRow("REGIONS2 identical contents")
            << QList<Offer>{{REGIONS2, r, "BAreas(+)", true}, {REGIONS2, r, "BAreas(+)", true}};
        QTest::newRow("type outside the kinds") << QList<Offer>{{9, r, "", true}, {9, r, "", true}};
        // Items with a coordinate that is not finite are refused outright. The first NaN offer
        // already shows this: NaN equals nothing, so a search for duplicates would let both in.
        const double nan = std::nan("");
        const double inf = std::numeric_limits<double>::infinity();
        for (int type : {int(POINTS), int(REGIONS), int(REGION)}) {
            const QString t = QString::number(type);
            QTest::newRow(qPrintable(t + " NaN corner, offered twice"))
                << QList<Offer>{{type, QRectF(nan, 5, 1, 1), "", false}, {type, QRectF(nan, 5, 1, 1), "", false}};
            // The finite item after the refused one is still kept, so a refusal leaves the list
            // usable.
            QTest::newRow(qPrintable(t + " infinite size"))
                << QList<Offer>{{type, QRectF(5, 5, 1, inf), "", false}, {type, r, "", true}};
        }
    }
    void addAddInfo()
    {
        // Run under the sanitizers: a deleted duplicate that is still used, or
        // an unadded one that is not deleted, fails the run.
        QFETCH(QList<Offer>, offers);
        QList<AddInfo*> list;
        QList<AddInfo*> expected;
        for (const Offer& offer : offers) {
            AddInfo* item = itemOf(offer.type, offer.rect, offer.name);
            // The pointer is noted before the call, since a refused item is deleted there and must
            // not be touched afterwards.
            if (offer.kept)
                expected << item;
            // The leading :: is needed because this slot hides the free function of the same name.
            // Comparing addresses shows that the caller's own list comes back, not a copy.
            QCOMPARE(&::addAddInfo(list, item), &list);
        }
        // Pointers are compared, so of two equal items it has to be the earlier one that stays.
        QCOMPARE(list, expected);
        qDeleteAll(list);
    }

    // Offering the very pointer that is already held must neither add it again nor delete it as a
    // duplicate. Reading its rectangle afterwards would touch freed memory if it had been deleted.
    // A null pointer leaves the list as it was.
    void addAddInfoIgnoresHeldItemAndNull()
    {
        QList<AddInfo*> list;
        AddInfo* item = itemOf(REGION, QRectF(1, 2, 3, 4));
        ::addAddInfo(list, item);
        ::addAddInfo(list, item);
        ::addAddInfo(list, nullptr);
        QCOMPARE(list, QList<AddInfo*>{item});
        QCOMPARE(*list.first()->region, QRectF(1, 2, 3, 4));
        qDeleteAll(list);
    }

    void clone_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("POINTS") << int(POINTS);
        QTest::newRow("REGIONS") << int(REGIONS);
        QTest::newRow("REGION") << int(REGION);
        QTest::newRow("type outside the kinds") << 6;
    }
    void clone()
    {
        QFETCH(int, type);
        QScopedPointer<AddInfo> a(itemOf(type, QRectF(1, 2, 3, 4), "PAreas(2)"));
        QScopedPointer<AddInfo> c(a->clone());
        QCOMPARE(c->type, type);
        QCOMPARE(c->name, QString("PAreas(2)"));
        // Type 6 has no payload, and without one even a clone is unequal to its source.
        QCOMPARE(*c == *a, type != 6);
        // A clone that shared the pointer would have its payload freed twice; only null may be the
        // same in both.
        QVERIFY(!c->payload || c->payload != a->payload);
        if (c->points) {
            // The corners of the rectangle at (1, 2) with size 3 by 4 are (1, 2) and (4, 6).
            // Emptying the clone's list must leave the two points of the source.
            QCOMPARE(*c->points, (QList<QPointF>{{1, 2}, {4, 6}}));
            c->points->clear();
            QCOMPARE(a->points->size(), 2);
        }
        if (c->regions)
            QCOMPARE(*c->regions, QList<QRectF>{QRectF(1, 2, 3, 4)});
        if (c->region)
            QCOMPARE(*c->region, QRectF(1, 2, 3, 4));
    }

    // Two REGIONS2 items never compare equal, so the copy is checked field by field.
    void cloneOfAreasCopiesEverything()
    {
        AddInfo a(REGIONS2, "BAreas(-)");
        a.areas->showBB = true;
        a.areas->doPaint = true;
        a.areas->minArea = 3;
        a.areas->addArea(2, 3);
        a.areas->areas[0].addPoint(4, 3);
        a.areas->addArea(9, 9);
        // Merging comes before the axes and masks, so these are worked out from all three points.
        // The emptied second area stays in the list, marked as merged.
        a.areas->areas[0].merge(a.areas->areas[1]);
        a.areas->calcAxes();
        a.areas->makeMasks();
        QScopedPointer<AddInfo> c(a.clone());
        QVERIFY(c->areas != a.areas);
        QCOMPARE(c->payload, static_cast<void*>(c->areas));
        QVERIFY(c->areas->showBB);
        QVERIFY(c->areas->doPaint);
        QCOMPARE(c->areas->minArea, 3);
        QCOMPARE(c->areas->areas.size(), 2);
        const ConcArea& first = c->areas->areas.at(0);
        QCOMPARE(first.n, 3);
        // 2 + 4 + 9 from the three points, the last of which came with the merge.
        QCOMPARE(first.sumX, 15);
        QCOMPARE(first.maxY, 9);
        QCOMPARE(first.points, (QList<QPoint>{{2, 3}, {4, 3}, {9, 9}}));
        QCOMPARE(first.masks, a.areas->areas.at(0).masks);
        // As many masks as there are rows from y = 3 to y = 9.
        QCOMPARE(first.masks.size(), 7);
        QCOMPARE(first.rot[0], a.areas->areas.at(0).rot[0]);
        QCOMPARE(first.maxU, a.areas->areas.at(0).maxU);
        QVERIFY(c->areas->areas.at(1).merged);
        QVERIFY(c->areas->areas.at(1).points.isEmpty());

        // A clone is never equal to its source, so it is always attached.
        QList<AddInfo*> list;
        // The list's items are deleted at the end, so it gets a clone and not the local object a,
        // which must not be passed to delete.
        AddInfo* held = a.clone();
        ::addAddInfo(list, held);
        ::addAddInfo(list, held->clone());
        QCOMPARE(list.size(), 2);
        qDeleteAll(list);
    }
};

// Runs the slots under a QCoreApplication, without a display. The moc output has to be included
// here because the class exists only in this source file.
QTEST_GUILESS_MAIN(TestAddInfo)
#include "tst_AddInfo.moc"
