#pragma once
// An absorption spectrum mu(E) read from a file (E in eV) with its edge
// normalisation: edge position, pre- and post-edge lines, edge jump and the
// normalised curves derived from them.
#include "xafs/Spectrum.h"
#include "xafs/VictLine.h"

#include <QString>

class QTextStream;

class XafsSpectrum : public Spectrum {
public:
    XafsSpectrum();

    // Reads an angle scan or a two-column file (by the first line); does not normalise.
    bool load(const QString& fileName);
    // 0 for an angle scan, 1 for anything else (also for a file that cannot be opened).
    static int fileKind(const QString& fileName);
    static bool is9809(QTextStream& in);
    bool read9809(const QString& fileName);
    bool readText(const QString& fileName);

    // mode non-zero: straight pre- and post-edge lines; 0: Victoreen curves.
    // With fewer points than the line fits need, everything derived is
    // cleared instead (the curve then samples 0) and the result is false.
    bool normalize(int mode);
    // The fewest points the line fits of this mode work on.
    static int pointsNeeded(int mode) { return mode != 0 ? 3 : 4; }
    // Drops the lines, the edge and the normalised curves; the points stay.
    void clearNormalization();
    // The point before the largest rise of the smoothed curve, as an effective abscissa.
    double edgeEstimate() const;
    bool fitLines(double e0, int mode);
    // Where the smoothed curve crosses the mid-level between the lines. Falls
    // back to midx (during normalisation the first edge estimate) when no point
    // qualifies or the crossing cannot be computed.
    double halfHeightEdge(double f) const;
    // The double-normalised curve at e (no shift applied here).
    double doubleNormalizedPreBase(double e) const;

    double hcEvA; // eV Angstrom, from Units
    VictLine pre;
    VictLine post;
    // Ends of the fit windows, relative to the edge energy (eV).
    double preTo = -10;
    double postFrom = 10;
    Spectrum i0Series;
    Spectrum iSeries;
    Spectrum jumpNormPost; // (mu - post) / dMut
    Spectrum gapNormPost;  // (mu - post) / (post - pre)
    Spectrum jumpNorm;     // (mu - post) / dMut + 1
    Spectrum dnpbSeries;   // (mu - pre) / (post - pre)
    double energyShift = 0; // the owner's dE, eV
    double midx = 0;        // edge position, eV
    double dMut = 0;        // edge jump at midx
    double fraction = 0;

private:
    void fillNormalizedSeries();
};
