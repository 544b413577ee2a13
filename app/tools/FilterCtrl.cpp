#include "FilterCtrl.h"

#include "AdaptiveThresholdF.h"
#include "DataCtrl.h"
#include "DataCtrls.h"
#include "MatchingF.h"
#include "MovingAvrF.h"
#include "TDData.h"
#include "TextUtils.h"

#include <memory>

FilterCtrl::FilterCtrl(QWidget* parent) : QFrame(parent)
{
    setupUi(this);
    measureGroup.addButton(MatchingCosTh);
    measureGroup.addButton(MatchingACosTh);
    MatchingCosTh->setChecked(true);
    modeGroup.addButton(PMExec2);
    modeGroup.addButton(PMExec5);
    PMExec5->setChecked(true);
    peaksGroup.addButton(FindPeaksMax);
    peaksGroup.addButton(FindPeaksMin);
    FindPeaksMax->setChecked(true);
    peakAreasGroup.addButton(FindPeakAreasMax);
    peakAreasGroup.addButton(FindPeakAreasMin);
    FindPeakAreasMax->setChecked(true);

    connect(AdaptiveThresholdExecB, &QPushButton::clicked, this, &FilterCtrl::execAdaptiveThresholdF);
    connect(MovingAvrExecB, &QPushButton::clicked, this, &FilterCtrl::execMovingAvrF);
    connect(MatchingExecB, &QPushButton::clicked, this, &FilterCtrl::execMatchingF);
}

double FilterCtrl::exclusionR() const
{
    return finiteNumber(FindPeaksExclusionR->text());
}

int FilterCtrl::peaksNum() const
{
    return FindPeaksNum->text().toInt();
}

int FilterCtrl::peakAreasNum() const
{
    return FindPeakAreasNum->text().toInt();
}

AdaptiveThresholdF* FilterCtrl::newAdaptiveThresholdF()
{
    auto* f = new AdaptiveThresholdF;
    f->hw = ATWinS->hw();
    f->hh = ATWinS->hh();
    connect(f, &Filter::newFilteredData, this, &FilterCtrl::newFilteredData);
    return f;
}

MovingAvrF* FilterCtrl::newMovingAvrF()
{
    auto* f = new MovingAvrF;
    f->hw = MAWinS->hw();
    f->hh = MAWinS->hh();
    connect(f, &Filter::newFilteredData, this, &FilterCtrl::newFilteredData);
    return f;
}

MatchingF* FilterCtrl::newMatchingF()
{
    const int measure = MatchingCosTh->isChecked() ? 1 : MatchingACosTh->isChecked() ? 2 : 0;
    const int mode = PMExec2->isChecked() ? 1 : PMExec5->isChecked() ? 2 : 0;
    auto* f = new MatchingF(measure, mode, PMThreads->value());
    connect(f, &Filter::newFilteredData, this, &FilterCtrl::newFilteredData);
    connect(f, &Filter::filteringLine, this, &FilterCtrl::filteringLine);
    connect(f, &Filter::filterProcTime, this, &FilterCtrl::filterProcTime);
    return f;
}

TDDataWL* FilterCtrl::dataAt(int idx) const
{
    DataCtrl* dc = dcs ? dcs->dcAt(idx) : nullptr;
    return dc ? qobject_cast<TDDataWL*>(dc->data(true)) : nullptr;
}

TDDataWL* FilterCtrl::s1Data(QRectF* area) const
{
    if (!dcs)
        return nullptr;
    TDDataWL* d = dataAt(dcs->selS1Idx());
    if (d && area) {
        const ImgDisp& disp = dcs->dcAt(dcs->selS1Idx())->imgDisp;
        *area = disp.Regions->count() > 0 ? disp.regionAt(0) : QRectF(0, 0, d->width, d->height);
    }
    return d;
}

void FilterCtrl::execAdaptiveThresholdF()
{
    QRectF area;
    if (TDDataWL* src = s1Data(&area))
        std::unique_ptr<AdaptiveThresholdF>(newAdaptiveThresholdF())->exec(src, area);
}

void FilterCtrl::execMovingAvrF()
{
    if (TDDataWL* src = s1Data())
        std::unique_ptr<MovingAvrF>(newMovingAvrF())->exec(src);
}

void FilterCtrl::execMatchingF()
{
    QRectF area;
    TDDataWL* src = s1Data(&area);
    if (!src)
        return;
    MatchingF* f = newMatchingF();
    if (f->mode == 2) {
        f->exec5(src, area); // the filter goes when its run ends
        return;
    }
    if (f->mode == 1)
        f->exec2(src, area);
    delete f;
}
