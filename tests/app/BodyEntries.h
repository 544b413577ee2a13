#pragma once
// Puts an image into the main window's list as a new entry, as loading does.
#include "Body.h"
#include "DataCtrl.h"
#include "TDData.h"

inline DataCtrl* addEntry(Body& body, TDDataWL* data)
{
    auto* dc = new DataCtrl;
    dc->setData(data);
    body.dataCtrls().addADc(dc);
    return dc;
}
