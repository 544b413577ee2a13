/*
 * Checks how options are read from the command line and from config files, and how they are looked
 * up afterwards. Both sources end up as entries of a key, a first value and the rest of the line,
 * kept in the order they were added; later entries win, while rests returns them all. The file
 * tests write small files into a temporary directory, read them and compare entries and captured
 * warnings.
 */
#include "Config.h"
#include "TestSupport.h"

#include <QtTest>

namespace {

QStringList& captured = capturedMessages();

// The file is closed when f goes out of scope, so the text is on disk before the caller reads it.
void writeFile(const QString& path, const QByteArray& text)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

} // namespace

class TestConfig : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        captured.clear();
        qInstallMessageHandler(captureMessage);
    }
    void cleanup() { qInstallMessageHandler(nullptr); }

    void commandLine_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("rest");
        const QStringList example{"prog", "-d", "C:/data", "x", "-bs", "900x700", "-off", "-5"};
        // The rest joins the words up to the next option, so it holds the stray x as well, while
        // the value is the first word only.
        QTest::newRow("value and rest") << example << "-d" << true << "C:/data" << "C:/data x";
        QTest::newRow("plain value") << example << "-bs" << true << "900x700" << "900x700";
        // A dash followed by a digit can be a value, but the rest stops at any word with a dash
        // and is therefore empty.
        QTest::newRow("negative number is a value") << example << "-off" << true << "-5" << "";
        // The same word is also stored as a key of its own, with no value since nothing follows
        // it.
        QTest::newRow("number also a key") << example << "-5" << true << "" << "";
        QTest::newRow("not a key") << example << "x" << false << "" << "";
        QTest::newRow("last word") << QStringList{"prog", "-k"} << "-k" << true << "" << "";
        // A word that looks like an option is not taken as a value; -k is present but empty.
        QTest::newRow("option is no value") << QStringList{"prog", "-k", "-x"} << "-k" << true << "" << "";
        QTest::newRow("next option is a key") << QStringList{"prog", "-k", "-x"} << "-x" << true << "" << "";
        QTest::newRow("point number") << QStringList{"prog", "-k", "-.5"} << "-k" << true << "-.5" << "";
        // A dash with no number after it does not count as a value.
        QTest::newRow("lone dash") << QStringList{"prog", "-k", "-"} << "-k" << true << "" << "";
        QTest::newRow("utf8") << QStringList{"prog", "-d", "/データ"} << "-d" << true << "/データ" << "/データ";
    }
    void commandLine()
    {
        QFETCH(QStringList, words);
        QFETCH(QString, key);
        QFETCH(bool, present);
        QFETCH(QString, value);
        QFETCH(QString, rest);
        Args args;
        Argv argv(words);
        args.parseArgs(argv.argc(), argv.argv());
        // A missing key and a key without a value both give the empty default below; only hasKey
        // tells them apart.
        QCOMPARE(args.hasKey(key), present);
        QCOMPARE(args.exactValue(key, ""), value);
        QCOMPARE(args.rest(key, ""), rest);
    }

    void caseRules()
    {
        Args args;
        args.addEntry("DataRoot", "a", " a");
        args.addEntry("DATAROOT", "b", " b");
        args.addEntry("DataRoot", "c", " c");
        // For one exact spelling the last entry wins: c replaces a, while b belongs to another
        // spelling.
        QCOMPARE(args.exactValue("DataRoot", "-"), QString("c"));
        QCOMPARE(args.exactValue("DATAROOT", "-"), QString("b"));
        QCOMPARE(args.exactValue("dataroot", "-"), QString("-"));
        // value ignores case and takes the newest entry of any spelling, whereas exactValue above
        // found nothing for this one.
        QCOMPARE(args.value("dataroot", "-"), QString("c"));
        QVERIFY(args.hasKey("DATAROOT"));
        QVERIFY(!args.hasKey("Dataroot"));
        QCOMPARE(args.rests("dataRoot"), (QStringList{" a", " b", " c"}));
        QCOMPARE(args.rests("none"), QStringList());
        args.addEntry("-bs", "800x600", "800x600");
        QCOMPARE(args.valueOfKeys("800x800", "BodySize", "-bs", {}), QString("800x600"));
        args.addEntry("BODYSIZE", "1x1", "1x1");
        // BodySize now matches BODYSIZE, yet -bs wins because it is named later in the call.
        QCOMPARE(args.valueOfKeys("800x800", "BodySize", "-bs", {}), QString("800x600"));
        // With the order reversed BodySize wins; the extra key has no entry and so changes
        // nothing.
        QCOMPARE(args.valueOfKeys("800x800", "-bs", "BodySize", {"nothing"}), QString("1x1"));
    }

    void fileSyntax()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("a.cfg");
        writeFile(path,
                  "KEY \"a b\" c\n"
                  "Q 'a#b' c # note\n"
                  "R \"it's\" # kept\n"
                  "\n"
                  "   # comment only\n"
                  "%COMMENT 1\n"
                  "HIDDEN 1\n"
                  "%comment 0\n"
                  "SHOWN 2\n"
                  "%COMMENT 1\n"
                  "%COMMENT x\n"
                  "AFTER 3\n"
                  "PATH C:/データ\u30001/a.img 2\n");
        Config c;
        QVERIFY(c.readConfig(path));
        // Double quotes group words and are dropped from the value, but the rest keeps them along
        // with the leading blank.
        QCOMPARE(c.value("key", ""), QString("a b"));
        QCOMPARE(c.rest("KEY", ""), QString(" \"a b\" c"));
        QCOMPARE(c.value("Q", ""), QString("'a#b'"));
        // The # inside the quotes stays; the one outside starts a comment, and the blank before it
        // is kept.
        QCOMPARE(c.rest("Q", ""), QString(" 'a#b' c "));
        // After an unpaired apostrophe the # no longer starts a comment.
        QCOMPARE(c.rest("R", ""), QString(" \"it's\" # kept"));
        QVERIFY(!c.hasKey("HIDDEN"));
        QCOMPARE(c.value("SHOWN", ""), QString("2"));
        // A %COMMENT argument that is not a number ends the hidden block, as 0 does.
        QCOMPARE(c.value("AFTER", ""), QString("3"));
        // Only ASCII blanks separate items: an ideographic space is part of a path.
        QCOMPARE(c.value("PATH", ""), QString::fromUtf8("C:/データ\u30001/a.img"));
    }

    void includeOrderAndBlocks()
    {
        QTemporaryDir dir;
        const QString inner = dir.filePath("inner.cfg");
        const QString outer = dir.filePath("outer.cfg");
        writeFile(inner, "A inner\nB inner\n%COMMENT 1\nHIDDEN x\n");
        writeFile(outer, "A outer\nINCLUDE \"" + inner.toUtf8() + "\"\nB outer\nC outer\n");
        Config c;
        QVERIFY(c.readConfig(outer));
        // Entries of the included file are added at the place of the INCLUDE line, so they
        // override A, which stands before it, but not B, which follows.
        QCOMPARE(c.value("A", ""), QString("inner"));
        QCOMPARE(c.value("B", ""), QString("outer"));
        // The block left open at the end of the inner file does not hide lines of the outer one.
        QCOMPARE(c.value("C", ""), QString("outer"));
        QVERIFY(!c.hasKey("HIDDEN"));
        QCOMPARE(c.rests("A"), (QStringList{" outer", " inner"}));
    }

    void includeCycleEnds()
    {
        QTemporaryDir dir;
        const QString a = dir.filePath("a.cfg");
        const QString b = dir.filePath("b.cfg");
        writeFile(a, "X a\nINCLUDE " + b.toUtf8() + "\nINCLUDE " + a.toUtf8() + "\n");
        writeFile(b, "Y b\nINCLUDE " + a.toUtf8() + "\n");
        Config c;
        QVERIFY(c.readConfig(a));
        QCOMPARE(c.rests("X"), QStringList{" a"});
        QCOMPARE(c.rests("Y"), QStringList{" b"});
        // One warning comes from b including a, the other from a including itself. Each file is
        // still read once.
        QCOMPARE(captured.size(), 2);
        QVERIFY(captured[0].startsWith("Config file already being read, INCLUDE ignored : "));
    }

    void includeWithNulIsRefused()
    {
        // Each name differs from the others only after a NUL: none may be
        // read as the file before it, or every order of them would be.
        QTemporaryDir dir;
        const QString a = dir.filePath("a.cfg");
        QByteArray text = "X a\n";
        for (int nuls = 1; nuls <= 12; ++nuls)
            text += "INCLUDE " + a.toUtf8() + QByteArray(nuls, '\0') + "\n";
        writeFile(a, text);
        Config c;
        QVERIFY(c.readConfig(a));
        QCOMPARE(c.rests("X"), QStringList{" a"});
        QCOMPARE(captured.size(), 12);
        // The message carries the name with its NUL, hence the appended QChar(0).
        QCOMPARE(captured[0], "Can't open config file : " + a + QChar(0));
    }

    void unreadableFile()
    {
        Config c;
        c.addEntry("K", "v", "v");
        QVERIFY(!c.readConfig("/nonexistent/x.cfg"));
        QCOMPARE(captured, QStringList{"Can't open config file : /nonexistent/x.cfg"});
        // A failed read leaves earlier entries in place.
        QCOMPARE(c.value("K", ""), QString("v"));
    }

    void embeddedDefault()
    {
        Config c;
        // The leading colon names a Qt resource, so this file is built into the program and needs
        // no disk access.
        QVERIFY(c.readConfig(":config0.cfg"));
        QCOMPARE(c.exactValue("DataRoot", ""), QString("./"));
        const QStringList crystals = c.rests("crystal");
        QCOMPARE(crystals.size(), 6);
        // simplified trims the ends and turns each run of blanks into one space, so the alignment
        // of columns in the file does not matter.
        QCOMPARE(crystals.first().simplified(), QString("\"Si(111)\" 3.1355316"));
        QCOMPARE(crystals.last().simplified(), QString("\"Ge(333)\" 1.0887941"));
    }

    void initChoosesPath()
    {
        Config c;
        Argv argv({"prog", "-c", "first.cfg", "-config", "second.cfg"});
        c.init(argv.argc(), argv.argv(), false, "config.cfg", {"-c", "-config"});
        // init puts the command line words into the same entries that a config file fills.
        QCOMPARE(c.exactValue("-config", ""), QString("second.cfg"));
        QVERIFY(captured.isEmpty());
    }

    void appendEntryWrites()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("w.cfg");
        writeFile(path, "A 1\n");
        Config c;
        QVERIFY(c.readConfig(path));
        // The entry is added in memory and also appended to the file that was read, as key, tab,
        // value, rest and comment.
        c.appendEntry("B", "2", "2 3", "why");
        QCOMPARE(c.value("B", ""), QString("2"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The whole file is compared, which also shows that the existing line was kept.
        QCOMPARE(f.readAll(), QByteArray("A 1\nB\t2 2 3\t # why\n"));
    }
};

QTEST_GUILESS_MAIN(TestConfig)
#include "tst_Config.moc"
