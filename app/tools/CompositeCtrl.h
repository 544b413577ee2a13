#pragma once
#include "ui_CompositeCtrl.h"

#include "ImgDisp.h"

#include <QButtonGroup>
#include <QFrame>
#include <QImage>
#include <QList>
#include <QString>

class CompositeItem;
class DataCtrls;
class QPainter;
class _FileDialog;

// A colour picture of up to three A-selected images, one per channel, shown
// in a display window of its own; the pixels selected in the relation views
// are painted in the views' colours.
class CompositeCtrl : public QFrame, public Ui_CompositeCtrl {
    Q_OBJECT
public:
    explicit CompositeCtrl(QWidget* parent = nullptr);
    ~CompositeCtrl() override;

    using QFrame::show;
    const QImage& picture() const { return compImg; }
    ImgDisp* compDisp() { return &compDisp_; }
    _FileDialog* saveDialog() { return saveDialog_; }
    const QList<CompositeItem*>& items() const { return cItems; }

public slots:
    void dCSelsChanged();
    void compDraw(QPainter* p);
    void saveCompositeImg(QString fname);
    void rgbChanged(int rgbSelect, int oRgbSelect);
    void newRegionInComp();
    void mMovedWithinComp(double rx, double ry);
    void composite();
    void show(bool f);
    void setDcs(DataCtrls* dcs);

private:
    void addItem();
    void makeMaps();

    DataCtrls* dcs = nullptr;
    QImage compImg;
    ImgDisp compDisp_;
    _FileDialog* saveDialog_ = nullptr; // owned as a child
    int nItems = 3;
    QList<CompositeItem*> cItems;
    QButtonGroup bgGroup;
};
