/*
 * Turns a press of an Exec button into one filter run. An exec method looks up the selected
 * images, lets the matching factory method build a filter from the current widget settings, and
 * runs it. The factories connect the filter's signals to those of this panel, so receivers connect
 * to the panel and never need the short-lived filter. Most filters are deleted as soon as their
 * exec call returns; one matching mode outlives the call.
 */
#include "FilterCtrl.h"

#include "AdaptiveThresholdF.h"
#include "CAMatchingF.h"
#include "ComparePeaksF.h"
#include "DataCtrl.h"
#include "DataCtrls.h"
#include "FindConcAreasF.h"
#include "FindPeakAreasF.h"
#include "FindPeaksF.h"
#include "MatchingF.h"
#include "MovingAvrF.h"
#include "PMiCAF.h"
#include "TDData.h"
#include "TextUtils.h"

#include <QDebug>

#include <memory>

FilterCtrl::FilterCtrl(QWidget* parent) : QFrame(parent)
{
    setupUi(this);
    // Each pair of radio buttons gets its own group, so a choice in one pair leaves the others
    // alone.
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
    connect(FindPeaksExecB, &QPushButton::clicked, this, &FilterCtrl::execFindPeaksF);
    connect(FindPeakAreasExecB, &QPushButton::clicked, this, &FilterCtrl::execFindPeakAreasF);
    connect(FindConcAreasExecB, &QPushButton::clicked, this, &FilterCtrl::execFindConcAreasF);
    connect(PMiCAExecB, &QPushButton::clicked, this, &FilterCtrl::execPMiCAF);
    connect(CAMatchingExecB, &QPushButton::clicked, this, &FilterCtrl::execCAMatchingF);
    connect(ComparePeaksExecB, &QPushButton::clicked, this, &FilterCtrl::execComparePeaksF);
}

double FilterCtrl::exclusionR() const
{
    return finiteNumber(FindPeaksExclusionR->text());
}

int FilterCtrl::peaksNum() const
{
    // Text such as "12.5" is not an int and gives 0, not 12.
    return FindPeaksNum->text().toInt();
}

int FilterCtrl::peakAreasNum() const
{
    return FindPeakAreasNum->text().toInt();
}

// As in the other factories, no parent is passed, so the caller must see to the deletion of the
// filter.
AdaptiveThresholdF* FilterCtrl::newAdaptiveThresholdF()
{
    auto* f = new AdaptiveThresholdF;
    f->hw = ATWinS->hw();
    f->hh = ATWinS->hh();
    // Connected before the filter is handed out, since results emitted during exec would otherwise
    // reach nobody.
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
    // execMatchingF chooses the run by this code: 1 leads to exec2, 2 to exec5, and 0 to no run at
    // all.
    const int mode = PMExec2->isChecked() ? 1 : PMExec5->isChecked() ? 2 : 0;
    auto* f = new MatchingF(measure, mode, PMThreads->value());
    connect(f, &Filter::newFilteredData, this, &FilterCtrl::newFilteredData);
    // Only the matching filter has its row progress and time relayed; the other factories connect
    // the results alone.
    connect(f, &Filter::filteringLine, this, &FilterCtrl::filteringLine);
    connect(f, &Filter::filterProcTime, this, &FilterCtrl::filterProcTime);
    return f;
}

FindPeaksF* FilterCtrl::newFindPeaksF()
{
    auto* f = new FindPeaksF;
    f->exclusionR = exclusionR();
    f->num = peaksNum();
    f->max = FindPeaksMax->isChecked();
    f->onImg = FindPeaksShowOnImg->isChecked();
    connect(f, &Filter::newFilteredData, this, &FilterCtrl::newFilteredData);
    return f;
}

FindPeakAreasF* FilterCtrl::newFindPeakAreasF()
{
    auto* f = new FindPeakAreasF;
    f->num = peakAreasNum();
    f->max = FindPeakAreasMax->isChecked();
    f->onImg = FindPeakAreasShowOnImg->isChecked();
    connect(f, &Filter::newFilteredData, this, &FilterCtrl::newFilteredData);
    return f;
}

FindConcAreasF* FilterCtrl::newFindConcAreasF()
{
    auto* f = new FindConcAreasF;
    f->findMax = findCACtrl->FindMax->isChecked();
    f->showOnImg = findCACtrl->ShowOnImg->isChecked();
    // A percentage, which the filter divides by 100: 40 on a value range of 0 to 200 puts the
    // threshold at 80 for maxima and at 120 for minima.
    f->thPC = findCACtrl->thPC();
    f->showBB = findCACtrl->ShowBB->isChecked();
    f->doPaint = findCACtrl->DoPaint->isChecked();
    // 0, which unreadable text also gives, leaves no area out for its size.
    f->minArea = findCACtrl->minArea();
    connect(f, &Filter::newFilteredData, this, &FilterCtrl::newFilteredData);
    return f;
}

