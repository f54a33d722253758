/*
 * Makes the plain light-grey picture that every page input starts with.
 */
#include "printing/graphpageinput.h"

#include <QColor>

QImage defaultPagePicture()
{
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(QColor(192, 192, 192));
    return picture;
}
