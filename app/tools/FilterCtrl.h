#pragma once
#include "ui_FilterCtrl.h"

#include <QButtonGroup>
#include <QFrame>
#include <QRectF>

class AdaptiveThresholdF;
class CAMatchingF;
class ComparePeaksF;
class DataCtrls;
class FindConcAreasF;
class FindPeakAreasF;
class FindPeaksF;
class MatchingF;
class MovingAvrF;
class PMiCAF;
class TDDataWL;

// The filter panel: one Exec button per filter. A press builds a filter from
// the widgets, runs it on the images selected at that moment and relays its
// results, row progress and time.
class FilterCtrl : public QFrame, public Ui_FilterCtrl {
    Q_OBJECT
public:
    explicit FilterCtrl(QWidget* parent = nullptr);

    DataCtrls* dcs = nullptr; // the image list, set by its owner; not owned

    // 0 when the text is not a finite number or not an int.
    double exclusionR() const;
    int peaksNum() const;
    int peakAreasNum() const;

    AdaptiveThresholdF* newAdaptiveThresholdF();
    MovingAvrF* newMovingAvrF();
    MatchingF* newMatchingF();
    FindPeaksF* newFindPeaksF();
    FindPeakAreasF* newFindPeakAreasF();
    FindConcAreasF* newFindConcAreasF();
    PMiCAF* newPMiCAF();
    CAMatchingF* newCAMatchingF();
    ComparePeaksF* newComparePeaksF();

signals:
    void newFilteredData(TDDataWL* data);
    void filteringLine(int iy);
    void filterProcTime(qlonglong time);

public slots:
    void execAdaptiveThresholdF();
    void execMovingAvrF();
    void execMatchingF();
    void execFindPeaksF();
    void execFindPeakAreasF();
    void execFindConcAreasF();
    void execComparePeaksF();
    void execPMiCAF();
    void execCAMatchingF();

private:
    // The S1 image (its display's regions attached) and working area: the
    // top region listed on its display, else the whole image.
    TDDataWL* s1Data(QRectF* area = nullptr) const;
    TDDataWL* dataAt(int idx) const;

    QButtonGroup measureGroup;
    QButtonGroup modeGroup;
    QButtonGroup peaksGroup;
    QButtonGroup peakAreasGroup;
};
