/*
 * Drives a real PXCtrl panel and checks its widgets, its messages and the requests it sends. A
 * panel takes its start values from the global gConfig, so panelWithConfig() fills that first and
 * builds the panel after it. No fit is carried out in the run tests: a signal spy records each
 * askLcf request, and the test answers by calling lcfAFinished(), which makes the panel move on.
 * Stages start from the event loop, so processEvents() is needed between a click or an answer and
 * the next check. Slots are called by name through invokeMethod(), with the file names a dialog
 * would deliver.
 */
#include "pinkxafs/PXCtrl.h"

#include "Body.h"

#include "Config.h"
#include "TestSupport.h"
#include "tools/FindCACtrl.h"
#include "xafs/LCFReference.h"

#include <QTranslator>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// Refers to the same list that captureMessage() fills, so messages appear here without being
// fetched. The list belongs to the whole program and has to be cleared between tests.
QStringList& captured = capturedMessages();

// An existing file is replaced. The file is closed when f goes out of scope, so the text is on
// disk when this returns.
void writeText(const QString& path, const QString& text)
{
    QFile f(path);
    // QVERIFY returns from the function it stands in, so helpers that use it must return void. On
    // failure the test is marked as failed, but the caller goes on.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Text));
    f.write(text.toUtf8());
}

// A smooth edge near 8980 eV on a rising background: enough points for both line fits.
void writeSpectrum(const QString& path, double edge)
{
    // One point per unit from 8900 to 9100 makes 201 points. The values rise from about 0.2 to
    // 1.64: the start of 0.2, a background of 0.04 over the range and a step of 1.4 centred on
    // edge.
    QString text;
    for (int e = 8900; e <= 9100; e++)
        text += QString("%1 %2\n").arg(e).arg(0.2 + 2e-4 * (e - 8900) + 0.7 * (1 + std::tanh((e - edge) / 3)), 0,
                                                'g', 17);
    writeText(path, text);
}

// The panel built with a configuration holding exactly these lines.
std::unique_ptr<PXCtrl> panelWithConfig(const QString& dir, const QString& lines)
{
    // Starting from an empty Config keeps settings of an earlier panel out, also when one test
    // builds two panels. With empty lines no file is read at all.
    gConfig = Config();
    if (!lines.isEmpty()) {
        const QString path = dir + "/config.cfg";
        writeText(path, lines);
        gConfig.readConfig(path);
    }
    // The constructor reads gConfig, so the panel must come last. Changing gConfig afterwards is
    // no substitute.
    return std::make_unique<PXCtrl>();
}

// One button starts and stops a run, so the effect of a click depends on the state of the panel at
// that moment.
void clickExec(PXCtrl& panel)
{
    QTest::mouseClick(panel.Exec, Qt::LeftButton);
}

} // namespace

// The temporary directory lives as long as the test object, so files written by one test are still
// there for the next. Each test therefore writes the files it depends on, or uses names that
// nobody creates.
class TestPXCtrl : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;

    // Builds a path only; nothing is created.
    QString file(const QString& name) const { return tmp.filePath(name); }

    // Equal counts give equal paths, so two panels can be given the same list. The files hold a
    // single letter, which is enough where only names and positions are checked.
    QStringList makeFiles(int n)
    {
        QStringList files;
        for (int i = 0; i < n; ++i) {
            files << file(QString("i1_%1.tnd").arg(i));
            writeText(files.last(), "x");
        }
        return files;
    }

