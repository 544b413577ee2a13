#pragma once
// Truncation toward zero that stays defined for NaN and huge values: NaN
// gives 0, values beyond the int range give the range's end.
#include <algorithm>
#include <climits>
#include <cmath>

inline int truncToInt(double v)
{
    if (std::isnan(v))
        return 0;
    return int(std::clamp(std::trunc(v), double(INT_MIN), double(INT_MAX)));
}
