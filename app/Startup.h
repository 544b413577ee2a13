#pragma once
// Program start: globals, settings, configuration file, data root,
// translation catalogue and window sizes.
#include <QSize>
#include <QString>

class QTranslator;
class QWidget;

extern QString dataRoot;
extern bool debugMode;

// Loads the element table and builds the colour tables; ends the process with
// status 1 when the element table cannot be read.
void initGlobals();

// The configuration file to read: "config.cfg" in appDir if it exists, else
// the embedded default, replaced by "-c" and then "-config".
QString chooseConfigPath(const QString& appDir);

// The current directory, replaced by DataRoot and then by "-d".
QString chooseDataRoot();

// "WxH" (or "N" for N x N); an invalid size unless both are above 0.
QSize parseSizeText(const QString& text);

void setWindowSizes(QWidget* body);

// Loads the embedded Japanese catalogue unless "-e" was given; true when it
// was installed.
bool installTranslator(QTranslator& translator, const QString& appDir);

int runTarnic(int argc, char** argv);
