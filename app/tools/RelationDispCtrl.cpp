/*
 * Draws the value pairs of two images as points over a smoothed density map of the same pairs, and
 * decides which pairs lie in a region dragged with the mouse. makeMap sets the mapping from values
 * to picture first; the points, the marks and isInRegion then use it, so it must run before a
 * selection is asked for. A drag updates the sector and the square, redraws the points on each
 * move and emits composite on release. The density does not depend on the selection and is rebuilt
 * only while histDirty is set.
 */
#include "tools/RelationDispCtrl.h"

#include "DispA.h"
#include "MouseC.h"
#include "RowBands.h"
#include "TDData.h"
#include "TextUtils.h"
#include "TruncToInt.h"
#include "tools/CompositeItem.h"

#include <QDebug>
#include <QPainter>
#include <QPointF>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// draw turns scatter coordinates into density ones with the factor 0.2, which is 200 / 1000, so a
// change of either size must change that factor too.
constexpr int kScatterSize = 1000;
constexpr int kHistSize = 200;
// A kernel wider than the density map shows nothing more, and its table
// would grow with the square of the width.
constexpr int kMaxKernelHW = kHistSize;
const QColor kPointColor(0, 0, 0, 128);
const QColor kSelectedPointColor(0, 0, 255, 128);
const QColor kCompRegionColor(0, 255, 0);
const QColor kSelectionColor(255, 220, 0);

// One axis of a ChCoord, inlined for the per-pixel loops with the same
// arithmetic as ChCoord::toScreenX / toScreenY.
struct AxisMap {
    double from0, from1, to0, to1;
    double operator()(double v) const
    {
        if (from1 == from0)
            return to0;
        return (v - from0) * (to1 - to0) / (from1 - from0) + to0;
    }
};

AxisMap xAxis(const ChCoord& c)
{
    return {c.rx0, c.rx1, c.mx0, c.mx1};
}

AxisMap yAxis(const ChCoord& c)
{
    return {c.ry0, c.ry1, c.my0, c.my1};
}

// Screen 0 to size on both axes, real 0 to the upper ends of the images'
// display ranges. An axis whose upper end is 0 or not finite maps every value
// to 0.
void setMapper(ChCoord& c, int size, const TDData0& a, const TDData0& b)
{
    c.clearScale();
    c.setScreenRect(0, 0, size, size);
    c.setRealRange(0, 0, rangeForDisplay(a).max, rangeForDisplay(b).max, 0);
}

// Pixel (x, y) read with the image's own width; false outside the image.
bool valueAt(const TDData0& d, int x, int y, double& v)
{
    if (x < 0 || y < 0 || x >= d.width || y >= d.height)
        return false;
    v = d.values[x + qint64(y) * d.width];
    return true;
}

} // namespace

// The selection in scatter coordinates, copied out for the pixel loops.
struct RelationDispCtrl::Selection {
    // sector wins when both flags are set. hw is half the opening angle in radians; the radii and
    // edges are in scatter units.
    bool sector;
    bool square;
    double pressR, curR, curAngle, hw;
    double left, top, right, bottom;
    bool squareEmpty;

    bool holds(double x, double y) const
    {
        if (sector) {
            const double r = std::sqrt(x * x + y * y);
            // Both radii are exclusive. A press at radius 200 dragged to (300, 400) takes radii
            // between 200 and 500; a drag towards the origin takes nothing, as pressR is then the
            // larger. NaN fails as well.
            if (!(pressR < r && r < curR))
                return false;
            const double t = std::atan2(y, x);
            return curAngle - hw < t && t < curAngle + hw;
        }
        // Without branches: whether a point is inside is random over a map.
        if (square)
            return !squareEmpty & (left <= x) & (x <= right) & (top <= y) & (y <= bottom);
        return false;
    }
};

