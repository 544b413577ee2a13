/*
 * Runs the fit of an image stack against reference spectra and handles the pink scan that supplies
 * the image energies. A run passes through three stages joined by queued signals: execAnalysis
 * samples the references and builds the LcfRun, execANext fits box after box, and finishExecA
 * moves the maps into the results list. The stages share area, run and runNumber; since the
 * fitting loop yields to the event loop, each must check that its run is still the current one.
 * All endings go through closeAnalysis, and the notice counters keep track of the analysisFinished
 * signals still owed.
 */
#include "xafs/LcfA.h"

#include "ChCoord.h"
#include "Config.h"
#include "DataCtrl.h"
#include "FileDialogs.h"
#include "FileNames.h"
#include "MouseC.h"
#include "Startup.h"
#include "TDData.h"
#include "TextUtils.h"
#include "TruncToInt.h"
#include "pinkxafs/PXCond.h"
#include "xafs/AbsEdge.h"
#include "xafs/LCFReference.h"
#include "xafs/LcfACtrl.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

const QString idleStyle = QStringLiteral("background-color: rgb(211, 255, 241);");
const QString busyStyle = QStringLiteral("background-color: rgb(255, 243, 162);");
const QStringList pinkScanFilters{QStringLiteral("Text Files (*.txt *.dat *)"),
                                  QStringLiteral("Any Files (* *.*)")};

// The lower bound of 1 matters beyond display: execANext divides by the steps and advances by
// them, so a step of 0 would divide by zero and a negative one would walk backwards.
int boxOrStep(const QLineEdit* edit)
{
    bool ok = false;
    const int v = edit->text().toInt(&ok, 10);
    return ok && v >= 2 ? v : 1;
}

// Writes both keys on a result map, one as "1" and the other as "0"; setColorRanges later uses
// them to tell ratio maps from dMut maps.
void setAttrs(DataCtrl* dc, bool ratio)
{
    dc->attrs.addEntry(QStringLiteral("RMap"), ratio ? QStringLiteral("1") : QStringLiteral("0"), QString());
    dc->attrs.addEntry(QStringLiteral("dMutMap"), ratio ? QStringLiteral("0") : QStringLiteral("1"), QString());
}

} // namespace

