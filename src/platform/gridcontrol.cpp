#include "platform/gridcontrol.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cmath>

namespace {

// Paints headings grey and places every text by its column's alignment, so
// that neither needs an item of its own in every cell.
class GridCellDelegate : public QStyledItemDelegate {
public:
    explicit GridCellDelegate(GridControl *grid) : QStyledItemDelegate(grid), grid_(grid) {}

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->displayAlignment = grid_->cellAlignment(index.row(), index.column());
        if (!index.data(Qt::BackgroundRole).isValid()
            && grid_->isFixedCell(index.row(), index.column()))
            option->backgroundBrush = GridControl::fixedBackColor();
    }

private:
    GridControl *grid_;
};

// Where section `index` starts when the sections before it lie end to end
// from 0, `size(i)` pixels each (the fixed rows or columns on their band).
template <typename Size>
int sectionStart(int index, Size size)
{
    int start = 0;
    for (int i = 0; i < index; ++i)
        start += size(i);
    return start;
}

// The section of the first `count` under `pos` along them, -1 past them.
template <typename Size>
int sectionAt(int pos, int count, Size size)
{
    for (int i = 0, end = 0; i < count; ++i) {
        end += size(i);
        if (pos < end)
            return i;
    }
    return -1;
}

// One step (or page) along rows or columns, kept within the cells that are
// not headings; a step that would leave them, or go backwards from a
// heading the program made current, does nothing.
int stepWithin(int current, int delta, int first, int last)
{
    if (delta == 0 || first > last)
        return current;
    const int target = std::clamp(current + delta, first, last);
    if ((delta > 0 && target < current) || (delta < 0 && target > current))
        return current;
    return target;
}

// The character code of a key that types a character, -1 for the others
// (arrows, function keys, Delete, Alt combinations).
int keyAscii(const QKeyEvent *event)
{
    if (event->modifiers() & Qt::AltModifier)
        return -1;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return -1;
    default:
        break;
    }
    const QString text = event->text();
    if (text.isEmpty())
        return -1;
    return text.at(0).unicode();
}

} // namespace

GridControl::GridControl(QWidget *parent) : QTableWidget(parent)
{
    setItemDelegate(new GridCellDelegate(this));
    // The windows edit through their own edit box, never in the cell.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Tab leaves the grid for the next control.
    setTabKeyNavigation(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // Headings are cells of the grid itself.
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setDefaultSectionSize(minRowPixels());
    // By the pixel, so that the bands of the fixed rows and columns, which
    // scroll along, cover exactly what lies under them.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

    topBand_ = makeBand();
    leftBand_ = makeBand();
    cornerBand_ = makeBand();
    ownConnections_ << connect(horizontalHeader(), &QHeaderView::sectionResized, this,
                               [this](int index, int, int size) {
                                   syncSection(Qt::Horizontal, index, size);
                               });
    ownConnections_ << connect(verticalHeader(), &QHeaderView::sectionResized, this,
                               [this](int index, int, int size) {
                                   syncSection(Qt::Vertical, index, size);
                               });
    // The heading band scrolls across with the data, the row-number band
    // down with it; a band whose range settles late catches up then.
    const auto followAcross = [this] {
        topBand_->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
    };
    const auto followDown = [this] {
        leftBand_->verticalScrollBar()->setValue(verticalScrollBar()->value());
    };
    ownConnections_
        << connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, followAcross)
        << connect(topBand_->horizontalScrollBar(), &QScrollBar::rangeChanged, this, followAcross)
        << connect(verticalScrollBar(), &QScrollBar::valueChanged, this, followDown)
        << connect(leftBand_->verticalScrollBar(), &QScrollBar::rangeChanged, this, followDown);

    // The table drops its current cell when its model is reset (its own
    // clear() does that) or its last row or column goes; the grid keeps its
    // cell for as long as the cell is there.
    const QAbstractItemModel *cells = model();
    ownConnections_
        << connect(cells, &QAbstractItemModel::modelReset, this, &GridControl::keepCurrent)
        << connect(cells, &QAbstractItemModel::rowsRemoved, this, &GridControl::keepCurrent)
        << connect(cells, &QAbstractItemModel::columnsRemoved, this, &GridControl::keepCurrent);

    setRows(2);
    setCols(2);
    moveTo(1, 1);
}

