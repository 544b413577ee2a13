#pragma once
#include "Filter.h"

// Finds the concentration areas of an image, the connected areas of pixels
// above (or below) a threshold set in percent of the display range, as a
// "BAreas(+/-)" item on a zero image or on a copy of the source.
class FindConcAreasF : public Filter {
    Q_OBJECT
public:
    explicit FindConcAreasF(QObject* parent = nullptr);

    bool findMax = true;  // areas above the threshold, else below
    bool showOnImg = true; // the result is a copy of the source
    double thPC = 10;     // percent of the value range
    bool showBB = false;
    bool doPaint = true;
    int minArea = 10; // pixels

    void exec(TDDataWL* src, QRectF area);
};