LcfA::LcfA(QWidget* parent)
    : QFrame(parent)
    , saveDirDialog(nullptr)
{
    setupUi(this);
    saveDirDialog = new SelectDirDialog(tr("Save Results Dir"), this);
    dcs.setTitle(tr("DCs of LCFA"));
    results.setTitle(QStringLiteral("MLCF Analysis Results"));
    CScrollA->setWidget(&dcs);
    CScrollA2->setWidget(&results);
    const QList<bool> entryButtons{true, false, false, true, false, false};
    dcs.setButtonsVisible(entryButtons);
    results.setButtonsVisible(entryButtons);
    results.showImgBase(false);
    results.showShowImgsB(true);

    connect(AddReference, &QPushButton::clicked, this, &LcfA::addRef);
    connect(&showButton, &QPushButton::clicked, this, &QWidget::show);

    loadPinkScanDialog = new SelectLoadFileDialog(tr("Load Pink Scan File"), this);
    loadPinkScanDialog->setFileMode(QFileDialog::ExistingFile);
    loadPinkScanDialog->setNameFilters(pinkScanFilters);
    connect(LoadPinkScan, &QPushButton::clicked, loadPinkScanDialog, &QWidget::show);
    connect(loadPinkScanDialog, &QFileDialog::fileSelected, this, &LcfA::pinkScanFileSelected);
    savePinkDiffDialog = new SelectSaveFileDialog(tr("Save Pink Diff File"), this);
    savePinkDiffDialog->setNameFilters(pinkScanFilters);
    connect(SavePinkD, &QPushButton::clicked, savePinkDiffDialog, &QWidget::show);
    connect(savePinkDiffDialog, &QFileDialog::fileSelected, this, &LcfA::savePinkDiff);

    psMouse = &pinkScanDisp.PinkScanDispA->mouse;
    psCoord = &pinkScanDisp.PinkScanDispA->coord;
    // Takes the starting visibility from the check box before connecting it, so that window and
    // box agree from the beginning.
    pinkScanDisp.setVisible(ShowPinkScan->isChecked());
    connect(ShowPinkScan, &QCheckBox::toggled, &pinkScanDisp, &QWidget::setVisible);
    connect(&pinkScanDisp, &PinkScanDisp::drawImage2, this, &LcfA::drawPinkScan);
    connect(&pinkScanDisp, &PinkScanDisp::mMoved, this, &LcfA::pinkScanMMoved);
    connect(&pinkScanDisp, &PinkScanDisp::mPressed, this, &LcfA::pinkScanMPressed);
    connect(&pinkScanDisp, &PinkScanDisp::mReleased, this, &LcfA::pinkScanMReleased);
    connect(&pinkScanDisp, &PinkScanDisp::wMoved, this, &LcfA::pinkScanWMoved);
    connect(&pinkScanDisp, &PinkScanDisp::updatedEnergy, this, &LcfA::updatedEnergy);
    connect(&pinkScanDisp, &PinkScanDisp::askAddPeak, this, &LcfA::askedAddPeak);
    connect(&pinkScanDisp, &PinkScanDisp::closing, this, &LcfA::closingPinkScanDisp);

    ExecAnalysis->setStyleSheet(idleStyle);
    connect(ExecAnalysis, &QPushButton::clicked, this, &LcfA::execAnalysis);
    // Queued, so execAnalysis returns to its caller before any box is fitted, and the finish is
    // handled from the event loop rather than inside the fitting loop.
    connect(this, &LcfA::askExecANext, this, &LcfA::execANext, Qt::QueuedConnection);
    connect(this, &LcfA::askFinishExecA, this, &LcfA::finishExecA, Qt::QueuedConnection);
    connect(CRDMutSet, &QPushButton::clicked, this, &LcfA::setCRDMut);
    connect(CRRatioSet, &QPushButton::clicked, this, &LcfA::setCRRatio);
    connect(SelSaveDir, &QPushButton::clicked, saveDirDialog, &QWidget::show);
    connect(saveDirDialog, &QFileDialog::fileSelected, this, &LcfA::saveDirSelected);
    connect(SaveResults, &QPushButton::clicked, this, &LcfA::saveResults);
    connect(DeleteMe, &QPushButton::clicked, this, &LcfA::deleteMe);
}

LcfA::~LcfA()
{
    // Queued notices die with the window; whoever waits for them gets them now.
    int notices = heldNotices + postedNotices + (area.running ? 1 : 0);
    // The total is already in the local count, so the counters can be cleared. For example, a run
    // stopped inside the loop (1 held) followed by a new one still running gives 1 + 0 + 1 = 2
    // notices. They go out after closeAnalysis, when no run is active any more.
    heldNotices = postedNotices = 0;
    if (area.running)
        closeAnalysis();
    while (notices-- > 0)
        emit analysisFinished();
}

void LcfA::setName(const QString& n)
{
    name = n;
    dcs.setTitle(QStringLiteral("DCs of LCFA-%1").arg(n));
}

// The image must be in the list before its row is placed, because the row's grid position is
// looked up from the image's own layout item. The new entry is then selected through the last
// index.
void LcfA::addDc(DataCtrl* dc)
{
    auto* row = new LcfACtrl;
    row->bind(dc);
    dcs.addADc(dc);
    lcfACtrls.append(row);
    // Beside the entry, in the grid row the list gave it.
    int gridRow = 0, column = 0, rowSpan = 0, columnSpan = 0;
    dcs.ImgListBase->getItemPosition(dcs.ImgListBase->indexOf(dc), &gridRow, &column, &rowSpan,
                                     &columnSpan);
    dcs.ImgListBase->addWidget(row, gridRow, 1);
    dcs.setSelA(dcs.count() - 1);
}

