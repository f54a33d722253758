#pragma once
// The archive window: zones, pipes and measurements of the archive, the
// header of the current measurement and the command buttons. Its members
// below are the current measurement of the whole program: the other
// windows read (and the download and the import fill) them while they run.
#include "archive/measurementnumbers.h"
#include "archive/misuracorrente.h"
#include "archive/recordq28.h"

#include <QWidget>

class FolderListing;
class ListControl;
class Q28Index;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QGroupBox;

class insdati : public QWidget {
    Q_OBJECT
public:
    explicit insdati(QWidget *parent = nullptr);
    ~insdati() override;

    // Lists: zones of the archive, pipes of the selected zone, measurements
    // (8-digit base names) of the selected pipe.
    ListControl *List1 = nullptr;
    ListControl *List2 = nullptr;
    ListControl *List3 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;

    // Hidden boxes of the current measurement: zone folder, pipe folder and
    // the measurement's 8-digit base name.
    QLineEdit *zona = nullptr;
    QLineEdit *tubo = nullptr;
    QLineEdit *Misura = nullptr;
    QLabel *lblMsg = nullptr;

    // Header fields, one per index field.
    QLineEdit *id_sondag = nullptr;  // 1  "Zone ID"
    QLineEdit *data_mis = nullptr;   // 2  "Date"
    QLineEdit *data_ori = nullptr;   // 3  "Origin Date"
    QLineEdit *quota_tubo = nullptr; // 4  "Quote"
    QLineEdit *corr_ang = nullptr;   // 5  "Probe Angular Correction"
    QLineEdit *num_lett = nullptr;   // 6  "Step Number"
    QLineEdit *sonda_usa = nullptr;  // 7  "Probe ID"
    QLineEdit *corr_a = nullptr;     // 8  "Sensor A Sensitivity"
    QLineEdit *corr_b = nullptr;     // 9  "Sensor B Sensitivity"
    QRadioButton *g_4 = nullptr;     // 10 "Number of Slides"
    QRadioButton *g_2 = nullptr;
    QRadioButton *g_1 = nullptr;
    QCheckBox *spiral = nullptr;     // 11 "Spiral Sensor"
    QLineEdit *corr_azi = nullptr;   // 12 "Azimuth Correction (from North)"
    QLineEdit *id_tubo = nullptr;    // 13 "Pipe ID"
    QLineEdit *dtubo = nullptr;      // 14 pipe description
    QLineEdit *num_int = nullptr;    // 15 "Nr of Measure"
    QLineEdit *Dzona = nullptr;      // 16 zone description
    QLineEdit *passo_son = nullptr;  // "Step " of the pipe, read-only
    QGroupBox *SSFrame2 = nullptr;

    // Command buttons.
    QPushButton *Command4 = nullptr; // "&New Directory"
    QPushButton *Command8 = nullptr; // "C&ostants"
    QPushButton *Command2 = nullptr; // "&Delete"
    QPushButton *Command6 = nullptr; // "New Measure"
    QPushButton *Command3 = nullptr; // "&Data/Calc."
    QPushButton *Command9 = nullptr; // "&Graphs"
    QPushButton *Command7 = nullptr; // "&RS232"
    QPushButton *cmdImp = nullptr;   // "CNR &SIA"
    QPushButton *Command1 = nullptr; // "&Conversion"
    QPushButton *Command5 = nullptr; // "&Close"

    // Pipe constants of the selected pipe: step and first-step depth (metres).
    QString passo_s;
    QString prof_p_l;

    // States of the lists and buttons. ZoneWithoutPipes is a zone without any
    // pipe: as a pipe without measurements, but "&Delete" and "New Measure",
    // which need a pipe folder to work in, stay disabled.
    enum class State { EmptyArchive, ZoneWithoutPipes, PipeWithoutMeasurements, PipeWithMeasurements, NewMeasurement };
    // What storing the header came to: stored, declined (No, or nothing to
    // store into), failed (the header stays on show, unsaved), or the
    // archive is unusable and the program is ending.
    enum class StoreOutcome { Stored, Declined, Failed, Ended };

    // Lists and current measurement.
    void Form_Load();
    void zone_in_directory();
    void tubi_in_zone();
    void misure_in_tubi();
    // The same from a listing of the pipe folder that the caller made and
    // hands over.
    void misure_in_tubi(FolderListing &&pipe);
    void List1_Click();
    void List2_Click();
    void List3_Click();
    void List3_DblClick();
    // The archive window asked to close, by whatever means: the program ends
    // at once, without a further question.
    void Form_QueryUnload();

    // Header fields.
    void AzzeraTesti();
    // Empties the header fields tagged "O" (survey) and, with siteToo, "S" (site).
    void clearFields(bool siteToo);
    // The header on show as an index record; field 15 is always the number
    // of Misura, so that the record and the measurement's files agree.
    RecordQ28 headerRecord() const;
    // Fills the header controls from an index record.
    void showRecord(const RecordQ28 &record);

