// Stand-in for the main window's LCF windows until the real ones are merged; to be deleted then.
#include "Body.h"
#include "DataCtrl.h"
#include "TDData.h"
#include "xafs/LcfA.h"
#include <QDebug>
static LcfASetup keptSetup;
static int counter = 0;
LcfA* Body::genLcfA(bool showOnGen)
{
    const QList<int> idx = dcs.selAIdxs();
    if (idx.isEmpty()) { qDebug().noquote() << "No Dcs"; return nullptr; }
    auto* w = new LcfA;
    w->setName(QString::number(++counter));
    w->readSizes();
    for (int i : idx) {
        TDData0* d = dcs.dcAt(i)->data(true);
        TDDataWL* c = d->copyAsWL(QRectF(0, 0, d->width, d->height), false);
        d->copyAddInfos(c);
        auto* dc = new DataCtrl;
        dc->setData(c);
        w->addDc(dc);
    }
    connect(w, &LcfA::newSetup, this, [](LcfASetup s) { keptSetup = s; });
    w->applySetup(keptSetup);
    if (showOnGen) w->show();
    return w;
}