private slots:
    // Runs before each test and before each row of a data table, so messages seen in a test are
    // its own.
    void init()
    {
        captured.clear();
        qInstallMessageHandler(captureMessage);
    }
    // Runs after a failed test too. Passing a null pointer puts back Qt's default handler, and the
    // empty Config leaves nothing for the next test.
    void cleanup()
    {
        qInstallMessageHandler(nullptr);
        gConfig = Config();
    }

    void startsWithTheFormAndTheDefaultsOfNoConfiguration()
    {
        auto panel = panelWithConfig(tmp.path(), "");
        QCOMPARE(panel->windowTitle(), QString("Pink XAFS Ctrl"));
        QCOMPARE(panel->CoreName->count(), 4);
        QCOMPARE(panel->CoreName->currentText(), QString("K-edge"));
        QCOMPARE(panel->CoreName->itemData(1).toString(), QString("L3"));
        QCOMPARE(panel->AName->text(), QString("Cu"));
        QCOMPARE(panel->StageAngleDeg->text(), QString("0"));
        // The panel sets its own start values; a default PXCond has 10 and 10.0 here.
        QCOMPARE(panel->findCACtrl->minArea(), 50);
        QCOMPARE(panel->findCACtrl->thPC(), 5.0);
        QVERIFY(panel->findCACtrl->DoPaint->isChecked());
        QVERIFY(panel->findCACtrl->FindMax->isChecked());
        QVERIFY(!panel->findCACtrl->ShowBB->isChecked());
        QVERIFY(!panel->OutInEachDir->isChecked());
        QVERIFY(!panel->DoCAM->isChecked());
        QVERIFY(panel->references().list.isEmpty());
        QCOMPARE(panel->SelI1Current->text(), QString("  0"));
        QCOMPARE(panel->SelCtCurrent->text(), QString("  0"));
        // The colour of the button is the visible sign of the idle state. The run tests compare it
        // together with isRunning().
        QCOMPARE(panel->Exec->styleSheet(), QString("background-color: rgb(211, 255, 241);"));

        // The packed condition of the untouched panel.
        const PXCond c = panel->getPXCond();
        QCOMPARE(c.i1File, QString());
        // An empty combo box has the current index -1, and the record takes it over unchanged.
        // With an empty base, the name becomes a dash followed by -00001.
        QCOMPARE(c.nextTargetIdx, -1);
        QCOMPARE(c.outBaseName, QString("--00001"));
        QCOMPARE(c.caCond.minArea, 50);
        QCOMPARE(c.pinkScanCond.core, QString("K"));
        QCOMPARE(c.lcfCond.crRatioMin, QString("0"));
        QCOMPARE(c.lcfCond.crDMutMax, QString("5"));
        QVERIFY(c.execLCFA);
        QVERIFY(c.removeLCFA);
        // The record points to the panel's own rows and holds no copy of them, so this pointer is
        // valid only as long as the panel lives.
        QCOMPARE(c.refs, &panel->references());
    }

    // Each row gives configuration lines, the object name of a widget and what that widget must
    // show afterwards. Check boxes and radio buttons count as 1 or 0.
    void appliesConfigurationKeys_data()
    {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("widget");
        QTest::addColumn<QString>("expected");
        QTest::newRow("min area") << "PXC_CA_MIN_AREA 7" << "MinArea" << "7";
        // An unreadable number in the configuration becomes 0 and does not leave the start value
        // of 50. Reading a setup differs: there the old value is kept.
        QTest::newRow("min area not int") << "PXC_CA_MIN_AREA 7.5" << "MinArea" << "0";
        QTest::newRow("threshold") << "PXC_CA_TH_PC 12.5" << "ThPC" << "12.5";
        QTest::newRow("threshold nan") << "PXC_CA_TH_PC nan" << "ThPC" << "0";
        QTest::newRow("cam 1") << "PXC_DO_CA_MATCHING 1" << "DoCAM" << "1";
        // Flags are read as numbers and only the value 1 switches them on, so 01 works while 2 and
        // true do not.
        QTest::newRow("cam 01") << "PXC_DO_CA_MATCHING 01" << "DoCAM" << "1";
        QTest::newRow("cam 2") << "PXC_DO_CA_MATCHING 2" << "DoCAM" << "0";
        QTest::newRow("cam true") << "PXC_DO_CA_MATCHING true" << "DoCAM" << "0";
        // Maximum and minimum are two buttons for one setting, so switching the first off must
        // show as the second being on.
        QTest::newRow("find min") << "PXC_CA_FIND_MAX 0" << "FindMin" << "1";
        QTest::newRow("bb") << "PXC_CA_SHOW_BB 1" << "ShowBB" << "1";
        QTest::newRow("no paint") << "PXC_CA_DO_PAINT 0" << "DoPaint" << "0";
        QTest::newRow("not on img") << "PXC_CA_SHOW_ON_IMG 0" << "ShowOnImg" << "0";
        QTest::newRow("angle") << "PXC_STAGE_ANGLE 12.50" << "StageAngleDeg" << "12.5";
        QTest::newRow("angle abc") << "PXC_STAGE_ANGLE abc" << "StageAngleDeg" << "0";
        // This is too large for a double. Infinite results are treated like unreadable text, so
        // the field never shows inf.
        QTest::newRow("angle overflow") << "PXC_STAGE_ANGLE 1e999" << "StageAngleDeg" << "0";
        QTest::newRow("angle inf") << "PXC_STAGE_ANGLE -inf" << "StageAngleDeg" << "0";
        // The core matches either the stored short form or the shown text of an item. Case counts,
        // so l3 finds nothing and the first entry stays.
        QTest::newRow("core data") << "PXC_CORE L3" << "CoreName" << "L3-edge";
        QTest::newRow("core text") << "PXC_CORE L2-edge" << "CoreName" << "L2-edge";
        QTest::newRow("core case") << "PXC_CORE l3" << "CoreName" << "K-edge";
        QTest::newRow("elem") << "PXC_ELEM Fe" << "AName" << "Fe";
        // For a key with a single value the last line counts. The keys for I1 files and references
        // add up instead.
        QTest::newRow("i0 later wins") << "PXC_I0_FILE a.tif\nPXC_I0_FILE b.tif" << "I0File" << "b.tif";
        QTest::newRow("mask") << "PXC_MASK_FILE \"/x y/m.tnd\"" << "MaskFile" << "/x y/m.tnd";
        QTest::newRow("i0 ca") << "PXC_I0_CA_FILE ca.tnd" << "I0CAFile" << "ca.tnd";
        QTest::newRow("pink") << "PXC_PINK_SPECTRUM scan.dat" << "PinkScanFile" << "scan.dat";
        // One key fills three widgets by position: directory, base name, flag. A missing third
        // value leaves the flag off.
        QTest::newRow("out dir") << "RXC_OUTDIR /data/out S3 1" << "OutDir" << "/data/out";
        QTest::newRow("out base") << "RXC_OUTDIR /data/out S3 1" << "OutBaseName" << "S3";
        QTest::newRow("each dir") << "RXC_OUTDIR /data/out S3 1" << "OutInEachDir" << "1";
        QTest::newRow("each dir short") << "RXC_OUTDIR /data/out S3" << "OutInEachDir" << "0";
        QTest::newRow("empty dir kept") << "RXC_OUTDIR \"\" S3 1" << "OutDir" << "";
        // The quoted empty text still takes the first place, so S3 is read as the base name and
        // not as the directory.
        QTest::newRow("empty dir base") << "RXC_OUTDIR \"\" S3 1" << "OutBaseName" << "S3";
    }
    void appliesConfigurationKeys()
    {
        QFETCH(QString, lines);
        QFETCH(QString, widget);
        QFETCH(QString, expected);
        auto panel = panelWithConfig(tmp.path(), lines + "\n");
        // The search goes by object name, so renaming a widget in the form breaks the rows above
        // and not the build.
        QWidget* w = panel->findChild<QWidget*>(widget);
        QVERIFY(w);
        QString shown;
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            shown = edit->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            shown = button->isChecked() ? "1" : "0";
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            shown = combo->currentText();
        QCOMPARE(shown, expected);
        // The field for the I0 file of the matching must follow the flag already at construction.
        // isVisibleTo() tells whether it would be seen if the panel were shown, so no window is
        // needed.
        if (widget == "DoCAM")
            QCOMPARE(panel->I0CAFile->isVisibleTo(panel.get()), expected == "1");
    }

    void appendsI1FilesAndReferencesFromTheConfiguration()
    {
        // The blank in the directory name makes the quotes in the patterns necessary.
        QDir(tmp.path()).mkpath("run 1");
        for (const char* name : {"i1_b.tif", "i1_a.tif", "other.tif"})
            writeText(file(QString("run 1/") + name), "x");
        writeSpectrum(file("cu.dat"), 8980.5);
        // A pattern without a match adds nothing, and a second line with the same key adds to the
        // list. The last reference names no file and so makes no row.
        const QString lines = QString("PXC_I1_FILES \"%1/run 1/i1_*.tif\" %1/none_*.tif\n"
                                      "PXC_I1_FILES \"%1/run 1/other.tif\"\n"
                                      "PXC_REF %1/cu.dat\nPXC_REF %1/cu.dat -1.5 extra\nPXC_REF \"\" 3\n")
                                  .arg(tmp.path());
        auto panel = panelWithConfig(tmp.path(), lines);
        QCOMPARE(panel->I1Files->count(), 3);
        // The files were written with b before a, so this order shows that the matches of a
        // pattern are sorted.
        QVERIFY(panel->I1Files->itemText(0).endsWith("run 1/i1_a.tif"));
        QVERIFY(panel->I1Files->itemText(1).endsWith("run 1/i1_b.tif"));
        QVERIFY(panel->I1Files->itemText(2).endsWith("run 1/other.tif"));
        QCOMPARE(panel->I1Files->currentIndex(), 0);

        const QList<LCFReference*>& rows = panel->references().list;
        // Three reference lines give two rows. A missing shift counts as 0, and the word after the
        // shift is ignored.
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0]->deltaE(), 0.0);
        QCOMPARE(rows[1]->deltaE(), -1.5);
        for (LCFReference* r : rows) {
            QVERIFY(r->IsVictreen->isChecked());
            QVERIFY(r->XFS->Use->isChecked());
            QCOMPARE(r->fileName, file("cu.dat"));
            // The details of a row start folded away, which keeps a list from the configuration
            // short.
            QVERIFY(!r->ExInfoFrame->isVisibleTo(r));
        }
    }

    void keepsTheI1ListAndItsCurrentFile()
    {
        auto panel = panelWithConfig(tmp.path(), "");
        const QStringList files = makeFiles(3);
        // invokeMethod() reaches the slot by its name, even if it is not public, and runs it at
        // once in the same thread. The type named in Q_ARG must match the slot's parameter.
        QMetaObject::invokeMethod(panel.get(), "i1FilesSelected", Q_ARG(QStringList, files));
        QCOMPARE(panel->I1Files->currentIndex(), 0);
        QCOMPARE(panel->SelI1Current->text(), QString("1"));
        // A second choice is appended, even when the file is in the list already, and the current
        // file stays where the user left it.
        QMetaObject::invokeMethod(panel.get(), "i1FilesSelected", Q_ARG(QStringList, files.mid(0, 1)));
        QCOMPARE(panel->I1Files->count(), 4);
        QCOMPARE(panel->I1Files->currentIndex(), 0);
        panel->I1Files->setCurrentIndex(1);
        // The label counts from 1, so index 1 shows as 2, padded here to three characters.
        QCOMPARE(panel->SelI1Current->text(), QString("  2"));

        // Changing the mode only swaps the visible frames. The list must survive, so that going
        // back does not mean choosing the files again.
        panel->ModeCt->setChecked(true);
        QVERIFY(!panel->L12_SourceFiles2D->isVisibleTo(panel.get()));
        QVERIFY(panel->L13_SourceFilesCt->isVisibleTo(panel.get()));
        panel->Mode2D->setChecked(true);
        QVERIFY(panel->L12_SourceFiles2D->isVisibleTo(panel.get()));
        QCOMPARE(panel->I1Files->count(), 4);

        QTest::mouseClick(panel->SelI1Clear, Qt::LeftButton);
        QCOMPARE(panel->I1Files->count(), 0);
        // Clearing leaves no current file, index -1, which the label shows as 0.
        QCOMPARE(panel->SelI1Current->text(), QString("0"));
    }

    // Each row names a button, the title of the dialog it opens and the field that takes the
    // chosen path.
    void buttonsOpenTheirDialogsAndTheChoiceFillsTheField_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("field");
        QTest::newRow("I0") << "SelI0File" << "I0 file" << "I0File";
        QTest::newRow("mask") << "SelMaskFile" << "Mask file" << "MaskFile";
        QTest::newRow("I0 CA") << "SelI0CAFile" << "I0 CA file" << "I0CAFile";
        QTest::newRow("pink scan") << "SelPinkScanFile" << "Pink Scan File" << "PinkScanFile";
        QTest::newRow("output") << "SetOutPut" << "Pink-XAFS Save dir" << "OutDir";
    }
    void buttonsOpenTheirDialogsAndTheChoiceFillsTheField()
    {
        QFETCH(QString, button);
        QFETCH(QString, title);
        QFETCH(QString, field);
        auto panel = panelWithConfig(tmp.path(), "");
        // The button for the I0 file of the matching is hidden until this is on.
        panel->DoCAM->setChecked(true);
        panel->show(true);
        QTest::mouseClick(panel->findChild<QPushButton*>(button), Qt::LeftButton);
        // The click returns while the dialog is still open, so the dialog can be looked for
        // afterwards among the visible top-level windows.
        QFileDialog* shown = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible())
                shown = d;
        QVERIFY(shown);
        QCOMPARE(shown->windowTitle(), title);
        // Sends the signal that the dialog gives when the user accepts a path, so the file need
        // not exist.
        emit shown->fileSelected(file("chosen"));
        QCOMPARE(panel->findChild<QLineEdit*>(field)->text(), file("chosen"));
        // Hidden again, so that a later search for a visible dialog does not find this one.
        shown->hide();
    }

    void showsTheMatchingRowsWithDoCAM()
    {
        auto panel = panelWithConfig(tmp.path(), "");
        QVERIFY(!panel->findCACtrl->isVisibleTo(panel.get()));
        panel->DoCAM->setChecked(true);
        QVERIFY(panel->findCACtrl->isVisibleTo(panel.get()));
        QVERIFY(panel->SelI0CAFile->isVisibleTo(panel.get()));
        panel->DoCAM->setChecked(false);
        QVERIFY(!panel->I0CAFile->isVisibleTo(panel.get()));
        // The check box itself has to stay, or the matching could not be switched on again.
        QVERIFY(panel->DoCAM->isVisibleTo(panel.get()));
    }

    // stages lists the indices that must be asked for. With 5 files, index 1 shown and step 2, the
    // run takes 1 and 3 and ends, because 5 is past the end. An empty list still gives one stage,
    // with index -1 and no file.
    void runsEveryStepthFileFromTheShownOne_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("step");
        QTest::addColumn<QList<int>>("stages");
        QTest::newRow("2 and 4 of 5") << 5 << 1 << 2 << QList<int>{1, 3};
        QTest::newRow("last only") << 3 << 2 << 1 << QList<int>{2};
        QTest::newRow("all") << 3 << 0 << 1 << QList<int>{0, 1, 2};
        QTest::newRow("empty list") << 0 << -1 << 1 << QList<int>{-1};
    }
    void runsEveryStepthFileFromTheShownOne()
    {
        QFETCH(int, count);
        QFETCH(int, shown);
        QFETCH(int, step);
        QFETCH(QList<int>, stages);
        auto panel = panelWithConfig(tmp.path(), "");
        const QStringList files = makeFiles(count);
        QMetaObject::invokeMethod(panel.get(), "i1FilesSelected", Q_ARG(QStringList, files));
        panel->I1Files->setCurrentIndex(shown);
        panel->SelI1Step->setValue(step);
        // The spy has to exist before the click, as it records only signals sent after it was
        // made.
        QSignalSpy asks(panel.get(), &PXCtrl::askLcf);

        clickExec(*panel);
        QVERIFY(panel->isRunning());
        QCOMPARE(panel->Exec->styleSheet(), QString("background-color: rgb(255, 255, 128);"));
        QCOMPARE(asks.count(), 0); // the stage starts in a later turn of the event loop
        // Each pass is one stage: the event loop starts the queued stage, which sends its request,
        // and the call of lcfAFinished() queues the next one or ends the run.
        for (int i = 0; i < stages.size(); ++i) {
            QCoreApplication::processEvents();
            QCOMPARE(asks.count(), i + 1);
            const PXCond c = asks.last().at(0).value<PXCond>();
            QCOMPARE(c.nextTargetIdx, stages[i]);
            QCOMPARE(c.i1File, stages[i] < 0 ? QString() : files[stages[i]]);
            QVERIFY(c.execLCFA);
            panel->lcfAFinished();
        }
        // One more turn of the event loop would bring out a stage queued by mistake after the last
        // answer.
        QCoreApplication::processEvents();
        QCOMPARE(asks.count(), stages.size());
        QVERIFY(!panel->isRunning());
        QCOMPARE(panel->Exec->styleSheet(), QString("background-color: rgb(211, 255, 241);"));
        // The list stays on the last file that was run and does not go back to the first.
        QCOMPARE(panel->I1Files->currentIndex(), stages.last());
        // Each finished stage leaves one time stamp down to the millisecond. The anchors in the
        // pattern make sure that nothing else is on the line.
        QVERIFY(captured.filter(QRegularExpression("^FF \\d\\d:\\d\\d:\\d\\d \\d\\d\\d$")).size() == stages.size());
    }

    void singleRunsOneStageWithoutFit()
    {
        auto panel = panelWithConfig(tmp.path(), "");
        QMetaObject::invokeMethod(panel.get(), "i1FilesSelected", Q_ARG(QStringList, makeFiles(3)));
        panel->ExecSingle->setChecked(true);
        QSignalSpy asks(panel.get(), &PXCtrl::askLcf);
        clickExec(*panel);
        QCoreApplication::processEvents();
        QCOMPARE(asks.count(), 1);
        // A single run asks for the stage with the fit switched off, so that the user can start
        // the fit by hand.
        QVERIFY(!asks.last().at(0).value<PXCond>().execLCFA);
        panel->lcfAFinished();
        QCoreApplication::processEvents();
        QVERIFY(!panel->isRunning());
        QCOMPARE(asks.count(), 1);
        // The current file stays, so a second single run would take the same file again.
        QCOMPARE(panel->I1Files->currentIndex(), 0);

        // A fit started later by hand in that stage's window notifies too: the panel is idle, so only
        // the index moves, and only once Single is off.
        panel->lcfAFinished();
        QCOMPARE(panel->I1Files->currentIndex(), 0);
        panel->ExecSingle->setChecked(false);
        panel->lcfAFinished();
        QCoreApplication::processEvents();
        // With Single off, the notice moves the list on by one step. No request follows, as the
        // panel is not running.
        QCOMPARE(panel->I1Files->currentIndex(), 1);
        QCOMPARE(asks.count(), 1);
    }

    // After a stop two states matter: whether a run is on, and whether the last requested stage is
    // still being carried out. isRunning() reports only the first, and a start is refused while
    // the second holds.
    void stopLetsTheStageEndAndRefusesAStartUntilItsNotice()
    {
        auto panel = panelWithConfig(tmp.path(), "");
        QMetaObject::invokeMethod(panel.get(), "i1FilesSelected", Q_ARG(QStringList, makeFiles(4)));
        QSignalSpy asks(panel.get(), &PXCtrl::askLcf);
        clickExec(*panel);
        QCoreApplication::processEvents();
        QCOMPARE(asks.count(), 1);

        clickExec(*panel); // stop while the stage is carried out
        QVERIFY(!panel->isRunning());
        QCOMPARE(panel->Exec->styleSheet(), QString("background-color: rgb(211, 255, 241);"));
        clickExec(*panel); // refused: the stopped stage has not ended
        QVERIFY(!panel->isRunning());
        QVERIFY(!captured.filter("start refused").isEmpty());

        // The late notice of the stopped stage lifts the refusal. It moves the list on to index 1
        // but sends no request.
        panel->lcfAFinished();
        QCoreApplication::processEvents();
        QCOMPARE(asks.count(), 1);
        QCOMPARE(panel->I1Files->currentIndex(), 1);

        clickExec(*panel); // a new start continues with the file after the stopped one
        QCoreApplication::processEvents();
        QCOMPARE(asks.count(), 2);
        QCOMPARE(asks.last().at(0).value<PXCond>().nextTargetIdx, 1);
    }

    // Clicks that waited while a stage kept the window busy arrive after that stage's notice has
    // queued the next one: a stop and a new start must not add a second request.
    void restartBeforeTheQueuedStageAsksForOneStage()
    {
        auto panel = panelWithConfig(tmp.path(), "");
        QMetaObject::invokeMethod(panel.get(), "i1FilesSelected", Q_ARG(QStringList, makeFiles(3)));
        QSignalSpy asks(panel.get(), &PXCtrl::askLcf);
        clickExec(*panel);
        QCoreApplication::processEvents();
        QCOMPARE(asks.count(), 1);
        // Queues the stage for index 1. The two clicks below stop the run and start it again
        // before the event loop gets to it; the start is accepted, since the first stage has
        // ended.
        panel->lcfAFinished();
        clickExec(*panel);
        clickExec(*panel);
        QVERIFY(panel->isRunning());
        QCoreApplication::processEvents();
        // Two requests in all, not three: the stage queued before the stop and the one from the
        // new start must not both run.
        QCOMPARE(asks.count(), 2);
        QCOMPARE(asks.last().at(0).value<PXCond>().nextTargetIdx, 1);
    }

    // Without the automatic name, the index is not part of the name, so all three stages below
    // carry S3. The user is told once per run, not once per stage.
    void warnsOnceWhenEveryStageSavesUnderOneName()
    {
        auto panel = panelWithConfig(tmp.path(), "");
        QMetaObject::invokeMethod(panel.get(), "i1FilesSelected", Q_ARG(QStringList, makeFiles(3)));
        panel->AutoBaseName->setChecked(false);
        panel->OutBaseName->setText("S3");
        QSignalSpy asks(panel.get(), &PXCtrl::askLcf);
        clickExec(*panel);
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCOMPARE(asks.last().at(0).value<PXCond>().outBaseName, QString("S3"));
            panel->lcfAFinished();
        }
        QCOMPARE(asks.count(), 3);
        QCOMPARE(captured.filter("Auto base name is off").size(), 1);
    }

    void savesAndLoadsSetups()
    {
        // Real spectra are needed because a row without loaded data is written as unused and
        // without its file name.
        writeSpectrum(file("ref1.dat"), 8980.5);
        writeSpectrum(file("ref2.dat"), 8990.5);
        auto panel = panelWithConfig(tmp.path(), "");
        QMetaObject::invokeMethod(panel.get(), "i1FilesSelected", Q_ARG(QStringList, makeFiles(4)));
        panel->I1Files->setCurrentIndex(2);
        // The blank and the # would cut the value short if the setup were written without quotes.
        // The file itself is not created.
        panel->I0File->setText(file("dir with blank/i0 #1.tnd"));
        panel->MaskFile->setText(file("mask.tnd"));
        panel->DoCAM->setChecked(true);
        panel->I0CAFile->setText("ca.tnd");
        panel->findCACtrl->setMinArea(12);
        // The settings here differ from the start values, so a value that is not saved or not
        // loaded shows up in the second panel.
        panel->findCACtrl->setThPC(1e-7);
        panel->findCACtrl->FindMin->setChecked(true);
        panel->findCACtrl->ShowBB->setChecked(true);
        panel->findCACtrl->DoPaint->setChecked(false);
        panel->findCACtrl->ShowOnImg->setChecked(false);
        panel->PinkScanFile->setText("scan.dat");
        panel->AName->setText("Fe");
        panel->CoreName->setCurrentIndex(2);
        panel->StageAngleDeg->setText("-0.25");
        panel->IntRangeX->setText("3");
        panel->IntRangeY->setText("4");
        panel->AStepX->setText("2");
        panel->AStepY->setText("5");
        panel->CRDMutMax->setText("7.5");
        panel->CRDMutMin->setText("-0.5");
        panel->CRRatioMax->setText("0.8");
        panel->CRRatioMin->setText("0.1");
        panel->CRDMutFix->setChecked(false);
        panel->CRRatioFix->setChecked(false);
        panel->OutDir->setText(file("out"));
        panel->OutInEachDir->setChecked(true);
        panel->OutBaseName->setText("S3");
        panel->AutoBaseName->setChecked(false);
        panel->RemoveLcfA->setChecked(false);
        // The record has no field of its own for this button; it travels as the fit being switched
        // off.
        panel->ExecSingle->setChecked(true);
        QMetaObject::invokeMethod(panel.get(), "addRef");
        // VIC switches the row's Victreen box on and NO switches it off. The two rows differ in
        // each setting, so mixed-up rows would be noticed.
        panel->references().list[0]->setStd(true, -1.5, file("ref1.dat"), "VIC");
        QMetaObject::invokeMethod(panel.get(), "addRef");
        panel->references().list[1]->setStd(false, 2, file("ref2.dat"), "NO");
        const QString setup = file("setup.cfg");
        QMetaObject::invokeMethod(panel.get(), "saveSetup", Q_ARG(QString, setup));

        auto other = panelWithConfig(tmp.path(), "");
        // The record holds one I1 file and an index but no list. The second panel gets the same
        // four files first, so that index 2 has something to point to.
        QMetaObject::invokeMethod(other.get(), "i1FilesSelected", Q_ARG(QStringList, makeFiles(4)));
        QMetaObject::invokeMethod(other.get(), "loadSetup", Q_ARG(QString, setup));
        QCOMPARE(other->I1Files->currentIndex(), 2);
        QCOMPARE(other->I0File->text(), panel->I0File->text());
        QCOMPARE(other->MaskFile->text(), file("mask.tnd"));
        QVERIFY(other->DoCAM->isChecked());
        QCOMPARE(other->I0CAFile->text(), QString("ca.tnd"));
        QCOMPARE(other->findCACtrl->minArea(), 12);
        QCOMPARE(other->findCACtrl->ThPC->text(), QString("1e-07"));
        QVERIFY(other->findCACtrl->FindMin->isChecked());
        QVERIFY(!other->findCACtrl->FindMax->isChecked());
        QVERIFY(other->findCACtrl->ShowBB->isChecked());
        QVERIFY(!other->findCACtrl->DoPaint->isChecked());
        QVERIFY(!other->findCACtrl->ShowOnImg->isChecked());
        QCOMPARE(other->PinkScanFile->text(), QString("scan.dat"));
        QCOMPARE(other->AName->text(), QString("Fe"));
        QCOMPARE(other->CoreName->currentText(), QString("L2-edge"));
        QCOMPARE(other->StageAngleDeg->text(), QString("-0.25"));
        QCOMPARE(other->IntRangeX->text(), QString("3"));
        QCOMPARE(other->IntRangeY->text(), QString("4"));
        QCOMPARE(other->AStepX->text(), QString("2"));
        QCOMPARE(other->AStepY->text(), QString("5"));
        QCOMPARE(other->CRDMutMax->text(), QString("7.5"));
        QCOMPARE(other->CRDMutMin->text(), QString("-0.5"));
        QCOMPARE(other->CRRatioMax->text(), QString("0.8"));
        QCOMPARE(other->CRRatioMin->text(), QString("0.1"));
        QVERIFY(!other->CRDMutFix->isChecked());
        QVERIFY(!other->CRRatioFix->isChecked());
        QCOMPARE(other->OutDir->text(), file("out"));
        QVERIFY(other->OutInEachDir->isChecked());
        QCOMPARE(other->OutBaseName->text(), QString("S3"));
        QVERIFY(!other->AutoBaseName->isChecked());
        QVERIFY(!other->RemoveLcfA->isChecked());
        QVERIFY(other->ExecSingle->isChecked());
        const QList<LCFReference*>& rows = other->references().list;
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0]->fileName, file("ref1.dat"));
        QCOMPARE(rows[0]->deltaE(), -1.5);
        QVERIFY(rows[0]->IsVictreen->isChecked());
        QVERIFY(rows[0]->XFS->Use->isChecked());
        QVERIFY(!rows[1]->IsVictreen->isChecked());
        QVERIFY(!rows[1]->XFS->Use->isChecked());

        // Loading the panel's own setup again rebuilds its rows with the same contents.
        QMetaObject::invokeMethod(panel.get(), "loadSetup", Q_ARG(QString, setup));
        QCOMPARE(panel->references().list.size(), 2);
        QVERIFY(!panel->references().list[1]->IsVictreen->isChecked());
        QCOMPARE(panel->references().list[1]->deltaE(), 2.0);
    }

    void loadingKeepsWhatTheFileDoesNotHold()
    {
        writeSpectrum(file("ref1.dat"), 8980.5);
        auto panel = panelWithConfig(tmp.path(), "");
        QMetaObject::invokeMethod(panel.get(), "i1FilesSelected", Q_ARG(QStringList, makeFiles(3)));
        QMetaObject::invokeMethod(panel.get(), "addRef");
        panel->references().list[0]->setStd(true, 0, file("ref1.dat"), "NO");
        panel->MaskFile->setText("mask.tnd");
        // This value must not arrive. The setup below names the file, and the mask set in the
        // panel has to win.
        writeText(file("include.cfg"), "PXC_MASK_FILE included.tnd\n");
        writeText(file("partial.cfg"), QString("PXC_I0_FILE i0.tnd\nINCLUDE %1\n")
                                           .arg(file("include.cfg")));
        QMetaObject::invokeMethod(panel.get(), "loadSetup", Q_ARG(QString, file("partial.cfg")));
        QCOMPARE(panel->I0File->text(), QString("i0.tnd"));
        QCOMPARE(panel->MaskFile->text(), QString("mask.tnd")); // INCLUDE is never followed
        // The file has no reference lines, so the rows are left alone. A setup saved from a panel
        // without rows differs: it says so and clears them.
        QCOMPARE(panel->references().list.size(), 1);
        QVERIFY(!panel->references().list[0]->IsVictreen->isChecked());
    }

    // With three files the index is kept within 0 and 2, so 7 becomes 2 and -1 becomes 0. A setup
    // may have been saved with a longer list or an empty one.
    void clampsAStoredIndexToTheList_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("current");
        QTest::newRow("inside") << 1 << 1;
        QTest::newRow("beyond") << 7 << 2;
        QTest::newRow("negative") << -1 << 0;
    }
    void clampsAStoredIndexToTheList()
    {
        QFETCH(int, stored);
        QFETCH(int, current);
        auto panel = panelWithConfig(tmp.path(), "");
        QMetaObject::invokeMethod(panel.get(), "i1FilesSelected", Q_ARG(QStringList, makeFiles(3)));
        // Taking the panel's own record as the base changes nothing but the index when it is put
        // back.
        PXCond c = panel->getPXCond();
        c.nextTargetIdx = stored;
        panel->setPXCond(c);
        QCOMPARE(panel->I1Files->currentIndex(), current);
    }

    void reportsSetupFilesThatCannotBeOpened()
    {
        auto panel = panelWithConfig(tmp.path(), "");
        panel->I0File->setText("kept.tnd");
        // The directory does not exist, so opening fails for reading and for writing alike. Saving
        // does not create directories.
        const QString missing = file("missing/none.cfg");
        QMetaObject::invokeMethod(panel.get(), "loadSetup", Q_ARG(QString, missing));
        QVERIFY(captured.contains(QString("Cannot open %1 as config file to Read").arg(missing)));
        // A load that fails must leave the fields as they were, not reset them.
        QCOMPARE(panel->I0File->text(), QString("kept.tnd"));
        QMetaObject::invokeMethod(panel.get(), "saveSetup", Q_ARG(QString, missing));
        QVERIFY(captured.contains(QString("Cannot open %1 as config file to Write").arg(missing)));
    }

    void refusedSetupLeavesTheOldFile()
    {
        auto panel = panelWithConfig(tmp.path(), "");
        const QString setup = file("kept.cfg");
        writeText(setup, "PXC_I0_FILE old.tnd\n");
        // A double quote cannot be written in the setup format, so saving this panel is refused.
        panel->I0File->setText("a\"b.tnd");
        QMetaObject::invokeMethod(panel.get(), "saveSetup", Q_ARG(QString, setup));
        QFile f(setup);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The old content is still whole, so the refusal has to come before the existing file is
        // emptied for writing.
        QCOMPARE(f.readAll(), QByteArray("PXC_I0_FILE old.tnd\n"));
    }

    void textsFitInTheMainWindow_data()
    {
        QTest::addColumn<bool>("japanese");
        QTest::newRow("English") << false;
        QTest::newRow("Japanese") << true;
    }
    // The panel with its concentration-area rows and a reference row, shown in
    // the main window: no label or button is cut.
    void textsFitInTheMainWindow()
    {
        QFETCH(bool, japanese);
        gConfig = Config();
        // Declared before body, so the catalogue outlives the window that was built with it.
        QTranslator catalogue;
        if (japanese) {
            // The catalogue is loaded from the resources, so they must be linked into the test
            // program.
            QVERIFY(catalogue.load(":/Tarnic_ja_JP.qm"));
            QCoreApplication::installTranslator(&catalogue);
        }
        Body body;
        PXCtrl& panel = body.pxPanel();
        // The row is added while the catalogue is installed, because its texts are translated when
        // it is made.
        QMetaObject::invokeMethod(&panel, "addRef");
        QCoreApplication::removeTranslator(&catalogue);
        // Shows that the Japanese texts are really in place; otherwise the row would measure the
        // English ones a second time.
        if (japanese)
            QCOMPARE(panel.Exec->text(), QString::fromUtf8("実行"));
        body.show();
        body.PinkXAFS->setChecked(true);
        // Brings out the rows of the matching, which would otherwise be skipped below as hidden.
        panel.DoCAM->setChecked(true);
        // Widths are final only after the window has been laid out and shown.
        QVERIFY(QTest::qWaitForWindowExposed(&body));
        int checked = 0;
        for (QWidget* w : panel.findChildren<QWidget*>()) {
            if (w->isVisibleTo(&panel) && (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w))) {
                // The size hint is the room a widget asks for with its present text and font, so a
                // smaller width means cut text. The object name in the message tells which one it
                // is.
                QVERIFY2(w->width() >= w->sizeHint().width(), qPrintable(w->objectName()));
                ++checked;
            }
        }
        // If the panel were hidden, the loop would find nothing and pass. The lower bound rules
        // that out.
        QVERIFY(checked > 30);
    }
};

// Creates the QApplication that the widgets need and runs the slots. The moc file must be included
// here, as the Q_OBJECT class has no header.
QTEST_MAIN(TestPXCtrl)
#include "tst_PXCtrl.moc"
