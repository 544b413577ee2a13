#pragma once
// Recorder of the mouse state of one drawing surface: stores every event and
// re-emits it without arguments, so that owners read positions, buttons and
// modifiers from its members.
#include <QObject>
#include <QPoint>

class QMouseEvent;
class QWheelEvent;

class MouseC : public QObject {
    Q_OBJECT
public:
    explicit MouseC(QObject* parent = nullptr);

    // Positions are whole widget pixels, x to the right and y downwards;
    // buttons are Qt::MouseButton codes (1 left, 2 right), modifiers
    // Qt::KeyboardModifiers flags.
    QPoint prevPos;
    QPoint pos;
    QPoint pressPos;
    QPoint releasePos;
    QPoint dClickPos;
    bool pressed = false;
    bool left = false;
    bool right = false;
    // The press's modifiers are exactly Shift / Control / Alt.
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool moveShift = false;
    bool moveCtrl = false;
    bool moveAlt = false;
    int button = 0;
    int pressButton = 0;
    int releaseButton = 0;
    int dClickButton = 0;
    int modifiers = 0;
    int pressModifiers = 0;
    int releaseModifiers = 0;
    int dClickModifiers = 0;
    bool inside = false;

    // Returns false, recording nothing, while the last recorded modifiers
    // hold Alt.
    bool mouseMove(QMouseEvent* e);
    void mousePress(QMouseEvent* e);
    void mouseRelease(QMouseEvent* e);
    void mouseDoubleClick(QMouseEvent* e);
    // Adds the event's vertical angle delta and emits wMoved once whole
    // notches (120 units) have gathered in one direction.
    void wheelMove(QWheelEvent* e);
    void enterLeave(bool entered);

signals:
    void mMoved();
    void mPressed();
    void mReleased();
    void mDClicked();
    // Whole notches, positive when the wheel turns away from the user.
    void wMoved(int step);
    void mEntered();
    void mLeaved();
    void mEnterLeave(bool f);

private:
    int wheelRest = 0;
};
