#pragma once
#include <QString>

class XrayDataBase {
public:
    bool parseElementTable(const QString& path);
};

extern XrayDataBase gXrayDataBase;
