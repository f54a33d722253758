#include "textroom.h"

#include "platform/gridcontrol.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QLineEdit>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <cmath>

namespace {

// What a 1024 x 768 screen leaves a window: a title bar and a desktop panel
// take 30 pixels each, the window's borders 4 pixels each side.
constexpr int ScreenWidth = 1024;
constexpr int ScreenHeight = 768;
constexpr int TitleBar = 30;
constexpr int Panel = 30;
constexpr int Border = 4;

QString nameOf(const QWidget *w)
{
    const QString name = w->objectName().isEmpty() ? QStringLiteral("(unnamed)") : w->objectName();
    return name + QLatin1Char(' ') + QLatin1String(w->metaObject()->className());
}

QString line(const QString &what, const QString &text, const QSize &needs, const QSize &has)
{
    return QStringLiteral("%1 \"%2\": needs %3 x %4, has %5 x %6")
        .arg(what, text)
        .arg(needs.width())
        .arg(needs.height())
        .arg(has.width())
        .arg(has.height());
}

bool fits(const QSize &needs, const QSize &has)
{
    return needs.width() <= has.width() && needs.height() <= has.height();
}

// What of a text shows: blanks at its end draw nothing.
QString shown(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

// Sizes to the whole pixel above: a text a fraction of a pixel wider than
// its room is cut.
QSize whole(const QSizeF &size)
{
    return QSize(int(std::ceil(size.width())), int(std::ceil(size.height())));
}

// A text's size in a font, laid out with `flags`.
QSize textSize(const QFont &font, const QString &text, int flags = 0)
{
    return whole(QFontMetricsF(font).size(flags, text));
}

// A caption's size as buttons and boxes draw it: "&" marks the shortcut
// and takes no room.
QSize captionSize(const QFont &font, const QString &text)
{
    return textSize(font, shown(text), Qt::TextShowMnemonic);
}

// --- labels -------------------------------------------------------------

// Where a label draws its text: inside its frame, less its margin and its
// indent on the side the text keeps to.
QRect labelRoom(const QLabel *label)
{
    const int m = label->margin();
    QRect room = label->contentsRect().adjusted(m, m, -m, -m);
    int indent = label->indent();
    if (indent < 0 && label->frameWidth() > 0)
        indent = label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
    if (indent > 0) {
        const Qt::Alignment a = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
        if (a & Qt::AlignLeft)
            room.setLeft(room.left() + indent);
        if (a & Qt::AlignRight)
            room.setRight(room.right() - indent);
        if (a & Qt::AlignTop)
            room.setTop(room.top() + indent);
        if (a & Qt::AlignBottom)
            room.setBottom(room.bottom() - indent);
    }
    return room;
}

void checkLabel(const QLabel *label, QStringList &cut)
{
    const QString text = shown(label->text());
    if (text.isEmpty())
        return;
    const QRect room = labelRoom(label);
    // Without a buddy a label shows "&" as it stands.
    const int mnemonic = label->buddy() ? int(Qt::TextShowMnemonic) : 0;
    QSize needs;
    if (label->wordWrap()) {
        // Broken into lines at the label's width: every line as high as the
        // font makes it, and no word wider than the label.
        const QRectF wrapped = QFontMetricsF(label->font())
                                   .boundingRect(QRectF(0, 0, room.width(), 1 << 20),
                                                 int(Qt::TextWordWrap) | mnemonic
                                                     | int(label->alignment()),
                                                 text);
        needs = whole(wrapped.size());
    } else {
        needs = textSize(label->font(), text, mnemonic);
    }
    if (!fits(needs, room.size()))
        cut << line(nameOf(label), text, needs, room.size());
}

// --- buttons, check boxes, option buttons -------------------------------

void checkButton(const QAbstractButton *button, QStringList &cut)
{
    const QString text = button->text();
    if (text.isEmpty())
        return;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = text;
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (const auto *push = qobject_cast<const QPushButton *>(button)) {
        if (push->autoDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        if (push->isDefault())
            option.features |= QStyleOptionButton::DefaultButton;
    } else if (qobject_cast<const QCheckBox *>(button)) {
        contents = QStyle::SE_CheckBoxContents;
    } else if (qobject_cast<const QRadioButton *>(button)) {
        contents = QStyle::SE_RadioButtonContents;
    } else {
        return;
    }
    const QRect room = button->style()->subElementRect(contents, &option, button);
    const QSize needs = captionSize(button->font(), text);
    if (!fits(needs, room.size()))
        cut << line(nameOf(button), text, needs, room.size());
}

// --- frame titles -------------------------------------------------------

void checkGroupBox(const QGroupBox *box, QStringList &cut)
{
    const QString title = box->title();
    if (title.isEmpty())
        return;
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = title;
    option.lineWidth = 1;
    option.midLineWidth = 0;
    option.textAlignment = box->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box->isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (box->isFlat())
        option.features |= QStyleOptionFrame::Flat;
    const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                     QStyle::SC_GroupBoxLabel, box);
    // The title is drawn in its label rectangle, which must lie within the
    // frame and hold the whole title.
    const QSize needs = captionSize(box->font(), title);
    const QRect room = label.intersected(box->rect());
    if (!fits(needs, room.size()))
        cut << line(nameOf(box), title, needs, room.size());
}

// --- boxes the program writes into ---------------------------------------

// A box the operator cannot type into shows what the program put there
// (units, the warning strip, the compass points): it must show it whole.
void checkShowingBox(const QLineEdit *box, QStringList &cut)
{
    const QString text = shown(box->displayText());
    if (text.isEmpty() || (box->isEnabled() && !box->isReadOnly()))
        return;
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth =
        box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    QRect room = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
    room = room.marginsRemoved(box->textMargins());
    // The box keeps two pixels clear each side of its text.
    room.adjust(2, 0, -2, 0);
    const QSize needs = textSize(box->font(), text);
    if (!fits(needs, room.size()))
        cut << line(nameOf(box), text, needs, room.size());
}

// --- grid headings ------------------------------------------------------

// The heading row and the row-number column: each text within its cell,
// less the margins the cell keeps each side of its text and the grid line.
void checkGridHeadings(const GridControl *grid, QStringList &cut)
{
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    const int gridLine = grid->showGrid() ? 1 : 0;
    for (int r = 0; r < grid->rows(); ++r) {
        for (int c = 0; c < grid->cols(); ++c) {
            if (!grid->isFixedCell(r, c) || grid->isColumnHidden(c) || grid->isRowHidden(r))
                continue;
            if (grid->columnWidth(c) == 0 || grid->rowHeight(r) == 0)
                continue;
            const QString text = shown(grid->textMatrix(r, c));
            if (text.isEmpty())
                continue;
            const QSize needs = textSize(grid->font(), text) + QSize(2 * margin, 0);
            const QSize has(grid->columnWidth(c) - gridLine, grid->rowHeight(r) - gridLine);
            if (!fits(needs, has))
                cut << line(QStringLiteral("%1 cell (%2, %3)").arg(nameOf(grid)).arg(r).arg(c), text,
                            needs, has);
        }
    }
}

// --- lists --------------------------------------------------------------

// The lines of a list (the zones, pipes and measurements, the sets):
// each within the list's viewport, less the margins an item keeps each
// side of its text, without scrolling sideways. The lines are read from
// the list's model, whichever list holds them.
void checkListLines(const QListView *list, QStringList &cut)
{
    const QAbstractItemModel *model = list->model();
    if (!model)
        return;
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    const int has = list->viewport()->width();
    for (int i = 0; i < model->rowCount(list->rootIndex()); ++i) {
        const QModelIndex index = model->index(i, list->modelColumn(), list->rootIndex());
        const QString text = shown(model->data(index, Qt::DisplayRole).toString());
        if (text.isEmpty())
            continue;
        const QSize needs = textSize(list->font(), text) + QSize(2 * margin, 0);
        if (needs.width() > has)
            cut << line(QStringLiteral("%1 line %2").arg(nameOf(list)).arg(i), text, needs,
                        QSize(has, needs.height()));
    }
}

// --- charts ---------------------------------------------------------------

struct SceneText {
    QString text;
    QRectF box; // where the text is laid out, in scene coordinates
    QRectF ink; // what its glyphs cover: the box of a text of several lines
};

// What the glyphs of one line of text whose baseline starts at `origin`
// cover, as the screen paints them: within the font's tight box, which
// rounds each glyph out to whole pixels across and so reaches up to two
// pixels past the last one painted, and within the box of their outlines,
// which the screen's hinting moves up or down by part of a pixel.
QRectF inkOf(const QFont &font, const QString &text, const QPointF &origin)
{
    const QRectF box = QFontMetricsF(font).tightBoundingRect(text).translated(origin);
    QPainterPath outline;
    outline.addText(origin, font, text);
    return box.intersected(outline.boundingRect());
}

// The texts a chart shows (its axis labels and titles).
QList<SceneText> sceneTexts(const QGraphicsScene *scene)
{
    QList<SceneText> texts;
    for (const QGraphicsItem *item : scene->items()) {
        if (!item->isVisible())
            continue;
        if (const auto *t = dynamic_cast<const QGraphicsTextItem *>(item)) {
            const QString text = t->toPlainText();
            if (text.trimmed().isEmpty())
                continue;
            const QTextDocument *doc = t->document();
            const qreal m = doc->documentMargin();
            const QRectF box = t->mapRectToScene(t->boundingRect().adjusted(m, m, -m, -m));
            QRectF ink = box;
            const QTextLayout *layout = doc->firstBlock().layout();
            if (doc->blockCount() == 1 && layout && layout->lineCount() == 1) {
                const QTextLine line = layout->lineAt(0);
                const QPointF baseline =
                    layout->position()
                    + QPointF(line.naturalTextRect().left(), line.y() + line.ascent());
                ink = t->mapRectToScene(inkOf(doc->defaultFont(), text, baseline));
            }
            texts << SceneText{text, box, ink};
        } else if (const auto *s = dynamic_cast<const QGraphicsSimpleTextItem *>(item)) {
            const QString text = s->text();
            if (text.trimmed().isEmpty())
                continue;
            QRectF ink = s->sceneBoundingRect();
            if (!text.contains(QLatin1Char('\n')))
                ink = s->mapRectToScene(
                    inkOf(s->font(), text, QPointF(0, QFontMetricsF(s->font()).ascent())));
            texts << SceneText{text, s->sceneBoundingRect(), ink};
        }
    }
    return texts;
}

void checkChart(const QGraphicsView *view, QStringList &cut)
{
    if (!view->scene())
        return;
    const QString name = nameOf(view);
    const QRectF seen = view->mapToScene(view->viewport()->rect()).boundingRect();
    const QList<SceneText> texts = sceneTexts(view->scene());
    for (int i = 0; i < texts.size(); ++i) {
        const SceneText &a = texts.at(i);
        // A text cut short to fit ends in an ellipsis.
        if (a.text.contains(QLatin1String("...")) || a.text.contains(QChar(0x2026)))
            cut << QStringLiteral("%1 text cut short: \"%2\"").arg(name, a.text);
        if (!seen.contains(a.ink))
            cut << QStringLiteral("%1 text \"%2\" runs off the chart").arg(name, a.text);
        for (int j = i + 1; j < texts.size(); ++j) {
            const SceneText &b = texts.at(j);
            if (a.ink.intersects(b.ink))
                cut << QStringLiteral("%1 texts \"%2\" and \"%3\" overlap").arg(name, a.text, b.text);
        }
    }
}

} // namespace

namespace TextRoom {

QStringList cutTexts(QWidget *window)
{
    QStringList cut;
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    widgets.prepend(window);
    for (QWidget *w : std::as_const(widgets)) {
        if (!w->isVisible())
            continue;
        if (const auto *label = qobject_cast<QLabel *>(w))
            checkLabel(label, cut);
        else if (const auto *button = qobject_cast<QAbstractButton *>(w))
            checkButton(button, cut);
        else if (const auto *box = qobject_cast<QGroupBox *>(w))
            checkGroupBox(box, cut);
        else if (const auto *edit = qobject_cast<QLineEdit *>(w))
            checkShowingBox(edit, cut);
        else if (const auto *grid = qobject_cast<GridControl *>(w))
            checkGridHeadings(grid, cut);
        else if (const auto *list = qobject_cast<QListView *>(w))
            checkListLines(list, cut);
        else if (const auto *view = qobject_cast<QGraphicsView *>(w))
            checkChart(view, cut);
    }
    return cut;
}

QSize screenRoom()
{
    return QSize(ScreenWidth - 2 * Border, ScreenHeight - TitleBar - Panel - 2 * Border);
}

QString tooLarge(QWidget *window)
{
    // The size the window takes however it was shown: never below the
    // least its layout allows.
    const QSize size = window->size().expandedTo(window->minimumSizeHint());
    if (fits(size, screenRoom()))
        return QString();
    return QStringLiteral("%1 is %2 x %3, a 1024 x 768 screen leaves it %4 x %5")
        .arg(nameOf(window))
        .arg(size.width())
        .arg(size.height())
        .arg(screenRoom().width())
        .arg(screenRoom().height());
}

} // namespace TextRoom
