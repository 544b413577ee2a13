/*
 * Fits a straight line C + slope * E, or a curve C + A l^3 + B l^4 with l = hcEvA / E, to the
 * points of a spectrum by least squares. A straight fit can then be bridged towards a second
 * fitted line, beyond one end of its own range, by a cubic or by a sampled Bezier curve. Both
 * lines must be fitted before a gen method is called, since it reads their slopes and ranges. The
 * method leaves its result in the correction fields, from which value chooses between bridge and
 * formula; the next fitLine switches the bridge off again.
 */
#include "xafs/VictLine.h"

#include "MatrixCalc.h"
#include "Units.h"

#include <QDebug>

#include <cmath>
#include <tuple>
#include <utility>

namespace {

// Solves a x = b with the LU kit, x in logical order (read through the
// permutation). Returns 0, or the first failed step: 1 decomposition,
// 2 forward substitution, 3 back substitution.
int solve(int n, const double* const* a, const double* b, double* x)
{
    double** l = MatrixCalc::newMatrix(n);
    double** u = MatrixCalc::newMatrix(n);
    int* p = MatrixCalc::newIntVector(n);
    double* y = MatrixCalc::newVector(n);
    double* xp = MatrixCalc::newVector(n);
    // The later steps run even after a failure, so x is written and the buffers are freed on the
    // one path out. Only the first failure is kept.
    int failed = 0;
    if (!MatrixCalc::luDecompose(n, a, l, u, p))
        failed = 1;
    if (!MatrixCalc::forwardSubst(n, l, b, y, p) && failed == 0)
        failed = 2;
    if (!MatrixCalc::backSubst(n, u, y, xp, p) && failed == 0)
        failed = 3;
    for (int k = 0; k < n; k++)
        x[k] = xp[p[k]];
    MatrixCalc::deleteVector(xp);
    MatrixCalc::deleteVector(y);
    MatrixCalc::deleteIntVector(p);
    MatrixCalc::deleteMatrix(n, u);
    MatrixCalc::deleteMatrix(n, l);
    return failed;
}

// Calls f(E, y) for the points with from <= E < to, E the effective
// abscissa, in order; the walk ends at the first E >= to.
template <typename F>
void forFitPoints(const Spectrum& s, double from, double to, F f)
{
    // Stopping at the first abscissa at or above the end relies on the points being in rising
    // order.
    const int count = int(s.points.size());
    for (int k = 0; k < count; k++) {
        const double e = s.effectiveX(k);
        if (e >= to)
            break;
        if (e < from)
            continue;
        f(e, s.points[k].y());
    }
}

// The rms of y - model(E) over every point with from <= E < to (E <= to
// when closed), and the number of those points; rms 1 when there are none.
template <typename Model>
std::pair<double, int> residual(const Spectrum& s, double from, double to, bool closed, Model model)
{
    double sr2 = 0;
    int m = 0;
    for (int k = 0; k < int(s.points.size()); k++) {
        const double e = s.effectiveX(k);
        if (e < from || (closed ? e > to : e >= to))
            continue;
        const double r = s.points[k].y() - model(e);
        sr2 += r * r;
        m++;
    }
    // Deviations of 3 and 4 give sqrt((9 + 16) / 2), about 3.54.
    return {m == 0 ? 1 : std::sqrt(sr2 / m), m};
}

// Needs four control points. At t = 0 the result is c[0]; at t = 0.5 the weights are 1/8, 3/8, 3/8
// and 1/8.
QPointF bezier(const QList<QPointF>& c, double t)
{
    const double s = 1 - t;
    return s * s * s * c[0] + 3 * s * s * t * c[1] + 3 * s * t * t * c[2] + t * t * t * c[3];
}

} // namespace

VictLine::VictLine()
    : hcEvA(gUnits.hcEvA)
{
}

bool VictLine::fitLine(const Spectrum& s, double from, double to, int mode)
{
    this->mode = mode;
    this->from = from;
    this->to = to;
    // A bridge belongs to the previous fit; a refit must not see it.
    correctionOn = false;
    fitOk = isStraight() ? fitStraight(s) : fitVictoreen(s);
    return fitOk;
}

bool VictLine::fitStraight(const Spectrum& s)
{
    // The whole spectrum is counted here, not the fit range. On this early return the
    // coefficients, rms and nUsed keep the values of the fit before.
    if (s.points.size() < 3)
        return false;
    int n = 0;
    double se = 0, se2 = 0, sy = 0, sey = 0;
    forFitPoints(s, from, to, [&](double e, double y) {
        n++;
        se += e;
        se2 += e * e;
        sy += y;
        sey += e * y;
    });
    bool ok = false;
    // A single point in the range gives a level line through it, none gives zero; both still
    // report failure.
    if (n < 2) {
        slope = 0;
        C = n == 1 ? sy : 0;
    } else {
        // Normal equations for slope and C. The points (0, 1) and (1, 3) in the range give slope +
        // C = 3 and slope + 2 C = 4, so slope is 2 and C is 1.
        const double r0[] = {se2, se};
        const double r1[] = {se, double(n)};
        const double* a[] = {r0, r1};
        const double b[] = {sey, sy};
        double x[2];
        ok = solve(2, a, b, x) == 0;
        slope = x[0];
        C = x[1];
    }
    // The model reads the members, so this has to follow the assignment of slope and C.
    std::tie(rms, nUsed) = residual(s, from, to, false, [this](double e) { return C + slope * e; });
    return ok;
}

