// The group registration wizard with its import page and the run on its "Folyamat" page:
// mode 1 from a DBF client list registers a case per chosen row and writes the numbers back;
// mode 2 registers a document per chosen client under every chosen case.

#include "tests/programs/tavrin/iktatas/SablonTestSupport.h"

#include "platform/data/SqlRows.h"
#include "platform/data/SqlRun.h"
#include "platform/ui/DBGrid.h"
#include "registry/ui/registration/CsoportosImport.h"
#include "registry/ui/registration/Csoportosiktatas.h"
#include "tests/support/TestDbf.h"
#include "tests/support/TestGrid.h"
#include "tests/support/TestModal.h"

#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTemporaryDir>

using namespace sablontest;

// Builds one organisation unit, register book and number band, two cases, three clients and a pair
// of templates, then drives the real wizard window through hooks in place of its file chooser and
// modal questions. The database rows, the templates and the runner hook must all be in place
// before futtat opens the window.
class CsoportosFutasAblakTest : public SablonTest {
protected:
    void SetUp() override
    {
        SablonTest::SetUp();
        // A skip or fatal failure inside the base SetUp returns from that function alone, so it
        // has to be checked here before any SQL runs on a fixture that was not built.
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(str("INSERT INTO IktSzervEgyseg (SzervNev) VALUES ('Adóiroda')"));
        szerv = lastID("SzervID", "IktSzervEgyseg");
        exec(str("INSERT INTO IktIktatoKonyv (IKNev, IKEv, SzervID) VALUES ('Adó', 2026, ?)"), {szerv});
        konyv = lastID("IktatoKonyvID", "IktIktatoKonyv");
        // The band's next number is 3 because cases 1 and 2 are inserted by hand just below.
        // Adding another case there means raising this value too, or the numbers the tests expect
        // would no longer follow on.
        exec(str("INSERT INTO IktSavok (SavMegnev, SavIktatoKonyv, SavAlsohatar, SavKovetkezo, SzervEgysegID) "
                 "VALUES ('A', ?, 1, 3, ?)"),
             {konyv, szerv});
        sav = lastID("SavID", "IktSavok");
        for (int n : {1, 2}) {
            exec(str("INSERT INTO IktFoszam (IFFoszam, IFEv, IFIktatoKonyvID, IFSavID, IFSzervEgysegID, IFTargy) "
                     "VALUES (?, 2026, ?, ?, ?, 'Adó')"),
                 {n, konyv, sav, szerv});
            foszamok << lastID("IktFoszamID", "IktFoszam");
        }
        for (const char *nev : {"Kiss", "Nagy", "Tóth"}) {
            exec(str("INSERT INTO SzeUgyfel (UgyfelNev) VALUES (?)"), {str(nev)});
            ugyfelek.insert(str(nev), lastID("UgyfelID", "SzeUgyfel"));
        }
        const qint64 t2026 = tetel(k1, "1", "Adóügyek", s10);
        exec(str("INSERT INTO IktSablonFoszam (IktSablonFoszamNev, IFTargy, IFIrattariJel) VALUES "
                 "('Adóbevallás', 'Bevallás', ?)"),
             {t2026});
        exec(str("INSERT INTO IktSablonAlszam (IktSablonAlszamNev, IATargy, IAElintIdo) VALUES ('Értesítés', 'Értesítés: <Ugyfel>', ?)"),
             {elintIdo("Nyolc nap", 8)});
        // The wizard reaches its run through this registered hook, which is process-wide state.
        // TearDown clears it again so that it does not leak into the next test.
        RegisterCsoportosFuttato(CsoportosFuttatoAblak());
    }

    void TearDown() override
    {
        // Both hooks outlive the fixture, and the file chooser lambda captures locals of a test by
        // reference. Leaving it set would let a later test call into a dead stack frame.
        RegisterCsoportosFuttato(nullptr);
        CsoportosImport::FajlValaszto = nullptr;
        SablonTest::TearDown();
    }

    // Three records named like the clients, the second deleted.
    QString dbf()
    {
        QList<testdbf::Rekord> r;
        int i = 0;
        for (const char *nev : {"Kiss", "Törölt", "Nagy", "Tóth"}) {
            testdbf::Rekord x;
            // The counter is raised here, before the other fields use it, so it equals the DBF
            // record number in the rest of the loop body: the first pass gives B00001, "Fő utca
            // 1." and "Hrsz 101".
            x.adozoazon = str("B%1").arg(++i, 5, 10, QLatin1Char('0'));
            x.nev = str(nev);
            x.irsz = str("7400");
            x.utca = str("Fő utca %1.").arg(i);
            x.ugytipus = str("EH");
            x.adotargy = str("Hrsz %1").arg(100 + i);
            x.torolt = i == 2;
            r << x;
        }
        const QString path = dir.filePath(str("adok.dbf"));
        // EXPECT is used because an ASSERT cannot return from a function that has a result; a
        // failed write still marks the test as failed.
        EXPECT_TRUE(testdbf::ir(path, testdbf::tabla(r)));
        return path;
    }

