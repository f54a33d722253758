#pragma once
// The graph window: the chosen sets of the current pipe drawn as one graph
// at a time (ten depth profiles, the polar graph, four time histories),
// with the legend and maxima labels, the unit boxes, the cursor readout,
// the rotation of the components and the range dialog.
//
// The window loads when it is created (Windows::get<Grafici>()); its first
// activation opens the set chooser. Each option button runs the builder of
// its graph when it becomes selected, by the operator or by the program.
#include "graphdata/graphtable.h"
#include "graphdata/maxima.h"
#include "platform/chartmodel.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

class ChartView;
class CommonDialog;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
struct BadValue;
struct GraphInput;
struct GraphTexts;

// What the window shows, as plain values: what the printed graph pages take
// from it.
struct GraphWindowTexts {
    QString caption; // the title of the graph last drawn, "Graphs" before
    int selectedGraph = 0; // number of the selected option button, 0 for none
    bool print2Graphs = false;
    QString txtUmX, txtUmY, umTVX, umTVY;
    QString lblZona, lblTubo;
    std::array<MaximaLabels, 9> maxima; // rows 1..9
};

class Grafici : public QDialog {
    Q_OBJECT
public:
    explicit Grafici(QWidget *parent = nullptr);
    ~Grafici() override;

    // "insdati" or "dati_cam": who opened the window.
    QString Caller;

    ChartView *Graph1 = nullptr;
    QLabel *Label1 = nullptr; // "Zone"
    QLabel *lblZona = nullptr;
    QLabel *Label2 = nullptr; // "Pipe"
    QLabel *lblTubo = nullptr;
    QGroupBox *Frame2 = nullptr; // maxima
    QGroupBox *Frame1 = nullptr; // set dates
    std::array<QLabel *, 9> Ris{}, Prof{}, Az{}, LblSimbolo{}, LblData{};
    QLineEdit *TxtUmX = nullptr;
    QLineEdit *TxtUmY = nullptr;
    QLineEdit *UmTVY = nullptr;
    QLineEdit *UmTVX = nullptr;
    std::array<QLineEdit *, 4> Pol_Label{}; // "EST", "NORD", "SUD", "OVEST"
    QCheckBox *Check1 = nullptr; // "Print 2 graphs"
    std::array<QFrame *, 10> Shape1{};
    QLabel *Label3 = nullptr;
    QLineEdit *Rotaz = nullptr;
    QPushButton *Command4 = nullptr;  // "Range"
    QPushButton *Command1 = nullptr;  // "Sel. &Sets"
    QPushButton *CmdStampa = nullptr; // "&Print"
    QPushButton *Command2 = nullptr;  // "&Close"
    QPushButton *Command3 = nullptr;  // " Print Standard Data Packet and Graph"
    QLabel *Sp = nullptr;
    QLineEdit *Dati_X = nullptr;
    QLabel *Label5 = nullptr;
    QLineEdit *Dati_Y = nullptr;
    QLabel *Label4 = nullptr;
    QLineEdit *passo = nullptr;
    QLineEdit *Avvertimento = nullptr;
    CommonDialog *CDialogGraf = nullptr; // the printer dialog of "&Print"

    // Option button n (1..15).
    QRadioButton *Option(int n) const;
    // The number of the selected option button, 0 for none.
    int selectedGraph() const;
    GraphWindowTexts texts() const;
    // What the chart shows.
    const ChartModel &chart() const { return chart_; }

    void Form_Load();
    void Form_Activate();
    // The builder of option button n (Option1_Click .. Option15_Click).
    void Option_Click(int n);
    void Command1_Click(); // "Sel. &Sets"
    void Command2_Click(); // "&Close"
    void Command4_Click(); // "Range"
    void CmdStampa_Click(); // "&Print"
    void Command3_Click(); // " Print Standard Data Packet and Graph"
    void Check1_Click();
    void Rotaz_Change();
    void CursorMoved(double x, double y);

    // Puts back what a polar graph changed.
    void Scarica_Polare();
    void NascondiLblLegenda();
    void ImpostaLegenda();
    void NascondiMassimi();
    // Shows the maxima rows a build read, one per set; says which maxima
    // files are missing.
    void ImpostaMassimi(const QList<MaximaRow> &rows);

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildWindow();
    QWidget *buildChartArea();
    QWidget *buildPanel();
    GraphInput input() const;
    // Shows the set chooser and sets the buttons by how it was closed.
    void chooseSets();
    // Selects a graph's option button; its builder runs when it was not
    // selected, and runs again when it was and `again` is set.
    void select(GraphOption graph, bool again);
    // Shows what the build of `graph` set: caption, units, labels and the
    // chart.
    void applyTexts(GraphOption graph, const GraphTexts &t);
    // No graph: a blank chart, no caption, units, legend or maxima (the
    // maxima labels emptied too).
    void showNothing();
    // The legend and maxima rows shown now, kept as the last depth or
    // polar graph's; shown again beside a time history.
    void keepLabels();
    void showKeptLabels();
    // Says that a file of the graph cannot be read, in a message and on the
    // status line.
    void tellUnreadable(const QString &message);
    // Says once that values of the graph were left out.
    void tellBadValues(const QList<BadValue> &bad);
    void drawTimeHistory(const GraphKind &kind);

    std::array<QRadioButton *, 16> options_{};
    ChartModel chart_;
    // The graph whose drawing is on show, drawn whole; None when the chart
    // shows nothing of the selected graph (it stopped, or there is no set):
    // "&Print" prints only the graph on show.
    GraphOption drawn_ = GraphOption::None;
    // The legend dates and maxima of the last depth or polar graph drawn,
    // which a time history shows beside it, whatever stopped in between.
    struct KeptLabels {
        QStringList dates;
        QList<MaximaLabels> maxima;
    };
    KeptLabels kept_;
    // The status line while the window shows what it was asked for.
    QString ready_;
    bool activating_ = false;
};
