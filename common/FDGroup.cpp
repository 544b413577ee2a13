#include "FDGroup.h"

#include <QDir>
#include <QFileInfo>

FDGroup::FDGroup(QObject* parent)
    : QObject(parent)
{
}

void FDGroup::add(QFileDialog* dialog)
{
    if (!dialog || dialogs.contains(dialog))
        return;
    dialogs.append(dialog);
    connect(dialog, &QFileDialog::currentChanged, this, &FDGroup::currentChanged);
    connect(dialog, &QFileDialog::directoryEntered, this, &FDGroup::directoryEntered);
}

void FDGroup::currentChanged(const QString& path)
{
    // The toolkit gives "." as the directory of a missing file, which would
    // send every dialog to the process's current directory.
    const QFileInfo info(path);
    if (info.exists())
        moveOthersTo(info.canonicalPath());
}

void FDGroup::directoryEntered(const QString& dir)
{
    moveOthersTo(dir);
}

void FDGroup::moveOthersTo(const QString& dir)
{
    // QDir reads an empty path as the process's current directory.
    if (dir.isEmpty())
        return;
    const QString target = QDir(dir).absolutePath();
    const QObject* from = sender();
    for (const QPointer<QFileDialog>& dialog : std::as_const(dialogs)) {
        if (!dialog || dialog == from)
            continue;
        if (dialog->directory().absolutePath() != target)
            dialog->setDirectory(target);
    }
}
