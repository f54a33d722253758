#pragma once
// The import window of a keyed ASCII survey ("CNR SIA"): the operator
// chooses the file, and "Import" fills header fields of the archive
// window's current measurement and writes its readings file.
#include <QDialog>

class CommonDialog;
class QLabel;
class QPushButton;

class frmImp : public QDialog {
    Q_OBJECT
public:
    explicit frmImp(QWidget *parent = nullptr);

    QLabel *lblZona = nullptr;
    QLabel *lblTubo = nullptr;
    QLabel *lblMisura = nullptr;
    QLabel *lblFile = nullptr;
    QPushButton *cmdFile = nullptr;   // "..."
    QPushButton *cmdImp = nullptr;    // "&Import"
    QPushButton *cmdChiudi = nullptr; // "&Cancel"
    CommonDialog *CDialog = nullptr;

    void cmdFile_Click();
    void cmdImp_Click();
    void cmdChiudi_Click();
    // Imports the file at path. The file is read and checked whole before
    // anything changes; on success the window closes, on failure it stays
    // open and the archive window and the readings file are as they were.
    bool ImportaFile(const QString &path);

private:
    void Form_Load();
};
