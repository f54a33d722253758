// The archive window's header fields: key filters, the edit state, what
// happens when a field is entered or left, and the header as an index record.
#include "archive/insdati.h"

#include "archive/archivetree.h"
#include "archive/headerstore.h"
#include "archive/q28index.h"
#include "common/asciidigits.h"
#include "common/dates.h"
#include "common/folderlisting.h"
#include "common/numbers.h"
#include "common/paths.h"
#include "common/programvalues.h"
#include "platform/keypressfilter.h"
#include "platform/listcontrol.h"
#include "platform/msgbox.h"
#include "platform/registry.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {
// Focus moves that the operator makes inside the window; a window or popup
// coming and going is no entering or leaving of a field.
bool operatorMove(const QEvent *event)
{
    const Qt::FocusReason r = static_cast<const QFocusEvent *>(event)->reason();
    return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason
        && r != Qt::MenuBarFocusReason;
}

QString grouped(const QString &text)
{
    const QString p = plainDigits(text);
    if (!isAsciiNumber(p))
        return text;
    return formatMask(Val(p), QStringLiteral("###,###,##0"), Separators::Locale);
}

// Text loaded from the index is shown whole: a box's length limit is for
// typing and must not cut what the archive holds.
void showWhole(QLineEdit *box, const QString &text, int limit)
{
    box->setMaxLength(std::max<int>(limit, int(text.size())));
    box->setText(text);
}

QString ungrouped(const QString &text)
{
    const QString p = plainDigits(text);
    return isAsciiNumber(p) ? p : text;
}
} // namespace

void insdati::installFilters()
{
    KeyPressFilter::install(quota_tubo, QStringLiteral("NV"), 4, 2);
    KeyPressFilter::install(corr_ang, QStringLiteral("NVNP"), 2, 2);
    KeyPressFilter::install(num_lett, QStringLiteral("NP"), 3, 0);
    KeyPressFilter::install(corr_a, QStringLiteral("NNP"), 5, 0);
    KeyPressFilter::install(corr_b, QStringLiteral("NNP"), 5, 0);
    KeyPressFilter::install(corr_azi, QStringLiteral("NNP"), 3, 0);
    // The step box only shows the pipe's step: a refused key still beeps.
    KeyPressFilter::install(passo_son, QStringLiteral("NV"), 1, 4);
    KeyPressFilter::installDate(data_mis);
    KeyPressFilter::installDate(data_ori);
    KeyPressFilter::installDigits(num_int);

    // Installed after the key filters so that marking the edit comes first,
    // also for keys that the filters then refuse.
    for (QLineEdit *e : surveyFields_ + siteFields_) {
        e->installEventFilter(this);
        // Deleting or pasting changes the text without a typed character.
        connect(e, &QLineEdit::textEdited, this, &insdati::markEdited);
    }
    for (QRadioButton *g : {g_4, g_2, g_1}) {
        g->installEventFilter(this);
        // The slide count changed from the keyboard is an edit as well.
        connect(g, &QRadioButton::clicked, this, &insdati::markEdited);
    }
    spiral->installEventFilter(this);
    connect(spiral, &QCheckBox::clicked, this, &insdati::markEdited);
}

