#pragma once
// The pink-scan window: a scan over the monochromator stage angle is
// calibrated to X-ray energies by Bragg's law from the atom's absorption edge,
// the crystal and the stage angle at which the edge is seen. Every number it
// shows is rounded to 6 significant digits and read back from its text.
#include "ui_PinkScanDisp.h"
#include "xafs/AbsEdges.h"

#include <QFrame>
#include <QList>

class LcfACtrl;
class MouseC;
class QPainter;
struct PinkScanCond;

class PinkScanDisp : public QFrame, public Ui_PinkScanDisp {
    Q_OBJECT
public:
    explicit PinkScanDisp(QWidget* parent = nullptr);
    ~PinkScanDisp() override;

    double stageAngle() const;
    double currentDeg() const;
    void setCurrentDeg(double deg);
    double absEdgeEnergy() const; // eV
    double edgeBraggAngle() const; // degrees
    void setAngle(double deg);
    // Makes the first core item whose text or data equals core current.
    void setCore(const QString& core);
    void setConditions(const PinkScanCond& c);
    void setPeaks(const QList<double>& angles, const QList<double>& values);
    // The energy of the n-th checked row (from 0), of the last checked one
    // when fewer are checked, 0 when none is.
    double peakEnergy(int n) const;
    // Row i takes peakEnergy(i). Without a checked peak (no scan yet) the rows
    // keep what they hold, so typed energies survive a recalculation.
    void copyEnergiesTo(const QList<LcfACtrl*>& rows) const;

    MouseC* mouse;
    AbsEdges rows;

signals:
    void drawImage1(QPainter* p);
    void drawImage2(QPainter* p);
    void mMoved();
    void mPressed();
    void mReleased();
    void wMoved(int step);
    void updatedEnergy();
    void askAddPeak();
    void closing();

public slots:
    void setAbsEnergy();
    void setStageAngle(double deg);
    void recalc();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    double crystalSpacing() const; // Angstrom; 0 without a crystal
    QStringList checkedEnergyTexts() const;
};
