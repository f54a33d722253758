// Speed of the list control with 32,000 lines, a pipe's most surveys (and
// with 2,000): filling it, a click on a line, and the keys End then Home,
// each painted as the screen shows it. The list control as the program has
// it, beside the same list view over a model written by hand for one list
// of texts (the one the control had before it took Qt's), so that the
// figures say what a model of our own would spare the operator. Each figure
// is printed with the machine's load average, since other work on the
// machine moves it.
// Run by hand:
//   cmake --build <build> --target bench_listcontrol
//   QT_QPA_PLATFORM=offscreen <build>/tests/platform/bench_listcontrol
#include "testmain.h"

#include "platform/listcontrol.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QFile>
#include <QItemSelectionModel>
#include <QListView>
#include <QTest>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// The lines of a list as one list of texts, shown and selected, never
// edited: no more than a list view asks of its model.
class HandMadeRows : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(lines_.size());
    }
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

private:
    bool holds(const QModelIndex &index) const
    {
        return index.isValid() && index.model() == this && !index.parent().isValid()
               && index.column() == 0 && index.row() < lines_.size();
    }

    QStringList lines_;
};

// The list view over the hand-made model, set up and filled as the list
// control sets itself up and fills itself.
class HandMadeList : public QListView {
public:
    HandMadeList() : rows_(new HandMadeRows(this))
    {
        setModel(rows_);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setUniformItemSizes(true);
    }
    void setItems(QStringList items)
    {
        selectionModel()->clear();
        rows_->replace(std::move(items));
        executeDelayedItemsLayout();
    }
    void setCurrentRow(int row)
    {
        selectionModel()->setCurrentIndex(rows_->index(row), QItemSelectionModel::ClearAndSelect);
    }
    QRect rowRect(int row) const { return visualRect(rows_->index(row)); }
    int currentRow() const { return currentIndex().row(); }

private:
    HandMadeRows *rows_;
};

QStringList surveys(int count)
{
    QStringList lines;
    lines.reserve(count);
    for (int n = 0; n < count; ++n)
        lines << QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'));
    return lines;
}

void printLoad()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (f.open(QIODevice::ReadOnly))
        qInfo("load average: %s", f.readLine().trimmed().constData());
}

// A list as the archive window shows one: on the screen, active, as tall
// as the window's lists.
template <class List>
std::unique_ptr<List> shownList(const QStringList &lines)
{
    auto list = std::make_unique<List>();
    list->resize(180, 260);
    list->show();
    QApplication::setActiveWindow(list.get());
    list->activateWindow();
    if (!QTest::qWaitForWindowActive(list.get()))
        qFatal("the list did not come on show");
    list->setItems(lines);
    list->setCurrentRow(0);
    list->viewport()->repaint();
    return list;
}

template <class List>
void filling(const QStringList &lines)
{
    const auto list = shownList<List>(lines);
    QBENCHMARK {
        list->setItems(lines);
        list->setCurrentRow(0);
        list->viewport()->repaint();
    }
    QCOMPARE(list->currentRow(), 0);
    printLoad();
}

template <class List>
void clicking(const QStringList &lines)
{
    const auto list = shownList<List>(lines);
    const QPoint third = list->rowRect(2).center();
    const QPoint fifth = list->rowRect(4).center();
    QBENCHMARK {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third);
        list->viewport()->repaint();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, fifth);
        list->viewport()->repaint();
    }
    QCOMPARE(list->currentRow(), 4);
    printLoad();
}

template <class List>
void scrolling(const QStringList &lines)
{
    const auto list = shownList<List>(lines);
    QBENCHMARK {
        QTest::keyClick(list.get(), Qt::Key_End);
        list->viewport()->repaint();
        QTest::keyClick(list.get(), Qt::Key_Home);
        list->viewport()->repaint();
    }
    QCOMPARE(list->currentRow(), 0);
    printLoad();
}

void rows()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("handMade");
    for (const int count : {2000, 32000})
        for (const bool handMade : {false, true})
            QTest::addRow("%d lines, %s", count, handMade ? "model by hand" : "list control")
                << count << handMade;
}

} // namespace

class BenchListControl : public QObject {
    Q_OBJECT

private slots:
    void fill_data() { rows(); }
    void fill()
    {
        QFETCH(int, count);
        QFETCH(bool, handMade);
        handMade ? filling<HandMadeList>(surveys(count)) : filling<ListControl>(surveys(count));
    }
    void click_data() { rows(); }
    void click()
    {
        QFETCH(int, count);
        QFETCH(bool, handMade);
        handMade ? clicking<HandMadeList>(surveys(count)) : clicking<ListControl>(surveys(count));
    }
    void endAndHome_data() { rows(); }
    void endAndHome()
    {
        QFETCH(int, count);
        QFETCH(bool, handMade);
        handMade ? scrolling<HandMadeList>(surveys(count)) : scrolling<ListControl>(surveys(count));
    }
};

QLM_REGISTER_TEST(BenchListControl)
#include "bench_listcontrol.moc"
