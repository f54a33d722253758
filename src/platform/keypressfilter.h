#pragma once
// Key filtering of text boxes: every typed character goes through the
// keypress filter before the box sees it. A refused key beeps and is eaten;
// in the decimal modes a "," goes in as ".". Date boxes take only Backspace,
// "/" and digits, number boxes only Backspace and digits; any other key is
// dropped there without a sound.
//
// The keys judged are those that type a character (control characters such
// as Enter included) and Backspace; moving keys, Delete and Tab pass
// untouched. The desktop's editing shortcuts (select all, copy, cut, undo,
// redo) pass too, so that selecting all and typing replaces the number
// instead of typing after it; a paste goes in only when every character
// of the clipboard would have passed, typed in its place.
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>

class QKeyEvent;
class QLineEdit;

class KeyPressFilter : public QObject {
    Q_OBJECT
public:
    enum class Kind { Filtered, Date, Digits };

    // The filter is owned by the box it is installed on.
    static KeyPressFilter *install(QLineEdit *box, const QString &mode, uint8_t I, uint8_t D);
    static KeyPressFilter *installDate(QLineEdit *box);
    static KeyPressFilter *installDigits(QLineEdit *box);

    Kind kind() const { return kind_; }
    QString mode() const { return mode_; }
    void setLimits(const QString &mode, uint8_t I, uint8_t D);

    // The character code a key event types (8 for Backspace), or -1 when
    // it types none and is not judged.
    static int characterOf(const QKeyEvent *event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    KeyPressFilter(QLineEdit *box, Kind kind);
    static bool isEditingShortcut(const QKeyEvent *event);
    // Whether the box takes the character `code` typed into `text` at
    // `caret`; the character it takes goes into *given.
    bool accepts(int code, const QString &text, int caret, int *given) const;
    bool pasteJudged();
    bool refusePaste();
    QLineEdit *box_;
    Kind kind_;
    QString mode_;
    uint8_t I_ = 0;
    uint8_t D_ = 0;
    bool reinjecting_ = false;
};
