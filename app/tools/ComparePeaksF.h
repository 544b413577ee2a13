#pragma once
#include "Filter.h"

#include <QList>

// Finds the one extreme of each image (in its region, else in the whole
// image) and gathers them on one image as a "Peaks(+/-)" point list.
class ComparePeaksF : public Filter {
    Q_OBJECT
public:
    explicit ComparePeaksF(QObject* parent = nullptr);

    bool max = true;
    bool onImgS1 = false;

    // Nothing for an empty a, or for onImgS1 without s1.
    void exec(const QList<TDDataWL*>& a, TDDataWL* s1);
};
