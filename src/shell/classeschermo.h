#pragma once
#include <QSize>

// Screen class from the screen size in pixels (15 twips each): 0 for
// 640x480, 1 for 800x600, 2 for 1024x768, 3 for anything wider and taller
// than 1024x768, -1 otherwise.
int ClasseSchermo(QSize pixels);
int ClasseSchermo();
