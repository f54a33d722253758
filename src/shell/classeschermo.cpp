/*
 * Maps a screen size in pixels to a class by turning pixels into twips at 15 each. Classes 0 to 2
 * need an exact match, class 3 more in both directions. Decides whether the main window opens
 * maximised.
 */
#include "shell/classeschermo.h"

#include <QGuiApplication>
#include <QScreen>

int ClasseSchermo(QSize pixels)
{
    const int w = pixels.width() * 15;
    const int h = pixels.height() * 15;
    if (w == 9600 && h == 7200)
        return 0;
    if (w == 12000 && h == 9000)
        return 1;
    if (w == 15360 && h == 11520)
        return 2;
    if (w > 15360 && h > 11520)
        return 3;
    return -1;
}

int ClasseSchermo()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // With no primary screen the class is -1.
    return screen ? ClasseSchermo(screen->geometry().size()) : -1;
}

bool mainWindowMaximised(QSize screen, QSize available)
{
    // 9900/15 and 8300/15 give 660 and 553 pixels by integer division.
    return ClasseSchermo(screen) == 0 || available.width() < 9900 / 15
           || available.height() < 8300 / 15;
}
