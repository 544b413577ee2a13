/*
 * Checks the family of file dialogs: the modes and filters each kind sets, the start directory,
 * and how a typed name becomes a path. makeDialog() turns the kind stored in a data row into a
 * dialog, so the same checks run over several classes. The global fileDialogDir must be set before
 * that call. The typing tests drive the dialog's own line edit and read the result from its
 * fileSelected signal.
 */
#include "FileDialogs.h"

#include "Globals.h"

#include <QLineEdit>
#include <QtTest>

#include <memory>

namespace {

enum Kind { Plain, Img, LoadFile, SaveFile, Dir };

// Plain has no case of its own and falls to the default, which makes the base dialog.
std::unique_ptr<QFileDialog> makeDialog(int kind, const QString& title)
{
    switch (kind) {
    case Img:
        return std::make_unique<SelectImgDialog>(title);
    case LoadFile:
        return std::make_unique<SelectLoadFileDialog>(title);
    case SaveFile:
        return std::make_unique<SelectSaveFileDialog>(title);
    case Dir:
        return std::make_unique<SelectDirDialog>(title);
    default:
        return std::make_unique<_FileDialog>(title);
    }
}

} // namespace

class TestFileDialogs : public QObject {
    Q_OBJECT
    QTemporaryDir start;
    QTemporaryDir later;

private slots:
    void settings_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("fileMode");
        QTest::addColumn<int>("acceptMode");
        QTest::addColumn<QStringList>("filters");
        // An untouched Qt dialog supplies the expected values where a class leaves Qt's defaults
        // in place, so they need not be written out here.
        const QFileDialog plain;
        const QStringList text{"Text Files (*.txt *.dat *)", "Any Files (* *.*)"};
        QTest::newRow("_FileDialog") << int(Plain) << int(plain.fileMode()) << int(plain.acceptMode())
                                     << plain.nameFilters();
        QTest::newRow("SelectImgDialog")
            << int(Img) << int(QFileDialog::ExistingFiles) << int(QFileDialog::AcceptOpen)
            << QStringList{"IMG, Tiff, Rilk2, Tarnic Files (*.dat *.img *.tif *.tiff *.tnd)", "Any Files (* *.*)"};
        QTest::newRow("SelectLoadFileDialog") << int(LoadFile) << int(QFileDialog::ExistingFiles)
                                              << int(QFileDialog::AcceptOpen) << text;
        QTest::newRow("SelectSaveFileDialog") << int(SaveFile) << int(QFileDialog::AnyFile)
                                              << int(QFileDialog::AcceptSave) << text;
        QTest::newRow("SelectDirDialog") << int(Dir) << int(QFileDialog::Directory) << int(QFileDialog::AcceptOpen)
                                         << plain.nameFilters();
    }
    void settings()
    {
        QFETCH(int, kind);
        QFETCH(int, fileMode);
        QFETCH(int, acceptMode);
        QFETCH(QStringList, filters);
        QVERIFY(start.isValid() && later.isValid());
        fileDialogDir = start.path();
        const auto dialog = makeDialog(kind, "Choose a file");
        // The start directory is taken when the dialog is made, not when it is shown.
        fileDialogDir = later.path();

        QCOMPARE(dialog->windowTitle(), QString("Choose a file"));
        // Qt's own widget dialog is required, as typedNameStaysInTheFolder() looks up a child
        // widget that a native dialog would not offer.
        QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
        QCOMPARE(int(dialog->fileMode()), fileMode);
        QCOMPARE(int(dialog->acceptMode()), acceptMode);
        QCOMPARE(dialog->nameFilters(), filters);

        dialog->show();
        QCOMPARE(dialog->directory().absolutePath(), QDir(start.path()).absolutePath());
        // Showing the dialog must not block the rest of the program, so neither the dialog nor the
        // application may report a modal window.
        QVERIFY(!dialog->isModal());
        QCOMPARE(dialog->windowModality(), Qt::NonModal);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    void typedNameStaysInTheFolder_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::newRow("save") << int(SaveFile) << "x.tnd";
        // Qt reads a path that starts with a colon as a resource path. These rows check that such
        // a name is still taken as an ordinary entry of the folder.
        QTest::newRow("save, leading colon") << int(SaveFile) << ":x.tnd";
        QTest::newRow("load, leading colon") << int(LoadFile) << ":a.txt";
        QTest::newRow("folder, leading colon") << int(Dir) << ":out";
    }
    void typedNameStaysInTheFolder()
    {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QTemporaryDir folder;
        const QString path = QDir(folder.path()).absolutePath();
        // The folder and load rows name something that must already exist to be accepted, so both
        // entries are created before the dialog opens. The save rows name new files.
        QVERIFY(QDir().mkdir(path + "/:out"));
        QFile existing(path + "/:a.txt");
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.close();
        fileDialogDir = path;
        const auto dialog = makeDialog(kind, "Choose");
        QSignalSpy chosen(dialog.get(), &QFileDialog::fileSelected);
        dialog->show();
        // This is the object name Qt gives to the name field inside its widget dialog.
        auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
        QVERIFY(edit);
        QTest::keyClicks(edit, name);
        // A name the dialog cannot find opens a message box: closed, the test fails instead of waiting.
        QTimer::singleShot(0, [] {
            // A message box would hold keyClick() in its own event loop, and the timer set
            // beforehand fires inside that loop. Without a box the pointer is null and nothing is
            // closed.
            if (QWidget* box = QApplication::activeModalWidget())
                box->close();
        });
        QTest::keyClick(edit, Qt::Key_Return);
        // Checked before chosen[0] is read, because the list is empty when the dialog refused the
        // name.
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen[0][0].toString(), path + "/" + name);
    }

    void parentKeepsTheDialog()
    {
        QWidget owner;
        // The dialog is a child of owner, which deletes it when the test ends, so there is no
        // delete here.
        QPointer<QFileDialog> dialog = new SelectDirDialog("Folder", &owner);
        QCOMPARE(dialog->parentWidget(), &owner);
        // A parent normally embeds a widget in itself; the dialog must remain a separate window.
        QVERIFY(dialog->isWindow());
    }
};

QTEST_MAIN(TestFileDialogs)
#include "tst_FileDialogs.moc"
