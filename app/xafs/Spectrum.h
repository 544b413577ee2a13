#pragma once
// An (x, y) point series in rising x, with running bounds, an optional smoothed
// copy of y, an optional abscissa shift and linear interpolation.
#include <QList>
#include <QPointF>

class Spectrum {
public:
    Spectrum() = default;
    Spectrum(const Spectrum&) = default;
    Spectrum& operator=(const Spectrum&) = default;
    virtual ~Spectrum() = default;

    // Empties the points and the smoothed list and resets the bounds.
    void clear();
    void resetBounds();
    void addPoint(double x, double y);

    // Point k's abscissa with the shift applied when useXOffset is set.
    double effectiveX(int k) const;
    // Linear interpolation over the effective abscissae; the end segments are
    // extended beyond the first and last points.
    double value(double x) const;
    // The same over the smoothed list (smooth must have run on these points).
    double smoothedValue(double x) const;
    // Centred moving average of half-width n; the window shrinks at both ends.
    void smooth(int n);

    bool use = true; // kept for the owner
    QList<QPointF> points;
    double xMin = 1e300;
    double yMin = 1e300;
    double xMax = -1e300;
    double yMax = -1e300;
    int iYMin = -1879048193;
    int iYMax = 1879048193;
    QList<double> smoothed;
    bool useXOffset = false;
    double xOffset = 0;
};
