#pragma once
// A pipe calculated by the program's own calculation, its files put in a
// test's temporary program folder: the one fixture of the graph window's
// tests and the printed pages' tests. A plan says what the pipe is (zone,
// pipe, probe, the surveys and the index); its files are calculated once
// per test run and copied for every test.
#include "testsupport.h"

#include "common/graphstate.h"
#include "platform/listcontrol.h"
#include "readings/calculation.h"
#include "readings/recordcam.h"
#include "readings/recordelab.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// What a calculated pipe is made of. Measurement m is the survey
// surveys[m], calculated against measurement 0 (measurement 0 against
// itself), and the index holds the record index[m] for it.
struct PipePlan {
    QString name; // tells plans apart in the cache of calculated files
    QString zone;
    QString pipe;
    CalcParameters parameters;
    QList<QList<RecordCAM>> surveys;
    QList<QStringList> index;
};

// Zone "Frana", pipe "S1": three four-step surveys small enough to work by
// hand (see calculatedpipe.cpp for the worked values).
PipePlan handWorkedPipe();
// Zone "Zona1", pipe "Tubo1": three six-step four-pass surveys of a pipe
// that leans a little more at every measurement and turns as it leans;
// measurement m is dated 10/(m+1)/2020, all against 10/01/2020.
PipePlan leaningPipe();

// An index record with the fields a test cares about; the others as in
// every plan's records.
QStringList indexRecord(const QString &date, const QString &origin, int number);

class CalculatedPipe {
public:
    explicit CalculatedPipe(const PipePlan &plan = handWorkedPipe());
    ~CalculatedPipe();

    // The archive path of a file of the pipe folder, from the program
    // folder, and its full path.
    QString rel(const QString &name) const;
    QString path(int measurement, const QString &ext) const;

    QList<RecordElab> records(int measurement, const QString &ext) const;
    // Replaces a result file with records chosen by a test.
    void setRecords(int measurement, const QString &ext, const QList<RecordElab> &records) const;

    // Chooses sets of this pipe, as the set chooser leaves them.
    void choose(const QList<int> &numbers, const QStringList &dates = {}) const;

    // The archive window on this pipe with a measurement selected, as the
    // operator leaves it before opening the graph window.
    class insdati &archive(int measurement = 2) const;
    static void select(ListControl *list, const QString &text);

    // Every file of the pipe folder renamed to its upper-case name, as an
    // archive copied from Windows may hold them ("00000002.DS").
    void upperCaseNames() const;

    PipePlan plan;
    TestProgramFolder tf;
    QString folder; // the pipe folder
};