void LcfA::readSizes()
{
    const QSize own = parseSizeText(gConfig.valueOfKeys(QStringLiteral("800x800"), QStringLiteral("LCFASize"),
                                                        QStringLiteral("-lcfs"), {}));
    if (own.isValid())
        resize(own);
    const QSize base = parseSizeText(gConfig.valueOfKeys(
        QStringLiteral("800x800"), QStringLiteral("ImgBaseSize"), QStringLiteral("-ibs"), {}));
    if (base.isValid()) {
        dcs.setImgBaseSize(base.width(), base.height());
        results.setImgBaseSize(base.width(), base.height());
    }
}

// Rebuilds the window from a saved setup. The applying flag keeps emitSetup quiet meanwhile:
// changes in the display can reach it through updatedEnergy, and it would overwrite setup with a
// half restored state. The reference rows are added to those already present.
void LcfA::applySetup(const LcfASetup& s)
{
    applying = true;
    pinkScanFileSelected0(s.pinkScanFile, false);
    pinkScanDisp.AName->setText(s.elem);
    pinkScanDisp.setAbsEnergy();
    pinkScanDisp.setCore(s.core);
    pinkScanDisp.setAngle(s.stageAngle);
    for (int i = 0; i < s.refFiles.size(); ++i) {
        // A row that had no file has nothing to rebuild.
        if (s.refFiles[i].isEmpty())
            continue;
        auto* ref = new LCFReference;
        LCFReferenceLayout->addWidget(ref, LCFReferenceLayout->rowCount(), 0);
        refs.list.append(ref);
        // value(i) gives a shift of 0 if the list of shifts is shorter than the list of files.
        // "NO" is neither empty, "VIC" nor a number, so setStd leaves the Victoreen box unchecked.
        ref->setStd(true, s.refDEs.value(i), s.refFiles[i], QStringLiteral("NO"));
    }
    area = s.area;
    // A restored area describes an earlier run; with running left true, the next click on the
    // button would stop instead of start.
    area.running = false;
    // Copied last, because loading the pink scan above writes into setup itself.
    setup = s;
    applying = false;
}

// Replaces this window's rows by copies of those in src. src must not be this window's own list,
// which is emptied before src is read. Unlike applySetup, this keeps rows without a file, so the
// order and number of rows match.
void LcfA::copyRefs(LCFReferences* src)
{
    refs.clear();
    for (LCFReference* r : src->list) {
        LCFReference* q = addRef();
        q->setStd(r->XFS->Use->isChecked() && r->XFS->valid, r->deltaE(), r->fileName,
                  r->IsVictreen->isChecked() ? QStringLiteral("VIC") : QStringLiteral("NO"));
    }
}

// The file comes first: loading it sets the peaks and the stage angle anew, and the conditions are
// then applied on top.
void LcfA::setPinkScanCond(const PinkScanCond& c, bool showOnLoad)
{
    pinkScanFileSelected0(c.pinkScanFile, showOnLoad);
    pinkScanDisp.setConditions(c);
}

void LcfA::setLcfCond(const LcfCond& c)
{
    IntRangeX->setText(c.intRangeX);
    IntRangeY->setText(c.intRangeY);
    AStepX->setText(c.aStepX);
    AStepY->setText(c.aStepY);
    CRDMutMax->setText(c.crDMutMax);
    CRDMutMin->setText(c.crDMutMin);
    CRDMutFix->setChecked(c.crDMutFix);
    CRRatioMax->setText(c.crRatioMax);
    CRRatioMin->setText(c.crRatioMin);
    CRRatioFix->setChecked(c.crRatioFix);
}

