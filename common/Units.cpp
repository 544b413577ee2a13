/*
 * Defines the number formats and the shared constants object, whose crystal spacing setD replaces.
 */
#include "Units.h"

const QList<UnitFormat> unitFormats = {
    {"eV", "% 8.2f"},
    {"keV", "% 8.5f"},
    {"A", "% 8.5f"},
    {"deg", "% 8.5f"},
};

Units gUnits;

Units::Units(QObject* parent)
    : QObject(parent)
{
}

void Units::setD(double d)
{
    this->d = d;
}
