/*
 * Shows the density map settings as text fields, which RelationDispCtrl reads when it rebuilds the
 * map.
 */
#include "tools/RelationDispCtrlOptions.h"

#include "TextUtils.h"

RelationDispCtrlOptions::RelationDispCtrlOptions(QWidget* parent) : QFrame(parent)
{
    setupUi(this);
    connect(reDrawHistg_, &QPushButton::clicked, this, &RelationDispCtrlOptions::reDrawHistg);
}

int RelationDispCtrlOptions::kernelHW() const
{
    bool ok = false;
    const int hw = kernelHW_->text().toInt(&ok, 10);
    // Text that is no decimal integer, or overflows int, counts as 0.
    return ok ? hw : 0;
}

double RelationDispCtrlOptions::bVal() const
{
    return finiteNumber(bVal_->text());
}

double RelationDispCtrlOptions::colorMaxRange() const
{
    return finiteNumber(colorMaxRange_->text());
}