bool VictLine::fitVictoreen(const Spectrum& s)
{
    if (s.points.size() < 4)
        return false;
    int n = 0;
    double s3 = 0, s4 = 0, s6 = 0, s7 = 0, s8 = 0, sy = 0, sy3 = 0, sy4 = 0;
    forFitPoints(s, from, to, [&](double e, double y) {
        const double l = hcEvA / e;
        const double l3 = l * l * l;
        const double l4 = l3 * l;
        n++;
        s3 += l3;
        s4 += l4;
        s6 += l3 * l3;
        s7 += l3 * l4;
        s8 += l4 * l4;
        sy += y;
        sy3 += y * l3;
        sy4 += y * l4;
    });
    // Normal equations with the unknowns in the order C, A, B; sN is the sum of l to the power N.
    const double r0[] = {double(n), s3, s4};
    const double r1[] = {s3, s6, s7};
    const double r2[] = {s4, s7, s8};
    const double* a[] = {r0, r1, r2};
    const double b[] = {sy, sy3, sy4};
    double x[3];
    const bool ok = solve(3, a, b, x) == 0;
    C = x[0];
    A = x[1];
    B = x[2];
    std::tie(rms, nUsed) = residual(s, from, to, true, [this](double e) { return formula(e); });
    return ok;
}

double VictLine::value(double e) const
{
    // The ends of the range themselves still use the formula; the bridge takes over strictly
    // beyond them.
    if (correctionOn && (correctionAbove ? e > to : e < from)) {
        if (correctionKind == 2)
            return Spectrum::value(e);
        return k3 * e * e * e + k2 * e * e + k1 * e + k0;
    }
    return formula(e);
}

double VictLine::formula(double e) const
{
    if (isStraight())
        return C + slope * e;
    const double l = hcEvA / e;
    return C + A * l * l * l + B * l * l * l * l;
}

void VictLine::sampleBezier(const QList<QPointF>& control)
{
    controlPoints = control;
    // The samples go into this object's own point list, which Spectrum::value interpolates, so
    // whatever points it held before are lost.
    clear();
    // t accumulates by 0.01 while below 1: 100 samples, P3 itself is not one.
    for (double t = 0; t < 1; t += 0.01) {
        const QPointF p = bezier(control, t);
        addPoint(p.x(), p.y());
    }
}

// Builds a Bezier bridge from this line at its own end c to just short of post's line at post's
// end d. It requires post to be less steep; otherwise the bridge stays off and value keeps to the
// formula.
void VictLine::genCorrectedInPost(const VictLine& post)
{
    if (correctionKind != 2) {
        genCubicInPost(post);
        return;
    }
    correctionOn = false;
    if (!isStraight() || !(post.slope < slope))
        return;
    const double c = to;
    const double d = post.to;
    auto yP = [this](double x) { return C + slope * x; };
    auto yQ = [&post](double x) { return post.formula(x); };
    // With slopes 2 and 0, a gap of 4 and d - c = 10, the lines cross 2 beyond c, so l = 4 / (2 *
    // 2 * 10) = 0.1.
    const double gap = yQ(c) - yP(c);
    // Half the distance from c to the crossing, relative to d - c.
    const double l = gap / (2 * (slope - post.slope) * (d - c));
    // Written as a negation so that a NaN, from 0 / 0 when the range is empty, is refused as well.
    if (!(l <= 1))
        return;
    // The inner control points lie a distance m from the ends along the two slopes, which makes
    // the bridge start with this line's slope and finish with post's.
    const double m = 0.1 * l * (d - c);
    const QPointF p0(c, yP(c));
    const QPointF p1(c + m, yP(c) + slope * m);
    const QPointF p3(d, yQ(d) - 0.5 * l * gap);
    const QPointF p2(d - m, p3.y() - post.slope * m);
    sampleBezier({p0, p1, p2, p3});
    correctionOn = true;
    correctionAbove = true;
}

void VictLine::genCorrectedInPre(const VictLine& pre)
{
    if (correctionKind != 2) {
        genCubicInPre(pre);
        return;
    }
    correctionOn = false;
    if (!isStraight() || !(slope > pre.slope))
        return;
    const double c = pre.from;
    const double e = from;
    auto yQ = [this](double x) { return C + slope * x; };
    auto yP = [&pre](double x) { return pre.formula(x); };
    // The abscissa where the two lines meet. For c = 0, e = 10 and a crossing at 6, l becomes 0.5
    // * (6 - 10) / (0 - 10) = 0.2.
    const double xc = c - (yQ(c) - yP(c)) / (slope - pre.slope);
    const double l = 0.5 * (xc - e) / (c - e);
    if (!(l <= 1))
        return;
    const double m = 0.1 * l * (e - c);
    // The start is lifted off pre's line by a share of the gap at e, while the other end lies
    // exactly on this line.
    const QPointF p0(c, yP(c) + 0.5 * l * (yQ(e) - yP(e)));
    const QPointF p1(c + m, p0.y() + pre.slope * m);
    const QPointF p2(e - m, yQ(e) - slope * m);
    const QPointF p3(e, yQ(e));
    sampleBezier({p0, p1, p2, p3});
    correctionOn = true;
    correctionAbove = false;
}

