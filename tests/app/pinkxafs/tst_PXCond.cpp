/*
 * Checks PXCond both as a plain value and as setup text. The value tests build a record, often
 * through sample(), and look at the fields, the derived base name and the dump. The text tests
 * send a record through writeText() and readText(), which use streams in memory, and compare all
 * fields at once with fieldsOf(). The choice of start record for a read matters: a default one
 * shows what the text carries, a filled one shows what a read leaves alone. Messages are part of
 * the expected result, so those tests hold a MessageLog while the code under test runs.
 */
#include "pinkxafs/PXCond.h"
#include "xafs/LCFReference.h"
#include "xafs/LCFReferences.h"

#include "Config.h"
#include "TestSupport.h"

#include <QtTest>

namespace {

// Each file argument gets its own text, so two swapped arguments show up in constructorOrder().
// The last three flags are false because a default record has them true.
PXCond sample(const QString& base0, int index, bool autoBaseName = true)
{
    return PXCond("i1.tif", "i0.tif", "mask.tif", true, "i0ca.tif", CACond(), PinkScanCond(), nullptr,
                  LcfCond(), "out", autoBaseName, base0, index, false, false, false);
}

// A stream on a QString appends straight to the string, so text is complete without a flush. ok
// takes the result of write(), which is false when the record is refused.
QString writeText(const PXCond& c, bool* ok = nullptr)
{
    QString text;
    QTextStream out(&text);
    const bool written = c.write(out);
    if (ok)
        *ok = written;
    return text;
}

// start is taken by value: fields that the text does not set keep the caller's values in the
// result, while the caller's own record stays unchanged.
PXCond readText(PXCond start, QString text)
{
    QTextStream in(&text);
    start.read(in);
    return start;
}

// Every field of the record, the reference list included, as one comparable text.
QString fieldsOf(const PXCond& c)
{
    // Doubles are printed with 17 significant digits, enough to tell any two different values
    // apart, so comparing the texts is an exact comparison. The refs pointer is left out, as a
    // read does not restore it.
    QStringList f{c.i1File, c.i0File, c.maskFile, c.i0CAFile, QString::number(c.doCAM),
                  QString::number(c.caCond.minArea), QString::number(c.caCond.thPC, 'g', 17),
                  QString::number(c.caCond.showBB), QString::number(c.caCond.doPaint),
                  QString::number(c.caCond.findMax), QString::number(c.caCond.showOnImg),
                  c.pinkScanCond.pinkScanFile, c.pinkScanCond.elem, c.pinkScanCond.core,
                  c.pinkScanCond.stageAngle, c.lcfCond.intRangeX, c.lcfCond.intRangeY,
                  c.lcfCond.aStepX, c.lcfCond.aStepY, c.lcfCond.crDMutMax, c.lcfCond.crDMutMin,
                  c.lcfCond.crRatioMax, c.lcfCond.crRatioMin, QString::number(c.lcfCond.crDMutFix),
                  QString::number(c.lcfCond.crRatioFix), c.outDir, QString::number(c.autoBaseName),
                  c.outBaseName0, c.outBaseName, QString::number(c.nextTargetIdx),
                  QString::number(c.removeLCFA), QString::number(c.outInEachDir),
                  QString::number(c.execLCFA), QString::number(c.refRowsRead)};
    // Each row adds four texts, so a missing or extra row changes the result just as a changed
    // value does.
    for (const PXCondRef& r : c.refRows)
        f << r.file << QString::number(r.dE, 'g', 17) << QString::number(r.use)
          << QString::number(r.isVictreen);
    return f.join('|');
}

} // namespace

