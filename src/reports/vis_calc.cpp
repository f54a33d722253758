#include "reports/vis_calc.h"

#include "archive/insdati.h"
#include "common/errors.h"
#include "common/numbers.h"
#include "common/paths.h"
#include "common/programvalues.h"
#include "platform/commondialog.h"
#include "platform/gridcontrol.h"
#include "platform/hourglass.h"
#include "platform/msgbox.h"
#include "platform/named.h"
#include "readings/dati_cam.h"
#include "readings/dati_cam_griglia.h"
#include "readings/recordelab.h"
#include "reports/reportprinter.h"
#include "platform/centraform.h"
#include "platform/registry.h"
#include "platform/sceglistampante.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace {

constexpr int kLarghezzaColonna = 1400; // twips
constexpr int kAltezzaRiga = 200;       // twips
constexpr int kColonne = 6;

} // namespace

vis_calc::vis_calc(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("vis_calc"));
    setWindowTitle(QStringLiteral("Calculation"));
    costruisci();
    Form_Load();
}

vis_calc::~vis_calc() = default;

void vis_calc::costruisci()
{
    Frame2 = named(new QGroupBox, "Frame2");
    Label2 = named(new QLabel(QStringLiteral("Zone ")), "Label2");
    Label3 = named(new QLabel(QStringLiteral("Pipe")), "Label3");
    Label4 = named(new QLabel(QStringLiteral("Measure N° ")), "Label4");
    Label5 = named(new QLabel(QStringLiteral("Origin Date")), "Label5");
    c_zona = valueLabel("c_zona", 90);
    c_tubo = valueLabel("c_tubo", 90);
    c_lett = valueLabel("c_lett", 90);
    c_orig = valueLabel("c_orig", 90);
    auto *intestazione = new QGridLayout(Frame2);
    intestazione->addWidget(Label2, 0, 0);
    intestazione->addWidget(c_zona, 0, 1);
    intestazione->addWidget(Label3, 0, 2);
    intestazione->addWidget(c_tubo, 0, 3);
    intestazione->addWidget(Label4, 1, 0);
    intestazione->addWidget(c_lett, 1, 1);
    intestazione->addWidget(Label5, 1, 2);
    intestazione->addWidget(c_orig, 1, 3);
    intestazione->setColumnStretch(1, 2);
    intestazione->setColumnStretch(3, 1);

    Grid1 = named(new GridControl, "Grid1");
    Grid1->setMinimumSize(560, 320);

    Command1 = named(new QPushButton(QStringLiteral("&Verticality")), "Command1");
    Command3 = named(new QPushButton(QStringLiteral("&Cumulative Displacement")), "Command3");
    Command4 = named(new QPushButton(QStringLiteral("&Point to Point Displacement")), "Command4");
    Command5 = named(new QPushButton(QStringLiteral("&Print")), "Command5");
    Command2 = named(new QPushButton(QStringLiteral("Print All Displacements")), "Command2");
    Command6 = named(new QPushButton(QStringLiteral("&Close")), "Command6");
    CDialogStaCalc = new CommonDialog(this);
    CDialogStaCalc->setObjectName(QStringLiteral("CDialogStaCalc"));

    auto *tabelle = new QHBoxLayout;
    for (QPushButton *b : {Command1, Command3, Command4})
        tabelle->addWidget(b);
    auto *comandi = new QHBoxLayout;
    for (QPushButton *b : {Command5, Command2, Command6})
        comandi->addWidget(b);
    for (QPushButton *b : {Command1, Command3, Command4, Command5, Command2, Command6})
        b->setAutoDefault(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Frame2);
    layout->addWidget(Grid1, 1);
    layout->addLayout(tabelle);
    layout->addLayout(comandi);

    connect(Command1, &QPushButton::clicked, this, &vis_calc::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &vis_calc::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &vis_calc::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &vis_calc::Command5_Click);
    connect(Command2, &QPushButton::clicked, this, &vis_calc::Command2_Click);
    connect(Command6, &QPushButton::clicked, this, &vis_calc::Command6_Click);
    resize(760, 560);
}

// ---- Loading --------------------------------------------------------------

void vis_calc::Form_Load()
{
    CentraForm(this);

    // The header labels of the data window, which loads first when it is
    // not open yet.
    const dati_cam &dati = Windows::get<dati_cam>();
    c_zona->setText(dati.c_zona->text());
    c_orig->setText(dati.c_orig->text());
    c_lett->setText(dati.c_lett->text());
    c_tubo->setText(dati.c_tubo->text());

    // The step count as the data window takes it: the box shows it grouped
    // once the operator has left it ("1,200"), which is 1200 steps, not 1.
    // A step count that is no number, or a negative one, gives no data rows.
    const int passi = passiDaTesto(Windows::get<insdati>().num_lett->text());
    Grid1->setRows(passi + 1);
    Grid1->setCols(kColonne);
    for (int c = 1; c < kColonne; ++c)
        Grid1->setColWidthTwips(c, kLarghezzaColonna);
    for (int j = 1; j <= passi; ++j) {
        Grid1->setRowHeightTwips(j, kAltezzaRiga);
        Grid1->setTextMatrix(j, 0, QString::number(j));
    }

    Command1_Click();
}

// ---- Tables ---------------------------------------------------------------

QString vis_calc::fileRisultato(TipoTabella tipo)
{
    const insdati &a = Windows::get<insdati>();
    return measurementFile(a.zona->text(), a.tubo->text(), a.Misura->text(),
                           definizioneTabella(tipo).estensione);
}