// The model, the headings and the scroll bars are destroyed after the grid's
// own part: the signals they send while they go must not reach it.
GridControl::~GridControl()
{
    for (const QMetaObject::Connection &c : std::as_const(ownConnections_))
        disconnect(c);
}

// --- counts ---------------------------------------------------------------

int GridControl::rows() const
{
    return rowCount();
}

void GridControl::setRows(int count)
{
    count = std::max(count, 0);
    const bool fewer = count < rowCount();
    if (count != rowCount()) {
        if (row_ >= count && count > 0)
            moveTo(count - 1, col_);
        setRowCount(count);
    }
    rowHeightTwips_.resize(count, -1);
    // The row numbers that went may have been the widest.
    if (fewer)
        for (int c = 0; c < fixedCols(); ++c)
            measureHeadings(c);
    if (row_ < 0 && count > 0 && cols() > 0)
        moveTo(std::min(fixedRows_, count - 1), std::min(fixedCols_, cols() - 1));
}

int GridControl::cols() const
{
    return columnCount();
}

void GridControl::setCols(int count)
{
    count = std::max(count, 0);
    if (count != columnCount()) {
        if (col_ >= count && count > 0)
            moveTo(row_, count - 1);
        setColumnCount(count);
    }
    colWidthTwips_.resize(count, -1);
    colAlignment_.resize(count, AlignGeneral);
    headingPixels_.resize(count, 0);
    applyWidth();
    if (col_ < 0 && count > 0 && rows() > 0)
        moveTo(std::min(fixedRows_, rows() - 1), std::min(fixedCols_, count - 1));
}

// The fixed counts are kept as set while the grid shrinks below them, so a
// grid emptied and filled again keeps its headings.
int GridControl::fixedRows() const
{
    return std::min(fixedRows_, rowCount());
}

int GridControl::fixedCols() const
{
    return std::min(fixedCols_, columnCount());
}

bool GridControl::isFixedCell(int row, int col) const
{
    return row < fixedRows_ || col < fixedCols_;
}

bool GridControl::contains(int row, int col) const
{
    return row >= 0 && row < rowCount() && col >= 0 && col < columnCount();
}

// --- current cell ---------------------------------------------------------

int GridControl::row() const
{
    return row_;
}

void GridControl::setRow(int row)
{
    if (row >= 0 && row < rowCount())
        moveTo(row, col_);
}

int GridControl::col() const
{
    return col_;
}

void GridControl::setCol(int col)
{
    if (col >= 0 && col < columnCount())
        moveTo(row_, col);
}

void GridControl::moveTo(int row, int col)
{
    if (!contains(row, col) || (row == row_ && col == col_))
        return;
    selectionModel()->setCurrentIndex(model()->index(row, col), QItemSelectionModel::NoUpdate);
}

// Every change of the view's current cell passes here, whether the
// operator, the program or the view itself made it. The view losing its
// cell is no move: keepCurrent decides once the model has settled.
void GridControl::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableWidget::currentChanged(current, previous);
    if (current.isValid())
        adopt(current.row(), current.column());
}

void GridControl::keepCurrent()
{
    if (!contains(row_, col_)) {
        adopt(-1, -1);
        return;
    }
    const QModelIndex index = model()->index(row_, col_);
    if (currentIndex() != index)
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    markCurrent();
}

void GridControl::adopt(int r, int c)
{
    if (r == row_ && c == col_)
        return;
    emit leaveCell();
    row_ = r;
    col_ = c;
    markCurrent();
    emit enterCell();
    emit rowColChange();
}

