#pragma once
#include <QFrame>
#include <QLabel>
#include <QLatin1String>

// Gives a new control its name, so that tests and the program find it by
// the name the window gives it.
template <class W>
W *named(W *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

// A framed label that shows a value read from elsewhere (the header values
// the data window and the result tables copy from the archive).
inline QLabel *valueLabel(const char *name, int minimumWidth)
{
    auto *l = named(new QLabel, name);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(minimumWidth);
    return l;
}
