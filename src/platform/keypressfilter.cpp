#include "platform/keypressfilter.h"

#include "common/filtratasto.h"
#include "platform/msgbox.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>

KeyPressFilter::KeyPressFilter(QLineEdit *box, Kind kind) : QObject(box), box_(box), kind_(kind)
{
    box->installEventFilter(this);
}

KeyPressFilter *KeyPressFilter::install(QLineEdit *box, const QString &mode, uint8_t I, uint8_t D)
{
    auto *f = new KeyPressFilter(box, Kind::Filtered);
    f->setLimits(mode, I, D);
    return f;
}

KeyPressFilter *KeyPressFilter::installDate(QLineEdit *box)
{
    return new KeyPressFilter(box, Kind::Date);
}

KeyPressFilter *KeyPressFilter::installDigits(QLineEdit *box)
{
    return new KeyPressFilter(box, Kind::Digits);
}

void KeyPressFilter::setLimits(const QString &mode, uint8_t I, uint8_t D)
{
    mode_ = mode;
    I_ = I;
    D_ = D;
}

int KeyPressFilter::characterOf(const QKeyEvent *event)
{
    if (event->key() == Qt::Key_Backspace)
        return 8;
    const QString text = event->text();
    if (text.isEmpty())
        return -1;
    const char16_t c = text.at(0).unicode();
    // Tab moves the focus and never reaches a box's key handler; Delete
    // types nothing.
    if (c == '\t' || c == 127 || event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab
        || event->key() == Qt::Key_Delete)
        return -1;
    return c;
}

bool KeyPressFilter::isEditingShortcut(const QKeyEvent *event)
{
    for (const QKeySequence::StandardKey k : {QKeySequence::SelectAll, QKeySequence::Copy,
                                               QKeySequence::Cut, QKeySequence::Undo,
                                               QKeySequence::Redo})
        if (event->matches(k))
            return true;
    return false;
}

bool KeyPressFilter::accepts(int code, const QString &text, int caret, int *given) const
{
    switch (kind_) {
    case Kind::Date:
        *given = code;
        return code == 8 || (code >= 47 && code <= 57);
    case Kind::Digits:
        *given = code;
        return code == 8 || (code >= 48 && code <= 57);
    case Kind::Filtered:
        break;
    }
    int key = code;
    const KeyFilterResult r = FiltraTasto(key, text, mode_, I_, D_, caret);
    *given = key;
    return r.verdict == KeyVerdict::Accepted && key != 0;
}

bool KeyPressFilter::refusePaste()
{
    // As a refused key: the numeric boxes beep, the date and number boxes
    // drop it without a sound.
    if (kind_ == Kind::Filtered)
        beep();
    return true;
}

bool KeyPressFilter::pasteJudged()
{
    // The clipboard goes in as if its characters were typed one by one over
    // the selection: all of them pass the filter, or none goes in.
    if (box_->isReadOnly())
        return false;
    const QString clip = QGuiApplication::clipboard()->text();
    const int start = box_->hasSelectedText() ? box_->selectionStart() : box_->cursorPosition();
    QString text = box_->text();
    if (box_->hasSelectedText())
        text.remove(start, box_->selectedText().size());
    QString typed;
    int caret = start;
    for (const QChar c : clip) {
        int given = 0;
        if (!accepts(c.unicode(), text, caret, &given) || given == 8)
            return refusePaste();
        text.insert(caret++, QChar(char16_t(given)));
        typed += QChar(char16_t(given));
    }
    if (text.size() > box_->maxLength())
        return refusePaste();
    box_->insert(typed);
    return true;
}

bool KeyPressFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != box_ || event->type() != QEvent::KeyPress || reinjecting_)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    // Selecting, copying, cutting and undoing type nothing that the box
    // could not hold; they work as in every other box of the desktop.
    if (isEditingShortcut(key))
        return false;
    if (key->matches(QKeySequence::Paste))
        return pasteJudged();
    const int original = characterOf(key);
    if (original < 0)
        return false;

    switch (kind_) {
    case Kind::Date:
        return !(original == 8 || (original >= 47 && original <= 57));
    case Kind::Digits:
        return !(original == 8 || (original >= 48 && original <= 57));
    case Kind::Filtered:
        break;
    }

    int code = original;
    const int caret = box_->hasSelectedText() ? box_->selectionStart() : box_->cursorPosition();
    const KeyFilterResult r = FiltraTasto(code, box_->text(), mode_, I_, D_, caret);
    if (r.verdict == KeyVerdict::BadParameters) {
        // A programming slip, not the operator's: say so and let the key be.
        MsgBox(QStringLiteral("Error in parameters !"), vb::vbCritical | vb::vbOKOnly);
        return false;
    }
    if (r.verdict == KeyVerdict::Refused || code == 0) {
        beep();
        return true;
    }
    if (code != original) {
        // The filter changed the key (a "," typed in a decimal mode): the box
        // receives the key the filter gave.
        const QString text{QChar(char16_t(code))};
        QKeyEvent replaced(QEvent::KeyPress, code == '.' ? Qt::Key_Period : 0, key->modifiers(),
                           text, key->isAutoRepeat(), ushort(key->count()));
        reinjecting_ = true;
        QCoreApplication::sendEvent(box_, &replaced);
        reinjecting_ = false;
        return true;
    }
    return false;
}
