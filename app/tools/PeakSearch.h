#pragma once
// Searches for extreme pixels of an image inside a working area, shared by
// the peak filters: the single walk for the best valid pixel outside some
// exclusions, the rectangle grown around a peak, and the repeated walks
// (with an exclusion radius, or with the rectangles grown so far) in a form
// that does not rescan the image per peak.
#include "TDData.h"

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QRectF>

// The first valid pixel in scan order whose value times sign is largest and
// above -1e300; pixels nearer than sqrt(r2) to one of points are skipped.
// (0, 0) when no pixel is taken.
QPoint findExtremeOutsideRadius(const TDData0& src, const QRectF& area, const QList<QPointF>& points,
                                double r2, double sign);
// The same, skipping pixels inside one of rects (edges included; a
// rectangle of zero width or height holds none).
QPoint findExtremeOutsideRects(const TDData0& src, const QRectF& area, const QList<QRectF>& rects,
                               double sign);
// The rectangle whose edges are the first positions, left, right, up and
// down from the peak, that leave the area or the image or hold a value
// below factor times the peak's value. Zero-sized when the peak itself
// fails, also for a peak outside the image.
QRectF growPeakRect(const TDData0& src, const QRectF& area, QPoint peak, double factor);

// Records 0 at every pixel of the area (visited inclusively) that is valid
// in src, r being a fresh result of src (of its size, every value +0).
void zeroFillValid(const TDData0& src, TDData0& r, const QRectF& area);

// The most peaks a filter looks for: a count typed into a field must not
// take all memory (the largest int of points needs 32 GiB).
constexpr int maxPeaks = 1 << 20;

// num results of findExtremeOutsideRadius, each search excluding around the
// points found before it: the same points in the same order.
QList<QPointF> findPeaks(const TDData0& src, const QRectF& area, int num, double r2, double sign);

// num rectangles grown (factor 0.05) around the results of
// findExtremeOutsideRects, each search excluding the rectangles before it:
// the same rectangles in the same order.
QList<QRectF> findPeakAreas(const TDData0& src, const QRectF& area, int num, double sign);
