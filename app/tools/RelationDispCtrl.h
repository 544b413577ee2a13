#pragma once
#include "ui_RelationDispCtrl.h"

#include "ChCoord.h"
#include "ImgDisp.h"
#include "tools/PointBlend.h"
#include "tools/RelationDispCtrlOptions.h"

#include <QButtonGroup>
#include <QFrame>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QString>

class CompositeItem;
class QPainter;
class TDData0;

// How two channel images of the composite relate, pixel by pixel: a scatter
// picture of (A value, B value) over a smoothed density map of the same
// pairs, in which a sector around the origin or a square selects pixels.
// Scatter coordinates run 0 to 1000 on both axes, B growing downwards.
class RelationDispCtrl : public QFrame, public Ui_RelationDispCtrl {
    Q_OBJECT
public:
    explicit RelationDispCtrl(QWidget* parent = nullptr);

    void setItems(CompositeItem* a, CompositeItem* b);
    void setName(const QString& name);
    // The composite panel's display, whose region is marked in the scatter
    // picture.
    void setCompDisp(ImgDisp* d) { compDisp = d; }
    // Whether the pixel's pair lies in the current selection.
    bool isInRegion(int col, int row) const;

    ImgDisp* disp() { return &display; }
    RelationDispCtrlOptions* options() { return &optionsWindow; }
    const QImage& scatterPicture() const { return scatterImage; }
    const QImage& densityPicture() const { return histImage; }
    // 200 x 200 cells, row = scaled B, column = scaled A.
    const QList<double>& densityMap() const { return histMap; }
    const ChCoord& scatterMapper() const { return scatterCoord; }

public slots:
    void makeMap();
    void draw(QPainter* p);
    void setSectHw();
    void setIsSectorMode();
    void setIsRegionMode();
    void dispScaleReset();
    void mMovedWithin(double rx, double ry);
    void mPressedWithin(double rx, double ry);
    void mReleasedWithin(double rx, double ry);
    void setNewData();
    void makeHistMap();
    void reMakeHistMap();

signals:
    // The selection changed and the mouse was released.
    void composite();

private:
    struct Selection;
    Selection selection() const;
    bool hasImages() const;
    bool plainLeftHeld() const;
    void drawScatter(const TDData0& a, const TDData0& b);
    void markCompRegion(const TDData0& a, const TDData0& b);
    void addDensity(const TDData0& a, const TDData0& b, int hw, double l);
    void paintDensity();

    RelationDispCtrlOptions optionsWindow;
    bool histDirty = true;
    bool scaleResetPending = true;
    QPointer<CompositeItem> itemA;
    QPointer<CompositeItem> itemB;
    ChCoord scatterCoord;
    PointBlend scatterPoints;
    QList<double> histMap;
    ChCoord histCoord;
    QImage histImage;
    QImage scatterImage;
    ImgDisp display;
    QPointer<ImgDisp> compDisp;

    bool selChanged = false;
    double pressR = 0;
    double curX = 0;
    double curY = 0;
    double curAngle = 0;
    double curR = 0;
    QRectF square;
    double sectHw = 0;
    bool sectorMode = false;
    bool squareMode = false;
    QButtonGroup modeGroup;
};
