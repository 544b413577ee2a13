#pragma once
// The run condition of one Pink-XAFS stage: input images, concentration-area
// matching, pink-scan calibration, reference rows, LCF conditions and output,
// with its text form for setup files.
#include "pinkxafs/PinkScanCond.h"

#include <QList>
#include <QMetaType>
#include <QString>

class LCFReferences;
class QTextStream;

struct CACond {
    int minArea = 10; // pixels
    double thPC = 10.0;
    bool showBB = false;
    bool doPaint = true;
    bool findMax = true; // false: minima
    bool showOnImg = true;
};

// The LCF window's texts, kept as typed; the window converts them.
struct LcfCond {
    QString intRangeX = QStringLiteral("1");
    QString intRangeY = QStringLiteral("1");
    QString aStepX = QStringLiteral("1");
    QString aStepY = QStringLiteral("1");
    QString crDMutMax = QStringLiteral("5.0");
    QString crDMutMin = QStringLiteral("0.0");
    QString crRatioMax = QStringLiteral("1.0");
    QString crRatioMin = QStringLiteral("1.0");
    bool crDMutFix = true;
    bool crRatioFix = true;
};

// One reference row as a setup file holds it, free of widgets.
struct PXCondRef {
    QString file;
    double dE = 0; // eV
    bool use = true;
    bool isVictreen = true;
};

class PXCond {
public:
    PXCond();
    // Note the order: doCAM comes before i0CAFile. Derives outBaseName.
    PXCond(const QString& i1File, const QString& i0File, const QString& maskFile, bool doCAM,
           const QString& i0CAFile, const CACond& caCond, const PinkScanCond& pinkScanCond,
           LCFReferences* refs, const LcfCond& lcfCond, const QString& outDir, bool autoBaseName,
           const QString& outBaseName0, int nextTargetIdx, bool removeLCFA, bool outInEachDir,
           bool execLCFA);
    // Declared so that a move copies and leaves its source whole; outBaseName
    // is copied, not derived again.
    PXCond(const PXCond&) = default;
    PXCond& operator=(const PXCond&) = default;

    void dump() const;
    // Writes the setup text of this condition; the reference rows are those
    // of refs, or refRows when refs is null. Refuses (false, nothing written,
    // one debug line naming the field) a text that holds a double quote or a
    // line break, since no item could hold it. The text also reads as lines
    // of a configuration file, except where a value holds a "#" after an odd
    // number of apostrophes: the configuration takes that "#" as a comment.
    bool write(QTextStream& out) const;
    // Overwrites what the setup text holds and keeps every other field.
    // Reference lines go to refRows (refRowsRead set); refs is not touched.
    void read(QTextStream& in);
    // write with the given reference rows; free of widgets.
    bool writeWithRows(QTextStream& out, const QList<PXCondRef>& rows) const;

    QString i1File;
    QString i0File;
    QString maskFile;
    QString i0CAFile;
    bool doCAM = false;
    CACond caCond;
    PinkScanCond pinkScanCond;
    LCFReferences* refs = nullptr; // the panel's rows; not owned, shared by copies
    LcfCond lcfCond;
    QString outDir;
    bool autoBaseName = true;
    QString outBaseName0;
    QString outBaseName;
    int nextTargetIdx = 0;
    bool removeLCFA = true;
    bool outInEachDir = true;
    bool execLCFA = true;

    // The reference rows of the last read setup text; applied in place of
    // the rows of refs only when refRowsRead is set.
    QList<PXCondRef> refRows;
    bool refRowsRead = false;

private:
    // The rows write puts out; reaches the widgets of refs.
    QList<PXCondRef> rowsToWrite() const;
};

Q_DECLARE_METATYPE(PXCond)
