/*
 * Exercises one reference row of the fit, from the file selector inside it up to the list that
 * decides which rows take part. Files are written to a temporary directory, loaded through the
 * dialog, through load() or through setStd(), and the resulting curve is compared with that of a
 * bare spectrum normalised in the same mode. The cases also fix what a row holds after a failed
 * load: empty labels and a curve of zeros, while the row itself stays selectable. Rows put in an
 * LCFReferences list belong to that list, which deletes them.
 */
#include "xafs/LCFReference.h"
#include "xafs/LCFReferences.h"
#include "xafs/XafsFileSelect.h"

#include "FileDialogs.h"
#include "TestSupport.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// A rising pre-edge, a smooth edge near 8980.5 eV and a flatter post-edge.
double mu(int e)
{
    // At 8980.5 the tanh is 0 and the edge adds 0.7, half of its full height of 1.4. The slope is
    // 2e-4 per eV up to 8990 and 1e-4 beyond; at 9100 the value is about 0.2 + 0.04 + 1.4 - 0.011
    // = 1.629.
    return 0.2 + 2e-4 * (e - 8900) + 0.7 * (1 + std::tanh((e - 8980.5) / 3)) - 1e-4 * std::max(0, e - 8990);
}

void clickBox(QAbstractButton* box)
{
    // A real click follows the user's path through the button's signals and, unlike setChecked,
    // has no effect on a disabled box.
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->rect().center());
}

// Picks a file in the real dialog and presses its Open button.
void choose(QFileDialog* dialog, const QString& path)
{
    // The lookup of "buttonBox" works on Qt's own dialog widget, not on a native one, which is why
    // fileSelectForm checks DontUseNativeDialog. A failed QVERIFY here leaves this helper but not
    // the calling test.
    dialog->selectFile(path);
    auto* box = dialog->findChild<QDialogButtonBox*>("buttonBox");
    QVERIFY(box);
    QTest::mouseClick(box->button(QDialogButtonBox::Open), Qt::LeftButton);
}

} // namespace

