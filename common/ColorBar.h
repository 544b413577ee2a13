#pragma once
// Vertical colour-scale widget with two draggable contrast handles; its
// ColorBar0 part is the mapping every image of its display is rendered with.
// Owners set format, min and max and call paintCBar.
#include "ColorBar0.h"
#include "DispA.h"
#include "DrawText.h"

#include <QPixmap>

class ColorBar : public DispA, public ColorBar0 {
    Q_OBJECT
public:
    explicit ColorBar(QWidget* parent = nullptr);

    DrawText text;
    // The gradient with the handle lines and labels, stretched over the widget.
    QPixmap scalePixmap;
    bool dragging = false;
    // The handle being (or last) dragged is lo (true) or hi (false).
    bool lowHandle = true;

    // Colours of region marks: kinds 0 to 3; an invalid colour otherwise.
    static QColor regionColor(int kind);

public slots:
    void paintCBar();
    void draw1(QPainter* p);
    void onMouseMoved();
    void onMousePressed();
    void onMouseReleased();
    // Colour of the row h pixels above the bottom (fraction h / height).
    QColor colorOfH(int h) const;

protected:
    // The scale's rows follow the widget height, so a new height redraws it.
    void resizeEvent(QResizeEvent* e) override;

signals:
    // After every paintCBar and at the end of every drag.
    void cBarUpdated();
    // On every mouse move while a button is down.
    void cBarUpdating();

private:
    void drawScale();
};
