#include "platform/msgbox.h"

#include "platform/modal.h"

#include <QApplication>
#include <QMessageBox>

namespace {
struct Queued {
    int code;
    QString expect;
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

QString applicationTitle()
{
    return QStringLiteral("Varnok For Windows");
}

int MsgBox(const QString &prompt, int style, const QString &title)
{
    const QString shownTitle = title.isEmpty() ? applicationTitle() : title;
    if (seam().scripted) {
        seam().shown.append({prompt, style, shownTitle});
        if (seam().answers.isEmpty()) {
            seam().unexpected << prompt;
            return cautiousAnswer(style);
        }
        const Queued q = seam().answers.takeFirst();
        if (!q.expect.isEmpty() && !prompt.contains(q.expect))
            seam().unexpected << QStringLiteral("expected \"%1\", shown \"%2\"").arg(q.expect, prompt);
        return q.code;
    }

    // The box belongs to the active window, which deletes it with itself;
    // the windows under it refuse to close while it is up.
    const ScopedDialog box(new QMessageBox(QApplication::activeWindow()));
    const ModalCloseRefusal refusal(box.get());
    box->setWindowTitle(shownTitle);
    box->setText(prompt);
    switch (style & 0x70) {
    case vb::vbCritical: box->setIcon(QMessageBox::Critical); break;
    case vb::vbQuestion: box->setIcon(QMessageBox::Question); break;
    case vb::vbExclamation: box->setIcon(QMessageBox::Warning); break;
    case vb::vbInformation: box->setIcon(QMessageBox::Information); break;
    default: break;
    }
    switch (style & 7) {
    case vb::vbOKCancel:
        box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case vb::vbYesNoCancel:
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    case vb::vbYesNo:
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    default:
        box->setStandardButtons(QMessageBox::Ok);
        break;
    }
    switch (box->exec()) {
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
    seam().answers.append({code, expectContains});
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