    // Runs the wizard of mode through its pages with lepes on each page it reaches; answers
    // the run's question with Yes.
    int futtat(int mod, const std::function<void(TfrmCsoportosiktatas &)> &lepes, QStringList *uzenetek,
               QString *naplo)
    {
        // The answers are used up in order: Yes to the question before the run, OK to the closing
        // message. That is why the tests look for the closing text at index 1 of uzenetek.
        ScriptedMessageBoxes boxes({IDYES, IDOK});
        // The steps are registered before the dialog is opened, since the call that shows it
        // returns its result only when the window is done.
        whenModalShown<TfrmCsoportosiktatas>([&](TfrmCsoportosiktatas &w) {
            QPlainTextEdit *memo = w.memoFolyamat;
            // The log is copied out on each change of the text, so the caller can compare it after
            // the call without touching a window that has been closed.
            QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo, naplo] { *naplo = memo->toPlainText(); });
            EXPECT_TRUE(
                chooseRowByKeys(w.dbgFoszamsablon, w.quFoszamsablon, str("IktSablonFoszamNev"), str("Adóbevallás")));
            // The callback runs once per turn of this loop, not once per page, so callbacks guard
            // themselves against repeating a choice. A disabled "Tovább" ends the loop; without
            // that check a page that refuses to go on would be tried for ever.
            while (w.Lap() < TfrmCsoportosiktatas::LapFolyamat) {
                lepes(w);
                if (!w.ActTovabb->isEnabled())
                    break;
                w.ActTovabb->trigger();
            }
        });
        const int eredmeny = ShowCsoportosiktatasDlg(nullptr, m_admin, foszamok[0], mod, 2026, konyv);
        *uzenetek = texts(boxes);
        return eredmeny;
    }

    // A name that is not in the map gives 0, which is no client's id, so a typing error shows up
    // as a failed comparison.
    qint64 u(const char *nev) const { return ugyfelek.value(str(nev)); }

    QTemporaryDir dir;
    qint64 szerv = 0, konyv = 0, sav = 0;
    QList<qint64> foszamok;
    QMap<QString, qint64> ugyfelek;
};

TEST_P(CsoportosFutasAblakTest, ModeOneFromDbfRegistersTheChosenRowsAndWritesTheNumbersBack)
{
    const QString path = dbf();
    CsoportosImport::FajlValaszto = [&](QWidget *, int *szuro) {
        *szuro = 1;
        return path;
    };
    QStringList uzenetek;
    QString naplo;
    bool importalt = false;
    const int eredmeny = futtat(
        1,
        [&](TfrmCsoportosiktatas &w) {
            // Importing again would replace the rows, and choosing a row a second time would
            // unchoose it, so the flag lets this block run once even if the page comes round
            // again.
            if (w.Lap() != TfrmCsoportosiktatas::LapImport || importalt)
                return;
            importalt = true;
            w.Import->actImport->trigger();
            // Records 1 and 4 (Kiss, Tóth) chosen; choosing them chooses their clients too.
            for (qint64 id : {1, 4}) {
                // The ID column holds the DBF record number, so Tóth is found under 4 although
                // three rows were imported. A failed ASSERT leaves just this lambda; the checks
                // after futtat then report the rest.
                ASSERT_TRUE(chooseRowByKeys(w.Import->dbgImport, w.Import->quImport, str("ID"), id));
                w.Import->Valt();
            }
            EXPECT_EQ(w.ImportKijelolt(), 2);
            EXPECT_TRUE(w.ImportTovabb());
        },
        &uzenetek, &naplo);
    EXPECT_TRUE(importalt);
    EXPECT_EQ(eredmeny, IDOK);
    EXPECT_EQ(uzenetek.value(1), str("Kötegelt Iktatás kész!"));
    EXPECT_TRUE(naplo.contains(str("Összesen 2 főszám kerül rögzítésre.")));
    EXPECT_TRUE(naplo.contains(str("A  2 db főszám került kötegelten iktatva.")));

    // The fixture's own cases hold numbers 1 and 2, so the condition leaves the ones this run
    // made, in the order of their numbers.
    const QList<QVariantList> uj = runRows(
        QSqlDatabase::database(str("adbOmnira")),
        str("SELECT IktFoszamID, IFFoszam, IFSavID, IFUgyfelID FROM IktFoszam WHERE IFFoszam > 2 ORDER BY IFFoszam"));
    ASSERT_EQ(uj.size(), 2);
    EXPECT_EQ(uj.at(0).at(1).toInt(), 3);
    EXPECT_EQ(uj.at(1).at(1).toInt(), 4);
    EXPECT_EQ(uj.at(0).at(2).toLongLong(), sav);
    EXPECT_EQ(uj.at(0).at(3).toLongLong(), u("Kiss"));
    EXPECT_EQ(uj.at(1).at(3).toLongLong(), u("Tóth"));

    // The numbers are in the file's records 1 and 4, the deleted one and Nagy's untouched.
    DbfTable t;
    ASSERT_TRUE(t.open(path));
    QMap<int, QString> szamok;
    for (int rekord = 1; rekord <= 4; ++rekord) {
        ASSERT_TRUE(t.read(rekord));
        // Number and mark are joined into one string, so a written record reads as the number
        // followed by "*" and an untouched one as an empty string. One comparison covers both
        // fields.
        szamok.insert(rekord, t.value(str("UGYIRATSZ")).toString().trimmed() + t.value(str("IKTATVA")).toString().trimmed());
    }
    // The expected text comes from the database function that composes a case number, taken from
    // the stored case, so the test does not repeat the format.
    const auto szam = [&](int i) {
        return value(str("SELECT iktatoFoszam_osszerak(?)"), {uj.at(i).at(0)}).toString();
    };
    EXPECT_EQ(szamok.value(1), szam(0) + str("*"));
    EXPECT_EQ(szamok.value(4), szam(1) + str("*"));
    EXPECT_EQ(szamok.value(2), QString());
    EXPECT_EQ(szamok.value(3), QString());
}

