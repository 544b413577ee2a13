/*
 * Reads and sets the widgets that hold the search conditions, converting between their text and
 * numbers.
 */
#include "FindCACtrl.h"

#include "TextUtils.h"

FindCACtrl::FindCACtrl(QWidget* parent) : QFrame(parent)
{
    setupUi(this);
    maxMinGroup.addButton(FindMax);
    maxMinGroup.addButton(FindMin);
    FindMax->setChecked(true);
}

double FindCACtrl::thPC() const
{
    return finiteNumber(ThPC->text());
}

int FindCACtrl::minArea() const
{
    return MinArea->text().toInt();
}

void FindCACtrl::setMinArea(int pix)
{
    MinArea->setText(QString::number(pix));
}

void FindCACtrl::setThPC(double pc)
{
    // Keeps six significant digits, so 12.345678 reads back as 12.3457.
    ThPC->setText(QString::number(pc, 'g', 6));
}

void FindCACtrl::setShowBB(bool f)
{
    ShowBB->setChecked(f);
}

void FindCACtrl::setDoPaint(bool f)
{
    DoPaint->setChecked(f);
}

void FindCACtrl::setFindMax(bool f)
{
    FindMax->setChecked(f);
    // An exclusive group ignores unchecking its checked button, so false takes effect only through
    // this line.
    FindMin->setChecked(!f);
}

void FindCACtrl::setShowOnImg(bool f)
{
    ShowOnImg->setChecked(f);
}
