#pragma once
#include <QSize>

// Screen class from the screen size in pixels (15 twips each): 0 for
// 640x480, 1 for 800x600, 2 for 1024x768, 3 for anything wider and taller
// than 1024x768, -1 otherwise.
int ClasseSchermo(QSize pixels);
int ClasseSchermo();

// Whether the main window opens maximised rather than at its 9900 x 8300
// twips (660 x 553 pixels), centred: on a 640 x 480 screen, and on any
// screen whose free area (`available`, the screen less its panels) cannot
// hold that window, where centring would leave its edges off the screen.
bool mainWindowMaximised(QSize screen, QSize available);