RelationDispCtrl::RelationDispCtrl(QWidget* parent)
    : QFrame(parent),
      scatterPoints(kPointColor, kSelectedPointColor),
      histMap(kHistSize * kHistSize, 0.0),
      histImage(kHistSize, kHistSize, QImage::Format_ARGB32_Premultiplied),
      scatterImage(kScatterSize, kScatterSize, QImage::Format_ARGB32_Premultiplied)
{
    histImage.fill(Qt::transparent);
    scatterImage.fill(Qt::transparent);
    display.setMode(2);
    setupUi(this);
    modeGroup.addButton(selNoRegion_);
    modeGroup.addButton(selSector_);
    modeGroup.addButton(selRegion_);
    // Checked before the signals are connected, so the slots do not run and the two mode flags are
    // read by hand below.
    selSector_->setChecked(true);
    setSectHw();
    sectorMode = selSector_->isChecked();
    squareMode = selRegion_->isChecked();

    connect(sectorWDeg_, &QLineEdit::editingFinished, this, &RelationDispCtrl::setSectHw);
    // Choosing selNoRegion_ needs no slot: the group unchecks the other button, whose toggled
    // signal then clears its flag.
    connect(selSector_, &QRadioButton::toggled, this, &RelationDispCtrl::setIsSectorMode);
    connect(selRegion_, &QRadioButton::toggled, this, &RelationDispCtrl::setIsRegionMode);
    connect(show_, &QPushButton::clicked, &display, &QWidget::show);
    connect(&display, &ImgDisp::drawImage1, this, &RelationDispCtrl::draw);
    connect(&display, &ImgDisp::mMovedWithin, this, &RelationDispCtrl::mMovedWithin);
    connect(&display, &ImgDisp::mPressedWithin, this, &RelationDispCtrl::mPressedWithin);
    connect(&display, &ImgDisp::mReleasedWithin, this, &RelationDispCtrl::mReleasedWithin);
    connect(&display, &ImgDisp::scaleReset, this, &RelationDispCtrl::dispScaleReset);
    connect(options_, &QToolButton::clicked, &optionsWindow, &QWidget::show);
    connect(&optionsWindow, &RelationDispCtrlOptions::reDrawHistg, this,
            &RelationDispCtrl::reMakeHistMap);
}

void RelationDispCtrl::setItems(CompositeItem* a, CompositeItem* b)
{
    itemA = a;
    itemB = b;
    histDirty = true;
    scaleResetPending = true;
    if (a)
        connect(a, &CompositeItem::newData, this, &RelationDispCtrl::setNewData,
                Qt::UniqueConnection);
    if (b)
        connect(b, &CompositeItem::newData, this, &RelationDispCtrl::setNewData,
                Qt::UniqueConnection);
}

void RelationDispCtrl::setName(const QString& name)
{
    show_->setText(tr("Show %1").arg(name));
    setWindowTitle(tr("Relation %1").arg(name));
}

bool RelationDispCtrl::hasImages() const
{
    return itemA && itemB && itemA->data && itemB->data;
}

RelationDispCtrl::Selection RelationDispCtrl::selection() const
{
    // Filled by position: the order must match the fields of Selection. The negated test makes a
    // NaN size count as empty.
    return {sectorMode,   squareMode,   pressR,         curR,          curAngle,
            sectHw,       square.left(), square.top(),  square.right(), square.bottom(),
            !(square.width() > 0 && square.height() > 0)};
}

bool RelationDispCtrl::isInRegion(int col, int row) const
{
    if (!hasImages())
        return false;
    // Pixels outside either image are never selected.
    double a, b;
    if (!valueAt(*itemA->data, col, row, a) || !valueAt(*itemB->data, col, row, b))
        return false;
    // One channel at its minimum or above is enough: with minimums 10 and 20 the pair (5, 30)
    // stays, (5, 15) goes.
    if (a < itemA->rangeMin && b < itemB->rangeMin)
        return false;
    // Mapped without rounding, as drawScatter does for its colours, so both agree on points near
    // an edge.
    return selection().holds(scatterCoord.toScreenX(a), scatterCoord.toScreenY(b));
}

void RelationDispCtrl::makeMap()
{
    if (!hasImages())
        return;
    const TDData0& a = *itemA->data;
    const TDData0& b = *itemB->data;
    // Points are blended onto what is there, so the last picture has to go first.
    scatterImage.fill(Qt::transparent);
    setMapper(scatterCoord, kScatterSize, a, b);
    // Due only after setItems or dispScaleReset. A drag calls makeMap on each move and must not
    // reset the view.
    if (scaleResetPending) {
        display.setImageSize(kScatterSize, kScatterSize);
        display.resetScale();
        scaleResetPending = false;
    }
    drawScatter(a, b);
    markCompRegion(a, b);
    makeHistMap();
    display.ImgDispA->update();
}

