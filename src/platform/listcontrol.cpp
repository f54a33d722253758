#include "platform/listcontrol.h"

#include <QItemSelectionModel>
#include <QStringListModel>

#include <algorithm>

ListControl::ListControl(QWidget *parent) : QListView(parent), rows_(new QStringListModel(this))
{
    setModel(rows_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The lines are shown and chosen, never edited in place: the model
    // would take an edit, and a double-click is the archive's delete.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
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
    return rows_->rowCount();
}

QString ListControl::text(int row) const
{
    return rows_->stringList().value(row);
}

QStringList ListControl::items() const
{
    return rows_->stringList();
}

int ListControl::findRow(const QString &text, Qt::CaseSensitivity cs) const
{
    const QStringList lines = rows_->stringList();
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
    rows_->setStringList(items);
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
    row = std::clamp(row, 0, count());
    rows_->insertRows(row, 1);
    rows_->setData(rows_->index(row), text);
}

void ListControl::removeItem(int row)
{
    if (row >= 0 && row < count())
        rows_->removeRows(row, 1);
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