// The current cell stays marked while the focus is in the window's edit
// box; a heading made current is not marked.
void GridControl::markCurrent()
{
    if (contains(row_, col_) && !isFixedCell(row_, col_))
        selectionModel()->select(model()->index(row_, col_),
                                 QItemSelectionModel::ClearAndSelect);
    else
        selectionModel()->clearSelection();
}

void GridControl::moveBy(int rowStep, int colStep)
{
    if (row_ < 0 || col_ < 0)
        return;
    moveTo(stepWithin(row_, rowStep, fixedRows_, rowCount() - 1),
           stepWithin(col_, colStep, fixedCols_, columnCount() - 1));
}

void GridControl::moveDown()
{
    moveBy(1, 0);
}

void GridControl::moveRight()
{
    moveBy(0, 1);
}

void GridControl::moveLeft()
{
    moveBy(0, -1);
}

// --- texts ----------------------------------------------------------------

QTableWidgetItem *GridControl::cell(int row, int col)
{
    QTableWidgetItem *it = item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        setItem(row, col, it);
    }
    return it;
}

QString GridControl::textMatrix(int row, int col) const
{
    if (!contains(row, col))
        return QString();
    const QTableWidgetItem *it = item(row, col);
    return it ? it->text() : QString();
}

void GridControl::setTextMatrix(int row, int col, const QString &text)
{
    if (!contains(row, col))
        return;
    if (!isFixedCell(row, col)) {
        cell(row, col)->setText(text);
        return;
    }
    // A heading or a row number: its column takes the room of its widest.
    const int before = headingPixels(textMatrix(row, col));
    cell(row, col)->setText(text);
    const int now = headingPixels(text);
    if (col >= headingPixels_.size())
        headingPixels_.resize(columnCount(), 0);
    if (now > headingPixels_.at(col)) {
        headingPixels_[col] = now;
        applyColWidth(col);
    } else if (before == headingPixels_.at(col) && now < before) {
        measureHeadings(col);
    }
}

QString GridControl::text() const
{
    return textMatrix(row_, col_);
}

void GridControl::setText(const QString &text)
{
    setTextMatrix(row_, col_, text);
}

void GridControl::clearCells()
{
    // takeItem, not clearContents: the latter resets the model and with it
    // the current cell.
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (item(r, c))
                delete takeItem(r, c);
    measureAllHeadings();
}

// --- sizes ----------------------------------------------------------------

int GridControl::twipsToPixels(int twips, int dpi)
{
    return qRound(twips * double(dpi) / 1440.0);
}

int GridControl::pixelsToTwips(int pixels, int dpi)
{
    return dpi > 0 ? qRound(pixels * 1440.0 / dpi) : 0;
}

// A row never gets lower than a line of the grid's font, so its text stays
// readable whatever height the window asks for.
int GridControl::minRowPixels() const
{
    return fontMetrics().height() + 4;
}

int GridControl::colWidthTwips(int col) const
{
    if (col < 0 || col >= columnCount())
        return 0;
    if (col < colWidthTwips_.size() && colWidthTwips_.at(col) >= 0)
        return colWidthTwips_.at(col);
    return pixelsToTwips(columnWidth(col), logicalDpiX());
}

void GridControl::setColWidthTwips(int col, int twips)
{
    if (col < 0 || col >= columnCount() || twips < 0)
        return;
    if (colWidthTwips_.size() < columnCount())
        colWidthTwips_.resize(columnCount(), -1);
    colWidthTwips_[col] = twips;
    applyColWidth(col);
}

// The width a column was given, in pixels: its twips, or the grid's own
// width for a column given none.
int GridControl::designPixels(int col) const
{
    if (col < colWidthTwips_.size() && colWidthTwips_.at(col) >= 0)
        return twipsToPixels(colWidthTwips_.at(col), logicalDpiX());
    return horizontalHeader()->defaultSectionSize();
}

