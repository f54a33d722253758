// The graph window's builders, legend and maxima labels, rotation box and
// cursor readout.
#include "graphs/grafici.h"

#include "common/graphstate.h"
#include "common/numbers.h"
#include "graphs/depthprofile.h"
#include "graphs/graphinput.h"
#include "graphs/maxima.h"
#include "graphs/polar.h"
#include "graphs/timehistory.h"
#include "platform/chartview.h"
#include "platform/hourglass.h"
#include "platform/msgbox.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

namespace {

// Showing a label lays out every ancestor again at once; with nine rows of
// five labels that is most of a build. The layouts of the labels' frames
// and of everything above them wait until all the labels are set.
class LayoutsPaused {
public:
    explicit LayoutsPaused(const QList<QWidget *> &frames)
    {
        for (QWidget *w : frames)
            for (; w; w = w->isWindow() ? nullptr : w->parentWidget())
                if (QLayout *l = w->layout(); l && l->isEnabled() && !paused_.contains(l)) {
                    l->setEnabled(false);
                    paused_ << l;
                }
    }
    ~LayoutsPaused()
    {
        for (QLayout *l : paused_)
            if (l)
                l->setEnabled(true);
        for (QLayout *l : paused_)
            if (l)
                l->activate();
    }
    LayoutsPaused(const LayoutsPaused &) = delete;
    LayoutsPaused &operator=(const LayoutsPaused &) = delete;

private:
    QList<QPointer<QLayout>> paused_;
};

} // namespace

void Grafici::Option_Click(int n)
{
    if (n >= 6 && n <= 9) {
        disegnaTempi(n);
        return;
    }
    if (n == 12) {
        Hourglass attesa;
        const GraphTexts t = buildPolar(input(), graphState(), chart_);
        applica(t);
        return;
    }
    const DepthProfileKind *kind = depthProfileKind(n);
    if (!kind)
        return;
    Scarica_Polare();
    Hourglass attesa;
    const GraphTexts t = buildDepthProfile(*kind, input(), graphState(), chart_);
    applica(t);
}

void Grafici::applica(const GraphTexts &t)
{
    if (!t.drawn) {
        // No set chosen for this pipe: nothing to draw.
        Scarica_Polare();
        NascondiMassimi();
        NascondiLblLegenda();
        Graph1->render(chart_);
        return;
    }
    if (t.setsSp)
        Sp->setText(t.sp);
    setWindowTitle(t.caption);
    TxtUmX->setText(t.txtUmX);
    TxtUmY->setText(t.txtUmY);
    UmTVY->setText(t.umTVY);
    UmTVX->setText(t.umTVX);
    Command4->setEnabled(t.rangeEnabled);
    if (t.polar) {
        for (QLineEdit *box : Pol_Label)
            box->show();
        UmTVY->hide();
    }
    {
        const LayoutsPaused paused({Frame1, Frame2});
        NascondiMassimi();
        ImpostaMassimi(t.tipo);
        NascondiLblLegenda();
        ImpostaLegenda();
    }
    Graph1->render(chart_);
}

void Grafici::disegnaTempi(int n)
{
    const auto tipo = TipoGrafico(n - 6);
    Scarica_Polare();
    graphState().ScalaSimmetrica = false;
    chart_.MainTitle.clear();
    Command4->setEnabled(false);
    const TimeHistory h = GraficoTempiVelocita(input().pipeFolder, tipo);
    UmTVX->setText(h.umTVX);
    UmTVY->setText(h.umTVY);
    if (!h.ok()) {
        // The previous graph stays, as the resets above left it.
        Graph1->render(chart_);
        MsgBox(h.message, vb::vbCritical);
        return;
    }
    showTimeHistory(h, graphState(), chart_);
    setWindowTitle(h.caption);
    TxtUmX->clear();
    TxtUmY->clear();
    Graph1->render(chart_);
}

void Grafici::Scarica_Polare()
{
    chart_.SideTitle.clear();
    chart_.SubTitle.clear();
    for (ChartDataSet &set : chart_.DataSets)
        set.SetLegend.clear();
    UmTVY->show();
    for (QLineEdit *box : Pol_Label)
        box->hide();
}

void Grafici::NascondiLblLegenda()
{
    for (QLabel *l : LblSimbolo)
        l->hide();
    for (QLabel *l : LblData)
        l->hide();
}

void Grafici::ImpostaLegenda()
{
    const GraphInput in = input();
    const QList<SetRow> sets = graphState().Sets.rowsFor(in.zona, in.tubo);
    for (int i = 0; i < sets.size() && i < int(LblData.size()); ++i) {
        LblSimbolo[size_t(i)]->show();
        LblData[size_t(i)]->setText(sets[i].date);
        LblData[size_t(i)]->show();
    }
}

void Grafici::NascondiMassimi()
{
    for (const auto &column : {Ris, Prof, Az})
        for (QLabel *l : column)
            l->hide();
}

void Grafici::ImpostaMassimi(int tipo)
{
    const GraphInput in = input();
    const QList<MaximaRow> rows =
        maximaRows(in.pipeFolder, graphState().Sets.rowsFor(in.zona, in.tubo), tipo);
    for (int i = 0; i < rows.size() && i < int(Ris.size()); ++i) {
        const MaximaRow &row = rows[i];
        const auto k = size_t(i);
        Ris[k]->setText(row.ris);
        Az[k]->setText(row.az);
        Prof[k]->setText(row.prof);
        if (!row.shown) {
            MsgBox(QStringLiteral("File not found : ") + QDir::toNativeSeparators(row.missingFile),
                   vb::vbExclamation);
            continue;
        }
        Ris[k]->show();
        Prof[k]->show();
        Az[k]->show();
    }
}

void Grafici::Rotaz_Change()
{
    graphState().Rotazione = 3.14159265358979 / 180.0 * Val(Rotaz->text());
    seleziona(10, false);
    Option_Click(10);
}

void Grafici::CursorMoved(double x, double y)
{
    Dati_X->setText(formatMask(x, QStringLiteral("#.0")));
    const double b = float(chart_.YMax);
    Dati_Y->setText(formatMask(b - y, QStringLiteral(".#0")));
    // The smallest whole number not below the depth in centimetres.
    const double c = -std::floor((y - b) * 100.0);
    const double step = graphState().PassoLetture;
    if (step != 0.0)
        passo->setText(QString::number(qint64(std::floor(c / (step * 100.0) + 0.5))));
    const int n = selectedGraph();
    if (n == 12 || (n >= 6 && n <= 9)) {
        Dati_Y->setText(QStringLiteral("N/A"));
        Dati_X->setText(QStringLiteral("N/A"));
        passo->setText(QStringLiteral("N/A"));
    }
}
