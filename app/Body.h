#pragma once
#include "ui_Body.h"

#include <QFrame>

class QCloseEvent;

class Body : public QFrame, public Ui_Body {
    Q_OBJECT
public:
    explicit Body(QWidget* parent = nullptr);

signals:
    void finishing();

protected:
    void closeEvent(QCloseEvent* event) override;
};
