/*
 * Defines the program-wide defaults shared by file dialogs and displays.
 */
#include "Globals.h"

QString fileDialogDir;
bool defaultColorScaleIsGrey = false;

void setDefaultColorScaleIsGrey(bool grey)
{
    defaultColorScaleIsGrey = grey;
}
