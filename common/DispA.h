#pragma once
// The drawing surface: paints its background and hands its painter to its
// owners in three layers (drawImage0, 1, 2, in this order). Its mapper's
// screen range follows the widget before every paint; its recorder stores
// every mouse event for the owners to read.
#include "ChCoord.h"
#include "MouseC.h"

#include <QColor>
#include <QFrame>

class DispA : public QFrame {
    Q_OBJECT
public:
    explicit DispA(QWidget* parent = nullptr);

    // Attached to mouse at construction.
    ChCoord coord;
    MouseC mouse;
    QColor background = Qt::black;

signals:
    void drawImage0(QPainter* p);
    void drawImage1(QPainter* p);
    void drawImage2(QPainter* p);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
};
