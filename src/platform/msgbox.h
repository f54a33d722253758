#pragma once
// Message boxes in the form the windows use: text, a style made of buttons
// plus icon, and a title; the answer is one of the classic answer codes.
// Tests script the answers through MsgBoxSeam instead of showing a box.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace vb {
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    // Which button Enter presses: the first unless one of these says
    // otherwise (a question that deletes something defaults to No).
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};
enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbYes = 6, vbNo = 7 };
} // namespace vb

// The title shown by message boxes that give none of their own.
QString applicationTitle();

// Shows a modal message box and returns the answer code. An empty title
// means the application title.
int MsgBox(const QString &prompt, int style = vb::vbOKOnly, const QString &title = QString());

// "Error n° " followed by the number, critical icon, OK button.
void showErrorNumber(int number);

// The answer of the button that Enter presses on a box of that style.
int defaultAnswer(int style);

// Beep of a refused key.
void beep();

namespace MsgBoxSeam {
struct Shown {
    QString text;
    int style = 0;
    QString title;
    int defaultAnswer = 0; // the answer Enter gives (defaultAnswer(style))
};
// While scripted, no box is shown: each message takes the next queued
// answer. A message with no queued answer is recorded as unexpected and
// answered with the cautious choice (No, Cancel or OK).
void script();
void unscript();
bool isScripted();
// Queue an answer; when expectContains is given the message must contain it,
// otherwise it is recorded as unexpected.
void answer(int code, const QString &expectContains = QString());
// The same, with what happens on the machine while that message is on show
// (another program copying files into the archive, say), run before the
// message is answered.
void answer(int code, const QString &expectContains, std::function<void()> whileShown);
// Queue Enter: the message takes the answer of its default button.
void pressEnter(const QString &expectContains = QString());
QList<Shown> shown();
QStringList shownTexts();
QStringList unexpected();
int pendingAnswers();
int beeps();
void clear();
} // namespace MsgBoxSeam
