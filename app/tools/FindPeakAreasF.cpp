#include "FindPeakAreasF.h"

#include "PeakSearch.h"
#include "TDData.h"

#include <algorithm>

FindPeakAreasF::FindPeakAreasF(QObject* parent) : Filter(5, parent) {}

void FindPeakAreasF::exec(TDDataWL* src, QRectF area)
{
    auto* item = new AddInfo(REGIONS, tr("PAreas(%1)").arg(signSuffix(max)));
    QList<QRectF>& rects = *item->regions;
    const int count = std::min(num, maxPeaks);
    rects.reserve(std::max(count, 0));
    while (rects.size() < count) {
        QPoint p;
        const bool taken = findExtremeOutsideRects(*src, area, rects, sign(max), p);
        const QRectF grown = growPeakRect(*src, area, p, 0.05);
        // A search that takes nothing, or a rectangle that holds no pixel,
        // leaves the exclusions as they were: every later search repeats it.
        const int repeats = !taken || grown.width() == 0 || grown.height() == 0 ? count - int(rects.size()) : 1;
        rects.insert(rects.size(), repeats, grown);
    }
    TDDataWL* r;
    if (onImg) {
        r = sourceCopy(src);
    } else {
        r = freshResult(src);
        zeroFillValid(*src, *r, area);
    }
    r->name = tr("%1: PAs(%2)").arg(src->name, signSuffix(max));
    takeOverItems(src, r);
    addAddInfo(r->addInfos, item);
    emit newFilteredData(r);
}
