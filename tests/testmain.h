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
};
std::vector<Entry> &entries();
struct Registrar {
    Registrar(const char *name, Factory make) { entries().push_back({name, std::move(make)}); }
};
} // namespace TestRegistry

#define QLM_REGISTER_TEST(Class)                                                                  \
    static TestRegistry::Registrar qlm_registrar_##Class(#Class, [] { return new Class; });
