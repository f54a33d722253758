// The buttons of the data window whose work other parts of the program
// provide: the calculation, the result tables, the graphs, the printed
// field-data sheet, the text report and the spreadsheet import.
#include "readings/dati_cam.h"

#include "platform/registry.h"

#include <QGroupBox>
#include <QHash>
#include <QLineEdit>
#include <QPointer>

namespace {

QHash<int, dati_cam::Operation> &operations()
{
    static QHash<int, dati_cam::Operation> o;
    return o;
}

void run(dati_cam::Task which, dati_cam &window)
{
    const auto it = operations().constFind(int(which));
    if (it != operations().constEnd() && *it)
        (*it)(window);
}

} // namespace

void dati_cam::setOperation(Task which, Operation operation)
{
    operations()[int(which)] = std::move(operation);
}

void dati_cam::Command2_Click()
{
    run(Task::Calculation, *this);
}

void dati_cam::Command3_Click()
{
    Windows::open(QStringLiteral("vis_calc"));
}

void dati_cam::Command4_Click()
{
    // The data window shows the hourglass while the graph window is up,
    // and the normal pointer again once it has closed.
    const QPointer<dati_cam> self(this);
    setCursor(Qt::WaitCursor);
    Windows::open(QStringLiteral("Grafici"), QStringLiteral("dati_cam"));
    if (self)
        unsetCursor();
}

void dati_cam::Command5_Click()
{
    run(Task::Print, *this);
}

void dati_cam::CmdAscii_Click()
{
    run(Task::FileAscii, *this);
}

void dati_cam::Command8_Click()
{
    Text1->setText(QStringLiteral("R"));
    TEXT2->setText(QStringLiteral("C"));
    Frame3->show();
}

void dati_cam::Command9_Click()
{
    run(Task::SheetImport, *this);
}

void dati_cam::Command10_Click()
{
    Frame3->hide();
}
