#pragma once
// The program-wide values that windows pass to each other.
#include <QString>
#include <cstdint>

struct ProgramValues {
    QString PercorsoProgramma;   // the program folder
    QString IntestazioneStampa;  // printing headline, first line of "int.txt"
    int16_t RispostaMsg = 0;     // answer of the last question asked through it
    QString PortaSeriale;        // settings store "Seriale"/"Porta"
    QString ImpostazioniSeriale; // settings store "Seriale"/"Settings"
    int16_t LettureScartate = 0; // settings store "Letture"/"SIA"
    bool DatiModificati = false; // the archive header on show is not stored
    QString MisuraOrigine;       // origin chosen for a calculation ("Nessuna" when cancelled)
    bool StampaTutto = false;    // batch printing: no printer dialogs
};

ProgramValues &prog();
// Restores every value to its start-of-program state (tests).
void resetProgramValues();
