#pragma once
// Concentration areas: connected pixel groups with their moments, principal
// axes, extents along those axes and a pixel mask over the bounding box.
#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QtGlobal>

#include <climits>

struct ConcArea {
    bool merged = false; // absorbed into another area; no longer counts
    int n = 0;           // pixels added
    qint64 sumX = 0, sumY = 0;
    qint64 sumXX = 0, sumXY = 0, sumYY = 0;
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN; // inclusive box
    QList<QPoint> points;
    QList<QByteArray> masks; // one row per box row, one byte (0 or 1) per box column
    double rot[4] = {0, 0, 0, 0}; // cos a, sin a, -sin a, cos a of the principal-axis angle a
    double minU = 0, minV = 0, maxU = 0, maxV = 0; // extents along the axes, from the centroid

    // The largest mask box makeMask builds; areas come from files too.
    static constexpr qint64 maxMaskPixels = qint64(1) << 26;
    static constexpr qint64 maxMaskRows = qint64(1) << 16;

    // Pixels of the mask box (0 for an empty area).
    qint64 maskPixels() const;

    void reset();
    void addPoint(qint64 x, qint64 y);
    // Takes in other's count, sums, box and points unless other is merged;
    // other keeps its count, sums and box but loses its points and is marked.
    void merge(ConcArea& other);
    void calcAxes();
    // Builds masks from points; refuses (no rows, debug message, false) a box
    // larger than maxMaskPixels or taller than maxMaskRows.
    bool makeMask();
};

struct ConcAreas {
    bool showBB = false;  // the display draws each area's oriented box
    bool doPaint = false; // the display paints each area's pixels; masks are built only then
    int minArea = 0;      // removeSmall drops areas with fewer pixels; 0 or less keeps all
    QList<ConcArea> areas; // an area's index is its number

    void addArea(int x, int y);
    void calcAxes();
    // All masks of a list together stay below this: a few bytes of a file
    // can describe a large area, and a list can hold many.
    static constexpr qint64 maxTotalMaskPixels = qint64(1) << 27;

    // False when some area's mask was refused (see ConcArea::makeMask), or
    // left out because the masks built before it reach maxTotalMaskPixels.
    bool makeMasks();
    void removeSmall();
};
