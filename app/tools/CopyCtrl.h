#pragma once
#include "ui_CopyCtrl.h"

#include <QButtonGroup>
#include <QFrame>
#include <QList>
#include <QPointF>
#include <QRectF>

class DataCtrls;
class TDData0;
class TDDataWL;

// Cuts rectangles out of images of the image list and hands each cut-out on
// as a new image: the region drawn on S1, S2 around every peak of S1, or S2
// in every rectangle attached to S1. Series come in a chosen spatial order
// with chosen indices left out.
class CopyCtrl : public QFrame, public Ui_CopyCtrl {
    Q_OBJECT
public:
    enum COPY_TYPE { SIMPLE_COPY = 0, AROUND_PEAKS = 1, IN_REGIONS = 2 };
    Q_ENUM(COPY_TYPE)

    explicit CopyCtrl(QWidget* parent = nullptr);

    // 2 for InRegions, 1 for AroundPeaks, 0 for SimpleCopy, 3 when none is
    // checked.
    int copyType() const;
    // 0 H, 1 V, 2 H first, 3 V first, 4 none.
    int sortOrder() const;

    DataCtrls* dcs = nullptr; // not owned; set by the main window

public slots:
    // Selects the mode only; values outside the enumeration do nothing.
    void copy(COPY_TYPE type);
    // Runs the checked mode; every copy is emitted before it returns.
    void execCopy();
    void simpleCopy();
    void aroundPeaks();
    void inRegions();
    void show(bool f);

signals:
    // One per copy; the receiver owns it.
    void copiedData(TDDataWL* data);

private:
    void parseExcluded();
    // Item indices in ascending order of the sort key of their points.
    QList<int> sortedIndices(const QList<QPointF>& points) const;
    // A copy of r, one level above source and named name.
    TDDataWL* copyOf(const TDData0* source, const QRectF& r, bool inRect, const QString& name) const;

    QList<int> excluded;
    QButtonGroup modeGroup;
    QButtonGroup orderGroup;
    QButtonGroup hDirGroup;
    QButtonGroup vDirGroup;
};
