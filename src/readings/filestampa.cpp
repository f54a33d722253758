/*
 * Provides the report file dialog and its folder list. FolderList shows the chain of folders from
 * the root down to the current one, then that folder's sub-folders, and keeps each entry's
 * absolute path in an item data role. FileStampa combines the list with a drive combo, a name box
 * and Cancel/OK buttons. It picks a starting folder with fallbacks, checks that a chosen drive
 * answers before moving to it, and remembers the last folder shown on each drive. It validates the
 * name and confirms an overwrite twice, then stores the path for the caller to read after the
 * dialog closes.
 */
#include "readings/filestampa.h"

#include "common/files.h"
#include "common/paths.h"
#include "platform/msgbox.h"
#include "platform/centraform.h"
#include "platform/drives.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The entry's absolute path is kept here, apart from its indented display text.
constexpr int kPathRole = Qt::UserRole;

QString normalised(const QString &folder)
{
    // Paths are made absolute and cleaned so equal folders compare equal: "/data/x/.." becomes
    // "/data".
    return QDir::cleanPath(QDir(folder).absolutePath());
}

// Characters no file name may hold here: they would name another folder,
// a pattern of names or a device instead of one file.
bool holdsForbiddenCharacter(const QString &name)
{
    // Control characters below code 32 are refused as well as this set.
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    for (const QChar c : name)
        if (c.unicode() < 32 || forbidden.contains(c))
            return true;
    return false;
}

} // namespace

// ---- Folder list ----------------------------------------------------------

FolderList::FolderList(QWidget *parent) : QListWidget(parent)
{
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        // Activation goes through setPath, so an entry for an unreadable folder leaves the list as
        // it was.
        setPath(item->data(kPathRole).toString());
    });
}

bool FolderList::setPath(const QString &folder)
{
    // Empty text is refused here because QDir would otherwise take it as the current directory.
    if (folder.isEmpty())
        return false;
    const QString target = normalised(folder);
    const QFileInfo info(target);
    if (!info.isDir() || !info.isReadable() || !QDir(target).isReadable())
        return false;
    // The list is refilled even when the path is unchanged, which refreshes its sub-folders;
    // pathChanged is emitted only on a real change.
    const bool changed = target != path_;
    path_ = target;
    fill();
    if (changed)
        emit pathChanged(path_);
    return true;
}

void FolderList::fill()
{
    clear();
    // The chain of folders from the root down to the current one.
    QStringList chain;
    QDir d(path_);
    chain.prepend(d.absolutePath());
    // cdUp fails at the root, which ends the climb: "/home/a" gives "/", "/home", "/home/a".
    while (d.cdUp())
        chain.prepend(d.absolutePath());
    int depth = 0;
    QListWidgetItem *current = nullptr;
    for (const QString &p : chain) {
        // Only the root is shown whole; deeper folders show just their own name.
        const QString name = depth == 0 ? p : QDir(p).dirName();
        // Each level is indented by two spaces.
        auto *item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + name, this);
        item->setData(kPathRole, p);
        // After the loop this is the last link of the chain, the current folder, which is then
        // shown in bold.
        current = item;
        ++depth;
    }
    if (current) {
        QFont bold = current->font();
        bold.setBold(true);
        current->setFont(bold);
    }
    const QStringList sub = QDir(path_).entryList(QDir::Dirs | QDir::NoDotAndDotDot,
                                                  QDir::Name | QDir::IgnoreCase);
    for (const QString &name : sub) {
        // Depth is already one past the current folder, so sub-folders are indented beneath it.
        auto *item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + name, this);
        item->setData(kPathRole, joinPath(path_, name));
    }
    // The current folder is selected, not a sub-folder.
    setCurrentItem(current);
}

// ---- Dialog ---------------------------------------------------------------

FileStampa::FileStampa(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FileStampa"));
    setWindowTitle(QStringLiteral("File"));

    Drive1 = new QComboBox;
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Dir1 = new FolderList;
    Dir1->setObjectName(QStringLiteral("Dir1"));
    LblDisplay = new QLabel(QStringLiteral("File Name"));
    LblDisplay->setObjectName(QStringLiteral("LblDisplay"));
    TxtNomeFile = new QLineEdit;
    TxtNomeFile->setObjectName(QStringLiteral("TxtNomeFile"));
    CmdOper[0] = new QPushButton(QStringLiteral("&Cancel"));
    CmdOper[0]->setObjectName(QStringLiteral("CmdOper_0"));
    CmdOper[1] = new QPushButton(QStringLiteral("&OK"));
    CmdOper[1]->setObjectName(QStringLiteral("CmdOper_1"));
    // Auto-default is turned off so that Enter does not press a button by itself.
    for (QPushButton *b : CmdOper)
        b->setAutoDefault(false);

    auto *layout = new QGridLayout(this);
    layout->addWidget(Drive1, 0, 0, 1, 2);
    layout->addWidget(Dir1, 1, 0, 1, 2);
    layout->addWidget(LblDisplay, 2, 0, 1, 2);
    layout->addWidget(TxtNomeFile, 3, 0, 1, 2);
    layout->addWidget(CmdOper[0], 4, 0);
    layout->addWidget(CmdOper[1], 4, 1);

    // The report goes to the export folder unless the operator moves.
    if (!Dir1->setPath(DirAscii()) && !Dir1->setPath(QDir::currentPath()))
        Dir1->setPath(QDir::rootPath());
    // Drives are listed after the folder is set, so the folder's own drive can be added and
    // selected.
    fillDrives();
    showDriveOf(Dir1->path());
    // Called once so that OK starts disabled while the name is empty.
    TxtNomeFile_Change();

    // Connected only after setup, so the initial fill and selection trigger no drive change.
    connect(Drive1, &QComboBox::currentIndexChanged, this, &FileStampa::Drive1_Change);
    connect(TxtNomeFile, &QLineEdit::textChanged, this, &FileStampa::TxtNomeFile_Change);
    connect(CmdOper[0], &QPushButton::clicked, this, [this] { CmdOper_Click(0); });
    connect(CmdOper[1], &QPushButton::clicked, this, [this] { CmdOper_Click(1); });

    resize(320, 360);
    CentraForm(this);
}

