/*
 * Reads a two-column scan, derives its first and second derivatives, finds the peaks of the first
 * one, and writes the result as text. Reading ends in derivePinkScan, so a scan that was read
 * successfully already has its derivatives and peaks. Peak angles and peak values are parallel
 * lists, and adding a peak by hand must keep them so. Failures are logged and reported by
 * returning false.
 */
#include "PinkScan.h"

#include "TextUtils.h"

#include <QDebug>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

#include <algorithm>
#include <cmath>

namespace {

const QString unitKey = QStringLiteral("# Unit/Pulse");

// The point of a data line: its first two items, both numbers.
bool readPoint(const QString& line, double u, double& x, double& y)
{
    QString first, second;
    const QString rest = takeItem(line, first);
    takeItem(rest, second);
    bool okX = false, okY = false;
    x = finiteNumber(first, &okX) * u;
    y = finiteNumber(second, &okY);
    // Two finite factors can still overflow when multiplied, so the scaled x is checked again.
    return okX && okY && std::isfinite(x);
}

} // namespace

bool derivePinkScan(PinkScan& scan, const QString& source)
{
    const qsizetype n = scan.x.size();
    if (n < 3) {
        qDebug().noquote() << "Pink scan needs at least 3 points:" << n << source;
        return false;
    }
    const QList<double>& x = scan.x;
    const QList<double>& y = scan.y;
    QList<double> d1(n), d2(n);
    double d1Min = std::numeric_limits<double>::max(), d1Max = -d1Min;
    for (qsizetype i = 0; i < n; ++i) {
        // Indices wrap round, so the first and last points count each other as neighbours.
        const qsizetype lo = (i + n - 1) % n, hi = (i + 1) % n;
        if (x[hi] - x[lo] == 0) {
            qDebug().noquote() << "Pink scan has the same x on both sides of point" << i << source;
            return false;
        }
        // h is half the distance between the two neighbours, which treats the point as lying
        // midway. For x 0, 1, 2 and y 0, 1, 4 the middle point has h = 1, first derivative 4 / 2 =
        // 2 and second derivative 4 - 2 + 0 = 2.
        const double h = (x[hi] - x[lo]) * 0.5;
        d1[i] = (y[hi] - y[lo]) / (h + h);
        d2[i] = (y[hi] - 2 * y[i] + y[lo]) / (h * h);
        if (!std::isfinite(d1[i]) || !std::isfinite(d2[i])) {
            qDebug().noquote() << "Pink scan derivative is not finite at point" << i << source;
            return false;
        }
        d1Min = std::min(d1Min, d1[i]);
        d1Max = std::max(d1Max, d1[i]);
    }
    QList<double> angles, values;
    for (qsizetype i = 0; i < n; ++i) {
        const double v = d1[i];
        // A peak must exceed both neighbours strictly, so a flat top of equal values yields none.
        // It must also exceed half the largest derivative, which no point does when that maximum
        // is zero or negative.
        if (d1[(i + 1) % n] < v && d1[(i + n - 1) % n] < v && v > 0.5 * d1Max) {
            angles << x[i];
            values << v;
        }
    }
    // Results are stored only after every point has passed, so a failed call leaves the scan as it
    // was.
    scan.d1 = d1;
    scan.d2 = d2;
    scan.d1Min = d1Min;
    scan.d1Max = d1Max;
    scan.peakAngles = angles;
    scan.peakValues = values;
    return true;
}

bool readPinkScan(const QString& path, PinkScan& scan)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qDebug().noquote() << "Can't open pink scan file" << path;
        return false;
    }
    // Points are gathered in a local scan, so the caller's scan is unchanged when reading or
    // deriving fails.
    PinkScan read;
    double u = 1;
    QTextStream in(&file);
    QString line;
    while (in.readLineInto(&line)) {
        QStringList items;
        // The key itself begins with "#", so it is looked for before comment lines are skipped.
        // The factor scales x only, and only for lines after it; until then it is 1.
        if (takeItemsAfterKey(line, items, 1, unitKey)) {
            u = finiteNumber(items[0]);
            continue;
        }
        if (isCommentLine(line))
            continue;
        double x = 0, y = 0;
        if (!readPoint(line, u, x, y))
            continue;
        read.x << x;
        read.y << y;
        read.xMin = std::min(read.xMin, x);
        read.xMax = std::max(read.xMax, x);
        read.yMin = std::min(read.yMin, y);
        read.yMax = std::max(read.yMax, y);
    }
    if (!derivePinkScan(read, path))
        return false;
    scan = read;
    return true;
}

void addPinkScanPeak(PinkScan& scan, double angle)
{
    // The search needs peakAngles in ascending order and places a new angle after equal ones.
    const auto at = std::upper_bound(scan.peakAngles.begin(), scan.peakAngles.end(), angle);
    const qsizetype pos = at - scan.peakAngles.begin();
    scan.peakAngles.insert(pos, angle);
    // The added peak has no measured height, so it gets the largest derivative, at the same index
    // as its angle.
    scan.peakValues.insert(pos, scan.d1Max);
}

bool writePinkDiff(const QString& path, const PinkScan& scan)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        qDebug().noquote() << "Can't write pink diff file" << path;
        return false;
    }
    QTextStream out(&file);
    for (qsizetype i = 0; i < scan.peakAngles.size() && i < scan.peakValues.size(); ++i)
        out << "# peak " << i << " : " << scan.peakAngles[i] << '\t' << scan.peakValues[i] << '\n';
    // value(i) gives 0 where a derivative list is shorter than x, so a scan not yet derived can
    // still be written.
    for (qsizetype i = 0; i < scan.x.size(); ++i)
        out << scan.x[i] << '\t' << scan.y[i] << '\t' << scan.d1.value(i) << '\t' << scan.d2.value(i)
            << '\n';
    // Buffered text must reach the file before the status is checked. QSaveFile replaces the
    // target only on commit, so a failed write keeps an existing file intact.
    out.flush();
    if (out.status() != QTextStream::Ok || !file.commit()) {
        qDebug().noquote() << "Can't write pink diff file" << path;
        return false;
    }
    return true;
}
