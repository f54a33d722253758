/*
 * Builds the ASCII import dialog. Read-only labels show the zone, pipe and measurement of the
 * archive window's current measurement, a file button picks the source, and Import runs
 * ImportaFile. ImportaFile reads the whole file through readKeyedSurvey, then writes the readings
 * file of the measurement the archive window holds through storeKeyedSurvey. Only after both
 * succeed does it copy the header values into the archive window's fields. Import stays disabled
 * until a file has been chosen while the zone and pipe labels are not empty.
 */
#include "acquisition/frmimp.h"

#include "acquisition/keyedimport.h"
#include "archive/insdati.h"
#include "common/errors.h"
#include "common/paths.h"
#include "common/programvalues.h"
#include "common/writtennames.h"
#include "platform/commondialog.h"
#include "platform/msgbox.h"
#include "platform/centraform.h"
#include "platform/registry.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// These labels serve as read-only value boxes, drawn as sunken panels at least 320 pixels wide.
QLabel *valueLabel(const char *name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setMinimumWidth(320);
    return label;
}

} // namespace

frmImp::frmImp(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmImp"));
    setWindowTitle(QStringLiteral("Import file ascii"));

    lblZona = valueLabel("lblZona", this);
    lblTubo = valueLabel("lblTubo", this);
    lblMisura = valueLabel("lblMisura", this);
    lblFile = valueLabel("lblFile", this);
    lblFile->setWordWrap(true);

    cmdFile = new QPushButton(QStringLiteral("..."), this);
    cmdFile->setObjectName(QStringLiteral("cmdFile"));
    cmdFile->setAutoDefault(false);
    cmdImp = new QPushButton(QStringLiteral("&Import"), this);
    cmdImp->setObjectName(QStringLiteral("cmdImp"));
    cmdImp->setEnabled(false);
    cmdImp->setAutoDefault(false);
    cmdChiudi = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdChiudi->setObjectName(QStringLiteral("cmdChiudi"));
    cmdChiudi->setAutoDefault(false);
    connect(cmdFile, &QPushButton::clicked, this, &frmImp::cmdFile_Click);
    connect(cmdImp, &QPushButton::clicked, this, &frmImp::cmdImp_Click);
    connect(cmdChiudi, &QPushButton::clicked, this, &frmImp::cmdChiudi_Click);

    CDialog = new CommonDialog(this);
    CDialog->setObjectName(QStringLiteral("CDialog"));

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Zone:"), this), 0, 0);
    grid->addWidget(lblZona, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Pipe:"), this), 1, 0);
    grid->addWidget(lblTubo, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Measure"), this), 2, 0);
    grid->addWidget(lblMisura, 2, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("File:"), this), 3, 0);
    grid->addWidget(lblFile, 3, 1);
    grid->addWidget(cmdFile, 3, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdImp);
    buttons->addWidget(cmdChiudi);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    Form_Load();
}

void frmImp::Form_Load()
{
    adjustSize();
    CentraForm(this);
    const MisuraCorrente m = insdati::current();
    // The zone label joins the zone and the survey id with a space.
    lblZona->setText(m.header.Dzona + QLatin1Char(' ') + m.header.id_sondag);
    lblTubo->setText(m.header.dtubo);
    lblMisura->setText(m.listed);
}

void frmImp::cmdFile_Click()
{
    // FileName is cleared before the dialog opens, so a cancelled dialog leaves it empty; that
    // clears the label and disables Import.
    CDialog->Filter = QStringLiteral("(Tutti i file)|*.*");
    CDialog->FileName.clear();
    CDialog->ShowOpen();
    if (!CDialog->FileName.isEmpty()) {
        // The absolute path stays in the label, and cmdImp_Click passes it to ImportaFile.
        lblFile->setText(QFileInfo(CDialog->FileName).absoluteFilePath());
        cmdImp->setEnabled(!lblZona->text().isEmpty() && !lblTubo->text().isEmpty());
    } else {
        lblFile->clear();
        cmdImp->setEnabled(false);
    }
}

void frmImp::cmdImp_Click()
{
    ImportaFile(lblFile->text());
}

void frmImp::cmdChiudi_Click()
{
    reject();
}

bool frmImp::ImportaFile(const QString &path)
{
    KeyedSurvey survey;
    // The count of discarded readings comes from the program values; readKeyedSurvey subtracts it
    // only for bottom-first files.
    KeyedImportResult result = readKeyedSurvey(path, prog().LettureScartate, survey);
    insdati &archive = Windows::get<insdati>();
    if (result.ok) {
        // The measurement the archive window holds, whatever the label shows.
        const MisuraCorrente m = insdati::current();
        // An invalid current measurement fails with the path-not-found error text before any file
        // is written.
        result = m.isValid() ? storeKeyedSurvey(survey, m.file(kReadingsExt))
                             : KeyedImportResult{false, keyedImportError(Err::PathNotFound)};
    }
    if (!result.ok) {
        MsgBox(result.message, vb::vbCritical);
        return false;
    }

    // The fields are written only after the readings file has been saved, so a failure leaves the
    // archive window unchanged.
    archive.g_1->setChecked(true);
    const std::pair<const std::optional<QString> &, QLineEdit *> boxes[] = {
        {survey.unitId, archive.sonda_usa}, {survey.surveyDate, archive.data_mis},
        {survey.zone, archive.Dzona},             {survey.idPipe, archive.dtubo},
        {survey.stepLength, archive.passo_son}, {survey.originDate, archive.data_ori}};
    // Only keys found in the file overwrite their fields, and missing keys keep what the window
    // had; the reading count is always written.
    for (const auto &[value, box] : boxes)
        if (value)
            insdati::putField(box, *value);
    insdati::putField(archive.num_lett, survey.numLett);

    MsgBox(QStringLiteral("Processing correctly terminated."), vb::vbInformation);
    // The dialog closes only on success.
    accept();
    return true;
}
