#pragma once
// The pink-scan part of a Pink-XAFS run condition: the scan file and what the
// pink-scan display needs to turn its peaks into energies.
#include <QString>

struct PinkScanCond {
    QString pinkScanFile;
    QString elem = QStringLiteral("Cu"); // symbol or atomic number
    QString core = QStringLiteral("K");  // "K", "L3", "L2" or "L1"
    QString stageAngle = QStringLiteral("0.0"); // degrees, as typed
};
