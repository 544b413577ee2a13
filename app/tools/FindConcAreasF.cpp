#include "FindConcAreasF.h"

#include "ConcAreaSearch.h"
#include "PeakSearch.h"
#include "TDData.h"

#include <QDebug>
#include <QElapsedTimer>

FindConcAreasF::FindConcAreasF(QObject* parent) : Filter(5, parent) {}

void FindConcAreasF::exec(TDDataWL* src, QRectF area)
{
    QElapsedTimer timer;
    timer.start();
    const DisplayRange range = rangeForDisplay(*src);
    auto* item = new AddInfo(REGIONS2, tr("BAreas(%1)").arg(signSuffix(findMax)));
    ConcAreas& set = *item->areas;
    set.showBB = showBB;
    set.doPaint = doPaint;
    set.minArea = minArea;
    const double p = thPC / 100;
    const double span = range.max - range.min;
    const double t = findMax ? range.min + p * span : range.max - p * span;
    // An image that holds no value has no range (its bounds still at
    // +1e300 / -1e300): a threshold from it would let every pixel pass
    // once the percentage reaches one half.
    if (range.min <= range.max)
        set.areas = findConcAreas(*src, area, t, sign(findMax), minArea);
    TDDataWL* r;
    if (showOnImg) {
        r = sourceCopy(src);
    } else {
        r = freshResult(src);
        zeroFillValid(*src, *r, area);
    }
    r->name = tr("%1: CAs(%2)").arg(src->name, signSuffix(findMax));
    takeOverItems(src, r);
    addAddInfo(r->addInfos, item);
    // The search has left out the small areas and merged none, so the masks
    // are built for the areas that stay and no part of the masks' budget
    // goes to areas about to go.
    set.makeMasks();
    qDebug().noquote() << "Elapsed of find Conc. Area" << timer.elapsed();
    emit newFilteredData(r);
}
