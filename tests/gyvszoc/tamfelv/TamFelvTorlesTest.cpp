// New row, edit, delete and cancel of a grant: the delete with its linked rows in one
// transaction (refused by an approval identifier or a paid item), the rows a cancel drops, the
// right on the kind, the remembered defaults of a new grant and the routine run after a new
// grant.

#include "tests/gyvszoc/tamfelv/TamFelvTestSupport.h"

#include "database/Routines.h"
#include "welfare/model/base/GyvszocRoutines.h"
#include "welfare/model/grants/TamFelvRoutines.h"
#include "welfare/model/grants/TamFelvTorles.h"
#include "platform/core/MessageBox.h"
#include "platform/data/SqlRun.h"
#include "tests/common/administration/AdminTestSupport.h"
#include "tests/support/TestModal.h"

#include <QLineEdit>

// Checks how a grant is deleted, how a cancelled edit is cleaned up and how a new row gets its
// defaults, first by direct calls to TamFelvTorles and then through the window's actions. teljes()
// builds a grant with rows in its linked tables and nyomok() counts them, so equal counts before
// and after mean that a refused delete left them all. Rows of an unfinished edit are told apart by
// handles: a window's handle in SzeUgyfelJov, the instance's in the calculators' parameter tables.
// The choice of remembered values is also tested alone, without a database. The window tests use
// the same fixture under an alias.
class TamFelvTorlesTest : public TamFelvTest {
protected:
    void SetUp() override
    {
        // A return inside the base SetUp ends only that function, so a skip or fatal failure has
        // to be looked for again before the database is used here.
        TamFelvTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        registerGyvszocRoutines();
        m_lft = addTitle(2103, QStringLiteral("Lakásfenntartási"), QStringLiteral("R"));
    }
    // Adds a payment item of 1000. fizetve is stored as given: in the cases below "N" lets the
    // grant be deleted, "F" and "R" prevent it.
    void tetel(int f, const QDate &nap, const char *fizetve)
    {
        exec(QStringLiteral("INSERT INTO PugyPenzugy (FelvetelID, EsedekesDatum, UtalasOsszeg, Fizetve,"
                            " UtalasPenznemID, PugyUtalasTipusID) VALUES (?, ?, ?, ?, 1, ?)"),
             {f, when(nap), d().currencyToSql(Currency::fromInt(1000)), QString::fromLatin1(fizetve), m_postai});
    }
    // A grant of kind 2103 with two items, a prescription, a register row with an error row and
    // the calculators' rows.
    int teljes(const char *masodikFizetve, const QString &megallapitAzon = {})
    {
        // The fixture's own prescription is switched off, so the one inserted below is the only
        // one and the count in nyomok() is 1.
        const int f = felvetel({.jogcim = m_lft, .forma = 2103, .eloiras = false});
        // The first item is unpaid whatever the caller asks; only the second varies, so a refusal
        // shows that a single paid item is enough.
        tetel(f, QDate(2025, 1, 5), "N");
        tetel(f, QDate(2025, 2, 5), masodikFizetve);
        exec(QStringLiteral("INSERT INTO EllEloiras (FelvetelID, EloirasDatum, PenzOsszeg, PenznemID) VALUES (?, ?, ?, 1)"),
             {f, when(QDate(2025, 1, 1)), d().currencyToSql(Currency::fromInt(1000))});
        // An empty identifier is bound as a typed NULL, not as an empty string, so a grant without
        // approval has no value at all in the column.
        exec(QStringLiteral("INSERT INTO PTell (FelvetelID, Ready, MegallapitAzon) VALUES (?, 0, ?)"),
             {f, megallapitAzon.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(megallapitAzon)});
        // The error row refers to PTell by its own ID and knows nothing of the grant, so a delete
        // has to reach it through the register row.
        const int ptell = value(QStringLiteral("SELECT ID FROM PTell WHERE FelvetelID = ?"), {f}).toInt();
        exec(QStringLiteral("INSERT INTO PTELL_IOValidHibaLista (ID, OHiba) VALUES (?, 'x')"), {ptell});
        exec(QStringLiteral("INSERT INTO EllLftParameter (FelvetelID, OsszJov) VALUES (?, 1)"), {f});
        exec(QStringLiteral("INSERT INTO EllLftUgyfelParam (FelvetelID, EloirasDatum, TagID) VALUES (?, 1, ?)"),
             {f, m_ugyfel});
        return f;
    }
    // What a failed delete must leave: the grant, its items, its register rows, its attached rows.
    QList<int> nyomok(int f) const
    {
        // The order is fixed, and a fresh teljes() gives {1, 2, 1, 1, 1, 1, 1}.
        // PTELL_IOValidHibaLista has no grant key here and is counted whole, so its number means
        // something only against an earlier count or after the table was emptied.
        return {count(QStringLiteral("SELECT COUNT(*) FROM EllFelvetel WHERE FelvetelID = ?"), {f}),
                count(QStringLiteral("SELECT COUNT(*) FROM PugyPenzugy WHERE FelvetelID = ?"), {f}),
                count(QStringLiteral("SELECT COUNT(*) FROM EllEloiras WHERE FelvetelID = ?"), {f}),
                count(QStringLiteral("SELECT COUNT(*) FROM PTell WHERE FelvetelID = ?"), {f}),
                count(QStringLiteral("SELECT COUNT(*) FROM PTELL_IOValidHibaLista")),
                count(QStringLiteral("SELECT COUNT(*) FROM EllLftParameter WHERE FelvetelID = ?"), {f}),
                count(QStringLiteral("SELECT COUNT(*) FROM EllLftUgyfelParam WHERE FelvetelID = ?"), {f})};
    }
    // Adds an income row for the fixture's client. Without the last argument the grant is a typed
    // NULL, as for income not yet saved with a grant, and the handle alone tells whose row it is.
    void jov(qint64 handle, int joinType, const QVariant &felvetel = QVariant(QMetaType::fromType<int>()))
    {
        exec(QStringLiteral("INSERT INTO SzeUgyfelJov (UgyfelID, FelvetelID, JoinType, Handle) VALUES (?, ?, ?, ?)"),
             {m_ugyfel, felvetel, joinType, handle});
    }
    int m_lft = 0;
};

