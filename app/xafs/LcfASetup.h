#pragma once
// What an LCF window hands on to the next one: atom, core level, pink scan,
// stage angle, reference files and shifts, and its area record.
#include "xafs/LcfAArea.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

struct LcfASetup {
    LcfASetup();

    QString elem = QStringLiteral("Cu");
    QString core = QStringLiteral("K");
    QString pinkScanFile;
    double stageAngle = 0; // degrees
    QStringList refFiles;  // "" for a row without a file
    QList<double> refDEs;  // eV, same rows
    LcfAArea area;
};

Q_DECLARE_METATYPE(LcfASetup)
