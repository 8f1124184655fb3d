// The welfare grant window asking every save question of its edit session with no transaction
// open, while another workstation writes at once (the session's own rules are tested without
// windows in szerkesztes/).

#include "tests/gyvszoc/tamfelv/KerdoFelvetel.h"
#include "tests/gyvszoc/tamfelv/MasikIro.h"
#include "tests/support/TestFields.h"
#include "tests/common/administration/AdminTestSupport.h"
#include "tests/gyvszoc/tamfelv/TamFelvTestSupport.h"

#include "common/ui/administration/MainBaseMemo.h"
#include "common/ui/households/KizaroTagok.h"
#include "welfare/model/grants/TamFelvRoutines.h"
#include "welfare/model/grants/TamFelvEllenorzes.h"
#include "welfare/model/grants/TamFelvGyvSzabalyok.h"
#include "welfare/model/grants/TamFelvMentesService.h"
#include "welfare/model/grants/TamogatasSzerkesztes.h"
#include "platform/core/MessageBox.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/SqlRows.h"
#include "tests/support/TestModal.h"

#include <QPushButton>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>

using K = TamogatasSzerkesztes::KerdesFajta;

using TamogatasSzerkesztesTest = KerdoFelvetelek<TamFelvHaztartasTest>;

// While the window shows each of its save questions no transaction of its is open, and another
// connection writes at once, the grant's own row too (the lock of either engine fails at once);
// the save then goes through with what the answers said.
TEST_P(TamogatasSzerkesztesTest, AnotherWorkstationWritesWhileTheWindowAsks)
{
    // The grant is stored before the window opens on it, and the second client exists so that the
    // other connection has a row of its own to write.
    const int f = kerdezoFelvetel();
    const int masik = ugyfel(QStringLiteral("Más Író"));
    auto w = szerkeszt(f);
    MasikIro iro(db->connectionString(), w->quMaster->database(), masik, f);
    QString memo;
    // Set up before the post, because the memo window opens inside it and the post cannot return
    // until that window is closed. The text is copied out first, while the memo still exists.
    whenModalShown<TfrmMainBaseMemo>([&](TfrmMainBaseMemo &m) {
        memo = m.Memo->toPlainText();
        m.btnKilep->click();
    });
    trigger(w.get(), w->aPostDS);
    // The whole list is compared, so the order counts as well, and a fifth question or a missing
    // one fails the test.
    EXPECT_EQ(iro.szovegek, (QStringList{QStringLiteral("Nincs kitöltve az ügyfél utalási címe, folytatja így is a mentést?"),
                                     TamFelvEllenorzes::HaztartasKerdes(), TamFelvEllenorzes::FelvehetoKerdes(),
                                     TamFelvMegszuntetes::KerdesSzoveg()}));
    EXPECT_EQ(iro.nyitott, 0);
    EXPECT_EQ(iro.irasHibak, QStringList());
    EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
    // The answers have effects beyond the grant's own row: the household membership and one
    // obligation must be there after the save, and the memo must end with the total of 32000 Ft.
    EXPECT_TRUE(haztartasban());
    EXPECT_EQ(kotelezettsegek(f), 1);
    EXPECT_TRUE(memo.endsWith(QStringLiteral("Jogosulatlanul felvett visszafizetendő összeg összesen:32000 Ft.")))
        << memo.toStdString();
    // The other client's field ends as "4", the same number as the questions listed above, which
    // shows that the second connection's writes were really stored and not merely free of errors.
    EXPECT_EQ(value(QStringLiteral("SELECT AnyjaNeve FROM SzeUgyfel WHERE UgyfelID = ?"), {masik}).toString(),
              QStringLiteral("4"));
}

