/*
 * Draws a vertical colour scale into a fixed-size pixmap and lets the mouse move the two handles,
 * lo and hi, that stretch the mapping inherited from ColorBar0. A press picks the nearer handle;
 * moves then change it and go through paintCBar, which redraws the pixmap before it signals
 * listeners. Painting only stretches the finished pixmap, so a change to format, min, max, lo or
 * hi stays invisible until the scale is drawn again.
 */
#include "ColorBar.h"

#include "TextUtils.h"

#include <QPainter>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

// Size of the scale pixmap; it is stretched over the widget.
static constexpr int kScaleWidth = 20;
static constexpr int kScaleRows = 600;
static constexpr int kLeftVCentre = Qt::AlignLeft | Qt::AlignVCenter;
static constexpr int kRightVCentre = Qt::AlignRight | Qt::AlignVCenter;

ColorBar::ColorBar(QWidget* parent)
    : DispA(parent), scalePixmap(kScaleWidth, kScaleRows)
{
    // A pixmap made from a size alone has undefined content, and drawScale paints nothing while
    // the height is 0.
    scalePixmap.fill(Qt::black);
    connect(&mouse, &MouseC::mMoved, this, &ColorBar::onMouseMoved);
    connect(&mouse, &MouseC::mPressed, this, &ColorBar::onMousePressed);
    connect(&mouse, &MouseC::mReleased, this, &ColorBar::onMouseReleased);
    connect(this, &DispA::drawImage1, this, &ColorBar::draw1);
    paintCBar();
    update();
}

QColor ColorBar::colorOfH(int h) const
{
    const int H = height();
    const double t = H > 0 ? std::clamp(double(h) / H, 0.0, 1.0) : 0.0;
    unsigned char b[4];
    colorBytes(t, b, true);
    switch (format) {
    case 4:
    case 5:
        return QColor(b[2], b[1], b[0]);
    case 13:
        return QColor(b[0], b[1], b[2]);
    case 24:
        return QColor(b[0], b[0], b[0]);
    default:
        return QColor(0, 0, 0);
    }
}

// Pixmap row of a handle; handles are not clamped, so far-off values are
// kept just outside the pixmap before the conversion to int.
static int handleRow(double handle)
{
    // Rows count down from the top: handle 0.75 gives row 150, handle 1 gives row 0.
    return int(std::clamp((1 - handle) * kScaleRows, -1.0, double(kScaleRows)));
}

static QString valueLabel(double v)
{
    return QString::number(v, 'g', 6);
}

void ColorBar::paintCBar()
{
    drawScale();
    emit cBarUpdated();
    update();
}

void ColorBar::resizeEvent(QResizeEvent* e)
{
    DispA::resizeEvent(e);
    // The mapping itself is unchanged, so listeners are not signalled.
    drawScale();
}

void ColorBar::drawScale()
{
    const int H = height();
    // A bar without height has no scale to draw (its fractions would divide
    // by zero); owners still hear of the change.
    if (H > 0) {
        QPainter p(&scalePixmap);
        for (int i = 0; i < kScaleRows; ++i) {
            // Drawn flipped, because pixmap rows count from the top while h counts from the
            // bottom. With H = 300, i = 599 asks for h = 299.
            p.setPen(colorOfH(int(double(H) / kScaleRows * i)));
            p.drawLine(0, kScaleRows - 1 - i, kScaleWidth - 1, kScaleRows - 1 - i);
        }
        p.setPen(QColor(0, 192, 255));
        // A NaN would pass through the clamp in handleRow into an undefined int conversion.
        if (std::isfinite(hi))
            p.drawLine(0, handleRow(hi), kScaleWidth - 1, handleRow(hi));
        if (std::isfinite(lo))
            p.drawLine(0, handleRow(lo), kScaleWidth - 1, handleRow(lo));
        p.setPen(QColor(0, 255, 192));
        const QFont font;
        const double x = kScaleWidth / 2;
        auto label = [&](double y, int alignment, double value) {
            text.drawRotated(&p, 90, QRectF(x, y, 95, kScaleWidth), font, alignment, 1,
                             valueLabel(value), 10, false, QColor());
        };
        label(50, kLeftVCentre, max);
        label(kScaleRows - 50, kRightVCentre, min);
        if (dragging)
            label(kScaleRows / 2, kRightVCentre, min + (max - min) * (lowHandle ? lo : hi));
    }
}

void ColorBar::draw1(QPainter* p)
{
    p->drawPixmap(rect(), scalePixmap);
}

void ColorBar::onMousePressed()
{
    const int H = height();
    if (H > 0) {
        const double v = double(H - mouse.pos.y()) / H;
        const double dLo = std::abs(lo - v), dHi = std::abs(hi - v);
        // Equally near handles leave lowHandle and dragging as they were. With H = 200 and handles
        // at 0 and 1, y = 50 gives v = 0.75 and picks hi.
        if (dLo != dHi) {
            lowHandle = dLo < dHi;
            dragging = true;
        }
    }
    paintCBar();
}

// The handle may leave 0 ... 1 when the pointer leaves the widget: H = 200 and y = -20 give 1.1.
// During a drag listeners get cBarUpdated from paintCBar first, then cBarUpdating.
void ColorBar::onMouseMoved()
{
    if (!mouse.pressed)
        return;
    const int H = height();
    if (dragging && H > 0) {
        (lowHandle ? lo : hi) = double(H - mouse.pos.y()) / H;
        paintCBar();
    }
    update();
    emit cBarUpdating();
}

void ColorBar::onMouseReleased()
{
    emit cBarUpdated();
    dragging = false;
}

QColor ColorBar::regionColor(int kind)
{
    static const char* const sheets[] = {
        "background-color: rgb(255, 243, 162);",
        "background-color: rgb(211, 255, 241);",
        "background-color: rgb(255, 192, 192);",
        "background-color: rgb(230, 192, 192);",
    };
    if (kind < 0 || kind > 3)
        return QColor();
    return colorFromStyleSheet(QString::fromLatin1(sheets[kind]));
}
