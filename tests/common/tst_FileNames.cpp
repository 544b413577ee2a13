/*
 * Checks the functions that build file names: joining a folder and a name, swapping a suffix,
 * inserting a tag, and expanding a wildcard into paths. The first three are compared as strings
 * and need no files on disk. The wildcard test creates a small temporary folder for each row and
 * compares the full list, so order counts as well as content.
 */
#include "FileNames.h"

#include <QtTest>

class TestFileNames : public QObject {
    Q_OBJECT
private slots:
    void pathInFolder_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "/d" << "run.png" << "/d/run.png";
        QTest::newRow("leading colon") << "/d" << ":run.png" << "/d/:run.png";
        // A folder that already ends in a slash does not get a second one.
        QTest::newRow("folder with a slash") << "/d/" << ":run" << "/d/:run";
        QTest::newRow("root") << "/" << ":run" << "/:run";
        QTest::newRow("relative folder") << "out" << ":run" << "out/:run";
        // A bare \":run\" would be read by Qt as a resource path. The \"./\" in front keeps it a
        // file in the current directory, and the next row shows the same for a folder.
        QTest::newRow("empty folder") << "" << ":run" << "./:run";
        QTest::newRow("folder with a leading colon") << ":out" << "run" << "./:out/run";
        // The name is appended even when it starts with a slash. QDir::filePath() would instead
        // return \"/run\" as an absolute path and leave the folder.
        QTest::newRow("leading slash") << "/d" << "/run" << "/d//run";
        QTest::newRow("dots") << "/d" << "run..2" << "/d/run..2";
    }
    void pathInFolder()
    {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        // The leading :: is needed because this slot has the same name as the function and hides
        // it.
        QCOMPARE(::pathInFolder(folder, name), expected);
    }

    void suffixedFileName_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<bool>("keepOwn");
        QTest::addColumn<bool>("absolute");
        QTest::addColumn<QString>("expected");
        QTest::newRow("new suffix") << "/d/run1.img" << "png" << false << true << "/d/run1.png";
        QTest::newRow("keep own") << "/d/run1.img" << "png" << true << true << "/d/run1.img";
        // Keeping the own suffix has nothing to keep here, so the given one is added.
        QTest::newRow("keep own, none") << "/d/run1" << "png" << true << true << "/d/run1.png";
        QTest::newRow("name only") << "/d/run1.img" << "png" << false << false << "run1.png";
        // The suffix starts at the last point: from a.b.img only img is replaced and a.b remains.
        QTest::newRow("last suffix only") << "/d/a.b.img" << "tnd" << false << true << "/d/a.b.tnd";
        QTest::newRow("in the root") << "/run1.img" << "png" << false << true << "/run1.png";
        QTest::newRow("blank in name") << "/d/my run.img" << "png" << false << true << "/d/my run.png";
        QTest::newRow("leading colon") << "/d/:run1.img" << "png" << false << true << "/d/:run1.png";
        // A relative path is resolved against the current directory, so the expected value is
        // worked out at run time.
        QTest::newRow("relative") << "sub/run1.img" << "png" << false << true
                                  << QDir::current().absoluteFilePath("sub/run1.png");
    }
    void suffixedFileName()
    {
        QFETCH(QString, path);
        QFETCH(QString, suffix);
        QFETCH(bool, keepOwn);
        QFETCH(bool, absolute);
        QFETCH(QString, expected);
        QCOMPARE(::suffixedFileName(path, suffix, keepOwn, absolute), expected);
    }

    void taggedFileName_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("absolute");
        QTest::addColumn<QString>("expected");
        // The tag goes between the base name and the last suffix: a.b, then -S1, then .img.
        QTest::newRow("own suffix kept") << "/d/a.b.img" << true << "/d/a.b-S1.img";
        QTest::newRow("no suffix ends in a point") << "/d/a" << true << "/d/a-S1.";
        QTest::newRow("name only") << "/d/a.b.img" << false << "a.b-S1.img";
        QTest::newRow("leading colon") << "/d/:x.tnd" << true << "/d/:x-S1.tnd";
    }
    void taggedFileName()
    {
        QFETCH(QString, path);
        QFETCH(bool, absolute);
        QFETCH(QString, expected);
        QCOMPARE(::taggedFileName(path, "S1", absolute), expected);
    }

    void expandWildcard_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("expected");
        // Run3.img matches although the pattern is in lower case, and it sorts between run2 and
        // run4. An order that minds case would put it first. The entry run4.img is a directory.
        QTest::newRow("files and directories, case ignored in order")
            << "run*.img" << QStringList{"run1.img", "run2.img", "Run3.img", "run4.img"};
        QTest::newRow("no dot entries") << "*"
                                        << QStringList{"my run.img", "other.txt", "run1.img", "run2.img",
                                                       "Run3.img", "run4.img"};
        // Of what is in the folder, this pattern could match just the entries \".\" and \"..\",
        // which must not be returned.
        QTest::newRow("dots pattern") << ".*" << QStringList{};
        QTest::newRow("one character") << "run?.img" << QStringList{"run1.img", "run2.img", "Run3.img", "run4.img"};
        QTest::newRow("blank is part of the name") << "my run*" << QStringList{"my run.img"};
        QTest::newRow("exact name") << "other.txt" << QStringList{"other.txt"};
        QTest::newRow("missing name") << "gone.txt" << QStringList{};
        QTest::newRow("missing directory") << "nowhere/run*.img" << QStringList{};
    }
    void expandWildcard()
    {
        QFETCH(QString, pattern);
        QFETCH(QStringList, expected);
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        const QDir dir(tmp.path());
        // Created out of order, so that a sorted result cannot come from the order of creation.
        for (const char* name : {"run2.img", "run1.img", "Run3.img", "other.txt", "my run.img"}) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QVERIFY(dir.mkdir("run4.img"));
        QStringList paths;
        // The folder is new for each row, so the data holds bare names that become full paths
        // here.
        for (const QString& name : expected)
            paths << dir.absoluteFilePath(name);
        QCOMPARE(::expandWildcard(dir.filePath(pattern)), paths);
    }
};

QTEST_GUILESS_MAIN(TestFileNames)
#include "tst_FileNames.moc"
