#include "xafs/LCFReference.h"

#include "TextUtils.h"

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
    return finiteOr(DeltaE->text(), 0);
}

void LCFReference::newFile(QString fname)
{
    if (!load(fname))
        return;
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
    normalize(IsVictreen->isChecked() ? 0 : 1);
    DMut->setText(QString::number(dMut, 'g', 6));
    MidE->setText(QString::number(midx, 'g', 6));
}
