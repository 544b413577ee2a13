#pragma once
// A pre-edge or post-edge line of an XAFS spectrum: a straight line C + slope E
// or a Victoreen curve C + A L^3 + B L^4 (L = hc / E, the wavelength in
// Angstrom), fitted by least squares over an energy window, with an optional
// bridge that keeps it from running through the line on the other side of the
// edge. The base series holds the sampled Bezier bridge. Energies in eV.
#include "xafs/Spectrum.h"

#include <QList>
#include <QPointF>

class VictLine : public Spectrum {
public:
    VictLine();

    // mode non-zero: straight line; 0: Victoreen curve. Fits the points of s
    // whose effective abscissa lies in the window; switches the bridge off.
    bool fitLine(const Spectrum& s, double from, double to, int mode);
    // The line with its bridge where the bridge is on.
    double value(double e) const;
    // The line's own formula, without the bridge.
    double formula(double e) const;
    // On the pre-edge line: the bridge above its window towards the post-edge line.
    void genCorrectedInPost(const VictLine& post);
    // On the post-edge line: the bridge below its window towards the pre-edge line.
    void genCorrectedInPre(const VictLine& pre);
    // [C, slope, A, B]
    QList<double> coefficients() const;
    // Whether two straight lines cross inside [a, b] (or coincide when parallel).
    bool crossing(const VictLine& other, double a, double b) const;

    bool fitOk = false;
    double hcEvA; // eV Angstrom, from Units
    int mode = 1;
    double C = 0;
    double A = 0;
    double B = 0;
    double slope = 0;
    double rms = 0;
    int nUsed = 0;
    double from = 0;
    double to = 0;
    int correctionKind = 2; // 2: sampled Bezier bridge; otherwise a cubic
    bool correctionOn = false;
    bool correctionAbove = true;
    double k3 = 0;
    double k2 = 0;
    double k1 = 0;
    double k0 = 0;
    QList<QPointF> controlPoints;

private:
    bool isStraight() const { return mode != 0; }
    bool fitStraight(const Spectrum& s);
    bool fitVictoreen(const Spectrum& s);
    void sampleBezier(const QList<QPointF>& control);
    void genCubicInPost(const VictLine& post);
    void genCubicInPre(const VictLine& pre);
    bool solveCubic(double d, double slopeD, double valueD, double e, double slopeE, double valueE, bool reportFailures);
};
