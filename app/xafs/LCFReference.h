#pragma once
// One reference-spectrum row of an LCF analysis: the widget row (file chooser,
// energy shift dE, read-outs, Victoreen choice) and the reference spectrum itself.
#include "ui_LCFReference.h"
#include "xafs/XafsSpectrum.h"

#include <QFrame>
#include <QString>

class TDDataWL;

class LCFReference : public QFrame, public Ui_LCFReference, public XafsSpectrum {
    Q_OBJECT
public:
    explicit LCFReference(QWidget* parent = nullptr);

    // The DeltaE text in eV; 0 when it is not a number.
    double deltaE() const;

    QString fileName; // the file of the last successful load
    TDDataWL* ratioMap = nullptr; // made by an LCF run
    TDDataWL* dMutMap = nullptr;  // made by an LCF run

signals:
    void newFileSelected();

public slots:
    void newFile(QString fname);
    void setStd(bool use, double dE, QString fname, QString isVic);

private slots:
    void changedUse(bool f);
    void toggledIsVictreen(bool f);

private:
    void normalizeAndShow();
    void showReadOuts();
};
