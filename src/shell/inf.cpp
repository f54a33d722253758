/*
 * A modeless about box of a picture, three centred text lines and a close button. It is centred on
 * each show and closes itself once it is no longer the active window.
 */
#include "shell/inf.h"

#include "platform/centraform.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

inf::inf(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("inf"));
    // Each box is made with new, so closing it also frees it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Informazioni su VarnokWin"));
    auto *layout = new QVBoxLayout(this);
    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Picture1"));
    // A 32 by 32 square filled with a single colour.
    QPixmap pm(32, 32);
    pm.fill(QColor(0, 128, 128));
    picture->setPixmap(pm);
    layout->addWidget(picture, 0, Qt::AlignCenter);
    const char *texts[] = {"Varnok for Windows", "Elaborazioni Misure Inclinometriche",
                           "Versione 1.00"};
    int n = 1;
    for (const char *t : texts) {
        auto *label = new QLabel(QString::fromUtf8(t), this);
        label->setObjectName(QStringLiteral("Label%1").arg(n++));
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
    auto *close = new QPushButton(QStringLiteral("&Chiudi"), this);
    close->setObjectName(QStringLiteral("Command1"));
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    layout->addWidget(close, 0, Qt::AlignCenter);
}

void inf::showEvent(QShowEvent *event)
{
    CentraForm(this);
    QDialog::showEvent(event);
}

void inf::changeEvent(QEvent *event)
{
    // Another window of the program became active: the box goes away.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible())
        close();
    // The base handler still runs after a close, as for every change event.
    QDialog::changeEvent(event);
}
