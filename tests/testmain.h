#pragma once
// Every test class of a folder registers itself here; the folder's one
// executable runs them all (or only those named with -class Name).
#include <QObject>
#include <functional>
#include <vector>

namespace TestRegistry {
using Factory = std::function<QObject *()>;
struct Entry {
    const char *name;
    Factory make;
    // Run only when named with -class: a class that fails or crashes on
    // purpose, which a test of the test support runs in a child process.
    bool onlyWhenNamed = false;
};
std::vector<Entry> &entries();
struct Registrar {
    Registrar(const char *name, Factory make, bool onlyWhenNamed = false)
    {
        entries().push_back({name, std::move(make), onlyWhenNamed});
    }
};
} // namespace TestRegistry

#define QLM_REGISTER_TEST(Class)                                                                  \
    static TestRegistry::Registrar qlm_registrar_##Class(#Class, [] { return new Class; });
#define QLM_REGISTER_PROBE(Class)                                                                 \
    static TestRegistry::Registrar qlm_registrar_##Class(#Class, [] { return new Class; }, true);
