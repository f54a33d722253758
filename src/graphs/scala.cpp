/*
 * A modal range dialog with two radio groups built by frame(): nine X ranges and six Y ranges.
 * Turning a button on clears the matching graphState() flag and then writes the button's 1-based
 * index into ScalaX or ScalaY. The constructor lays out the groups first and only then checks the
 * buttons for the flags already set. The dialog closes only through Command1, which sets closing_
 * so that closeEvent lets the close through; Escape is swallowed.
 */
#include "graphs/scala.h"

#include "common/graphstate.h"
#include "platform/centraform.h"
#include "platform/named.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <functional>

namespace {

// The object name and caption of one radio button.
struct RangeButton {
    const char *name;
    const char *caption;
};

// Flag order; the frames list them from the largest range down.
const RangeButton XRanges[9] = {{"y01", "1:0.1 (16 mm.)"},   {"y02", "1:0.2 (32 mm.)"},
                       {"y05", "1:0.5 (80 mm.)"},   {"y1", "1:1 (160 mm.)"},
                       {"y2", "1:2 (320 mm.)"},     {"y5", "1:5 (800 mm.)"},
                       {"y10", "1:10 (1600 mm.)"},  {"y20", "1:20 (3200 mm.)"},
                       {"y50", "1:50 (8000 mm.)"}};
const RangeButton YRanges[6] = {{"x50", "1:50 (12 m.)"},   {"x100", "1:100 (24 m.)"},
                       {"x200", "1:200 (48 m.)"}, {"x250", "1:250 (60 m.)"},
                       {"x500", "1:500 (120 m.)"}, {"x1000", "1:1000 (240 m.)"}};

// Builds one titled group whose buttons[i] stands for flag i + 1, creating the buttons in table
// order but adding them to the layout in reverse, so the last entry is on top. For example, the
// "1:50 (8000 mm.)" button (i = 8) reports clicked(9).
template <size_t N>
QGroupBox *frame(const char *name, const char *title, const char *colour, const RangeButton (&def)[N],
                 std::array<QRadioButton *, N> &buttons, QObject *owner,
                 const std::function<void(int)> &clicked)
{
    auto *box = named(new QGroupBox(QString::fromLatin1(title)), name);
    box->setStyleSheet(QStringLiteral("QGroupBox::title { color: %1; }").arg(QLatin1String(colour)));
    auto *layout = new QVBoxLayout(box);
    // The group, parented to owner, makes the buttons exclusive. A new choice therefore toggles
    // the old button off and the new one on.
    auto *group = new QButtonGroup(owner);
    for (size_t i = 0; i < N; ++i)
        buttons[i] = named(new QRadioButton(QString::fromLatin1(def[i].caption)), def[i].name);
    for (size_t i = N; i-- > 0;) {
        layout->addWidget(buttons[i]);
        group->addButton(buttons[i]);
        // Only the toggle to on calls back, so each change of choice calls clicked exactly once,
        // with the new index.
        QObject::connect(buttons[i], &QRadioButton::toggled, owner, [clicked, i](bool on) {
            if (on)
                clicked(int(i) + 1);
        });
    }
    return box;
}

} // namespace

scala::scala(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("scala"));
    setWindowTitle(QStringLiteral("Setting Graphic Range"));
    // The hints keep a title bar but leave out the close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    Frame2 = frame("Frame2", "X Axis", "rgb(192, 0, 0)", XRanges, xButtons, this, [this](int k) {
        RipFalsoX();
        graphState().ScalaX = k;
    });
    Frame1 = frame("Frame1", "Y Axis", "rgb(0, 0, 255)", YRanges, yButtons, this, [this](int k) {
        RipFalsoY();
        graphState().ScalaY = k;
    });
    Command1 = named(new QPushButton(QStringLiteral("&Close")), "Command1");
    // Not auto-default, so pressing Enter does not close the dialog.
    Command1->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, &scala::Command1_Click);

    auto *layout = new QVBoxLayout(this);
    auto *frames = new QHBoxLayout;
    frames->addWidget(Frame2);
    frames->addWidget(Frame1);
    layout->addLayout(frames);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    layout->addLayout(buttons);

    // Load
    adjustSize();
    CentraForm(this);
    // Runs after the connections, so checking a button goes through its toggled handler and writes
    // the same flag back.
    ImpostaX();
    ImpostaY();
}

void scala::ImpostaX()
{
    const int k = graphState().ScalaX;
    // A flag outside 1..9, such as 0 after RipFalsoX, checks no button.
    if (k >= 1 && k <= int(xButtons.size()))
        xButtons[size_t(k - 1)]->setChecked(true);
}

void scala::ImpostaY()
{
    const int k = graphState().ScalaY;
    if (k >= 1 && k <= int(yButtons.size()))
        yButtons[size_t(k - 1)]->setChecked(true);
}

void scala::RipFalsoX()
{
    graphState().ScalaX = 0;
}

void scala::RipFalsoY()
{
    graphState().ScalaY = 0;
}

void scala::Command1_Click()
{
    // Set before accept() so that closeEvent does not ignore the close this brings.
    closing_ = true;
    accept();
}

void scala::closeEvent(QCloseEvent *event)
{
    // No close box: "&Close" is the way out.
    if (!closing_)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void scala::keyPressEvent(QKeyEvent *event)
{
    // QDialog would reject the dialog on Escape; accepting the key here keeps the dialog open.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
