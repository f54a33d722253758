/*
 * Builds a group box that shows four captions, each beside its value label, in a two-row grid.
 * copyFrom fills this frame's values from another frame. clear empties the values.
 */
#include "archive/headerframe.h"

#include "platform/named.h"

#include <QGridLayout>
#include <QLabel>

HeaderFrame::HeaderFrame(const QString &zoneCaption, int valueWidth, QWidget *parent)
    : QGroupBox(parent)
{
    setObjectName(QStringLiteral("Frame2"));
    Label2 = named(new QLabel(zoneCaption), "Label2");
    Label3 = named(new QLabel(QStringLiteral("Pipe")), "Label3");
    Label4 = named(new QLabel(QStringLiteral("Measure N° ")), "Label4");
    Label5 = named(new QLabel(QStringLiteral("Origin Date")), "Label5");
    c_zona = valueLabel("c_zona", valueWidth);
    c_tubo = valueLabel("c_tubo", valueWidth);
    c_lett = valueLabel("c_lett", valueWidth);
    c_orig = valueLabel("c_orig", valueWidth);
    auto *grid = new QGridLayout(this);
    grid->addWidget(Label2, 0, 0);
    grid->addWidget(c_zona, 0, 1);
    grid->addWidget(Label3, 0, 2);
    grid->addWidget(c_tubo, 0, 3);
    grid->addWidget(Label4, 1, 0);
    grid->addWidget(c_lett, 1, 1);
    grid->addWidget(Label5, 1, 2);
    grid->addWidget(c_orig, 1, 3);
    // Extra width goes only to the value columns, split 2:1, because the caption columns keep the
    // default stretch of 0. For example, 90 spare pixels give 60 to the zone and number column and
    // 30 to the pipe and date column.
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(3, 1);
}

void HeaderFrame::copyFrom(const HeaderFrame &other)
{
    c_zona->setText(other.c_zona->text());
    c_orig->setText(other.c_orig->text());
    c_lett->setText(other.c_lett->text());
    c_tubo->setText(other.c_tubo->text());
}

void HeaderFrame::clear()
{
    // Only the values are emptied. The captions stay, so the frame keeps its layout.
    for (QLabel *l : {c_zona, c_tubo, c_lett, c_orig})
        l->clear();
}
