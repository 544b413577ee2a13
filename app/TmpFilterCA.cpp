// Stand-in for the filter panel's concentration-area slots until the real ones are merged; to be deleted then.
#include "tools/FilterCtrl.h"
#include "DataCtrl.h"
#include "DataCtrls.h"
#include "TDData.h"
#include "tools/CAMatchingF.h"
#include "tools/FindCACtrl.h"
#include "tools/FindConcAreasF.h"
#include <QDebug>
// Copies the panel's settings into a filter that lives for this call. The connection is made
// before exec so that results signalled during the run reach this object; without a source nothing
// is run.
void FilterCtrl::execFindConcAreasF()
{
    QRectF area;
    TDDataWL* src = s1Data(&area);
    if (!src) return;
    FindConcAreasF f;
    f.findMax = findCACtrl->FindMax->isChecked();
    f.showOnImg = findCACtrl->ShowOnImg->isChecked();
    f.thPC = findCACtrl->thPC();
    f.showBB = findCACtrl->ShowBB->isChecked();
    f.doPaint = findCACtrl->DoPaint->isChecked();
    f.minArea = findCACtrl->minArea();
    connect(&f, &Filter::newFilteredData, this, &FilterCtrl::newFilteredData);
    f.exec(src, area);
}
// Matches the S1 and S2 images and applies the result to the first of the A selections; further A
// selections are not used. A missing image or an empty selection ends the call before a filter is
// made.
void FilterCtrl::execCAMatchingF()
{
    TDDataWL* s1 = dataAt(dcs->selS1Idx());
    TDDataWL* s2 = dataAt(dcs->selS2Idx());
    const QList<int> a = dcs->selAIdxs();
    if (!s1 || !s2 || a.isEmpty()) return;
    TDDataWL* d = dataAt(a.first());
    if (!d) return;
    CAMatchingF f;
    f.hw = CAMWinS->hw();
    f.hh = CAMWinS->hh();
    connect(&f, &Filter::newFilteredData, this, &FilterCtrl::newFilteredData);
    f.exec(s1, s2, d);
}
