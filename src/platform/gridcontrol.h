#pragma once
// The flexible grid of the data, result tables and conversion windows.
//
// The windows address every cell by row and column, heading cells
// included: row 0 and column 0 are the fixed (heading) row and column and
// are real cells of the grid, shown grey, so textMatrix(0, c) reads and
// writes a column heading. The grid has a current cell (row(), col()) that
// the operator moves with the mouse and the arrow keys and the program moves
// by setting it; every change of it raises leaveCell, enterCell and
// rowColChange, whoever made it.
//
// The grid never edits a cell in place: a character key typed on it is
// handed to the window through keyPress, and the window edits the current
// cell through its own edit box.
//
// The fixed rows and columns stay in view, as a grid's headings do: while
// the data scrolls, the heading row keeps naming the columns under it and
// the row-number column the rows beside it. They are drawn by three views
// of the same cells laid over the grid's edges (the heading band, the
// row-number band and their corner), which scroll with the data along
// their length only; the mouse goes through them to the grid.
//
// Sizes are in twips (1/1440 inch), as the windows lay their grids out;
// they are kept as given and turned into pixels at the screen's resolution,
// never smaller than a line of the grid's font. A column is never narrower
// than its headings (and row numbers) need to show whole in the grid's
// font, and a control given a width grows by as much as its columns did:
// a font wider than the one the twips were chosen for cuts no heading.
#include <QColor>
#include <QList>
#include <QTableWidget>

class GridControl : public QTableWidget {
    Q_OBJECT
public:
    // Alignment of a column's text, numbered as the windows set it.
    enum ColAlignment {
        AlignLeftTop = 0,
        AlignLeftCenter = 1,
        AlignLeftBottom = 2,
        AlignCenterTop = 3,
        AlignCenterCenter = 4,
        AlignCenterBottom = 5,
        AlignRightTop = 6,
        AlignRightCenter = 7,
        AlignRightBottom = 8,
        AlignGeneral = 9, // text at the left, numbers at the right, centred vertically
    };
    Q_ENUM(ColAlignment)

    // Two rows, two columns, one fixed row and one fixed column; the
    // current cell is row 1, column 1.
    explicit GridControl(QWidget *parent = nullptr);
    ~GridControl() override;

    // Row and column counts, fixed ones included. Shrinking the grid under
    // the current cell moves it to the last remaining row or column.
    int rows() const;
    void setRows(int count);
    int cols() const;
    void setCols(int count);
    // The leading row and column that are headings (never more than the
    // counts; a grid that shrinks below them and grows again keeps them).
    int fixedRows() const;
    int fixedCols() const;
    bool isFixedCell(int row, int col) const;

    // The current cell; -1 while the grid has no cell. Setting a row or
    // column outside the grid is ignored. The program may make a heading
    // cell current; the operator cannot.
    using QTableWidget::row;
    int row() const;
    void setRow(int row);
    int col() const;
    void setCol(int col);

