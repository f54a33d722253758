// The archive window's storing, loading and deleting of measurement
// headers in the selected pipe's index.
#include "archive/insdati.h"

#include "archive/archivetree.h"
#include "archive/headerstore.h"
#include "archive/q28index.h"
#include "archive/programend.h"
#include "common/errors.h"
#include "common/folderlisting.h"
#include "common/paths.h"
#include "common/programvalues.h"
#include "platform/listcontrol.h"
#include "platform/msgbox.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <utility>

namespace {
bool indexMissing(int err)
{
    return err == Err::FileNotFound || err == Err::PathNotFound;
}

void showStoreError(int err)
{
    MsgBox(QStringLiteral("Error in Q28 !(") + QString::number(err) + QLatin1Char(')'),
           vb::vbCritical);
}
} // namespace

insdati::StoreOutcome insdati::storeFirst()
{
    return prog().DatiModificati ? CercaQ28() : StoreOutcome::Declined;
}

insdati::StoreOutcome insdati::CercaQ28()
{
    // A number typed but not yet confirmed by leaving its box.
    alignNumber();

    const QString folder = pipeFolder();
    if (folder.isEmpty()) {
        // No pipe, no index: what was typed belongs to no measurement.
        prog().DatiModificati = false;
        lockLists(false);
        return StoreOutcome::Declined;
    }
    // The index as a write of it left half done would leave it once
    // finished. The few names a store needs are looked up by themselves: a
    // pipe folder may hold a quarter of a million names.
    const bool finished = PipeIndex::finishIndexWrites(folder);
    Q28Index index;
    if (const int err = PipeIndex::load(folder, index)) {
        if (indexMissing(err)) {
            MsgBox(QStringLiteral("Not valid archive !"), vb::vbCritical);
            ProgramEnd::now();
            return StoreOutcome::Ended;
        }
        showErrorNumber(err);
        return StoreOutcome::Failed;
    }
    const QString number = keyOf(Misura->text());
    // The new measurement's number was free when it was given; an index or
    // surveys copied into the pipe since (from another PC) may hold it, and
    // what they hold is never refreshed or written over.
    if (newMeasurement_ && PipeIndex::numberTaken(folder, index, measurementBase()))
        return numberTakenMeanwhile(number);

    if (index.first(number) >= 0) {
        answerQ28_ = MsgBox(QStringLiteral("Do you want to refresh measurement ") + number
                                  + QStringLiteral(" ?"),
                              vb::vbQuestion | vb::vbYesNo);
        if (answerQ28_ == vb::vbYes) {
            if (const int err = ScriviQ28()) {
                // The typed header stays on show, still to be stored.
                showStoreError(err);
                return StoreOutcome::Failed;
            }
        }
        prog().DatiModificati = false;
        lockLists(false);
        return answerQ28_ == vb::vbYes ? StoreOutcome::Stored : StoreOutcome::Declined;
    }

    answerQ28_ = MsgBox(QStringLiteral("Do you want to insert measurement ") + number
                              + QStringLiteral(" ?"),
                          vb::vbQuestion | vb::vbYesNo);
    const bool insert = answerQ28_ == vb::vbYes;
    const QString base = measurementBase();
    Q28Index stored;
    if (insert) {
        bool taken = false;
        if (const int err = writeHeaderOnShow(taken, &stored)) {
            // Nothing was stored: the new measurement stays open as typed.
            // What the failure left is judged again at the next store.
            numbers_.forget();
            showStoreError(err);
            return StoreOutcome::Failed;
        }
        // Taken while the question was on show.
        if (taken)
            return numberTakenMeanwhile(number);
    }
    // Cleared before the selection changes, so that loading the selected
    // measurement does not come back here.
    prog().DatiModificati = false;
    newMeasurement_ = false;
    if (insert && !finished) {
        // The new measurement goes into the list where a listing would put
        // it; nothing else of the pipe changed.
        const int row = listStored(base);
        numbers_.take(base);
        stateFromMeasurements();
        selectStored(row, stored);
    } else {
        // Listed again: a write left half done was finished, or nothing
        // was stored.
        misure_in_tubi();
        if (List3->count() > 0) {
            int row = 0;
            if (insert) {
                // The measurement just stored, wherever its name sorts.
                row = List3->count() - 1;
                for (int i = List3->count() - 1; i >= 0; --i)
                    if (List3->text(i).compare(base, Qt::CaseInsensitive) == 0) {
                        row = i;
                        break;
                    }
            }
            selectRow(List3, row);
        }
    }
    lblMsg->clear();
    lockLists(false);
    buttonsAfterInsert();
    return insert ? StoreOutcome::Stored : StoreOutcome::Declined;
}

