#include "PMiCAF.h"

#include "AreaShifts.h"
#include "TDData.h"

#include <QDebug>

#include <algorithm>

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
    for (const AddInfo* item : std::as_const(s1->addInfos)) {
        if (item->type != REGIONS2)
            continue;
        for (const ConcArea& area : std::as_const(item->areas->areas)) {
            const QList<QPoint> points = pointsInside(area, s1->width, s1->height);
            const QPoint d = bestPatternShift(*s1, *s2, points, hw, hh);
            qDebug().noquote() << "maxDx, maxDy" << d.x() << d.y();
            ConcArea shifted;
            for (const QPoint& p : points) {
                const qint64 x = qint64(p.x()) + d.x(), y = qint64(p.y()) + d.y();
                if (x < 0 || x >= s2->width || y < 0 || y >= s2->height)
                    continue;
                cm->setValue(p.x() + qint64(p.y()) * cm->width, s2->values[x + y * s2->width], true);
                shifted.addPoint(x, y);
            }
            matched->areas->areas.append(shifted);
        }
    }
    emit newFilteredData(cm);
    addAddInfo(cm2->addInfos, matched);
    emit newFilteredData(cm2);
}
