/*
 * Receives surveys from the readout unit over the serial port and stores each one in the archive
 * window's current measurement. Form_Load runs from the constructor and configures and opens the
 * port. The first show calls Form_Activate, which clears the flags and takes what is already
 * waiting. Each port event reaches MSComm1_OnComm, which calls receive. receive appends characters
 * to BufferRicezione until a chunk ends with EndOfData; endOfTransmission then shows the text,
 * stores it through ScriviFile and empties the buffer. receiving_, activated_ and inSettings_
 * decide when characters may be taken, and done closes the port.
 */
#include "acquisition/seriale.h"

#include "acquisition/configscrn.h"
#include "acquisition/readoutdata.h"
#include "archive/insdati.h"
#include "common/asciidigits.h"
#include "common/errors.h"
#include "common/impostazioni.h"
#include "common/paths.h"
#include "common/programvalues.h"
#include "common/textfile.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "common/programfolder.h"
#include "common/writtennames.h"
#include "platform/serialcontrol.h"
#include "platform/centraform.h"
#include "platform/registry.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Builds one sunken, centred cell of the top status strip; the caller places it in the strip's
// layout.
QLabel *statusPanel(const char *name, QWidget *parent)
{
    auto *panel = new QLabel(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setMinimumWidth(120);
    panel->setAlignment(Qt::AlignCenter);
    return panel;
}

} // namespace

