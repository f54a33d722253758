// Editing the readings grid through the edit box, saving it and closing
// the window.
#include "readings/dati_cam.h"

#include "common/errors.h"
#include "common/filtratasto.h"
#include "platform/gridcontrol.h"
#include "platform/hourglass.h"
#include "platform/keypressfilter.h"
#include "platform/msgbox.h"
#include "platform/registry.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {

constexpr int kEnter = 13;
constexpr int kEscape = 27;
constexpr int kBackspace = 8;

// Integer digits of a reading; the spiral column takes one decimal more.
constexpr uint8_t kIntegerDigits = 4;

} // namespace

bool dati_cam::isSpiralColumn(int col) const
{
    const int spiral_ = gridLayout().spiralColumn();
    return spiral_ != 0 && col == spiral_;
}

// ---- The edit box mirrors the current cell --------------------------------

void dati_cam::Grid1_RowColChange()
{
    mis->setText(Grid1->text());
}

void dati_cam::mis_Change()
{
    if (Grid1->row() >= Grid1->fixedRows() && Grid1->col() >= Grid1->fixedCols()
        && Grid1->text() != mis->text())
        Grid1->setText(mis->text());
}

void dati_cam::moveOn()
{
    if (Grid1->col() == Grid1->cols() - 1) {
        Grid1->setCol(1);
        Grid1->moveDown();
    } else {
        Grid1->moveRight();
    }
}

void dati_cam::Grid1_KeyPress(int &keyAscii)
{
    if (keyAscii == kEnter) {
        keyAscii = 0;
        moveOn();
        return;
    }
    if (Grid1->row() < 1 || Grid1->col() < 1)
        return;
    // Any other key starts editing the current cell afresh.
    rememberedText_ = Grid1->text();
    Grid1->setText(QString());
    const bool spiral_ = isSpiralColumn(Grid1->col());
    int key = keyAscii;
    keyAscii = 0;
    const KeyFilterResult outcome =
        FiltraTasto(key, QString(), spiral_ ? QStringLiteral("NVNP") : QStringLiteral("NNP"),
                    kIntegerDigits, spiral_ ? 1 : 0, 0);
    QString text;
    if (outcome.verdict == KeyVerdict::Refused)
        beep();
    else if (key != 0 && key != kBackspace && key >= 32)
        text = QString(QChar(key));
    mis->setText(text);
    Grid1->setText(text); // the edit box may have held this text already
    mis->setCursorPosition(int(mis->text().size()));
    mis->setFocus();
}

void dati_cam::mis_KeyPress(int &keyAscii)
{
    if (keyAscii == kEscape) {
        keyAscii = 0;
        mis->setText(rememberedText_);
        Grid1->setText(rememberedText_);
        return;
    }
    if (keyAscii == kEnter) {
        keyAscii = 0;
        Grid1->setFocus();
        moveOn();
        return;
    }
    const bool spiral_ = isSpiralColumn(Grid1->col());
    const int caret = mis->hasSelectedText() ? mis->selectionStart() : mis->cursorPosition();
    const KeyFilterResult outcome =
        FiltraTasto(keyAscii, mis->text(), spiral_ ? QStringLiteral("NVNP") : QStringLiteral("NNP"),
                    kIntegerDigits, spiral_ ? 1 : 0, caret);
    if (outcome.verdict == KeyVerdict::Refused)
        beep();
}

bool dati_cam::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mis && event->type() == QEvent::FocusIn) {
        // The box edits the cell in place: coming in by Tab or at the
        // opening of the window must not select the text for the next key
        // to replace.
        mis->event(event);
        mis->deselect();
        return true;
    }
    if (watched == mis && event->type() == QEvent::KeyPress) {
        const int code = KeyPressFilter::characterOf(static_cast<QKeyEvent *>(event));
        if (code < 0)
            return false;
        int key = code;
        mis_KeyPress(key);
        if (key == 0)
            return true; // consumed or refused
        if (key != code) {
            // The filter turned the key into another ("," into "."): type that.
            mis->insert(QString(QChar(key)));
            return true;
        }
        return false;
    }
    return QDialog::eventFilter(watched, event);
}

// ---- Saving ---------------------------------------------------------------

int dati_cam::SalvaDatiCAM()
{
    Hourglass hourglass;
    badCell_ = {};
    // A grid that the readings file could not fill holds none of its
    // readings: written, it would put zeros over them.
    if (readingsError_)
        return readingsError_;
    const std::optional<CamLayout> layout = CamLayout::fromColumnCount(Grid1->cols());
    if (!layout)
        return Err::InvalidProcedureCall;
    const QList<QStringList> rows = gridRows();
    // Every cell is checked before anything is written: a save writes all
    // the rows or none, so the file never holds half an edit.
    if (const std::optional<GridCell> cell = firstUnstorableCell(rows, *layout)) {
        badCell_ = *cell;
        return Err::Overflow;
    }
    int row = 0;
    const int errNo = saveReadings(readingsFile(), rows, *layout, &row);
    if (errNo != 0) {
        badCell_.row = row;
        return errNo;
    }
    rememberContents();
    return 0;
}

GridCell dati_cam::saveErrorCell() const
{
    return badCell_;
}

void dati_cam::showSaveError(int errNo)
{
    QString text = QStringLiteral("Error n° ") + QString::number(errNo);
    if (errNo == Err::Overflow && badCell_.row > 0 && badCell_.column > 0) {
        const int r = badCell_.row;
        const int c = badCell_.column;
        text += QStringLiteral("\n\nRow %1, column %2: \"%3\" is outside -32768 .. 32767.")
                     .arg(r)
                     .arg(Grid1->textMatrix(0, c).trimmed(), Grid1->textMatrix(r, c));
        text += QStringLiteral("\nNothing has been saved.");
    } else {
        text += QStringLiteral("\n\nNothing has been saved.");
    }
    MsgBox(text, vb::vbOKOnly);
}

void dati_cam::Command6_Click()
{
    const int answer = MsgBox(QStringLiteral("Remember to remake calculation !\n\nDo you want to "
                                               "save data ?"),
                                vb::vbYesNo | vb::vbInformation);
    if (answer != vb::vbYes)
        return;
    const int errNo = SalvaDatiCAM();
    if (errNo != 0)
        showSaveError(errNo);
}

bool dati_cam::askSaveOnClose()
{
    const int answer = MsgBox(QStringLiteral("Remember to remake calculation  !\n\nDo you want "
                                               "to save data?"),
                                vb::vbYesNo | vb::vbInformation);
    if (answer != vb::vbYes)
        return true;
    const int errNo = SalvaDatiCAM();
    if (errNo == 0)
        return true;
    // The edits stay on show: closing now would drop them.
    showSaveError(errNo);
    return false;
}

void dati_cam::Command7_Click()
{
    if (askSaveOnClose())
        unloadWindow();
}

void dati_cam::keyPressEvent(QKeyEvent *event)
{
    // Esc typed on a button or an option would otherwise close the window
    // the way QDialog does; the edit box and the grid handle their own Esc.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void dati_cam::reject()
{
    // Closed by its title bar (or any way but "C&lose"): unsaved edits get
    // the same question, never dropped without a word.
    if (hasUnsavedEdits() && !askSaveOnClose())
        return;
    unloadWindow();
}

void dati_cam::unloadWindow()
{
    if (isVisible())
        QDialog::reject();
    if (Windows::isLoaded<dati_cam>() && &Windows::get<dati_cam>() == this)
        Windows::unload<dati_cam>();
    else
        deleteLater();
}
