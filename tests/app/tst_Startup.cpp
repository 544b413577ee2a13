/*
 * Checks the start-up helpers: reading a window size from text, sizing the main window, choosing
 * the configuration file and the data root, and installing the translator. The helpers take their
 * options from the global gConfig, so the cases that depend on it first rebuild it with
 * resetConfig and then, where needed, load a configuration file on top. The order inside a case
 * matters, since command-line words, the file in the temporary directory and the built-in
 * configuration compete for the same setting.
 */
#include "Body.h"
#include "Config.h"
#include "Globals.h"
#include "Startup.h"
#include "TestSupport.h"

#include <QtTest>

namespace {

void resetConfig(const QStringList& words)
{
    // A fresh Config drops the options and file entries of the preceding case, which would
    // otherwise still win here. "tarnic" fills the program-name slot, so the words under test
    // begin at argv[1].
    gConfig = Config();
    Argv argv(QStringList{"tarnic"} + words);
    gConfig.init(argv.argc(), argv.argv(), false, "config.cfg", {"-c", "-config"});
}

void writeFile(const QString& path, const QByteArray& text)
{
    // A failed QVERIFY returns from this helper alone; the calling test goes on. The file is
    // closed when f goes out of scope, so the text is on disk before a reader opens it.
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void sizeText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QSize>("size");
        QTest::newRow("pair") << "1024x768" << QSize(1024, 768);
        QTest::newRow("square") << "900" << QSize(900, 900);
        // A default QSize is invalid (-1 x -1) and marks rejected text, here because one side is
        // zero.
        QTest::newRow("zero") << "0x500" << QSize();
        QTest::newRow("text") << "abcx500" << QSize();
        QTest::newRow("lone x") << "x" << QSize();
        QTest::newRow("both negative") << "-800x-600" << QSize();
        QTest::newRow("too big for int") << "3000000000x2" << QSize();
        QTest::newRow("upper-case X") << "800X600" << QSize();
        QTest::newRow("huge product") << "100000x100000" << QSize(100000, 100000);
    }
    void sizeText()
    {
        QFETCH(QString, text);
        QFETCH(QSize, size);
        QCOMPARE(parseSizeText(text), size);
    }

    void windowSize_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<QSize>("size");
        QTest::newRow("default") << QStringList() << QByteArray() << QSize(800, 800);
        QTest::newRow("command line") << QStringList{"-bs", "1024x768"} << QByteArray() << QSize(1024, 768);
        QTest::newRow("config") << QStringList() << QByteArray("BodySize 640x480\n") << QSize(640, 480);
        QTest::newRow("command line wins") << QStringList{"-BS", "800x600"} << QByteArray("bodysize 640x480\n")
                                           << QSize(800, 600);
        // windowSize() gives the widget 321 x 123 first, so finding that size again proves that a
        // rejected text left the widget alone.
        QTest::newRow("bad keeps form size") << QStringList{"-bs", "-800x-600"} << QByteArray() << QSize(321, 123);
    }
    void windowSize()
    {
        QFETCH(QStringList, words);
        QFETCH(QByteArray, config);
        QFETCH(QSize, size);
        resetConfig(words);
        QTemporaryDir dir;
        // Rows without configuration text still get an empty file, because readConfig has to
        // succeed for them as well.
        writeFile(dir.filePath("c.cfg"), config);
        QVERIFY(gConfig.readConfig(dir.filePath("c.cfg")));
        QWidget w;
        w.resize(321, 123);
        setWindowSizes(&w);
        QCOMPARE(w.size(), size);
    }

    void configPath()
    {
        QTemporaryDir dir;
        resetConfig({});
        // This has to run while the directory is empty; once config.cfg exists there, it is
        // preferred to the built-in resource.
        QCOMPARE(chooseConfigPath(dir.path()), QString(":config0.cfg"));
        writeFile(dir.filePath("config.cfg"), "X 1\n");
        QCOMPARE(chooseConfigPath(dir.path()), QFileInfo(dir.filePath("config.cfg")).canonicalFilePath());
        resetConfig({"-c", "first.cfg"});
        QCOMPARE(chooseConfigPath(dir.path()), QString("first.cfg"));
        resetConfig({"-c", "first.cfg", "-config", "second.cfg"});
        QCOMPARE(chooseConfigPath(dir.path()), QString("second.cfg"));
        // A bare option holds an empty value, which wins over the default.
        resetConfig({"-config"});
        QCOMPARE(chooseConfigPath(dir.path()), QString());
        // Upper-case "-C" does not count as "-c", so the choice falls back to config.cfg in the
        // directory.
        resetConfig({"-C", "upper.cfg"});
        QCOMPARE(chooseConfigPath(dir.path()), QFileInfo(dir.filePath("config.cfg")).canonicalFilePath());
    }

    void dataRootChoice()
    {
        resetConfig({});
        QCOMPARE(chooseDataRoot(), QDir::current().absolutePath());
        QVERIFY(gConfig.readConfig(":config0.cfg"));
        QCOMPARE(chooseDataRoot(), QString("./"));
        resetConfig({"-d", "/tmp/data"});
        QVERIFY(gConfig.readConfig(":config0.cfg"));
        QCOMPARE(chooseDataRoot(), QString("/tmp/data"));
    }

    void translator()
    {
        resetConfig({"-e"});
        QTranslator english;
        QVERIFY(!installTranslator(english, QCoreApplication::applicationDirPath()));
        QCOMPARE(QCoreApplication::translate("Body", "Quit"), QString("Quit"));

        resetConfig({});
        QTranslator japanese;
        QVERIFY(installTranslator(japanese, QCoreApplication::applicationDirPath()));
        QCOMPARE(QCoreApplication::translate("Body", "Quit"), QString::fromUtf8("終了"));
        // The form is built while the translator is installed, so its button shows the Japanese
        // text.
        Body body;
        QCOMPARE(body.Quit->text(), QString::fromUtf8("終了"));
        QCoreApplication::removeTranslator(&japanese);
    }
};

QTEST_MAIN(TestStartup)
#include "tst_Startup.moc"
