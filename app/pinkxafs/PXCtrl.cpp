/*
 * Drives the Pink-XAFS panel: it fills the form from the configuration, converts it to and from a
 * PXCond, and steps through the I1 files as a chain of stages. Exec starts the chain through
 * nextStage; execNextStage sends the current condition out with askLcf, and lcfAFinished, called
 * when that stage is done, selects the next file and emits nextStage again. The flag running says
 * that the chain should go on, stageOutstanding that an answer is still awaited. Saving and
 * loading a setup use the same getPXCond and setPXCond pair.
 */
#include "pinkxafs/PXCtrl.h"

#include "Config.h"
#include "FileNames.h"
#include "TextUtils.h"
#include "tools/FindCACtrl.h"
#include "xafs/LCFReference.h"

#include <QButtonGroup>
#include <QDebug>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>
#include <QTime>

namespace {

// The colour of Exec is the visible sign of the running flag, so both are changed together in
// execStart and finishedAllStages.
const char* const idleStyle = "background-color: rgb(211, 255, 241);";
const char* const runningStyle = "background-color: rgb(255, 255, 128);";

// A configuration flag is on only when its text is the integer 1 (so 1 and 01, not true or 1.0).
bool readsAsOne(const QString& text)
{
    bool ok = false;
    return text.toInt(&ok) == 1 && ok;
}

// takeItem hands back what is left of the line, so each turn shortens it until nothing remains.
QStringList items(QString line)
{
    QStringList result;
    QString item;
    while (!line.isEmpty()) {
        line = takeItem(line, item);
        result << item;
    }
    return result;
}

} // namespace

