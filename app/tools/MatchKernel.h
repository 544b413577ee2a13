#pragma once
// The window values of pattern matching: over the block whose top-left corner
// is (ix, iy) and whose shape is the template's ((rw + 1) x (rh + 1) entries,
// row-major in t), s = sum of value x entry and q = sum of value^2 over the
// valid pixels inside the image, summed row by row; the value is
// s / sqrt(q x a2), or -2 (no value) when rh < 0 or q is not above 0.
// Window pixels past the image's edges are skipped.
class TDData0;

double matchWindowValue(const TDData0& data, int ix, int iy, int rw, int rh, const double* t, double a2);

// The values of columns x0 to x1 - 1 of row iy into out, bit for bit those of
// matchWindowValue.
void matchRow(const TDData0& data, int iy, int x0, int x1, int rw, int rh, const double* t, double a2,
              double* out);

// The value written into a result for measure 2 (ArcCosTh): 1 - acos(v)/pi,
// v first kept within [-1, 1], which rounding can leave for a perfect match
// of a scaled block. Any other measure writes v.
double matchMapped(double v, int measure);