void VictLine::genCubicInPost(const VictLine& post)
{
    correctionOn = false;
    if (!isStraight() || !(post.slope < slope))
        return;
    const double d = to;
    const double e = post.to;
    auto yP = [this](double x) { return C + slope * x; };
    auto yQ = [&post](double x) { return post.formula(x); };
    // The crossing of the two lines, found from their gap at d.
    const double xc = d - (yQ(d) - yP(d)) / (post.slope - slope);
    double s, v;
    if (e > xc) {
        // tau is the crossing's relative position between d and e. With d = 0, e = 10, slopes 2
        // and 0 and a gap of 8, the crossing is at 4 and tau is 0.4; the end slope is then 0.8 and
        // the end value lies 3.2 below post's line.
        const double tau = (xc - d) / (e - d);
        s = post.slope * (1 - tau) + slope * tau;
        v = yQ(e) - (yQ(d) - yP(d)) * tau;
    } else {
        s = post.slope;
        // The crossing is not before e, so the end value is halfway between this line at e and
        // this line's value at d raised by post's increase from d to e.
        v = (yQ(e) - yQ(d) + yP(e) + yP(d)) / 2;
    }
    if (solveCubic(d, slope, yP(d), e, s, v, true))
        correctionAbove = true;
}

void VictLine::genCubicInPre(const VictLine& pre)
{
    correctionOn = false;
    if (!isStraight() || !(slope > pre.slope))
        return;
    double d = pre.from;
    const double f = from;
    auto yQ = [this](double x) { return C + slope * x; };
    auto yP = [&pre](double x) { return pre.formula(x); };
    const double xc = f - (yQ(f) - yP(f)) / (slope - pre.slope);
    double v;
    if (d < xc) {
        // Moves the start as far below pre.from as f is above it: 100 with f = 160 becomes 40. It
        // has to happen before v is taken, which belongs to the new start.
        d = 2 * d - f;
        v = yP(d);
    } else {
        v = (yP(d) + yQ(d) + yQ(f) - yP(f)) / 2;
    }
    // value uses the cubic for every energy below from, also for those below d.
    if (solveCubic(d, pre.slope, v, f, slope, yQ(f), false))
        correctionAbove = false;
}

// The cubic with the given slopes and values at d and e; switches the bridge on
// when the system could be solved.
bool VictLine::solveCubic(double d, double slopeD, double valueD, double e, double slopeE, double valueE,
                          bool reportFailures)
{
    // The first two rows set the derivative at d and e, the last two the value, for the unknowns
    // k3 to k0. Slopes 0 and values 0 and 1 at d = 0 and e = 1 give -2, 3, 0, 0.
    const double r0[] = {3 * d * d, 2 * d, 1, 0};
    const double r1[] = {3 * e * e, 2 * e, 1, 0};
    const double r2[] = {d * d * d, d * d, d, 1};
    const double r3[] = {e * e * e, e * e, e, 1};
    const double* a[] = {r0, r1, r2, r3};
    const double b[] = {slopeD, slopeE, valueD, valueE};
    double x[4];
    const int failed = solve(4, a, b, x);
    if (failed != 0) {
        if (reportFailures) {
            static const char* const messages[] = {
                "make  LU (2) false in VictLine genCorrectedInPost",
                "solve LV (2) false in VictLine genCorrectedInPost",
                "solve UV (2) false in VictLine genCorrectedInPost",
            };
            qDebug("%s", messages[failed - 1]);
        }
        // The old k values stay, and so does correctionOn, which the callers have cleared
        // beforehand.
        return false;
    }
    k3 = x[0];
    k2 = x[1];
    k1 = x[2];
    k0 = x[3];
    correctionOn = true;
    return true;
}

QList<double> VictLine::coefficients() const
{
    // Each kind of fit writes only its own coefficients: a straight one leaves A and B as they
    // were, the other leaves slope.
    return {C, slope, A, B};
}

bool VictLine::crossing(const VictLine& other, double a, double b) const
{
    if (!isStraight() || !other.isStraight())
        return false;
    // Parallel lines have no single crossing; they count as crossing only when they are the same
    // line.
    if (slope == other.slope)
        return C == other.C;
    // C of 0 and 4 with slopes 2 and 0 meet at x = 2. Both a and b belong to the interval, and a
    // must not exceed b.
    const double x = -(C - other.C) / (slope - other.slope);
    return x >= a && x <= b;
}
