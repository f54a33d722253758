#pragma once
// The conversion window for files of an older archive on a floppy disk. It
// lists the archive's zones and pipes as the destination and offers the
// source drive and the floppy's file list; reading the floppy, choosing
// files and converting them do nothing, so the window changes no file.
#include <QDialog>

class GridControl;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class convers : public QDialog {
    Q_OBJECT
public:
    explicit convers(QWidget *parent = nullptr);

    QGroupBox *Frame1 = nullptr; // "  Drive Source "
    QRadioButton *dr_a = nullptr;
    QRadioButton *dr_b = nullptr;
    QLabel *Image1 = nullptr;
    QGroupBox *Frame2 = nullptr; // "  Drive  Destination "
    QLabel *Label4 = nullptr;
    QLabel *Image2 = nullptr;
    QLabel *Label1 = nullptr;
    QComboBox *Combo1 = nullptr; // zones
    QLabel *Label2 = nullptr;
    QComboBox *Combo2 = nullptr; // pipes of the chosen zone
    GridControl *Grid1 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *tot_dis = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *tot_sel = nullptr;
    QPushButton *Command5 = nullptr; // "&Read"
    QPushButton *Command2 = nullptr; // "&Select All"
    QPushButton *Command3 = nullptr; // "&Deselect All"
    QPushButton *Command1 = nullptr; // "Start &Conversion"
    QPushButton *Command4 = nullptr; // "C&lose"

    void Form_Activate();
    void Combo1_Click();
    void Command5_Click();
    void Command2_Click();
    void Command3_Click();
    void Command1_Click();
    void Command4_Click();
    void Grid1_Click();
    void dr_a_Click();
    void dr_b_Click();

    // The number of selected files: none can be selected yet.
    int files_selezionati() const { return 0; }

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void zone_in_directory();
    void tubi_in_zone(const QString &zone);
    void attiva_tasti(bool on);

    bool activated_ = false;
    bool wasActive_ = false;
};