using TamFelvTorlesWindowTest = TamFelvTorlesTest;

// Each case gets a grant of its own, and the result is judged by the linked rows as well as by the
// returned flag and message.
TEST_P(TamFelvTorlesTest, DeleteGoesWholeOrNotAtAll)
{
    struct Eset {
        const char *nev;
        const char *masodikFizetve;
        QString megallapitAzon;
        bool torolve;
        QString uzenet;
    };
    // The first case is refused for the identifier alone, as both its items are unpaid. The next
    // two have no identifier and are refused for the second item alone. The last has neither
    // obstacle.
    const QList<Eset> esetek{
        {"approval identifier", "N", QStringLiteral("M-7"), false, TamFelvTorles::ElbiralasAzonUzenet()},
        {"paid item", "F", {}, false, QStringLiteral("A rekord nem törölhető!")},
        {"transferred item", "R", {}, false, QStringLiteral("A rekord nem törölhető!")},
        {"only unpaid items", "N", {}, true, {}},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        // A refused case leaves its rows, and a successful one leaves detached calculator rows;
        // both would spoil the whole-table counts and the expected 1 below. The error rows go
        // before PTell, whose ID they hold.
        for (const char *t : {"EllLftParameter", "EllLftUgyfelParam", "PTELL_IOValidHibaLista", "PTell"})
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        const int f = teljes(e.masodikFizetve, e.megallapitAzon);
        const QList<int> elotte = nyomok(f);
        const TamFelvTorles::Eredmeny r = TamFelvTorles::Torles(conn(), f);
        EXPECT_EQ(r.torolve, e.torolve);
        EXPECT_EQ(r.uzenet, e.uzenet);
        if (!e.torolve) {
            EXPECT_EQ(nyomok(f), elotte);
            continue;
        }
        // The calculator tables count as 0 too, because nyomok() looks for this grant's key and
        // the delete sets it to NULL.
        EXPECT_EQ(nyomok(f), (QList<int>{0, 0, 0, 0, 0, 0, 0}));
        // The calculators' rows stay, detached.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllLftParameter WHERE FelvetelID IS NULL")), 1);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllLftUgyfelParam WHERE FelvetelID IS NULL")), 1);
    }
}