    // Storing, loading and deleting headers.
    StoreOutcome CercaQ28();
    // Rewrites the index with the header on show (and, for a new
    // measurement, its blank readings file with it); 0 or the error number.
    // A new measurement whose number a record or a readings file holds is
    // not stored: 58 (file already exists).
    int ScriviQ28();
    void elimina_file();
    void leggi_e_riporta();

    // Command buttons.
    void Command4_Click(); // "&New Directory"
    void Command8_Click(); // "C&ostants"
    void Command2_Click(); // "&Delete"
    void Command6_Click(); // "New Measure"
    void Command3_Click(); // "&Data/Calc."
    void Command9_Click(); // "&Graphs"
    void Command7_Click(); // "&RS232"
    void cmdImp_Click();   // "CNR &SIA"
    void Command1_Click(); // "&Conversion"
    void Command5_Click(); // "&Close"

    // The current measurement as one value (see misuracorrente.h).
    MisuraCorrente misuraCorrente() const;
    // The archive window's current measurement, for every other window.
    static MisuraCorrente current();

    // The answer (6 Yes, 7 No) of the window's last Yes/No question.
    int RispostaQ28() const { return answerQ28_; }
    State state() const { return state_; }
    // The pipe folder of the selected zone and pipe; empty without a pipe.
    QString pipeFolder() const;
    // Misura as the base name of the measurement's files.
    QString measurementBase() const;
    // Whether the header on show is a new measurement not stored yet.
    bool isNewMeasurement() const { return newMeasurement_; }
    // The selected pipe's constants as just rewritten by the constants
    // dialog: step, first-step depth and the step box follow them.
    void constantsConfirmed(const QString &unMis, const QString &passo, const QString &depth);

    // Puts text received or imported into a header box whole: a box's
    // length limit is for typing, not for what the program fills in.
    static void putField(QLineEdit *box, const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void build();
    void installFilters();
    void setState(State s);
    // The buttons as the end of the insert question leaves them.
    void buttonsAfterInsert();
    void stateFromMeasurements();
    // Lists the pipe's measurements into List3 (what an interrupted write
    // left finished first), the header and the state left as they are.
    void listMeasurements(FolderListing &&pipe);
    void showMeasurements(FolderListing &&pipe);
    // The numbers of the listed measurements and of the index's records,
    // made once for the pipe.
    void makeNumbers();
    // Rewrites the index with the header on show, a new measurement only
    // as new (taken set, and nothing written, when its number exists);
    // the index as stored into *index.
    int writeHeaderOnShow(bool &taken, Q28Index *index = nullptr);
    // The new measurement's number was taken since it was given: the pipe
    // is listed again, the header on show takes the next free number and
    // the operator is told; nothing is stored.
    StoreOutcome numberTakenMeanwhile(const QString &number);
    // Puts a measurement just stored into the measurement list, where a
    // listing of the pipe folder would put it (unless it is listed
    // already); its row.
    int listStored(const QString &base);
    // Selects the measurement just stored, at row, and shows its header
    // from the index as the store wrote it, which a read would give again.
    void selectStored(int row, const Q28Index &stored);
    // The header of measurement's last record in index, or none.
    void showFromIndex(const Q28Index &index, const QString &measurement);
    void selectRow(ListControl *list, int row);
    void readPipeConstants();
    void markEdited();
    void lockLists(bool locked);
    void showWithoutRecord(const QString &measurement);
    // Brings num_int and Misura together when the number was typed: a new
    // measurement may take a free number; any other change is refused.
    void alignNumber();
    void enterNumInt();
    void leaveNumInt();
    // True when the date is accepted; otherwise the message, and the focus
    // back in the box.
    bool checkDate(QLineEdit *box, const QString &before, const QString &after);
    // What leaving a field does (the date test, the number reshown); false
    // when the field refuses its value.
    bool leaveSteps(QLineEdit *field);
    // Run first by every button: however the operator left a field (mouse,
    // Tab, the button's shortcut key, which leaves the focus where it was),
    // its leaving steps run before the button acts, and a refused value
    // stops the button. False then.
    bool leaveField(QPushButton *button);
    bool stopsAfterStore(StoreOutcome e) const { return e == StoreOutcome::Failed || e == StoreOutcome::Ended; }
    StoreOutcome storeFirst();

    // A date field just left, whose test waits for the focus to settle.
    QLineEdit *pendingLeave_ = nullptr;
    // A field whose leaving steps have run already as its focus moves on.
    QLineEdit *leftAlready_ = nullptr;
    int answerQ28_ = 0;
    State state_ = State::EmptyArchive;
    bool newMeasurement_ = false;
    QString unitCode_; // unit code of the selected pipe's constants
    // The numbers the selected pipe's measurements take, made when the pipe
    // was listed and kept with this window's own stores. Files copied into
    // the pipe since may have taken more: a store checks its number against
    // the pipe as it then stands.
    MeasurementNumbers numbers_;
    QList<QLineEdit *> surveyFields_;
    QList<QLineEdit *> siteFields_;
};