PXCtrl::PXCtrl(QWidget* parent)
    : QFrame(parent)
    , loadSetupDialog(tr("Load Setup"))
    , saveSetupDialog(tr("Save Setup"))
    , i1FilesDialog(tr("I1 files"))
    , i0FileDialog(tr("I0 file"))
    , maskFileDialog(tr("Mask file"))
    , i0CAFileDialog(tr("I0 CA file"))
    , pinkScanFileDialog(tr("Pink Scan File"))
    , saveDirDialog(tr("Pink-XAFS Save dir"))
    , ctFilesDialog(QString())
{
    const QStringList setupFilters{"Config Files (*.cfg)", "Any Files (* *.*)"};
    loadSetupDialog.setFileMode(QFileDialog::ExistingFile);
    loadSetupDialog.setNameFilters(setupFilters);
    saveSetupDialog.setNameFilters(setupFilters);
    for (SelectImgDialog* d : {&i0FileDialog, &maskFileDialog, &i0CAFileDialog})
        d->setFileMode(QFileDialog::ExistingFile);
    pinkScanFileDialog.setFileMode(QFileDialog::ExistingFile);
    pinkScanFileDialog.setNameFilters({"Text Files (*.dat *.txt)", "Any Files (* *.*)"});

    // Creates the widgets of the form; the lines that use Exec, CoreName or the file lists have to
    // come after it.
    setupUi(this);
    // The group makes the two modes exclude each other, wherever the form places the buttons; this
    // panel owns it as its parent.
    auto* modeGroup = new QButtonGroup(this);
    modeGroup->addButton(Mode2D);
    modeGroup->addButton(ModeCt);
    Mode2D->setChecked(true);
    Exec->setStyleSheet(idleStyle);

    setupDialogs.add(&loadSetupDialog);
    setupDialogs.add(&saveSetupDialog);
    for (QFileDialog* d : std::initializer_list<QFileDialog*>{&i1FilesDialog, &i0FileDialog, &maskFileDialog,
                                                              &i0CAFileDialog, &pinkScanFileDialog})
        sourceDialogs.add(d);

    running = false;
    // The first text is what the user sees, the second the short name that getPinkScanCond stores.
    CoreName->addItem("K-edge", "K");
    CoreName->addItem("L3-edge", "L3");
    CoreName->addItem("L2-edge", "L2");
    CoreName->addItem("L1-edge", "L1");

    connect(Mode2D, &QRadioButton::toggled, this, &PXCtrl::modeChanged);
    // toggled fires on a change only, so the slot is called once by hand to match the rows to the
    // initial state. The I1 and CT counters and the CA rows below get the same first call.
    modeChanged(Mode2D->isChecked());
    connect(SelI1Files, &QPushButton::clicked, &i1FilesDialog, &QWidget::show);
    connect(SelI0File, &QPushButton::clicked, &i0FileDialog, &QWidget::show);
    connect(SelMaskFile, &QPushButton::clicked, &maskFileDialog, &QWidget::show);
    connect(SelI0CAFile, &QPushButton::clicked, &i0CAFileDialog, &QWidget::show);
    connect(SelPinkScanFile, &QPushButton::clicked, &pinkScanFileDialog, &QWidget::show);
    connect(SetOutPut, &QPushButton::clicked, &saveDirDialog, &QWidget::show);
    connect(SelCtFiles, &QPushButton::clicked, &ctFilesDialog, &QWidget::show);
    connect(LoadSetup, &QPushButton::clicked, &loadSetupDialog, &QWidget::show);
    connect(SaveSetup, &QPushButton::clicked, &saveSetupDialog, &QWidget::show);
    connect(SelI1Clear, &QPushButton::clicked, this, &PXCtrl::clearI1Files);
    connect(SelCtClear, &QPushButton::clicked, this, &PXCtrl::clearCtFiles);
    connect(AddRef, &QPushButton::clicked, this, &PXCtrl::addRef);
    connect(&i1FilesDialog, &QFileDialog::filesSelected, this, &PXCtrl::i1FilesSelected);
    connect(&i0FileDialog, &QFileDialog::fileSelected, this, &PXCtrl::i0FileSelected);
    connect(&maskFileDialog, &QFileDialog::fileSelected, this, &PXCtrl::maskFileSelected);
    connect(&i0CAFileDialog, &QFileDialog::fileSelected, this, &PXCtrl::i0CAFileSelected);
    connect(&pinkScanFileDialog, &QFileDialog::fileSelected, this, &PXCtrl::pinkScanFileSelected);
    connect(&saveDirDialog, &QFileDialog::fileSelected, this, &PXCtrl::saveDirSelected);
    connect(&ctFilesDialog, &QFileDialog::filesSelected, this, &PXCtrl::ctFilesSelected);
    connect(&loadSetupDialog, &QFileDialog::fileSelected, this, &PXCtrl::loadSetup);
    connect(&saveSetupDialog, &QFileDialog::fileSelected, this, &PXCtrl::saveSetup);
    connect(I1Files, &QComboBox::currentIndexChanged, this, &PXCtrl::currentI1Changed);
    connect(CtFiles, &QComboBox::currentIndexChanged, this, &PXCtrl::currentCtChanged);
    currentI1Changed(I1Files->currentIndex());
    currentCtChanged(CtFiles->currentIndex());
    connect(Exec, &QPushButton::clicked, this, &PXCtrl::execStart);
    // Queued, so that emit returns at once and the next stage starts from the event loop. The
    // stages of a long run therefore do not nest inside lcfAFinished, and a press of Exec can be
    // handled between them.
    connect(this, &PXCtrl::nextStage, this, &PXCtrl::execNextStage, Qt::QueuedConnection);

    connect(DoCAM, &QCheckBox::toggled, this, &PXCtrl::showCARows);
    showCARows(DoCAM->isChecked());

    // Comes last because it relies on the connections above: checking DoCAM shows its rows, and
    // added I1 files update the counter.
    applyConfigDefaults();
}

PXCtrl::~PXCtrl() = default;

void PXCtrl::show(bool f)
{
    setVisible(f);
}

// Listening to Mode2D alone is enough, since choosing the other mode unchecks it.
void PXCtrl::modeChanged(bool f)
{
    L12_SourceFiles2D->setVisible(f);
    L13_SourceFilesCt->setVisible(!f);
}

// Hides the widgets without clearing them, so getPXCond still reads their values while matching is
// off.
void PXCtrl::showCARows(bool f)
{
    for (QWidget* w : std::initializer_list<QWidget*>{SelI0CAFile, I0CAFile, findCACtrlL, findCACtrl})
        w->setVisible(f);
}