void vis_calc::mostra(TipoTabella tipo)
{
    const DefinizioneTabella &d = definizioneTabella(tipo);
    setWindowTitle(d.titolo);
    for (int c = 0; c < kColonne; ++c)
        Grid1->setTextMatrix(0, c, d.intestazioni.at(c));
    for (int c = 1; c < kColonne; ++c)
        Grid1->setColAlignment(c, GridControl::AlignLeftBottom);
    riempi(tipo, fileRisultato(tipo));
}

void vis_calc::Command1_Click()
{
    mostra(TipoTabella::Verticalita);
}

void vis_calc::Command3_Click()
{
    mostra(TipoTabella::Cumulativo);
}

void vis_calc::Command4_Click()
{
    mostra(TipoTabella::PuntoPunto);
}

void vis_calc::riempi_grigliaS(const QString &filei)
{
    riempi(TipoTabella::Verticalita, filei);
}

void vis_calc::riempi_grigliaDS(const QString &filei)
{
    riempi(TipoTabella::Cumulativo, filei);
}

void vis_calc::riempi_grigliaDP(const QString &filei)
{
    riempi(TipoTabella::PuntoPunto, filei);
}

void vis_calc::riempi(TipoTabella tipo, const QString &filei)
{
    // The values of the table shown before never stand under the headings
    // of this one, not even when its file is missing.
    for (int j = 1; j < Grid1->rows(); ++j)
        for (int c = 1; c < kColonne; ++c)
            Grid1->setTextMatrix(j, c, QString());

    if (!QFileInfo::exists(filei)) {
        MsgBox(definizioneTabella(tipo).messaggioMancante, vb::vbCritical);
        return;
    }
    QList<RecordElab> records;
    const int errore = leggiElab(filei, records);
    if (errore != 0) {
        showErrorNumber(errore);
        return;
    }
    try {
        for (int j = 1; j < Grid1->rows(); ++j) {
            // Rows past the end of a short file show zeros.
            const RecordElab r = j <= records.size() ? records.at(j - 1) : RecordElab{};
            const QStringList celle = celleTabella(tipo, r);
            for (int c = 1; c < kColonne; ++c)
                Grid1->setTextMatrix(j, c, celle.at(c - 1));
        }
    } catch (const VbError &e) {
        showErrorNumber(e.number());
    }
}

// ---- Printing -------------------------------------------------------------

IntestazioneTabella vis_calc::intestazione() const
{
    IntestazioneTabella h;
    h.intestazioneStampa = prog().IntestazioneStampa;
    h.zona = c_zona->text();
    h.tubo = c_tubo->text();
    h.dataMisura = Windows::get<insdati>().data_mis->text();
    h.origine = c_orig->text();
    h.titoloFinestra = windowTitle();
    return h;
}

void vis_calc::stampaS(const QString &filei)
{
    stampa(TipoTabella::Verticalita, filei);
}

void vis_calc::stampaDS(const QString &filei)
{
    stampa(TipoTabella::Cumulativo, filei);
}

void vis_calc::stampaDP(const QString &filei)
{
    stampa(TipoTabella::PuntoPunto, filei);
}

void vis_calc::intestaS(PrinterCanvas &canvas)
{
    intestaTabella(canvas, TipoTabella::Verticalita, intestazione());
}

void vis_calc::intestaDS(PrinterCanvas &canvas)
{
    intestaTabella(canvas, TipoTabella::Cumulativo, intestazione());
}

void vis_calc::intestaDP(PrinterCanvas &canvas)
{
    intestaTabella(canvas, TipoTabella::PuntoPunto, intestazione());
}

void vis_calc::stampa(TipoTabella tipo, const QString &filei)
{
    if (!QFileInfo::exists(filei)) {
        MsgBox(definizioneTabella(tipo).messaggioStampa, vb::vbCritical);
        return;
    }
    int errore = 0;
    {
        Hourglass attesa;
        ReportPrinter printer(filei);
        try {
            stampaTabella(printer.canvas(), tipo, filei, Grid1->rows() - 1, intestazione());
        } catch (const VbError &e) {
            errore = e.number();
        }
    }
    if (errore != 0)
        showErrorNumber(errore);
}

void vis_calc::Command5_Click()
{
    TipoTabella tipo;
    const bool tabella = tabellaDaTitolo(windowTitle(), tipo);
    if (!prog().StampaTutto) {
        const int scelta = tabella ? choosePrinterFor(*CDialogStaCalc, fileRisultato(tipo))
                                   : ScegliStampante(*CDialogStaCalc);
        if (scelta != 0)
            return;
    }
    if (!tabella)
        return;
    const QString filei = fileRisultato(tipo);
    switch (tipo) {
    case TipoTabella::Verticalita:
        stampaS(filei);
        break;
    case TipoTabella::Cumulativo:
        stampaDS(filei);
        break;
    case TipoTabella::PuntoPunto:
        stampaDP(filei);
        break;
    }
}

void vis_calc::Command2_Click()
{
    prog().StampaTutto = true;
    Command3_Click();
    Command5_Click();
    Command4_Click();
    Command5_Click();
    // Cleared here, also when the batch print had set it before.
    prog().StampaTutto = false;
}

// ---- Closing --------------------------------------------------------------

void vis_calc::Command6_Click()
{
    scarica();
}

void vis_calc::reject()
{
    scarica();
}

void vis_calc::scarica()
{
    if (isVisible())
        QDialog::reject();
    if (Windows::isLoaded<vis_calc>() && &Windows::get<vis_calc>() == this)
        Windows::unload<vis_calc>();
    else
        deleteLater();
}
