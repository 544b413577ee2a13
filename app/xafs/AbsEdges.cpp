/*
 * Owns the peak rows and deletes them; append checks a row before connecting its box, so adding
 * one emits no selBUpdated.
 */
#include "xafs/AbsEdges.h"

#include "xafs/AbsEdge.h"

namespace {

[[maybe_unused]] const int absEdgesTypeId = qRegisterMetaType<AbsEdges*>("AbsEdges*");

} // namespace

AbsEdges::~AbsEdges()
{
    clear();
}

void AbsEdges::append(AbsEdge* row)
{
    list.append(row);
    row->checkBox.setChecked(true);
    connect(&row->checkBox, &QCheckBox::toggled, this, &AbsEdges::selBUpdated);
}

void AbsEdges::clear()
{
    qDeleteAll(list);
    list.clear();
}
