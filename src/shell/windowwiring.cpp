#include "shell/windowwiring.h"

#include "acquisition/openers.h"
#include "graphs/openers.h"
#include "readings/openers.h"
#include "reports/openers.h"

void registerWindows()
{
    registerReadingsWindows();
    // After the data window: it installs the data window's print and
    // report operations.
    registerReportsWindows();
    registerAcquisitionWindows();
    registerGraphsWindows();
}
