#pragma once
// The keypress filter of the numeric fields and of the readings grid.
#include <QString>
#include <cstdint>

enum class KeyVerdict { Accepted, Refused, BadParameters };

struct KeyFilterResult {
    KeyVerdict verdict = KeyVerdict::Accepted;
    QString text; // the text as passed in (empty after BadParameters)
};

// Judges one typed key. key is the character code, changed to 0 when the
// key is refused and to '.' when ',' is typed in a decimal mode. text is
// the field's text before the key, caret its selection start. Modes "NP",
// "NNP", "NV", "NVNP" (letter case ignored) with limits I and D on integer
// and decimal digits. A refused key must beep (the caller does it); an
// unknown mode must show "Error in parameters !" (the caller does it).
KeyFilterResult FiltraTasto(int &key, const QString &text, const QString &mode, uint8_t I,
                            uint8_t D, int caret);
