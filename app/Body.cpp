/*
 * Wires the main window's panels to one shared image list and carries images into and out of it.
 * Chosen files wait in pendingLoads and load one per turn of the event loop, while the copy,
 * calculation and filter panels hand over finished data that addResult turns into new entries.
 * Saving runs from saveFile to writeData, directly for the single selection and through
 * saveSelected for the A selection. Region transfer reads and sets the region of the display in
 * the current tab, with the text fields as the store in between.
 */
#include "Body.h"

#include "DataCtrl.h"
#include "FileDialogs.h"
#include "FileNames.h"
#include "Globals.h"
#include "RawImg.h"
#include "TDData.h"
#include "TDDataFile.h"
#include "TextUtils.h"

#include <QCloseEvent>
#include <QDebug>
#include <QFileInfo>
#include <QSet>

Body::Body(QWidget* parent)
    : QFrame(parent)
{
    setupUi(this);
    connect(Quit, &QPushButton::clicked, this, &Body::finishing);

    // dcs is a member and still gets a parent here. Members are destroyed before the QFrame base
    // deletes its child widgets, so dcs has left its parent by then and is not deleted twice.
    CScrollA->setWidget(&dcs);
    dcs.setTitle(tr("DCs of Body"));
    copyCtrl.dcs = &dcs;
    calcCtrl.dcs = &dcs;
    connect(&dcs, &DataCtrls::selsChanged, &calcCtrl, &CalcCtrl::selsChanged);

    // A QButtonGroup is exclusive by default. Two groups keep the choice of which images apart
    // from the choice of format, even where the buttons share a parent widget.
    whichGroup.addButton(SaveSingle);
    whichGroup.addButton(SaveSelected);
    howGroup.addButton(SaveAsData);
    howGroup.addButton(SaveAsImage);
    SaveSelected->setChecked(true);
    SaveAsData->setChecked(true);

    // toggled fires only on a change, so the initial state of the box has to be applied by hand.
    setDefaultColorScaleIsGrey(DefaultColorScaleIsGrey->isChecked());
    connect(DefaultColorScaleIsGrey, &QCheckBox::toggled, this, &Body::setDefaultColorScale);

    loadDialog = new _FileDialog(tr("Load Img Data"), this);
    loadDialog->setFileMode(QFileDialog::ExistingFiles);
    loadDialog->setAcceptMode(QFileDialog::AcceptOpen);
    connect(Load, &QPushButton::clicked, loadDialog, &QWidget::show);
    // Both slots hang on the same signal and run in the order of these two connects: loadAFile
    // reads the file, then postNextLoad drops it from pendingLoads. Swapped, the entry would leave
    // the list before its load, and files chosen meanwhile could start a second chain.
    connect(this, &Body::loadNextFile, this, &Body::loadAFile, Qt::QueuedConnection);
    connect(this, &Body::loadNextFile, this, &Body::postNextLoad, Qt::QueuedConnection);
    connect(loadDialog, &QFileDialog::filesSelected, this, &Body::loadFilesSelected);

    saveDialog = new _FileDialog(tr("Save Img Data"), this);
    saveDialog->setFileMode(QFileDialog::AnyFile);
    saveDialog->setAcceptMode(QFileDialog::AcceptSave);
    saveDialog->setNameFilters({"2D Data File *.tnd", "Img File *.png *.jpg", "Any * *.*"});
    connect(Save, &QPushButton::clicked, saveDialog, &QWidget::show);
    connect(saveDialog, &QFileDialog::fileSelected, this, &Body::saveFile);

    // Placed before shown: a panel shown without a parent would open as a
    // window of its own.
    CopyLayout->addWidget(&copyCtrl);
    copyCtrl.show(Copy->isChecked());
    connect(Copy, &QCheckBox::toggled, &copyCtrl, &CopyCtrl::show);
    // With a direct connection the new entry is in the list when the emit returns. pxPrepareImages
    // depends on this: it counts the entries right after a tool has run.
    connect(&copyCtrl, &CopyCtrl::copiedData, this, &Body::copiedData, Qt::DirectConnection);
    CalcLayout->addWidget(&calcCtrl);
    calcCtrl.show(Calc->isChecked());
    connect(Calc, &QCheckBox::toggled, &calcCtrl, &CalcCtrl::show);
    connect(&calcCtrl, &CalcCtrl::newDataGenerated, this, &Body::calculatedData, Qt::DirectConnection);

    connect(CaptureRegion, &QPushButton::clicked, this, &Body::captureRegion);
    connect(SetRegion, &QPushButton::clicked, this, &Body::setAsCapturedRegion);
    connect(SetRegionSize, &QPushButton::clicked, this, &Body::setAsCapturedRegionSize);

    filterCtrl.dcs = &dcs;
    filterCtrl.setVisible(Filter->isChecked());
    connect(Filter, &QCheckBox::toggled, &filterCtrl, &QWidget::setVisible);
    connect(&filterCtrl, &FilterCtrl::newFilteredData, this, &Body::calculatedData, Qt::DirectConnection);
    connect(&filterCtrl, &FilterCtrl::filteringLine, this, &Body::noticedFilteringLine, Qt::DirectConnection);
    connect(&filterCtrl, &FilterCtrl::filterProcTime, this, &Body::noticedFilterProcTime, Qt::DirectConnection);
    FilterLayout->addWidget(&filterCtrl);

    compositeCtrl.setDcs(&dcs);
    compositeCtrl.setVisible(Composite->isChecked());
    // Slots run in the order they were connected, so the panel is shown or hidden before composite
    // is called.
    connect(Composite, &QCheckBox::toggled, &compositeCtrl, qOverload<bool>(&CompositeCtrl::show));
    connect(Composite, &QCheckBox::toggled, &compositeCtrl, &CompositeCtrl::composite);
    CompositeLayout->addWidget(&compositeCtrl);

    PinkXAFSLayout->addWidget(&pxCtrl);
    pxCtrl.show(PinkXAFS->isChecked());
    connect(PinkXAFS, &QCheckBox::toggled, &pxCtrl, &PXCtrl::show);
    connect(&pxCtrl, &PXCtrl::askLcf, this, &Body::doLcf);
    connect(this, &Body::noticeLcfAFinishedToPXCtrl, &pxCtrl, &PXCtrl::lcfAFinished);

    // The checked state of the click arrives as showOnGen. It is false for a button that is not
    // checkable, and the window is then made without being shown.
    connect(LCFA, &QPushButton::clicked, this, &Body::genLcfA);
}