// A column is as wide as it was given, and never narrower than its
// headings need to show whole in the grid's font; a width of 0 hides it.
void GridControl::applyColWidth(int col)
{
    const bool given = col < colWidthTwips_.size() && colWidthTwips_.at(col) >= 0;
    const int headings = col < headingPixels_.size() ? headingPixels_.at(col) : 0;
    if (given && colWidthTwips_.at(col) == 0)
        setColumnWidth(col, 0);
    else if (given || headings > 0)
        setColumnWidth(col, std::max(designPixels(col), headings));
    applyWidth();
}

// The room a heading or row number needs: its text, the margins the cell
// keeps each side of it, and the grid line.
int GridControl::headingPixels(const QString &text) const
{
    if (text.isEmpty())
        return 0;
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    // To the pixel above: a text a fraction of a pixel too wide is cut.
    const int advance = int(std::ceil(QFontMetricsF(font()).horizontalAdvance(text)));
    return advance + 2 * margin + (showGrid() ? 1 : 0);
}

void GridControl::measureHeadings(int col)
{
    if (col < 0 || col >= columnCount())
        return;
    if (headingPixels_.size() < columnCount())
        headingPixels_.resize(columnCount(), 0);
    const int lastRow = col < fixedCols() ? rowCount() : fixedRows();
    int widest = 0;
    for (int r = 0; r < lastRow; ++r)
        widest = std::max(widest, headingPixels(textMatrix(r, col)));
    headingPixels_[col] = widest;
    applyColWidth(col);
}

void GridControl::measureAllHeadings()
{
    for (int c = 0; c < columnCount(); ++c)
        measureHeadings(c);
}

int GridControl::rowHeightTwips(int row) const
{
    if (row < 0 || row >= rowCount())
        return 0;
    if (row < rowHeightTwips_.size() && rowHeightTwips_.at(row) >= 0)
        return rowHeightTwips_.at(row);
    return pixelsToTwips(rowHeight(row), logicalDpiY());
}

void GridControl::setRowHeightTwips(int row, int twips)
{
    if (row < 0 || row >= rowCount() || twips < 0)
        return;
    if (rowHeightTwips_.size() < rowCount())
        rowHeightTwips_.resize(rowCount(), -1);
    rowHeightTwips_[row] = twips;
    applyRowHeight(row);
}

void GridControl::applyRowHeight(int row)
{
    if (row >= rowHeightTwips_.size() || rowHeightTwips_.at(row) < 0)
        return;
    const int twips = rowHeightTwips_.at(row);
    // Height 0 hides the row; any other height is at least a line of text.
    const int pixels = twips == 0
                           ? 0
                           : std::max(twipsToPixels(twips, logicalDpiY()), minRowPixels());
    setRowHeight(row, pixels);
}

int GridControl::widthTwips() const
{
    return widthTwips_ >= 0 ? widthTwips_ : pixelsToTwips(width(), logicalDpiX());
}

void GridControl::setWidthTwips(int twips)
{
    if (twips < 0)
        return;
    widthTwips_ = twips;
    applyWidth();
}

// The control is as wide as it was given, and wider by as much as its
// columns had to widen for their headings: the columns it was laid out to
// show stay in view.
void GridControl::applyWidth()
{
    if (widthTwips_ < 0)
        return;
    int wider = 0;
    for (int c = 0; c < columnCount(); ++c)
        if (!isColumnHidden(c))
            wider += std::max(0, columnWidth(c) - designPixels(c));
    setFixedWidth(twipsToPixels(widthTwips_, logicalDpiX()) + wider);
}

void GridControl::changeEvent(QEvent *event)
{
    QTableWidget::changeEvent(event);
    // The bands are made after the first events the table gets.
    if ((event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) && topBand_) {
        verticalHeader()->setDefaultSectionSize(minRowPixels());
        for (int r = 0; r < rowCount(); ++r)
            applyRowHeight(r);
        for (QTableView *band : {topBand_, leftBand_, cornerBand_})
            band->setFont(font());
        measureAllHeadings();
        syncAllSections();
    }
}

