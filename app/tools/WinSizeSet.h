#pragma once
#include "ui_WinSizeSet.h"

#include <QFrame>

// The half width and half height of a filter's window, in pixels.
class WinSizeSet : public QFrame, public Ui_WinSizeSet {
    Q_OBJECT
public:
    explicit WinSizeSet(QWidget* parent = nullptr);

    // 0 when the text is not a decimal integer that fits an int.
    int hw() const;
    int hh() const;
};
