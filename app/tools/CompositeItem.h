#pragma once
#include "ui_CompositeItem.h"

#include <QFrame>
#include <QList>
#include <QPointer>
#include <QString>

class QRadioButton;
class TDData0;

// One colour channel of the composite: an image of the list, the colour it
// is shown in (0 red, 1 green, 2 blue) and the values shown as full and as
// zero intensity.
class CompositeItem : public QFrame, public Ui_CompositeItem {
    Q_OBJECT
public:
    explicit CompositeItem(int rgb, QWidget* parent = nullptr);

    // The item holds an image of the current set.
    bool active = false;
    // The name shown changed since the range edits were last filled.
    bool changed = false;
    // An entry's image, not owned; null once that image is gone.
    QPointer<TDData0> data;
    double rangeMax = 1;
    double rangeMin = 0;
    int rgb = -1;
    int oldRgb = -1;
    QList<QRadioButton*> colorRadios; // red, green, blue

    // Holds d until it is deleted; the channel is dropped then.
    void setData(TDData0* d);
    void setRgb(int c);
    void setName(const QString& name);
    void setValMax(double v);
    void setValMin(double v);
    // Fill the edit and store the value, without updated().
    void setRangeMax(double v);
    void setRangeMin(double v);

public slots:
    void changedColor();
    void setRangeMaxV();
    void setRangeMinV();

signals:
    void updated();
    void rgbChanged(int rgbSelect, int oRgbSelect);
    void newData();

private slots:
    void dataGone();
};