// Adds to the files already listed. The combo box selects index 0 by itself when the first item
// arrives in an empty list, and the counter then shows 1.
void PXCtrl::i1FilesSelected(QStringList files)
{
    for (const QString& f : files)
        I1Files->addItem(f);
    if (I1Files->currentIndex() == 0 && I1Files->count() > 0)
        setI1Current(1);
}

void PXCtrl::clearI1Files()
{
    I1Files->clear();
    setI1Current(0);
}

void PXCtrl::setI1Current(int i)
{
    SelI1Current->setText(QString::number(i));
}

void PXCtrl::setCtCurrent(int i)
{
    SelCtCurrent->setText(QString::number(i));
}

// The index counts from 0 and the display from 1, padded to three places: index 0 shows "  1", and
// -1, an empty list, shows "  0".
void PXCtrl::currentI1Changed(int idx)
{
    SelI1Current->setText(QString("%1").arg(idx + 1, 3));
}

void PXCtrl::currentCtChanged(int idx)
{
    SelCtCurrent->setText(QString("%1").arg(idx + 1, 3));
}

void PXCtrl::ctFilesSelected(QStringList files)
{
    for (const QString& f : files)
        CtFiles->addItem(f);
    if (CtFiles->currentIndex() == 0 && CtFiles->count() > 0)
        setCtCurrent(1);
}

// Empties the list and sets the counter to 0, as clearI1Files does for the I1 files.
void PXCtrl::clearCtFiles()
{
    CtFiles->clear();
    setCtCurrent(0);
}

void PXCtrl::i0FileSelected(QString file)
{
    I0File->setText(file);
}

void PXCtrl::maskFileSelected(QString file)
{
    MaskFile->setText(file);
}

void PXCtrl::i0CAFileSelected(QString file)
{
    I0CAFile->setText(file);
}

void PXCtrl::pinkScanFileSelected(QString file)
{
    PinkScanFile->setText(file);
}

void PXCtrl::saveDirSelected(QString dir)
{
    OutDir->setText(dir);
}

// Places the new row below the present ones and enters it in refs.list, from which conditions and
// setups take their rows. The layout gives the widget its parent. The returned pointer lets
// callers fill the row.
LCFReference* PXCtrl::addRef()
{
    auto* ref = new LCFReference;
    ref->ExInfoFrame->hide();
    LCFReferenceLayout->addWidget(ref, LCFReferenceLayout->rowCount(), 0);
    refs.list.append(ref);
    return ref;
}

// Accepts the visible text or the short name, so "K-edge" and "K" pick the same entry. An unknown
// name leaves the selection as it is.
void PXCtrl::setCore(const QString& core)
{
    for (int i = 0; i < CoreName->count(); ++i) {
        if (CoreName->itemText(i) == core || CoreName->itemData(i).toString() == core) {
            CoreName->setCurrentIndex(i);
            return;
        }
    }
}

