/*
 * Keeps the energy only as the text of EeV_, so a value that was set reads back rounded to 6
 * significant digits.
 */
#include "xafs/LcfACtrl.h"

#include "DataCtrl.h"
#include "TextUtils.h"

LcfACtrl::LcfACtrl(QWidget* parent)
    : QFrame(parent)
{
    setupUi(this);
}

void LcfACtrl::bind(DataCtrl* dc)
{
    dataCtrl = dc;
    connect(dc, &QObject::destroyed, this, &QObject::deleteLater);
}

double LcfACtrl::energy() const
{
    return finiteNumber(EeV_->text());
}

void LcfACtrl::setEnergy(double e)
{
    EeV_->setText(QString::number(e, 'g', 6));
}
