/*
 * Registers, for each acquisition window name, an opener that builds a fresh window over the main
 * window and runs it modally.
 */
#include "acquisition/openers.h"

#include "acquisition/convers.h"
#include "acquisition/frmimp.h"
#include "acquisition/seriale.h"
#include "platform/modal.h"
#include "platform/registry.h"

namespace {

template <class Window>
void openModal(const QString &)
{
    // The window lives only until the modal run returns.
    Window window(Windows::mainWindow());
    execModal(&window);
}

} // namespace

void registerAcquisitionWindows()
{
    Windows::setOpener(QStringLiteral("Seriale"), &openModal<Seriale>);
    Windows::setOpener(QStringLiteral("frmImp"), &openModal<frmImp>);
    Windows::setOpener(QStringLiteral("convers"), &openModal<convers>);
}