TEST_P(CsoportosFutasAblakTest, ModeTwoRegistersADocumentPerClientUnderEveryChosenCase)
{
    QStringList uzenetek;
    QString naplo;
    const int eredmeny = futtat(
        2,
        [&](TfrmCsoportosiktatas &w) {
            // Choosing is a toggle, so the count of chosen rows is checked first: with nothing
            // chosen yet both cases are taken, and a repeated visit leaves them as they are. The
            // clients' page is guarded the same way.
            if (w.Lap() == TfrmCsoportosiktatas::LapUgyiratok && w.Service().Kijelolt(w.Service().Foszamok()) == 0) {
                for (qint64 id : foszamok) {
                    ASSERT_TRUE(chooseRowByKeys(w.dbgFoszam, w.qufoszammegjelen, str("IktFoszamID"), id));
                    w.FoszamValt();
                }
            } else if (w.Lap() == TfrmCsoportosiktatas::LapUgyfelek
                       && w.Service().Kijelolt(w.Service().Ugyfelek()) == 0) {
                // Nagy is chosen before Kiss, against both the id order and the alphabet. The
                // order of the documents then proves that the run follows the order of choosing.
                for (const char *nev : {"Nagy", "Kiss"}) {
                    ASSERT_TRUE(chooseRowByKeys(w.dbgUgyfelek, w.quUgyfelek, str("KozosID"), u(nev)));
                    w.UgyfelValt();
                }
            }
        },
        &uzenetek, &naplo);
    EXPECT_EQ(eredmeny, IDOK);
    EXPECT_EQ(uzenetek.value(1), str("Kötegelt Iktatás kész!"));
    EXPECT_TRUE(naplo.startsWith(str("Adatok előkészítése...")));
    // Two clients under two cases make 2 x 2 = 4 documents.
    EXPECT_TRUE(naplo.contains(str("Összesen 4 alszám rögzítésre.")));
    EXPECT_TRUE(naplo.contains(str("A  4 db alszám került kötegelten iktatva.")));
    // Nagy first (chosen first), each under case 1 then case 2.
    const QList<QVariantList> iratok = runRows(QSqlDatabase::database(str("adbOmnira")),
                                               str("SELECT IktFoszamID, IATargy FROM IktAlszam ORDER BY IktAlszamID"));
    ASSERT_EQ(iratok.size(), 4);
    // The documents are read by ascending id, which is the order they were inserted in, so this
    // list fixes the nesting as well: the client is the outer loop and the case the inner one.
    const QList<std::pair<qint64, const char *>> vart{
        {foszamok[0], "Nagy"}, {foszamok[1], "Nagy"}, {foszamok[0], "Kiss"}, {foszamok[1], "Kiss"}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(iratok.at(i).at(0).toLongLong(), vart.at(i).first) << i;
        EXPECT_TRUE(iratok.at(i).at(1).toString().startsWith(str("Értesítés: ") + str(vart.at(i).second)))
            << i << iratok.at(i).at(1).toString().toStdString();
    }
}

KALVORA_WINDOW_TEST_SUITE(CsoportosFutasAblakTest);
