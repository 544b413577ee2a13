/*
 * Reads the two text fields afresh, as decimal integers, at each call.
 */
#include "WinSizeSet.h"

WinSizeSet::WinSizeSet(QWidget* parent) : QFrame(parent)
{
    setupUi(this);
}

int WinSizeSet::hw() const
{
    return AreaHW->text().toInt();
}

int WinSizeSet::hh() const
{
    return AreaHH->text().toInt();
}