// The window's other save questions, each on a grant that asks it: no transaction of the window
// is open while it shows, another connection writes at once, and the answer that goes on saves.
TEST_P(TamogatasSzerkesztesTest, AnotherWorkstationWritesWhileTheWindowAsksEachOtherQuestion)
{
    const int masik = ugyfel(QStringLiteral("Más Író"));
    // Made once outside the loop because two of the cases use this title.
    const int fht = addTitle(2116, QStringLiteral("FHT"), QStringLiteral("R"));
    // The expected question starts with the full name of kind 2221, so the name is read from the
    // database and not repeated here.
    const QString kizaroNev =
        value(QStringLiteral("SELECT EllFormaTeljesNev FROM EllForma WHERE EllFormaID = 2221")).toString();
    // What goes on differs with the wording: a question that offers to break off the save needs
    // IDNO, one that asks for confirmation needs IDYES, and a plain notice has IDOK. Each case
    // therefore names its own answer.
    struct Eset {
        const char *nev;
        std::function<int()> elokeszit; // the grant asking
        QString kerdes;
        int tovabb; // the answer that goes on
    };
    const QList<Eset> esetek{
        {"a title wanting deductions without any",
         [&] {
             // The title is told to want deductions and the grant gets none, which is enough for
             // the question. The loop clears the flag again before the next case.
             exec(QStringLiteral("UPDATE EllJogcim SET Ellkeres = 1 WHERE JogcimID = ?"), {m_rendszeres});
             return felvetel({.eloiras = true});
         },
         TamFelvMentes::LevonasKerdes(), IDNO},
        {"a cared-for person who already has a carer",
         [&] {
             // Two grants of different clients point to the same cared-for person. The first stays
             // running and the second is the one saved, so the carer already there is found on
             // another row than the edited one.
             const int apolasi = addTitle(2104, QStringLiteral("Ápolási"), QStringLiteral("R"));
             const int apolt = ugyfel(QStringLiteral("Ápolt Ilona"));
             const int apolo =
                 felvetel({.jogcim = apolasi, .forma = 2104, .ugyfel = ugyfel(QStringLiteral("Más Ápoló"))});
             exec(QStringLiteral("UPDATE EllFelvetel SET Apolt_ID = ? WHERE FelvetelID = ?"), {apolt, apolo});
             const int f = felvetel({.jogcim = apolasi, .forma = 2104, .eloiras = true});
             exec(QStringLiteral("UPDATE EllFelvetel SET Apolt_ID = ? WHERE FelvetelID = ?"), {apolt, f});
             return f;
         },
         QStringLiteral("Ennek az ápoltnak már van egy ápolója! Biztosan rögzíti az adatokat?"), IDYES},
        {"a client of the protected age",
         [&] {
             // The date in the question follows from the birth date: 1962-08-10 plus 60 years is
             // 2022-08-10. The grant starts on 2026-03-01, well after that day.
             exec(QStringLiteral("UPDATE SzeUgyfel SET szulido = ? WHERE UgyfelID = ?"),
                  {when(QDate(1962, 8, 10)), m_ugyfel});
             return felvetel({.jogcim = fht, .forma = 2116, .kezdete = QDate(2026, 3, 1), .eloiras = true});
         },
         QStringLiteral("Ez az ügyfél 2022.08.10 naptól védett korba lépett! Biztosan rögzíti az adatokat?"), IDYES},
        {"a running grant of an excluding kind",
         [&] {
             // The excluding grant runs from 2025-06-01, so it is still running when the 2116
             // grant starts on 2026-03-01. Its file number is set by hand because the question
             // quotes it after the kind's name.
             const int rszs = addTitle(2221, QStringLiteral("RSZS"), QStringLiteral("R"));
             const int futo = felvetel({.jogcim = rszs, .forma = 2221, .kezdete = QDate(2025, 6, 1)});
             exec(QStringLiteral("UPDATE EllFelvetel SET FelvUgyiratszam = 'H-77/2025' WHERE FelvetelID = ?"), {futo});
             // The pair reads from the asking kind to the excluding one: a grant of 2116 is held
             // up by a running 2221.
             exec(QStringLiteral("INSERT INTO EllFormaKizaras (EllFormaID, KizaroEllFormaID) VALUES (2116, 2221)"));
             return felvetel({.jogcim = fht, .forma = 2116, .kezdete = QDate(2026, 3, 1), .eloiras = true});
         },
         kizaroNev + QStringLiteral(" - H-77/2025\r\rSzeretné megszakítani a mentést?"), IDNO},
        {"a terminating review without the termination",
         [&] {
             // The review has decision 'M' but the grant is not terminated. IDNO refuses the offer
             // to break off, so the save goes on.
             const int f = felvetel({.eloiras = true});
             exec(QStringLiteral("INSERT INTO EllFelulvizsgalat (FelvetelID, Datum, VegezteDolgozoID, DONTES_TIPUSA)"
                                 " VALUES (?, ?, ?, 'M')"),
                  {f, when(QDate(2026, 3, 1)), m_dolgozo});
             return f;
         },
         QStringLiteral("A megszüntető felülvizsgálathoz hiányzik a megszüntetés, Megszakítsuk a mentést?"), IDNO},
        {"a register termination without its final date (the register's box shows to a user who may send)",
         [&] {
             // This case needs both halves: a user with a register name, and a termination that
             // has its reason and file number but a NULL HatJogero. Reason and number are filled
             // so that the missing date is what remains to be told.
             exec(QStringLiteral("UPDATE AdmUser SET PTellUserName = 'pt' WHERE UserID = ?"), {m_admin});
             exec(QStringLiteral("INSERT INTO EllMegszuntetesOka (MegszuntetesOka, Aktiv) VALUES ('Lejárt', 1)"));
             const int f = felvetel({.vege = QDate(2026, 3, 31), .megszunt = true, .eloiras = true});
             exec(QStringLiteral("UPDATE EllFelvetel SET MegszOkaID = (SELECT MAX(MegszOkaID) FROM EllMegszuntetesOka),"
                                 " MegszUgyiratszam = 'M-1', HatJogero = NULL WHERE FelvetelID = ?"),
                  {f});
             return f;
         },
         TamFelvMentes::JogeroHianyUzenet(), IDOK},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        // The next five statements take back what earlier cases left: running grants, the
        // deduction flag, the exclusion pair, the birth date and the register name. A leftover
        // would bring up its question in a later case, where it gets IDYES; for the deduction and
        // exclusion questions that is not the answer that goes on, and the save would stop for the
        // wrong reason. A new case that changes other shared rows needs its own reset here.
        exec(QStringLiteral("UPDATE EllFelvetel SET Megszunt = 1, MegszunesDatuma = ? WHERE Megszunt = 0"),
             {when(QDate(2020, 1, 1))});
        exec(QStringLiteral("UPDATE EllJogcim SET Ellkeres = 0"));
        exec(QStringLiteral("DELETE FROM EllFormaKizaras"));
        exec(QStringLiteral("UPDATE SzeUgyfel SET szulido = NULL WHERE UgyfelID = ?"), {m_ugyfel});
        exec(QStringLiteral("UPDATE AdmUser SET PTellUserName = NULL"));
        // Prepared after the reset and before the window opens, so the window reads the finished
        // state of this case.
        const int f = e.elokeszit();
        auto w = szerkeszt(f);
        // Without a changed field there would be nothing to recognise the save by; the same remark
        // is read back at the end.
        ASSERT_TRUE(enterField(w->quMaster, QStringLiteral("Megjegyzes"), QStringLiteral("új")));
        {
            // The case's question gets its own answer and the others IDYES. The helper lives in
            // this block alone, so it is gone before the stored remark is read.
            MasikIro iro(db->connectionString(), w->quMaster->database(), masik, f,
                         [&](const QString &szoveg) { return szoveg == e.kerdes ? e.tovabb : IDYES; });
            trigger(w.get(), w->aPostDS);
            // Other questions may come up beside this one, so the list is searched and not
            // compared whole; on failure the texts that did appear are printed.
            EXPECT_TRUE(iro.szovegek.contains(e.kerdes)) << iro.szovegek.join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(iro.nyitott, 0);
            EXPECT_EQ(iro.irasHibak, QStringList());
        }
        // Unlike a table that also holds refusals, each case here names the answer that goes on,
        // so all of them must end in Browse with the remark stored.
        EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
        EXPECT_EQ(value(QStringLiteral("SELECT Megjegyzes FROM EllFelvetel WHERE FelvetelID = ?"), {f}).toString(),
                  QStringLiteral("új"));
        // Reached with an open edit just when an expectation above has failed; cancelling keeps
        // that failure from spreading to the next case.
        if (w->quMaster->state() != DatasetState::Browse)
            trigger(w.get(), w->aCancelDS);
    }
}

