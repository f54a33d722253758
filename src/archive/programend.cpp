/*
 * Keeps one process-wide record of whether ending is scripted and whether now() was called.
 * script() and unscript() both reset the ended flag, so ended() reports only calls made since the
 * last switch.
 */
#include "archive/programend.h"

#include <QCoreApplication>

namespace {
struct State {
    bool scripted = false;
    bool ended = false;
};
State &state()
{
    static State s;
    return s;
}
} // namespace

namespace ProgramEnd {
void now()
{
    state().ended = true;
    if (state().scripted)
        return;
    QCoreApplication::exit(0);
}

void script()
{
    state().scripted = true;
    state().ended = false;
}

void unscript()
{
    state().scripted = false;
    state().ended = false;
}

bool ended() { return state().ended; }
} // namespace ProgramEnd
