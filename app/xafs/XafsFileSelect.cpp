/*
 * Wires one file row together. Select shows the row's own dialog, and a chosen file goes through
 * fileSelected to load, which displays the name and emits newFile. Clear empties the row and emits
 * cleared. The Use box starts hidden, disabled and unchecked; its toggles go out as changedUse,
 * also when code rather than the user changes it.
 */
#include "xafs/XafsFileSelect.h"

#include "FileDialogs.h"

#include <QFileInfo>

XafsFileSelect::XafsFileSelect(QWidget* parent)
    : QFrame(parent)
{
    setupUi(this);
    Use->hide();
    Use->setEnabled(false);
    Use->setChecked(false);
    dialog = new _FileDialog(tr("Select XAFS File"));
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setNameFilters({"XAFS Data File (*.dat)", "Any Files (* *.*)"});
    connect(Select, &QPushButton::clicked, dialog, &QWidget::show);
    connect(dialog, &QFileDialog::fileSelected, this, &XafsFileSelect::fileSelected);
    connect(Clear, &QPushButton::clicked, this, &XafsFileSelect::clear);
    connect(Use, &QCheckBox::toggled, this, &XafsFileSelect::changedUse);
}

XafsFileSelect::~XafsFileSelect()
{
    // The constructor hands the dialog no parent, so the row deletes it itself.
    delete dialog;
}

void XafsFileSelect::load(QString fname)
{
    valid = true;
    Selected->setText(fname);
    dialog->setDirectory(QFileInfo(fname).canonicalPath());
    emit newFile(fname);
}

void XafsFileSelect::fileSelected(QString fname)
{
    load(fname);
}

void XafsFileSelect::fileNameValid(bool f)
{
    Selected->setStyleSheet(f ? "background-color: rgb(255, 255, 224);" : "background-color: rgb(255, 240, 240);");
}

void XafsFileSelect::clear()
{
    Selected->clear();
    Use->setEnabled(false);
    // Unchecking a checked box emits changedUse(false) before cleared; an unchecked box emits
    // nothing.
    Use->setChecked(false);
    emit cleared();
}

void XafsFileSelect::setUse(bool f)
{
    Use->setChecked(f);
}

void XafsFileSelect::showUse(bool f)
{
    Use->setVisible(f);
}

void XafsFileSelect::setUseEnabled(bool f)
{
    Use->setEnabled(f);
    // Enabling also ticks the box and disabling unticks it.
    Use->setChecked(f);
}

void XafsFileSelect::setMaxSelectBW(int max)
{
    Select->setMaximumWidth(max);
}

void XafsFileSelect::setMaxClearBW(int max)
{
    Clear->setMaximumWidth(max);
}
