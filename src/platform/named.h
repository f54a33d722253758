#pragma once
#include <QLatin1String>

// Gives a new control its name, so that tests and the program find it by
// the name the window gives it.
template <class W>
W *named(W *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}
