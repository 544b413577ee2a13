/*
 * Reads a spectrum from an angle scan or a column text and derives its edge normalisation. Both
 * readers collect rows, bring them into rising energy and only then add them as points. normalize
 * is a separate, later call: it smooths, takes the steepest rise as a first edge, fits the two
 * lines around it, refines the edge to the half-height crossing and fills the normalised curves.
 * Its order is fixed, because each step reads the smoothed curve, pre, post, midx or dMut as the
 * steps before left them.
 */
#include "xafs/XafsSpectrum.h"

#include "TextUtils.h"
#include "Units.h"

#include <QDebug>
#include <QFile>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <cmath>

namespace {

// Default crystal spacing of angle scans, Angstrom.
constexpr double defaultD = 3.13553;

struct ScanPoint {
    double e, mu, i0, i;
};

// Scans recorded with rising angle give falling energies; the fits expect rising ones.
void makeRising(QList<ScanPoint>& rows)
{
    // Only the two end energies are compared and the list is reversed as a whole, not sorted.
    if (rows.size() >= 2 && rows.first().e > rows.last().e)
        std::reverse(rows.begin(), rows.end());
}

// value is overwritten even when the text is rejected, so test the result first; read9809 reads
// "D=" into a scratch variable for this reason.
bool readFinite(const QString& text, double& value)
{
    bool ok = false;
    value = finiteNumber(text, &ok);
    return ok;
}

QStringList itemsOf(const QString& line)
{
    // A blank line gives one empty item, so items[0] exists for every line.
    return line.simplified().split(' ');
}

} // namespace

XafsSpectrum::XafsSpectrum()
    : hcEvA(gUnits.hcEvA)
{
}

bool XafsSpectrum::load(const QString& fileName)
{
    return fileKind(fileName) == 0 ? read9809(fileName) : readText(fileName);
}

int XafsSpectrum::fileKind(const QString& fileName)
{
    QFile file(fileName);
    // An unopenable file counts as text, so load goes on to readText, whose own failed open logs
    // the name and returns false.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return 1;
    QTextStream in(&file);
    return is9809(in) ? 0 : 1;
}

bool XafsSpectrum::is9809(QTextStream& in)
{
    in.seek(0);
    return in.readLine().simplified().startsWith("9809");
}

bool XafsSpectrum::read9809(const QString& fileName)
{
    clear();
    i0Series.clear();
    iSeries.clear();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qDebug().noquote() << QString("Cannot open [%1]").arg(fileName);
        return false;
    }
    QTextStream in(&file);
    double d = defaultD;
    bool data = false;
    QList<ScanPoint> rows;
    while (!in.atEnd()) {
        const QStringList items = itemsOf(in.readLine());
        if (!data) {
            // The line starting with "Offset" ends the header but is itself still searched for
            // "D="; data rows begin on the next line.
            data = items[0] == "Offset";
            // "D=" stands apart from its value; the last one wins.
            for (int k = 0; k + 1 < items.size(); k++) {
                double v;
                if (items[k] == "D=" && readFinite(items[k + 1], v) && v > 0)
                    d = v;
            }
            continue;
        }
        double theta, i0, i;
        if (items.size() < 5 || !readFinite(items[1], theta) || !readFinite(items[3], i0)
            || !readFinite(items[4], i))
            continue;
        // Bragg's law; theta in degrees.
        const double e = hcEvA / (2 * d * std::sin(theta * gUnits.pi / 180));
        // The product is positive only when both readings are non-zero and of the same sign, which
        // keeps the logarithm's argument positive; otherwise mu is set to 1. Example: i0 = 1000, i
        // = 100 gives ln 10 = 2.303.
        const double mu = i0 * i > 0 ? std::log(i0 / i) : 1;
        // theta = 0 makes the sine 0 and e infinite. Such a row is dropped before it reaches the
        // list, so the points, i0Series and iSeries receive the same rows.
        if (!std::isfinite(e) || !std::isfinite(mu))
            continue;
        rows.append({e, mu, i0, i});
    }
    makeRising(rows);
    for (const ScanPoint& r : rows) {
        addPoint(r.e, r.mu);
        i0Series.addPoint(r.e, r.i0);
        iSeries.addPoint(r.e, r.i);
    }
    return true;
}

bool XafsSpectrum::readText(const QString& fileName)
{
    clear();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qDebug().noquote() << QString("Cannot open [%1]").arg(fileName);
        return false;
    }
    QTextStream in(&file);
    QList<ScanPoint> rows;
    while (!in.atEnd()) {
        const QStringList items = itemsOf(in.readLine());
        double e, mu;
        // Column titles without "#" ("energy mu") are not points.
        if (items.size() < 2 || items[0].startsWith('#') || !readFinite(items[0], e)
            || !readFinite(items[1], mu))
            continue;
        rows.append({e, mu, 0, 0});
    }
    makeRising(rows);
    for (const ScanPoint& r : rows)
        addPoint(r.e, r.mu);
    if (points.isEmpty()) {
        qDebug().noquote() << QString("No spectrum points in [%1]").arg(fileName);
        return false;
    }
    return true;
}

