/*
 * Matches the areas of s1 to those of s2 and samples a third image through the shifts found. One
 * exec call lists the areas of s2 with their centroids, then for each area of s1 picks the
 * nearest, searches the shift of greatest overlap on a shared mask, and lets shiftedArea fill cm
 * and return the moved area. cm is emitted before the moved areas are attached to cm2, which
 * follows.
 */
#include "CAMatchingF.h"

#include "AreaShifts.h"
#include "TDData.h"

#include <QDebug>

#include <algorithm>
#include <vector>

namespace {

bool holdsAreas(const TDDataWL* d)
{
    return std::any_of(d->addInfos.cbegin(), d->addInfos.cend(), [](const AddInfo* i) { return i->type == REGIONS2; });
}

} // namespace

CAMatchingF::CAMatchingF(QObject* parent) : FilterWArea(7, parent) {}

void CAMatchingF::exec(TDDataWL* s1, TDDataWL* s2, TDDataWL* a)
{
    qDebug().noquote() << "CAMatching!!";
    if (!holdsAreas(s1) || !holdsAreas(s2))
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

    // The areas of s2 in item and list order, with their centroids.
    std::vector<const ConcArea*> candidates;
    // Runs parallel to candidates: the index that nearestCentroid returns serves both lists.
    std::vector<QPointF> centroids;
    for (const AddInfo* item : std::as_const(s2->addInfos))
        if (item->type == REGIONS2)
            for (const ConcArea& area : std::as_const(item->areas->areas)) {
                candidates.push_back(&area);
                centroids.push_back(centroidOf(area));
            }
    const NearestPoint nearestCentroid(centroids);
    std::vector<unsigned char> mask(size_t(s2->width) * size_t(s2->height), 0);
    for (const AddInfo* item : std::as_const(s1->addInfos)) {
        if (item->type != REGIONS2)
            continue;
        for (const ConcArea& a1 : std::as_const(item->areas->areas)) {
            // An areas item may hold no area; nearest would then return -1, which the cast to
            // size_t would turn into a huge index.
            if (candidates.empty())
                continue;
            const QPointF c1 = centroidOf(a1);
            const size_t nearest = size_t(nearestCentroid.nearest(c1));
            // Only the pixels of the nearest area are marked, and unmarked
            // after the search: clearing the whole mask per area would cost
            // a pass over s2 for each area.
            const QList<QPoint> target = pointsInside(*candidates[nearest], s2->width, s2->height);
            for (const QPoint& p : target)
                mask[size_t(p.x()) + size_t(p.y()) * size_t(s2->width)] = 1;
            const QList<QPoint> points = pointsInside(a1, s1->width, s1->height);
            // The search is centred on the centroid offset: with centroids (10, 10) and (13, 9)
            // and hw 7, dx is tried from -4 to 10 at most. Without overlap d is (0, 0), and a is
            // read at the unmoved pixels.
            const QPoint d = bestOverlapShift(points, target, mask.data(), s2->width, s2->height,
                                              centroids[nearest] - c1, hw, hh);
            for (const QPoint& p : target)
                mask[size_t(p.x()) + size_t(p.y()) * size_t(s2->width)] = 0;
            qDebug().noquote() << "maxDx, maxDy" << d.x() << d.y();
            matched->areas->areas.append(shiftedArea(points, d, *a, *cm));
        }
    }
    emit newFilteredData(cm);
    addAddInfo(cm2->addInfos, matched);
    emit newFilteredData(cm2);
}
