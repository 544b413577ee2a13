#pragma once
// One peak of a pink scan: its stage angle and height, with the widgets of its
// row in the pink-scan display (check box, text, energy, difference).
#include <QCheckBox>
#include <QLabel>
#include <QObject>

class AbsEdge : public QObject {
    Q_OBJECT
public:
    AbsEdge(double angle, double value, QObject* parent = nullptr);

    // Both show the number with 6 significant digits.
    void setEnergy(double e);
    void setEnergyDiff(double d);

    double angle; // degrees
    double value;
    // Made without parent; the display places them in its peak list.
    QLabel textLabel;
    QCheckBox checkBox;
    QLabel energyLabel;
    QLabel diffLabel;
};
