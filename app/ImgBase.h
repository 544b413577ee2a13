#pragma once
#include "ui_ImgBase.h"

#include <QFrame>

// The tab window holding the displays of an image list. Closing a tab
// undocks its display into a window of its own (the list docks it back).
class ImgBase : public QFrame, public Ui_ImgBase {
    Q_OBJECT
public:
    explicit ImgBase(QWidget* parent = nullptr);

public slots:
    void setCurrentWidget(QWidget* w);
    // The display of the current tab; null when there is no tab.
    QWidget* currentWidget() const;

private slots:
    void closeTab(int idx);
    void currentChanged0(int idx);

signals:
    void currentChanged(QWidget* w);
};
