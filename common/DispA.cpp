/*
 * Each input handler lets the recorder take the event before it schedules a repaint, and the paint
 * handler refreshes the mapper's range before the layers draw, so a layer works with the current
 * size and mouse state.
 */
#include "DispA.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

DispA::DispA(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::StyledPanel);
    // Without tracking, Qt delivers move events only while a button is held down.
    setMouseTracking(true);
    coord.setMouseC(&mouse);
}

void DispA::mousePressEvent(QMouseEvent* e)
{
    mouse.mousePress(e);
    update();
}

void DispA::mouseReleaseEvent(QMouseEvent* e)
{
    mouse.mouseRelease(e);
    update();
}

void DispA::mouseDoubleClickEvent(QMouseEvent* e)
{
    mouse.mouseDoubleClick(e);
    update();
}

void DispA::mouseMoveEvent(QMouseEvent* e)
{
    // A move the recorder refuses changes no state, so no repaint is needed.
    if (mouse.mouseMove(e))
        update();
}

void DispA::wheelEvent(QWheelEvent* e)
{
    mouse.wheelMove(e);
    update();
}

void DispA::enterEvent(QEnterEvent*)
{
    mouse.enterLeave(true);
    update();
}

void DispA::leaveEvent(QEvent*)
{
    mouse.enterLeave(false);
    update();
}

void DispA::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(0, 0, width(), height(), background);
    // The bottom row is sy0, so larger real y values are drawn higher.
    coord.setScreenRect(0, height() - 1, width() - 1, 0);
    emit drawImage0(&p);
    emit drawImage1(&p);
    emit drawImage2(&p);
}
