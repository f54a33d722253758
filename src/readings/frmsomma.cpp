#include "readings/frmsomma.h"

#include "common/numbers.h"
#include "platform/keypressfilter.h"
#include "platform/centraform.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmSomma::frmSomma(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSomma"));
    setWindowTitle(QStringLiteral("Column : "));
    Label1 = new QLabel(QStringLiteral("Value to sum :"));
    Label1->setObjectName(QStringLiteral("Label1"));
    txtVal = new QLineEdit;
    txtVal->setObjectName(QStringLiteral("txtVal"));
    // Up to three digits and a leading minus sign. Enter and Esc are refused
    // like any key the filter does not know: only the buttons end the
    // dialog. Pasting would pass the filter by.
    KeyPressFilter::install(txtVal, QStringLiteral("NNP"), 3, 0);
    txtVal->setContextMenuPolicy(Qt::NoContextMenu);
    cmdOk = new QPushButton(QStringLiteral("&Ok"));
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdAnnulla = new QPushButton(QStringLiteral("&Cancel"));
    cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
    // Neither button answers to Enter.
    for (QPushButton *b : {cmdOk, cmdAnnulla}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    auto *layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0);
    layout->addWidget(txtVal, 0, 1);
    layout->addWidget(cmdOk, 1, 0);
    layout->addWidget(cmdAnnulla, 1, 1);

    connect(cmdOk, &QPushButton::clicked, this, &frmSomma::cmdOk_Click);
    connect(cmdAnnulla, &QPushButton::clicked, this, &frmSomma::cmdAnnulla_Click);
    adjustSize();
    CentraForm(this);
}

void frmSomma::setPsCol(const QString &heading)
{
    setWindowTitle(QStringLiteral("Column : ") + heading);
}

void frmSomma::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    txtVal->setFocus();
}

void frmSomma::keyPressEvent(QKeyEvent *event)
{
    // No button is the cancel button: Esc on a button must not close the
    // dialog the way QDialog would.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmSomma::cmdOk_Click()
{
    // The filter keeps the text within three digits and a sign.
    piVal_ = toInt16(Val(txtVal->text())).value_or(0);
    accept();
}

void frmSomma::cmdAnnulla_Click()
{
    reject();
}

void frmSomma::reject()
{
    piVal_ = 0;
    QDialog::reject();
}
