#pragma once
// Paper scales of the printed graph pages: the range flags of the graph
// window turned into paper centimetres, and the ring scale of the polar page.
#include <cstdint>

// Paper centimetres per centimetre of displacement: the range of the set
// ScalaX flag (1 … 9) spread over 16 cm (10 for 16 mm … 0.02 for 8000 mm);
// 0 with no flag set.
float displacementCoefficient(int scalaX);

// The X coefficient of a depth-profile page: 16/360 cm per degree while an
// azimuth graph is selected, whatever the flags hold; otherwise the
// displacement coefficient.
float RetCoefficienteX(bool azimuthGraph, int scalaX);

// Paper centimetres per centimetre of depth: the depth range (m) the axis
// covers spread over 24 cm (0.02 for 12 m … 0.001 for 240 m); 0 for none.
float RetCoefficienteY(double depthRange);

// Paper centimetres per metre of displacement on the polar page, chosen
// from the ring range RaggioPolare (mm) so that the six 1 cm rings hold it:
// the outer ring stands for 12, 30, 60, 120, 240, 500 or 1000 mm, and above
// that for the next of 2000, 5000, 10000 … mm, the factor being 6000 divided
// by it. Never 0, so the rings and their values can always be printed.
double ringFactor(int raggioPolare);

// The time-history page: paper centimetres per unit of the value axis over
// its 24 cm (a value v lies v / 10 x coefficient above the bottom) and per
// day over the 16 cm of the day axis. Any full scale above 0 gives the
// scale its axis is drawn to, 240 / full scale and 16 / span, so the curve
// always lies on its axes; 0 or less (which the time history's own bounds
// never are) gives 0.
float RetCoefficienteValoreTV(float fullScale);
float RetCoefficienteTempoTV(int32_t daySpan);
