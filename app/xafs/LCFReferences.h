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
    // The rows, in list order, whose Use box is checked and whose file chooser
    // received a file. A row whose file failed keeps its place and samples 0,
    // so the other rows keep their numbers.
    QList<LCFReference*> selected() const;

    QList<LCFReference*> list;
};
