/*
 * Declares the frame that ties the generated form to a mouse object and a coordinate object, which
 * it hands out by pointer. It keeps the shown part of the image, the image size and the region
 * state as plain members, and reports presses, moves, releases and region changes through signals.
 * The private slots stand between the mouse and those signals.
 */
#pragma once
#include "ui_ImgDisp.h"

#include <QFrame>
#include <QPainter>
#include <QPointF>
#include <QRectF>

// Forward declarations are enough here because the class holds pointers; code that calls into
// these types needs their own headers.
class ChCoord;
class MouseC;
class QCloseEvent;

// Display window of one image: drawing surface, colour bar, region tools and
// read-outs. The owner paints the image on drawImage1; mouse actions come out
// in data coordinates.
class ImgDisp : public QFrame, public Ui_ImgDisp {
    Q_OBJECT
public:
    // The state is kept and returned as an int, so callers compare regionState() with these
    // values; a new frame starts at NoRegion.
    enum RegionState { NoRegion = 0, Dragging = 1, RegionSet = 2 };

    explicit ImgDisp(QWidget* parent = nullptr);

    MouseC* mouse() const { return mouse_; }
    ChCoord* coord() const { return coord_; }

    QRectF shownPart() const { return shownPart_; }
    // Stores the rectangle and nothing more: it neither repaints nor emits a signal.
    void setShownPart(const QRectF& part) { shownPart_ = part; }
    int imageWidth() const { return imageWidth_; }
    int imageHeight() const { return imageHeight_; }
    void setImageSize(int width, int height);

    int regionState() const { return regionState_; }
    QRectF region() const;
    QRectF screenRegion() const;
    void setRegion(const QRectF& r);
    void setRegionRect(const QRectF& r);
    void insertRegion(int idx, const QRectF& r);
    QRectF regionAt(int i) const;
    QRectF selectedRegion() const;
    void setMode(int mode);
    void showRegion();

public slots:
    void setCBarGrayScale(bool f);
    void setARegion();
    void delARegion();
    void zoom(int step);
    void clearRegions();
    void showAdditional(bool f);
    void addAdditionalWidget(QWidget* w, int ix, int iy);
    void showPosVal(int ix, int iy, double val, bool valid);
    void resetScale();
    void setColorRange(double min, double max);

signals:
    void closing();
    // The painter comes as a bare pointer, so a receiver has to draw within the call; a queued
    // connection could run after painting has ended.
    void drawImage1(QPainter* p);
    void drawImage2(QPainter* p);
    void mPressedWithin(double rx, double ry);
    void mReleasedWithin(double rx, double ry);
    void mMovedWithin(double rx, double ry);
    void newRegion(QRectF rR);
    void regionCleared();
    void wMoved(int step);
    void scaleReset();

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void mMoved();
    void mPressed();
    void mReleased();

private:
    bool setCorners(const QRectF& r);
    bool plainLeftPress() const;
    QPointF cursor() const;

    MouseC* mouse_ = nullptr;
    ChCoord* coord_ = nullptr;
    QRectF shownPart_;
    int imageWidth_ = 0;
    int imageHeight_ = 0;
    int regionState_ = NoRegion;
    QPointF pressPoint_;
    QPointF currentPoint_;
};
