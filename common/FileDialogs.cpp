#include "FileDialogs.h"

#include "Globals.h"

_FileDialog::_FileDialog(const QString& title, QWidget* parent)
    : QFileDialog(parent, title, fileDialogDir)
{
    setOption(QFileDialog::DontUseNativeDialog);
    setModal(false);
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
