#pragma once
class QWidget;

// Centres a window on the screen without changing its size; a window larger
// than the screen stands partly off it.
void CentraForm(QWidget *window);
