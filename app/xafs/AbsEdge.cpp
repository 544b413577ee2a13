/*
 * Fills a peak row's labels: angle and value once at construction, energy and difference whenever
 * their setters are called.
 */
#include "xafs/AbsEdge.h"

AbsEdge::AbsEdge(double angle, double value, QObject* parent)
    : QObject(parent), angle(angle), value(value)
{
    textLabel.setText(QString("%1: %2").arg(angle).arg(value));
}

void AbsEdge::setEnergy(double e)
{
    energyLabel.setText(QString::number(e, 'g', 6));
}

void AbsEdge::setEnergyDiff(double d)
{
    diffLabel.setText(QString::number(d, 'g', 6));
}
