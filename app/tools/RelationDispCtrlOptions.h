#pragma once
#include "ui_RelationDispCtrlOptions.h"

#include <QFrame>

// The options window of a relation view: the density map's kernel and
// colour scale.
class RelationDispCtrlOptions : public QFrame, public Ui_RelationDispCtrlOptions {
    Q_OBJECT
public:
    explicit RelationDispCtrlOptions(QWidget* parent = nullptr);

    // Kernel half width in density cells; 0 when the text is no integer.
    int kernelHW() const;
    // Kernel value at the half width, relative to its centre.
    double bVal() const;
    // Share of the peak density that is shown as full colour.
    double colorMaxRange() const;

signals:
    void reDrawHistg();
};
