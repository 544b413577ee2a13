#pragma once
// Display units and the program's physical constants.
#include <QList>
#include <QObject>
#include <QString>

struct UnitFormat {
    QString name;
    QString format; // printf-style number format
};

// "eV", "keV", "A" and "deg" with their number formats.
extern const QList<UnitFormat> unitFormats;

// Physical constants in SI units, and h c and hbar^2 / 2 me in eV (keV) and
// Angstrom. This h c is the one of the Victoreen fits and the angle-scan
// reader; the pink-scan calibration uses its own, slightly different value.
class Units : public QObject {
    Q_OBJECT
public:
    explicit Units(QObject* parent = nullptr);

    double dSi111 = 3.1355316; // Si(111) lattice spacing, Angstrom
    double pi = 3.141592653589793;
    double c = 299792458;       // m/s
    double hbar = 1.05457266e-34; // J s
    double h = 2 * pi * hbar;   // J s
    double e = 1.60217733e-19;  // C
    double me = 9.10938356e-31; // kg
    double eps0 = 8.85418782e-12; // F/m
    double hcEvA = h * c / e * 1e10; // 12398.424360742056
    double hcKevA = hcEvA / 1000;
    double hb2mEvA2 = hbar * hbar / (2 * me) / e * 1e20; // 3.809986606798852
    double hb2mKevA2 = hb2mEvA2 / 1000;
    double d = 3.13553; // current crystal spacing, Angstrom

public slots:
    void setD(double d);
};

extern Units gUnits;
