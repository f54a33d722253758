#pragma once
// The frame every printed graph page is built in. One call of a page is one
// print job of one A4 portrait page; the runner opens the job, lets the
// page draw, prints the header, the origin footer and the unit labels,
// ends the job, and handles every error that stops the page by one rule.
//
// Calling order of a page of several sets: opening (with the page's axes
// and the picture), the page's own drawing (coefficients, curves, legend),
// header lines, footer, unit labels, end of the job. The time-history page
// opens with the picture and its axes, and draws its legend before the
// header and its curve after the unit labels.
#include <QString>
#include <functional>

#include "printing/graphpageinput.h"

class PrinterCanvas;

// How a page opens its job: a page of several sets first prints an empty
// line (which starts the job) and asks for colour, passing over failures
// that far; the time-history page starts with its picture and counts every
// failure.
enum class PageOpening { MultiSet, TimeHistory };

// Where the picture goes relative to the page's axes.
enum class PicturePlace { AfterAxes, BeforeAxes };

// Where the unit captions go.
enum class UnitLayout {
    SingleColumn,
    SideBySideComponents,
    ResultingAzimuth,
    Polar,
    TimeHistory,
};

// What the page is drawing on, and the header values of the page.
struct PageContext {
    PrinterCanvas &canvas;
    const GraphPageInput &in;
    QString TestoTestata; // the headline
    QString FontTestata;  // the header font, "arial"
    int DimTestata = 9;   // the header size: the legend heads and ring values use it too
};

// The axes of a page: drawn on the open page in centimetres.
using AxesRoutine = void (*)(PrinterCanvas &canvas, const GraphPageInput &in);

// The frame values of one page: where the thirteen pages differ in the
// frame, and in nothing else.
struct PageDescription {
    // The page: the graph table says whether it prints its origin footer
    // "Processed in respect of origin of " for the graph on show.
    GraphPage page = GraphPage::StampaGraficiNorm;
    AxesRoutine axes = nullptr; // none: the page draws its own plan
    PicturePlace picture = PicturePlace::AfterAxes;
    PageOpening opening = PageOpening::MultiSet;
    QString title;              // empty: the window caption
    QString pipePrefix;         // printed character for character before the pipe label
    UnitLayout units = UnitLayout::SingleColumn;
    QString printError;         // shown for the printer errors 396, 482, 483, 484
};

// The page's own steps. beforeHeader draws the curves and the legend (on
// the time-history page, the legend); afterHeader the time-history curve.
struct PageSteps {
    std::function<void(PageContext &)> beforeHeader;
    std::function<void(PageContext &)> afterHeader;
};

// Runs one page as one print job on `canvas`. True when the whole page went
// out. A page of sets with no set chosen starts no job and returns false.
// On an error it shows the page's message for a printer error or "Error n° "
// and the number for any other, abandons the job, so that nothing of a
// page cut short comes out (no PDF is left of it), and returns false.
bool runGraphPage(PrinterCanvas &canvas, const PageDescription &page, const GraphPageInput &in,
                  const PageSteps &steps);

// The printer errors of the canvas, which show the page's own message.
bool isPrinterError(int number);
