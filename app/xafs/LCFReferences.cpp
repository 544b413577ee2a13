/*
 * Deletes its rows on clear() and on destruction, and reads the check boxes afresh at each call of
 * selected().
 */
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
        if (r->XFS->Use->isChecked() && r->XFS->valid)
            rows.append(r);
    }
    return rows;
}
