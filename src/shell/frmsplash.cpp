/*
 * A frameless splash window of three centred labels at a fixed 480 by 220 pixels, centred anew
 * each time it is shown. The third label holds a single space, and is hidden when iModalita is 1
 * by the time the window is shown.
 */
#include "shell/frmsplash.h"

#include "platform/centraform.h"

#include <QLabel>
#include <QVBoxLayout>

frmSplash::frmSplash(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("Varnok for Windows Pro"), this);
    title->setObjectName(QStringLiteral("Label1"));
    QFont big(QStringLiteral("Liberation Serif"), 24, QFont::Bold);
    title->setFont(big);
    auto *subtitle = new QLabel(QStringLiteral("Inclinometer Data Processing Software"), this);
    subtitle->setObjectName(QStringLiteral("Label3"));
    subtitle->setFont(QFont(QStringLiteral("Liberation Serif"), 14));
    Label2 = new QLabel(QStringLiteral(" "), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    for (QLabel *l : {title, subtitle, Label2}) {
        l->setAlignment(Qt::AlignCenter);
        layout->addWidget(l);
    }
    setFixedSize(480, 220);
}

void frmSplash::showEvent(QShowEvent *event)
{
    CentraForm(this);
    // iModalita must be set before show() to take effect.
    if (iModalita == 1)
        Label2->hide();
    QWidget::showEvent(event);
}