void Body::closeEvent(QCloseEvent* event)
{
    emit finishing();
    event->accept();
}

void Body::setDefaultColorScale(bool)
{
    // The box already holds its new state when toggled is emitted, so reading it gives the same
    // value as the unused argument.
    setDefaultColorScaleIsGrey(DefaultColorScaleIsGrey->isChecked());
}

void Body::loadFilesSelected(QStringList fnames)
{
    // Taken before the append. The file being loaded stays first in the list until postNextLoad
    // removes it, so a non-empty list means a chain is running that will reach the new names: two
    // files added to one pending make three, with no second emit.
    const bool idle = pendingLoads.isEmpty();
    pendingLoads += fnames;
    if (idle && !pendingLoads.isEmpty())
        emit loadNextFile(pendingLoads.first());
}

// Runs right after the load of the first pending file. Posting the next load
// only now puts it behind the events that came meanwhile: input, paints and
// timers get a turn between two files.
void Body::postNextLoad()
{
    if (pendingLoads.isEmpty())
        return;
    // Drops the file just tried, whether it loaded or not, so one unreadable file does not hold up
    // the rest.
    pendingLoads.removeFirst();
    if (!pendingLoads.isEmpty())
        emit loadNextFile(pendingLoads.first());
}

bool Body::loadAFile(QString fname)
{
    // The 2D data format is tried first, and RawImg only when its header or body cannot be read.
    // On success the entry takes over the data and becomes the S1 selection.
    auto* data = new TDDataWL(0, 0);
    TDDataHeader header;
    if (read2dDataHeader(header, fname) && data->load2dData(fname)) {
        auto* dc = new DataCtrl;
        dc->setData(data);
        dcs.addADc(dc);
        dcs.setSelS1(dcs.count() - 1);
        return true;
    }
    // No entry took this object, so it has to be released here before the second attempt.
    data->deleteLater();

    RawImg img;
    if (img.load(fname)) {
        auto* dc = new DataCtrl;
        // setImg converts the pixels into data of its own before it returns, so a local img is
        // enough.
        dc->setImg(&img);
        dcs.addADc(dc);
        return true;
    }
    qDebug().noquote() << "it's not img data of HPK or tiff";
    return false;
}

void Body::addResult(TDDataWL* data)
{
    auto* dc = new DataCtrl;
    dc->setData(data);
    dcs.addADc(dc);
    // addADc appends, so the new entry has the index count - 1, and the latest result becomes the
    // S1 selection.
    dcs.setSelS1(dcs.count() - 1);
}

void Body::calculatedData(TDDataWL* data)
{
    if (data)
        addResult(data);
}

