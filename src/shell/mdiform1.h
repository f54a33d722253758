#pragma once
#include <QMainWindow>
#include <QPointer>
#include <memory>

class CommonDialog;
class ProgramLock;
class QAction;
class QMenu;
#include "shell/frmsplash.h"

// The main window: the frame of the archive window, its two menus, the
// start-up sequence and the closing confirmation.
class MDIForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit MDIForm1(QWidget *parent = nullptr);
    ~MDIForm1() override;

    QMenu *MenuImpostazioni = nullptr;
    QAction *MenuInt = nullptr;
    QAction *MenuStamp = nullptr;
    QAction *MneuFine = nullptr;
    QMenu *item_help = nullptr;
    QAction *item_inf = nullptr;
    CommonDialog *PrintDialog1 = nullptr;

    QString helpFile;

    // The whole start-up of the program. False when the program must end at
    // once: another program has the archive open.
    bool MDIForm_Load();
    // The closing confirmation: true when the window may close.
    bool MDIForm_QueryUnload();

    void MenuInt_Click();
    void MenuStamp_Click();
    void MneuFine_Click();
    void item_inf_Click();

    frmSplash *splash() const { return splash_.data(); }
    // How long the splash stays at start-up.
    static int splashMilliseconds;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<frmSplash> splash_;
    // Held from the start-up to the end of the program.
    std::unique_ptr<ProgramLock> lock_;
};
