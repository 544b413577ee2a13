#pragma once
// The LCF analysis window: a stack of images with their energies, reference
// spectra, a pink scan that calibrates the energies, the run that fits every
// box of the stack to the references, and the list of result maps.
#include "ui_LcfA.h"

#include "DataCtrls.h"
#include "PinkScan.h"
#include "pinkxafs/PinkScanCond.h"
#include "xafs/LCFReferences.h"
#include "xafs/LcfAArea.h"
#include "xafs/LcfACtrls.h"
#include "xafs/LcfASetup.h"
#include "xafs/LcfRun.h"
#include "xafs/PinkScanDisp.h"

#include <QFrame>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QString>

#include <memory>

class ChCoord;
class DataCtrl;
class LCFReference;
class LcfACtrl;
class MouseC;
class QPainter;
class SelectDirDialog;
class SelectLoadFileDialog;
class SelectSaveFileDialog;
struct LcfCond;

class LcfA : public QFrame, public Ui_LcfA {
    Q_OBJECT
public:
    explicit LcfA(QWidget* parent = nullptr);
    // A window deleted while a run is active ends that run with its notice.
    ~LcfA() override;

    void setName(const QString& n);
    // Adds an image with an energy row beside it, A-selected.
    void addDc(DataCtrl* dc);
    // Window and image-base sizes of the configuration ("LCFASize", "-lcfs";
    // "ImgBaseSize", "-ibs").
    void readSizes();
    void applySetup(const LcfASetup& s);
    void copyRefs(LCFReferences* src);
    void setPinkScanCond(const PinkScanCond& c, bool showOnLoad);
    void setLcfCond(const LcfCond& c);
    void emitSetup();

    // Box sizes and steps: 1 for a text that is no integer or below 2.
    int intRangeX() const;
    int intRangeY() const;
    int aStepX() const;
    int aStepY() const;
    // 0 for a text that is no finite number.
    double crRatioMin() const;
    double crRatioMax() const;
    double crDMutMin() const;
    double crDMutMax() const;
    // One decimal for x >= 0, "--" below.
    void showProgress(double x);

    QString name;
    MouseC* psMouse;
    ChCoord* psCoord;
    SelectLoadFileDialog* loadPinkScanDialog;
    SelectSaveFileDialog* savePinkDiffDialog;
    PinkScan scan;
    PinkScanDisp pinkScanDisp;
    bool dragging = false;
    QPushButton showButton;
    DataCtrls dcs;
    LcfACtrls lcfACtrls;
    LCFReferences refs;
    // Inputs of the current run, fixed at its start; rows deleted meanwhile
    // read as null.
    QList<QPointer<LcfACtrl>> selCtrls;
    QList<QPointer<LCFReference>> selRefs;
    LcfAArea area;
    bool applying = false;
    LcfASetup setup;
    DataCtrls results;
    int nRefs = 0;
    int nImgs = 0;
    QList<QList<double>> refTable;
    QList<double> energies;
    SelectDirDialog* saveDirDialog;

signals:
    void deleteMe();
    // Queued to this window; each step carries the number of its run, so a
    // step of a run stopped or replaced meanwhile does nothing.
    void askExecANext(int run);
    void askFinishExecA(int run);
    void newSetup(LcfASetup setup);
    // Exactly once for every run started: finished, stopped, refused or
    // ended by the window's deletion. That last notice comes from the
    // destructor: a receiver must not delete the window again.
    void analysisFinished();
    void lcfAnalysisFinished();

public slots:
    void saveDirSelected(QString dir);
    void setBaseName(QString baseName);
    void setSaveInEachDir(bool f);
    // Starts a run, or stops the active one.
    void execAnalysis();
    void saveResults();

private slots:
    void showImgBase(bool f);
    void pinkScanFileSelected(QString fname);
    void pinkScanFileSelected0(QString fname, bool showOnLoad);
    void savePinkDiff(QString fname);
    void drawPinkScan(QPainter* p);
    void updatedEnergy();
    void pinkScanMMoved();
    void pinkScanMPressed();
    void pinkScanMReleased();
    void pinkScanWMoved(int step);
    void askedAddPeak();
    LCFReference* addRef();
    void execANext(int run);
    void finishExecA(int run);
    void closeAnalysis();
    void setCRDMut();
    void setCRRatio();
    void closingPinkScanDisp();
    void sendNotice();

private:
    // Samples the references and takes the images of the run; false, with a
    // debug line, when a sampled value is not finite.
    bool prepareReferences(QList<LcfImage>& images);
    void stopRun();
    void noticeStoppedRun();
    void setColorRanges(const char* key, double min, double max);

    std::unique_ptr<LcfRun> run;
    int runNumber = 0;
    int stepDepth = 0;      // execANext calls on the stack (nested by yields)
    int heldNotices = 0;    // of runs stopped inside a step loop, sent when it unwinds
    int postedNotices = 0;  // queued, not yet delivered
};
