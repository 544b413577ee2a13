#pragma once
// The in-memory image: a grid of doubles with a validity flag per pixel, the
// running bounds of every value written, a region and attached items.
// TDData adds the rendered display image, TDDataWL the derivation level.
#include "AddInfo.h"

#include <QList>
#include <QObject>
#include <QRect>
#include <QRectF>
#include <QString>

struct ColorBar0;
class QImage;
class TDData0;
class TDDataWL;

// The value range an image is shown and stored with.
struct DisplayRange {
    double min;
    double max;
};

// The non-zero pair (minWO0, maxWO0) unless its ends are equal, then the
// all-values pair (minW0, maxW0).
DisplayRange rangeForDisplay(double minW0, double maxW0, double minWO0, double maxWO0);

// The two bounds pairs of an object, kept in locals by the loops that write
// many pixels and stored back once.
struct ValueBounds {
    double minW0, maxW0, minWO0, maxWO0;

    explicit ValueBounds(const TDData0& d);
    // Widens by v as the object's own bounds are widened: NaN moves none.
    void widen(double v)
    {
        if (v != 0) {
            if (v < minWO0)
                minWO0 = v;
            if (v > maxWO0)
                maxWO0 = v;
        }
        if (v < minW0)
            minW0 = v;
        if (v > maxW0)
            maxW0 = v;
    }
    // Takes in the bounds of pixels that come after these in row order: a
    // bound moves only where widening by those pixels one by one would move
    // it, so bands of rows combined in order give the bounds of one pass.
    void takeIn(const ValueBounds& later);
    void storeIn(TDData0& d) const;
};

class TDData0 : public QObject {
    Q_OBJECT
public:
    // Every pixel 0 and invalid; the all-values bounds then hold 0 when the
    // grid is not empty. Negative sizes count as 0.
    explicit TDData0(int w = 0, int h = 0, QObject* parent = nullptr);
    ~TDData0() override;

    QString name;
    int width = 0;
    int height = 0;
    QList<double> values; // pixel (x, y) at x + y * width
    QList<bool> valid;
    // Only ever widened by writes; NaN never changes them.
    double minW0 = 1e300;
    double maxW0 = -1e300;
    double minWO0 = 1e300; // of non-zero values only
    double maxWO0 = -1e300;
    QRectF region;
    bool regionSet = false;
    QList<AddInfo*> addInfos; // owned
    int meanCount = 0;        // pixels summed by the last mean()

    // Gives an empty object (0 x 0, as constructed) a grid of w x h whose
    // values and flags are left undefined, for a caller that writes every
    // pixel; the bounds are those of a new grid of zeros.
    void allocateForOverwrite(int w, int h);
    // Positions are not checked: callers keep them inside the grid.
    void setValue(qint64 pos, double v, bool isValid);
    void widenBounds(double v);
    // Inclusive rectangle; the bounds are widened by v even when it is empty.
    void fillRect(int x0, int x1, int y0, int y1, double v, bool isValid);
    // Mean of the stored values over the inclusive rectangle, flags ignored.
    double mean(int x0, int x1, int y0, int y1);

    // Copies the pixels of r (inclusive corners) to dst, at (x - left, y - top)
    // when relocate, else in place; pixels outside either grid are skipped.
    // dst takes the name and the region (the full extent when none is set).
    void copyRegion(TDData0* dst, QRect r, bool relocate) const;
    // A level-0 copy of r (of r's size when inRect, else of this size);
    // coordinates are truncated toward zero.
    TDDataWL* copyAsWL(const QRectF& r, bool inRect) const;
    void copyAddInfos(TDData0* dst) const;
    // Mean of the valid pixels in a (2 hw + 1) x (2 hh + 1) window, a row pass
    // then a column pass, written only where the centre pixel is valid.
    TDDataWL* movingAvr(int hw, int hh) const;

    QString fileBaseName() const;

    // The 2dData file of this object (TDDataFile.cpp). A failed load leaves
    // the object unchanged.
    bool save2dData(const QString& path) const;
    bool load2dData(const QString& path);

public slots:
    void setRegion(QRect rR);
    void setRegion(QRectF rR);
    void regionCleared();
};

// The display range of an image (see rangeForDisplay).
DisplayRange rangeForDisplay(const TDData0& data);

class TDData : public TDData0 {
    Q_OBJECT
public:
    explicit TDData(int w = 0, int h = 0, QObject* parent = nullptr);
    ~TDData() override;

    unsigned char* imageBuffer = nullptr; // owned; the pixels of image
    QImage* image = nullptr;              // owned
    bool useOwnRange = true;

    // Renders the values through the bar's format and handles, with this
    // object's display range or the bar's min and max; the result is kept in
    // image. Null for no bar or an empty grid.
    QImage* makeImage(const ColorBar0* bar);
    // Writes the last rendered image, the format following the suffix; false
    // when there is none or it could not be written.
    bool saveImage(const QString& path) const;
};

class TDDataWL : public TDData {
    Q_OBJECT
public:
    explicit TDDataWL(int w = 0, int h = 0, QObject* parent = nullptr);

    int level = 0; // 0 for loaded data, one more than the sources for derived
};