// File texts are set when the configuration holds something, so an absent key does not clear the
// form. Flags and numbers are set in every case, with the defaults given here: a minimum area of
// 50 and a threshold of 5, not the 10 and 10.0 of a fresh CACond.
void PXCtrl::applyConfigDefaults()
{
    for (const QString& rest : gConfig.rests("PXC_I1_FILES")) {
        for (const QString& item : items(rest)) {
            // One item may stand for several files; an item that expands to nothing is passed
            // over.
            const QStringList files = expandWildcard(item);
            if (!files.isEmpty())
                i1FilesSelected(files);
        }
    }
    const QString i0 = gConfig.value("PXC_I0_FILE", "");
    if (!i0.isEmpty())
        I0File->setText(i0);
    const QString mask = gConfig.value("PXC_MASK_FILE", "");
    if (!mask.isEmpty())
        MaskFile->setText(mask);
    DoCAM->setChecked(readsAsOne(gConfig.value("PXC_DO_CA_MATCHING", "0")));
    const QString i0CA = gConfig.value("PXC_I0_CA_FILE", "");
    if (!i0CA.isEmpty())
        I0CAFile->setText(i0CA);
    bool ok = false;
    const int minArea = gConfig.value("PXC_CA_MIN_AREA", "50").toInt(&ok);
    // A text that is not an integer sets 0 rather than the default of 50, which applies when the
    // key is absent.
    findCACtrl->setMinArea(ok ? minArea : 0);
    findCACtrl->setThPC(finiteNumber(gConfig.value("PXC_CA_TH_PC", "5")));
    findCACtrl->ShowBB->setChecked(readsAsOne(gConfig.value("PXC_CA_SHOW_BB", "0")));
    findCACtrl->DoPaint->setChecked(readsAsOne(gConfig.value("PXC_CA_DO_PAINT", "1")));
    const bool findMax = readsAsOne(gConfig.value("PXC_CA_FIND_MAX", "1"));
    findCACtrl->FindMax->setChecked(findMax);
    // Both choices are set, so that FindMin shows the opposite of FindMax.
    findCACtrl->FindMin->setChecked(!findMax);
    findCACtrl->ShowOnImg->setChecked(readsAsOne(gConfig.value("PXC_CA_SHOW_ON_IMG", "1")));
    const QString pinkScan = gConfig.value("PXC_PINK_SPECTRUM", "");
    if (!pinkScan.isEmpty())
        PinkScanFile->setText(pinkScan);
    AName->setText(gConfig.value("PXC_ELEM", "Cu"));
    setCore(gConfig.value("PXC_CORE", "K"));
    // Passes through a number to normalise the text: "12.50" is shown as "12.5".
    StageAngleDeg->setText(QString::number(finiteNumber(gConfig.value("PXC_STAGE_ANGLE", "")), 'g', 6));
    for (const QString& rest : gConfig.rests("PXC_REF")) {
        const QStringList its = items(rest);
        // A reference without a file name adds no row.
        if (its.isEmpty() || its[0].isEmpty())
            continue;
        // The energy shift is optional and counts as 0 when the line holds just the file.
        const double dE = its.size() > 1 ? finiteNumber(its[1]) : 0;
        addRef()->setStd(true, dE, its[0], QString());
    }
    const QStringList out = items(gConfig.rest("RXC_OUTDIR", ""));
    if (out.size() > 0 && !out[0].isEmpty())
        OutDir->setText(out[0]);
    if (out.size() > 1 && !out[1].isEmpty())
        OutBaseName->setText(out[1]);
    // Reads the third item of RXC_OUTDIR; when it is missing the box is switched off.
    OutInEachDir->setChecked(out.size() > 2 && readsAsOne(out[2]));
}

PinkScanCond PXCtrl::getPinkScanCond()
{
    PinkScanCond c;
    c.pinkScanFile = PinkScanFile->text();
    c.elem = AName->text();
    // Takes the short name kept as item data, such as "L3", not the visible "L3-edge".
    c.core = CoreName->currentData().toString();
    c.stageAngle = StageAngleDeg->text();
    return c;
}

LcfCond PXCtrl::getLcfCond()
{
    LcfCond c;
    c.intRangeX = IntRangeX->text();
    c.intRangeY = IntRangeY->text();
    c.aStepX = AStepX->text();
    c.aStepY = AStepY->text();
    c.crDMutMax = CRDMutMax->text();
    c.crDMutMin = CRDMutMin->text();
    c.crRatioMax = CRRatioMax->text();
    c.crRatioMin = CRRatioMin->text();
    c.crDMutFix = CRDMutFix->isChecked();
    c.crRatioFix = CRRatioFix->isChecked();
    return c;
}

// Takes a snapshot of the form, except for the reference rows: the condition points to the panel's
// own list, so a condition kept for later sees the rows as they are then.
PXCond PXCtrl::getPXCond()
{
    CACond ca;
    ca.minArea = findCACtrl->minArea();
    ca.thPC = findCACtrl->thPC();
    ca.showBB = findCACtrl->ShowBB->isChecked();
    ca.doPaint = findCACtrl->DoPaint->isChecked();
    ca.findMax = findCACtrl->FindMax->isChecked();
    ca.showOnImg = findCACtrl->ShowOnImg->isChecked();
    // One index serves twice, for the I1 file and for the number in the output name: index 2 with
    // base "Cu" and the automatic name on gives "Cu-000002". With an empty list the index is -1
    // and the file name is empty.
    const int idx = I1Files->currentIndex();
    return PXCond(I1Files->itemText(idx), I0File->text(), MaskFile->text(), DoCAM->isChecked(), I0CAFile->text(),
                  ca, getPinkScanCond(), &refs, getLcfCond(), OutDir->text(), AutoBaseName->isChecked(),
                  OutBaseName->text(), idx, RemoveLcfA->isChecked(), OutInEachDir->isChecked(),
                  !ExecSingle->isChecked());
}