PMiCAF* FilterCtrl::newPMiCAF()
{
    auto* f = new PMiCAF;
    f->hw = PMiCAWinS->hw();
    f->hh = PMiCAWinS->hh();
    connect(f, &Filter::newFilteredData, this, &FilterCtrl::newFilteredData);
    return f;
}

CAMatchingF* FilterCtrl::newCAMatchingF()
{
    auto* f = new CAMatchingF;
    f->hw = CAMWinS->hw();
    f->hh = CAMWinS->hh();
    connect(f, &Filter::newFilteredData, this, &FilterCtrl::newFilteredData);
    return f;
}

ComparePeaksF* FilterCtrl::newComparePeaksF()
{
    auto* f = new ComparePeaksF;
    f->max = ComparePeaksMax->isChecked();
    f->onImgS1 = ComparePeaksShowOnImg->isChecked();
    connect(f, &Filter::newFilteredData, this, &FilterCtrl::newFilteredData);
    return f;
}

TDDataWL* FilterCtrl::dataAt(int idx) const
{
    DataCtrl* dc = dcs ? dcs->dcAt(idx) : nullptr;
    // An image that is not a TDDataWL gives null here, so callers treat it like an empty
    // selection.
    return dc ? qobject_cast<TDDataWL*>(dc->data(true)) : nullptr;
}

// When null is returned, area is left untouched, so callers test the image before they use the
// area.
TDDataWL* FilterCtrl::s1Data(QRectF* area) const
{
    if (!dcs)
        return nullptr;
    TDDataWL* d = dataAt(dcs->selS1Idx());
    if (d && area) {
        // dcAt needs no check here, because dataAt has just found an image under the same index.
        const ImgDisp& disp = dcs->dcAt(dcs->selS1Idx())->imgDisp;
        *area = disp.Regions->count() > 0 ? disp.regionAt(0) : QRectF(0, 0, d->width, d->height);
    }
    return d;
}

void FilterCtrl::execAdaptiveThresholdF()
{
    QRectF area;
    // The image is looked up first, so no filter is built without one. The unique_ptr deletes the
    // filter once exec returns, so exec must have emitted its results by then; the other exec
    // methods that use one rely on this too.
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
    // A plain pointer, because the filter has two possible lifetimes. After exec5 it must be
    // neither used nor deleted here, as it goes by itself when the run ends; in the other modes it
    // is deleted below.
    MatchingF* f = newMatchingF();
    if (f->mode == 2) {
        f->exec5(src, area); // the filter goes when its run ends
        return;
    }
    if (f->mode == 1)
        f->exec2(src, area);
    delete f;
}

void FilterCtrl::execFindPeaksF()
{
    QRectF area;
    if (TDDataWL* src = s1Data(&area))
        std::unique_ptr<FindPeaksF>(newFindPeaksF())->exec(src, area);
}

void FilterCtrl::execFindPeakAreasF()
{
    QRectF area;
    if (TDDataWL* src = s1Data(&area))
        std::unique_ptr<FindPeakAreasF>(newFindPeakAreasF())->exec(src, area);
}

void FilterCtrl::execFindConcAreasF()
{
    QRectF area;
    if (TDDataWL* src = s1Data(&area))
        std::unique_ptr<FindConcAreasF>(newFindConcAreasF())->exec(src, area);
}

void FilterCtrl::execComparePeaksF()
{
    if (!dcs)
        return;
    QList<TDDataWL*> a;
    // Selected entries without a usable image are dropped, so positions in the list need not match
    // those of the selection.
    for (int idx : dcs->selAIdxs())
        if (TDDataWL* d = dataAt(idx))
            a.append(d);
    // Reached with an empty list or a null S1 as well, so exec has to cope with both.
    std::unique_ptr<ComparePeaksF>(newComparePeaksF())->exec(a, s1Data());
}

void FilterCtrl::execPMiCAF()
{
    TDDataWL* s1 = s1Data();
    // A non-null s1 implies that dcs is set, which is why dcs is used without a check of its own.
    TDDataWL* s2 = s1 ? dataAt(dcs->selS2Idx()) : nullptr;
    if (!s2)
        return;
    qDebug().noquote() << "exec Pattern Matching in Conc. Area" << s1->name << s2->name;
    std::unique_ptr<PMiCAF>(newPMiCAF())->exec(s1, s2);
}

void FilterCtrl::execCAMatchingF()
{
    TDDataWL* s1 = s1Data();
    TDDataWL* s2 = s1 ? dataAt(dcs->selS2Idx()) : nullptr;
    const QList<int> as = s2 ? dcs->selAIdxs() : QList<int>();
    // Only the first A entry counts; if it has no usable image, the later ones are not tried. Each
    // lookup depends on the one before, so a non-null a means that s1 and s2 are present too.
    TDDataWL* a = as.isEmpty() ? nullptr : dataAt(as.first());
    if (!a)
        return;
    qDebug().noquote() << "exec CA Matching in Conc. Area" << s1->name << s2->name << a->name;
    std::unique_ptr<CAMatchingF>(newCAMatchingF())->exec(s1, s2, a);
}
