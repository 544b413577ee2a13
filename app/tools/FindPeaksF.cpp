/*
 * The search runs on the source first; its points then decide which pixels of a zeroed result get
 * their source values back.
 */
#include "FindPeaksF.h"

#include "PeakSearch.h"
#include "TDData.h"

#include <algorithm>

FindPeaksF::FindPeaksF(QObject* parent) : Filter(4, parent) {}

void FindPeaksF::exec(TDDataWL* src, QRectF area)
{
    // Distances are compared squared and strictly: radius 100 gives 10000, so a pixel offset by
    // (60, 80) stays eligible.
    auto* item = new AddInfo(POINTS, tr("Peaks(%1)").arg(signSuffix(max)));
    *item->points = findPeaks(*src, area, std::min(num, maxPeaks), exclusionR * exclusionR, sign(max));
    TDDataWL* r;
    if (onImg) {
        r = sourceCopy(src);
    } else {
        r = freshResult(src);
        zeroFillValid(*src, *r, area);
        // The (0, 0) of a search that took no pixel lies outside an empty image.
        for (const QPointF& p : std::as_const(*item->points)) {
            const qint64 x = qint64(p.x()), y = qint64(p.y());
            if (x < src->width && y < src->height) {
                // With a width of 100, (3, 2) gives 203.
                const qint64 pos = x + y * src->width;
                r->setValue(pos, src->values[pos], true);
            }
        }
    }
    r->name = tr("%1: PKs(%2)").arg(src->name, signSuffix(max));
    takeOverItems(src, r);
    addAddInfo(r->addInfos, item);
    emit newFilteredData(r);
}
