#pragma once
// Text scaled to fill a rectangle, also in a rotated frame.
#include <QColor>
#include <QFont>
#include <QObject>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;

class DrawText : public QObject {
    Q_OBJECT
public:
    explicit DrawText(QObject* parent = nullptr);

    // With fit 1 the font is scaled to rect first (capped at maxPointSize
    // when that is positive); any other fit draws with font as given. The
    // painter's font is font again on return.
    void drawFitted(QPainter* painter, QRectF rect, QFont font, int alignment, int fit,
                    const QString& text, double maxPointSize);
    // Draws text in a box of box's size centred on box's top-left point, in
    // the painter frame rotated by angle degrees; the painter's transform is
    // restored on return.
    void drawRotated(QPainter* painter, double angle, QRectF box, QFont font, int alignment,
                     int fit, const QString& text, double maxPointSize, bool fill,
                     QColor fillColor);

    // Point size for a text that measures measured at 10 points to fill
    // target: 10 x the smaller of the two scale factors (1 for an empty
    // measure), capped at maxPointSize when 0 < maxPointSize < that size.
    static double fittedPointSize(QSizeF measured, QSizeF target, double maxPointSize);
};
