#pragma once
#include "ui_Body.h"

#include "DataCtrls.h"
#include "tools/FilterCtrl.h"
#include "tools/CalcCtrl.h"
#include "tools/CopyCtrl.h"
#include "tools/CompositeCtrl.h"
#include "pinkxafs/PXCond.h"
#include "pinkxafs/PXCtrl.h"
#include "xafs/LcfASetup.h"

#include <QButtonGroup>
#include <QFrame>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class QCloseEvent;
class ImgDisp;
class LcfA;
class TDDataWL;
class _FileDialog;

// The main window: loads image files into its image list, saves images,
// moves region rectangles between displays and turns tool results into new
// image entries.
class Body : public QFrame, public Ui_Body {
    Q_OBJECT
public:
    explicit Body(QWidget* parent = nullptr);
    // The LCF windows' show buttons sit in this window's grid: the windows go
    // first, taking their buttons with them.
    ~Body() override;

    DataCtrls& dataCtrls() { return dcs; }
    PXCtrl& pxPanel() { return pxCtrl; }

signals:
    void finishing();
    void loadNextFile(QString fname);
    void startLcfAnalysis();
    void noticeLcfAFinishedToPXCtrl();

private slots:
    void setDefaultColorScale(bool f);
    bool loadAFile(QString fname);
    void loadFilesSelected(QStringList fnames);
    void calculatedData(TDDataWL* data);
    void copiedData(TDDataWL* data);
    void noticedFilteringLine(int iy);
    void noticedFilterProcTime(qlonglong time);
    void saveFile(QString fname);
    void captureRegion();
    void setAsCapturedRegion();
    void setAsCapturedRegionSize();
    void clearDcs();
    // LCF windows (BodyLcfA.cpp).
    LcfA* genLcfA(bool showOnGen);
    void askedDeleteALcfA();
    void newLcfASetup(LcfASetup setup);
    // The Pink-XAFS stage (BodyPinkXafs.cpp).
    void doLcf(PXCond pxCond);
    void lcfAFinished();
    void pxLcfADestroyed();
    void postNextLoad();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void addResult(TDDataWL* data);
    void saveSelected(const QString& fname);
    void writeData(DataCtrl* dc, const QString& path);
    ImgDisp* currentDisp();
    void placeShowButton(QPushButton* button);

    int lcfACount = 0;
    // A window deleted by other means leaves a null entry, which still counts
    // for the place of later show buttons.
    QList<QPointer<LcfA>> lcfAs;
    LcfASetup keptLcfASetup;
    _FileDialog* loadDialog;
    _FileDialog* saveDialog;
    DataCtrls dcs;
    CopyCtrl copyCtrl;
    CalcCtrl calcCtrl;
    FilterCtrl filterCtrl;
    CompositeCtrl compositeCtrl;
    QButtonGroup whichGroup;
    QButtonGroup howGroup;

    // The Pink-XAFS stage (BodyPinkXafs.cpp).
    bool pxPrepareImages();
    bool pxListHolds(int expected, const char* step);
    bool pxWindowReady(LcfA* w);
    void pxDropConnections();
    void pxEndStage(LcfA* w, bool save);
    PXCtrl pxCtrl;
    QPointer<LcfA> pxLcfA;
    QList<QMetaObject::Connection> pxConnections; // of the one stage whose window may notify
    bool pxStageOpen = false;                     // a notice is still owed to the panel
    int pxResultCount = 0;                        // result maps of the window when its stage began
    PXCond pxCond;
    // Chosen files not yet loaded; the first is the one being loaded.
    QStringList pendingLoads;
};
