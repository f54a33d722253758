// The graph window's builders, legend and maxima labels, rotation box and
// cursor readout.
#include "graphs/grafici.h"

#include "common/graphstate.h"
#include "common/numbers.h"
#include "graphdata/cursorreadout.h"
#include "graphdata/maxima.h"
#include "graphdata/timehistory.h"
#include "graphs/depthprofile.h"
#include "graphs/graphinput.h"
#include "graphs/polar.h"
#include "graphs/timehistorychart.h"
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
    const GraphKind *kind = graphKind(n);
    if (!kind)
        return;
    if (kind->isTimeHistory()) {
        drawTimeHistory(*kind);
        return;
    }
    // The polar graph alone keeps what it changed itself.
    if (kind->quantity != Quantity::Plan)
        Scarica_Polare();
    GraphTexts t;
    {
        const Hourglass wait;
        t = kind->quantity == Quantity::Plan
                ? buildPolar(input(), graphState(), chart_)
                : buildDepthProfile(*kind, input(), graphState(), chart_);
        applyTexts(kind->option, t);
    }
    // The hourglass is gone before any message.
    if (!t.unreadable.isEmpty())
        tellUnreadable(t.unreadable);
    tellBadValues(t.bad);
}

void Grafici::applyTexts(GraphOption graph, const GraphTexts &t)
{
    if (!t.drawn) {
        // No set chosen for this pipe, or a file of the graph that cannot
        // be read: nothing to draw, and nothing left of the graph before it.
        showNothing();
        if (t.unreadable.isEmpty()) {
            // No set: no legend either, for the graphs after it.
            keepLabels();
            Avvertimento->setText(ready_);
        }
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
        ImpostaMassimi(t.maxima);
        NascondiLblLegenda();
        ImpostaLegenda();
    }
    keepLabels();
    Graph1->render(chart_);
    drawn_ = graph;
    Avvertimento->setText(ready_);
}

void Grafici::showNothing()
{
    Scarica_Polare();
    setWindowTitle(QStringLiteral("Graphs"));
    for (QLineEdit *box : {TxtUmX, TxtUmY, UmTVX, UmTVY})
        box->clear();
    NascondiMassimi();
    // A page printed now takes no maxima of another graph for this one's.
    for (const auto &column : {Ris, Prof, Az})
        for (QLabel *l : column)
            l->clear();
    NascondiLblLegenda();
    chart_.showNothing();
    Graph1->render(chart_);
    drawn_ = GraphOption::None;
}

void Grafici::keepLabels()
{
    kept_ = {};
    for (size_t i = 0; i < LblData.size() && !LblData[i]->isHidden(); ++i) {
        kept_.dates << LblData[i]->text();
        kept_.maxima << MaximaLabels{!Ris[i]->isHidden(), Ris[i]->text(), Prof[i]->text(),
                                     Az[i]->text()};
    }
}

void Grafici::showKeptLabels()
{
    const LayoutsPaused paused({Frame1, Frame2});
    NascondiMassimi();
    for (qsizetype i = 0; i < kept_.maxima.size(); ++i) {
        const MaximaLabels &m = kept_.maxima.at(i);
        const auto k = size_t(i);
        Ris[k]->setText(m.ris);
        Prof[k]->setText(m.prof);
        Az[k]->setText(m.az);
        for (QLabel *l : {Ris[k], Prof[k], Az[k]})
            l->setVisible(m.shown);
    }
    NascondiLblLegenda();
    for (qsizetype i = 0; i < kept_.dates.size(); ++i) {
        LblSimbolo[size_t(i)]->show();
        LblData[size_t(i)]->setText(kept_.dates.at(i));
        LblData[size_t(i)]->show();
    }
}

void Grafici::tellUnreadable(const QString &message)
{
    // The status line keeps saying it once the message is answered: the
    // window is not ready to print what it does not show.
    Avvertimento->setText(QString(message).replace(QStringLiteral("\n\n"), QStringLiteral(" ")));
    MsgBox(message, vb::vbCritical);
}

void Grafici::tellBadValues(const QList<BadValue> &bad)
{
    if (bad.isEmpty())
        return;
    // Once per graph, for the first value: the rest of the graph is drawn.
    MsgBox(QStringLiteral("A value that is not a number is left out of the graph: step ")
               + QString::number(bad.first().step) + QStringLiteral(" of ")
               + QDir::toNativeSeparators(bad.first().file)
               + (bad.size() > 1 ? QStringLiteral(" (and %1 more).").arg(bad.size() - 1)
                                 : QStringLiteral(".")),
           vb::vbExclamation);
}

void Grafici::drawTimeHistory(const GraphKind &kind)
{
    Scarica_Polare();
    graphState().ScalaSimmetrica = false;
    chart_.MainTitle.clear();
    Command4->setEnabled(false);
    const TimeHistory h = GraficoTempiVelocita(input().pipeFolder, kind.option);
    if (h.stop == TimeHistory::Stop::ResultFile) {
        // A file that cannot be read: no graph is left on show under this
        // graph's button.
        showNothing();
        tellUnreadable(h.message);
        return;
    }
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
    // Beside it, the legend and maxima of the last depth or polar graph,
    // also when a graph stopped since and hid them.
    showKeptLabels();
    Graph1->render(chart_);
    drawn_ = kind.option;
    Avvertimento->setText(ready_);
    tellBadValues(h.bad);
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

void Grafici::ImpostaMassimi(const QList<MaximaRow> &rows)
{
    for (int i = 0; i < rows.size() && i < int(Ris.size()); ++i) {
        const MaximaRow &row = rows[i];
        const auto k = size_t(i);
        Ris[k]->setText(row.labels.ris);
        Az[k]->setText(row.labels.az);
        Prof[k]->setText(row.labels.prof);
        if (!row.labels.shown) {
            // Only a missing file leaves its row empty: one that is there
            // and cannot be read stopped the graph before it came here.
            MsgBox(QStringLiteral("File not found : ") + QDir::toNativeSeparators(row.unreadFile),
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
    select(GraphOption::CumulativeY, false);
    Option_Click(int(GraphOption::CumulativeY));
}

void Grafici::CursorMoved(double x, double y)
{
    const CursorReadout r =
        cursorReadout(x, y, chart_.YMax, graphState().PassoLetture, GraphOption(selectedGraph()));
    Dati_X->setText(r.value);
    Dati_Y->setText(r.depth);
    if (r.step)
        passo->setText(*r.step);
}
