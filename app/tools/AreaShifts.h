#pragma once
// The shift searches of the concentration-area matching filters. Area
// points outside their own image take no part: no value is read, counted
// or written for them.
#include "ConcArea.h"
#include "TDData.h"

#include <QList>
#include <QPoint>
#include <QPointF>

#include <vector>

// The points of area that lie inside an image of w x h, in order.
QList<QPoint> pointsInside(const ConcArea& area, int w, int h);

// The shift (dx, dy), dy from -hh to hh and inside it dx from -hw to hw,
// whose score P / (T * S) is first strictly above all before it and above
// 0, with t the values of s1 at points and s the values of s2 at the
// shifted points, summed over the points whose shift lies inside s2
// (score 0 when T or S is 0). (0, 0) when none scores above 0.
QPoint bestPatternShift(const TDData0& s1, const TDData0& s2, const QList<QPoint>& points, int hw, int hh);

// The area of points moved by d, keeping those that land inside from, whose
// values there are written valid into cm at the unmoved points (cm has the
// size of the image the points come from).
ConcArea shiftedArea(const QList<QPoint>& points, QPoint d, const TDData0& from, TDDataWL& cm);

// The centroid of an area from its sums, (0, 0) for an area without pixels.
QPointF centroidOf(const ConcArea& area);

// The nearest of a list of points: the first of those whose squared
// distance (dx * dx + dy * dy, d = point - query) to a query is smallest, as
// one scan in list order that takes a later point only when strictly nearer
// finds it. The points are kept sorted by x, and a query walks out from its
// own x only while dx * dx alone does not exceed the best so far.
class NearestPoint {
public:
    explicit NearestPoint(const std::vector<QPointF>& points);
    // The index of the nearest point; -1 for an empty list.
    qsizetype nearest(QPointF q) const;

private:
    struct Entry {
        double x, y;
        qsizetype index;
    };
    std::vector<Entry> byX;
};

// The shift around d (dy from the truncation of d.y - hh while at most
// d.y + hh, dx likewise) that first lands strictly more of points on
// marked pixels of a mask of w x h than any before it and more than none;
// (0, 0) when none lands. target holds the marked pixels, all inside w x h.
QPoint bestOverlapShift(const QList<QPoint>& points, const QList<QPoint>& target, const unsigned char* mask,
                        int w, int h, QPointF d, int hw, int hh);
