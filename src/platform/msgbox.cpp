#include "platform/msgbox.h"

#include "platform/modal.h"

#include <QApplication>
#include <QMessageBox>

namespace {
struct Queued {
    int code; // 0: Enter, the default button's answer
    QString expect;
    std::function<void()> whileShown;
};
struct SeamState {
    bool scripted = false;
    QList<Queued> answers;
    QList<MsgBoxSeam::Shown> shown;
    QStringList unexpected;
    int beeps = 0;
};
SeamState &seam()
{
    static SeamState s;
    return s;
}

// The buttons of a style, in the order they stand on the box.
QList<int> answersOf(int style)
{
    switch (style & 7) {
    case vb::vbOKCancel: return {vb::vbOK, vb::vbCancel};
    case vb::vbYesNoCancel: return {vb::vbYes, vb::vbNo, vb::vbCancel};
    case vb::vbYesNo: return {vb::vbYes, vb::vbNo};
    default: return {vb::vbOK};
    }
}

QMessageBox::StandardButton buttonOf(int answer)
{
    switch (answer) {
    case vb::vbCancel: return QMessageBox::Cancel;
    case vb::vbYes: return QMessageBox::Yes;
    case vb::vbNo: return QMessageBox::No;
    default: return QMessageBox::Ok;
    }
}

int cautiousAnswer(int style)
{
    switch (style & 7) {
    case vb::vbYesNo:
    case vb::vbYesNoCancel:
        return vb::vbNo;
    case vb::vbOKCancel:
        return vb::vbCancel;
    default:
        return vb::vbOK;
    }
}
} // namespace

int defaultAnswer(int style)
{
    const QList<int> answers = answersOf(style);
    // A default beyond the box's buttons falls back on the first.
    const qsizetype n = (style >> 8) & 3;
    return n < answers.size() ? answers.at(n) : answers.first();
}

QString applicationTitle()
{
    return QStringLiteral("Varnok For Windows");
}

int MsgBox(const QString &prompt, int style, const QString &title)
{
    const QString shownTitle = title.isEmpty() ? applicationTitle() : title;
    if (seam().scripted) {
        seam().shown.append({prompt, style, shownTitle, defaultAnswer(style)});
        if (seam().answers.isEmpty()) {
            seam().unexpected << prompt;
            return cautiousAnswer(style);
        }
        const Queued q = seam().answers.takeFirst();
        if (!q.expect.isEmpty() && !prompt.contains(q.expect))
            seam().unexpected << QStringLiteral("expected \"%1\", shown \"%2\"").arg(q.expect, prompt);
        if (q.whileShown)
            q.whileShown();
        return q.code ? q.code : defaultAnswer(style);
    }

    // The box belongs to the active window, which deletes it with itself.
    const ScopedDialog box(new QMessageBox(QApplication::activeWindow()));
    box->setWindowTitle(shownTitle);
    box->setText(prompt);
    switch (style & 0x70) {
    case vb::vbCritical: box->setIcon(QMessageBox::Critical); break;
    case vb::vbQuestion: box->setIcon(QMessageBox::Question); break;
    case vb::vbExclamation: box->setIcon(QMessageBox::Warning); break;
    case vb::vbInformation: box->setIcon(QMessageBox::Information); break;
    default: break;
    }
    QMessageBox::StandardButtons buttons;
    for (const int a : answersOf(style))
        buttons |= buttonOf(a);
    box->setStandardButtons(buttons);
    box->setDefaultButton(buttonOf(defaultAnswer(style)));
    // Opened as every modal window is, so that a test can press its keys;
    // the windows under it refuse to close while it is up.
    box->setObjectName(QStringLiteral("MsgBox"));
    switch (execModal(box.get())) {
    case QMessageBox::Ok: return vb::vbOK;
    case QMessageBox::Yes: return vb::vbYes;
    case QMessageBox::No: return vb::vbNo;
    case QMessageBox::Cancel: return vb::vbCancel;
    // A box closed without a button gives the answer its buttons allow.
    default: return cautiousAnswer(style);
    }
}

void showErrorNumber(int number)
{
    MsgBox(QStringLiteral("Error n° ") + QString::number(number), vb::vbCritical);
}

void beep()
{
    if (seam().scripted) {
        ++seam().beeps;
        return;
    }
    QApplication::beep();
}

namespace MsgBoxSeam {
void script()
{
    clear();
    seam().scripted = true;
}
void unscript()
{
    clear();
    seam().scripted = false;
}
bool isScripted() { return seam().scripted; }
void answer(int code, const QString &expectContains)
{
    seam().answers.append({code, expectContains, {}});
}
void answer(int code, const QString &expectContains, std::function<void()> whileShown)
{
    seam().answers.append({code, expectContains, std::move(whileShown)});
}
void pressEnter(const QString &expectContains)
{
    seam().answers.append({0, expectContains, {}});
}
QList<Shown> shown() { return seam().shown; }
QStringList shownTexts()
{
    QStringList texts;
    for (const Shown &s : seam().shown)
        texts << s.text;
    return texts;
}
QStringList unexpected() { return seam().unexpected; }
int pendingAnswers() { return int(seam().answers.size()); }
int beeps() { return seam().beeps; }
void clear()
{
    seam().answers.clear();
    seam().shown.clear();
    seam().unexpected.clear();
    seam().beeps = 0;
}
} // namespace MsgBoxSeam
