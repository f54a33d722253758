#include "shell/windowwiring.h"

void registerWindows()
{
}
