/*
 * Cuts copies out of the selected images and emits each as a new image, in one of three modes.
 * Every mode goes through copyOf, which refuses oversized copies. The two series modes share one
 * path: read the excluded indices, clear the A selection, gather points or rectangles from the
 * items of S1, sort them, skip the excluded ones and cut S2. The indices a user excludes and sees
 * in the copies' names are positions in the gathered list, before sorting.
 */
#include "CopyCtrl.h"

#include "AddInfo.h"
#include "DataCtrl.h"
#include "DataCtrls.h"
#include "TDData.h"

#include <QDebug>

#include <cmath>
#include <utility>

namespace {

QString num(double v)
{
    return QString::number(v, 'g', 6);
}

DataCtrl* selected(DataCtrls* dcs, int idx)
{
    return dcs ? dcs->dcAt(idx) : nullptr;
}

// The image of the entry with its display's regions attached; null for none.
TDData0* imageOf(DataCtrl* dc)
{
    return dc ? dc->data(true) : nullptr;
}

// A resized copy of less than one pixel in either direction would be an
// image of no pixel.
bool holdsAPixel(const QRectF& r)
{
    return std::trunc(r.width()) >= 1 && std::trunc(r.height()) >= 1;
}

// As many pixels as the largest frame the readers take: a rectangle read
// from a file may claim any size.
constexpr double kMaxCopyPixels = double(1 << 28);

} // namespace

CopyCtrl::CopyCtrl(QWidget* parent)
    : QFrame(parent)
{
    setupUi(this);
    for (QRadioButton* b : {SimpleCopy, AroundPeaks, InRegions})
        modeGroup.addButton(b);
    for (QRadioButton* b : {OrderH, OrderV, OrderHV, OrderVH})
        orderGroup.addButton(b);
    // Each axis has a group of its own, so a horizontal and a vertical direction stay checked side
    // by side.
    hDirGroup.addButton(OrderLR);
    hDirGroup.addButton(OrderRL);
    vDirGroup.addButton(OrderTB);
    vDirGroup.addButton(OrderBT);
    SimpleCopyResize->setChecked(true);
    AroundPeaks->setChecked(true);
    genS2CopyWRs_->setChecked(true);
    OrderH->setChecked(true);
    OrderLR->setChecked(true);
    OrderTB->setChecked(true);
    connect(ExecCopy, &QPushButton::clicked, this, &CopyCtrl::execCopy);
}

void CopyCtrl::show(bool f)
{
    setVisible(f);
}

int CopyCtrl::copyType() const
{
    if (InRegions->isChecked())
        return IN_REGIONS;
    if (AroundPeaks->isChecked())
        return AROUND_PEAKS;
    if (SimpleCopy->isChecked())
        return SIMPLE_COPY;
    return 3;
}

int CopyCtrl::sortOrder() const
{
    // The position in this list is the returned code, and sortedIndices uses it as a row of its
    // weight table, so both must keep the same order.
    const QList<const QRadioButton*> orders{OrderH, OrderV, OrderHV, OrderVH};
    for (int i = 0; i < orders.size(); ++i) {
        if (orders[i]->isChecked())
            return i;
    }
    return 4;
}

void CopyCtrl::copy(COPY_TYPE type)
{
    switch (type) {
    case SIMPLE_COPY:
        SimpleCopy->setChecked(true);
        break;
    case AROUND_PEAKS:
        AroundPeaks->setChecked(true);
        break;
    case IN_REGIONS:
        InRegions->setChecked(true);
        break;
    }
}

void CopyCtrl::execCopy()
{
    switch (copyType()) {
    case IN_REGIONS:
        inRegions();
        break;
    case AROUND_PEAKS:
        aroundPeaks();
        break;
    case SIMPLE_COPY:
        simpleCopy();
        break;
    }
}

// Returns null when the copy would be too large, so callers test the result before they emit or
// fill it.
TDDataWL* CopyCtrl::copyOf(const TDData0* source, const QRectF& r, bool inRect, const QString& name) const
{
    const double w = inRect ? std::trunc(r.width()) : source->width;
    const double h = inRect ? std::trunc(r.height()) : source->height;
    // The negated comparison also refuses a NaN size. 16384 x 16384 is exactly the limit and
    // passes.
    if (!(w * h <= kMaxCopyPixels)) {
        qDebug().noquote() << QString("Copy too large, not made %1 x %2").arg(num(w), num(h));
        return nullptr;
    }
    TDDataWL* copy = source->copyAsWL(r, inRect);
    const auto* wl = qobject_cast<const TDDataWL*>(source);
    // A source that is not a TDDataWL counts as level 0, so its copy gets level 1.
    copy->level = (wl ? wl->level : 0) + 1;
    copy->name = name;
    return copy;
}

void CopyCtrl::simpleCopy()
{
    DataCtrl* dc = selected(dcs, dcs ? dcs->selS1Idx() : -1);
    if (!dc)
        return;
    const QRectF r = dc->imgDisp.region();
    const bool resize = SimpleCopyResize->isChecked();
    // Without resizing the copy keeps the size of the source, so a region half a pixel wide is
    // accepted; with resizing it would truncate to width 0.
    if (r.width() <= 0 || r.height() <= 0 || (resize && !holdsAPixel(r)))
        return;
    const TDData0* source = dc->data(true);
    const QString name = tr("%1: Cp(%2,%3)-(%4,%5)")
                             .arg(source->name, num(r.left()), num(r.top()), num(r.left() + r.width()),
                                  num(r.top() + r.height()));
    if (TDDataWL* copy = copyOf(source, r, resize, name))
        emit copiedData(copy);
}

