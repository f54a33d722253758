// A name of a pipe folder looked up in every letter case without listing
// the folder: what it finds is what a listing finds, or it leaves the
// question to a listing.
#include "testmain.h"
#include "testsupport.h"

#include "archive/namelookup.h"
#include "common/folderlisting.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

class TestNameLookup : public QObject {
    Q_OBJECT
private slots:
    // A name looked up without a listing is what a listing finds for it,
    // or the lookup is unsure and leaves it to the listing.
    void lookupFindsWhatAListingFinds_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("found"); // "" missing, "?" unsure
        QTest::newRow("as written") << QStringList{"q28", "costanti"} << "q28" << "q28";
        QTest::newRow("in capitals") << QStringList{"Q28"} << "q28" << "Q28";
        // Found in both forms: a second file, or a file system that ignores
        // letter case and answers for every form.
        QTest::newRow("as written beside capitals") << QStringList{"Q28", "q28"} << "q28" << "?";
        QTest::newRow("missing") << QStringList{"q29", "q28.bak"} << "q28" << "";
        QTest::newRow("copy in capitals") << QStringList{"Q28.BAK"} << "q28.bak" << "Q28.BAK";
        QTest::newRow("copy in mixed case") << QStringList{"q28.Bak"} << "q28.bak" << "q28.Bak";
        QTest::newRow("two other forms") << QStringList{"Q28.BAK", "Q28.bak"} << "q28.bak" << "?";
        QTest::newRow("readings in capitals") << QStringList{"00000001.C"} << "00000001.c" << "00000001.C";
        QTest::newRow("readings missing") << QStringList{"00000010.c", "0000001.c"} << "00000001.c" << "";
        QTest::newRow("digits only") << QStringList{"00000001"} << "00000001" << "00000001";
        QTest::newRow("too many letters") << QStringList{"costanti"} << "costanti" << "?";
        QTest::newRow("a folder") << QStringList{"q28/"} << "q28" << "q28";
        // Letter case as the listing's lookup compares it takes the long s
        // for an s and the Kelvin sign for a k.
        QTest::newRow("results with a long s")
            << QStringList{QString::fromUtf8("00000001.\u017F")} << "00000001.s"
            << QString::fromUtf8("00000001.\u017F");
        QTest::newRow("maxima in capitals and a long s")
            << QStringList{QString::fromUtf8("00000001.MD\u017F")} << "00000001.mds"
            << QString::fromUtf8("00000001.MD\u017F");
        QTest::newRow("copy with a Kelvin sign")
            << QStringList{QString::fromUtf8("q28.ba\u212A")} << "q28.bak"
            << QString::fromUtf8("q28.ba\u212A");
        QTest::newRow("a long s beside capitals")
            << QStringList{QString::fromUtf8("00000001.\u017F"), "00000001.S"} << "00000001.s" << "?";
    }
    void lookupFindsWhatAListingFinds()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, name);
        QFETCH(QString, found);
        QTemporaryDir dir;
        for (const QString &f : files) {
            if (f.endsWith('/'))
                QVERIFY(QDir(dir.path()).mkdir(f.chopped(1)));
            else
                writeFileAt(dir.filePath(f), "x");
        }
        const NameLookup l = lookupWithoutListing(dir.path(), name);
        if (found == QLatin1String("?")) {
            QCOMPARE(l.result, NameLookup::Unsure);
            return;
        }
        QCOMPARE(l.result, found.isEmpty() ? NameLookup::Missing : NameLookup::Found);
        QCOMPARE(l.name, found);
        QCOMPARE(FolderListing(dir.path()).find(name), found);
    }

    // The forms letter case gives a character are those Qt's case-blind
    // comparison, which a listing's lookup makes, holds equal to it: every
    // character of every plane that it folds into an ASCII character, and
    // no other.
    void otherCasesAreWhatQtHoldsEqual()
    {
        for (char32_t u = 0; u <= 0x10FFFF; ++u) {
            if (u >= 0xD800 && u <= 0xDFFF)
                continue;
            const QString one = QString::fromUcs4(&u, 1);
            const QString folded = one.toCaseFolded();
            if (folded.size() != 1 || folded.at(0).unicode() >= 128)
                continue;
            // u is a form of every ASCII character that folds as it does.
            for (char16_t c = 1; c < 128; ++c)
                if (c != u && QString(QChar(c)).toCaseFolded() == folded)
                    QVERIFY2(otherCases(c).contains(one),
                             qPrintable(QStringLiteral("U+%1 of %2").arg(uint(u), 4, 16).arg(QChar(c))));
        }
        for (char16_t c = 1; c < 128; ++c) {
            const QString ascii(QChar{c});
            for (const QChar form : otherCases(c)) {
                QVERIFY(QString(form) != ascii);
                QCOMPARE(QString(form).compare(ascii, Qt::CaseInsensitive), 0);
            }
            // The other case of an ASCII letter comes first.
            if (QChar(c).isLetter())
                QCOMPARE(QString(otherCases(c).at(0)),
                         QChar(c).isUpper() ? ascii.toLower() : ascii.toUpper());
            else
                QVERIFY(otherCases(c).isEmpty());
        }
    }

    // A character of the first plane and an ASCII character share their
    // one form exactly when either is the other or one of its other forms.
    void oneFormIsTheOtherForms()
    {
        for (char16_t t = 1; t < 128; ++t) {
            for (char32_t c = 0; c <= 0xFFFF; ++c) {
                const char16_t u = char16_t(c);
                const bool forms = u == t || otherCases(t).contains(QChar(u));
                if (forms != (asciiFolded(u) == asciiFolded(t)))
                    QFAIL(qPrintable(QStringLiteral("U+%1 and %2").arg(uint(c), 4, 16).arg(QChar(t))));
            }
        }
    }

    // A link whose target is gone is an entry of the folder all the same.
    void lookupSeesADanglingLink()
    {
        QTemporaryDir dir;
        QVERIFY(::symlink("nowhere", QFile::encodeName(dir.filePath("Q28")).constData()) == 0);
        const NameLookup l = lookupWithoutListing(dir.path(), "q28");
        QCOMPARE(l.result, NameLookup::Found);
        QCOMPARE(l.name, QStringLiteral("Q28"));
        QCOMPARE(FolderListing(dir.path()).find("q28"), QStringLiteral("Q28"));
    }
};

QLM_REGISTER_TEST(TestNameLookup)
#include "tst_namelookup.moc"