// --- fixed rows and columns in view ---------------------------------------

QTableView *GridControl::makeBand()
{
    auto *band = new QTableView(this);
    band->setModel(model());
    band->setItemDelegate(new GridCellDelegate(this));
    band->setFocusPolicy(Qt::NoFocus);
    band->setEditTriggers(QAbstractItemView::NoEditTriggers);
    band->setSelectionMode(QAbstractItemView::NoSelection);
    band->setTabKeyNavigation(false);
    band->setWordWrap(false);
    band->setCornerButtonEnabled(false);
    band->setFrameShape(QFrame::NoFrame);
    band->horizontalHeader()->hide();
    band->verticalHeader()->hide();
    band->horizontalHeader()->setMinimumSectionSize(0);
    band->verticalHeader()->setMinimumSectionSize(0);
    band->horizontalHeader()->setDefaultSectionSize(horizontalHeader()->defaultSectionSize());
    band->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    band->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    band->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    band->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    band->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The mouse reaches the grid under the band, which knows the cell.
    band->setAttribute(Qt::WA_TransparentForMouseEvents);
    band->viewport()->setAttribute(Qt::WA_TransparentForMouseEvents);
    band->hide();
    return band;
}

void GridControl::syncSection(Qt::Orientation orientation, int index, int pixels)
{
    for (QTableView *band : {topBand_, leftBand_, cornerBand_}) {
        if (orientation == Qt::Horizontal)
            band->setColumnWidth(index, pixels);
        else
            band->setRowHeight(index, pixels);
    }
    if ((orientation == Qt::Horizontal && index < fixedCols())
        || (orientation == Qt::Vertical && index < fixedRows()))
        layoutBands();
}

void GridControl::syncAllSections()
{
    for (QTableView *band : {topBand_, leftBand_, cornerBand_}) {
        band->horizontalHeader()->setDefaultSectionSize(horizontalHeader()->defaultSectionSize());
        band->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
        for (int c = 0; c < columnCount(); ++c)
            band->setColumnWidth(c, columnWidth(c));
        for (int r = 0; r < rowCount(); ++r)
            band->setRowHeight(r, rowHeight(r));
    }
    layoutBands();
}

int GridControl::frozenHeight() const
{
    return sectionStart(fixedRows(), [this](int i) { return rowHeight(i); });
}

int GridControl::frozenWidth() const
{
    return sectionStart(fixedCols(), [this](int i) { return columnWidth(i); });
}

void GridControl::updateGeometries()
{
    QTableWidget::updateGeometries();
    layoutBands();
}

// The bands lie over the viewport's top and left edges: the heading band
// as wide as the viewport, the row-number band as high, the corner over
// both.
void GridControl::layoutBands()
{
    if (!topBand_ || !leftBand_ || !cornerBand_)
        return;
    const QRect area = viewport()->geometry();
    const int high = std::min(frozenHeight(), area.height());
    const int wide = std::min(frozenWidth(), area.width());
    topBand_->setGeometry(area.x(), area.y(), area.width(), high);
    leftBand_->setGeometry(area.x(), area.y(), wide, area.height());
    cornerBand_->setGeometry(area.x(), area.y(), wide, high);
    topBand_->setVisible(high > 0);
    leftBand_->setVisible(wide > 0);
    cornerBand_->setVisible(high > 0 && wide > 0);
    cornerBand_->raise();
    topBand_->setShowGrid(showGrid());
    leftBand_->setShowGrid(showGrid());
    cornerBand_->setShowGrid(showGrid());
    topBand_->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
    leftBand_->verticalScrollBar()->setValue(verticalScrollBar()->value());
    for (QTableView *band : {topBand_, leftBand_, cornerBand_})
        band->viewport()->update();
}

