#pragma once
#include "Filter.h"

// Pairs each concentration area of s1 with the area of s2 whose centroid
// is nearest, finds the shift around the centroids' offset that lays most
// of it on that area, and gathers the values of a at the shifted pixels.
class CAMatchingF : public FilterWArea {
    Q_OBJECT
public:
    explicit CAMatchingF(QObject* parent = nullptr);

    // Emits CM (a's values at s1's area pixels) and CM2 (a copy of s2 with
    // the shifted areas), or nothing when s1 or s2 holds no areas item.
    void exec(TDDataWL* s1, TDDataWL* s2, TDDataWL* a);
};
