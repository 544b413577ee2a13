/*
 * Brings the program up in a fixed order and runs its event loop. The command line is taken in
 * first, then the configuration file it may name, and from both come the data root, the debug
 * flag, the language and the window sizes. Later steps read what earlier ones put into gConfig, so
 * the calls in runTarnic cannot be freely reordered.
 */
#include "Startup.h"

#include "Body.h"
#include "ColorTables.h"
#include "Config.h"
#include "Globals.h"
#include "XrayDataBase.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QStyleFactory>
#include <QTranslator>

#include <cstdlib>

QString dataRoot;
bool debugMode = false;

void initGlobals()
{
    const QString table = QStringLiteral(":XrayDataBase2.txt");
    // Without the element table the process ends here, before any window or application object
    // exists.
    if (!gXrayDataBase.parseElementTable(table)) {
        qDebug().noquote() << QString("Cannot open [%1]").arg(table);
        std::exit(1);
    }
    dataRoot.clear();
    debugMode = false;
    initColorTables();
}

QString chooseConfigPath(const QString& appDir)
{
    // canonicalFilePath() is empty for a file that does not exist, which is what selects the
    // embedded default below.
    QString path = QFileInfo(QDir(appDir).filePath(QStringLiteral("config.cfg"))).canonicalFilePath();
    if (path.isEmpty())
        path = QStringLiteral(":config0.cfg");
    if (gConfig.hasKey(QStringLiteral("-c")))
        path = gConfig.exactValue(QStringLiteral("-c"), path);
    // Tested after "-c", so "-config" decides when both are given.
    if (gConfig.hasKey(QStringLiteral("-config")))
        path = gConfig.exactValue(QStringLiteral("-config"), QStringLiteral("config.cfg"));
    return path;
}

QString chooseDataRoot()
{
    QString root = QDir::current().absolutePath();
    root = gConfig.exactValue(QStringLiteral("DataRoot"), root);
    if (gConfig.hasKey(QStringLiteral("-d")))
        root = gConfig.exactValue(QStringLiteral("-d"), root);
    return root;
}

// "800x600" splits at index 3 into 800 and 600; "800" has no x and serves for both sides. "x600",
// "800x" and "800x600x2" each leave a part that is no integer and give an invalid size.
QSize parseSizeText(const QString& text)
{
    const qsizetype x = text.indexOf(QLatin1Char('x'));
    const QString wText = x < 0 ? text : text.left(x);
    const QString hText = x < 0 ? text : text.mid(x + 1);
    bool okW = false;
    bool okH = false;
    const int w = wText.toInt(&okW, 10);
    const int h = hText.toInt(&okH, 10);
    if (!okW || !okH || w <= 0 || h <= 0)
        return QSize();
    return QSize(w, h);
}

void setWindowSizes(QWidget* body)
{
    const QString bodySize = gConfig.valueOfKeys(QStringLiteral("800x800"), QStringLiteral("BodySize"),
                                                 QStringLiteral("-bs"), {});
    const QSize size = parseSizeText(bodySize);
    // A size text that cannot be parsed leaves the widget at the size it has.
    if (size.isValid())
        body->resize(size);

    const QString baseSize = gConfig.valueOfKeys(QStringLiteral("800x800"), QStringLiteral("ImgBaseSize"),
                                                 QStringLiteral("-ibs"), {});
    const QSize imgBase = parseSizeText(baseSize);
    // The cast lets any widget be passed; one that is not a Body is just resized.
    if (auto* main = qobject_cast<Body*>(body); main && imgBase.isValid())
        main->dataCtrls().setImgBaseSize(imgBase.width(), imgBase.height());
}

bool installTranslator(QTranslator& translator, const QString& appDir)
{
    if (gConfig.hasKey(QStringLiteral("-e")))
        return false;
    // Null delimiters and suffix make the loader try ":Tarnic_ja_JP.qm".
    if (!translator.load(QStringLiteral(":Tarnic_ja_JP"), appDir, QString(), QString()))
        return false;
    // Installing does not transfer ownership, so the caller must keep the translator alive as long
    // as its texts are needed.
    return QCoreApplication::installTranslator(&translator);
}

int runTarnic(int argc, char** argv)
{
    // Has to come before the settings are applied, since it resets dataRoot and debugMode.
    initGlobals();
    gConfig.init(argc, argv, false, QStringLiteral("config.cfg"),
                 {QStringLiteral("-c"), QStringLiteral("-config")});

    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QTranslator translator;

    // applicationDirPath() needs the application object to exist.
    const QString appDir = QCoreApplication::applicationDirPath();
    gConfig.readConfig(chooseConfigPath(appDir));

    // Follows readConfig so that a DataRoot entry in the file can count.
    dataRoot = chooseDataRoot();
    fileDialogDir = dataRoot;
    gConfig.hasKey(QStringLiteral("-j"));
    debugMode = gConfig.hasKey(QStringLiteral("-dbg"));
    installTranslator(translator, appDir);

    // Declared after app, so the window is destroyed before the application object.
    Body body;
    QObject::connect(&body, SIGNAL(finishing()), &app, SLOT(closeAllWindows()));
    setWindowSizes(&body);
    body.show();
    return app.exec();
}
