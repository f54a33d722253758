#pragma once
// A list of text lines with one current line, as the archive window lists
// its zones, pipes and measurements.
//
// The lines are held as one list of texts, in Qt's model of a list of
// texts: a pipe may list tens of thousands of measurements, and filling the
// list hands them over whole, with no object made (or later destroyed) for
// each line.
//
// The operator moves the current line with the mouse and the keys of any
// list (arrows, Home, End, Page Up, Page Down, and typing the start of a
// line); one line at most is selected, the current one. The lines are all
// one height. Every change of the current line raises currentRowChanged,
// whoever made it, and a refill or clear that drops the current line
// raises it with -1: a list never keeps a current line that its lines no
// longer hold.
#include <QListView>
#include <QStringList>

class QStringListModel;

class ListControl : public QListView {
    Q_OBJECT
public:
    explicit ListControl(QWidget *parent = nullptr);
    ~ListControl() override;

    int count() const;
    // The text of a line; empty outside the list.
    QString text(int row) const;
    // Every line, in order.
    QStringList items() const;
    // The first line whose text is `text` in the given letter case rule,
    // -1 when none is.
    int findRow(const QString &text, Qt::CaseSensitivity cs = Qt::CaseSensitive) const;

    // Replaces every line at once; no line is current afterwards.
    void setItems(QStringList items);
    // Empties the list; no line is current afterwards.
    void clear();
    // Puts a line before `row` (at the end when row is the count or more,
    // at the start when it is negative); the current line stays the same
    // line, one row lower when it came after.
    void insertItem(int row, const QString &text);
    // Removes a line; outside the list, nothing.
    void removeItem(int row);

    // The current line, -1 when none is. Setting a row outside the list
    // leaves no line current.
    int currentRow() const;
    void setCurrentRow(int row);
    // The current line's text; empty when none is current.
    QString currentText() const;

    // Where a line lies in the viewport (empty when it is outside the list).
    QRect rowRect(int row) const;

signals:
    // The current line changed: its row, -1 when none is current.
    void currentRowChanged(int row);
    // A line was double-clicked; it is already the current line.
    void rowDoubleClicked(int row);

private:
    QStringListModel *rows_;
};