// QtTest runs each private slot as a test. A slot whose name ends in _data is not a test of its
// own: it fills the table for the slot of the same name, which then runs once per row.
class TestPXCond : public QObject {
    Q_OBJECT
private slots:
    void defaults()
    {
        const PXCond c;
        // This is what an empty base and index 0 give: the dash, then six digits.
        QCOMPARE(c.outBaseName, QString("-000000"));
        QVERIFY(!c.refs);
        QVERIFY(!c.doCAM);
        QVERIFY(c.autoBaseName && c.removeLCFA && c.outInEachDir && c.execLCFA);
        // These are the defaults of the record only. A panel without a configuration starts with
        // 50 and 5.0 instead, as tst_PXCtrl.cpp checks.
        QCOMPARE(c.caCond.minArea, 10);
        QCOMPARE(c.caCond.thPC, 10.0);
        QVERIFY(!c.caCond.showBB && c.caCond.doPaint && c.caCond.findMax && c.caCond.showOnImg);
        QCOMPARE(c.pinkScanCond.elem, QString("Cu"));
        QCOMPARE(c.pinkScanCond.core, QString("K"));
        QCOMPARE(c.pinkScanCond.stageAngle, QString("0.0"));
        QCOMPARE(c.lcfCond.crDMutMax, QString("5.0"));
        QCOMPARE(c.lcfCond.crRatioMin, QString("1.0"));
        QVERIFY(c.lcfCond.crDMutFix && c.lcfCond.crRatioFix);
        // fromName() finds a type only after it has been registered under that name. This line
        // must stay before the next one, because qMetaTypeId() would register the type itself.
        QVERIFY(QMetaType::fromName("PXCond").isValid());
        QCOMPARE(QMetaType::fromName("PXCond").id(), qMetaTypeId<PXCond>());
    }

    // Many neighbouring parameters share the type QString or bool, so the compiler would accept a
    // wrong order. Only the distinct values reveal it.
    void constructorOrder()
    {
        const PXCond c = sample("S3", 12);
        QCOMPARE(c.i1File, QString("i1.tif"));
        QCOMPARE(c.i0File, QString("i0.tif"));
        QCOMPARE(c.maskFile, QString("mask.tif"));
        QVERIFY(c.doCAM);
        QCOMPARE(c.i0CAFile, QString("i0ca.tif"));
        QCOMPARE(c.outDir, QString("out"));
        QVERIFY(!c.removeLCFA && !c.outInEachDir && !c.execLCFA);
    }

    // With the automatic name on, the result is base, dash and the index filled with zeros to six
    // characters. With it off, the base is used alone and the index plays no part.
    void baseName_data()
    {
        QTest::addColumn<QString>("base0");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("autoName");
        QTest::addColumn<QString>("expected");
        QTest::newRow("index 12") << "S3" << 12 << true << "S3-000012";
        QTest::newRow("empty base") << "" << 12 << true << "-000012";
        // Six is a minimum width: a longer index is kept whole, not cut.
        QTest::newRow("seven digits") << "S3" << 1234567 << true << "S3-1234567";
        // The sign counts as one of the six characters, so -1 becomes -00001, and the joining dash
        // before it gives two dashes.
        QTest::newRow("negative") << "S3" << -1 << true << "S3--00001";
        QTest::newRow("no auto") << "S3" << 12 << false << "S3";
        QTest::newRow("no auto, empty") << "" << 12 << false << "";
    }

    void baseName()
    {
        QFETCH(QString, base0);
        QFETCH(int, index);
        QFETCH(bool, autoName);
        QFETCH(QString, expected);
        QCOMPARE(sample(base0, index, autoName).outBaseName, expected);
    }

    // outBaseName is worked out once, in the constructor. Code that changes the index or the base
    // afterwards has to build a new record to get a matching name.
    void onlyConstructionDerives()
    {
        PXCond c = sample("S3", 12);
        // Deriving the name again from these two values would give T-000005, so the old text below
        // proves that nothing recomputes it.
        c.nextTargetIdx = 5;
        c.outBaseName0 = "T";
        QCOMPARE(c.outBaseName, QString("S3-000012"));
        const PXCond copy = c;
        QCOMPARE(copy.outBaseName, QString("S3-000012"));
        PXCond moved = std::move(c);
        QCOMPARE(moved.outBaseName, QString("S3-000012"));
        QCOMPARE(c.outBaseName, QString("S3-000012")); // a move copies
        // The same must hold inside a QVariant, which is how the tests of the panel take the
        // record out of a recorded signal.
        QVariant v = QVariant::fromValue(c);
        QCOMPARE(v.value<PXCond>().outBaseName, QString("S3-000012"));
    }

