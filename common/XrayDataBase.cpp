#include "XrayDataBase.h"

XrayDataBase gXrayDataBase;

bool XrayDataBase::parseElementTable(const QString&)
{
    return true;
}
