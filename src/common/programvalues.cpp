/*
 * Holds one shared ProgramValues; resetting assigns default-constructed values.
 */
#include "common/programvalues.h"

ProgramValues &prog()
{
    static ProgramValues values;
    return values;
}

void resetProgramValues()
{
    prog() = ProgramValues();
}
