#pragma once
#include "ui_FindCACtrl.h"

#include <QButtonGroup>
#include <QFrame>

// The conditions of a concentration-area search: minimum size, threshold in
// percent of the value range, what is drawn and whether maxima are sought.
class FindCACtrl : public QFrame, public Ui_FindCACtrl {
    Q_OBJECT
public:
    explicit FindCACtrl(QWidget* parent = nullptr);

    // 0 when the text is not a finite number.
    double thPC() const;
    // 0 when the text is not a decimal integer that fits an int.
    int minArea() const;

public slots:
    void setMinArea(int pix);
    void setThPC(double pc);
    void setShowBB(bool f);
    void setDoPaint(bool f);
    void setFindMax(bool f);
    void setShowOnImg(bool f);

private:
    QButtonGroup maxMinGroup;
};
