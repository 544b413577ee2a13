#pragma once
// The filter family: small objects, one per run, that derive new images from
// source images and announce each with newFilteredData. They never change a
// source's pixels. The helpers give every filter the same result conventions.
#include <QObject>
#include <QRectF>
#include <QString>

class TDData0;
class TDDataWL;

// A half-open pixel span [x0, x1) x [y0, y1), already cut to an image.
struct PixelSpan {
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;

    bool isEmpty() const { return x0 >= x1 || y0 >= y1; }
};

class Filter : public QObject {
    Q_OBJECT
public:
    explicit Filter(int type = 0, QObject* parent = nullptr);

    int type = 0;

    // A new all-invalid image of src's size, one level above it.
    static TDDataWL* freshResult(const TDDataWL* src);
    // A level-0 whole-image copy of src's values, flags, name and region.
    static TDDataWL* sourceCopy(const TDDataWL* src);
    // Clones src's items onto r, skipping those r already holds; every
    // result calls this once per source.
    static void takeOverItems(const TDData0* src, TDData0* r);
    static QString signSuffix(bool max) { return max ? QStringLiteral("+") : QStringLiteral("-"); }
    static double sign(bool max) { return max ? 1.0 : -1.0; }

    // The pixels of area inside an image of w x h. Rows start at y truncated
    // toward zero and run while below y + h (half-open) or up to it
    // (inclusive); columns likewise. Non-finite or huge corners are cut too.
    static PixelSpan areaSpan(const QRectF& area, int w, int h, bool inclusive);

signals:
    void newFilteredData(TDDataWL* data);
    void filteringLine(int iy);
    void filterProcTime(qlonglong time);
};

// A filter with a window or search range of half width hw and half height hh.
class FilterWArea : public Filter {
    Q_OBJECT
public:
    explicit FilterWArea(int type = 0, QObject* parent = nullptr);

    int hw = 0;
    int hh = 0;
};