// These tables hold rows that can outlive the grant, so the delete must clear the reference
// instead of removing the row.
TEST_P(TamFelvTorlesTest, DeleteDetachesTheDebtSettlementAndTheActiveAgeRows)
{
    const int jogcim = addTitle(5033, QStringLiteral("Adósságkezelési"), QStringLiteral("R"));
    const int f = felvetel({.jogcim = jogcim, .forma = 5033});
    const int kerelem = addKerelem(5033, jogcim, QDate(2025, 1, 1));
    // Three rows as (grant, application): (f, kerelem), (f, NULL) and (NULL, kerelem). The delete
    // turns the first into (NULL, kerelem), which makes two such rows with the third; the second
    // would be left as (NULL, NULL) and is removed.
    exec(QStringLiteral("INSERT INTO EllFelvetelAdosRendPlus (FelvetelID, KerelemID) VALUES (?, ?)"), {f, kerelem});
    exec(QStringLiteral("INSERT INTO EllFelvetelAdosRendPlus (FelvetelID, KerelemID) VALUES (?, NULL)"), {f});
    exec(QStringLiteral("INSERT INTO EllFelvetelAdosRendPlus (FelvetelID, KerelemID) VALUES (NULL, ?)"), {kerelem});
    ASSERT_TRUE(TamFelvTorles::Torles(conn(), f).torolve);
    // The application's rows stay, without the grant; the row of neither goes.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllFelvetelAdosRendPlus WHERE KerelemID = ? AND FelvetelID IS NULL"),
                    {kerelem}),
              2);
    // Counts the whole table: as the two rows above are all of it, the row without grant and
    // application is gone.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllFelvetelAdosRendPlus")), 2);

    const int rszs = addTitle(2221, QStringLiteral("RSZS"), QStringLiteral("R"));
    const int g = felvetel({.jogcim = rszs, .forma = 2221});
    // The key column is named EllFelvetelID in this table and FelvetelID in the next one; both
    // have to be cleared.
    exec(QStringLiteral("INSERT INTO EllRSzSParameter (EllFelvetelID, Handle) VALUES (?, 0)"), {g});
    exec(QStringLiteral("INSERT INTO EllRSzSUgyfelParam (FelvetelID, TagID) VALUES (?, ?)"), {g, m_ugyfel});
    ASSERT_TRUE(TamFelvTorles::Torles(conn(), g).torolve);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllRSzSParameter WHERE EllFelvetelID IS NULL")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllRSzSUgyfelParam WHERE FelvetelID IS NULL")), 1);
}

TEST_P(TamFelvTorlesTest, ARowThatKeepsTheGrantRollsTheDeleteBack)
{
    // An obligation refers to the grant: alone the delete is rolled back and refused; inside a
    // caller's transaction the refusal goes up for the caller to roll back.
    const int f = teljes("N");
    // A row in a table that nyomok() does not count. The counts must come out unchanged, so
    // anything removed before the refusal has to be restored.
    exec(QStringLiteral("INSERT INTO ELL_Visszafizetendo (FelvetelID, UgyfelID) VALUES (?, ?)"), {f, m_ugyfel});
    const QList<int> elotte = nyomok(f);
    const TamFelvTorles::Eredmeny r = TamFelvTorles::Torles(conn(), f);
    EXPECT_FALSE(r.torolve);
    EXPECT_EQ(r.uzenet, QStringLiteral("A rekord nem törölhető!"));
    EXPECT_EQ(nyomok(f), elotte);
    // The lambda drops the returned result, so inside a transaction a plain torolve = false could
    // pass unnoticed; the exception cannot.
    EXPECT_THROW(runInTransaction(conn(), [&] { TamFelvTorles::Torles(conn(), f); }), DatasetError);
    EXPECT_EQ(nyomok(f), elotte);
}

