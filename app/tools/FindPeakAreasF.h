#pragma once
#include "Filter.h"

// Finds num extremes of an image, each outside the rectangles grown around
// the earlier ones, as a "PAreas(+/-)" rectangle list.
class FindPeakAreasF : public Filter {
    Q_OBJECT
public:
    explicit FindPeakAreasF(QObject* parent = nullptr);

    int num = 10;
    bool max = true;
    bool onImg = false;

    void exec(TDDataWL* src, QRectF area);
};