bool XafsSpectrum::normalize(int mode)
{
    // Fits that cannot run would leave the lines of a previous spectrum behind.
    if (points.size() < pointsNeeded(mode)) {
        clearNormalization();
        return false;
    }
    // edgeEstimate and halfHeightEdge both work on the smoothed curve, so it has to be made first.
    smooth(2);
    const double e0 = edgeEstimate();
    // Stored before the refinement because halfHeightEdge returns midx when it finds no usable
    // crossing.
    midx = e0;
    fitLines(e0, mode);
    fraction = 0.5;
    midx = halfHeightEdge(fraction);
    // Taken at the refined edge, and before fillNormalizedSeries, which divides by it.
    dMut = post.value(midx) - pre.value(midx);
    fillNormalizedSeries();
    return true;
}

void XafsSpectrum::clearNormalization()
{
    smoothed.clear();
    pre = VictLine();
    post = VictLine();
    for (Spectrum* s : {&jumpNormPost, &gapNormPost, &jumpNorm, &dnpbSeries})
        s->clear();
    midx = 0;
    dMut = 0;
    fraction = 0;
}

double XafsSpectrum::edgeEstimate() const
{
    if (points.isEmpty())
        return 0;
    const int n = int(std::min(points.size(), smoothed.size()));
    int c = 0;
    double largest = 0;
    // Smoothed values 0, 1, 4, 5 rise by 1, 3, 1, so c = 1, the point before the step of 3. Of
    // equal rises the first wins; a curve that never rises leaves c at the first point.
    for (int k = 0; k + 1 < n; k++) {
        const double rise = smoothed[k + 1] - smoothed[k];
        if (rise > largest) {
            largest = rise;
            c = k;
        }
    }
    return effectiveX(c);
}

bool XafsSpectrum::fitLines(double e0, int mode)
{
    if (points.isEmpty())
        return false;
    // The windows' upper ends are excluded: the pre-edge line takes the points
    // below e0 + preTo, the post-edge line those from e0 + postFrom to the last but one.
    const bool preOk = pre.fitLine(*this, effectiveX(0), e0 + preTo, mode);
    const bool postOk = post.fitLine(*this, e0 + postFrom, effectiveX(int(points.size()) - 1), mode);
    const double gap = post.value(e0) - pre.value(e0);
    if (gap < 0) {
        // Move the lines toward each other, leaving post 0.1 |gap| above pre at e0.
        const double shift = 0.55 * -gap;
        // Changing C moves a whole line without altering its shape. Example: gap = -2 gives shift
        // = 1.1, and the new gap is -2 + 2.2 = 0.2.
        pre.C -= shift;
        post.C += shift;
    }
    // The bridges run towards the other line, so they are built only after a shift has settled
    // both.
    pre.genCorrectedInPost(post);
    post.genCorrectedInPre(pre);
    return preOk && postOk;
}

double XafsSpectrum::halfHeightEdge(double f) const
{
    const int count = int(points.size());
    int a = -1;
    double largest = 0;
    for (int i = 1; i + 1 < count; i++) {
        const double x = effectiveX(i);
        const double p = pre.value(x);
        const double level = p + f * (post.value(x) - p);
        const double below = smoothedValue(effectiveX(i - 1));
        const double above = smoothedValue(effectiveX(i + 1));
        // A candidate needs its neighbours on either side of the level, rising; among several the
        // largest rise across the neighbours wins.
        if (below < level && level < above && (a < 0 || above - below > largest)) {
            a = i;
            largest = above - below;
        }
    }
    if (a < 0)
        return midx;
    // Positive while the curve lies under the middle of the two lines, zero where it crosses it.
    auto midGap = [this](double x) { return (pre.value(x) + post.value(x)) / 2 - smoothedValue(x); };
    const double d = effectiveX(a - 1);
    const double l = effectiveX(a);
    const double u = effectiveX(a + 1);
    const double gd = midGap(d);
    const double gl = midGap(l);
    const double gu = midGap(u);
    // Equal values would put a zero in a denominator below.
    if (gd == gl || gl == gu || gd == gu)
        return midx;
    // Each c is where a straight line through two of the three gaps reaches zero; the edge is
    // their mean. Example: d, l, u = 100, 101, 102 with gaps 0.4, 0.1, -0.6 give 101.333, 101.143
    // and 100.8, so 101.092.
    const double c1 = d + (l - d) * gd / (gd - gl);
    const double c2 = l + (u - l) * gl / (gl - gu);
    const double c3 = d + (u - d) * gd / (gd - gu);
    return (c1 + c2 + c3) / 3;
}

void XafsSpectrum::fillNormalizedSeries()
{
    for (Spectrum* s : {&jumpNormPost, &gapNormPost, &jumpNorm, &dnpbSeries})
        s->clear();
    const int count = int(points.size());
    for (int k = 0; k < count; k++) {
        const double e = effectiveX(k);
        const double mu = points[k].y();
        const double p = pre.value(e);
        const double q = post.value(e);
        // dMut is one number for the whole curve, while q - p follows the lines from point to
        // point. Example: mu = 0.8, p = 0.2, q = 1.2, dMut = 0.8 give -0.5, -0.4, 0.5 and 0.6 in
        // the order below.
        jumpNormPost.addPoint(e, (mu - q) / dMut);
        gapNormPost.addPoint(e, (mu - q) / (q - p));
        jumpNorm.addPoint(e, (mu - q) / dMut + 1);
        dnpbSeries.addPoint(e, (mu - p) / (q - p));
    }
}

double XafsSpectrum::doubleNormalizedPreBase(double e) const
{
    // A NaN is only logged; the lookup still runs with it.
    if (std::isnan(e))
        qDebug("nan EeV in XafsSpectrum::doubleNormalizedPreBase");
    return dnpbSeries.value(e);
}