    void dump()
    {
        LCFReferences refs;
        for (int i = 0; i < 3; ++i) {
            refs.list << new LCFReference;
            refs.list.last()->fileName = QString("ref%1.dat").arg(i);
        }
        PXCond c = sample("S3", 12);
        c.refs = &refs;
        {
            // The inner scope ends this log before the second one starts. The second clears the
            // shared list, so m is of use only inside this block.
            MessageLog log;
            c.dump();
            const QStringList& m = capturedMessages();
            QCOMPARE(m.size(), 18);
            QCOMPARE(m[0], QString("PXCond::"));
            QCOMPARE(m[1], QString("i1File: i1.tif"));
            QCOMPARE(m[5], QString("do CAM: true"));
            // The address differs from run to run, so only the text before it is compared.
            QVERIFY(m[6].startsWith("LCF References: LCFReferences(0x"));
            QCOMPARE(m[7], QString("LCF Reference: 0 ref0.dat"));
            QCOMPARE(m[9], QString("LCF Reference: 2 ref2.dat"));
            QCOMPARE(m[10], QString("Out Dir: out"));
            QCOMPARE(m[13], QString("Out Base Name:  S3-000012"));
            QCOMPARE(m[14], QString("Next Target Idx: 12"));
            QCOMPARE(m[17], QString("Exec LCFA: false"));
        }
        MessageLog log;
        PXCond().dump();
        QCOMPARE(capturedMessages().size(), 15);
        // Qt prints a null object pointer this way, so a record without a reference list can be
        // dumped too.
        QCOMPARE(capturedMessages()[6], QString("LCF References: QObject(0x0)"));
    }

