#include "reports/openers.h"

#include "platform/modal.h"
#include "readings/dati_cam.h"
#include "reports/dati_cam_outputs.h"
#include "reports/vis_calc.h"
#include "platform/registry.h"

#include <QPointer>

void registerReportsWindows()
{
    Windows::setOpener(QStringLiteral("vis_calc"), [](const QString &) {
        // Every opening loads the window afresh, with the verticality table,
        // also when the batch print had left it loaded unseen.
        if (Windows::isLoaded<vis_calc>() && !Windows::get<vis_calc>().isVisible())
            Windows::unload<vis_calc>();
        QPointer<vis_calc> window = &Windows::get<vis_calc>();
        execModal(window.data());
        if (window && Windows::isLoaded<vis_calc>() && &Windows::get<vis_calc>() == window.data())
            Windows::unload<vis_calc>();
    });
    dati_cam::setOperation(dati_cam::Task::Print, printFieldSheet);
    dati_cam::setOperation(dati_cam::Task::FileAscii, createTextReport);
}
