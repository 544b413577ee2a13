#include "ImgDisp.h"

#include "ChCoord.h"
#include "ColorBar.h"
#include "DispA.h"
#include "Globals.h"
#include "MouseC.h"

#include <QCloseEvent>

#include <cmath>

namespace {

// Colour-bar formats: 8-bit grey levels and the 24-bit hot table.
constexpr int kGreyFormat = 24;
constexpr int kHotFormat = 13;

// Only these three modifiers decide whether a mouse event draws a region.
bool withoutModifiers(int modifiers)
{
    return (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
}

// Integer part toward zero, written without an int conversion, so a region
// far outside any image cannot overflow; adding 0.0 turns -0 into 0.
QString integerPart(double v)
{
    return QString::number(std::trunc(v) + 0.0, 'f', 0);
}

double zoomFactor(int step)
{
    return step >= 0 ? 0.9 : 1.1;
}

} // namespace

ImgDisp::ImgDisp(QWidget* parent) : QFrame(parent)
{
    setupUi(this);
    AdditionalLayoutFrame->hide();
    mouse_ = &ImgDispA->mouse;
    coord_ = &ImgDispA->coord;
    // The display zooms by itself; the mapper must not pan or zoom as well.
    coord_->setMouseC(nullptr);

    connect(ImgDispA, &DispA::drawImage1, this, &ImgDisp::drawImage1);
    connect(ImgDispA, &DispA::drawImage2, this, &ImgDisp::drawImage2);
    connect(mouse_, &MouseC::mMoved, this, &ImgDisp::mMoved);
    connect(mouse_, &MouseC::mPressed, this, &ImgDisp::mPressed);
    connect(mouse_, &MouseC::mReleased, this, &ImgDisp::mReleased);
    // An owner's wMoved handler runs before the display's own zoom.
    connect(mouse_, &MouseC::wMoved, this, &ImgDisp::wMoved);
    connect(mouse_, &MouseC::wMoved, this, &ImgDisp::zoom);
    connect(SetARegion, &QPushButton::clicked, this, &ImgDisp::setARegion);
    connect(DelARegion, &QPushButton::clicked, this, &ImgDisp::delARegion);
    // The owner sets its shown part first; the display's reset then wins on
    // the mapper.
    connect(ScaleReset, &QPushButton::clicked, this, &ImgDisp::scaleReset);
    connect(ScaleReset, &QPushButton::clicked, this, &ImgDisp::resetScale);

    GrayScale->setChecked(defaultColorScaleIsGrey);
    setCBarGrayScale(defaultColorScaleIsGrey);
    connect(GrayScale, &QCheckBox::toggled, this, &ImgDisp::setCBarGrayScale);
}

void ImgDisp::setImageSize(int width, int height)
{
    imageWidth_ = width;
    imageHeight_ = height;
}

QRectF ImgDisp::region() const
{
    return QRectF(pressPoint_, currentPoint_).normalized();
}

QRectF ImgDisp::screenRegion() const
{
    const QPointF a(coord_->toScreenX(pressPoint_.x()), coord_->toScreenY(pressPoint_.y()));
    const QPointF b(coord_->toScreenX(currentPoint_.x()), coord_->toScreenY(currentPoint_.y()));
    return QRectF(a, b).normalized();
}

void ImgDisp::setRegion(const QRectF& r)
{
    if (!setCorners(r))
        return;
    regionState_ = RegionSet;
    emit newRegion(region());
}

void ImgDisp::setRegionRect(const QRectF& r)
{
    setCorners(r);
    ImgDispA->update();
}

void ImgDisp::insertRegion(int idx, const QRectF& r)
{
    const int at = qBound(0, idx, Regions->count());
    const QString text = QString("(%1,%2)-(%3,%4)")
                             .arg(integerPart(r.x()), integerPart(r.y()),
                                  integerPart(r.x() + r.width()),
                                  integerPart(r.y() + r.height()));
    Regions->insertItem(at, text, r);
    Regions->setCurrentIndex(at);
}

QRectF ImgDisp::regionAt(int i) const
{
    return Regions->itemData(i).toRectF();
}

QRectF ImgDisp::selectedRegion() const
{
    return regionAt(Regions->currentIndex());
}

void ImgDisp::setMode(int mode)
{
    if (mode < 0 || mode > 2)
        return;
    const bool regionTools = mode < 2;
    GrayScale->setVisible(mode == 0);
    CBar->setVisible(mode == 0);
    Regions->setVisible(regionTools);
    SetARegion->setVisible(regionTools);
    DelARegion->setVisible(regionTools);
}

void ImgDisp::showRegion()
{
    if (regionState_ == NoRegion) {
        Region->clear();
        return;
    }
    const QRectF r = region();
    Region->setText(QString("(%1, %2)-(%3, %4)")
                        .arg(integerPart(r.left()), integerPart(r.top()),
                             integerPart(r.right()), integerPart(r.bottom())));
}

void ImgDisp::setCBarGrayScale(bool f)
{
    CBar->format = f ? kGreyFormat : kHotFormat;
    CBar->paintCBar();
}

void ImgDisp::setARegion()
{
    if (regionState_ == RegionSet)
        insertRegion(0, region());
}

void ImgDisp::delARegion()
{
    const int idx = Regions->currentIndex();
    if (idx < 0)
        return;
    Regions->removeItem(idx);
    if (idx >= Regions->count())
        Regions->setCurrentIndex(Regions->count() - 1);
}

void ImgDisp::zoom(int step)
{
    const double f = zoomFactor(step);
    const QPointF c = cursor();
    const double x0 = c.x() + (coord_->rx0 - c.x()) * f;
    const double x1 = c.x() + (coord_->rx1 - c.x()) * f;
    const double y0 = c.y() + (coord_->ry0 - c.y()) * f;
    const double y1 = c.y() + (coord_->ry1 - c.y()) * f;
    coord_->setRealRange(x0, y0, x1, y1, 0);
    // Read back: the mapper keeps its old range for an axis it cannot use.
    shownPart_ = QRectF(coord_->rx0, coord_->ry1, coord_->rx1 - coord_->rx0,
                        coord_->ry0 - coord_->ry1);
    ImgDispA->update();
}

void ImgDisp::clearRegions()
{
    Region->clear();
}

void ImgDisp::showAdditional(bool f)
{
    AdditionalLayoutFrame->setVisible(f);
}

void ImgDisp::addAdditionalWidget(QWidget* w, int ix, int iy)
{
    AdditionalLayout->addWidget(w, iy, ix);
}

void ImgDisp::showPosVal(int ix, int iy, double val, bool valid)
{
    const QString value = valid ? QString::number(val, 'g', 6) : QString("--");
    Pos->setText(QString("%1 (%2, %3)").arg(value, QString::number(ix), QString::number(iy)));
}

void ImgDisp::resetScale()
{
    shownPart_ = QRectF(0, 0, imageWidth_, imageHeight_);
    // Image rows grow downward: y runs from the bottom (height) to the top (0).
    coord_->setRealRange(0, imageHeight_, imageWidth_, 0, 0);
    ImgDispA->update();
}

void ImgDisp::setColorRange(double min, double max)
{
    CBar->min = min;
    CBar->max = max;
    CBar->paintCBar();
}

void ImgDisp::closeEvent(QCloseEvent* event)
{
    emit closing();
    QFrame::closeEvent(event);
}

void ImgDisp::mMoved()
{
    const QPointF c = cursor();
    if (regionState_ == Dragging && mouse_->pressed && plainLeftPress()
        && withoutModifiers(mouse_->modifiers)) {
        currentPoint_ = c;
        showRegion();
    }
    emit mMovedWithin(c.x(), c.y());
}

void ImgDisp::mPressed()
{
    const QPointF c = cursor();
    if (plainLeftPress()) {
        regionState_ = Dragging;
        pressPoint_ = currentPoint_ = c;
        showRegion();
    } else if (mouse_->pressButton == Qt::RightButton && withoutModifiers(mouse_->pressModifiers)) {
        regionState_ = NoRegion;
        showRegion();
        emit regionCleared();
    }
    emit mPressedWithin(c.x(), c.y());
}

void ImgDisp::mReleased()
{
    const QPointF c = cursor();
    // Only a drag that a plain left press started ends in a region; the
    // corners of an older region must not be reused.
    if (regionState_ == Dragging && plainLeftPress() && mouse_->releaseButton == Qt::LeftButton
        && withoutModifiers(mouse_->releaseModifiers)) {
        regionState_ = RegionSet;
        currentPoint_ = c;
        emit newRegion(region());
        showRegion();
    }
    emit mReleasedWithin(c.x(), c.y());
}

bool ImgDisp::setCorners(const QRectF& r)
{
    // A corner beyond the doubles would reach the tools as a damaged item.
    const QPointF far = r.topLeft() + QPointF(r.width(), r.height());
    if (!std::isfinite(r.left()) || !std::isfinite(r.top()) || !std::isfinite(far.x()) || !std::isfinite(far.y()))
        return false;
    pressPoint_ = r.topLeft();
    currentPoint_ = far;
    return true;
}

bool ImgDisp::plainLeftPress() const
{
    return mouse_->pressButton == Qt::LeftButton && withoutModifiers(mouse_->pressModifiers);
}

QPointF ImgDisp::cursor() const
{
    return QPointF(coord_->toRealX(mouse_->pos.x()), coord_->toRealY(mouse_->pos.y()));
}
