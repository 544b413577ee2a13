#pragma once
#include "ui_CalcCtrl.h"

#include <QFrame>
#include <QList>
#include <QString>

class DataCtrl;
class DataCtrls;
class TDDataWL;

// Derives one image from entries of the image list as the ratio of two
// weighted sums, optionally its logarithm and its negative. The two texts
// name images by entry number ("2*I[1]-0.5I[3]") and are the whole state:
// they are parsed again whenever they are needed.
class CalcCtrl : public QFrame, public Ui_CalcCtrl {
    Q_OBJECT
public:
    struct Term {
        double coef;
        DataCtrl* dc;
    };

    explicit CalcCtrl(QWidget* parent = nullptr);

    // Appends the terms of text to terms, up to the first character the
    // syntax does not allow; a term whose number no entry bears is dropped.
    // True when the text ends right after a complete term.
    bool parseTerms(const QString& text, QList<Term>& terms) const;

    DataCtrls* dcs = nullptr; // not owned; set by the main window

public slots:
    // Emits newDataGenerated once, before it returns, when either text
    // holds a term; otherwise does nothing.
    void calc();
    void show(bool f);
    // Rewrites both texts from the A (numerator) and B (denominator) flags,
    // keeping the coefficients typed for images that stay selected.
    void selsChanged(int selS1Idx, int selS2Idx, QList<bool> selsA, QList<bool> selsB);

signals:
    void newDataGenerated(TDDataWL* data);

private:
    QString rebuiltText(const QList<bool>& flags, const QList<Term>& old) const;
};
