/*
 * Sets up the dialogs by what may be picked: existing files, a file name to save, or a directory.
 * The shared base opens each in the common start directory and corrects a typed name just before
 * the toolkit evaluates it.
 */
#include "FileDialogs.h"

#include "FileNames.h"
#include "Globals.h"

#include <QLineEdit>

_FileDialog::_FileDialog(const QString& title, QWidget* parent)
    : QFileDialog(parent, title, fileDialogDir)
{
    // accept() looks up the name field among the dialog's child widgets, which the platform's
    // native dialog would not offer.
    setOption(QFileDialog::DontUseNativeDialog);
    setModal(false);
}

void _FileDialog::accept()
{
    auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    // With /data shown, ":a.txt" becomes "/data/:a.txt", which no longer starts with a colon.
    if (edit && edit->text().startsWith(':'))
        edit->setText(pathInFolder(directory().absolutePath(), edit->text()));
    QFileDialog::accept();
}

SelectImgDialog::SelectImgDialog(const QString& title, QWidget* parent)
    : _FileDialog(title, parent)
{
    setFileMode(QFileDialog::ExistingFiles);
    setAcceptMode(QFileDialog::AcceptOpen);
    setNameFilters({"IMG, Tiff, Rilk2, Tarnic Files (*.dat *.img *.tif *.tiff *.tnd)", "Any Files (* *.*)"});
}

SelectLoadFileDialog::SelectLoadFileDialog(const QString& title, QWidget* parent)
    : _FileDialog(title, parent)
{
    setFileMode(QFileDialog::ExistingFiles);
    setAcceptMode(QFileDialog::AcceptOpen);
    // The lone * in the first filter lets it match files with other suffixes too.
    setNameFilters({"Text Files (*.txt *.dat *)", "Any Files (* *.*)"});
}

SelectSaveFileDialog::SelectSaveFileDialog(const QString& title, QWidget* parent)
    : _FileDialog(title, parent)
{
    setFileMode(QFileDialog::AnyFile);
    setAcceptMode(QFileDialog::AcceptSave);
    setNameFilters({"Text Files (*.txt *.dat *)", "Any Files (* *.*)"});
}

SelectDirDialog::SelectDirDialog(const QString& title, QWidget* parent)
    : _FileDialog(title, parent)
{
    setFileMode(QFileDialog::Directory);
    setAcceptMode(QFileDialog::AcceptOpen);
}
