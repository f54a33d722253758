#pragma once
// The origin chooser: the calculated measurements of the current pipe with
// their dates; the choice goes into the program-wide MisuraOrigine.
#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class insdati;

class sel_mis : public QDialog {
    Q_OBJECT
public:
    explicit sel_mis(insdati &archive, QWidget *parent = nullptr);

    // Shows the chooser modally for the archive window's current pipe and
    // returns once it has closed. prog().MisuraOrigine then holds the
    // 8-digit number chosen, the empty text when no line was selected
    // (the measurement is its own origin), or "Nessuna" when the chooser was
    // closed without a choice (no calculation). A pipe folder that cannot be
    // listed is said, and the chooser closes without showing, as by its
    // close box: an empty list would offer the measurement as its own
    // origin where the pipe may hold calculated ones.
    static void openChooser(QWidget *parent = nullptr);

    // Whether the pipe folder could be listed when the list was filled.
    bool folderListed() const { return folderListed_; }

    QLabel *Label1 = nullptr;
    QListWidget *List1 = nullptr;
    QPushButton *Command1 = nullptr; // "&Ok"
    QPushButton *Command2 = nullptr; // "&Close"

    // Fills the list: one line per result file ".s" of the pipe.
    void riempi_list1();
    // The list line of a measurement (8-digit number): the number, five
    // blanks, its date, six blanks, its origin date; the dates are empty
    // when the index holds no record for it.
    QString leggi_e_riporta(const QString &measurement);

    void Command1_Click();
    void Command2_Click();

public slots:
    // Closing the chooser in any other way is "&Close".
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString folder() const;
    insdati &archive_;
    bool folderListed_ = true;
};
