/*
 * Searches each input image once and uses the points twice: as the list attached to the result
 * and, without a source image, as the positions of the values copied onto a zero image.
 */
#include "ComparePeaksF.h"

#include "PeakSearch.h"
#include "TDData.h"

ComparePeaksF::ComparePeaksF(QObject* parent) : Filter(9, parent) {}

void ComparePeaksF::exec(const QList<TDDataWL*>& a, TDDataWL* s1)
{
    if (a.isEmpty() || (onImgS1 && !s1))
        return;
    auto* item = new AddInfo(POINTS, tr("Peaks(%1)").arg(signSuffix(max)));
    for (const TDDataWL* d : a) {
        const QRectF own = d->regionSet ? d->region : QRectF(0, 0, d->width, d->height);
        item->points->append(findExtremeOutsideRadius(*d, own, {}, 0, sign(max)));
    }
    TDDataWL* r;
    if (onImgS1) {
        r = sourceCopy(s1);
        takeOverItems(s1, r);
    } else {
        r = freshResult(a.first());
        for (qint64 pos = 0; pos < qint64(r->width) * r->height; ++pos)
            r->setValue(pos, 0, true);
        // Point i belongs to a[i], since the first loop appended one point per image. Where two
        // extremes share a pixel, the later image's value stays.
        for (qsizetype i = 0; i < a.size(); ++i) {
            const TDDataWL* d = a[i];
            const qint64 x = qint64(item->points->at(i).x()), y = qint64(item->points->at(i).y());
            // Images of other sizes, and the (0, 0) of an empty image.
            if (x < r->width && y < r->height && x < d->width && y < d->height)
                r->setValue(x + y * r->width, d->values[x + y * d->width], true);
        }
    }
    // arg() fills the lowest-numbered marker present, so a lone %2 is replaced.
    r->name = tr("CPKs(%2)").arg(signSuffix(max));
    addAddInfo(r->addInfos, item);
    emit newFilteredData(r);
}
