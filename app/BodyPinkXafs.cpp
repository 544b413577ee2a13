// The main window's side of a Pink-XAFS stage: the script that drives the
// image list and the tool panels like a user would, and the end of the stage.
#include "Body.h"

#include "DataCtrl.h"
#include "TDData.h"
#include "tools/FindCACtrl.h"
#include "xafs/AbsEdge.h"
#include "xafs/LCFReference.h"
#include "xafs/LcfA.h"

#include <QDebug>

namespace {

// Every pixel invalid: what the area matching gives when it has no areas to match.
bool hasValidPixel(const TDData0* data)
{
    return data->valid.contains(true);
}

// A suffix always follows the base name, so only a folder separator can lead
// its files out of the output folder; "..", "." or a leading ":" cannot.
bool isPlainBaseName(const QString& name)
{
    return !name.contains('/') && !name.contains('\\');
}

} // namespace

// The script addresses images by fixed indices and counts on every load and
// tool adding its usual entries; a file that did not load or a tool that found
// nothing would shift every later index onto the wrong image, so each step
// checks the list before the next one selects.
bool Body::pxListHolds(int expected, const char* step)
{
    if (dcs.count() == expected)
        return true;
    qDebug().noquote() << QString("Pink-XAFS stage: %1 left %2 images instead of %3, fit skipped")
                              .arg(step)
                              .arg(dcs.count())
                              .arg(expected);
    return false;
}

bool Body::pxPrepareImages()
{
    loadAFile(pxCond.i0File);
    loadAFile(pxCond.i1File);
    loadAFile(pxCond.maskFile);
    int calcIdx = 3;
    if (pxCond.doCAM) {
        qDebug().noquote() << "pre LCF with CAM";
        loadAFile(pxCond.i0CAFile);
        if (!pxListHolds(4, "loading"))
            return false;
        FindCACtrl* ca = filterCtrl.findCACtrl;
        ca->setMinArea(pxCond.caCond.minArea);
        ca->setThPC(pxCond.caCond.thPC);
        ca->ShowBB->setChecked(pxCond.caCond.showBB);
        ca->DoPaint->setChecked(pxCond.caCond.doPaint);
        ca->FindMax->setChecked(pxCond.caCond.findMax);
        ca->FindMin->setChecked(!pxCond.caCond.findMax);
        ca->ShowOnImg->setChecked(pxCond.caCond.showOnImg);
        dcs.setSelS1(1);
        filterCtrl.execFindConcAreasF();
        if (!pxListHolds(5, "finding concentration areas"))
            return false;
        dcs.setSelS1(3);
        dcs.setSelS2(4);
        dcs.clearSelsA();
        dcs.setSelA(1);
        filterCtrl.execCAMatchingF();
        if (!pxListHolds(7, "matching concentration areas"))
            return false;
        if (!hasValidPixel(dcs.dcAt(5)->data(false))) {
            qDebug().noquote() << "Pink-XAFS stage: the matched image has no valid pixel, fit skipped";
            return false;
        }
        dcs.clearSelsA();
        dcs.clearSelsB();
        dcs.setSelA(0);
        dcs.setSelB(5);
        calcIdx = 7;
    } else {
        qDebug().noquote() << "pre LCF w/o CAM";
        if (!pxListHolds(3, "loading"))
            return false;
        dcs.clearSelsA();
        dcs.clearSelsB();
        dcs.setSelA(0);
        dcs.setSelB(1);
    }
    calcCtrl.calc();
    if (!pxListHolds(calcIdx + 1, "the absorption image"))
        return false;
    dcs.setSelS1(2);
    dcs.setSelS2(calcIdx);
    copyCtrl.copy(CopyCtrl::IN_REGIONS);
    copyCtrl.execCopy();
    qDebug().noquote() << (pxCond.doCAM ? "end pre LCF with CAM" : "end pre LCF w/o CAM");
    // No copy leaves the A selection empty (the copy clears it first), and
    // genLcfA then makes no window and says so.
    return true;
}

