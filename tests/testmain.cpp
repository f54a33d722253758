#include "testmain.h"

#include <QApplication>
#include <QTest>
#include <memory>

std::vector<TestRegistry::Entry> &TestRegistry::entries()
{
    static std::vector<Entry> list;
    return list;
}

int main(int argc, char **argv)
{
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
        if (!only.isEmpty() && !only.contains(QLatin1String(entry.name)))
            continue;
        std::unique_ptr<QObject> test(entry.make());
        failures += QTest::qExec(test.get(), args);
    }
    return failures == 0 ? 0 : 1;
}