QString FileStampa::driveOf(const QString &folder)
{
    return Drives::driveOf(normalised(folder), Drives::list());
}

void FileStampa::fillDrives()
{
    // The list of drives is read from the mount table: no drive is asked
    // anything before the operator picks it.
    QStringList roots = Drives::list();
    // The current folder's drive is added in case the list lacks it; duplicates are then removed
    // and the list sorted without regard to case.
    roots << driveOf(Dir1->path());
    roots.removeDuplicates();
    std::sort(roots.begin(), roots.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    // The blocker stops clearing and refilling the combo from firing Drive1_Change.
    const QSignalBlocker block(Drive1);
    Drive1->clear();
    for (const QString &root : roots)
        Drive1->addItem(QDir::toNativeSeparators(root), root);
}

void FileStampa::showDriveOf(const QString &folder)
{
    drive_ = driveOf(folder);
    const QSignalBlocker block(Drive1);
    int index = Drive1->findData(drive_);
    // A drive missing from the list is appended so the combo can still show it.
    if (index < 0) {
        Drive1->addItem(QDir::toNativeSeparators(drive_), drive_);
        index = Drive1->count() - 1;
    }
    Drive1->setCurrentIndex(index);
}

void FileStampa::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The name box gets focus on every showing.
    TxtNomeFile->setFocus();
}

bool FileStampa::driveAnswers(const QString &drive)
{
    // While the drive is asked the dialog takes no input, but it paints,
    // moves and closes: a share whose server went away does not answer at
    // all, and then the wait ends the asking.
    setEnabled(false);
    const bool answered = Drives::answers(drive);
    setEnabled(true);
    Drive1->setFocus();
    return answered;
}

void FileStampa::Drive1_Change()
{
    const QString drive = Drive1->currentData().toString();
    // Reselecting the drive already shown does nothing and asks no drive.
    if (drive == drive_)
        return;
    // Visibility is recorded before the drive is asked, so a close during the wait can be told
    // apart.
    const bool shown = isVisible();
    if (driveAnswers(drive)) {
        // The folder of the drive being left is remembered for a later return to it.
        lastFolder_.insert(drive_, Dir1->path());
        // A drive never visited opens at its root.
        const QString there = lastFolder_.value(drive, drive);
        // When the remembered folder can no longer be read, the drive's root is tried; that
        // attempt is skipped when the root was what just failed.
        if (Dir1->setPath(there) || (there != drive && Dir1->setPath(drive))) {
            drive_ = drive;
            return;
        }
    }
    // Closed while the drive was asked: nothing is left to say.
    if (shown && !isVisible())
        return;
    MsgBox(QStringLiteral("Drive not available"), vb::vbInformation,
           QStringLiteral("Select floppy"));
    // The combo is put back to the drive of the folder still shown.
    showDriveOf(Dir1->path());
}

void FileStampa::TxtNomeFile_Change()
{
    // OK is available only while a name is typed.
    CmdOper[1]->setEnabled(!TxtNomeFile->text().isEmpty());
}

void FileStampa::refuseName(int icon)
{
    MsgBox(QStringLiteral("Invalid file name !"), icon);
    // The name is selected so the operator can type over it.
    TxtNomeFile->selectAll();
    TxtNomeFile->setFocus();
}

void FileStampa::CmdOper_Click(int index)
{
    if (index == 0) {
        reject();
        return;
    }
    const QString name = TxtNomeFile->text();
    // The name must pass NomeFileValido and hold none of the forbidden characters.
    if (!NomeFileValido(name) || holdsForbiddenCharacter(name)) {
        refuseName(vb::vbInformation);
        return;
    }
    const QString path = joinPath(Dir1->path(), name);
    // Result 0 goes on, 1 asks for two confirmations, and any other result refuses the name.
    switch (EsisteFile(path)) {
    case 0:
        break;
    case 1:
        if (MsgBox(QStringLiteral("File ") + name + QStringLiteral(" already existing!\n\nDo you want to continue ?"),
                   vb::vbQuestion | vb::vbYesNo)
            != vb::vbYes)
            return;
        if (MsgBox(QStringLiteral("File ") + name + QStringLiteral(" will be rewritten !\n\nAre you sure ?"),
                   vb::vbQuestion | vb::vbYesNo)
            != vb::vbYes)
            return;
        break;
    default:
        refuseName(vb::vbCritical);
        return;
    }
    // The path is stored only after every check, just before accept.
    psNomeFile_ = path;
    accept();
}

void FileStampa::reject()
{
    // Cleared so that Cancel, Escape or closing the window leave no path.
    psNomeFile_.clear();
    QDialog::reject();
}