insdati::StoreOutcome insdati::numberTakenMeanwhile(const QString &number)
{
    // The pipe as a fresh selection of it shows it, and the numbers made
    // from what it holds now. The typed header stays on show, unsaved: it
    // is stored only under a number the operator has seen.
    listMeasurements(FolderListing(pipeFolder()));
    makeNumbers();
    const int next = numbers_.next();
    const QString taken = QStringLiteral("Measure ") + number + QStringLiteral(" already exists !")
                          + QStringLiteral("\n\n");
    if (next < 0) {
        MsgBox(taken + QStringLiteral("No free measure number in this pipe !"), vb::vbExclamation);
        return StoreOutcome::Failed;
    }
    num_int->setText(QString::number(next));
    Misura->setText(baseName(next));
    MsgBox(taken + QStringLiteral("Nothing was stored: the new measure is now number ")
               + QString::number(next) + QStringLiteral("."),
           vb::vbExclamation);
    return StoreOutcome::Failed;
}

int insdati::listStored(const QString &base)
{
    // The first entry that does not come before it: the entry itself when
    // it is listed already (a readings file that was there before).
    int lo = 0;
    int hi = List3->count();
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (ArchiveTree::listedBefore(List3->text(mid), base))
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo < List3->count() && List3->text(lo) == base)
        return lo;
    const QSignalBlocker block(List3);
    List3->insertItem(lo, base);
    return lo;
}

void insdati::buttonsAfterInsert()
{
    const bool empty = List1->count() == 0 && List2->count() == 0 && List3->count() == 0;
    for (QPushButton *b : {Command8, Command2, Command6, Command3, Command9, Command1})
        b->setEnabled(!empty);
    Command7->setEnabled(false);
    cmdImp->setEnabled(false);
    if (!empty)
        Command4->setEnabled(true);
}

int insdati::ScriviQ28()
{
    bool taken = false;
    const int err = writeHeaderOnShow(taken);
    return err ? err : taken ? Err::FileAlreadyExists : 0;
}

void insdati::selectStored(int row, const Q28Index &stored)
{
    {
        const QSignalBlocker block(List3);
        List3->setCurrentRow(row);
    }
    // As a click on the row, without reading the index again.
    showFromIndex(stored, List3->currentText());
    Misura->setText(List3->currentText());
}

int insdati::writeHeaderOnShow(bool &taken, Q28Index *index)
{
    taken = false;
    const QString folder = pipeFolder();
    if (folder.isEmpty())
        return Err::PathNotFound;
    const RecordQ28 header = headerRecord();
    const PipeIndex::HeaderWrite written =
        PipeIndex::writeHeader(folder, header, measurementBase(),
                               newMeasurement_ ? PipeIndex::StoreAs::NewMeasurement
                                               : PipeIndex::StoreAs::Either);
    taken = written.taken;
    if (written.errNo || taken)
        return written.errNo;
    if (index)
        *index = written.index;
    // The first measurement stored without an origin date has its own date
    // there: the box shows what the index holds.
    const RecordQ28 stored = PipeIndex::headerAsStored(header);
    if (stored.data_ori != header.data_ori)
        putField(data_ori, stored.data_ori);
    return 0;
}

void insdati::elimina_file()
{
    const QString measurement = List3->currentText();
    FolderListing pipe(pipeFolder());
    QString failed;
    const int err = PipeIndex::removeMeasurement(pipe, measurement, &failed);
    if (!failed.isEmpty())
        // The record is gone, this file is not: the measurement stays listed
        // and can be deleted again.
        MsgBox(errorMessage(err) + QStringLiteral("\n\n") + QDir::toNativeSeparators(failed),
               vb::vbCritical);
    else if (indexMissing(err))
        MsgBox(QStringLiteral("Not valid archive !"), vb::vbCritical);
    else if (err)
        showErrorNumber(err);
    // A folder that could not be listed is listed again, not shown empty.
    if (pipe.ok())
        misure_in_tubi(std::move(pipe));
    else
        misure_in_tubi();
    if (List3->count() > 0)
        selectRow(List3, 0);
}

void insdati::leggi_e_riporta()
{
    // Pending edits are stored under their own measurement, which Misura
    // still names.
    if (prog().DatiModificati && CercaQ28() == StoreOutcome::Ended)
        return;
    const QString measurement = List3->currentText();
    if (measurement.isEmpty())
        return;
    Q28Index index;
    if (const int err = PipeIndex::load(pipeFolder(), index)) {
        if (indexMissing(err))
            MsgBox(QStringLiteral("Not valid archive !"), vb::vbCritical);
        else
            showErrorNumber(err);
        showWithoutRecord(measurement);
        return;
    }
    showFromIndex(index, measurement);
}

void insdati::showFromIndex(const Q28Index &index, const QString &measurement)
{
    const int i = index.last(measurement);
    if (i < 0) {
        // Another measurement's header must not pass for this one's.
        showWithoutRecord(measurement);
        return;
    }
    showRecord(index.record(i));
}