// Builds the widgets and connects the buttons and the port's event, then runs Form_Load, so the
// port is already configured and open before the window is first shown.
Seriale::Seriale(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Seriale"));
    setWindowTitle(QStringLiteral("Dowloading from RS232"));

    SSPanel1 = new QFrame(this);
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    SSPanel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    SSCom = statusPanel("SSCom", SSPanel1);
    SSSett = statusPanel("SSSett", SSPanel1);
    SSStato = statusPanel("SSStato", SSPanel1);
    SSStato->setMinimumWidth(260);
    auto *panels = new QHBoxLayout(SSPanel1);
    panels->addWidget(SSCom);
    panels->addWidget(SSSett);
    panels->addWidget(SSStato, 1);

    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setMinimumSize(460, 220);

    Frame1 = new QGroupBox(QStringLiteral("Measure Type "), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    OptTipoLett[0] = new QRadioButton(QStringLiteral("From Top"), Frame1);
    OptTipoLett[0]->setObjectName(QStringLiteral("OptTipoLett_0"));
    OptTipoLett[1] = new QRadioButton(QStringLiteral("From Bottom"), Frame1);
    OptTipoLett[1]->setObjectName(QStringLiteral("OptTipoLett_1"));
    // From Top is the default; ScriviFile reads only the From Bottom button to choose reversed
    // storage.
    OptTipoLett[0]->setChecked(true);
    auto *options = new QHBoxLayout(Frame1);
    options->addWidget(OptTipoLett[0]);
    options->addWidget(OptTipoLett[1]);

    Command1 = new QPushButton(QStringLiteral("&Settings"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    // Neither button becomes the dialog's default when it takes focus, so Enter does not press
    // Settings or Close.
    Command1->setAutoDefault(false);
    Command2 = new QPushButton(QStringLiteral("&Close"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, &Seriale::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Seriale::Command2_Click);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(Frame1, 1);
    bottom->addWidget(Command1);
    bottom->addWidget(Command2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(SSPanel1);
    layout->addWidget(Text1, 1);
    layout->addLayout(bottom);

    MSComm1 = new SerialControl(this);
    MSComm1->setObjectName(QStringLiteral("MSComm1"));
    // Every port event, receive or error, arrives through MSComm1_OnComm.
    connect(MSComm1, &SerialControl::onComm, this, &Seriale::MSComm1_OnComm);

    Form_Load();
}

Seriale::~Seriale() = default;

QString Seriale::eventText(int commEvent)
{
    switch (commEvent) {
    case SerialControl::comEventBreak: return QStringLiteral("Ricevuto un segnale di interruzione");
    case SerialControl::comEventCTSTO: return QStringLiteral("Timeout CTS");
    case SerialControl::comEventDSRTO: return QStringLiteral("Timeout DSR");
    case SerialControl::comEventFrame: return QStringLiteral("Errore di frame");
    case SerialControl::comEventOverrun: return QStringLiteral("Perdita di dati");
    case SerialControl::comEventCDTO: return QStringLiteral("Timeout CD (RLSD)");
    case SerialControl::comEventRxOver: return QStringLiteral("Overflow buffer di ricezione");
    case SerialControl::comEventRxParity: return QStringLiteral("Errore di parità");
    case SerialControl::comEventTxFull: return QStringLiteral("Buffer di trasmissione pieno");
    default: return QString();
    }
}

// A settings read failure is reported but does not stop the port setup, which then uses whatever
// values prog() holds.
void Seriale::Form_Load()
{
    BufferRicezione.clear();
    adjustSize();
    CentraForm(this);
    SSStato->setText(QStringLiteral("Waiting...."));
    if (const int err = LeggiImpostazioni(settingsAppName()))
        MsgBox(errorMessage(err), vb::vbCritical);
    showPort();

    // Every step is tried, whatever failed before it; the operator is told
    // of the last failure, and can choose another port with "Settings".
    QString failure;
    const auto attempt = [&failure](auto step) {
        try {
            step();
        } catch (const VbError &e) {
            failure = e.description();
        }
    };
    attempt([this] { MSComm1->setPort(prog().PortaSeriale); });
    attempt([this] { MSComm1->setSettings(prog().ImpostazioniSeriale); });
    attempt([this] { MSComm1->setInputLen(1); });
    // Each arrival of characters raises the receive event.
    attempt([this] { MSComm1->setRThreshold(1); });
    // Opening comes last, after port, settings and thresholds are set; if it fails the port stays
    // closed and showPortState tells the operator.
    attempt([this] { MSComm1->setPortOpen(true); });
    if (!failure.isEmpty())
        MsgBox(failure, vb::vbCritical);
    showPortState();
}

// With no stored reason the status reads "Port closed: press Settings, then OK"; after a "Timeout
// CTS" it reads "Timeout CTS - port closed: press Settings, then OK". closedShown_ makes the
// return to "Waiting...." happen once, on the first call with the port open again, and only then
// is the reason cleared.
void Seriale::showPortState()
{
    if (!MSComm1->portOpen()) {
        const QString what = QStringLiteral("port closed: press Settings, then OK");
        SSStato->setText(closedReason_.isEmpty() ? what.at(0).toUpper() + what.mid(1)
                                                 : closedReason_ + QStringLiteral(" - ") + what);
        closedShown_ = true;
    } else if (closedShown_) {
        SSStato->setText(QStringLiteral("Waiting...."));
        closedShown_ = false;
        closedReason_.clear();
    }
}

void Seriale::showPort()
{
    const QString port = prog().PortaSeriale;
    // A device path stands as it is; a port number is named as COMn.
    SSCom->setText(isAsciiNumber(port) ? QStringLiteral("COM") + port : port);
    SSSett->setText(prog().ImpostazioniSeriale);
}

// Form_Activate runs here only on the first show; after the settings dialog, Command1_Click calls
// it itself.
void Seriale::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!activated_)
        Form_Activate();
}

void Seriale::Form_Activate()
{
    activated_ = true;
    FineRicezione = false;
    ErroreRicezione = false;
    // Whatever arrived meanwhile waits at the port: take it now.
    QTimer::singleShot(0, this, &Seriale::receive);
}

// A receive event drains the port. An error event shows its text and sets ErroreRicezione, so the
// receive that follows empties the port's input. Events with no text change nothing.
void Seriale::MSComm1_OnComm(int commEvent)
{
    if (commEvent == SerialControl::comEvReceive) {
        receive();
        return;
    }
    const QString text = eventText(commEvent);
    if (text.isEmpty())
        return;
    SSStato->setText(text);
    ErroreRicezione = true;
    // A line that went away has taken the port with it.
    if (!MSComm1->portOpen()) {
        closedReason_ = text;
        showPortState();
    }
    receive();
}

// Loops until no characters wait, appending each chunk to BufferRicezione; a chunk ending with
// EndOfData completes a transmission, which is stored before the loop goes on. receiving_ keeps a
// nested call, raised while a message box of ScriviFile runs, from reentering the loop.
void Seriale::receive()
{
    // Characters wait at the port until reception runs: before the window
    // shows, while the settings dialog is open, and while a transmission
    // is being stored.
    if (receiving_ || !activated_ || inSettings_)
        return;
    receiving_ = true;
    for (;;) {
        if (FineRicezione) {
            unsetCursor();
            break;
        }
        // ErroreRicezione stays set until Form_Activate, so every later receive empties the port's
        // input the same way instead of gathering it.
        if (ErroreRicezione) {
            unsetCursor();
            try {
                MSComm1->setInBufferCount(0);
            } catch (const VbError &) {
            }
            break;
        }
        // Nothing waiting ends the loop; the next receive event starts it again.
        if (MSComm1->inBufferCount() == 0)
            break;
        setCursor(Qt::WaitCursor);
        const QByteArray c = MSComm1->input();
        if (c.isEmpty())
            break;
        SSStato->setText(QStringLiteral("Receiving..."));
        BufferRicezione += c;
        if (c.endsWith(EndOfData))
            endOfTransmission();
    }
    receiving_ = false;
}

void Seriale::endOfTransmission()
{
    // The received text gets a line of 30 '=' after it, and CR LF and lone CR both become line
    // feeds, so the unit's line ends show as lines.
    QString shown = fromCp1252(BufferRicezione) + QString(30, QLatin1Char('=')) + QStringLiteral("\r\n");
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    Text1->setPlainText(shown);
    // What is already waiting goes with this transmission's end; what comes
    // later belongs to the next one.
    try {
        MSComm1->setInBufferCount(0);
    } catch (const VbError &) {
    }
    SSStato->setText(QStringLiteral("I am waiting"));
    unsetCursor();
    beep();
    // "Fine Dati" tells the operator the survey is in the archive; after a
    // failure the status must not say so.
    SSStato->setText(ScriviFile() ? QStringLiteral("Fine Dati") : QStringLiteral("Data not stored"));
    // The buffer is emptied whether or not storing succeeded, so the next transmission starts from
    // nothing.
    BufferRicezione.clear();
}

// Without a valid current measurement nothing is stored. On success the archive's four-pass or
// two-pass option, its step count and its survey date are set from what was stored.
bool Seriale::ScriviFile()
{
    insdati &archive = Windows::get<insdati>();
    const MisuraCorrente m = archive.misuraCorrente();
    if (!m.isValid()) {
        MsgBox(errorMessage(Err::PathNotFound), vb::vbCritical);
        return false;
    }
    ReadoutFiles files;
    files.readings = m.file(kReadingsExt);
    files.backup = m.file(kDownloadCopyExt);
    files.scratch = lookupCi(programFolder(), kDownloadScratchName);

    const ReadoutStored stored = storeReadout(BufferRicezione, OptTipoLett[1]->isChecked(), files);
    if (!stored.ok()) {
        MsgBox(stored.message(), vb::vbCritical);
        return false;
    }
    (stored.fourPasses ? archive.g_4 : archive.g_2)->setChecked(true);
    insdati::putField(archive.num_lett, QString::number(stored.steps));
    insdati::putField(archive.data_mis, stored.date);
    return true;
}

// inSettings_ holds reception off while the dialog runs; the dialog is destroyed at the closing
// brace, before the port state is read again.
void Seriale::Command1_Click()
{
    setCursor(Qt::WaitCursor);
    inSettings_ = true;
    const bool wasOpen = MSComm1->portOpen();
    {
        ConfigScrn dialog(*MSComm1, this);
        execModal(&dialog);
    }
    inSettings_ = false;
    // What came before the port closed cannot be finished: the unit sends
    // its survey again from the start.
    if (!wasOpen && MSComm1->portOpen())
        BufferRicezione.clear();
    showPort();
    showPortState();
    // The shown transmission is cleared, and Form_Activate then resets both flags, so an earlier
    // error event no longer empties what arrives.
    Text1->clear();
    unsetCursor();
    // Closing the dialog makes this window active again.
    Form_Activate();
}

void Seriale::Command2_Click()
{
    close();
}

// Close ends here through close(). FineRicezione stops a receive loop still running, and the port
// is closed before the dialog finishes.
void Seriale::done(int result)
{
    FineRicezione = true;
    MSComm1->setPortOpen(false);
    unsetCursor();
    QDialog::done(result);
}
