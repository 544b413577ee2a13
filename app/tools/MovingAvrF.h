#pragma once
#include "Filter.h"

// The whole-image moving average over valid pixels, one level above its source.
class MovingAvrF : public FilterWArea {
    Q_OBJECT
public:
    explicit MovingAvrF(QObject* parent = nullptr);

    void exec(TDDataWL* src);
};