    // The text format works line by line, separates values by blanks and starts comments with #,
    // so these paths would break without quoting. The empty one must still hold its place on the
    // line.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("blanks and #") << "/data/run 1/#3 i1.tif";
        QTest::newRow("apostrophe") << "/data/O'Neil's/i1.tif";
        QTest::newRow("non-ASCII") << "/データ/Ångström/ü.tif";
        QTest::newRow("empty") << "";
    }

    void roundTrip()
    {
        QFETCH(QString, path);
        // The numbers and flags here mostly differ from the defaults, so a value lost on the way
        // would come back as the default and be noticed.
        CACond ca{7, 1e-07, true, false, false, false};
        PinkScanCond pink{path, "29", "L3", "-12.50"};
        LcfCond lcf{"3", "5", "2", "4", "6.5", "-1", "0.9", "0", false, false};
        PXCond c(path, path + "0", path, true, path, ca, pink, nullptr, lcf, path, false,
                 path + " base", -3, false, false, false);
        // With refs null, the rows to write come from refRows. The sum 0.1 + 0.2 is
        // 0.30000000000000004, which survives only if all 17 digits are written.
        c.refRows = {{path, -1.5, false, true}, {"", 0.1 + 0.2, true, false}};
        // Reading sets this flag, so it is set here as well for the two records to compare equal.
        c.refRowsRead = true;
        bool ok = false;
        const QString text = writeText(c, &ok);
        QVERIFY(ok);
        const PXCond back = readText(PXCond(), text);
        QCOMPARE(fieldsOf(back), fieldsOf(c));
        QCOMPARE(back.refRows[1].dE, 0.1 + 0.2);
    }

    void rowsFromPanel()
    {
        // With refs set, the rows are taken from the widgets instead of refRows.
        LCFReferences refs;
        refs.list << new LCFReference << new LCFReference;
        refs.list[0]->fileName = "a b.dat";
        refs.list[0]->DeltaE->setText("-1.5");
        // No spectrum is loaded here, so the flag that marks the data as usable is set by hand.
        refs.list[0]->XFS->valid = true;
        refs.list[0]->XFS->Use->setChecked(true);
        refs.list[0]->IsVictreen->setChecked(true);
        refs.list[1]->XFS->Use->setChecked(true); // checked, but no file loaded
        PXCond c;
        c.refs = &refs;
        const PXCond back = readText(PXCond(), writeText(c));
        QVERIFY(back.refRowsRead);
        QCOMPARE(back.refRows.size(), 2);
        QCOMPARE(back.refRows[0].file, QString("a b.dat"));
        QCOMPARE(back.refRows[0].dE, -1.5);
        QVERIFY(back.refRows[0].use && back.refRows[0].isVictreen);
        QCOMPARE(back.refRows[1].file, QString());
        // The check mark alone is not enough: a row without loaded data is written as unused and
        // with an empty file name, but it still counts as a row.
        QVERIFY(!back.refRows[1].use && !back.refRows[1].isVictreen);
        QVERIFY(!back.refs);

        // No rows at all is also written, so a load clears the panel's rows.
        const PXCond none = readText(PXCond(), writeText(PXCond()));
        QVERIFY(none.refRowsRead);
        QVERIFY(none.refRows.isEmpty());
    }

    void partialFileKeepsTheRest()
    {
        PXCond start = sample("S3", 4);
        start.refRows = {{"keep.dat", 2, true, true}};
        // Starting from false shows that only reference lines in the text turn the flag on. The
        // panel relies on it to tell no rows given from an empty list.
        start.refRowsRead = false;
        MessageLog log;
        // Keys match in any case, and comments and blank lines are skipped. The three values that
        // do not fit their types, nan, 2.5 and yes, leave the old values in place, and INCLUDE is
        // reported instead of followed.
        const PXCond back = readText(start, "# part of a setup\n"
                                            "  # indented comment\n"
                                            "\n"
                                            "pxc_elem Fe\n"
                                            "PXC_CA_TH_PC nan\n"
                                            "PXC_CA_MIN_AREA 2.5\n"
                                            "PXC_CA_SHOW_BB yes\n"
                                            "INCLUDE other.cfg\n"
                                            "RXC_OUTDIR \"/new out\"\n"
                                            "PXS_SOMETHING 1\n");
        QCOMPARE(back.pinkScanCond.elem, QString("Fe"));
        QCOMPARE(back.outDir, QString("/new out"));
        // Only two fields may differ from start. The output line gives just a directory, so the
        // base name and the flag that can follow it must stay too.
        PXCond expected = start;
        expected.pinkScanCond.elem = "Fe";
        expected.outDir = "/new out";
        QCOMPARE(fieldsOf(back), fieldsOf(expected));
        QCOMPARE(back.refRows.size(), 1);
        QVERIFY(!back.refRowsRead);
        // Unknown keys are reported first, in file order. Rejected values follow in an order of
        // their own: the area comes before the threshold, although the file has them the other way
        // round.
        QCOMPARE(capturedMessages(),
                 QStringList({"Setup key not known, ignored : INCLUDE",
                              "Setup key not known, ignored : PXS_SOMETHING",
                              "Setup value not read, kept : PXC_CA_MIN_AREA 2.5",
                              "Setup value not read, kept : PXC_CA_TH_PC nan",
                              "Setup value not read, kept : PXC_CA_SHOW_BB yes"}));
    }

    // A configuration with Pink-XAFS lines reads as a setup and the other way round.
    void configurationFragment()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString cfg = dir.filePath("config.cfg");
        QFile f(cfg);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Text));
        // Lines between %COMMENT 1 and %comment 0 are skipped, so Ni is not replaced by Zn and
        // old.dat does not become a row. The output line holds directory, base name and flag in
        // that order.
        f.write("DataRoot \"./\"\n"
                "CRYSTAL  \"Si(111)\"   3.1355316\n"
                "PXC_I0_FILE /data/i0.tif\n"
                "PXC_ELEM Ni\n"
                "%COMMENT 1\n"
                "PXC_ELEM Zn\n"
                "PXC_REF old.dat 1.0\n"
                "%comment 0\n"
                "PXC_CORE L3\n"
                "PXC_REF cu_foil.dat 0.0\n"
                "PXC_REF \"ni foil.dat\"\n"
                "RXC_OUTDIR /data/px/out S3 1\n");
        f.close();
        QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
        QTextStream in(&f);
        PXCond c;
        MessageLog log;
        c.read(in);
        QCOMPARE(c.i0File, QString("/data/i0.tif"));
        QCOMPARE(c.pinkScanCond.elem, QString("Ni"));
        QCOMPARE(c.pinkScanCond.core, QString("L3"));
        QCOMPARE(c.outDir, QString("/data/px/out"));
        QCOMPARE(c.outBaseName0, QString("S3"));
        QVERIFY(c.outInEachDir);
        QVERIFY(c.refRowsRead);
        QCOMPARE(c.refRows.size(), 2);
        QCOMPARE(c.refRows[1].file, QString("ni foil.dat"));
        // A reference line may hold the file alone: the shift is then 0 and both flags are on.
        QCOMPARE(c.refRows[1].dE, 0.0);
        QVERIFY(c.refRows[1].use && c.refRows[1].isVictreen);
        QCOMPARE(capturedMessages(), QStringList({"Setup key not known, ignored : DataRoot",
                                                  "Setup key not known, ignored : CRYSTAL"}));

        // A written setup of ordinary paths reads as configuration lines.
        PXCond s = sample("S3", 2);
        // The blank in the path makes the quotes matter: Config must return the path whole and
        // without them.
        s.i0File = "/data/run 1/i0.tif";
        const QString setup = dir.filePath("setup.cfg");
        QFile g(setup);
        QVERIFY(g.open(QIODevice::WriteOnly | QIODevice::Text));
        QTextStream out(&g);
        QVERIFY(s.write(out));
        // Closing the file flushes the stream still attached to it, so the setup is on disk before
        // Config reads it.
        g.close();
        Config config;
        QVERIFY(config.readConfig(setup));
        QCOMPARE(config.value("PXC_I0_FILE", ""), QString("/data/run 1/i0.tif"));
        // rest() returns the raw remainder of the line, with its leading blank and its quotes,
        // unlike value(). The final 0 is the flag that sample() leaves off.
        QCOMPARE(config.rest("RXC_OUTDIR", ""), QString(" \"out\" \"S3\" 0"));
    }

    void unwritableTextRefused_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("i0File") << 0 << "a\"b" << "Setup not saved, double quote in : i0File";
        QTest::newRow("outDir") << 1 << "\"" << "Setup not saved, double quote in : outDir";
        QTest::newRow("reference file")
            << 2 << "x\".dat" << "Setup not saved, double quote in : reference 0 file";
        // Written as it is, this value would end its line early, and a later read would take the
        // second part as a setting for the element.
        QTest::newRow("line break") << 1 << "a\nPXC_ELEM Fe"
                                    << "Setup not saved, line break in : outDir";
    }

    void unwritableTextRefused()
    {
        QFETCH(int, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        PXCond c;
        if (field == 0)
            c.i0File = value;
        else if (field == 1)
            c.outDir = value;
        else
            c.refRows = {{value, 0, true, true}};
        MessageLog log;
        // ok starts as true, so the false below can only come from write().
        bool ok = true;
        // The text is empty even when the bad value is in a reference row, so the whole record is
        // checked before anything is written.
        QCOMPARE(writeText(c, &ok), QString());
        QVERIFY(!ok);
        QCOMPARE(capturedMessages(), QStringList({message}));
    }
};

// QTEST_MAIN creates the QApplication that the widgets in the reference rows need. The moc file is
// included because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestPXCond)
#include "tst_PXCond.moc"
