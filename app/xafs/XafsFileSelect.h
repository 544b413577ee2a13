#pragma once
// The file chooser row of a reference spectrum: a "Use" box, the read-only
// file name, "Select" (opens the row's own file dialog) and "Clear".
#include "ui_XafsFileSelect.h"

#include <QFrame>
#include <QString>

class _FileDialog;

class XafsFileSelect : public QFrame, public Ui_XafsFileSelect {
    Q_OBJECT
public:
    explicit XafsFileSelect(QWidget* parent = nullptr);
    ~XafsFileSelect() override;

    bool valid = false; // a file name has been loaded into the row; never reset
    _FileDialog* dialog;

signals:
    void changedUse(bool f);
    void newFile(QString fname);
    void cleared();

public slots:
    void load(QString fname);
    void fileSelected(QString fname);
    void fileNameValid(bool f);
    void clear();
    void setUse(bool f);
    void showUse(bool f);
    void setUseEnabled(bool f);
    void setMaxSelectBW(int max);
    void setMaxClearBW(int max);
};