void RelationDispCtrl::drawScatter(const TDData0& a, const TDData0& b)
{
    const AxisMap toX = xAxis(scatterCoord);
    const AxisMap toY = yAxis(scatterCoord);
    const Selection sel = selection();
    const double minA = itemA->rangeMin;
    const double minB = itemB->rangeMin;
    // B is read at A's columns and rows; pixels outside B are skipped.
    const int rows = std::min(a.height, b.height);
    const int cols = std::min(a.width, b.width);
    const double* valuesA = a.values.constData();
    const double* valuesB = b.values.constData();
    const qint64 widthA = a.width;
    const qint64 widthB = b.width;
    scatterPoints.draw(scatterImage, rows, cols,
                       [=](int x, int y, int& px, int& py, bool& marked) {
                           const double va = valuesA[x + y * widthA];
                           const double vb = valuesB[x + y * widthB];
                           if (!(va > minA || vb > minB))
                               return false;
                           const double sx = toX(va);
                           const double sy = toY(vb);
                           // Only points inside the picture are drawn; NaN
                           // fails too.
                           if (!(sx > -1 && sx < kScatterSize && sy > -1 && sy < kScatterSize))
                               return false;
                           // Truncation goes towards zero, so -0.5 lands on column 0 and 999.9 on
                           // 999; a value at the top of the range maps to 1000 and was left out
                           // above.
                           px = int(sx);
                           py = int(sy);
                           marked = sel.holds(sx, sy);
                           return true;
                       });
}

void RelationDispCtrl::markCompRegion(const TDData0& a, const TDData0& b)
{
    if (!compDisp || compDisp->regionState() == ImgDisp::NoRegion)
        return;
    const QRectF r = compDisp->region();
    if (!(r.width() > 0 && r.height() > 0))
        return;
    // The pixels of A's size inside r, edges included.
    const double x0 = std::max(0.0, std::ceil(r.left()));
    // Rounded inwards: edges 2.3 and 5.7 give columns 3 to 5, while 2.3 and 2.7 give 3 to 2, which
    // the test below rejects.
    const double x1 = std::min(double(a.width - 1), std::floor(r.right()));
    const double y0 = std::max(0.0, std::ceil(r.top()));
    const double y1 = std::min(double(a.height - 1), std::floor(r.bottom()));
    if (!(x0 <= x1 && y0 <= y1))
        return;
    QPainter p(&scatterImage);
    p.setPen(kCompRegionColor);
    p.setBrush(Qt::NoBrush);
    for (int y = int(y0); y <= int(y1); ++y) {
        for (int x = int(x0); x <= int(x1); ++x) {
            double va, vb;
            if (!valueAt(a, x, y, va) || !valueAt(b, x, y, vb))
                continue;
            const double sx = scatterCoord.toScreenX(va);
            const double sy = scatterCoord.toScreenY(vb);
            // Checked before the int casts, which are undefined for NaN and huge values. The
            // bounds reach past the picture since a circle of radius 1 centred just outside still
            // touches it.
            if (!(sx > -2 && sx < kScatterSize + 1 && sy > -2 && sy < kScatterSize + 1))
                continue;
            p.drawEllipse(QPointF(int(sx), int(sy)), 1, 1);
        }
    }
}

void RelationDispCtrl::makeHistMap()
{
    if (!hasImages() || !histDirty)
        return;
    histDirty = false;
    const TDData0& a = *itemA->data;
    const TDData0& b = *itemB->data;
    histMap.fill(0.0);
    const int hw = optionsWindow.kernelHW();
    const double l = std::log(optionsWindow.bVal());
    setMapper(histCoord, kHistSize, a, b);
    // A width that is too large or negative leaves every cell 0, which paintDensity shows as a
    // transparent picture.
    if (hw > kMaxKernelHW)
        qDebug().noquote() << QString("Kernel HW too large: %1 (at most %2)").arg(hw).arg(kMaxKernelHW);
    else if (hw >= 0)
        addDensity(a, b, hw, l);
    paintDensity();
}

