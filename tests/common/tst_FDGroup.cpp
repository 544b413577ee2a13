/*
 * Puts three file dialogs of different kinds into one group and checks that a change of directory
 * in one moves the others. init() builds fresh dialogs and a fresh group before each test, and
 * cleanup() drops the group before the dialogs. Some tests work through the dialog's own button
 * and list, while others emit its signals by hand to control the exact path.
 */
#include "FDGroup.h"

#include "FileDialogs.h"
#include "Globals.h"

#include <QListView>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// A real dialog of the family that lets the test count the connections to it.
class CountingDialog : public SelectImgDialog {
public:
    using SelectImgDialog::SelectImgDialog;
    // receivers() is protected in QObject, so a subclass is needed to read it.
    int directoryEnteredReceivers() const { return receivers(SIGNAL(directoryEntered(QString))); }
    int currentChangedReceivers() const { return receivers(SIGNAL(currentChanged(QString))); }
};

QString dirOf(const QFileDialog& dialog)
{
    return dialog.directory().absolutePath();
}

} // namespace

class TestFDGroup : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    QString a, sub, b;
    std::unique_ptr<QFileDialog> d1, d2, d3;
    std::unique_ptr<FDGroup> group;

private slots:
    void initTestCase()
    {
        QVERIFY(tmp.isValid());
        // The canonical path resolves symbolic links in the temporary path, so that later
        // comparisons of directory strings hold.
        const QString root = QFileInfo(tmp.path()).canonicalFilePath();
        a = root + "/a";
        sub = a + "/sub";
        b = root + "/b";
        QVERIFY(QDir().mkpath(sub));
        QVERIFY(QDir().mkpath(b));
        // This is the single entry of b, which clickedFileMovesTheOthers() waits for and clicks.
        QFile file(b + "/x.dat");
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    void init()
    {
        // Has to be set before the dialogs are made, since they take their start directory from
        // this global.
        fileDialogDir = sub;
        d1 = std::make_unique<SelectImgDialog>("one");
        d2 = std::make_unique<SelectLoadFileDialog>("two");
        d3 = std::make_unique<SelectSaveFileDialog>("three");
        group = std::make_unique<FDGroup>();
        for (QFileDialog* d : {d1.get(), d2.get(), d3.get()})
            group->add(d);
    }

    void cleanup()
    {
        group.reset();
        d1.reset();
        d2.reset();
        d3.reset();
    }

    void parentButtonMovesTheOthers()
    {
        d1->show();
        auto* up = d1->findChild<QToolButton*>("toParentButton");
        QVERIFY(up);
        up->click();
        QCOMPARE(dirOf(*d1), a);
        QCOMPARE(dirOf(*d2), a);
        QCOMPARE(dirOf(*d3), a);
    }

    void senderIsNotTouched()
    {
        // Emitting the signal by hand does not navigate d1. It would leave sub only if the group
        // moved the sender too.
        emit d1->directoryEntered(b);
        QCOMPARE(dirOf(*d1), sub);
        QCOMPARE(dirOf(*d2), b);
        QCOMPARE(dirOf(*d3), b);
    }

    void clickedFileMovesTheOthers()
    {
        d1->setDirectory(b);
        d1->show();
        auto* list = d1->findChild<QListView*>("listView");
        QVERIFY(list);
        // The file system model fills in the background.
        QTRY_COMPARE(list->model()->rowCount(list->rootIndex()), 1);
        const QModelIndex item = list->model()->index(0, 0, list->rootIndex());
        QSignalSpy current(d1.get(), &QFileDialog::currentChanged);
        // Selecting x.dat reports a file path, and the others go to the directory that holds it.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(item).center());
        QCOMPARE(current.count(), 1);
        QCOMPARE(dirOf(*d2), b);
        QCOMPARE(dirOf(*d3), b);
    }

    void pathWithoutPlaceMovesNothing_data()
    {
        QTest::addColumn<bool>("entered");
        QTest::addColumn<QString>("path");
        QTest::newRow("current empty") << false << QString();
        QTest::newRow("current in missing directory") << false << tmp.path() + "/missing/x.txt";
        // The directory b exists here, but the file does not, and that alone keeps the others in
        // place.
        QTest::newRow("current missing file") << false << tmp.path() + "/b/gone.dat";
        QTest::newRow("entered empty") << true << QString();
    }
    void pathWithoutPlaceMovesNothing()
    {
        QFETCH(bool, entered);
        QFETCH(QString, path);
        if (entered)
            emit d1->directoryEntered(path);
        else
            emit d1->currentChanged(path);
        QCOMPARE(dirOf(*d2), sub);
        QCOMPARE(dirOf(*d3), sub);
    }

    void addingTwiceConnectsOnce()
    {
        fileDialogDir = a;
        // This dialog dies at the end of the test, while the group lives on until cleanup().
        CountingDialog dialog("counted");
        // The dialog may already have connections of its own, so the checks count the increase
        // from this base.
        const int entered = dialog.directoryEnteredReceivers();
        const int current = dialog.currentChangedReceivers();
        group->add(&dialog);
        QCOMPARE(dialog.directoryEnteredReceivers(), entered + 1);
        QCOMPARE(dialog.currentChangedReceivers(), current + 1);
        group->add(&dialog);
        QCOMPARE(dialog.directoryEnteredReceivers(), entered + 1);
        QCOMPARE(dialog.currentChangedReceivers(), current + 1);
    }

    void destroyedDialogLeavesTheGroup()
    {
        // The dialog is destroyed while still a member. The next signal has to pass over it and
        // still reach d3.
        d2.reset();
        emit d1->directoryEntered(b);
        QCOMPARE(dirOf(*d3), b);
    }
};

QTEST_MAIN(TestFDGroup)
#include "tst_FDGroup.moc"
