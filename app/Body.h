#pragma once
#include "ui_Body.h"

#include "DataCtrls.h"
#include "tools/CompositeCtrl.h"
#include "tools/CalcCtrl.h"
#include "tools/CopyCtrl.h"
#include "tools/FilterCtrl.h"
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

signals:
    void finishing();
    void loadNextFile(QString fname);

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
    CompositeCtrl compositeCtrl;
    CopyCtrl copyCtrl;
    CalcCtrl calcCtrl;
    FilterCtrl filterCtrl;
    QButtonGroup whichGroup;
    QButtonGroup howGroup;
};