void RelationDispCtrl::addDensity(const TDData0& a, const TDData0& b, int hw, double l)
{
    // The weight is 1 at the centre and bVal at distance hw. For hw 2 and bVal 0.1 the table is 5
    // x 5, with about 0.56 one cell away, 0.1 two cells away and 0.01 in the corners.
    const int n = 2 * hw + 1;
    QList<double> kernel(qsizetype(n) * n);
    for (int dy = -hw; dy <= hw; ++dy)
        for (int dx = -hw; dx <= hw; ++dx)
            kernel[(dy + hw) * n + dx + hw] = std::exp(double(dx * dx + dy * dy) * (l / hw / hw));

    const AxisMap toX = xAxis(histCoord);
    const AxisMap toY = yAxis(histCoord);
    const int rows = std::min(a.height, b.height);
    const int cols = std::min(a.width, b.width);
    // Fetched once before the threads start, as data() may detach the list and so move its cells.
    double* cells = histMap.data();
    // Each band of map rows walks every pixel and adds only to its own rows,
    // so every cell sums in pixel order, as one pass does.
    forRowBands(kHistSize, rowBandCount(cols, rows), [&](int, int r0, int r1) {
        // Pairs below both minimums count here too, unlike in drawScatter.
        for (int y = 0; y < rows; ++y) {
            const double* rowA = a.values.constData() + qint64(y) * a.width;
            const double* rowB = b.values.constData() + qint64(y) * b.width;
            for (int x = 0; x < cols; ++x) {
                const double sx = toX(rowA[x]);
                const double sy = toY(rowB[x]);
                // Beyond these bounds the kernel reaches no cell (NaN fails too).
                if (!(sx > -hw - 1 && sx < kHistSize + hw && sy > -hw - 1 && sy < kHistSize + hw))
                    continue;
                const int cx = int(sx);
                const int cy = int(sy);
                // Cuts the kernel to the band and the map. With hw 3, a centre at row 48 gives the
                // band 50 to 99 dy 2 to 3, so rows 50 and 51; a centre at column 1 gets dx -1 to
                // 3. A band out of reach gets dy0 above dy1.
                const int dy0 = std::max(-hw, r0 - cy), dy1 = std::min(hw, r1 - 1 - cy);
                const int dx0 = std::max(-hw, -cx), dx1 = std::min(hw, kHistSize - 1 - cx);
                const int span = dx1 - dx0 + 1;
                for (int dy = dy0; dy <= dy1; ++dy) {
                    double* cell = cells + (cy + dy) * kHistSize + cx + dx0;
                    const double* k = kernel.constData() + (dy + hw) * n + hw + dx0;
                    for (int i = 0; i < span; ++i)
                        cell[i] += k[i];
                }
            }
        }
    });
}

void RelationDispCtrl::paintDensity()
{
    double maxV = 0;
    for (double v : std::as_const(histMap))
        if (v > maxV)
            maxV = v;
    const double r = optionsWindow.colorMaxRange();
    histImage.fill(Qt::transparent);
    for (int row = 0; row < kHistSize; ++row) {
        for (int col = 0; col < kHistSize; ++col) {
            // Full yellow is reached at the fraction r of the peak: with a peak of 40 and r 0.5 a
            // cell of 10 gives 10 / 20 * 255 = 127.5, level 127. Once the map has mass, an empty
            // cell gives 0 and turns solid red.
            const double c = histMap[row * kHistSize + col] / (maxV * r) * 255;
            // No mass, or no kernel: NaN; an infinite c is full colour.
            if (!(c >= 0))
                continue;
            const int level = c >= 255 ? 255 : int(c);
            histImage.setPixel(col, row, qRgba(255, level, 0, 255));
        }
    }
}