// A member of the client's household receiving an excluding kind: the save lists the members
// and stops with the edit kept; without the kind's flag the grant saves.
TEST_P(TamogatasSzerkesztesTest, ExcludingHouseholdMembersAreListedAndTheSaveStops)
{
    haztartasTars();
    const int f = felvetel({.kezdete = QDate(2025, 3, 10), .eloiras = true});
    exec(QStringLiteral("UPDATE EllForma SET HaztKizaras = 1 WHERE EllFormaID = 2223"));
    // The excluding pass comes first because it must store nothing: the second pass then starts
    // from the same row with its remark still empty.
    for (const bool kizar : {true, false}) {
        SCOPED_TRACE(kizar ? "the kind excludes" : "it does not");
        exec(QStringLiteral("UPDATE EllForma SET HaztKizaras = ? WHERE EllFormaID = 2223"), {kizar ? 1 : 0});
        auto w = szerkeszt(f);
        ASSERT_TRUE(enterField(w->quMaster, QStringLiteral("Megjegyzes"), QStringLiteral("új")));
        // -1 means that the list never opened, which a count of 0 would not tell apart from an
        // empty list. With the flag set the one household member gives 1; without it the handler
        // is not called and -1 stays.
        int sorok = -1;
        whenModalShown<TfKizaroTagok>([&](TfKizaroTagok &k) {
            sorok = k.quKizaroTagok->recordCount();
            // OK just closes the list. It is no consent to save, as the state expected below is
            // still Edit.
            k.btnOK->click();
        });
        ScriptedMessageBoxes boxes;
        trigger(w.get(), w->aPostDS);
        EXPECT_EQ(sorok, kizar ? 1 : -1);
        // With the flag the edit stays open and the typed remark is not in the database; without
        // it the same post ends in Browse and stores the remark.
        EXPECT_EQ(w->quMaster->state(), kizar ? DatasetState::Edit : DatasetState::Browse)
            << admintest::shownTexts(boxes).join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(value(QStringLiteral("SELECT Megjegyzes FROM EllFelvetel WHERE FelvetelID = ?"), {f}).toString(),
                  kizar ? QString() : QStringLiteral("új"));
        if (w->quMaster->state() != DatasetState::Browse)
            trigger(w.get(), w->aCancelDS);
    }
}

