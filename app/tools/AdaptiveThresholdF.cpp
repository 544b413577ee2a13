/*
 * Thresholds each pixel against its own neighbourhood: exec averages the source, compares source
 * and average pixel by pixel within the area's span, and emits the named result.
 */
#include "AdaptiveThresholdF.h"

#include "TDData.h"

#include <memory>

AdaptiveThresholdF::AdaptiveThresholdF(QObject* parent) : FilterWArea(1, parent) {}

void AdaptiveThresholdF::exec(TDDataWL* src, QRectF area)
{
    // The average is ours alone, so it goes as soon as it is read.
    const std::unique_ptr<TDDataWL> m(src->movingAvr(hw, hh));
    TDDataWL* r = freshResult(src);
    const PixelSpan s = areaSpan(area, src->width, src->height, false);
    for (int y = s.y0; y < s.y1; ++y) {
        for (int x = s.x0; x < s.x1; ++x) {
            const qint64 pos = x + qint64(y) * src->width;
            // The test is strict, so a pixel equal to its average gets 0.0; invalid pixels stay as
            // freshResult made them.
            if (src->valid[pos])
                r->setValue(pos, m->values[pos] < src->values[pos] ? 1.0 : 0.0, true);
        }
    }
    r->name = QString("%1: AT(%2,%3)").arg(src->name, QString::number(hw), QString::number(hh));
    takeOverItems(src, r);
    emit newFilteredData(r);
}