// Gathers the current state into setup and sends it. refFiles and refDEs get one entry per row,
// even for a row without a file, so the same index means the same row in both; applySetup relies
// on this when it skips empty names. The pink scan's name is not read here, since
// pinkScanFileSelected0 has already stored it.
void LcfA::emitSetup()
{
    if (applying)
        return;
    setup.elem = pinkScanDisp.AName->text();
    setup.core = pinkScanDisp.CoreName->currentText();
    setup.stageAngle = pinkScanDisp.stageAngle();
    setup.refFiles.clear();
    setup.refDEs.clear();
    for (LCFReference* r : refs.list) {
        setup.refFiles << r->fileName;
        setup.refDEs << r->deltaE();
    }
    setup.area = area;
    emit newSetup(setup);
}

int LcfA::intRangeX() const { return boxOrStep(IntRangeX); }
int LcfA::intRangeY() const { return boxOrStep(IntRangeY); }
int LcfA::aStepX() const { return boxOrStep(AStepX); }
int LcfA::aStepY() const { return boxOrStep(AStepY); }
double LcfA::crRatioMin() const { return finiteNumber(CRRatioMin->text()); }
double LcfA::crRatioMax() const { return finiteNumber(CRRatioMax->text()); }
double LcfA::crDMutMin() const { return finiteNumber(CRDMutMin->text()); }
double LcfA::crDMutMax() const { return finiteNumber(CRDMutMax->text()); }

void LcfA::showProgress(double x)
{
    ProgressPerCentL->setText(x >= 0 ? QString::number(x, 'f', 1) : QStringLiteral("--"));
}

void LcfA::saveDirSelected(QString dir)
{
    SaveDir->setText(dir);
}

void LcfA::setBaseName(QString baseName)
{
    SaveBaseName->setText(baseName);
}

void LcfA::setSaveInEachDir(bool f)
{
    InEachDir->setChecked(f);
}

void LcfA::showImgBase(bool f)
{
    dcs.showImgBase(f);
}

LCFReference* LcfA::addRef()
{
    auto* ref = new LCFReference;
    ref->ExInfoFrame->hide();
    LCFReferenceLayout->addWidget(ref, LCFReferenceLayout->rowCount(), 0);
    refs.list.append(ref);
    return ref;
}

void LcfA::closingPinkScanDisp()
{
    ShowPinkScan->setChecked(false);
}

// The run ---------------------------------------------------------------

bool LcfA::prepareReferences(QList<LcfImage>& images)
{
    // The selection is taken once, at the start of the run. Later changes to the check boxes do
    // not affect it, and the copies in selRefs and selCtrls turn null if a row is deleted while
    // the loop yields.
    const QList<LCFReference*> useRefs = refs.selected();
    const QList<LcfACtrl*> useCtrls = lcfACtrls.selected();
    selRefs.clear();
    selCtrls.clear();
    for (LCFReference* r : useRefs)
        selRefs << r;
    for (LcfACtrl* c : useCtrls)
        selCtrls << c;
    nRefs = int(useRefs.size());
    nImgs = int(useCtrls.size());
    energies.clear();
    for (LcfACtrl* c : useCtrls)
        energies << c->energy();
    // One line per reference, one column per image; column j belongs to energies[j] and to the
    // image appended at place j below, so the three must keep the same order. The row's shift is
    // added to the image energy: an image at 8980 eV with a shift of 1.5 samples the reference at
    // 8981.5 eV.
    refTable = QList<QList<double>>(nRefs, QList<double>(nImgs, 0.0));
    for (int i = 0; i < nRefs; ++i) {
        const double dE = useRefs[i]->deltaE();
        for (int j = 0; j < nImgs; ++j)
            refTable[i][j] = useRefs[i]->doubleNormalizedPreBase(energies[j] + dE);
    }
    if (!lcfTableIsFinite(refTable)) {
        qDebug().noquote() << "LCF refused: a reference samples a value that is not finite";
        return false;
    }
    for (LcfACtrl* c : useCtrls) {
        // An entry without data takes part as an empty image (an empty grid).
        const TDData0* d = c->dataCtrl->data(true);
        images << (d ? LcfImage{d->width, d->height, d->values} : LcfImage{});
    }
    return true;
}

