#pragma once
// Finding concentration areas: the pixels beyond a threshold inside an
// area's interior, opened with a 3 x 3 block and split into 8-connected
// components by a two-pass labelling.
#include "ConcArea.h"
#include "TDData.h"

#include <QList>
#include <QRectF>

// The rows from the truncation of y + 1 to that of y + h - 1 and the columns
// likewise, both ends included, limited to pixels whose eight neighbours lie
// inside the image; first > last when empty.
struct InteriorSpan {
    int x0 = 0, x1 = -1, y0 = 0, y1 = -1;

    bool isEmpty() const { return x1 < x0 || y1 < y0; }
};
InteriorSpan interiorSpan(const QRectF& area, int width, int height);

// The areas of the valid pixels of the interior whose (value - t) * sign is
// above 0, after an erosion and a dilation by 3 x 3 blocks (pixels outside
// the interior count as 0). Labels go in scan order, a pixel joining the
// first labelled of its up-left, up, up-right and left neighbours, and
// united labels take the smaller root. Each component is one area, in the
// order of its first pixel: its points are those of its first label in scan
// order, then those of each later label united with it, label by label.
// Axes are computed; no area is marked merged. When minArea > 0, areas of
// fewer pixels are left out, as ConcAreas::removeSmall would remove them.
QList<ConcArea> findConcAreas(const TDData0& src, const QRectF& area, double t, double sign, int minArea = 0);
