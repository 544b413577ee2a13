/*
 * Collects rows in a plain list and drops each one on its destroyed signal.
 */
#include "xafs/LcfACtrls.h"

#include "DataCtrl.h"
#include "xafs/LcfACtrl.h"

void LcfACtrls::append(LcfACtrl* row)
{
    list.append(row);
    // Only the QObject part remains by then, so addresses are compared.
    connect(row, &QObject::destroyed, this, [this](QObject* gone) {
        list.removeIf([gone](LcfACtrl* r) { return static_cast<QObject*>(r) == gone; });
    });
}

QList<LcfACtrl*> LcfACtrls::selected() const
{
    QList<LcfACtrl*> rows;
    for (LcfACtrl* r : list)
        if (r->dataCtrl && r->dataCtrl->MultiSelA->isChecked())
            rows.append(r);
    return rows;
}