// One slot starts and stops, depending on area.running. The setup is sent before running is set,
// so receivers get the area as it stood before this run. Running is set before the references are
// checked, so a refused run ends through stopRun like a stopped one and still gives its notice.
void LcfA::execAnalysis()
{
    if (area.running) {
        stopRun();
        return;
    }
    emitSetup();
    showProgress(0);
    area.running = true;
    ExecAnalysis->setStyleSheet(busyStyle);
    // The running flag alone cannot expose a leftover queued step, because a restart sets it
    // again. The new number does: a step posted for run 4 finds runNumber at 5 and returns.
    const int id = ++runNumber;
    QList<LcfImage> images;
    if (!prepareReferences(images)) {
        stopRun();
        return;
    }
    // The images of the run are never smaller than the grid.
    int width = dcs.minImageWidth(), height = dcs.minImageHeight();
    // One smaller image shrinks the grid for the whole stack, so that a box lies inside every
    // image: widths of 100 and 80 give at most 80.
    for (const LcfImage& img : images) {
        width = std::min(width, img.width);
        height = std::min(height, img.height);
    }
    area.set(width, height, intRangeX(), intRangeY(), 0, width - 1, aStepX(), 0, height - 1, aStepY());
    run = std::make_unique<LcfRun>(images, energies, refTable, width, height);
    if (!run->fitter().enoughImages())
        qDebug().noquote() << "LCF: too few images for the fit:" << nImgs << "images for" << nRefs
                           << "references; the maps stay invalid";
    // The rows only borrow these maps, which still belong to the run; closeAnalysis takes the
    // pointers back before the run goes.
    for (int i = 0; i < nRefs; ++i) {
        selRefs[i]->ratioMap = run->ratioMap(i);
        selRefs[i]->dMutMap = run->dMutMap(i);
    }
    area.curX = area.x0;
    area.curY = area.y0;
    area.doneSteps = 0;
    emit askExecANext(id);
}

// Fits the whole area within one call, row by row, and lets other events in only between rows.
// During such a yield the user can stop the run, start another or close the window, so everything
// held across it has to be checked again.
void LcfA::execANext(int id)
{
    // A step of a run that was stopped or replaced meanwhile.
    if (id != runNumber || !area.running || !run)
        return;
    const int sx = (area.x1 - area.x0 + 1) / area.stepX;
    const int sy = (area.y1 - area.y0 + 1) / area.stepY;
    // Integer division gives 0 when the area is smaller than one step, as with 3 pixels and a step
    // of 4 (3 / 4 = 0). That case is shown as 100 instead of dividing by zero; the loop below
    // still fits its one position.
    showProgress(sx == 0 || sy == 0 ? 100.0 : double(area.doneSteps) / (double(sx) * sy) * 100);

    QElapsedTimer timer;
    timer.start();
    qint64 t0 = 0;
    const QPointer<LcfA> self(this);
    // Calls can nest: a yield may stop this run, start the next and deliver its first step while
    // this loop is still on the stack.
    ++stepDepth;
    bool stopped = false;
    for (;;) {
        // The window is cut off at the image borders, so boxes there are smaller. With a width of
        // 100 and a window from -1 to 1, position 0 covers 0 to 1 and position 99 covers 98 to 99.
        // The end test comes after the fit, so an empty area still passes one box, whose end lies
        // below its start.
        const LcfBox box{std::max(area.curX + area.winFromX, 0), std::min(area.curX + area.winToX, area.width - 1),
                         std::max(area.curY + area.winFromY, 0),
                         std::min(area.curY + area.winToY, area.height - 1)};
        run->fitBox(box);
        ++area.doneSteps;
        // Moves along x first; past x1 it returns to x0 and goes one step down. With x from 0 to 9
        // and a step of 4 the positions are 0, 4 and 8, and 12 ends the row.
        area.curX += area.stepX;
        if (area.curX <= area.x1) {
            area.rowDone = false;
            area.finished = area.curY > area.y1;
            continue;
        }
        area.curX = area.x0;
        area.curY += area.stepY;
        area.rowDone = true;
        area.finished = area.curY > area.y1;
        // At most one yield per row, and only after more than 50 ms of work since the last one. A
        // single long row is therefore not interrupted. The clock mark is renewed after the
        // events, so the time they took does not count as work.
        if (timer.elapsed() - t0 > 50) {
            QCoreApplication::processEvents();
            // Deleted during the yield: the destructor sent the notice.
            if (!self)
                return;
            t0 = timer.elapsed();
            // Both tests are needed: after a stop and a restart within the same yield running is
            // true again, but area and run belong to the new run. This comes before the finished
            // test, so a run stopped after its last row is not finished as well.
            if (id != runNumber || !area.running) {
                stopped = true;
                break;
            }
        }
        if (area.finished)
            break;
    }
    // Only the outermost call releases the held notices, when no loop uses this object's members
    // any more. A receiver may then delete the window. They are counted as posted before being
    // queued, so the destructor can still make up for those that are not delivered.
    if (--stepDepth == 0) {
        postedNotices += heldNotices;
        for (; heldNotices > 0; --heldNotices)
            QMetaObject::invokeMethod(this, &LcfA::sendNotice, Qt::QueuedConnection);
    }
    if (!stopped)
        emit askFinishExecA(id);
}

