#pragma once
// The X-ray energy of one image of an LCF window, a row beside the image's
// entry in the window's image list.
#include "ui_LcfACtrl.h"

#include <QFrame>
#include <QPointer>

class DataCtrl;

class LcfACtrl : public QFrame, public Ui_LcfACtrl {
    Q_OBJECT
public:
    explicit LcfACtrl(QWidget* parent = nullptr);

    // Binds the row to its entry; the row is deleted soon after the entry.
    void bind(DataCtrl* dc);

    // eV; 0 when EeV_ holds no finite number.
    double energy() const;
    void setEnergy(double e);

    // The entry whose energy the row holds; not owned. Null once the entry
    // is deleted, so no one reaches a deleted entry through the row.
    QPointer<DataCtrl> dataCtrl;
};
