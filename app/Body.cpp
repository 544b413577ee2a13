#include "Body.h"

#include <QCloseEvent>

Body::Body(QWidget* parent)
    : QFrame(parent)
{
    setupUi(this);
    connect(Quit, &QPushButton::clicked, this, &Body::finishing);
}

void Body::closeEvent(QCloseEvent* event)
{
    emit finishing();
    event->accept();
}