// Delivers the maps of a completed run. The signal was queued, so the run may have been stopped or
// replaced since; the same test as in execANext then drops the call.
void LcfA::finishExecA(int id)
{
    if (id != runNumber || !area.running || !run)
        return;
    // The maps must leave the run before closeAnalysis resets it. They come in pairs, ratio then
    // dMut: with two references, places 0 and 1 belong to the first and 2 and 3 to the second.
    const QList<TDDataWL*> maps = run->takeMaps();
    for (int i = 0; i + 1 < maps.size(); i += 2) {
        auto* ratio = new DataCtrl;
        ratio->setData(maps[i]);
        results.addADc(ratio);
        setAttrs(ratio, true);
        if (CRRatioFix->isChecked())
            ratio->setColorRange(crRatioMin(), crRatioMax());
        auto* dMut = new DataCtrl;
        dMut->setData(maps[i + 1]);
        results.addADc(dMut);
        setAttrs(dMut, false);
        if (CRDMutFix->isChecked())
            dMut->setColorRange(crDMutMin(), crDMutMax());
    }
    // The run is closed before the notice, so a receiver can start the next run at once; if it
    // deletes the window, the destructor finds no active run and sends no second notice. Nothing
    // here touches the object after the signal.
    closeAnalysis();
    emit analysisFinished();
}

// The common end of finished, stopped and refused runs, also used by the destructor. A refused run
// has no LcfRun, and resetting the empty pointer does nothing. The callers go on using the window
// afterwards, so a receiver of lcfAnalysisFinished must not delete it directly.
void LcfA::closeAnalysis()
{
    // Done before the run is reset, since the rows would otherwise point to deleted maps. Rows
    // deleted during the run read as null and are skipped.
    for (const QPointer<LCFReference>& r : selRefs) {
        if (r) {
            r->ratioMap = nullptr;
            r->dMutMap = nullptr;
        }
    }
    // The maps of a run that did not finish go with it.
    run.reset();
    area.running = false;
    ExecAnalysis->setStyleSheet(idleStyle);
    showProgress(-1);
    emit lcfAnalysisFinished();
}

void LcfA::stopRun()
{
    closeAnalysis();
    // Inside a step loop the notice waits until the loop has unwound.
    if (stepDepth > 0) {
        ++heldNotices;
        return;
    }
    // Queued, so the caller of execAnalysis has control back before the notice arrives, even if
    // the run was refused at once.
    ++postedNotices;
    QMetaObject::invokeMethod(this, &LcfA::sendNotice, Qt::QueuedConnection);
}

