/*
 * Turns the areas of one image into pixel lists, finds the best shift of each against a second
 * image, then applies the shifts. Only the shift search is spread over threads; collecting the
 * pixels and applying the shifts stay sequential. Two results leave in a fixed order, the gathered
 * values first, then the copy that carries the shifted areas.
 */
#include "PMiCAF.h"

#include "AreaShifts.h"
#include "RowBands.h"
#include "TDData.h"

#include <QDebug>

#include <algorithm>
#include <vector>

PMiCAF::PMiCAF(QObject* parent) : FilterWArea(7, parent) {}

void PMiCAF::exec(TDDataWL* s1, TDDataWL* s2)
{
    if (std::none_of(s1->addInfos.cbegin(), s1->addInfos.cend(),
                     [](const AddInfo* i) { return i->type == REGIONS2; }))
        return;
    TDDataWL* cm = freshResult(s1);
    cm->name = tr("%1:CM").arg(s1->name);
    takeOverItems(s1, cm);
    TDDataWL* cm2 = sourceCopy(s2);
    takeOverItems(s2, cm2);
    cm2->name = tr("%1:CM2").arg(s2->name);
    auto* matched = new AddInfo(REGIONS2, tr("CAMAreas"));
    matched->areas->showBB = false;
    matched->areas->doPaint = true;
    matched->areas->minArea = 0;
    // The areas' searches read only s1 and s2 and are worked in groups of
    // areas on several threads; their results are written in area order.
    std::vector<QList<QPoint>> points;
    for (const AddInfo* item : std::as_const(s1->addInfos))
        if (item->type == REGIONS2)
            for (const ConcArea& area : std::as_const(item->areas->areas))
                points.push_back(pointsInside(area, s1->width, s1->height));
    // One slot per area, sized beforehand, lets each band write its own elements without a lock.
    std::vector<QPoint> best(points.size());
    const int count = int(points.size());
    const int bands = bandCount(count, 64);
    forRowBands(count, bands, [&](int, int first, int end) {
        for (int i = first; i < end; ++i)
            best[size_t(i)] = bestPatternShift(*s1, *s2, points[size_t(i)], hw, hh);
    });
    // Every area appends to the same list and is handed the same cm, so this part is not split.
    for (size_t i = 0; i < points.size(); ++i) {
        const QPoint d = best[i];
        qDebug().noquote() << "maxDx, maxDy" << d.x() << d.y();
        matched->areas->areas.append(shiftedArea(points[i], d, *s2, *cm));
    }
    emit newFilteredData(cm);
    addAddInfo(cm2->addInfos, matched);
    emit newFilteredData(cm2);
}
