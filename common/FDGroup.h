#pragma once
// Keeps a group of open file dialogs in the same directory: when one of them
// moves, the others follow. The group does not own its dialogs; a dialog that
// is destroyed simply drops out.
#include <QFileDialog>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class FDGroup : public QObject {
    Q_OBJECT
public:
    explicit FDGroup(QObject* parent = nullptr);

    // Adds the dialog once; a dialog already in the group is ignored.
    void add(QFileDialog* dialog);

public slots:
    // Moves the other dialogs to the directory holding path; a path that is
    // empty or does not exist moves nothing.
    void currentChanged(const QString& path);
    void directoryEntered(const QString& dir);

private:
    void moveOthersTo(const QString& dir);

    QList<QPointer<QFileDialog>> dialogs;
};