// The household's housing grants of the period are listed before a housing grant's save: while
// the list shows no transaction of the window is open and another connection writes at once;
// "Mégse" stops with the edit kept, "Tovább" saves.
TEST_P(TamogatasSzerkesztesTest, TheHouseholdsHousingGrantsAreListedWithNoTransactionOpen)
{
    const int tars = haztartasTars();
    // The member's grants are turned into housing grants of kind 2102, the kind of the grant saved
    // below, so that there is one row to list.
    exec(QStringLiteral("UPDATE EllFelvetel SET EllFormaID = 2102 WHERE UgyfelID = ?"), {tars});
    const int lakasf = addTitle(2102, QStringLiteral("Lakásfenntartási"), QStringLiteral("R"));
    const int f = felvetel({.jogcim = lakasf, .forma = 2102, .eloiras = true});
    const QString masikNev = QStringLiteral("tamogatas_lakasf_iro");
    QString hiba;
    // A second connection to the same database under its own name, since statements on the
    // window's connection would run inside its transaction and prove nothing about locks.
    ASSERT_TRUE(ConnectionString::parse(db->connectionString()).open(masikNev, &hiba)) << hiba.toStdString();
    // Closes and removes the connection on early returns from a failed ASSERT too. The handle is
    // declared after this guard and so is destroyed before it runs; Qt wants no handle left in use
    // when a connection is removed.
    const auto zaras = qScopeGuard([&] {
        QSqlDatabase::database(masikNev, false).close();
        QSqlDatabase::removeDatabase(masikNev);
    });
    QSqlDatabase masik = QSqlDatabase::database(masikNev, false);
    // With no waiting time a locked row is reported as an error at once. Otherwise the write would
    // wait inside the handler, while the list that the handler has to close is still open.
    ASSERT_TRUE(Dialect::of(masik).setLockTimeout(masik, 0));
    // The stopping answer goes first: it leaves the stored remark empty, so the second pass can
    // show that "Tovább" is what wrote it.
    for (const bool tovabb : {false, true}) {
        SCOPED_TRACE(tovabb ? "Tovább" : "Mégse");
        auto w = szerkeszt(f);
        ASSERT_TRUE(enterField(w->quMaster, QStringLiteral("Megjegyzes"), QStringLiteral("új")));
        int sorok = -1;
        // Starts as true so that the check fails if the list never opens and the handler never
        // sets it.
        bool nyitott = true;
        QStringList irasHibak;
        whenModalShown<TFrmLakasfHazt>([&](TFrmLakasfHazt &l) {
            sorok = l.quLakasf->recordCount();
            // Asked of the window's own connection while the list is on screen, which is the
            // moment that matters; after the post returns the transaction would be closed in any
            // case.
            nyitott = Dialect::of(w->quMaster->database()).inTransaction(w->quMaster->database());
            QSqlQuery q(masik);
            // Setting the remark to itself still needs the write lock on the grant's row but
            // changes no data, so the values compared below come from the window alone.
            if (!q.exec(QStringLiteral("UPDATE EllFelvetel SET Megjegyzes = Megjegyzes WHERE FelvetelID = %1").arg(f)))
                irasHibak << q.lastError().text();
            (tovabb ? l.btnTovabb : l.btnMegse)->click();
        });
        ScriptedMessageBoxes boxes;
        trigger(w.get(), w->aPostDS);
        EXPECT_EQ(sorok, 1);
        EXPECT_FALSE(nyitott);
        EXPECT_EQ(irasHibak, QStringList());
        // "Mégse" must leave the edit open and the stored remark empty, while "Tovább" ends in
        // Browse with "új" stored.
        EXPECT_EQ(w->quMaster->state(), tovabb ? DatasetState::Browse : DatasetState::Edit)
            << admintest::shownTexts(boxes).join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(value(QStringLiteral("SELECT Megjegyzes FROM EllFelvetel WHERE FelvetelID = ?"), {f}).toString(),
                  tovabb ? QStringLiteral("új") : QString());
        if (w->quMaster->state() != DatasetState::Browse)
            trigger(w.get(), w->aCancelDS);
    }
}

KALVORA_DB_TEST_SUITE(TamogatasSzerkesztesTest);