// What the fit needs beyond the images: references that loaded and one
// calibrated energy per image.
bool Body::pxWindowReady(LcfA* w)
{
    // A panel row whose file failed keeps the name of its last good file, which
    // the window would load; a window row fails when its file went meanwhile.
    QList<LCFReference*> used = w->refs.selected();
    if (pxCond.refs)
        used += pxCond.refs->selected();
    for (const LCFReference* r : used) {
        if (r->points.isEmpty()) {
            qDebug().noquote() << "Pink-XAFS stage: reference not loaded, fit skipped" << r->XFS->Selected->text();
            return false;
        }
    }
    // A scan that cannot be read leaves the window with the scan it had, the
    // previous stage's one, which its name then still shows.
    if (w->PinkScanFileName->text() != pxCond.pinkScanCond.pinkScanFile) {
        qDebug().noquote() << "Pink-XAFS stage: pink scan not read, fit skipped" << pxCond.pinkScanCond.pinkScanFile;
        return false;
    }
    int peaks = 0;
    for (const AbsEdge* row : w->pinkScanDisp.rows.list)
        peaks += row->checkBox.isChecked() ? 1 : 0;
    const qsizetype images = w->lcfACtrls.selected().size();
    if (peaks < images) {
        qDebug().noquote() << QString("Pink-XAFS stage: %1 checked peaks for %2 images, fit skipped")
                                  .arg(peaks)
                                  .arg(images);
        return false;
    }
    return true;
}

void Body::pxDropConnections()
{
    for (const QMetaObject::Connection& c : pxConnections)
        disconnect(c);
    pxConnections.clear();
}

void Body::doLcf(PXCond c)
{
    c.dump();
    pxCond = c;
    // Only the window of this stage may be started, stopped or heard from.
    pxDropConnections();
    pxLcfA = nullptr;
    pxStageOpen = true;

    if (!isPlainBaseName(pxCond.outBaseName)) {
        qDebug().noquote() << "Pink-XAFS stage refused: the base name leads outside the output folder"
                           << pxCond.outBaseName;
        pxEndStage(nullptr, false);
        return;
    }
    dcs.deleteAllDcs();
    if (!pxPrepareImages()) {
        pxEndStage(nullptr, false);
        return;
    }

    qDebug().noquote() << "gen LcfA";
    LcfA* w = genLcfA(false);
    if (!w) {
        pxEndStage(nullptr, false);
        return;
    }
    pxLcfA = w;
    w->setPinkScanCond(pxCond.pinkScanCond, false);
    if (pxCond.refs)
        w->copyRefs(pxCond.refs);
    w->setLcfCond(pxCond.lcfCond);
    w->saveDirSelected(pxCond.outDir);
    w->setBaseName(pxCond.outBaseName);
    w->setSaveInEachDir(pxCond.outInEachDir);
    if (!pxWindowReady(w)) {
        pxEndStage(w, false);
        return;
    }

    pxResultCount = w->results.count();
    pxConnections << connect(this, &Body::startLcfAnalysis, w, &LcfA::execAnalysis)
                  << connect(w, &LcfA::analysisFinished, this, &Body::lcfAFinished)
                  << connect(w, &QObject::destroyed, this, &Body::pxLcfADestroyed);
    if (pxCond.execLCFA) {
        qDebug().noquote() << "exec LcfA";
        emit startLcfAnalysis();
        return;
    }
    // Prepared and left to the user: a fit started by hand still ends the stage's way.
    pxStageOpen = false;
    emit noticeLcfAFinishedToPXCtrl();
}

void Body::lcfAFinished()
{
    auto* w = qobject_cast<LcfA*>(sender());
    if (!w || w != pxLcfA)
        return;
    // Only a run that went through adds its maps; a stopped or refused one,
    // or one ended by the window's deletion, adds none and saves nothing.
    pxEndStage(w, w->results.count() > pxResultCount);
}

void Body::pxLcfADestroyed()
{
    pxDropConnections();
    if (!pxStageOpen)
        return;
    qDebug().noquote() << "Pink-XAFS LCF window deleted before its fit ended";
    pxEndStage(nullptr, false);
}

void Body::pxEndStage(LcfA* w, bool save)
{
    if (w) {
        pxDropConnections();
        if (save)
            w->saveResults();
        else
            qDebug().noquote() << "Pink-XAFS fit ended without maps, nothing saved";
        // Also a window without maps goes: a batch of hundreds of files that
        // all fail would otherwise keep every stage's copies.
        if (pxCond.removeLCFA && pxCond.execLCFA) {
            qDebug().noquote() << "remove LcfA";
            w->deleteLater();
        }
    }
    pxStageOpen = false;
    emit noticeLcfAFinishedToPXCtrl();
}