// Income is dropped by the window's handle and calculator rows by the instance's, so the test
// places neighbours beside both kinds that have to survive.
TEST_P(TamFelvTorlesTest, CancelDropsThisWindowsIncomeAndThisInstancesParameterRows)
{
    const qint64 sajat = currentSessionToken().instanceHandle();
    const qint64 ablak = currentSessionToken().newWindowHandle();
    const qint64 masikAblak = currentSessionToken().newWindowHandle();
    // Adding WindowFactor gives another instance's handle without taking a second session token.
    const qint64 masikPeldany = sajat + SessionToken::WindowFactor;
    const int f = felvetel({});
    // Under this window's handle there are join types 1, 2, 4 and, after the loop, 3. The cancel
    // takes the first three and leaves type 3, hence the expected count of 1.
    for (int t : {1, 2, 4})
        jov(ablak, t);
    jov(ablak, 3);
    jov(masikAblak, 1);
    // Income already saved with a grant has handle 0 and the grant's key; a cancel may not touch
    // it.
    jov(0, 1, f);
    for (qint64 h : {sajat, masikPeldany}) {
        exec(QStringLiteral("INSERT INTO EllLftParameter (Handle, OsszJov) VALUES (?, 1)"), {h});
        exec(QStringLiteral("INSERT INTO EllRSzSParameter (Handle) VALUES (?)"), {h});
    }
    TamFelvTorles::Elvetes(conn(), ablak, sajat);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelJov WHERE Handle = ?"), {ablak}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelJov WHERE Handle = ?"), {masikAblak}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelJov WHERE FelvetelID = ?"), {f}), 1);
    for (const char *t : {"EllLftParameter", "EllRSzSParameter"}) {
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Handle = ?").arg(QLatin1String(t));
        EXPECT_EQ(count(sql, {sajat}), 0) << t;
        EXPECT_EQ(count(sql, {masikPeldany}), 1) << t;
    }
}

TEST_P(TamFelvTorlesTest, TheRightOnTheKindAndTheRoutineAfterANewGrant)
{
    EXPECT_TRUE(TamFelvTorles::Jogosult(conn(), m_admin, 2223));
    // The right is a row in EllFormaUserKapcs, which SetUp added for each kind; without it the
    // same question is answered with no.
    exec(QStringLiteral("DELETE FROM EllFormaUserKapcs WHERE EllformaID = 2223"));
    EXPECT_FALSE(TamFelvTorles::Jogosult(conn(), m_admin, 2223));
    const QString nev = value(QStringLiteral("SELECT EllFormaTeljesNev FROM EllForma WHERE EllFormaID = 2223")).toString();
    ASSERT_FALSE(nev.isEmpty());
    // The last argument chooses the wording: false speaks of modifying, true of deleting.
    EXPECT_EQ(TamFelvTorles::JogHiba(conn(), 2223, false),
              QStringLiteral("Nincs joga a(z) '") + nev + QStringLiteral("' Ellátások módosításához"));
    EXPECT_EQ(TamFelvTorles::JogHiba(conn(), 2223, true),
              QStringLiteral("Nincs joga a(z) '") + nev + QStringLiteral("' Ellátások törléséhez"));

    const int f = felvetel({});
    const int elotte = count(QStringLiteral("SELECT COUNT(*) FROM EllFelvetel"));
    // Called by name through the registry. For this grant it must report 0 and add no further
    // grant, which the unchanged count shows.
    const RoutineResult r =
        RoutineRegistry::instance().call(conn(), EllfelvetelInsTrigPotlekName, {{QStringLiteral("FelvetelID"), f}});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllFelvetel")), elotte);
}

