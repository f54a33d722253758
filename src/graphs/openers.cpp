/*
 * Registers the opener that loads the graph window afresh each time and shows it modally, with the
 * caller's name set.
 */
#include "graphs/openers.h"

#include "graphs/grafici.h"
#include "platform/modal.h"
#include "platform/registry.h"

#include <QPointer>

void registerGraphsWindows()
{
    Windows::setOpener(QStringLiteral("Grafici"), [](const QString &caller) {
        // Every opening loads the window afresh.
        if (Windows::isLoaded<Grafici>())
            Windows::unload<Grafici>();
        QPointer<Grafici> window = &Windows::get<Grafici>();
        window->Caller = caller;
        execModal(window.data());
        // Unloads only if the window outlived its modal run and is still the loaded one.
        if (window && Windows::isLoaded<Grafici>() && &Windows::get<Grafici>() == window.data())
            Windows::unload<Grafici>();
    });
}
