#pragma once
// Mapping between a screen rectangle (pixels) and a real rectangle, axis by
// axis; with a mouse recorder attached, panning, zoom box and wheel zoom.
#include <QObject>

class MouseC;
class QPainter;

class ChCoord : public QObject {
    Q_OBJECT
public:
    explicit ChCoord(QObject* parent = nullptr);

    // Not owned.
    MouseC* mouse = nullptr;
    bool zoomEnabled = true;
    // Button code that pans: 0 / 8 for the left / right button, plus 0 none,
    // 1 Shift, 2 Control, 3 Alt, 4 Shift + Control, 5 Shift + Alt,
    // 6 Control + Alt, 7 all three; 16 for any other button.
    int panCode = 1;
    bool xSet = false;
    bool ySet = false;
    // A range's first value maps to the other range's first value, so a range
    // may run downwards (the drawing surface puts sy0 at the bottom row).
    double sx0 = 0, sx1 = 1, sy0 = 0, sy1 = 1;
    // Plot rectangle: the screen less its margins; the conversions use it.
    double mx0 = 0, mx1 = 1, my0 = 0, my1 = 1;
    double rx0 = 0, rx1 = 1, ry0 = 0, ry1 = 1;
    // Home ranges: the real ranges as last set by setRealRange or a zoom.
    double hx0 = 0, hx1 = 0, hy0 = 0, hy1 = 0;
    // Width of the edge bands for the wheel, as a fraction of a plot range.
    double band = 0.1;
    // Margins as fractions of the screen size, at the sx0 / sx1 and sy0 / sy1
    // ends.
    double marginX0 = 0.1, marginX1 = 0.05;
    double marginY0 = 0.1, marginY1 = 0.05;

    // Sets the screen rectangle and the plot rectangle equal to it.
    void setScreenRect(double x0, double y0, double x1, double y1);
    void applyMargins();
    // Widens each range by marginPercent of its span on both sides. An axis
    // whose range is empty or not finite keeps its previous range.
    void setRealRange(double x0, double y0, double x1, double y1, double marginPercent);
    // An empty range on either side maps to the start of the other range.
    double toScreenX(double v) const;
    double toScreenY(double v) const;
    double toRealX(double s) const;
    double toRealY(double s) const;
    // Detaches the current recorder and attaches m (none when null).
    void setMouseC(MouseC* m);
    void drawFrame(QPainter* p) const;

public slots:
    void clearScale();
    void mMoved();
    void mPressed();
    void mReleased();
    void mDClicked();
    void wheelMoved(int step);

signals:
    void updated();
    void nowPos(double x, double y);
    void newVLines();

private:
    // The button code (see panCode) of the recorder's last press.
    int pressCode() const;
};
