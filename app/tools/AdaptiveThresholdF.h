#pragma once
#include "Filter.h"

// Marks with 1.0 the valid pixels of an area that are above the moving
// average of their window, with 0.0 the others.
class AdaptiveThresholdF : public FilterWArea {
    Q_OBJECT
public:
    explicit AdaptiveThresholdF(QObject* parent = nullptr);

    void exec(TDDataWL* src, QRectF area);
};
