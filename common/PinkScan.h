#pragma once
// A pink scan: a signal over the crystal stage angle, read from a two-column
// text file, with its first and second derivatives and the peaks of the first
// derivative; and the pink difference file written from it.
//
// Scan file: "# Unit/Pulse u" sets the multiplier of the x values of the data
// lines that follow (1 at the start); other lines starting with "#" and blank
// lines are comments; any other line whose first two items are numbers is a
// point (x * u, y), further items ignored.
#include <QList>
#include <QString>

#include <limits>

struct PinkScan {
    QList<double> x, y, d1, d2;
    // Ranges of x, y and d1; (largest double, its negative) for no point.
    double xMin = std::numeric_limits<double>::max();
    double xMax = -std::numeric_limits<double>::max();
    double yMin = std::numeric_limits<double>::max();
    double yMax = -std::numeric_limits<double>::max();
    double d1Min = std::numeric_limits<double>::max();
    double d1Max = -std::numeric_limits<double>::max();
    QList<double> peakAngles, peakValues;

    bool isEmpty() const { return x.isEmpty(); }
};

// Reads the file into scan with its derivatives and peaks. A file that cannot
// be opened, holds fewer than 3 points, or has two points whose neighbours
// share an x (the derivative divides by their distance) is refused with a
// debug line and leaves scan as it was.
bool readPinkScan(const QString& path, PinkScan& scan);

// Derivatives at every point over its neighbours, the first point's left
// neighbour being the last point and the last point's right neighbour the
// first; peaks are the points whose first derivative is strictly above both
// neighbours' and above half the largest. False, with a debug line naming
// source, when there are fewer than 3 points or a derivative is not finite;
// scan is then unchanged.
bool derivePinkScan(PinkScan& scan, const QString& source = QString());

// Inserts a peak at angle before the first larger angle, with the largest
// first derivative as its value; an ascending list stays ascending.
void addPinkScanPeak(PinkScan& scan, double angle);

// "# peak i : angle<tab>value" per peak, then "x<tab>y<tab>d1<tab>d2" per
// point, numbers with 6 significant digits. False, with a debug line, when
// the file cannot be written; a failed write leaves no partial file.
bool writePinkDiff(const QString& path, const PinkScan& scan);