// The counterpart of getPinkScanCond. The core goes through setCore, so a name that is not in the
// list keeps the present choice.
void PXCtrl::setPinkScanCond(const PinkScanCond& c)
{
    PinkScanFile->setText(c.pinkScanFile);
    AName->setText(c.elem);
    setCore(c.core);
    StageAngleDeg->setText(c.stageAngle);
}

// Puts the texts back as they were typed, without converting or checking them.
void PXCtrl::setLcfCond(const LcfCond& c)
{
    IntRangeX->setText(c.intRangeX);
    IntRangeY->setText(c.intRangeY);
    AStepX->setText(c.aStepX);
    AStepY->setText(c.aStepY);
    CRDMutMax->setText(c.crDMutMax);
    CRDMutMin->setText(c.crDMutMin);
    CRRatioMax->setText(c.crRatioMax);
    CRRatioMin->setText(c.crRatioMin);
    CRDMutFix->setChecked(c.crDMutFix);
    CRRatioFix->setChecked(c.crRatioFix);
}

// Replaces the rows of the panel. The caller passes plain copies, because clearing comes first and
// values still held in the old widgets would be gone.
void PXCtrl::rebuildRefs(const QList<PXCondRef>& rows)
{
    refs.clear();
    for (const PXCondRef& row : rows) {
        LCFReference* ref = addRef();
        // A row that never received a file stays an empty row, as the user left it.
        if (!row.file.isEmpty())
            ref->setStd(row.use, row.dE, row.file, row.isVictreen ? "VIC" : "NO");
    }
}

// The counterpart of getPXCond, also used for a loaded setup. The I1 list itself is left alone:
// the file is chosen by nextTargetIdx, and c.i1File is not looked up.
void PXCtrl::setPXCond(const PXCond& c)
{
    // A stored index can name a file the present list no longer has.
    const int last = I1Files->count() - 1;
    // With five files, a stored index of 7 selects 4 and one of -2 selects 0; an empty list gives
    // -1, no selection.
    I1Files->setCurrentIndex(last < 0 ? -1 : qBound(0, c.nextTargetIdx, last));
    I0File->setText(c.i0File);
    MaskFile->setText(c.maskFile);
    DoCAM->setChecked(c.doCAM);
    I0CAFile->setText(c.i0CAFile);

    findCACtrl->setMinArea(c.caCond.minArea);
    findCACtrl->setThPC(c.caCond.thPC);
    findCACtrl->ShowBB->setChecked(c.caCond.showBB);
    findCACtrl->DoPaint->setChecked(c.caCond.doPaint);
    findCACtrl->FindMax->setChecked(c.caCond.findMax);
    findCACtrl->FindMin->setChecked(!c.caCond.findMax);
    findCACtrl->ShowOnImg->setChecked(c.caCond.showOnImg);

    setPinkScanCond(c.pinkScanCond);

    // The rows are noted before any is deleted: the condition's list may be this panel's own.
    QList<PXCondRef> rows;
    // Rows read from a setup text win, even when there are none of them. Otherwise the rows of
    // refs are copied, and a condition with neither leaves the panel without rows.
    if (c.refRowsRead) {
        rows = c.refRows;
    } else if (c.refs) {
        for (const LCFReference* r : c.refs->list)
            rows << PXCondRef{r->fileName, r->deltaE(), r->XFS->Use->isChecked() && r->XFS->valid,
                             r->IsVictreen->isChecked()};
    }
    rebuildRefs(rows);

    setLcfCond(c.lcfCond);
    OutDir->setText(c.outDir);
    AutoBaseName->setChecked(c.autoBaseName);
    // Restores the base as typed, not outBaseName; a name that already carries its number would
    // get a second one, as in "Cu-000002-000002".
    OutBaseName->setText(c.outBaseName0);
    RemoveLcfA->setChecked(c.removeLCFA);
    OutInEachDir->setChecked(c.outInEachDir);
    // The box means the opposite of the field: a checked ExecSingle stands for execLCFA false.
    ExecSingle->setChecked(!c.execLCFA);
}

