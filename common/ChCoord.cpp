/*
 * Converts between pixels and real values with one linear map per axis, and turns a mouse
 * recorder's signals into pans, zoom boxes and wheel zooms. The conversions read the plot
 * rectangle and the real ranges at each call, so a change to either takes effect at once.
 * setScreenRect drops any margins, so applyMargins has to follow it where they are wanted. Zooms
 * move the home ranges along with the real ones, whereas a pan leaves them alone.
 */
#include "ChCoord.h"

#include "MouseC.h"

#include <QPainter>
#include <QPointF>

#include <algorithm>
#include <cmath>

static double mapLinear(double v, double from0, double from1, double to0, double to1)
{
    // An empty source range would give infinite coordinates.
    if (from1 == from0)
        return to0;
    // Works for ranges running downwards: 2.5 from 0..10 onto 300..0 gives 2.5 * -300 / 10 + 300 =
    // 225. Values outside the source range are extrapolated, not clamped.
    return (v - from0) * (to1 - to0) / (from1 - from0) + to0;
}

static bool isUsableRange(double a, double b)
{
    // Only equality is refused, not a > b, because a range may run downwards.
    return std::isfinite(a) && std::isfinite(b) && a != b;
}

ChCoord::ChCoord(QObject* parent) : QObject(parent) {}

void ChCoord::setScreenRect(double x0, double y0, double x1, double y1)
{
    sx0 = mx0 = x0;
    sy0 = my0 = y0;
    sx1 = mx1 = x1;
    sy1 = my1 = y1;
}

void ChCoord::applyMargins()
{
    const double dx = sx1 - sx0;
    const double dy = sy1 - sy0;
    // Starts from the screen rectangle, so repeated calls do not shrink the plot further. The
    // spans are signed: with sy0 = 400, sy1 = 0 and margins 0.1 and 0.05, my0 is 360 and my1 is
    // 20.
    mx0 = sx0 + std::trunc(marginX0 * dx);
    mx1 = sx1 - std::trunc(marginX1 * dx);
    my0 = sy0 + std::trunc(marginY0 * dy);
    my1 = sy1 - std::trunc(marginY1 * dy);
}

void ChCoord::setRealRange(double x0, double y0, double x1, double y1, double marginPercent)
{
    const double mx = marginPercent * (x1 - x0) / 100;
    const double my = marginPercent * (y1 - y0) / 100;
    // The widened ends are tested, so an overflow caused by the margin is refused as well. With 5
    // percent, 0..10 becomes -0.5..10.5.
    if (isUsableRange(x0 - mx, x1 + mx)) {
        hx0 = rx0 = x0 - mx;
        hx1 = rx1 = x1 + mx;
        xSet = true;
    }
    if (isUsableRange(y0 - my, y1 + my)) {
        hy0 = ry0 = y0 - my;
        hy1 = ry1 = y1 + my;
        ySet = true;
    }
}

double ChCoord::toScreenX(double v) const { return mapLinear(v, rx0, rx1, mx0, mx1); }
double ChCoord::toScreenY(double v) const { return mapLinear(v, ry0, ry1, my0, my1); }
double ChCoord::toRealX(double s) const { return mapLinear(s, mx0, mx1, rx0, rx1); }
double ChCoord::toRealY(double s) const { return mapLinear(s, my0, my1, ry0, ry1); }

void ChCoord::setMouseC(MouseC* m)
{
    // Without this, attaching the same recorder twice would deliver each signal twice, and a
    // former recorder would go on driving this object.
    if (mouse)
        disconnect(mouse, nullptr, this, nullptr);
    mouse = m;
    if (!m)
        return;
    connect(m, &MouseC::mMoved, this, &ChCoord::mMoved);
    connect(m, &MouseC::mPressed, this, &ChCoord::mPressed);
    connect(m, &MouseC::mReleased, this, &ChCoord::mReleased);
    connect(m, &MouseC::mDClicked, this, &ChCoord::mDClicked);
    connect(m, &MouseC::wMoved, this, &ChCoord::wheelMoved);
}

void ChCoord::drawFrame(QPainter* p) const
{
    const int x0 = int(mx0), x1 = int(mx1), y0 = int(my0), y1 = int(my1);
    p->drawLine(x0, y0, x0, y1);
    p->drawLine(x0, y1, x1, y1);
    p->drawLine(x1, y1, x1, y0);
    p->drawLine(x1, y0, x0, y0);
}