QModelIndex GridControl::indexAt(const QPoint &pos) const
{
    // Over a band the fixed cell it shows, whatever lies scrolled under it.
    const auto height = [this](int i) { return rowHeight(i); };
    const auto width = [this](int i) { return columnWidth(i); };
    const int r = pos.y() >= 0 && pos.y() < frozenHeight() ? sectionAt(pos.y(), fixedRows(), height)
                                                           : rowAt(pos.y());
    const int c = pos.x() >= 0 && pos.x() < frozenWidth() ? sectionAt(pos.x(), fixedCols(), width)
                                                          : columnAt(pos.x());
    if (r < 0 || c < 0)
        return QModelIndex();
    return model()->index(r, c);
}

void GridControl::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    QTableWidget::scrollTo(index, hint);
    if (!index.isValid())
        return;
    // A data cell that came to rest under a band is moved clear of it.
    const int r = index.row();
    const int c = index.column();
    if (r >= fixedRows()) {
        const int top = rowViewportPosition(r);
        if (top < frozenHeight())
            verticalScrollBar()->setValue(verticalScrollBar()->value() - (frozenHeight() - top));
    }
    if (c >= fixedCols()) {
        const int left = columnViewportPosition(c);
        if (left < frozenWidth())
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() - (frozenWidth() - left));
    }
}

// --- alignment and colours ------------------------------------------------

int GridControl::colAlignment(int col) const
{
    if (col < 0 || col >= colAlignment_.size())
        return AlignGeneral;
    return colAlignment_.at(col);
}

void GridControl::setColAlignment(int col, int alignment)
{
    if (col < 0 || col >= columnCount() || alignment < AlignLeftTop || alignment > AlignGeneral)
        return;
    if (colAlignment_.size() < columnCount())
        colAlignment_.resize(columnCount(), AlignGeneral);
    colAlignment_[col] = alignment;
    viewport()->update();
    for (QTableView *band : {topBand_, leftBand_, cornerBand_})
        band->viewport()->update();
}

Qt::Alignment GridControl::cellAlignment(int row, int col) const
{
    const int alignment = colAlignment(col);
    if (alignment == AlignGeneral) {
        bool number = false;
        textMatrix(row, col).trimmed().toDouble(&number);
        return (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }
    // The values run left, centre, right, each top, centre, bottom.
    static constexpr Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter,
                                                   Qt::AlignRight};
    static constexpr Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter,
                                                 Qt::AlignBottom};
    return horizontal[alignment / 3] | vertical[alignment % 3];
}

QColor GridControl::fixedBackColor()
{
    return QColor(224, 224, 224);
}

QColor GridControl::cellBackColor(int row, int col) const
{
    if (!contains(row, col))
        return QColor();
    const QTableWidgetItem *it = item(row, col);
    if (it && it->data(Qt::BackgroundRole).isValid())
        return it->background().color();
    return isFixedCell(row, col) ? fixedBackColor() : palette().color(QPalette::Base);
}

void GridControl::setCellBackColor(int row, int col, const QColor &color)
{
    if (!contains(row, col))
        return;
    // An invalid colour gives the cell back the grid's own colour.
    if (color.isValid())
        cell(row, col)->setBackground(color);
    else if (QTableWidgetItem *it = item(row, col))
        it->setData(Qt::BackgroundRole, QVariant());
}

QColor GridControl::cellForeColor(int row, int col) const
{
    if (!contains(row, col))
        return QColor();
    const QTableWidgetItem *it = item(row, col);
    if (it && it->data(Qt::ForegroundRole).isValid())
        return it->foreground().color();
    return palette().color(QPalette::Text);
}

void GridControl::setCellForeColor(int row, int col, const QColor &color)
{
    if (!contains(row, col))
        return;
    if (color.isValid())
        cell(row, col)->setForeground(color);
    else if (QTableWidgetItem *it = item(row, col))
        it->setData(Qt::ForegroundRole, QVariant());
}

