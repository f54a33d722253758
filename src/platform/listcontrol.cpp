#include "platform/listcontrol.h"

#include <QAbstractListModel>
#include <QItemSelectionModel>

#include <algorithm>
#include <utility>

// The lines of a list control as one list of texts. They are shown and
// selected, never edited in place.
class ListControlRows : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    const QStringList &lines() const { return lines_; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(lines_.size());
    }

    // The view asks for every line's index as it lays the lines out: the
    // answer is made here at once, without asking the counts back.
    QModelIndex index(int row, int column = 0, const QModelIndex &parent = QModelIndex()) const override
    {
        if (row < 0 || row >= lines_.size() || column != 0 || parent.isValid())
            return QModelIndex();
        return createIndex(row, column);
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!holds(index) || (role != Qt::DisplayRole && role != Qt::EditRole))
            return QVariant();
        return lines_.at(index.row());
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        if (!holds(index))
            return Qt::NoItemFlags;
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    }

    void replace(QStringList lines)
    {
        beginResetModel();
        lines_ = std::move(lines);
        endResetModel();
    }

    void insert(int row, const QString &text)
    {
        row = std::clamp(row, 0, int(lines_.size()));
        beginInsertRows(QModelIndex(), row, row);
        lines_.insert(row, text);
        endInsertRows();
    }

    void remove(int row)
    {
        if (row < 0 || row >= lines_.size())
            return;
        beginRemoveRows(QModelIndex(), row, row);
        lines_.removeAt(row);
        endRemoveRows();
    }

private:
    bool holds(const QModelIndex &index) const
    {
        return index.isValid() && index.model() == this && !index.parent().isValid()
               && index.column() == 0 && index.row() < lines_.size();
    }

    QStringList lines_;
};

ListControl::ListControl(QWidget *parent) : QListView(parent), rows_(new ListControlRows(this))
{
    setModel(rows_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Every line is one line of text in the list's font: rows of one
    // height spare the list from measuring each of many thousands.
    setUniformItemSizes(true);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { emit currentRowChanged(current.row()); });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            emit rowDoubleClicked(index.row());
    });
}

ListControl::~ListControl() = default;

int ListControl::count() const
{
    return int(rows_->lines().size());
}

QString ListControl::text(int row) const
{
    return rows_->lines().value(row);
}

QStringList ListControl::items() const
{
    return rows_->lines();
}

int ListControl::findRow(const QString &text, Qt::CaseSensitivity cs) const
{
    const QStringList &lines = rows_->lines();
    for (int i = 0; i < lines.size(); ++i)
        if (lines.at(i).compare(text, cs) == 0)
            return i;
    return -1;
}

void ListControl::setItems(QStringList items)
{
    // The current line is let go first, with its signal, while the lines
    // it stood among are still there; the reset that follows drops every
    // selection without one.
    selectionModel()->clear();
    rows_->replace(std::move(items));
    // Laid out now, while no index of the new lines is kept anywhere: the
    // layout asks of every line whether it is hidden, which is a lookup
    // among the kept indexes once a line is current.
    executeDelayedItemsLayout();
}

void ListControl::clear()
{
    setItems(QStringList());
}

void ListControl::insertItem(int row, const QString &text)
{
    rows_->insert(row, text);
}

void ListControl::removeItem(int row)
{
    rows_->remove(row);
}

int ListControl::currentRow() const
{
    return currentIndex().row();
}

void ListControl::setCurrentRow(int row)
{
    // The current line is the selected one; a row outside the list
    // (-1 included) leaves none.
    selectionModel()->setCurrentIndex(rows_->index(row), QItemSelectionModel::ClearAndSelect);
}

QString ListControl::currentText() const
{
    return text(currentRow());
}

QRect ListControl::rowRect(int row) const
{
    return visualRect(rows_->index(row));
}
