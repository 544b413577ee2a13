#pragma once
#include "ui_DataCtrl.h"

#include "Config.h"
#include "ImgDisp.h"

#include <QFrame>
#include <QList>
#include <QRectF>
#include <QString>

class QPainter;
class RawImg;
class TDData0;
class _FileDialog;

// One image entry of an image list: a row of controls that owns one image and
// the display window it is painted on, with its regions, items and the
// cross-hair shared by the list.
class DataCtrl : public QFrame, public Ui_DataCtrl {
    Q_OBJECT
public:
    explicit DataCtrl(QWidget* parent = nullptr);
    ~DataCtrl() override;

    // Takes ownership of data (in practice a TDDataWL) and shows it; a data
    // object held before is released with a deferred delete.
    void setData(TDData0* data);
    // A new level-0 TDDataWL with every pixel of img, all valid; img stays the
    // caller's.
    void setImg(const RawImg* img);
    // The image; withRegions first attaches the display's region (REGION) and
    // its Regions list (REGIONS) as items, unless equal ones are attached.
    TDData0* data(bool withRegions);

    int number() const;
    void setNumber(int n);
    void setFName(const QString& name);
    // Shows or hides Stat, SingleSel1, SingleSel2, MultiSelA, MultiSelB in
    // this order, for as many flags as given.
    void setButtonsVisible(const QList<bool>& flags);

    // Size of the data given by the last setData; 0 x 0 before.
    int imageWidth() const { return imageWidth_; }
    int imageHeight() const { return imageHeight_; }
    // Part of the image, in data coordinates, that fills the display.
    QRectF shownPart() const { return shownPart_; }
    bool isFocused() const { return focused_; }
    int crossX() const { return crossX_; }
    int crossY() const { return crossY_; }

    // Held by value and made without a parent: the image list puts it into a
    // tab of its image base.
    ImgDisp imgDisp;
    // Per-entry key/value table; the LCF window marks its result maps here
    // ("RMap", "dMutMap").
    Args attrs;

public slots:
    void showImg(bool f);
    void noticedAt(int ix, int iy);
    void setFocused(bool f);
    void setColorRange(double min, double max);
    // Renders the view (shown part, overlays) at the data's size and writes
    // it as a picture in the format of the path's suffix; a failure is logged
    // and leaves no file behind.
    void saveImg(QString filePath);

private slots:
    void draw(QPainter* p);
    void draw0(QPainter* p, QRectF dR);
    void cBarUpdated();
    void closingImgDisp();
    void mMovedWithin(double rx, double ry);
    void wMoved(int step);
    void newRegion(QRectF rR);
    void regionCleared();
    void scaleReset();

signals:
    void focused();
    void pointAt(int ix, int iy);
    void deleteMe();
    void comeMeBackToTab();
    void statBClicked();

private:
    _FileDialog* saveDialog();
    void setFullView();
    void drawCrossHair(QPainter* p) const;
    void drawRegions(QPainter* p) const;
    void drawItems(QPainter* p);
    // Renders the data's picture through the bar if it is out of date.
    void renderPicture();

    _FileDialog* saveDialog_ = nullptr; // owned; see saveDialog()
    QString proposedFile_;
    TDData0* data_ = nullptr;
    // The picture is rendered when first needed (the display painted, the
    // data handed out), so entries never looked at hold none.
    bool pictureStale_ = false;
    int imageWidth_ = 0;
    int imageHeight_ = 0;
    QRectF shownPart_;
    bool focused_ = false;
    int crossX_ = -1;
    int crossY_ = -1;
};
