#include "readings/openers.h"

#include "platform/modal.h"
#include "readings/calculationcommand.h"
#include "readings/dati_cam.h"
#include "platform/gridcontrol.h"
#include "readings/dati_cam_grid.h"
#include "readings/dati_cam_import.h"
#include "platform/registry.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>

#include "archive/insdati.h"
#include "common/numbers.h"

namespace {
// The spreadsheet link of one data window lives as long as the window.
class SpreadsheetImportHolder : public QObject {
public:
    explicit SpreadsheetImportHolder(QObject *window) : QObject(window)
    {
        setObjectName(QStringLiteral("spreadsheetImport"));
    }
    SpreadsheetImport import;
};

void importSheet(dati_cam &window)
{
    auto *holder = window.findChild<SpreadsheetImportHolder *>(QStringLiteral("spreadsheetImport"),
                                                               Qt::FindDirectChildrenOnly);
    if (!holder)
        holder = new SpreadsheetImportHolder(&window);
    const MisuraCorrente m = insdati::current();
    importSpreadsheetIntoGrid(holder->import, *window.Grid1, *window.Nome_Cartella, *window.Text1,
                              *window.TEXT2, *window.Frame3,
                              spreadsheetColumns(window.s_1->isChecked(), window.s_4->isChecked()),
                              m.steps, PipeDepths{Val(m.prof_p_l), Val(m.passo)});
}
} // namespace

void registerReadingsWindows()
{
    dati_cam::setOperation(dati_cam::Task::SheetImport, importSheet);
    registerCalculation();
    Windows::setOpener(QStringLiteral("dati_cam"), [](const QString &) {
        // Every opening loads the window afresh from the archive window's
        // current measurement, also when something had loaded it unseen.
        if (Windows::isLoaded<dati_cam>() && !Windows::get<dati_cam>().isVisible())
            Windows::unload<dati_cam>();
        QPointer<dati_cam> window = &Windows::get<dati_cam>();
        // Readings that could not be read (the loading said why) are not
        // shown as zeros to be edited, saved or calculated.
        if (window->readingsError()) {
            Windows::unload<dati_cam>();
            return;
        }
        execModal(window.data());
        // "C&lose" and every other way out unload the window themselves;
        // what is left here was closed without its own step.
        if (window && !window->isVisible() && Windows::isLoaded<dati_cam>()
            && &Windows::get<dati_cam>() == window.data())
            Windows::unload<dati_cam>();
    });
}