void LcfA::sendNotice()
{
    if (postedNotices <= 0)
        return;
    // Counted down before the signal: if the receiver deletes the window, the destructor sends
    // only the remaining notices and does not repeat this one.
    --postedNotices;
    emit analysisFinished();
}

// Applies the range to the result maps whose attribute key reads 1. An entry without that
// attribute falls back to "0" and keeps its range.
void LcfA::setColorRanges(const char* key, double min, double max)
{
    for (DataCtrl* dc : results.dcs())
        if (dc->attrs.exactValue(QString::fromLatin1(key), QStringLiteral("0")).toInt() == 1)
            dc->setColorRange(min, max);
}

void LcfA::setCRDMut()
{
    setColorRanges("dMutMap", crDMutMin(), crDMutMax());
}

void LcfA::setCRRatio()
{
    setColorRanges("RMap", crRatioMin(), crRatioMax());
}

// Writes an image and a data file for each result map. With base "a" and a map named "m",
// InEachDir gives m-png/a.png and m-dat/a.dat below the chosen directory; otherwise the files are
// a-m.png and a-m.dat directly in it. Maps with equal names get equal paths. Failures are logged
// and the loop goes on with the next file.
void LcfA::saveResults()
{
    const QString dir = SaveDir->text();
    const QString base = SaveBaseName->text();
    const auto makeDir = [](const QString& path) {
        if (!QDir().mkpath(path))
            qDebug().noquote() << "Can't make directory" << path;
    };
    for (DataCtrl* dc : results.dcs()) {
        const QString mapName = dc->FName->text();
        // Entries without data, or whose data is not a TDData, have nothing to save and are
        // skipped.
        auto* data = qobject_cast<TDData*>(dc->data(true));
        if (!data)
            continue;
        QString png, dat;
        if (InEachDir->isChecked()) {
            const QString pngDir = pathInFolder(dir, QStringLiteral("%1-%2").arg(mapName, QStringLiteral("png")));
            const QString datDir = pathInFolder(dir, QStringLiteral("%1-%2").arg(mapName, QStringLiteral("dat")));
            makeDir(pngDir);
            makeDir(datDir);
            png = pathInFolder(pngDir, QStringLiteral("%1.png").arg(base));
            dat = pathInFolder(datDir, QStringLiteral("%1.dat").arg(base));
        } else {
            // arg() with two strings fills both places in one pass, so a "%2" within the base name
            // is not replaced by the map name.
            png = pathInFolder(dir, QStringLiteral("%1-%2.png").arg(base, mapName));
            dat = pathInFolder(dir, QStringLiteral("%1-%2.dat").arg(base, mapName));
        }
        png = QFileInfo(png).absoluteFilePath();
        dat = QFileInfo(dat).absoluteFilePath();
        if (!data->saveImage(png))
            qDebug().noquote() << "Can't write" << png;
        if (!data->save2dData(dat))
            qDebug().noquote() << "Can't write" << dat;
    }
}

// The pink scan ----------------------------------------------------------

void LcfA::pinkScanFileSelected(QString fname)
{
    pinkScanFileSelected0(fname, true);
}

void LcfA::pinkScanFileSelected0(QString fname, bool showOnLoad)
{
    // Stored before reading, so the setup names the chosen file even if it cannot be read; the
    // peaks, the stage angle and the file label then stay as they were.
    setup.pinkScanFile = fname;
    if (!readPinkScan(fname, scan))
        return;
    ShowPinkScan->setChecked(showOnLoad);
    pinkScanDisp.setPeaks(scan.peakAngles, scan.peakValues);
    // The stage starts at the first peak, or at the low end of the scan if no peak was found.
    pinkScanDisp.setStageAngle(scan.peakAngles.isEmpty() ? scan.xMin : scan.peakAngles.first());
    PinkScanFileName->setText(fname);
}

void LcfA::savePinkDiff(QString fname)
{
    writePinkDiff(fname, scan);
}

