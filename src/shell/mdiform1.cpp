#include "shell/mdiform1.h"

#include "archive/insdati.h"
#include "archive/refusednames.h"
#include "common/files.h"
#include "common/headline.h"
#include "common/impostazioni.h"
#include "common/paths.h"
#include "common/programvalues.h"
#include "common/safewrite.h"
#include "platform/commondialog.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "common/programfolder.h"
#include "platform/centraform.h"
#include "shell/classeschermo.h"
#include "shell/frmint.h"
#include "shell/frmsplash.h"
#include "shell/inf.h"
#include "shell/programlock.h"
#include "platform/registry.h"
#include "shell/startupfolders.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QLayout>
#include <QMenuBar>
#include <QTimer>

int MDIForm1::splashMilliseconds = 4000;

MDIForm1::MDIForm1(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(QStringLiteral("Varnok for Windows"));
    Windows::setMainWindow(this);

    MenuImpostazioni = menuBar()->addMenu(QStringLiteral("&Settings"));
    MenuImpostazioni->setObjectName(QStringLiteral("MenuImpostazioni"));
    MenuInt = MenuImpostazioni->addAction(QStringLiteral("Printing Headline..."));
    MenuInt->setObjectName(QStringLiteral("MenuInt"));
    MenuStamp = MenuImpostazioni->addAction(QStringLiteral("Printers..."));
    MenuStamp->setObjectName(QStringLiteral("MenuStamp"));
    MneuFine = MenuImpostazioni->addAction(QStringLiteral("Quit"));
    MneuFine->setObjectName(QStringLiteral("MneuFine"));
    item_help = menuBar()->addMenu(QStringLiteral("&?"));
    item_help->setObjectName(QStringLiteral("item_help"));
    item_inf = item_help->addAction(QStringLiteral("Information..."));
    item_inf->setObjectName(QStringLiteral("item_inf"));
    PrintDialog1 = new CommonDialog(this);
    PrintDialog1->setObjectName(QStringLiteral("PrintDialog1"));

    connect(MenuInt, &QAction::triggered, this, &MDIForm1::MenuInt_Click);
    connect(MenuStamp, &QAction::triggered, this, &MDIForm1::MenuStamp_Click);
    connect(MneuFine, &QAction::triggered, this, &MDIForm1::MneuFine_Click);
    connect(item_inf, &QAction::triggered, this, &MDIForm1::item_inf_Click);
}

MDIForm1::~MDIForm1()
{
    if (Windows::mainWindow() == this)
        Windows::setMainWindow(nullptr);
}

bool MDIForm1::MDIForm_Load()
{
    // One program per program folder, before anything of the archive is
    // touched: a second start says who has the archive open, and ends.
    lock_ = std::make_unique<ProgramLock>(programFolder());
    const QString refusal = lock_->refusal(lock_->take());
    if (!refusal.isEmpty()) {
        MsgBox(refusal, vb::vbCritical);
        lock_.reset();
        return false;
    }
    // A folder where nothing can be written (a read-only mount) is said
    // once, here, rather than by every store that would fail.
    bool readOnly = false;
    const int takesNoFiles = checkFolderTakesFiles(programFolder(), &readOnly);
    if (takesNoFiles)
        MsgBox(readOnlyFolderMessage(programFolder(), takesNoFiles, readOnly), vb::vbExclamation);
    // 1. Window size by screen class; a screen too small for the window
    // has it maximised as well.
    const QScreen *screen = QGuiApplication::primaryScreen();
    const bool maximised =
        screen ? mainWindowMaximised(screen->geometry().size(), screen->availableGeometry().size())
               : false;
    if (maximised) {
        showMaximized();
    } else {
        resize(9900 / 15, 8300 / 15);
        CentraForm(this);
        showNormal();
    }
    ProgramValues &p = prog();
    // 2.-3. Help file and program folder.
    p.PercorsoProgramma = programFolder();
    helpFile = joinPath(p.PercorsoProgramma, QStringLiteral("varnokhlp.hlp"));
    // 4. Printing headline.
    // A headline file that is there and cannot be read is said, and no
    // headline is printed until it can be.
    p.IntestazioneStampa.clear();
    if (EsisteFile(headlineFile()) == 1) {
        if (const int err = readHeadline(p.IntestazioneStampa))
            showErrorNumber(err);
    }
    // 5. Folders: a folder that cannot be reached or created is reported,
    // and the start-up goes on. In a program folder that takes no file, a
    // folder that could not be made is what its message has said already.
    for (const StartupFolder &folder : ensureStartupFolders(p.PercorsoProgramma))
        if (folder.error && !(folder.failedToMake && takesNoFiles))
            showErrorNumber(folder.error);
    // What a write cut short by the end of the last session left; what
    // only looks like it stays, and the operator is told.
    const QList<LeftoverNames> left =
        clearInterruptedWrites(p.PercorsoProgramma, settingsAppName());
    for (const LeftoverNames &names : left)
        reportRefusedNames(names.folder, names.names);
    // 6. The archive window, the frame's only child.
    insdati &archive = Windows::get<insdati>();
    setCentralWidget(&archive);
    // The archive window fills the frame as a maximised child window does,
    // and its title joins the frame's, where the operator sees it.
    setWindowTitle(windowTitle() + QStringLiteral(" - [") + archive.windowTitle()
                   + QLatin1Char(']'));
    archive.installEventFilter(this);
    archive.show();
    if (!maximised) {
        // The archive window may need more room than the frame was given:
        // the frame grows to hold it and is centred again at its real size.
        if (layout())
            layout()->activate();
        CentraForm(this);
    }
    // 7. Settings.
    if (const int err = LeggiImpostazioni(settingsAppName()))
        showErrorNumber(err);
    // 8. Splash, closed by a timer while the archive window is already in use.
    splash_ = new frmSplash(this);
    splash_->iModalita = 1;
    splash_->show();
    QPointer<frmSplash> s = splash_;
    QTimer::singleShot(splashMilliseconds, this, [s]() {
        if (s) {
            s->close();
            s->deleteLater();
        }
    });
    return true;
}

bool MDIForm1::MDIForm_QueryUnload()
{
    const int answer = MsgBox(QStringLiteral("End of Session") + QChar(10) + QChar(10)
                                  + QStringLiteral("Are you sure ?"),
                              vb::vbYesNo | vb::vbQuestion);
    prog().RispostaMsg = int16_t(answer);
    return answer != vb::vbNo;
}

bool MDIForm1::eventFilter(QObject *watched, QEvent *event)
{
    // Closing the archive window alone is no way out of the program: it
    // stays, and the frame closes instead, through its question.
    if (event->type() == QEvent::Close && watched == centralWidget()) {
        event->ignore();
        close();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MDIForm1::closeEvent(QCloseEvent *event)
{
    if (!MDIForm_QueryUnload()) {
        event->ignore();
        return;
    }
    event->accept();
    // The archive window's closing ends the program, with nothing saved.
    if (splash_)
        splash_->close();
    QCoreApplication::exit(0);
}

void MDIForm1::MenuInt_Click()
{
    setCursor(Qt::WaitCursor);
    FrmInt editor(this);
    execModal(&editor);
    unsetCursor();
}

void MDIForm1::MenuStamp_Click()
{
    PrintDialog1->Flags = CommonDialog::cdlPDPrintSetup;
    PrintDialog1->ShowPrinter();
}

void MDIForm1::MneuFine_Click()
{
    close();
}

void MDIForm1::item_inf_Click()
{
    auto *box = new inf(this);
    box->show();
    box->activateWindow();
}
