#include "shell/windowwiring.h"

#include "readings/openers.h"

void registerWindows()
{
    registerReadingsWindows();
}