bool insdati::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (qobject_cast<QLineEdit *>(watched)
            && KeyPressFilter::characterOf(static_cast<QKeyEvent *>(event)) >= 0)
            markEdited();
        break;
    case QEvent::MouseButtonPress:
        if (watched == g_4 || watched == g_2 || watched == g_1)
            markEdited();
        break;
    case QEvent::FocusIn:
        if (!operatorMove(event))
            break;
        if (watched == spiral) {
            markEdited();
        } else if (watched == num_int) {
            enterNumInt();
        } else if (watched == num_lett) {
            num_lett->setText(ungrouped(num_lett->text()));
            // Never shorter than the text it holds: a shorter limit would cut it.
            num_lett->setMaxLength(std::max<int>(4, int(num_lett->text().size())));
        }
        break;
    case QEvent::FocusOut: {
        if (!operatorMove(event) || watched == leftAlready_)
            break;
        auto *field = qobject_cast<QLineEdit *>(watched);
        if (field == data_mis || field == data_ori) {
            // After the focus has settled, so that the message and the
            // return of the focus do not fight the move under way; a button
            // pressed meanwhile runs the test first (leaveField).
            pendingLeave_ = field;
            QTimer::singleShot(0, this, [this, field]() {
                if (pendingLeave_ != field)
                    return;
                pendingLeave_ = nullptr;
                leaveSteps(field);
            });
        } else if (field) {
            leaveSteps(field);
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void insdati::markEdited()
{
    prog().DatiModificati = true;
    lockLists(true);
}

bool insdati::checkDate(QLineEdit *box, const QString &before, const QString &after)
{
    const QString text = box->text();
    if (text.isEmpty() || IsDate(text))
        return true;
    MsgBox(before + text + after, vb::vbExclamation | vb::vbOKOnly);
    box->setFocus(Qt::OtherFocusReason);
    return false;
}

bool insdati::leaveSteps(QLineEdit *field)
{
    if (field == num_int) {
        leaveNumInt();
    } else if (field == num_lett) {
        num_lett->setMaxLength(std::max<int>(6, int(num_lett->text().size())));
        num_lett->setText(grouped(num_lett->text()));
    } else if (field == corr_azi) {
        if (!corr_azi->text().isEmpty())
            corr_azi->setText(formatMask(Val(corr_azi->text()), QStringLiteral("###0")));
    } else if (field == quota_tubo) {
        quota_tubo->setText(formatMask(Val(quota_tubo->text()), QStringLiteral("#.##")));
    } else if (field == data_mis) {
        return checkDate(data_mis, QStringLiteral("Date format "), QStringLiteral(" Not Valid !"));
    } else if (field == data_ori) {
        return checkDate(data_ori, QStringLiteral("Date Format "), QStringLiteral(" Not valid !"));
    }
    return true;
}

bool insdati::leaveField(QPushButton *button)
{
    // A field left by the mouse or Tab whose test has not run yet.
    if (QLineEdit *left = pendingLeave_) {
        pendingLeave_ = nullptr;
        return leaveSteps(left);
    }
    // A shortcut key presses the button with the focus still in the field:
    // the field is left here, and the focus goes to the button as a click
    // would take it.
    auto *field = qobject_cast<QLineEdit *>(focusWidget());
    if (!field || !(surveyFields_.contains(field) || siteFields_.contains(field)))
        return true;
    if (!leaveSteps(field))
        return false;
    if (button && button->isEnabled() && button->focusPolicy() != Qt::NoFocus) {
        leftAlready_ = field;
        button->setFocus(Qt::ShortcutFocusReason);
        leftAlready_ = nullptr;
    }
    return true;
}

void insdati::enterNumInt()
{
    const QString p = plainDigits(num_int->text());
    if (isAsciiNumber(p))
        num_int->setText(p);
    // Misura follows the number box; the number of a listed measurement
    // cannot differ from it (see alignNumber).
    if (p.isEmpty())
        Misura->setText(baseName(0));
    else if (isAsciiNumber(p) && p.size() <= 8)
        Misura->setText(baseName(p.toInt()));
}

void insdati::leaveNumInt()
{
    alignNumber();
    num_int->setText(grouped(num_int->text()));
}

void insdati::alignNumber()
{
    const QString typed = plainDigits(num_int->text());
    const QString current = keyOf(Misura->text());
    if (typed == current)
        return;
    auto restoreNumber = [this, &current]() {
        num_int->setText(current == QLatin1String("0") && !newMeasurement_ && List3->count() == 0
                             ? QString()
                             : current);
    };
    if (typed.isEmpty()) {
        if (current != QLatin1String("0"))
            restoreNumber();
        return;
    }
    if (!newMeasurement_) {
        MsgBox(QStringLiteral("The measure number can be changed only for a new measure !"),
               vb::vbExclamation);
        restoreNumber();
        return;
    }
    bool ok = false;
    const int n = typed.toInt(&ok);
    if (!ok || !isAsciiNumber(typed) || n > 32767) {
        MsgBox(QStringLiteral("Measure number not valid (0 - 32767) !"), vb::vbExclamation);
        restoreNumber();
        return;
    }
    const QString folder = pipeFolder();
    Q28Index index;
    PipeIndex::load(folder, index);
    // Taken as a store would find it taken: a record, a readings file, or
    // any other file of a measurement of that number.
    const FolderListing pipe(folder);
    if (ArchiveTree::isNumberTaken(n, ArchiveTree::measurementsIn(pipe), index.keys())
        || ArchiveTree::bearsNumber(pipe, n)) {
        MsgBox(QStringLiteral("Measure ") + typed + QStringLiteral(" already exists !"),
               vb::vbExclamation);
        restoreNumber();
        return;
    }
    Misura->setText(baseName(n));
}

void insdati::AzzeraTesti()
{
    for (QLineEdit *e : surveyFields_)
        e->clear();
}

void insdati::clearFields(bool siteToo)
{
    AzzeraTesti();
    if (siteToo)
        for (QLineEdit *e : siteFields_)
            e->clear();
}

QString insdati::measurementBase() const
{
    const QString m = Misura->text().trimmed();
    if (isAsciiNumber(m) && m.size() <= 8)
        return baseName(m.toInt());
    return m;
}

MisuraCorrente insdati::misuraCorrente() const
{
    MisuraCorrente m;
    m.zona = zona->text();
    m.tubo = tubo->text();
    m.base = measurementBase();
    m.header = headerRecord();
    m.pipeFolder = ArchiveTree::pipeFolder(m.zona, m.tubo);
    m.steps = stepsFromText(num_lett->text());
    m.passo = passo_son->text();
    m.prof_p_l = prof_p_l;
    m.listed = List3->currentText();
    return m;
}

MisuraCorrente insdati::current()
{
    return Windows::get<insdati>().misuraCorrente();
}

RecordQ28 insdati::headerRecord() const
{
    RecordQ28 r;
    r.id_sondag = id_sondag->text();
    // A date typed short (15/3/24) is kept as every other date is, so that
    // the choosers' lines and the legends built from the index line up.
    r.data_mis = typedDateForIndex(data_mis->text());
    r.data_ori = typedDateForIndex(data_ori->text());
    r.quota_tubo = quota_tubo->text();
    r.corr_ang = corr_ang->text();
    r.num_lett = plainDigits(num_lett->text());
    r.sonda_usa = sonda_usa->text();
    r.corr_a = corr_a->text();
    r.corr_b = corr_b->text();
    r.n_guide = g_4->isChecked()   ? QStringLiteral("4")
                : g_2->isChecked() ? QStringLiteral("2")
                : g_1->isChecked() ? QStringLiteral("1")
                                   : QString();
    r.spiral = spiral->isChecked() ? QStringLiteral("S") : QString();
    r.corr_azi = corr_azi->text();
    r.id_tubo = id_tubo->text();
    r.dtubo = dtubo->text();
    r.num_int = keyOf(Misura->text());
    r.Dzona = Dzona->text();
    return r;
}

void insdati::showRecord(const RecordQ28 &r)
{
    showWhole(num_int, r.num_int, 10);
    showWhole(data_mis, NormalizzaData(r.data_mis), 10);
    // The first measurement is its own origin.
    showWhole(data_ori, Val(r.num_int) != 0 ? r.data_ori : data_mis->text(), 10);
    quota_tubo->setText(r.quota_tubo);
    corr_azi->setText(r.corr_azi);
    showWhole(num_lett, r.num_lett, num_lett->hasFocus() ? 4 : 6);
    sonda_usa->setText(r.sonda_usa);
    corr_ang->setText(r.corr_ang);
    corr_a->setText(r.corr_a);
    corr_b->setText(r.corr_b);
    id_sondag->setText(r.id_sondag);
    if (r.n_guide == QLatin1String("4"))
        g_4->setChecked(true);
    else if (r.n_guide == QLatin1String("2"))
        g_2->setChecked(true);
    else if (r.n_guide == QLatin1String("1"))
        g_1->setChecked(true);
    id_tubo->setText(r.id_tubo);
    spiral->setChecked(r.spiral == QLatin1String("S"));
    showWhole(Dzona, r.Dzona, 25);
    showWhole(dtubo, r.dtubo, 10);
}

void insdati::putField(QLineEdit *box, const QString &text)
{
    showWhole(box, text, box->maxLength());
}

void insdati::showWithoutRecord(const QString &measurement)
{
    AzzeraTesti();
    num_int->setText(plainDigits(measurement));
}
