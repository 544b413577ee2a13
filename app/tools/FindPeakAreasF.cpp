/*
 * Finds the extreme rectangles first, then builds the image that carries them, a source copy or
 * zeros.
 */
#include "FindPeakAreasF.h"

#include "PeakSearch.h"
#include "TDData.h"

#include <algorithm>

FindPeakAreasF::FindPeakAreasF(QObject* parent) : Filter(5, parent) {}

void FindPeakAreasF::exec(TDDataWL* src, QRectF area)
{
    auto* item = new AddInfo(REGIONS, tr("PAreas(%1)").arg(signSuffix(max)));
    *item->regions = findPeakAreas(*src, area, std::min(num, maxPeaks), sign(max));
    TDDataWL* r;
    if (onImg) {
        r = sourceCopy(src);
    } else {
        r = freshResult(src);
        // Pixels outside the area or invalid in the source keep the flags of the fresh result.
        zeroFillValid(*src, *r, area);
    }
    r->name = tr("%1: PAs(%2)").arg(src->name, signSuffix(max));
    takeOverItems(src, r);
    addAddInfo(r->addInfos, item);
    emit newFilteredData(r);
}
