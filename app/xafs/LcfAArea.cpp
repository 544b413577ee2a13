#include "xafs/LcfAArea.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

// |v| with 0 as 1; INT_MIN, whose absolute value does not fit, as INT_MAX.
int positiveSize(int v)
{
    if (v == 0)
        return 1;
    return v == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : std::abs(v);
}

// An even box reaches one pixel further right (down) than left (up).
void boxEdges(int n, int& from, int& to)
{
    from = (n % 2 == 0 ? 1 : 0) - n / 2;
    to = n / 2;
}

// The grid's first and last index and how many indices lie between, both ends counted.
void gridRange(int a, int b, int& lo, int& hi, int& n)
{
    lo = std::min(a, b);
    hi = std::max(a, b);
    const long long count = static_cast<long long>(hi) - lo + 1;
    n = static_cast<int>(std::min<long long>(count, std::numeric_limits<int>::max()));
}

} // namespace

void LcfAArea::set(int width, int height, int intRangeX, int intRangeY, int xFrom, int xTo,
                   int stepX, int yFrom, int yTo, int stepY)
{
    this->width = width;
    this->height = height;
    this->intRangeX = positiveSize(intRangeX);
    this->intRangeY = positiveSize(intRangeY);
    boxEdges(this->intRangeX, winFromX, winToX);
    boxEdges(this->intRangeY, winFromY, winToY);
    gridRange(xFrom, xTo, x0, x1, nX);
    this->stepX = positiveSize(stepX);
    gridRange(yFrom, yTo, y0, y1, nY);
    this->stepY = positiveSize(stepY);
}