void Body::copiedData(TDDataWL* data)
{
    if (!data)
        return;
    addResult(data);
    // genLcfA takes its images from the A selection, so fresh copies can go straight into an LCF
    // window.
    dcs.setSelA(dcs.count() - 1);
}

void Body::noticedFilteringLine(int iy)
{
    FilteringLine->setText(iy < 0 ? QStringLiteral("--") : QString::number(iy));
}

void Body::noticedFilterProcTime(qlonglong time)
{
    // Six significant digits: 1234567 is shown as 1234.57.
    FilterElapsedTime->setText(QString::number(double(time) / 1000, 'g', 6));
}

void Body::writeData(DataCtrl* dc, const QString& path)
{
    // Asking with true also stores the regions drawn on the display in the data, before it is
    // written.
    TDData0* data = dc->data(true);
    if (SaveAsData->isChecked()) {
        if (!data->save2dData(path))
            qDebug().noquote() << QString("Cannot save data [%1]").arg(path);
        return;
    }
    // Only TDData can be saved as a picture; for other data the cast gives null and the failure
    // message appears.
    auto* shown = qobject_cast<TDData*>(data);
    if (QFileInfo(path).suffix().isEmpty())
        qDebug().noquote() << QString("No picture format (file suffix) in [%1]").arg(path);
    else if (!shown || !shown->saveImage(path))
        qDebug().noquote() << QString("Cannot save image [%1]").arg(path);
}

void Body::saveFile(QString fname)
{
    if (SaveSingle->isChecked()) {
        DataCtrl* dc = dcs.dcAt(dcs.selS1Idx());
        if (dc)
            writeData(dc, fname);
        return;
    }
    saveSelected(fname);
}

void Body::saveSelected(const QString& fname)
{
    // Data files get tnd whatever suffix was typed, while pictures keep the typed one. Without a
    // suffix writeData reports the missing format for each image.
    const QString suffix = SaveAsData->isChecked() ? QStringLiteral("tnd") : QFileInfo(fname).suffix();
    QSet<QString> written;
    for (int idx : dcs.selAIdxs()) {
        DataCtrl* dc = dcs.dcAt(idx);
        const QString base = dc->data(true)->fileBaseName();
        QString path = suffixedFileName(taggedFileName(fname, base, true), suffix, false, true);
        // Two images of one name must not overwrite each other.
        if (written.contains(path)) {
            // The entry number tells the images apart: a second "a" with number 7 becomes "a-7".
            // Both values go into one arg call, so a "%2" inside the base name is not replaced.
            const QString tag = QString("%1-%2").arg(base, QString::number(dc->number()));
            path = suffixedFileName(taggedFileName(fname, tag, true), suffix, false, true);
            qDebug().noquote() << QString("Same name as an image saved before, saved as [%1]").arg(path);
        }
        written.insert(path);
        writeData(dc, path);
    }
}

ImgDisp* Body::currentDisp()
{
    // Null when no tab is current or its widget belongs to no entry; callers must test for it.
    DataCtrl* dc = dcs.dcOfDisp(dcs.imgBase()->currentWidget());
    return dc ? &dc->imgDisp : nullptr;
}

void Body::captureRegion()
{
    const ImgDisp* disp = currentDisp();
    // Without a display the fields are filled from a null rectangle and show 0. The text keeps six
    // significant digits, which limits how exactly a region can be set again.
    const QRectF r = disp ? disp->region() : QRectF();
    CapRegionL->setText(QString::number(r.x(), 'g', 6));
    CapRegionT->setText(QString::number(r.y(), 'g', 6));
    CapRegionW->setText(QString::number(r.width(), 'g', 6));
    CapRegionH->setText(QString::number(r.height(), 'g', 6));
}

void Body::setAsCapturedRegion()
{
    ImgDisp* disp = currentDisp();
    if (!disp)
        return;
    const double l = finiteNumber(CapRegionL->text());
    const double t = finiteNumber(CapRegionT->text());
    const double w = finiteNumber(CapRegionW->text());
    const double h = finiteNumber(CapRegionH->text());
    // Position and size become two corners: 10, 20 with size 30, 40 spans (10, 20) to (40, 60).
    disp->setRegionRect(QRectF(QPointF(l, t), QPointF(l + w, t + h)));
}

void Body::setAsCapturedRegionSize()
{
    ImgDisp* disp = currentDisp();
    if (!disp)
        return;
    // The region keeps its top left corner; only the size comes from the fields.
    const QRectF r = disp->region();
    disp->setRegionRect(QRectF(r.left(), r.top(), finiteNumber(CapRegionW->text()),
                               finiteNumber(CapRegionH->text())));
}

void Body::clearDcs()
{
    dcs.deleteAllDcs();
}
