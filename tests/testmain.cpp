#include "testmain.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <array>
#include <csignal>
#include <memory>

std::vector<TestRegistry::Entry> &TestRegistry::entries()
{
    static std::vector<Entry> list;
    return list;
}

namespace {

// The signals QtTest's crash handler takes for the length of each qExec.
constexpr std::array CrashHandlerSignals{SIGHUP, SIGINT,  SIGQUIT, SIGABRT, SIGILL,
                                         SIGBUS, SIGFPE,  SIGSEGV, SIGPIPE, SIGTERM};

// QtTest 6.4 leaves its crash handler installed when a qExec ends if the
// action it replaced was the default one. The next qExec then keeps that
// stale handler as the one to hand a signal on to: on a crash the handler
// puts itself back and returns, the faulting instruction runs again, and
// the process prints "Received signal 11" over and over until it is
// killed; a SIGTERM goes round the same way, so the process cannot even be
// stopped. Each class therefore starts from the actions the process had
// before the first class ran: a crash then ends the executable at once,
// after QtTest's report of the signal and of the test function it hit.
class SignalActions {
public:
    SignalActions()
    {
        for (size_t i = 0; i < CrashHandlerSignals.size(); ++i)
            sigaction(CrashHandlerSignals[i], nullptr, &saved_[i]);
    }
    void restore() const
    {
        for (size_t i = 0; i < CrashHandlerSignals.size(); ++i)
            sigaction(CrashHandlerSignals[i], &saved_[i], nullptr);
    }

private:
    std::array<struct sigaction, CrashHandlerSignals.size()> saved_{};
};

// A test that lets the program end (QCoreApplication::exit, as the main
// window's way out does) leaves every event loop opened after it to return
// at once, modal windows included, until the application's own loop runs
// again. Each class starts with that loop run and ended, so what one class
// did to the loops never reaches the next.
void resumeEventLoops(QApplication &app)
{
    QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });
    QApplication::exec();
}

} // namespace

int main(int argc, char **argv)
{
    const SignalActions original;
    QApplication app(argc, argv);
    QStringList args = app.arguments();
    QStringList only;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("-class") && i + 1 < args.size()) {
            only << args[i + 1];
            args.removeAt(i);
            args.removeAt(i);
            --i;
        }
    }
    int failures = 0;
    for (const auto &entry : TestRegistry::entries()) {
        const bool named = only.contains(QLatin1String(entry.name));
        if (only.isEmpty() ? entry.onlyWhenNamed : !named)
            continue;
        original.restore();
        resumeEventLoops(app);
        std::unique_ptr<QObject> test(entry.make());
        failures += QTest::qExec(test.get(), args);
    }
    return failures == 0 ? 0 : 1;
}
