#pragma once
// Ending the program from the archive window without the closing question:
// the archive is no longer usable (its pipe index is missing when a header
// is to be stored). Tests record the end instead.
namespace ProgramEnd {
// Ends the program: every event loop is left and the process exits.
void now();

// While scripted, now() only records that the program would have ended.
void script();
void unscript();
bool ended();
} // namespace ProgramEnd
