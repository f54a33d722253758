#include "shell/frmint.h"

#include "common/files.h"
#include "common/headline.h"
#include "common/programvalues.h"
#include "common/safewrite.h"
#include "common/textfile.h"
#include "platform/msgbox.h"
#include "platform/centraform.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

FrmInt::FrmInt(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmInt"));
    setWindowTitle(QStringLiteral("Printing Headline"));
    auto *layout = new QGridLayout(this);
    Label1 = new QLabel(QStringLiteral("Headline in Printings"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    TxtInt = new QLineEdit(this);
    TxtInt->setObjectName(QStringLiteral("TxtInt"));
    TxtInt->setMaxLength(130);
    TxtInt->setMinimumWidth(520);
    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdAnnulla = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
    layout->addWidget(Label1, 0, 0, 1, 2);
    layout->addWidget(TxtInt, 1, 0, 1, 2);
    layout->addWidget(cmdOk, 2, 0);
    layout->addWidget(cmdAnnulla, 2, 1);
    connect(cmdOk, &QPushButton::clicked, this, &FrmInt::cmdOk_Click);
    connect(cmdAnnulla, &QPushButton::clicked, this, &FrmInt::cmdAnnulla_Click);
    Form_Load();
}

void FrmInt::Form_Load()
{
    adjustSize();
    CentraForm(this);
    // The editor shows the file's first line, not the headline in memory.
    if (EsisteFile(headlineFile()) == 1) {
        // A file that cannot be read is said: the empty box is then no
        // headline of the file's, and "&Ok" stores what the operator types.
        QString headline;
        if (const int err = readHeadline(headline))
            showErrorNumber(err);
        TxtInt->setText(headline);
    } else if (const int err = writeFileSafely(headlineFile(), QByteArray())) {
        showErrorNumber(err);
    }
}

void FrmInt::cmdOk_Click()
{
    if (const int err = writeHeadline(TxtInt->text())) {
        // The old file stays whole; the operator may try again or cancel.
        showErrorNumber(err);
        return;
    }
    prog().IntestazioneStampa = TxtInt->text();
    accept();
}

void FrmInt::cmdAnnulla_Click()
{
    reject();
}