    // Text of any cell, and of the current cell. Outside the grid a read
    // gives an empty text and a write is ignored.
    QString textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString &text);
    QString text() const;
    void setText(const QString &text);
    // Empties every cell, headings included, and drops cell colours; keeps
    // the counts, sizes, alignments and the current cell.
    void clearCells();

    // Sizes in twips. Reading a size never set gives the grid's own size.
    int colWidthTwips(int col) const;
    void setColWidthTwips(int col, int twips);
    int rowHeightTwips(int row) const;
    void setRowHeightTwips(int row, int twips);
    int widthTwips() const;
    void setWidthTwips(int twips); // the control's own width
    // The pixels a column needs to show a heading whole: its text in the
    // grid's font, the margins a cell keeps and the grid line.
    int headingPixels(const QString &text) const;

    // A column's alignment (ColAlignment), AlignGeneral until set. It holds
    // for the column's heading cells too.
    int colAlignment(int col) const;
    void setColAlignment(int col, int alignment);
    // Where a cell's text is drawn, from its column's alignment.
    Qt::Alignment cellAlignment(int row, int col) const;

    // Colours of the current cell, and of any cell. A cell never painted
    // reads as the grid's colour: grey for headings, the base colour
    // (white) for the others.
    QColor cellBackColor() const;
    void setCellBackColor(const QColor &color);
    QColor cellForeColor() const;
    void setCellForeColor(const QColor &color);
    QColor cellBackColor(int row, int col) const;
    void setCellBackColor(int row, int col, const QColor &color);
    QColor cellForeColor(int row, int col) const;
    void setCellForeColor(int row, int col, const QColor &color);
    static QColor fixedBackColor();

    // Move the current cell as the arrow keys do: one step, within the cells
    // that are not headings, and nothing at the grid's edge. They stand for
    // the keystrokes the windows send to their own grid ("{DOWN}",
    // "{RIGHT}"); the move and its events happen at once.
    void moveDown();
    void moveRight();
    void moveLeft();

    // The cell under the mouse at the last press or double click, -1 when
    // it was outside every cell.
    int mouseRow() const;
    int mouseCol() const;
    // Where a cell lies, in viewport coordinates (empty when hidden or
    // outside the grid). A fixed cell lies where it is seen: at the
    // viewport's edge, whatever the scrolling.
    QRect cellRect(int row, int col) const;
    // The cell shown at a point of the viewport, fixed cells at the edges
    // included.
    QModelIndex indexAt(const QPoint &pos) const override;
    // Makes a cell wholly visible, clear of the fixed rows and columns.
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

    static int twipsToPixels(int twips, int dpi);
    static int pixelsToTwips(int pixels, int dpi);

signals:
    // A character key (Enter 13, Esc 27 and Backspace 8 included) typed
    // while the grid has the focus, with its character code. The grid does
    // nothing else with it; a handler may change the code or set it to 0.
    // Connect directly: the code is passed by reference.
    void keyPress(int &keyAscii);
    // Mouse button pressed and released on the grid.
    void click();
    // Double click on the grid; the clicked cell is already current.
    void dblClick();
    // The current cell is about to change: row() and col() still give the
    // old cell.
    void leaveCell();
    // The current cell has changed: row() and col() give the new cell.
    void enterCell();
    void rowColChange();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void changeEvent(QEvent *event) override;
    void updateGeometries() override;

private:
    void moveTo(int row, int col);
    void adopt(int row, int col);
    void keepCurrent();
    void markCurrent();
    void moveBy(int rowStep, int colStep);
    void moveToClicked(const QPoint &pos);
    void recordMouse(const QPoint &pos);
    QTableWidgetItem *cell(int row, int col);
    bool contains(int row, int col) const;
    void applyColWidth(int col);
    int designPixels(int col) const;
    void measureHeadings(int col);
    void measureAllHeadings();
    void applyWidth();
    void applyRowHeight(int row);
    int minRowPixels() const;
    int pageRows() const;
    // The bands of the fixed rows and columns.
    QTableView *makeBand();
    void layoutBands();
    void syncSection(Qt::Orientation orientation, int index, int pixels);
    void syncAllSections();
    int frozenHeight() const;
    int frozenWidth() const;

    QTableView *topBand_ = nullptr;    // fixed rows, scrolled across with the data
    QTableView *leftBand_ = nullptr;   // fixed columns, scrolled down with the data
    QTableView *cornerBand_ = nullptr; // fixed rows of the fixed columns
    int row_ = -1;
    int col_ = -1;
    int fixedRows_ = 1;
    int fixedCols_ = 1;
    int mouseRow_ = -1;
    int mouseCol_ = -1;
    bool pressed_ = false;
    int widthTwips_ = -1;
    QList<int> colWidthTwips_;  // -1: the grid's default
    QList<int> rowHeightTwips_; // -1: the grid's default
    QList<int> colAlignment_;
    QList<int> headingPixels_;  // the widest heading of each column, 0: none
    // The grid's handlers of its parts' signals, cut when it is destroyed.
    QList<QMetaObject::Connection> ownConnections_;
};