QColor GridControl::cellBackColor() const
{
    return cellBackColor(row_, col_);
}

void GridControl::setCellBackColor(const QColor &color)
{
    setCellBackColor(row_, col_, color);
}

QColor GridControl::cellForeColor() const
{
    return cellForeColor(row_, col_);
}

void GridControl::setCellForeColor(const QColor &color)
{
    setCellForeColor(row_, col_, color);
}

// --- keyboard -------------------------------------------------------------

int GridControl::pageRows() const
{
    const int rowPixels = row_ >= 0 ? rowHeight(row_) : minRowPixels();
    return std::max(1, viewport()->height() / std::max(1, rowPixels) - 1);
}

void GridControl::keyPressEvent(QKeyEvent *event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Up:
        moveBy(-1, 0);
        break;
    case Qt::Key_Down:
        moveBy(1, 0);
        break;
    case Qt::Key_Left:
        moveBy(0, -1);
        break;
    case Qt::Key_Right:
        moveBy(0, 1);
        break;
    case Qt::Key_PageUp:
        moveBy(-pageRows(), 0);
        break;
    case Qt::Key_PageDown:
        moveBy(pageRows(), 0);
        break;
    case Qt::Key_Home:
        moveBy(ctrl ? -rowCount() : 0, -columnCount());
        break;
    case Qt::Key_End:
        moveBy(ctrl ? rowCount() : 0, columnCount());
        break;
    default: {
        int code = keyAscii(event);
        if (code < 0) {
            event->ignore();
            return;
        }
        // The window decides what the key does; the grid itself types
        // nothing into a cell.
        emit keyPress(code);
        break;
    }
    }
    event->accept();
}

// --- mouse ----------------------------------------------------------------

void GridControl::recordMouse(const QPoint &pos)
{
    const QModelIndex index = indexAt(pos);
    mouseRow_ = index.isValid() ? index.row() : -1;
    mouseCol_ = index.isValid() ? index.column() : -1;
}

// A click on a data cell makes it current. A click on a heading picks its
// column (or row): the current cell becomes the first data cell of it.
void GridControl::moveToClicked(const QPoint &pos)
{
    const QModelIndex index = indexAt(pos);
    if (!index.isValid())
        return;
    int r = index.row();
    int c = index.column();
    if (r < fixedRows_)
        r = fixedRows_;
    if (c < fixedCols_)
        c = fixedCols_;
    if (r < rowCount() && c < columnCount())
        moveTo(r, c);
}

void GridControl::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    recordMouse(pos);
    if (event->button() == Qt::LeftButton) {
        moveToClicked(pos);
        pressed_ = true;
    }
    event->accept();
}

void GridControl::mouseMoveEvent(QMouseEvent *event)
{
    // No drag selection: the grid has one current cell and nothing more.
    event->accept();
}

void GridControl::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && pressed_) {
        pressed_ = false;
        emit click();
    }
    event->accept();
}

void GridControl::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    recordMouse(pos);
    if (event->button() == Qt::LeftButton) {
        moveToClicked(pos);
        // The release that ends a double click is not one more click.
        pressed_ = false;
        emit dblClick();
    }
    event->accept();
}

int GridControl::mouseRow() const
{
    return mouseRow_;
}

int GridControl::mouseCol() const
{
    return mouseCol_;
}

QRect GridControl::cellRect(int row, int col) const
{
    if (!contains(row, col))
        return QRect();
    QRect rect = visualRect(model()->index(row, col));
    // A fixed cell is seen on its band, at the viewport's edge.
    if (row < fixedRows())
        rect.moveTop(sectionStart(row, [this](int i) { return rowHeight(i); }));
    if (col < fixedCols())
        rect.moveLeft(sectionStart(col, [this](int i) { return columnWidth(i); }));
    return rect;
}
