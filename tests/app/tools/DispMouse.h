#pragma once
// Mouse gestures on an image display whose surface is one pixel larger than
// its image each way, so that after a scale reset a surface pixel (x, y) is
// the data point (x, y).
#include "DispA.h"
#include "ImgDisp.h"

#include <QtTest>

inline void prepareDisp(ImgDisp& disp, int w, int h)
{
    disp.ImgDispA->setFixedSize(w + 1, h + 1);
    disp.show();
    QVERIFY(QTest::qWaitForWindowExposed(&disp));
    disp.setImageSize(w, h);
    disp.resetScale();
    // The surface sets its mapper's screen range when it paints.
    disp.ImgDispA->repaint();
}

inline void sendMouse(ImgDisp& disp, QEvent::Type type, QPoint at, Qt::MouseButtons held,
                      Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(at), disp.ImgDispA->mapToGlobal(QPointF(at)), button, held, mods);
    QCoreApplication::sendEvent(disp.ImgDispA, &e);
}

// A left-button drag from one point to another, through the given points.
inline void leftDrag(ImgDisp& disp, QPoint from, QPoint to, Qt::KeyboardModifiers mods = {})
{
    sendMouse(disp, QEvent::MouseButtonPress, from, Qt::LeftButton, mods);
    sendMouse(disp, QEvent::MouseMove, to, Qt::LeftButton, mods);
    sendMouse(disp, QEvent::MouseButtonRelease, to, Qt::NoButton, mods);
}
