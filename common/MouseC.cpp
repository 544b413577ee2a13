/*
 * Turns Qt mouse events into stored state followed by a signal. The members are written before the
 * signal goes out, so a directly connected slot reads the values of the event that caused it.
 * Wheel turns are gathered into whole notches and passed on as a signal argument instead.
 */
#include "MouseC.h"

#include <QMouseEvent>
#include <QWheelEvent>

// Angle delta of one standard wheel notch, in eighths of a degree.
static constexpr int kNotch = 120;

static QPoint wholePixels(const QMouseEvent* e)
{
    const QPointF p = e->position();
    return QPoint(int(p.x()), int(p.y()));
}

MouseC::MouseC(QObject* parent) : QObject(parent) {}

bool MouseC::mouseMove(QMouseEvent* e)
{
    // This tests the modifiers of the last recorded event, not those of e. A skipped move does not
    // update them, so moves resume after a press, release or double click without Alt.
    if (modifiers & Qt::AltModifier)
        return false;
    prevPos = pos;
    pos = wholePixels(e);
    // Qt reports no button for a move, so this becomes 0 even during a drag; pressed, left and
    // right still tell of the drag.
    button = e->button();
    modifiers = int(e->modifiers());
    moveShift = modifiers == Qt::ShiftModifier;
    moveCtrl = modifiers == Qt::ControlModifier;
    moveAlt = modifiers == Qt::AltModifier;
    emit mMoved();
    return true;
}

void MouseC::mousePress(QMouseEvent* e)
{
    prevPos = pos;
    pos = pressPos = wholePixels(e);
    button = pressButton = e->button();
    modifiers = pressModifiers = int(e->modifiers());
    pressed = true;
    left = button == Qt::LeftButton;
    right = button == Qt::RightButton;
    // Equality, not a bit test: Shift and Control together set neither flag.
    shift = modifiers == Qt::ShiftModifier;
    ctrl = modifiers == Qt::ControlModifier;
    alt = modifiers == Qt::AltModifier;
    emit mPressed();
}

void MouseC::mouseRelease(QMouseEvent* e)
{
    prevPos = pos;
    pos = releasePos = wholePixels(e);
    pressed = left = right = false;
    button = releaseButton = e->button();
    modifiers = releaseModifiers = int(e->modifiers());
    emit mReleased();
}

void MouseC::mouseDoubleClick(QMouseEvent* e)
{
    // The general position and the pressed flags are left as they were.
    dClickPos = wholePixels(e);
    button = dClickButton = e->button();
    modifiers = dClickModifiers = int(e->modifiers());
    emit mDClicked();
}

void MouseC::wheelMove(QWheelEvent* e)
{
    const int delta = e->angleDelta().y();
    // A turn back discards the part notch gathered the other way.
    if ((delta > 0 && wheelRest < 0) || (delta < 0 && wheelRest > 0))
        wheelRest = 0;
    wheelRest += delta;
    // Division truncates towards zero, so both directions behave alike. Two deltas of 80 give 0
    // steps, then 1 step with 40 left over.
    const int step = wheelRest / kNotch;
    if (step == 0)
        return;
    wheelRest -= step * kNotch;
    emit wMoved(step);
}

void MouseC::enterLeave(bool entered)
{
    inside = entered;
    if (entered)
        emit mEntered();
    else
        emit mLeaved();
    emit mEnterLeave(inside);
}
