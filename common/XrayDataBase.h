#pragma once
// The program-wide X-ray element table: edges, Victoreen coefficients,
// emission lines and fluorescence yields per element.
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

struct EdgeRecord {
    QString edge;
    double energy = -1; // keV
    QString label;      // "<symbol> <edge>"
};

struct YieldRecord {
    QString edge;
    double w = -1;
};

struct LineRecord {
    QString line;
    QString edge;
    double energy = -1; // keV
    double rate = -1;   // relative rate of the line within its edge
};

struct ElementRecord {
    // K, L1, L2, L3 and M1; the keyed lists have a slot for each although no
    // edge name leads to the fifth.
    static constexpr int EdgeCount = 5;
    // Ka2, Ka1, Kb, La2, La1, Lb1, Lb2.
    static constexpr int LineCount = 7;

    QString symbol;
    int Z = -1;
    double weight = -1;
    double edgeEnergy[EdgeCount] = {-1, -1, -1, -1, -1}; // keV
    double coefC[EdgeCount] = {-1, -1, -1, -1, -1};
    double coefD[EdgeCount] = {-1, -1, -1, -1, -1};
    double lineEnergy[LineCount] = {-1, -1, -1, -1, -1, -1, -1}; // keV
    QList<EdgeRecord> edges = QList<EdgeRecord>(EdgeCount);
    QList<YieldRecord> yields = QList<YieldRecord>(EdgeCount);
    QList<QList<LineRecord>> lines = QList<QList<LineRecord>>(EdgeCount);
};

class XrayDataBase {
public:
    QMap<int, ElementRecord> byZ;
    QMap<QString, ElementRecord> bySymbol;
    QStringList edgeNames; // an edge's index here is its slot in the keyed lists

    // Reads a comma-separated element table; false when it cannot be opened.
    bool parseElementTable(const QString& path);
    // By symbol (case-sensitive), else by atomic number; unknown keys give the
    // empty record of Z 0 or, where even that is missing, a fresh record.
    ElementRecord element(const QString& key) const;
};

extern XrayDataBase gXrayDataBase;

// Named edges of gXrayDataBase within tolerance of energy (both in eV), by
// rising energy.
QList<EdgeRecord> findEdgesNear(double energy, double tolerance);
