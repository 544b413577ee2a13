// The parts of PXCond that reach the reference rows of the panel; kept apart
// so that the record and its reader build without widgets.
#include "pinkxafs/PXCond.h"

#include "xafs/LCFReference.h"
#include "xafs/LCFReferences.h"

#include <QDebug>
#include <QTextStream>

namespace {

QString trueFalse(bool f)
{
    return f ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

// Prints one line per item and adds the file names of the rows when refs is set.
void PXCond::dump() const
{
    auto line = [](const QString& text) { qDebug().noquote() << text; };
    line("PXCond::");
    line("i1File: " + i1File);
    line("i0File: " + i0File);
    line("maskFile: " + maskFile);
    line("i0CAFile: " + i0CAFile);
    line("do CAM: " + trueFalse(doCAM));
    // The cast to QObject picks the debug output for objects, which also copes with a null
    // pointer.
    qDebug().noquote().nospace() << "LCF References: " << static_cast<QObject*>(refs);
    if (refs) {
        for (qsizetype i = 0; i < refs->list.size(); ++i)
            line(QString("LCF Reference: %1 %2").arg(i).arg(refs->list[i]->fileName));
    }
    line("Out Dir: " + outDir);
    line("Auto Base Name: " + trueFalse(autoBaseName));
    line("Out Base Name0: " + outBaseName0);
    line("Out Base Name:  " + outBaseName);
    line(QString("Next Target Idx: %1").arg(nextTargetIdx));
    line("Remove LCFA: " + trueFalse(removeLCFA));
    line("Out in Each Dir: " + trueFalse(outInEachDir));
    line("Exec LCFA: " + trueFalse(execLCFA));
}

// Takes a snapshot of the rows as plain values. A row counts as used when its box is checked and
// its data are valid, so a checked row without valid data is saved as not used.
QList<PXCondRef> PXCond::rowsToWrite() const
{
    // Without a panel, the rows of the last read text are written back.
    if (!refs)
        return refRows;
    QList<PXCondRef> rows;
    for (const LCFReference* r : refs->list)
        rows.append({r->fileName, r->deltaE(), r->XFS->Use->isChecked() && r->XFS->valid,
                     r->IsVictreen->isChecked()});
    return rows;
}

// Gathers the rows from the widgets here and leaves checking and output to writeWithRows.
bool PXCond::write(QTextStream& out) const
{
    return writeWithRows(out, rowsToWrite());
}