// Needs no database: the lists are small lambdas, so each rule can be tried with chosen numbers.
TEST(TamFelvTorlesUjSor, RememberedValuesCountOnlyWhileListed)
{
    using namespace TamFelvTorles;
    const auto lista = [](QList<int> ids) {
        // ids is captured by value because the returned function is used after this call has
        // ended.
        return [ids](const QVariant &v) { return ids.contains(v.toInt()); };
    };
    Listak l;
    l.ellForma = lista({2223, 2103});
    l.utalasTipus = lista({5});
    l.penznem = lista({1});
    l.ugyintezo = lista({30, 31});
    // A title is listed only together with its kind: 10 and 11 under 2223, 20 under 2103.
    l.jogcim = [](const QVariant &kind, const QVariant &j) {
        return (kind.toInt() == 2223 && (j.toInt() == 10 || j.toInt() == 11)) || (kind.toInt() == 2103 && j.toInt() == 20);
    };
    // Used only when no title is remembered. A remembered title that does not fit the kind is
    // dropped and not replaced by this one.
    l.elsoJogcim = [](const QVariant &kind) { return kind.toInt() == 2223 ? QVariant(10) : QVariant(20); };
    struct Eset {
        const char *nev;
        Alapertekek emlek;
        int bejelentkezett;
        QVariantList varhato; // kind, title, currency, officer, transfer type
    };
    // An invalid value: on the remembered side it means nothing was stored, on the expected side
    // that the field stays empty.
    const QVariant n;
    // Some rows traced: officer 30 logged in wins over the remembered 31. Title 11 is not listed
    // under 2103, so the title stays empty and does not become 20, while currency 2 and transfer
    // type 6 fall out of their lists. Kind 2116 is unlisted and takes its title with it, but
    // currency, officer and transfer type remain.
    const QList<Eset> esetek{
        {"all listed", {2223, 11, 1, 31, 5}, 0, {2223, 11, 1, 31, 5}},
        {"logged-in officer first", {2223, 11, 1, 31, 5}, 30, {2223, 11, 1, 30, 5}},
        {"inactive officer dropped", {2223, 11, 1, 99, 5}, 0, {2223, 11, 1, n, 5}},
        {"no title remembered: the picker's", {2103, n, n, n, n}, 0, {2103, 20, n, n, n}},
        {"title of another kind", {2103, 11, 2, n, 6}, 0, {2103, n, n, n, n}},
        {"kind no longer listed", {2116, 11, 1, 30, 5}, 0, {n, n, 1, 30, 5}},
        {"nothing remembered", {}, 0, {n, n, n, n, n}},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        const UjSor u = UjSorErtekei(e.emlek, e.bejelentkezett, l);
        const QVariantList got{u.ellForma, u.jogcim, u.penznem, u.ugyintezo, u.utalasTipus};
        for (int i = 0; i < got.size(); ++i) {
            // Nullness is compared first, because toInt() gives 0 for a null value and would hide
            // the difference between empty and zero.
            EXPECT_EQ(got[i].isNull(), e.varhato[i].isNull()) << i;
            if (!e.varhato[i].isNull()) {
                EXPECT_EQ(got[i].toInt(), e.varhato[i].toInt()) << i;
            }
        }
    }
}

// --- the window ---

TEST_P(TamFelvTorlesWindowTest, ANewRowTakesTodayAndTheRememberedDefaults)
{
    // A staff member stored with Aktiv = 0, and below a transfer type other than the fixture's
    // m_postai, so a value taken from the wrong place would be noticed.
    exec(QStringLiteral("INSERT INTO Dolgozo (DolgozoNev, TipusID, Aktiv) VALUES ('Régi', 1, 0)"));
    const int regi = value(QStringLiteral("SELECT MAX(DolgozoID) FROM Dolgozo")).toInt();
    exec(QStringLiteral("INSERT INTO PugyUtalasTipus (PugyUtalasTipus) VALUES ('Bank')"));
    const int bank = value(QStringLiteral("SELECT MAX(PugyUtalasTipusID) FROM PugyUtalasTipus")).toInt();
    auto w = open<TfrmTamFelvSz>();
    // Written after the opening because the fixture's open() empties the stored defaults; a new
    // row reads them when it starts. w is captured by reference, so this also works on the window
    // opened later.
    const auto emlek = [&](const TamFelvTorles::Alapertekek &a) {
        TamFelvTorles::AlapertekekIrasa(*w->RegIniFile(), w->GetRegSectionName(), a);
    };
    const auto uj = [&] {
        trigger(w.get(), w->aInsertDS);
        EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
        EXPECT_EQ(w->UtolsoMuvelet(), TfrmTamFelvSz::Muvelet::Beszuras);
    };
    const auto mezo = [&](const char *n) { return w->quMaster->fieldByName(QString::fromLatin1(n))->value(); };
    emlek({2223, m_egyszeri, 1, m_dolgozo, bank});
    uj();
    // Both dates come from the fixture's fixed today, not from the system clock.
    EXPECT_EQ(mezo("FelvetelDatuma").toDate(), QDate(2026, 3, 15));
    EXPECT_EQ(mezo("FolyositasDatum").toDate(), QDate(2026, 3, 15));
    EXPECT_EQ(mezo("EllFormaID").toInt(), 2223);
    EXPECT_EQ(mezo("JogcimID").toInt(), m_egyszeri);
    EXPECT_EQ(mezo("UtalasTipusID").toInt(), bank);
    EXPECT_EQ(mezo("UgyintezoID").toInt(), m_dolgozo);
    // The currency is asked from the window and not from a field of the new row.
    EXPECT_EQ(w->JovPenznem().toInt(), 1);
    trigger(w.get(), w->aCancelDS);

    // A staff member who left is dropped; the logged-in one comes first.
    emlek({2223, m_egyszeri, 1, regi, bank});
    uj();
    EXPECT_TRUE(mezo("UgyintezoID").isNull());
    trigger(w.get(), w->aCancelDS);
    // The settings still name the officer who left, so the value found after this can only come
    // from the staff row now linked to the logged-in user.
    exec(QStringLiteral("UPDATE Dolgozo SET UserID = ? WHERE DolgozoID = ?"), {m_admin, m_dolgozo});
    uj();
    EXPECT_EQ(mezo("UgyintezoID").toInt(), m_dolgozo);
    trigger(w.get(), w->aCancelDS);

    // A kind the user no longer has leaves kind and title empty.
    w.reset();
    w = open<TfrmTamFelvSz>();
    // Removed after the opening, since open() links the user to all kinds again; done earlier, it
    // would have no effect.
    exec(QStringLiteral("DELETE FROM EllFormaUserKapcs WHERE EllformaID = 2223"));
    emlek({2223, m_egyszeri, 1, m_dolgozo, bank});
    uj();
    EXPECT_TRUE(mezo("EllFormaID").isNull());
    EXPECT_TRUE(mezo("JogcimID").isNull());
}

