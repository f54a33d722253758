#pragma once
// The result tables window: the verticality, cumulative and point-to-point
// tables of the archive window's current measurement, one row per reading
// step, shown and printed.
//
// The window loads (Form_Load) when it is created: through
// Windows::get<vis_calc>() it can be used without being shown, as the batch
// print does. Which table is on show is told by the window title alone.
#include <QDialog>
#include <QString>

#include "reports/printedtables.h"
#include "reports/resulttables.h"

class CommonDialog;
class PrinterCanvas;
class GridControl;
class HeaderFrame;
class QGroupBox;
class QLabel;
class QPushButton;

class vis_calc : public QDialog {
    Q_OBJECT
public:
    explicit vis_calc(QWidget *parent = nullptr);
    ~vis_calc() override;

    HeaderFrame *Frame2 = nullptr; // zone, pipe, number and origin date
    QLabel *Label2 = nullptr; // "Zone "
    QLabel *Label3 = nullptr; // "Pipe"
    QLabel *Label4 = nullptr; // "Measure N° "
    QLabel *Label5 = nullptr; // "Origin Date"
    QLabel *c_zona = nullptr;
    QLabel *c_tubo = nullptr;
    QLabel *c_lett = nullptr;
    QLabel *c_orig = nullptr;
    GridControl *Grid1 = nullptr;
    QPushButton *Command1 = nullptr; // "&Verticality"
    QPushButton *Command3 = nullptr; // "&Cumulative Displacement"
    QPushButton *Command4 = nullptr; // "&Point to Point Displacement"
    QPushButton *Command5 = nullptr; // "&Print"
    QPushButton *Command2 = nullptr; // "Print All Displacements"
    QPushButton *Command6 = nullptr; // "&Close"
    CommonDialog *CDialogStaCalc = nullptr;

    // Centres the window, copies the data window's header labels, lays the
    // grid out for the step count and shows the verticality table.
    void Form_Load();

    // Fill the data cells from a result file; a missing file leaves them
    // empty, after the table's message.
    void riempi_grigliaS(const QString &filei);
    void riempi_grigliaDS(const QString &filei);
    void riempi_grigliaDP(const QString &filei);

    // Print a table of a result file as one document.
    void stampaS(const QString &filei);
    void stampaDS(const QString &filei);
    void stampaDP(const QString &filei);

    // The result file of a table for the archive window's current measurement.
    static QString resultFile(TableKind tipo);

public slots:
    void Command1_Click(); // "&Verticality"
    void Command3_Click(); // "&Cumulative Displacement"
    void Command4_Click(); // "&Point to Point Displacement"
    void Command5_Click(); // "&Print"
    void Command2_Click(); // "Print All Displacements"
    void Command6_Click(); // "&Close"

protected:
    void reject() override;

private:
    void build();
    void showTable(TableKind tipo);
    void fitGridToHeadings();
    void fillTable(TableKind tipo, const QString &filei);
    void printTable(TableKind tipo, const QString &filei);
    TableHeader tableHeader() const;
    void unloadWindow();
};
