#pragma once
class CommonDialog;

// Lets the operator choose the printer before printing: 0 when confirmed
// (the following printing goes to the chosen printer), otherwise the error
// number of the dialog (cancelled or failed). Callers print only on 0.
int ScegliStampante(CommonDialog &dialog);
