/*
 * A modal dialog that lists the calculated measurements of the archive window's current pipe, each
 * line giving the number, the date and the origin date, for the operator to pick the origin. The
 * constructor builds the widgets and fills the list at once, so openChooser can check
 * folderListed() before it shows the dialog. Ok writes the chosen number to prog().MisuraOrigine.
 * Close, the close box and the unlisted-folder case all go through reject(), which writes
 * "Nessuna" instead.
 */
#include "archive/sel_mis.h"

#include "archive/archivetree.h"
#include "archive/calculatedlist.h"
#include "archive/headerstore.h"
#include "archive/q28index.h"
#include "archive/insdati.h"
#include "archive/refusednames.h"
#include "common/errors.h"
#include "common/folderlisting.h"
#include "common/paths.h"
#include "common/programvalues.h"
#include "common/writtennames.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/centraform.h"
#include "platform/registry.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

sel_mis::sel_mis(insdati &archive, QWidget *parent) : QDialog(parent), archive_(archive)
{
    setObjectName(QStringLiteral("sel_mis"));
    setWindowTitle(QStringLiteral("Possible Origin Measurements"));
    Label1 = new QLabel(QStringLiteral("Measure       Date         Origin Date"));
    Label1->setObjectName(QStringLiteral("Label1"));
    List1 = new QListWidget;
    List1->setObjectName(QStringLiteral("List1"));
    // Lines sort by their whole text, which begins with the measurement number.
    List1->setSortingEnabled(true);
    // A screen reader names the list by the window's title, and its lines
    // by the caption over their columns.
    List1->setAccessibleName(windowTitle());
    List1->setAccessibleDescription(Label1->text().simplified());
    QFont mono(QStringLiteral("Courier New"));
    mono.setStyleHint(QFont::TypeWriter);
    Label1->setFont(mono);
    List1->setFont(mono);
    // Room for a whole line of the list beside its scroll bar, whatever
    // the width of the font the desktop gives for it.
    const QString widest = originLine(QStringLiteral("00000000"), QStringLiteral("00/00/0000"),
                                      QStringLiteral("00/00/0000"));
    // The width is the advance of a longest line plus one blank, the frame on both sides, the
    // scroll bar, the focus margin on both sides and 8 pixels of slack.
    List1->setMinimumWidth(List1->fontMetrics().horizontalAdvance(widest + QLatin1Char(' '))
                           + 2 * List1->frameWidth()
                           + List1->style()->pixelMetric(QStyle::PM_ScrollBarExtent)
                           + 2 * List1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 8);
    Command1 = new QPushButton(QStringLiteral("&Ok"));
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("&Close"));
    Command2->setObjectName(QStringLiteral("Command2"));
    Command1->setAutoDefault(false);
    Command2->setAutoDefault(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(List1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    layout->addLayout(buttons);

    connect(Command1, &QPushButton::clicked, this, &sel_mis::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &sel_mis::Command2_Click);

    // Form_Load
    adjustSize();
    CentraForm(this);
    // Filled here, before any show, so that folderListed_ is settled by the time openChooser reads
    // it.
    riempi_list1();
}

void sel_mis::openChooser(QWidget *parent)
{
    // The dialog lives on the stack and is destroyed when openChooser returns.
    sel_mis chooser(Windows::get<insdati>(), parent);
    if (!chooser.folderListed()) {
        // Said already.
        chooser.reject();
        return;
    }
    execModal(&chooser);
}

QString sel_mis::folder() const
{
    return archive_.misuraCorrente().pipeFolder;
}

void sel_mis::riempi_list1()
{
    List1->clear();
    const QString dir = folder();
    QList<CalculatedMeasurement> calculated;
    QStringList refused;
    bool unlisted = false;
    const int err = calculatedMeasurements(dir, calculated, &refused, &unlisted);
    // Only a folder that exists and cannot be listed counts as unlisted. A missing folder
    // (PathNotFound) counts as listed and is reported below as a missing index.
    folderListed_ = !unlisted || err == Err::PathNotFound;
    if (!folderListed_) {
        // The folder is there and cannot be listed: an empty list would
        // say that the pipe has no calculated measurement to count from.
        MsgBox(errorMessage(err) + QStringLiteral("\n\n") + QDir::toNativeSeparators(dir),
               vb::vbCritical);
        return;
    }
    // A missing index and a missing folder give the same message, naming the index path; an empty
    // folder name names kIndexName alone.
    if (err == Err::FileNotFound || err == Err::PathNotFound) {
        const QString path = dir.isEmpty() ? QString(kIndexName) : ArchiveTree::indexFile(dir);
        MsgBox(QStringLiteral("File not found : ") + QDir::toNativeSeparators(path),
               vb::vbExclamation);
        return;
    }
    // Any other error is shown by its number, and the list stays empty.
    if (err) {
        showErrorNumber(err);
        return;
    }
    // Refused names are told only once the listing has succeeded.
    reportRefusedNames(dir, refused);
    QStringList rows;
    // A calculated measurement without its record still shows its number.
    for (const CalculatedMeasurement &m : calculated)
        rows << originLine(m.base, m.data_mis, m.data_ori);
    List1->addItems(rows);
}

QString sel_mis::leggi_e_riporta(const QString &measurement)
{
    RecordQ28 r;
    bool found = false;
    // Only found decides the outcome; the return of find is not used.
    PipeIndex::find(folder(), measurement, r, found);
    // When no record is found, the line keeps its number with empty date columns.
    return found ? originLine(measurement, r.data_mis, r.data_ori)
                   : originLine(measurement, QString(), QString());
}

void sel_mis::showEvent(QShowEvent *event)
{
    // Form_Activate
    QDialog::showEvent(event);
    // In the list's default single-selection mode, setCurrentRow also selects the row, so pressing
    // Ok at once takes the first line.
    if (List1->count() > 0)
        List1->setCurrentRow(0);
    List1->setFocus();
}

void sel_mis::Command1_Click()
{
    const QListWidgetItem *item = List1->currentItem();
    // The number is the first kBaseNameLength characters of the line, trimmed. With no current
    // line, or with a current line that is not selected, the result is the empty text, which means
    // the measurement is its own origin.
    prog().MisuraOrigine =
        item && item->isSelected() ? item->text().left(kBaseNameLength).trimmed() : QString();
    accept();
}

void sel_mis::Command2_Click()
{
    reject();
}

void sel_mis::reject()
{
    // Written before QDialog::reject, so the value is in place when the modal loop returns.
    prog().MisuraOrigine = QStringLiteral("Nessuna");
    QDialog::reject();
}
