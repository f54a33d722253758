#include "shell/windowwiring.h"

#include "acquisition/openers.h"
#include "readings/openers.h"

void registerWindows()
{
    registerReadingsWindows();
    registerAcquisitionWindows();
}
