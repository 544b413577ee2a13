#pragma once
// The owning list of reference-spectrum rows; the owner places the rows in its layout.
#include <QList>
#include <QObject>

class LCFReference;

class LCFReferences : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~LCFReferences() override;

    // Deletes every row and empties the list.
    void clear();
    // The rows, in list order, whose Use box is checked, whose file chooser
    // received a file and whose spectrum has points.
    QList<LCFReference*> selected() const;

    QList<LCFReference*> list;
};
