#pragma once
// The report file dialog: the operator chooses the drive, the folder and a
// short (8.3) file name for the plain text report. It only chooses a path;
// it creates, opens and deletes no file.
#include <QDialog>
#include <QHash>
#include <QListWidget>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// A folder chooser: the folders from the root down to the current one, then
// the current folder's sub-folders; activating an entry (double click or
// Enter) makes it the current folder.
class FolderList : public QListWidget {
    Q_OBJECT
public:
    explicit FolderList(QWidget *parent = nullptr);
    // The current folder, absolute, with "/" separators (a root ends with "/").
    QString path() const { return path_; }
    // False, with nothing changed, when the folder cannot be read.
    bool setPath(const QString &folder);

signals:
    void pathChanged(const QString &folder);

private:
    void fill();
    QString path_;
};

class FileStampa : public QDialog {
    Q_OBJECT
public:
    explicit FileStampa(QWidget *parent = nullptr);

    QComboBox *Drive1 = nullptr;      // the drives of this machine
    FolderList *Dir1 = nullptr;       // the folder of the report
    QLabel *LblDisplay = nullptr;     // "File Name"
    QLineEdit *TxtNomeFile = nullptr; // the file name, without folder
    QPushButton *CmdOper[2] = {};     // 0 "&Cancel", 1 "&OK"

    // The confirmed path, read after the dialog has closed; empty unless
    // "&OK" confirmed a name.
    QString psNomeFile() const { return psNomeFile_; }

    // The root folder of the drive that holds `folder`, told by the list
    // of drives alone.
    static QString driveOf(const QString &folder);

public slots:
    void Drive1_Change();
    void TxtNomeFile_Change();
    void CmdOper_Click(int index);

protected:
    void showEvent(QShowEvent *event) override;
    // Every way of closing but a confirmed "&OK" chooses nothing.
    void reject() override;

private:
    void fillDrives();
    // Whether the drive answers, asked without freezing the dialog.
    bool driveAnswers(const QString &drive);
    void showDriveOf(const QString &folder);
    void refuseName(int icon);

    QString psNomeFile_;
    QString drive_;                 // the drive the folder list is on
    QHash<QString, QString> lastFolder_; // per drive, the folder last shown there
};
