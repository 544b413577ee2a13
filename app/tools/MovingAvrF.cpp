#include "MovingAvrF.h"

#include "TDData.h"

MovingAvrF::MovingAvrF(QObject* parent) : FilterWArea(2, parent) {}

void MovingAvrF::exec(TDDataWL* src)
{
    TDDataWL* r = src->movingAvr(hw, hh);
    r->level = src->level + 1;
    r->name = tr("%1: MA(%2,%3)").arg(src->name, QString::number(hw), QString::number(hh));
    // Without a window the average is a copy that already carries the items;
    // concentration areas equal only themselves, so a second take-over would
    // attach them twice.
    if (hw > 0 || hh > 0)
        takeOverItems(src, r);
    emit newFilteredData(r);
}
