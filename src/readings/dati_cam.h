#pragma once
// The data window: the readings of the archive window's current
// measurement in an editable grid, one row per reading step, with the
// header labels of the measurement, the column offset, the control sums and
// the buttons of the calculation, the result tables, the graphs, the
// printed field-data sheet, the text report and the spreadsheet import.
//
// The window loads (Form_Load) when it is created: through
// Windows::get<dati_cam>() it can be used without being shown, as the batch
// print does. "C&lose" unloads it.
//
// The grid is the working copy of the readings: the control sums and the
// calculation read the grid, saved or not; SalvaDatiCAM writes it back.
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

#include "readings/dati_cam_grid.h"
#include "readings/recordcam.h"

class CommonDialog;
class GridControl;
class HeaderFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class insdati;

class dati_cam : public QDialog {
    Q_OBJECT
public:
    explicit dati_cam(QWidget *parent = nullptr);
    ~dati_cam() override;

    // ---- Controls ------------------------------------------------------
    QLabel *Label1 = nullptr; // "Data"
    HeaderFrame *Frame2 = nullptr; // zone, pipe, number and origin date
    QLabel *Label2 = nullptr; // "Zone"
    QLabel *Label3 = nullptr; // "Pipe"
    QLabel *Label4 = nullptr; // "Measure N° "
    QLabel *Label5 = nullptr; // "Origin Date"
    QLabel *c_zona = nullptr;
    QLabel *c_tubo = nullptr;
    QLabel *c_lett = nullptr;
    QLabel *c_orig = nullptr;
    QLineEdit *mis = nullptr; // edit box of the current cell
    GridControl *Grid1 = nullptr;
    QLabel *Label6 = nullptr; // "(Double click on column for offset)"
    QGroupBox *Frame1 = nullptr; // "Slides"
    QRadioButton *s_1 = nullptr;
    QRadioButton *s_2 = nullptr;
    QRadioButton *s_4 = nullptr;
    QRadioButton *s_234 = nullptr;
    QPushButton *Command1 = nullptr; // "Control &Data"
    QLabel *Label11 = nullptr;       // "A1 + A2"
    QLabel *Label12 = nullptr;       // "B1+ B2"
    QLabel *Label13 = nullptr;       // "A3 + A4"
    QLabel *Label14 = nullptr;       // "B3 + B4"
    QLabel *Label15 = nullptr;       // "Offset:"
    QLabel *lblA12 = nullptr;
    QLabel *lblB12 = nullptr;
    QLabel *lblA34 = nullptr;
    QLabel *lblB34 = nullptr;
    QPushButton *Command2 = nullptr; // "C&alculation"
    QPushButton *Command3 = nullptr; // "&Watch Calc."
    QPushButton *Command4 = nullptr; // "&Graph"
    QPushButton *Command5 = nullptr; // "P&rint"
    CommonDialog *CDialogStaCam = nullptr;
    QPushButton *CmdAscii = nullptr; // "&Create file ASCII..."
    QPushButton *Command6 = nullptr; // "&Save"
    QPushButton *Command7 = nullptr; // "C&lose"
    QPushButton *Command8 = nullptr; // "Import Ascii"
    QGroupBox *Frame3 = nullptr;     // "Data Importing", hidden at first
    QLabel *OP = nullptr;
    QLineEdit *Nome_Cartella = nullptr;
    QLineEdit *Text1 = nullptr;
    QLineEdit *TEXT2 = nullptr;
    QPushButton *Command9 = nullptr;  // "Import"
    QPushButton *Command10 = nullptr; // "Close"
    QLabel *Image1 = nullptr;

    // ---- Loading -------------------------------------------------------
    // Lays the grid out for the archive window's passes and spiral sensor,
    // fills it and the header labels, presets the "Slides" options.
    void Form_Load();
    // Fills the grid from the readings file of the current measurement.
    void riempi_griglia();
    // 0, or the error of a readings file that is there and could not be
    // read when the window loaded (said then): the grid then holds no
    // readings of the file, and the window is not to be opened on it.
    int readingsError() const { return readingsError_; }
    // Fills the four header labels from the pipe index.
    void riempi_intestazione();

    // ---- What other windows read ----------------------------------------
    // The layout of the grid, told by its column count.
    CamLayout gridLayout() const;
    // The number of data rows (the step count the window was loaded with).
    int stepCount() const;
    // Texts of the data rows 1 .. N, columns 1 .. cols-1 each: the readings
    // as the grid holds them, saved or not.
    QList<QStringList> gridRows() const;
    // The readings file of the current measurement.
    static QString readingsFile();
    // Whether the grid holds edits that are not in the readings file.
    bool hasUnsavedEdits() const;

    // ---- Editing and saving ---------------------------------------------
    // Writes the grid to the readings file: every row or none. 0, or the
    // number of the error that stopped it (6 for a reading that a record
    // cannot hold, whose cell saveErrorCell() names; the error of the
    // readings file when the grid could not be filled from it).
    int SalvaDatiCAM();
    GridCell saveErrorCell() const;

    // Adds valore to every data cell of the current column. False, with a
    // message and no cell changed, when a reading would leave the 16-bit
    // range.
    bool somma_colonna(int16_t value);

    // Control sums of four and of two passes: means in the four labels,
    // both cells of every pair out of band painted yellow.
    void controlla_dati_4();
    void controlla_dati_2();

    // ---- Operations of the buttons that other parts provide ---------------
    // "C&alculation", "P&rint", "&Create file ASCII..." and the spreadsheet
    // "Import" run the operation installed here for them (once, at start-up);
    // without one the button does nothing. "&Watch Calc." and "&Graph" open
    // the windows named "vis_calc" and "Grafici" (argument "dati_cam",
    // the graph window's Caller) through the window registry.
    enum class Task { Calculation, Print, FileAscii, SheetImport };
    using Operation = std::function<void(dati_cam &)>;
    static void setOperation(Task which, Operation operation);

public slots:
    void Command1_Click();  // "Control &Data"
    void Command2_Click();  // "C&alculation"
    void Command3_Click();  // "&Watch Calc."
    void Command4_Click();  // "&Graph"
    void Command5_Click();  // "P&rint"
    void CmdAscii_Click();  // "&Create file ASCII..."
    void Command6_Click();  // "&Save"
    void Command7_Click();  // "C&lose"
    void Command8_Click();  // "Import Ascii": shows the import frame
    void Command9_Click();  // "Import"
    void Command10_Click(); // "Close": hides the import frame

    void Grid1_KeyPress(int &keyAscii);
    void Grid1_RowColChange();
    void Grid1_DblClick();
    void mis_Change();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // Esc closes nothing: the window has no cancel button.
    void keyPressEvent(QKeyEvent *event) override;
    // Every way of closing the window other than "C&lose" comes here.
    void reject() override;

private:
    void buildControls();
    void mis_KeyPress(int &keyAscii);
    // Enter: along the row, then to column 1 of the next row.
    void moveOn();
    // Whether col is the spiral column, whose key filter takes a decimal.
    bool isSpiralColumn(int col) const;
    // Asks the question of "C&lose" and saves on Yes. True when the window
    // may unload.
    bool askSaveOnClose();
    // "Error n° " and, for a cell that cannot be stored, where it is.
    void showSaveError(int errNo);
    void unloadWindow();
    void rememberContents();
    void runControlSums(int passes);

    QString rememberedText_;
    QList<QStringList> savedContents_;
    GridCell badCell_;
    int readingsError_ = 0;
};
