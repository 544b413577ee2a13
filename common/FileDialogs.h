#pragma once
// The program's file dialogs: the toolkit's own (non-native) dialog, modeless,
// opening in fileDialogDir as it is at construction. Owners show them and react
// to their selection signals.
#include <QFileDialog>
#include <QString>

class _FileDialog : public QFileDialog {
    Q_OBJECT
public:
    explicit _FileDialog(const QString& title, QWidget* parent = nullptr);

protected:
    // A typed name that begins with ":" names a file of the shown folder; the
    // toolkit would take it for a resource path and drop the folder.
    void accept() override;
};

// Several existing image files.
class SelectImgDialog : public _FileDialog {
    Q_OBJECT
public:
    explicit SelectImgDialog(const QString& title, QWidget* parent = nullptr);
};

// Several existing text files.
class SelectLoadFileDialog : public _FileDialog {
    Q_OBJECT
public:
    explicit SelectLoadFileDialog(const QString& title, QWidget* parent = nullptr);
};

// One file to save, existing or not.
class SelectSaveFileDialog : public _FileDialog {
    Q_OBJECT
public:
    explicit SelectSaveFileDialog(const QString& title, QWidget* parent = nullptr);
};

// One existing directory.
class SelectDirDialog : public _FileDialog {
    Q_OBJECT
public:
    explicit SelectDirDialog(const QString& title, QWidget* parent = nullptr);
};
