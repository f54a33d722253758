#pragma once
// The frame that names a measurement at the top of the windows that show
// one: zone, pipe, measurement number and origin date, each a caption and
// a framed value label. The data window fills it from the pipe index, the
// result tables window copies the data window's, and the graph window can
// show the same frame.
//
// The controls keep the names the windows give them (Label2 "Zone",
// Label3 "Pipe", Label4 "Measure N° ", Label5 "Origin Date"; c_zona,
// c_tubo, c_lett, c_orig), so that the windows and the tests find them.
#include <QGroupBox>

class QLabel;

class HeaderFrame : public QGroupBox {
    Q_OBJECT
public:
    // zoneCaption: "Zone" in the data window, "Zone " in the result
    // tables; valueWidth: the least width of a value label, in pixels.
    HeaderFrame(const QString &zoneCaption, int valueWidth, QWidget *parent = nullptr);

    QLabel *Label2 = nullptr; // zone caption
    QLabel *Label3 = nullptr; // "Pipe"
    QLabel *Label4 = nullptr; // "Measure N° "
    QLabel *Label5 = nullptr; // "Origin Date"
    QLabel *c_zona = nullptr; // zone description and zone ID
    QLabel *c_tubo = nullptr; // pipe description
    QLabel *c_lett = nullptr; // measurement number
    QLabel *c_orig = nullptr; // origin date

    // Shows the values of another frame (the result tables copy the data
    // window's).
    void copyFrom(const HeaderFrame &other);
    void clear();
};

// Gives a window that shows the frame its controls under the window's own
// names (Frame2, Label2 … Label5, c_zona … c_orig).
template <class Window>
void adoptHeaderFrame(Window &w, HeaderFrame *frame)
{
    w.Frame2 = frame;
    w.Label2 = frame->Label2;
    w.Label3 = frame->Label3;
    w.Label4 = frame->Label4;
    w.Label5 = frame->Label5;
    w.c_zona = frame->c_zona;
    w.c_tubo = frame->c_tubo;
    w.c_lett = frame->c_lett;
    w.c_orig = frame->c_orig;
}
