#pragma once
// The set chooser: the calculated measurements of the current pipe, of which
// the operator picks one to nine for the graphs. Every change of the
// selection rewrites the program-wide Sets at once.
#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

class graf_mis : public QDialog {
    Q_OBJECT
public:
    // How the chooser was closed: the graph window sets its buttons by it.
    enum class Outcome { Closed, Ok, Cancelled };

    // For the pipe folder of this zone and pipe; loads (fills the list).
    graf_mis(const QString &zona, const QString &tubo, const QString &pipeFolder,
             QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    QListWidget *List1 = nullptr;
    QPushButton *Command1 = nullptr; // "O&k"
    QPushButton *Command2 = nullptr; // "&Cancel"

    // Fills the list, one line per calculated measurement; the line keeps
    // its base name and date beside its text.
    void riempi_list1();
    // A selection change: at most nine lines, Sets rewritten, "O&k" enabled
    // while a line is selected.
    void List1_Click();
    void Command1_Click();
    void Command2_Click();

    Outcome outcome() const { return outcome_; }
    // Whether the pipe folder could be listed when the list was filled;
    // when it could not, riempi_list1 has said so, and the chooser is not
    // to be shown: an empty list would say the pipe has no calculated
    // measurement.
    bool folderListed() const { return folderListed_; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString zona_, tubo_, pipeFolder_;
    Outcome outcome_ = Outcome::Closed;
    bool folderListed_ = true;
};
