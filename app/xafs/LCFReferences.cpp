#include "xafs/LCFReferences.h"

#include "xafs/LCFReference.h"

LCFReferences::~LCFReferences()
{
    clear();
}

void LCFReferences::clear()
{
    qDeleteAll(list);
    list.clear();
}

QList<LCFReference*> LCFReferences::selected() const
{
    QList<LCFReference*> rows;
    for (LCFReference* r : list) {
        // A file that failed to load leaves the row valid and checked but empty.
        if (r->XFS->Use->isChecked() && r->XFS->valid && !r->points.isEmpty())
            rows.append(r);
    }
    return rows;
}