int ChCoord::pressCode() const
{
    if (!mouse)
        return 16;
    int base;
    if (mouse->pressButton == Qt::LeftButton)
        base = 0;
    else if (mouse->pressButton == Qt::RightButton)
        base = 8;
    else
        return 16;
    const int m = mouse->pressModifiers;
    const bool s = m & Qt::ShiftModifier, c = m & Qt::ControlModifier, a = m & Qt::AltModifier;
    // The table swaps places 3 and 4: Shift + Control has bits 3 but code 4, Alt alone has bits 4
    // but code 3. Right button with Alt is thus 8 + 3 = 11.
    static const int codes[8] = {0, 1, 2, 4, 3, 5, 6, 7}; // indexed by a c s bits
    return base + codes[(a ? 4 : 0) | (c ? 2 : 0) | (s ? 1 : 0)];
}

void ChCoord::clearScale()
{
    xSet = ySet = false;
    // With empty real ranges toScreenX and toScreenY return the plot's start, and the conversions
    // to real values return 0, until a range is set again.
    rx0 = rx1 = ry0 = ry1 = 0;
}

void ChCoord::mMoved()
{
    if (!mouse)
        return;
    // Sent for every move, pressed or not, and before a pan shifts the ranges.
    emit nowPos(toRealX(mouse->pos.x()), toRealY(mouse->pos.y()));
    if (!mouse->pressed || pressCode() != panCode)
        return;
    // The content follows the cursor.
    const double dx = toRealX(mouse->prevPos.x()) - toRealX(mouse->pos.x());
    const double dy = toRealY(mouse->prevPos.y()) - toRealY(mouse->pos.y());
    // Both ends shift equally, so the span is kept. With 0..10 over 100 pixels, a move from pixel
    // 50 to 60 gives dx = 5 - 6 = -1 and the range -1..9, so the value 5 now lies at pixel 60.
    rx0 += dx;
    rx1 += dx;
    ry0 += dy;
    ry1 += dy;
    emit updated();
}

void ChCoord::mPressed()
{
    if (mouse)
        emit updated();
}

void ChCoord::mReleased()
{
    if (!mouse)
        return;
    const int noKeys = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    if (mouse->pressButton == Qt::RightButton && !(mouse->pressModifiers & noKeys)) {
        const bool pressFirst = mouse->pressPos.x() <= mouse->releasePos.x();
        const QPoint l = pressFirst ? mouse->pressPos : mouse->releasePos;
        const QPoint r = pressFirst ? mouse->releasePos : mouse->pressPos;
        // All four ends are converted before any is stored, because the conversions read the
        // ranges that are about to be replaced.
        const double x0 = toRealX(l.x()), x1 = toRealX(r.x());
        const double y0 = toRealY(r.y()), y1 = toRealY(l.y());
        // A click without movement would make a range empty.
        if (isUsableRange(x0, x1) && isUsableRange(y0, y1)) {
            // Both axes must pass, so a drag without width or without height changes neither.
            hx0 = rx0 = x0;
            hx1 = rx1 = x1;
            hy0 = ry0 = y0;
            hy1 = ry1 = y1;
            xSet = ySet = true;
        }
    }
    emit updated();
}

void ChCoord::mDClicked()
{
    if (mouse)
        emit updated();
}

static bool inEdgeBand(double p, double m0, double m1, double band)
{
    // Taking min and max lets the plot range run either way. For 40..240 and band 0.1 the bands
    // lie below 60 and above 220, positions outside the plot included.
    const double w = band * std::abs(m1 - m0);
    return p < std::min(m0, m1) + w || p > std::max(m0, m1) - w;
}

void ChCoord::wheelMoved(int step)
{
    if (!mouse || !zoomEnabled)
        return;
    // A factor below 1 narrows the range and so zooms in; a step of 0 counts as zooming in.
    const double f = step >= 0 ? 1 / 1.1 : 1.1;
    const double px = mouse->pos.x(), py = mouse->pos.y();
    const bool inX = inEdgeBand(px, mx0, mx1, band);
    const bool inY = inEdgeBand(py, my0, my1, band);
    // A cursor in the band of one axis alone zooms only the other axis; in a corner or in the
    // middle both zoom.
    const bool zoomX = !(inX && !inY);
    const bool zoomY = !(inY && !inX);
    if (zoomX) {
        // The value under the cursor stays in place, and must be read before the ends change.
        // Zooming 0..10 out around 4 gives 4 - 4.4 = -0.4 and 4 + 6.6 = 10.6.
        const double c = toRealX(px);
        hx0 = rx0 = c + (rx0 - c) * f;
        hx1 = rx1 = c + (rx1 - c) * f;
        xSet = true;
    }
    if (zoomY) {
        const double c = toRealY(py);
        hy0 = ry0 = c + (ry0 - c) * f;
        hy1 = ry1 = c + (ry1 - c) * f;
        ySet = true;
    }
    emit updated();
}
