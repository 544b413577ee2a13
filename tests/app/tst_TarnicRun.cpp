// Runs the program's real start-up in this process on the offscreen
// platform: the window comes up titled and sized from the command line, and
// its Quit button ends the event loop with status 0.
#include "Body.h"
#include "Startup.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

QString failure = QStringLiteral("the window never appeared");

void inspectWindow()
{
    Body* body = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<Body*>(w))
            body = b;
    if (!body)
        return;
    if (body->windowTitle() != QLatin1String("Tarnic"))
        failure = QStringLiteral("title is %1").arg(body->windowTitle());
    else if (body->size() != QSize(640, 480))
        failure = QStringLiteral("size is %1x%2").arg(body->width()).arg(body->height());
    else if (!body->isVisible())
        failure = QStringLiteral("window not shown");
    else
        failure.clear();
    QTest::mouseClick(body->Quit, Qt::LeftButton);
}

void scheduleInspection()
{
    QTimer::singleShot(0, inspectWindow);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(scheduleInspection)

int main(int, char**)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QByteArray words[] = {"tarnic", "-e", "-bs", "640x480"};
    char* argv[] = {words[0].data(), words[1].data(), words[2].data(), words[3].data(), nullptr};
    const int status = runTarnic(4, argv);
    if (status != 0 || !failure.isEmpty()) {
        std::fprintf(stderr, "FAIL: status %d, %s\n", status, qPrintable(failure));
        return 1;
    }
    std::printf("PASS: window titled Tarnic at 640x480, Quit ended the run with status 0\n");
    return 0;
}
