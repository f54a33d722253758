#include "printing/graphpageinput.h"

#include <QColor>

bool azimuthGraph(GraphOption option)
{
    return option == GraphOption::Option2 || option == GraphOption::Option4
           || option == GraphOption::Option15;
}

QImage defaultPagePicture()
{
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(QColor(192, 192, 192));
    return picture;
}
