// The two questions that delete: a measurement (double-click in "Archived
// Sets") and a pipe ("&Delete"). A double-click is how an item is opened,
// and Enter after it must delete nothing: both questions default to No,
// on the scripted box and on the real one.
#include "testmain.h"
#include "testsupport.h"

#include "archivefixture.h"

#include "archive/insdati.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

namespace {
enum class Question { Measurement, Pipe };

// A pipe with measurements 0 and 1, each with readings and a result.
QString twoMeasurementPipe(TestProgramFolder &folder)
{
    const QString pipe = folder.makePipe("Z", "P");
    folder.writeFile("datiqlm/Z/P/q28", q28Of({recordOf(0), recordOf(1)}));
    for (const char *f : {"00000000.c", "00000000.s", "00000001.c", "00000001.s"})
        folder.writeFile(QStringLiteral("datiqlm/Z/P/") + QLatin1String(f), "kept");
    return pipe;
}

// Asks the question as the operator does: a double-click on the second
// measurement, or a click on "&Delete" (on a pipe without measurements,
// the one case where the pipe's files would go).
void ask(insdati &w, Question q)
{
    if (q == Question::Measurement) {
        const QRect r = w.List3->rowRect(1);
        QTest::mouseClick(w.List3->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(w.List3->viewport(), Qt::LeftButton, {}, r.center());
    } else {
        QTest::mouseClick(w.Command2, Qt::LeftButton);
    }
}

QString questionText(Question q)
{
    return q == Question::Measurement ? QStringLiteral("Do you want to delete the file : 00000001")
                                      : QStringLiteral("Are you sure to delete the Pipe : E !");
}

// Everything of the archive, as names and bytes.
QMap<QString, QByteArray> archiveOf(const TestProgramFolder &folder)
{
    QMap<QString, QByteArray> out;
    const QDir root(folder.file("datiqlm"));
    for (const QString &zone : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        for (const QString &pipe : QDir(root.filePath(zone)).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            for (const QString &f : QDir(root.filePath(zone + '/' + pipe)).entryList(QDir::Files))
                out.insert(zone + '/' + pipe + '/' + f,
                           readFileAt(root.filePath(zone + '/' + pipe + '/' + f)));
    return out;
}
} // namespace
Q_DECLARE_METATYPE(Question)

class TestDeleteQuestions : public QObject {
    Q_OBJECT

    // Opens the window on the pipe the question is about.
    static void open(insdati &w, Question q)
    {
        QVERIFY(showActive(w));
        w.List2->setCurrentRow(q == Question::Measurement ? 1 : 0);
        QCOMPARE(currentEntry(w.List2), q == Question::Measurement ? QStringLiteral("P")
                                                                   : QStringLiteral("E"));
    }

    static void questions()
    {
        QTest::addColumn<Question>("question");
        QTest::newRow("measurement") << Question::Measurement;
        QTest::newRow("pipe") << Question::Pipe;
    }

private slots:
    // The scripted box: Enter takes the default answer, which is No.
    void enterDeletesNothing_data() { questions(); }
    void enterDeletesNothing()
    {
        QFETCH(Question, question);
        TestProgramFolder folder;
        twoMeasurementPipe(folder);
        folder.makePipe("Z", "E");
        const auto before = archiveOf(folder);
        ArchiveWindow a;
        open(a.w, question);
        MsgBoxSeam::pressEnter(questionText(question));
        ask(a.w, question);
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(MsgBoxSeam::shown().first().text, questionText(question));
        QCOMPARE(MsgBoxSeam::shown().first().defaultAnswer, int(vb::vbNo));
        QCOMPARE(a->RispostaQ28(), int(vb::vbNo));
        QCOMPARE(archiveOf(folder), before);
        QLM_VERIFY_SEAMS();

        // Yes still deletes.
        MsgBoxSeam::answer(vb::vbYes, questionText(question));
        ask(a.w, question);
        QVERIFY(archiveOf(folder) != before);
        QLM_VERIFY_SEAMS();
    }

    // The real box, Enter pressed where the focus stands as the box opens:
    // the same question, its buttons, and nothing deleted.
    void enterOnTheRealBoxDeletesNothing_data() { questions(); }
    void enterOnTheRealBoxDeletesNothing()
    {
        QFETCH(Question, question);
        TestProgramFolder folder;
        twoMeasurementPipe(folder);
        folder.makePipe("Z", "E");
        const auto before = archiveOf(folder);
        ArchiveWindow a;
        open(a.w, question);
        MsgBoxSeam::unscript();
        QString text;
        QMessageBox::StandardButtons buttons;
        ModalSeam::onOpen(QStringLiteral("MsgBox"), [&](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            QVERIFY(box);
            text = box->text();
            buttons = box->standardButtons();
            QWidget *focus = QApplication::focusWidget();
            QTest::keyClick(focus && box->isAncestorOf(focus) ? focus : box, Qt::Key_Return);
        });
        ask(a.w, question);
        MsgBoxSeam::script();
        QCOMPARE(text, questionText(question));
        QCOMPARE(buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(a->RispostaQ28(), int(vb::vbNo));
        QCOMPARE(archiveOf(folder), before);
        QCOMPARE(ModalSeam::opened(), QStringList{"MsgBox"});
        QLM_VERIFY_SEAMS();
    }
};

QLM_REGISTER_TEST(TestDeleteQuestions)
#include "tst_deletequestions.moc"
