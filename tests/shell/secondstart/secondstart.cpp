// A program started on a program folder in a process of its own, as the
// operator starts Varnok a second time: the real start-up, with message
// boxes answered and written to standard output instead of shown.
//   secondstart FOLDER
// Writes "message: " and each text shown (line ends as "\n"), then
// "started" and runs until its standard input closes (exit 0), or "ended"
// when the start-up refused to go on (exit 1).
#include "common/programfolder.h"
#include "common/settingsstore.h"
#include "platform/msgbox.h"
#include "shell/mdiform1.h"
#include "shell/windowwiring.h"

#include <QApplication>
#include <QSocketNotifier>

#include <cstdio>
#include <unistd.h>

namespace {
void say(const QString &line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 2)
        return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    setProgramFolder(folder);
    SettingsStore::setRoot(folder + QStringLiteral("/.settings"));
    MsgBoxSeam::script();
    registerWindows();
    MDIForm1::splashMilliseconds = 0;

    MDIForm1 main;
    const bool started = main.MDIForm_Load();
    for (const QString &text : MsgBoxSeam::shownTexts())
        say(QStringLiteral("message: ") + QString(text).replace(QLatin1Char('\n'), QStringLiteral("\\n")));
    if (!started) {
        say(QStringLiteral("ended"));
        return 1;
    }
    say(QStringLiteral("started"));
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&input] {
        char c;
        if (::read(STDIN_FILENO, &c, 1) <= 0) {
            input.setEnabled(false);
            QCoreApplication::exit(0);
        }
    });
    return app.exec();
}
