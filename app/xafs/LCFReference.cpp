#include "xafs/LCFReference.h"

#include "TextUtils.h"

#include <QDebug>

LCFReference::LCFReference(QWidget* parent)
    : QFrame(parent)
{
    setupUi(this);
    XFS->showUse(true);
    useXOffset = true;
    connect(XFS, &XafsFileSelect::newFile, this, &LCFReference::newFile);
    connect(XFS, &XafsFileSelect::changedUse, this, &LCFReference::changedUse);
    connect(IsVictreen, &QCheckBox::toggled, this, &LCFReference::toggledIsVictreen);
}

double LCFReference::deltaE() const
{
    return finiteNumber(DeltaE->text());
}

void LCFReference::newFile(QString fname)
{
    // The chooser now names fname: nothing of the previous file may stay.
    if (!load(fname)) {
        clearNormalization();
        showReadOuts();
        return;
    }
    fileName = fname;
    XFS->setUseEnabled(true);
    normalizeAndShow();
    emit newFileSelected();
}

void LCFReference::setStd(bool use, double dE, QString fname, QString isVic)
{
    bool isNumber = false;
    const int vicNumber = isVic.toInt(&isNumber);
    IsVictreen->setChecked(isVic.isEmpty() || isVic.toUpper() == "VIC" || (isNumber && vicNumber > 0));
    XFS->load(fname);
    XFS->setUse(use);
    this->use = use;
    // The curves stay on the file's own energies: the LCF run adds dE (from
    // DeltaE) when it samples them, so the x offset is left alone here.
    energyShift = dE;
    DeltaE->setText(QString::number(dE, 'g', 6));
}

void LCFReference::changedUse(bool f)
{
    use = f;
}

void LCFReference::toggledIsVictreen(bool)
{
    if (!points.isEmpty())
        normalizeAndShow();
}

void LCFReference::normalizeAndShow()
{
    const int mode = IsVictreen->isChecked() ? 0 : 1;
    if (!normalize(mode))
        qDebug().noquote() << QString("Cannot normalize [%1] - %2 points, the line fits need %3")
                                  .arg(fileName, QString::number(points.size()),
                                       QString::number(pointsNeeded(mode)));
    showReadOuts();
}

void LCFReference::showReadOuts()
{
    // A spectrum without lines has no edge to show.
    const bool normalized = !dnpbSeries.points.isEmpty();
    DMut->setText(normalized ? QString::number(dMut, 'g', 6) : QString());
    MidE->setText(normalized ? QString::number(midx, 'g', 6) : QString());
}
