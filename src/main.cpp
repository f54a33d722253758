/*
 * Starts the Qt application and registers the windows. Returns 1 when the main form fails to load;
 * otherwise runs the event loop.
 */
#include "shell/mdiform1.h"
#include "shell/windowwiring.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Varnok"));
    registerWindows();
    MDIForm1 main;
    if (!main.MDIForm_Load())
        return 1;
    return app.exec();
}
