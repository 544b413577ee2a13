/*
 * Draws text either in the given font or in one scaled to fill its rectangle. Scaling measures the
 * text at the reference size, derives a point size from the ratio to the target, and sets that
 * font on the painter. Both drawing methods share this path and put the caller's font back at the
 * end, because measuring already changes the painter's font.
 */
#include "DrawText.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

// Texts are measured at this size and scaled from it.
static constexpr double kReferencePointSize = 10.0;

DrawText::DrawText(QObject* parent) : QObject(parent) {}

double DrawText::fittedPointSize(QSizeF measured, QSizeF target, double maxPointSize)
{
    const double sx = measured.width() == 0 ? 1.0 : target.width() / measured.width();
    const double sy = measured.height() == 0 ? 1.0 : target.height() / measured.height();
    // The smaller factor keeps the text inside both dimensions. A text measuring 50 x 20 in a 100
    // x 60 target has factors 2 and 3, giving 20 points, or 12 when maxPointSize is 12.
    const double size = std::min(sx, sy) * kReferencePointSize;
    return maxPointSize > 0 && maxPointSize < size ? maxPointSize : size;
}

// Sets on the painter the font scaled to fill target; false when no positive
// size fits (an empty target), in which case nothing is to be drawn.
static bool setFittedFont(QPainter* painter, QFont font, int alignment, const QString& text,
                          QSizeF target, double maxPointSize)
{
    font.setPointSizeF(kReferencePointSize);
    painter->setFont(font);
    // The measuring rectangle is far larger than usual targets, so that it does not limit the
    // text's natural size.
    const QSizeF measured =
        painter->boundingRect(QRectF(0, 0, 5000, 5000), alignment, text).size();
    const double size = DrawText::fittedPointSize(measured, target, maxPointSize);
    // Written as a negated comparison so that NaN is refused as well as zero and negative sizes.
    if (!(size > 0) || !std::isfinite(size))
        return false;
    font.setPointSizeF(size);
    painter->setFont(font);
    return true;
}

void DrawText::drawFitted(QPainter* painter, QRectF rect, QFont font, int alignment, int fit,
                          const QString& text, double maxPointSize)
{
    rect = rect.normalized();
    if (fit == 1) {
        if (setFittedFont(painter, font, alignment, text, rect.size(), maxPointSize))
            painter->drawText(rect, alignment, text);
    } else {
        painter->setFont(font);
        painter->drawText(rect, alignment, text);
    }
    painter->setFont(font);
}

void DrawText::drawRotated(QPainter* painter, double angle, QRectF box, QFont font,
                           int alignment, int fit, const QString& text, double maxPointSize,
                           bool fill, QColor fillColor)
{
    box = box.normalized();
    const double x0 = box.x(), y0 = box.y(), w = box.width(), h = box.height();
    // The angle is negated to undo the painter's rotation. With angle 90 the point (10, 20)
    // becomes (20, -10), which the rotated painter maps back to (10, 20).
    const double th = -angle / 180 * 3.141592653;
    // (x0, y0) expressed in the rotated frame, as the centre of the text.
    const QRectF r(x0 * std::cos(th) - y0 * std::sin(th) - w / 2,
                   x0 * std::sin(th) + y0 * std::cos(th) - h / 2, w, h);
    const QTransform saved = painter->transform();
    painter->rotate(angle);
    bool drawable = true;
    if (fit == 1)
        drawable = setFittedFont(painter, font, alignment, text, r.size(), maxPointSize);
    else
        painter->setFont(font);
    // The background is filled even when no font size fits and the text is left out.
    if (fill)
        painter->fillRect(r, fillColor);
    if (drawable)
        painter->drawText(r, alignment, text);
    painter->setFont(font);
    painter->setTransform(saved);
}
