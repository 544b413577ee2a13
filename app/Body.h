#pragma once
#include "ui_Body.h"

#include "DataCtrls.h"

#include <QButtonGroup>
#include <QFrame>
#include <QString>
#include <QStringList>

class QCloseEvent;
class ImgDisp;
class TDDataWL;
class _FileDialog;

// The main window: loads image files into its image list, saves images,
// moves region rectangles between displays and turns tool results into new
// image entries.
class Body : public QFrame, public Ui_Body {
    Q_OBJECT
public:
    explicit Body(QWidget* parent = nullptr);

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
    void postNextLoad();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void addResult(TDDataWL* data);
    void saveSelected(const QString& fname);
    void writeData(DataCtrl* dc, const QString& path);
    ImgDisp* currentDisp();

    _FileDialog* loadDialog;
    _FileDialog* saveDialog;
    DataCtrls dcs;
    QButtonGroup whichGroup;
    QButtonGroup howGroup;
    // Chosen files not yet loaded; the first is the one being loaded.
    QStringList pendingLoads;
};
