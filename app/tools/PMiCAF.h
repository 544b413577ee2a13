#pragma once
#include "Filter.h"

// Moves each concentration area of s1 over s2 to the shift, within hw and
// hh, where s2's values match s1's best, and gathers s2's values there.
class PMiCAF : public FilterWArea {
    Q_OBJECT
public:
    explicit PMiCAF(QObject* parent = nullptr);

    // Emits CM (s2's values at s1's area pixels) and CM2 (a copy of s2 with
    // the shifted areas), or nothing when s1 holds no areas item.
    void exec(TDDataWL* s1, TDDataWL* s2);
};