// Saving an edited grant is enough to be remembered; it does not have to be a new one.
TEST_P(TamFelvTorlesWindowTest, ASavedGrantIsRememberedForTheNextNewRow)
{
    const int f = felvetel({});
    auto w = open<TfrmTamFelvSz>();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), f));
    trigger(w.get(), w->aEditDS);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
    EXPECT_EQ(w->UtolsoMuvelet(), TfrmTamFelvSz::Muvelet::Szerkesztes);
    {
        // Yes is prepared for up to three questions of the save. If it still does not reach
        // Browse, the failure prints the texts of the boxes shown.
        ScriptedMessageBoxes boxes({IDYES, IDYES, IDYES});
        trigger(w.get(), w->aPostDS);
        ASSERT_EQ(w->quMaster->state(), DatasetState::Browse) << admintest::shownTexts(boxes).join(QLatin1Char('|')).toStdString();
    }
    // open() emptied these settings, so what is read here was written by the save above.
    const TamFelvTorles::Alapertekek a = TamFelvTorles::AlapertekekOlvasasa(*w->RegIniFile(), w->GetRegSectionName());
    EXPECT_EQ(a.ellForma.toInt(), 2223);
    EXPECT_EQ(a.jogcim.toInt(), m_rendszeres);
    EXPECT_EQ(a.ugyintezo.toInt(), m_dolgozo);
    EXPECT_EQ(a.utalasTipus.toInt(), m_postai);
    // No currency was entered during this edit, so none is remembered.
    EXPECT_TRUE(a.penznem.isNull());
}

TEST_P(TamFelvTorlesWindowTest, EditingAnotherUsersKindIsRefused)
{
    const int f = felvetel({});
    const QString nev = value(QStringLiteral("SELECT EllFormaTeljesNev FROM EllForma WHERE EllFormaID = 2223")).toString();
    auto w = open<TfrmTamFelvSz>();
    // The link is dropped once the window is open, as open() would otherwise restore it. The grant
    // stays listed and can be chosen; only changing it is refused.
    exec(QStringLiteral("DELETE FROM EllFormaUserKapcs WHERE EllformaID = 2223"));
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), f));
    for (QAction *a : {w->aEditDS, w->aDeleteDS}) {
        // New boxes for each action, so exactly one is expected each time. No answer is prepared,
        // because the refusal comes before the delete question.
        ScriptedMessageBoxes boxes;
        trigger(w.get(), a);
        ASSERT_EQ(boxes.shown().size(), 1);
        const MessageBoxRequest &r = boxes.shown().first();
        EXPECT_EQ(r.text, QStringLiteral("Nincs joga a(z) '") + nev
                              + (a == w->aEditDS ? QStringLiteral("' Ellátások módosításához")
                                                 : QStringLiteral("' Ellátások törléséhez")));
        EXPECT_EQ(r.caption, QStringLiteral("Figyelmeztetés"));
        EXPECT_EQ(r.icon, MB_ICONHAND);
        EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllFelvetel WHERE FelvetelID = ?"), {f}), 1);
}

