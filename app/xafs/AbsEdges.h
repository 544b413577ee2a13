#pragma once
// The owned peak rows of a pink-scan display.
#include <QList>
#include <QObject>

class AbsEdge;

class AbsEdges : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~AbsEdges() override;

    // Takes the row, checks it and reports its later toggles as selBUpdated.
    void append(AbsEdge* row);
    // Deletes every row with its widgets.
    void clear();

    QList<AbsEdge*> list;

signals:
    void selBUpdated();
};