void CopyCtrl::parseExcluded()
{
    // Commas and blanks both separate: "2,,5 x" gives 2, 5 and 0, as a word that is not an int
    // counts as index 0.
    excluded.clear();
    const QStringList parts =
        ExcludePeaks->text().replace(QLatin1Char(','), QLatin1Char(' ')).simplified().split(
            QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& p : parts) {
        bool ok = false;
        const int i = p.toInt(&ok);
        excluded << (ok ? i : 0);
    }
}

QList<int> CopyCtrl::sortedIndices(const QList<QPointF>& points) const
{
    // One row per sortOrder code, as factors for x and y. The factor 100000 makes one axis decide
    // and the other break ties: (2,5) and (3,1) get 200005 and 300001 in row 2, but 500002 and
    // 100003 in row 3, which reverses them. Row 4 makes all keys equal and keeps the gathered
    // order.
    static const double weights[5][2] = {{1, 0}, {0, 1}, {100000, 1}, {1, 100000}, {0, 0}};
    const int order = sortOrder();
    const double wx = OrderRL->isChecked() ? -weights[order][0] : weights[order][0];
    const double wy = OrderBT->isChecked() ? -weights[order][1] : weights[order][1];
    QList<std::pair<double, int>> keys;
    for (int i = 0; i < points.size(); ++i)
        keys << std::pair<double, int>(wx * points[i].x() + wy * points[i].y(), i);
    // A selection sort, swapping: equal keys may change their relative order,
    // and saved series depend on exactly this order.
    for (int p = 0; p + 1 < keys.size(); ++p) {
        int least = p;
        for (int q = p + 1; q < keys.size(); ++q) {
            if (keys[q].first < keys[least].first)
                least = q;
        }
        // With keys 2a, 2b, 1 the first swap gives 1, 2b, 2a, and the equal pair stays reversed.
        std::swap(keys[p], keys[least]);
    }
    QList<int> indices;
    for (const auto& k : keys)
        indices << k.second;
    return indices;
}

void CopyCtrl::aroundPeaks()
{
    parseExcluded();
    if (!dcs)
        return;
    dcs->clearSelsA();
    const TDData0* s1 = imageOf(selected(dcs, dcs->selS1Idx()));
    const TDData0* s2 = imageOf(selected(dcs, dcs->selS2Idx()));
    if (!s1 || !s2)
        return;

    QList<QPointF> peaks;
    // Points of all POINTS items form one list, so after an item of three points the next item
    // starts at index 3.
    for (const AddInfo* item : s1->addInfos) {
        if (item->type == POINTS)
            peaks << *item->points;
    }
    const int ref = ReferencePeak->value();
    // This also ends the run when S1 has no peaks, as 0 >= 0 holds.
    if (ref >= peaks.size())
        return;
    const QRectF whole(0, 0, s2->width, s2->height);
    // Made before the series but emitted after it, when the kept rectangles are known. Null when
    // the option is off or the image is too large.
    TDDataWL* wholeCopy = genS2CopyWRs_->isChecked()
                              ? copyOf(s2, whole, false, tr("%1: CpAPk Regions").arg(s2->name))
                              : nullptr;
    const QRectF t = s2->regionSet ? s2->region : whole;
    const QPointF refPeak = peaks[ref];

    auto* kept = new AddInfo(REGIONS, QString());
    for (int i : sortedIndices(peaks)) {
        if (excluded.contains(i))
            continue;
        const QPointF& p = peaks[i];
        // Keeps the offset between region and reference peak: with the region at (10,20) and the
        // reference at (25,35), a peak at (60,50) gets its rectangle at (45,35).
        const QRectF r(p.x() + t.x() - refPeak.x(), p.y() + t.y() - refPeak.y(), t.width(), t.height());
        const QString name = tr("%1:CpAPk[%2(%3,%4)]").arg(s2->name).arg(i).arg(num(p.x()), num(p.y()));
        if (TDDataWL* copy = copyOf(s2, r, true, name)) {
            emit copiedData(copy);
            *kept->regions << r;
        }
    }
    if (wholeCopy) {
        // The item has to be attached before the emit, which hands the copy to its receiver.
        // Without a whole copy nobody takes the item, so it is deleted.
        addAddInfo(wholeCopy->addInfos, kept);
        emit copiedData(wholeCopy);
    } else {
        delete kept;
    }
}

void CopyCtrl::inRegions()
{
    parseExcluded();
    if (!dcs)
        return;
    dcs->clearSelsA();
    const TDData0* s1 = imageOf(selected(dcs, dcs->selS1Idx()));
    const TDData0* s2 = imageOf(selected(dcs, dcs->selS2Idx()));
    if (!s1 || !s2)
        return;

    QList<QRectF> rects;
    for (const AddInfo* item : s1->addInfos) {
        if (item->type == REGIONS)
            rects << *item->regions;
    }
    QList<QPointF> corners;
    for (const QRectF& r : rects)
        corners << r.topLeft();
    QRectF previous(0, 0, 0, 0);
    for (int i : sortedIndices(corners)) {
        if (excluded.contains(i))
            continue;
        const QRectF& r = rects[i];
        const QString name = tr("%1:CpRs[%2(%3,%4)]").arg(s2->name).arg(i).arg(num(r.x()), num(r.y()));
        // Skips a rectangle equal to the one handled just before it in sorted order; equal ones
        // with another between them are both copied. Excluded rectangles do not count as previous.
        TDDataWL* copy = r != previous ? copyOf(s2, r, true, name) : nullptr;
        if (copy)
            emit copiedData(copy);
        previous = r;
    }
}
