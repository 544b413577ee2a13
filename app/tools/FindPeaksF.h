#pragma once
#include "Filter.h"

// Finds num maxima (or minima) of an image that keep exclusionR pixels from
// each other, as a "Peaks(+/-)" point list on a zero image holding the peak
// values, or on a copy of the source.
class FindPeaksF : public Filter {
    Q_OBJECT
public:
    explicit FindPeaksF(QObject* parent = nullptr);

    double exclusionR = 100.0; // pixels
    int num = 10;
    bool max = true;
    bool onImg = false;

    void exec(TDDataWL* src, QRectF area);
};