// One button both starts and stops. Stopping clears the running flag and the colour but does not
// call back the stage already asked for, so stageOutstanding stays set until lcfAFinished arrives.
void PXCtrl::execStart()
{
    if (running) {
        finishedAllStages();
        return;
    }
    // Without this test a new run could begin beside the old stage, and the late notice of that
    // stage would be taken for the end of the new one.
    if (stageOutstanding) {
        qDebug().noquote() << "The stage of the stopped run is still being carried out, start refused";
        return;
    }
    running = true;
    // Cleared here so that the warning about a fixed base name appears once in each run, not at
    // each stage.
    warnedFixedBaseName = false;
    Exec->setStyleSheet(runningStyle);
    emit nextStage();
}

void PXCtrl::execNextStage()
{
    // The queued signal can arrive after the user has stopped the run, and is dropped here.
    if (!running)
        return;
    // Read anew for each stage, so the newly selected I1 file and any edits made during the run
    // count from the next stage on.
    const PXCond c = getPXCond();
    // With the automatic name off, outBaseName is the same for each file; a list with one file
    // needs no warning.
    if (!c.autoBaseName && I1Files->count() > 1 && !warnedFixedBaseName) {
        warnedFixedBaseName = true;
        qDebug().noquote() << "Auto base name is off: every stage of this run saves its maps under the base name"
                           << c.outBaseName;
    }
    // Set before the signal: the main window may send its notice before emit returns.
    stageOutstanding = true;
    emit askLcf(c);
}

// Expected once for each askLcf, when the stage is over. After a stop it still selects the next
// file, but execNextStage drops the signal, so a later start goes on from there.
void PXCtrl::lcfAFinished()
{
    qDebug().noquote() << "FF" << QTime::currentTime().toString("HH:mm:ss zzz");
    stageOutstanding = false;
    int index = I1Files->currentIndex();
    const int step = SelI1Step->value();
    if (!ExecSingle->isChecked()) {
        index += step;
        // With five files, index 3 and step 2 the result is 5, which is past the last index 4: the
        // run ends and the selection stays at 3.
        if (index < I1Files->count()) {
            I1Files->setCurrentIndex(index);
            emit nextStage();
            return;
        }
    }
    finishedAllStages();
}

// The common end of a run, reached from a stop, a single execution and the end of the list. It
// does not touch stageOutstanding, which belongs to the stage and not to the run.
void PXCtrl::finishedAllStages()
{
    running = false;
    Exec->setStyleSheet(idleStyle);
}

void PXCtrl::saveSetup(QString fname)
{
    // QSaveFile writes to a temporary file and replaces the target in commit(), so leaving early
    // keeps the old setup.
    QSaveFile file(fname);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        qDebug().noquote() << "Cannot open" << fname << "as config file to Write";
        return;
    }
    QTextStream out(&file);
    // A refused condition or a failed write keeps the file as it was.
    if (!getPXCond().write(out))
        return;
    // Text still held in the stream has to reach the file before commit() closes it.
    out.flush();
    if (out.status() != QTextStream::Ok || !file.commit())
        qDebug().noquote() << "Cannot write setup file" << fname;
}

void PXCtrl::loadSetup(QString fname)
{
    QFile file(fname);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qDebug().noquote() << "Cannot open" << fname << "as config file to Read";
        return;
    }
    QTextStream in(&file);
    // Starting from the present form means that keys absent from the file keep what the panel
    // shows.
    PXCond c = getPXCond();
    c.read(in);
    // Reference rows from the file, if it held any statement about them, replace those of the
    // panel; otherwise the present rows are rebuilt from c.refs, which points to this panel's
    // list.
    setPXCond(PXCond(c));
}