void RelationDispCtrl::draw(QPainter* p)
{
    const DispA* surface = display.ImgDispA;
    const QRectF target(0, 0, surface->width(), surface->height());
    const QRectF shown = display.shownPart();
    p->save();
    // The density goes first, since the scatter picture lies over it and is transparent between
    // its points.
    p->drawImage(target, histImage,
                 QRectF(shown.x() * 0.2, shown.y() * 0.2, shown.width() * 0.2, shown.height() * 0.2));
    p->drawImage(target, scatterImage, shown);
    p->setPen(kSelectionColor);
    p->setBrush(Qt::NoBrush);
    const ChCoord* c = display.coord();
    const auto toScreen = [c](double x, double y) {
        return QPointF(c->toScreenX(x), c->toScreenY(y));
    };
    if (sectorMode) {
        p->drawLine(toScreen(0, 0), toScreen(curX, curY));
        // Before the first drag there is no direction to draw edges along.
        if (curR > 0) {
            // Scales the outer end of an edge back to the press radius: 200 / 500 gives 0.4. The
            // loop turns the drag point by half the opening to either side.
            const double k = pressR / curR;
            for (const double turn : {sectHw, -sectHw}) {
                const double cs = std::cos(turn), sn = std::sin(turn);
                const double ox = curX * cs - curY * sn, oy = curX * sn + curY * cs;
                p->drawLine(toScreen(ox * k, oy * k), toScreen(ox, oy));
            }
        }
    } else if (squareMode) {
        p->drawRect(QRectF(toScreen(square.left(), square.top()),
                           toScreen(square.right(), square.bottom()))
                        .normalized());
    }
    p->restore();
}

void RelationDispCtrl::setSectHw()
{
    // Half the full width in radians: 30 degrees give about 0.262. Only a repaint is asked for
    // here; the points take their new colours at the next makeMap.
    sectHw = finiteNumber(sectorWDeg_->text()) / 180 * M_PI * 0.5;
    display.ImgDispA->update();
}

void RelationDispCtrl::setIsSectorMode()
{
    sectorMode = selSector_->isChecked();
    display.ImgDispA->update();
}

void RelationDispCtrl::setIsRegionMode()
{
    squareMode = selRegion_->isChecked();
    display.ImgDispA->update();
}

void RelationDispCtrl::dispScaleReset()
{
    scaleResetPending = true;
    makeMap();
}

// A press with Shift, Control or Alt held leaves the selection alone, as both mPressedWithin and
// mMovedWithin ask here.
bool RelationDispCtrl::plainLeftHeld() const
{
    const MouseC* m = display.mouse();
    return m->pressed && m->pressButton == Qt::LeftButton
           && (m->pressModifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
}

void RelationDispCtrl::mPressedWithin(double rx, double ry)
{
    // Sets only the inner radius; the outer radius and the angle keep the last drag's values until
    // the mouse moves.
    if (plainLeftHeld())
        pressR = std::sqrt(rx * rx + ry * ry);
}

void RelationDispCtrl::mMovedWithin(double rx, double ry)
{
    // The A and B values under the cursor.
    display.showPosVal(truncToInt(scatterCoord.toRealX(rx)), truncToInt(scatterCoord.toRealY(ry)),
                       0, false);
    if (!plainLeftHeld())
        return;
    selChanged = true;
    curX = rx;
    curY = ry;
    curAngle = std::atan2(ry, rx);
    curR = std::sqrt(rx * rx + ry * ry);
    // Selection compares left with right and top with bottom, so a drag up or to the left must be
    // turned round.
    square = display.region().normalized();
    makeMap();
}

void RelationDispCtrl::mReleasedWithin(double, double)
{
    // A click without a drag emits nothing, and a drag emits once at its end instead of on each
    // move.
    if (!selChanged)
        return;
    selChanged = false;
    emit composite();
}

void RelationDispCtrl::setNewData()
{
    // Both names go in with one arg call, so a %2 inside the first name is left as it is.
    const QString title = tr("Relation [%1]-[%2]")
                              .arg(itemA ? itemA->Id->text() : QString(),
                                   itemB ? itemB->Id->text() : QString());
    display.setWindowTitle(title);
    setWindowTitle(title);
}

void RelationDispCtrl::reMakeHistMap()
{
    histDirty = true;
    makeHistMap();
    display.ImgDispA->update();
}
