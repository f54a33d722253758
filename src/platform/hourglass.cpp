/*
 * Shows the wait pointer while an Hourglass lives and puts the previous pointer back when it is
 * destroyed.
 */
#include "platform/hourglass.h"

#include <QApplication>
#include <QCursor>

Hourglass::Hourglass()
{
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

Hourglass::~Hourglass()
{
    // Qt keeps override pointers on a stack, so nested hourglasses each take back only their own.
    QApplication::restoreOverrideCursor();
}