// Draws the scan and its d1 curve over the same x range, each with its own y range so that both
// fill the frame. plot() indexes ys by the positions of scan.x, so y and d1 must be at least as
// long as x.
void LcfA::drawPinkScan(QPainter* p)
{
    if (scan.isEmpty())
        return;
    psCoord->applyMargins();
    p->setPen(QPen(QColor(125, 125, 125), 1));
    psCoord->drawFrame(p);
    const auto plot = [&](const QList<double>& ys, double y0, double y1, const QColor& colour) {
        psCoord->setRealRange(scan.xMin, y0, scan.xMax, y1, 5);
        QPainterPath path;
        for (qsizetype i = 0; i < scan.x.size(); ++i) {
            const QPointF at(psCoord->toScreenX(scan.x[i]), psCoord->toScreenY(ys[i]));
            if (i == 0)
                path.moveTo(at);
            else
                path.lineTo(at);
        }
        p->setPen(QPen(colour, 2));
        p->drawPath(path);
    };
    plot(scan.y, scan.yMin, scan.yMax, Qt::black);
    plot(scan.d1, scan.d1Min, scan.d1Max, QColor(255, 0, 0));
    // Whole pixels, fractions dropped; an angle far off the plot stays off it.
    const auto screenX = [&](double deg) { return truncToInt(psCoord->toScreenX(deg)); };
    const int top = truncToInt(psCoord->toScreenY(psCoord->ry1)), bottom = truncToInt(psCoord->toScreenY(psCoord->ry0));
    p->setPen(QPen(QColor(0, 0, 255), 2));
    const int stage = screenX(pinkScanDisp.stageAngle());
    p->drawLine(stage, top, stage, bottom);
    p->setPen(QPen(QColor(0, 200, 0), 2));
    // These heights rely on the d1 curve being plotted last, because psCoord still holds its y
    // range; with the order of the two plots swapped, the peak lines would be placed on the wrong
    // scale.
    const int d1Top = truncToInt(psCoord->toScreenY(scan.d1Max)), d1Bottom = truncToInt(psCoord->toScreenY(scan.d1Min));
    for (const AbsEdge* row : pinkScanDisp.rows.list) {
        if (!row->checkBox.isChecked())
            continue;
        const int x = screenX(row->angle);
        p->drawLine(x, d1Top, x, d1Bottom);
    }
}

// Passes the new energies to all image rows, selected or not, before the setup is sent. While
// applySetup is at work the rows are still updated, but emitSetup stays silent.
void LcfA::updatedEnergy()
{
    pinkScanDisp.copyEnergiesTo(lcfACtrls.list);
    emitSetup();
}

// Turns the pointer's x into an angle through the range psCoord currently holds. This angle is
// also where askedAddPeak puts a new peak; during a drag the stage follows it.
void LcfA::pinkScanMMoved()
{
    const double a = psCoord->toRealX(psMouse->pos.x());
    pinkScanDisp.setCurrentDeg(a);
    if (dragging)
        pinkScanDisp.setStageAngle(a);
}

// A plain left press takes hold of the stage line if it is less than 20 pixels away: with the line
// at 300, a press at 281 starts a drag and one at 280 does not. Shift, Ctrl or Alt prevents it.
void LcfA::pinkScanMPressed()
{
    constexpr int anyModifier = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    if (psMouse->button != Qt::LeftButton || (psMouse->modifiers & anyModifier) != 0)
        return;
    const double s = psCoord->toScreenX(pinkScanDisp.stageAngle());
    if (std::fabs(s - psMouse->pos.x()) < 20)
        dragging = true;
}

void LcfA::pinkScanMReleased()
{
    dragging = false;
}

void LcfA::pinkScanWMoved(int)
{
}

// The peak goes into the scan first and the display then gets the scan's whole list, so both hold
// the same peaks.
void LcfA::askedAddPeak()
{
    addPinkScanPeak(scan, pinkScanDisp.currentDeg());
    pinkScanDisp.setPeaks(scan.peakAngles, scan.peakValues);
}