class TestLCFReference : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    // Three kinds of input: a full spectrum, a file that exists but holds no data point, and a
    // path at which no file is created.
    QString spectrumFile, emptyFile, missingFile;

    // Opening for writing truncates, so two cases can reuse a name such as three.dat. The path is
    // returned even if the file could not be opened.
    QString write(const QString& name, const QByteArray& text) const
    {
        const QString path = tmp.filePath(name);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Text))
            f.write(text);
        return path;
    }

    // The same file read and normalised by a bare spectrum, on its own energies.
    QList<QPointF> plainCurve(int mode) const
    {
        // Mode 0 goes with a checked Victreen box and mode 1 with an unchecked one. Since the row
        // should run the same reading and fitting, its points can be compared directly with these.
        XafsSpectrum s;
        s.load(spectrumFile);
        s.normalize(mode);
        return s.dnpbSeries.points;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(tmp.isValid());
        spectrumFile = tmp.filePath("ref.dat");
        QFile f(spectrumFile);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Text));
        // This gives 201 points, one per eV. Seventeen significant digits let each double survive
        // the trip through text unchanged.
        for (int e = 8900; e <= 9100; e++)
            f.write(QString("%1 %2\n").arg(e).arg(mu(e), 0, 'g', 17).toUtf8());
        f.close();
        emptyFile = tmp.filePath("empty.dat");
        QFile g(emptyFile);
        QVERIFY(g.open(QIODevice::WriteOnly | QIODevice::Text));
        // Neither the comment line nor the line of words gives a point, so loading ends in the "No
        // spectrum points" message.
        g.write("# nothing here\nenergy mu\n");
        g.close();
        missingFile = tmp.filePath("missing.dat");
    }

    void fileSelectForm()
    {
        XafsFileSelect fs;
        QCOMPARE(fs.windowTitle(), QString("XAFS File Select"));
        QCOMPARE(fs.Select->text(), QString("Select"));
        QCOMPARE(fs.Clear->text(), QString("Clear"));
        // On its own the selector keeps Use hidden and disabled; a reference row makes it visible,
        // as referenceForm checks.
        QVERIFY(fs.Use->isHidden());
        QVERIFY(!fs.Use->isEnabled());
        QVERIFY(!fs.Use->isChecked());
        QVERIFY(fs.Selected->isReadOnly());
        QVERIFY(!fs.valid);
        QCOMPARE(fs.dialog->windowTitle(), QString("Select XAFS File"));
        QCOMPARE(fs.dialog->fileMode(), QFileDialog::ExistingFile);
        QCOMPARE(fs.dialog->acceptMode(), QFileDialog::AcceptOpen);
        QCOMPARE(fs.dialog->nameFilters(), (QStringList{"XAFS Data File (*.dat)", "Any Files (* *.*)"}));
        QVERIFY(fs.dialog->testOption(QFileDialog::DontUseNativeDialog));
    }

    void fileSelectLoadAndClear()
    {
        XafsFileSelect fs;
        fs.show();
        // The spies must exist before the first click, because a spy records just the signals sent
        // after it was attached.
        QSignalSpy newFile(&fs, &XafsFileSelect::newFile);
        QSignalSpy cleared(&fs, &XafsFileSelect::cleared);
        QSignalSpy use(&fs, &XafsFileSelect::changedUse);
        QTest::mouseClick(fs.Select, Qt::LeftButton);
        QVERIFY(fs.dialog->isVisible());
        choose(fs.dialog, spectrumFile);
        QCOMPARE(newFile.size(), 1);
        QCOMPARE(newFile.first().first().toString(), spectrumFile);
        QCOMPARE(fs.Selected->text(), spectrumFile);
        QVERIFY(fs.valid);
        // The dialog stays in the directory of the chosen file. The canonical path is compared
        // because the temporary directory may be reached through a symbolic link.
        QCOMPARE(fs.dialog->directory().absolutePath(), QFileInfo(tmp.path()).canonicalFilePath());
        fs.setUseEnabled(true);
        // Enabling Use also announces a change of its state, and up to this point that is the
        // single such signal.
        QCOMPARE(use.size(), 1);
        QTest::mouseClick(fs.Clear, Qt::LeftButton);
        QCOMPARE(cleared.size(), 1);
        QVERIFY(fs.Selected->text().isEmpty());
        QVERIFY(!fs.Use->isEnabled());
        QVERIFY(!fs.Use->isChecked());
        // Clearing empties the name and switches Use off but leaves valid set. So valid tells that
        // a file was chosen at some time, not that one is shown now; code that picks rows has to
        // look at Use too.
        QVERIFY(fs.valid);
    }

    void referenceForm()
    {
        LCFReference r;
        QCOMPARE(r.windowTitle(), QString("LCFReference"));
        QCOMPARE(r.label_4->text(), QString("  dE [eV]"));
        QCOMPARE(r.DeltaE->text(), QString("0"));
        QCOMPARE(r.IsVictreen->text(), QString("Victreen"));
        QVERIFY(!r.IsVictreen->isChecked());
        QVERIFY(r.styleSheet().startsWith("::indicator:unchecked { background-color: #ccddcc;"));
        // The row is not shown here, so isVisible() would be false; isVisibleTo() asks whether the
        // box would appear together with its parent.
        QVERIFY(r.XFS->Use->isVisibleTo(&r));
        QVERIFY(!r.XFS->Use->isEnabled());
        QVERIFY(r.useXOffset);
        QVERIFY(r.fileName.isEmpty());
        QVERIFY(!r.ratioMap && !r.dMutMap);
    }

    void loadThroughTheDialog()
    {
        LCFReference r;
        r.show();
        QSignalSpy loaded(&r, &LCFReference::newFileSelected);
        QTest::mouseClick(r.XFS->Select, Qt::LeftButton);
        choose(r.XFS->dialog, spectrumFile);
        QCOMPARE(loaded.size(), 1);
        QCOMPARE(r.fileName, spectrumFile);
        QVERIFY(r.XFS->Use->isEnabled());
        QVERIFY(r.XFS->Use->isChecked());
        QVERIFY(r.use);
        QCOMPARE(r.pre.mode, 1);
        QCOMPARE(r.dnpbSeries.points, plainCurve(1));
        // The labels carry six significant digits, so the expected text is formatted the same way
        // instead of reading the label back as a number.
        QCOMPARE(r.DMut->text(), QString::number(r.dMut, 'g', 6));
        QCOMPARE(r.MidE->text(), QString::number(r.midx, 'g', 6));
        QVERIFY(std::abs(r.midx - 8980.5) < 0.5);
        // Unchecking Use by hand is relayed to the spectrum's flag.
        clickBox(r.XFS->Use);
        QVERIFY(!r.use);
    }

    void toggledVictoreenRenormalises()
    {
        LCFReference r;
        r.show();
        r.XFS->load(spectrumFile);
        clickBox(r.IsVictreen);
        QCOMPARE(r.pre.mode, 0);
        QCOMPARE(r.dnpbSeries.points, plainCurve(0));
        QCOMPARE(r.DMut->text(), QString::number(r.dMut, 'g', 6));
        clickBox(r.IsVictreen);
        // Switching back gives the mode 1 curve again, which holds only if renormalising starts
        // from the points of the file and not from the curve of the preceding mode.
        QCOMPARE(r.dnpbSeries.points, plainCurve(1));
    }

    void setStdVictoreenSwitch_data()
    {
        QTest::addColumn<QString>("isVic");
        QTest::addColumn<bool>("checked");
        // An empty text counts as yes, as do "vic" in the letter cases listed and the positive
        // number 2. Zero, a negative number and other words count as no.
        QTest::newRow("empty") << "" << true;
        QTest::newRow("vic") << "vic" << true;
        QTest::newRow("Vic") << "Vic" << true;
        QTest::newRow("VIC") << "VIC" << true;
        QTest::newRow("2") << "2" << true;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("-1") << "-1" << false;
        QTest::newRow("NO") << "NO" << false;
        QTest::newRow("abc") << "abc" << false;
    }

    void setStdVictoreenSwitch()
    {
        QFETCH(QString, isVic);
        QFETCH(bool, checked);
        LCFReference r;
        r.setStd(true, 0, spectrumFile, isVic);
        QCOMPARE(r.IsVictreen->isChecked(), checked);
        QCOMPARE(r.pre.mode, checked ? 0 : 1);
        // The fits before and after the edge change mode together; one switch governs both.
        QCOMPARE(r.post.mode, checked ? 0 : 1);
    }

    void setStdState()
    {
        LCFReference r;
        r.show();
        // With false as first argument the file is still loaded and named, but the row stays
        // unchecked and so out of the fit.
        r.setStd(false, 2.5, spectrumFile, "NO");
        QCOMPARE(r.fileName, spectrumFile);
        QCOMPARE(r.XFS->Selected->text(), spectrumFile);
        QVERIFY(r.XFS->valid);
        QVERIFY(!r.XFS->Use->isChecked());
        QVERIFY(!r.use);
        QCOMPARE(r.DeltaE->text(), QString("2.5"));
        QCOMPARE(r.deltaE(), 2.5);
        QCOMPARE(r.energyShift, 2.5);
        QCOMPARE(r.dnpbSeries.points, plainCurve(1));
        // Re-normalising keeps the curves on the file's own energies; the run adds dE.
        clickBox(r.IsVictreen);
        clickBox(r.IsVictreen);
        QCOMPARE(r.dnpbSeries.points, plainCurve(1));
        for (const char* text : {"abc", "nan", "inf", "-inf", "1e999"}) {
            r.DeltaE->setText(text);
            QCOMPARE(r.deltaE(), 0.0);
        }
    }

    void failedFileLeavesNothingOfThePrevious_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("victoreen");
        QTest::addColumn<QString>("message");
        // The placeholder in the message is filled with the file's path later. With Victreen off,
        // three points are enough, so two is the largest count that fails; with it on, four are
        // needed and three fail.
        QTest::newRow("two points") << "two.dat" << QByteArray("8990 1\n9000 2\n") << false
                                    << "Cannot normalize [%1] - 2 points, the line fits need 3";
        QTest::newRow("three points, Victoreen") << "three.dat" << QByteArray("8990 1\n9000 2\n9010 3\n") << true
                                                 << "Cannot normalize [%1] - 3 points, the line fits need 4";
        // The heading marks the file as an angle scan, which takes a different way: it ends at the
        // normalisation with 0 points, not at the "No spectrum points" message.
        QTest::newRow("angle scan without data") << "scan.dat" << QByteArray("9809 KEK-PF\n Offset 0 0\n") << false
                                                 << "Cannot normalize [%1] - 0 points, the line fits need 3";
        QTest::newRow("no usable line") << "empty.dat" << QByteArray("# nothing\nenergy mu\n") << false
                                        << "No spectrum points in [%1]";
        QTest::newRow("missing") << "" << QByteArray() << false << "Cannot open [%1]";
    }

    void failedFileLeavesNothingOfThePrevious()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, text);
        QFETCH(bool, victoreen);
        QFETCH(QString, message);
        const QString bad = name.isEmpty() ? missingFile : write(name, text);
        LCFReference r;
        r.show();
        // The box is set before the loads, so both files are normalised in the mode the message
        // speaks of.
        r.IsVictreen->setChecked(victoreen);
        r.XFS->load(spectrumFile);
        // Proves that a good curve is in place; without it the zeros found later could simply be
        // the starting state.
        QVERIFY(r.doubleNormalizedPreBase(9050) > 0.5);
        {
            // The inner block limits the log to the bad load, so the comparison below sees that
            // one message and nothing from the earlier steps.
            MessageLog log;
            r.XFS->load(bad);
        }
        QCOMPARE(capturedMessages(), QStringList{message.arg(bad)});
        QCOMPARE(r.XFS->Selected->text(), bad);
        QVERIFY(r.DMut->text().isEmpty());
        QVERIFY(r.MidE->text().isEmpty());
        QVERIFY(r.dnpbSeries.points.isEmpty());
        QCOMPARE(r.dMut, 0.0);
        QCOMPARE(r.midx, 0.0);
        for (double e : {8900.0, 8980.0, 9050.0})
            QCOMPARE(r.doubleNormalizedPreBase(e), 0.0);
        // The row still takes part, with a curve of zeros.
        LCFReferences refs;
        refs.list << &r;
        QCOMPARE(refs.selected(), QList<LCFReference*>{&r});
        // r lives on the stack, while the destructor of refs deletes the rows it still lists.
        // Emptying the list drops the pointer without deleting the row.
        refs.list.clear();
    }

    void fewPointsNormaliseWhenTheLinesAllowIt()
    {
        const QString three = write("three.dat", "8990 1\n9000 2\n9010 3\n");
        LCFReference r;
        r.show();
        r.IsVictreen->setChecked(true);
        // ignoreMessage also makes the message a requirement: the test fails if it does not
        // arrive.
        QTest::ignoreMessage(QtDebugMsg, qPrintable(QString("Cannot normalize [%1] - 3 points, the line fits need 4").arg(three)));
        r.XFS->load(three);
        QVERIFY(r.MidE->text().isEmpty());
        // Unchecking Victreen lowers the need from four points to three. The points read earlier
        // are still there, so the fit now succeeds without loading the file again.
        clickBox(r.IsVictreen);
        QCOMPARE(r.dnpbSeries.points.size(), 3);
        QCOMPARE(r.MidE->text(), QString::number(r.midx, 'g', 6));
    }

    void selectedRows()
    {
        LCFReferences refs;
        // The new row is handed to refs, which deletes it at the end of the test; the pointers
        // below are just borrowed.
        auto add = [&refs]() {
            auto* r = new LCFReference;
            r->show();
            refs.list.append(r);
            return r;
        };
        LCFReference* loaded = add();
        loaded->setStd(true, 0, spectrumFile, "NO");
        LCFReference* unchecked = add();
        unchecked->setStd(true, 0, spectrumFile, "NO");
        clickBox(unchecked->XFS->Use);
        LCFReference* neverLoaded = add();
        LCFReference* missing = add();
        QTest::ignoreMessage(QtDebugMsg, qPrintable(QString("Cannot open [%1]").arg(missingFile)));
        missing->setStd(true, 1, missingFile, "NO");
        LCFReference* empty = add();
        QTest::ignoreMessage(QtDebugMsg, qPrintable(QString("No spectrum points in [%1]").arg(emptyFile)));
        empty->setStd(true, 0, emptyFile, "");
        LCFReference* cleared = add();
        cleared->XFS->load(spectrumFile);
        QTest::mouseClick(cleared->XFS->Clear, Qt::LeftButton);
        LCFReference* second = add();
        second->XFS->load(spectrumFile);

        // Rows whose file failed are checked and valid: they take part with a curve of zeros.
        QCOMPARE(missing->doubleNormalizedPreBase(9000), 0.0);
        // Both rows count as selected although they have no data: a file was named, which sets
        // valid, and Use is on.
        QCOMPARE(empty->doubleNormalizedPreBase(9000), 0.0);
        QVERIFY(cleared->XFS->valid && !cleared->points.isEmpty());
        QVERIFY(!neverLoaded->XFS->valid);
        // Left out are the unchecked row, the one that had no file, and the cleared one, whose Use
        // went off. The rest keep the order of the list, on which the numbering of the result maps
        // rests.
        QCOMPARE(refs.selected(), (QList<LCFReference*>{loaded, missing, empty, second}));
    }

    void clearDeletesTheRows()
    {
        LCFReferences refs;
        // A QPointer turns null when its object is destroyed. No event loop runs between clear()
        // and the check, so the rows must be deleted at once and not by deleteLater(). The second
        // half asks the same of the list's destructor.
        QPointer<LCFReference> a = new LCFReference;
        QPointer<LCFReference> b = new LCFReference;
        refs.list << a << b;
        refs.clear();
        QVERIFY(refs.list.isEmpty());
        QVERIFY(a.isNull() && b.isNull());
        auto kept = std::make_unique<LCFReferences>();
        QPointer<LCFReference> c = new LCFReference;
        kept->list << c;
        kept.reset();
        QVERIFY(c.isNull());
    }
};

QTEST_MAIN(TestLCFReference)
#include "tst_LCFReference.moc"