TEST_P(TamFelvTorlesWindowTest, TheWindowsDeleteShowsWhyAGrantStays)
{
    const int elbiralt = teljes("N", QStringLiteral("M-1"));
    const int fizetett = teljes("F");
    const int fizetetlen = teljes("N");
    auto w = open<TfrmTamFelvSz>();
    w->aAktivEllatasok->trigger();
    // Chooses the grant, triggers the delete with the given answers and returns the texts of the
    // boxes in the order shown.
    const auto torol = [&](int f, const QList<int> &valaszok) {
        EXPECT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), f));
        ScriptedMessageBoxes boxes(valaszok);
        trigger(w.get(), w->aDeleteDS);
        return admintest::shownTexts(boxes);
    };
    const QList<int> elbiraltElotte = nyomok(elbiralt);
    // The approval identifier is checked before the question, so there is one box and no answer is
    // needed.
    EXPECT_EQ(torol(elbiralt, {}), QStringList{TamFelvTorles::ElbiralasAzonUzenet()});
    EXPECT_EQ(nyomok(elbiralt), elbiraltElotte);
    const QList<int> fizetettElotte = nyomok(fizetett);
    // A paid item is found only after the user has said yes, so the question comes first and the
    // refusal second.
    EXPECT_EQ(torol(fizetett, {IDYES}),
              (QStringList{QStringLiteral("Törli a rekordot?"), QStringLiteral("A rekord nem törölhető!")}));
    EXPECT_EQ(nyomok(fizetett), fizetettElotte);
    // 0 after a refused delete, 1 after the completed one below.
    EXPECT_EQ(w->TorlesHiba(), 0);
    EXPECT_EQ(torol(fizetetlen, {IDYES}), QStringList{QStringLiteral("Törli a rekordot?")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllFelvetel WHERE FelvetelID = ?"), {fizetetlen}), 0);
    EXPECT_EQ(w->TorlesHiba(), 1);
    // The list in the window must have lost the row too, not just the table.
    EXPECT_FALSE(ids(*w->quMaster).contains(fizetetlen));
}

TEST_P(TamFelvTorlesWindowTest, CancelAfterTheIncomeDropsOnlyThisEditsRows)
{
    const int f = felvetel({});
    auto w = open<TfrmTamFelvSz>();
    // A second window of the same instance: it shares the instance's handle but has a JovHandle of
    // its own, so its income has to survive the other's cancel.
    auto masik = open<TfrmTamFelvSz>();
    const qint64 masikPeldany = TfrmTamFelvSz::PeldanyHandle() + SessionToken::WindowFactor;
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), f));
    trigger(w.get(), w->aEditDS);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
    // What computing the income and the calculators leave: rows under the edit's and the
    // instance's tokens; the other window's and the other instance's rows beside them.
    jov(w->JovHandle(), 1);
    jov(w->JovHandle(), 4);
    jov(masik->JovHandle(), 1);
    for (qint64 h : {TfrmTamFelvSz::PeldanyHandle(), masikPeldany})
        exec(QStringLiteral("INSERT INTO EllLftParameter (Handle, OsszJov) VALUES (?, 1)"), {h});
    ASSERT_NE(w->JovHandle(), masik->JovHandle());
    trigger(w.get(), w->aCancelDS);
    EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelJov WHERE Handle = ?"), {w->JovHandle()}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelJov WHERE Handle = ?"), {masik->JovHandle()}), 1);
    // Calculator rows belong to the instance, so they go even though the second window is still
    // open.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllLftParameter WHERE Handle = ?"),
                    {TfrmTamFelvSz::PeldanyHandle()}),
              0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllLftParameter WHERE Handle = ?"), {masikPeldany}), 1);
    // "Mégsem" drops the instance's calculator rows too.
    exec(QStringLiteral("INSERT INTO EllLftParameter (Handle, OsszJov) VALUES (?, 1)"), {TfrmTamFelvSz::PeldanyHandle()});
    // trigger() does nothing on a disabled action, so the check below would fail without this.
    w->actMegsem->setEnabled(true); // as in the picker
    w->actMegsem->trigger();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllLftParameter WHERE Handle = ?"),
                    {TfrmTamFelvSz::PeldanyHandle()}),
              0);
}

// Only the TEST_P suites are listed; TamFelvTorlesUjSor is made of plain TEST and runs without
// parameters.
KALVORA_DB_TEST_SUITE(TamFelvTorlesTest);
KALVORA_WINDOW_TEST_SUITE(TamFelvTorlesWindowTest);
