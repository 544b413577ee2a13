#pragma once
// The energy rows of an LCF window, in the order their images were added.
// The rows live in the widget tree of the window's image list.
#include <QList>
#include <QObject>

class LcfACtrl;

class LcfACtrls : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Appends a row; a deleted row leaves the list by itself.
    void append(LcfACtrl* row);
    // Rows, in list order, whose entry exists and has its A-selection checked.
    QList<LcfACtrl*> selected() const;

    QList<LcfACtrl*> list; // not owned; add rows with append
};
