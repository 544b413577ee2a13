#pragma once
// The Pink-XAFS panel: the I1 list and the other inputs of a Pink-XAFS run,
// the setup files, and the stage machine that asks the main window for one
// stage per I1 file.
#include "ui_PXCtrl.h"

#include "FDGroup.h"
#include "FileDialogs.h"
#include "pinkxafs/PXCond.h"
#include "xafs/LCFReferences.h"

#include <QFrame>
#include <QString>
#include <QStringList>

class LCFReference;

class PXCtrl : public QFrame, public Ui_PXCtrl {
    Q_OBJECT
public:
    explicit PXCtrl(QWidget* parent = nullptr);
    ~PXCtrl() override;

    PXCond getPXCond();
    PinkScanCond getPinkScanCond();
    LcfCond getLcfCond();
    void setPXCond(const PXCond& c);
    void setPinkScanCond(const PinkScanCond& c);
    void setLcfCond(const LcfCond& c);

    bool isRunning() const { return running; }
    const LCFReferences& references() const { return refs; }

signals:
    void nextStage();
    void askLcf(PXCond pxCond);

private slots:
    void modeChanged(bool f);
    void i1FilesSelected(QStringList files);
    void clearI1Files();
    void setI1Current(int i);
    void setCtCurrent(int i);
    void currentI1Changed(int idx);
    void currentCtChanged(int idx);
    void i0FileSelected(QString file);
    void maskFileSelected(QString file);
    void i0CAFileSelected(QString file);
    void pinkScanFileSelected(QString file);
    void saveDirSelected(QString dir);
    void ctFilesSelected(QStringList files);
    void clearCtFiles();
    LCFReference* addRef();
    void execStart();
    void execNextStage();
    void finishedAllStages();
    void loadSetup(QString fname);
    void saveSetup(QString fname);

public slots:
    void show(bool f);
    void lcfAFinished();

private:
    void applyConfigDefaults();
    void showCARows(bool f);
    void setCore(const QString& core);
    void rebuildRefs(const QList<PXCondRef>& rows);

    FDGroup setupDialogs;
    SelectLoadFileDialog loadSetupDialog;
    SelectSaveFileDialog saveSetupDialog;
    FDGroup sourceDialogs;
    SelectImgDialog i1FilesDialog;
    SelectImgDialog i0FileDialog;
    SelectImgDialog maskFileDialog;
    SelectImgDialog i0CAFileDialog;
    SelectLoadFileDialog pinkScanFileDialog;
    SelectDirDialog saveDirDialog;
    SelectImgDialog ctFilesDialog;
    LCFReferences refs;
    bool running = false;
    // A stage has been asked for and its notice has not come yet: a new start
    // then would let the old stage's notice move the new run's index.
    bool stageOutstanding = false;
    bool warnedFixedBaseName = false;
};
