#pragma once
#include <QString>

// Start directory of every file dialog; start-up sets it to the data root.
extern QString fileDialogDir;
// Whether a display built from now on starts with the grey scale.
extern bool defaultColorScaleIsGrey;

void setDefaultColorScaleIsGrey(bool grey);
