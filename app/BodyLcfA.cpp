#include "Body.h"

#include "DataCtrl.h"
#include "TDData.h"
#include "xafs/LcfA.h"

#include <QDebug>

#include <utility>

namespace {

constexpr int kButtonsPerRow = 10;

} // namespace

Body::~Body()
{
    for (const QPointer<LcfA>& w : std::as_const(lcfAs))
        delete w.data();
}

LcfA* Body::genLcfA(bool showOnGen)
{
    const QList<int> idxs = dcs.selAIdxs();
    if (idxs.isEmpty()) {
        qDebug().noquote() << "No Dcs";
        return nullptr;
    }
    auto* w = new LcfA;
    ++lcfACount;
    w->setName(QString::number(lcfACount));
    w->readSizes();
    for (int idx : idxs) {
        const TDData0* source = dcs.dcAt(idx)->data(true);
        TDDataWL* copy = source->copyAsWL(QRectF(0, 0, source->width, source->height), false);
        source->copyAddInfos(copy);
        auto* dc = new DataCtrl;
        dc->setData(copy);
        w->addDc(dc);
    }
    w->showButton.setText(tr("LCFA %1").arg(lcfACount));
    placeShowButton(&w->showButton);
    connect(w, &LcfA::deleteMe, this, &Body::askedDeleteALcfA);
    connect(w, &LcfA::newSetup, this, &Body::newLcfASetup);
    w->applySetup(keptLcfASetup);
    lcfAs.append(w);
    if (showOnGen) {
        qDebug().noquote() << "show lcfa on gen";
        w->show();
    }
    return w;
}

// Cell n of the grid, n being the number of windows listed; after a deletion
// that cell may hold a later window's button, so the next free cell is taken.
void Body::placeShowButton(QPushButton* button)
{
    int n = int(lcfAs.size());
    while (LCFACalls->itemAtPosition(n / kButtonsPerRow, n % kButtonsPerRow))
        ++n;
    LCFACalls->addWidget(button, n / kButtonsPerRow, n % kButtonsPerRow);
    button->show();
}

void Body::askedDeleteALcfA()
{
    auto* w = qobject_cast<LcfA*>(sender());
    if (!w)
        return;
    lcfAs.removeAll(QPointer<LcfA>(w));
    // Out of the grid at once: the main window may go before the deferred
    // delete runs, and must not take the window's own button with it.
    LCFACalls->removeWidget(&w->showButton);
    w->showButton.setParent(nullptr);
    w->deleteLater();
}

void Body::newLcfASetup(LcfASetup setup)
{
    keptLcfASetup = setup;
}
