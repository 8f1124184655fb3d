// The grant window's reactions: the decision income through the co-resident dialog (client and
// household required, the application's rows copied under the window's token, the legal status,
// four decimals and the default currency, cancel), the termination page's buttons and reasons,
// the save's questions, the suspensions page and "Védett kor...".

#include "tests/gyvszoc/tamfelv/TamFelvTestSupport.h"
#include "tests/support/TestFields.h"
#include "tests/support/TestCombo.h"

#include "common/ui/administration/MainBaseMemo.h"
#include "common/model/households/HaztartasService.h"
#include "welfare/ui/meanstest/Egyuttlakok.h"
#include "welfare/ui/catalogue/MegszuntetesOka.h"
#include "welfare/ui/catalogue/Intezkedes.h"
#include "welfare/ui/applications/Kerelem.h"
#include "welfare/ui/grants/FrameAdossagRend.h"
#include "common/ui/administration/Dolgozo.h"
#include "common/ui/legalpersons/JogiSzemelyekOnk.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/DBControls.h"
#include "tests/common/administration/AdminTestSupport.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestEvents.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

// Drives a TfrmTamFelvSz window on a test database and checks what clicks, picks and field entries
// do to the row in quMaster, to the controls and to the stored tables. The cases seed their rows
// with SQL first and open the window afterwards. Message boxes are answered from a script, and
// modal dialogs by a callback set up before the click that opens them, since the results are read
// as soon as that click returns. Income rows belong to the window's JovHandle during the edit; the
// save hands them to the grant and a cancel drops them.
class TamFelvReakcioTest : public TamFelvHaztartasTest {
protected:
    // Reads a field of the current master row by name and dereferences the result unchecked, so
    // the name has to be an existing field.
    QVariant mezo(TfrmTamFelvSz &w, const char *nev) { return w.quMaster->fieldByName(QString::fromLatin1(nev))->value(); }
    // A household of the client and the others.
    void haztartas(const QList<int> &tobbiek)
    {
        // The service creates the household with the client as its first member, and the others
        // are then added to it directly in SzeTag. With an empty list the client stays the only
        // member, which the status 3 case relies on.
        QSqlDatabase c = conn();
        const int h = HaztartasService::NewEgyedulalloToHaztartas(c, m_ugyfel, m_admin);
        for (int u : tobbiek)
            exec(QStringLiteral("INSERT INTO SzeTag (HaztartasID, TagID, Datum) VALUES (?, ?, ?)"),
                 {h, u, when(QDate(2025, 1, 1))});
    }
    // Counts the income rows held only by this window's token. Rows that already belong to a grant
    // or an application are left out by the two NULL conditions, so the original application rows
    // are not counted along with their copies.
    int sajatSorok(TfrmTamFelvSz &w)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelJov WHERE Handle = ? AND FelvetelID IS NULL"
                                    " AND KerelemID IS NULL"),
                     {w.JovHandle()});
    }
};

// The two refusals come in a fixed order of setup: first a client without a household, then no
// client at all. Each needs its own message, and neither may open the dialog or write to the row.
TEST_P(TamFelvReakcioTest, DecisionIncomeNeedsAClientInAHousehold)
{
    const int felv = felvetel({});
    auto w = szerkeszt(felv);
    {
        // The script holds no answers because both messages are plain information. Each block has
        // its own ScriptedMessageBoxes, so the text of the first click does not show up in the
        // second comparison.
        ScriptedMessageBoxes boxes;
        w->btnFelvEgyFoJov->click();
        EXPECT_EQ(admintest::shownTexts(boxes), QStringList{QStringLiteral("Az ügyfél nincs háztartásba sorolva.")});
    }
    // After the refused click the income is still empty and the legal status still 1, so the check
    // for a household has to run before anything is written.
    EXPECT_TRUE(mezo(*w, "FelvEgyFoJov").isNull());
    EXPECT_EQ(mezo(*w, "Jogallas").toInt(), 1);
    ASSERT_TRUE(enterField(w->quMaster, QStringLiteral("UgyfelID"), QVariant()));
    {
        ScriptedMessageBoxes boxes;
        w->btnFelvEgyFoJov->click();
        EXPECT_EQ(admintest::shownTexts(boxes), QStringList{QStringLiteral("Nincs kiválasztva ügyfél!")});
    }
    trigger(w.get(), w->aCancelDS);
}

// Follows the income rows through the whole round: copied from the application when the dialog
// opens, kept under the token after OK, and removed by the cancel, while the application's own
// rows and another window's row stay as they were.
TEST_P(TamFelvReakcioTest, ApplicationRowsAreCopiedUnderTheTokenAndCancelDropsThem)
{
    const int anna = ugyfel(QStringLiteral("Kiss Anna")), adam = ugyfel(QStringLiteral("Kiss Ádám"));
    haztartas({anna, adam});
    const int kerelem = addKerelem(2223, m_rendszeres, QDate(2025, 12, 1));
    // The three incomes add up to 60000 + 55000 + 0 = 115000. Ádám's zero income still counts as a
    // person, so the divisor is 3 and not 2.
    for (const auto &[u, jov] : {std::pair{m_ugyfel, 60000}, {anna, 55000}, {adam, 0}})
        exec(QStringLiteral("INSERT INTO SzeUgyfelJov (KerelemID, UgyfelID, JoinType, Income, Kell) VALUES (?, ?, 3, ?, 1)"),
             {kerelem, u, d().currencyToSql(Currency::fromInt(jov))});
    const int felv = felvetel({});
    // The status is stored as 3 on purpose: the dialog has to bring it to 1 for a household of
    // three, and that change would not show if the row started at 1.
    exec(QStringLiteral("UPDATE EllFelvetel SET KerelemID = ?, Jogallas = 3 WHERE FelvetelID = ?"), {kerelem, felv});
    // A row under a different window's handle. It must survive this window's cancel, which may
    // delete by its own token only.
    exec(QStringLiteral("INSERT INTO SzeUgyfelJov (UgyfelID, JoinType, Income, Handle) VALUES (?, 1, 1, ?)"),
         {m_ugyfel, newWindowHandle()});
    // Counted before the window opens, so this is the number of rows that belong to others, and
    // the same number has to be left after the cancel.
    const int idegen = count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelJov WHERE Handle IS NOT NULL"));
    const QVariant alap = value(QStringLiteral("SELECT MIN(PenzNemID) FROM Penznem WHERE \"Default\" = 1"));
    ASSERT_FALSE(alap.isNull());

    auto w = szerkeszt(felv);
    // Starts at -1 so that a dialog which never opens fails the later comparison with 3 instead of
    // passing unnoticed.
    int masoltak = -1;
    whenModalShown<Tfrm_Egyuttlakok>([&](Tfrm_Egyuttlakok &dlg) {
        // Counted while the dialog is open, which proves that the copies are made before it is
        // shown and not only when it is accepted.
        masoltak = sajatSorok(*w);
        dlg.accept();
    });
    {
        ScriptedMessageBoxes boxes;
        w->btnFelvEgyFoJov->click();
        EXPECT_TRUE(boxes.shown().isEmpty()) << admintest::shownTexts(boxes).join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(masoltak, 3);
    EXPECT_TRUE(w->FelvJovMasolva());
    // Three persons give status 1. The one-person household in the next case gives 3.
    EXPECT_EQ(mezo(*w, "Jogallas").toInt(), 1);
    // 115000 / 3 = 38333.3333, and with four decimals the raw value is 383333333. Rounding to
    // whole units anywhere on the way would break this equality.
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("FelvEgyFoJov"))->asCurrency(), Currency::fromRaw(383333333));
    EXPECT_EQ(mezo(*w, "FelvPenznemID"), alap);
    // Accepting the dialog leaves the rows under the token without a FelvetelID. They are tied to
    // the grant only when the grant itself is saved.
    EXPECT_EQ(sajatSorok(*w), 3);
    trigger(w.get(), w->aCancelDS);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelJov WHERE Handle IS NOT NULL")), idegen);
    // The copy must not move the originals: the application still has its three rows, and the
    // cancelled grant has none.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelJov WHERE KerelemID = ?"), {kerelem}), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelJov WHERE FelvetelID = ?"), {felv}), 0);
}

// The counterpart of the cancelled case: here the edit is posted, and the dialog's row has to
// change from the window's token to the grant's ID.
TEST_P(TamFelvReakcioTest, OnePersonGivesStatusThreeAndTheSaveKeepsTheRows)
{
    haztartas({});
    const int felv = felvetel({});
    auto w = szerkeszt(felv);
    whenModalShown<Tfrm_Egyuttlakok>([](Tfrm_Egyuttlakok &dlg) { dlg.accept(); });
    w->btnFelvEgyFoJov->click();
    EXPECT_EQ(mezo(*w, "Jogallas").toInt(), 3);
    // Created before the save so that a message which stops it is caught, and its text can be
    // printed by the assertion on the dataset state.
    ScriptedMessageBoxes boxes;
    trigger(w.get(), w->aPostDS);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Browse) << admintest::shownTexts(boxes).join(QLatin1Char('|')).toStdString();
    // After the save the row carries the FelvetelID and no Handle. A Handle left behind would let
    // a later clean-up by token take a saved row.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelJov WHERE FelvetelID = ? AND JoinType = 1"
                                   " AND Handle IS NULL"),
                    {felv}),
              1);
    EXPECT_EQ(value(QStringLiteral("SELECT Jogallas FROM EllFelvetel WHERE FelvetelID = ?"), {felv}).toInt(), 3);
}

// One window goes through termination, revocation and termination again, then saves. The steps
// build on each other: the revocation checks need the values set before it, and the final save
// needs the reason chosen after the second termination.
TEST_P(TamFelvReakcioTest, TerminationAndRevocation)
{
    // The window takes today's date from this replaceable function, so 20 April 2026 can be
    // compared exactly whatever day the test runs.
    TfrmTamFelvSz::Ma = [] { return QDate(2026, 4, 20); };
    const int felv = felvetel({});
    exec(QStringLiteral("INSERT INTO EllMegszuntetesOka (MegszuntetesOka, Aktiv) VALUES ('Elköltözött', 1), ('Egyéb ok', 1)"));
    // Two unpaid items on either side of 20 April 2026: one due on 1 April and one on 1 May.
    exec(QStringLiteral("INSERT INTO PugyPenzugy (FelvetelID, EsedekesDatum, UtalasOsszeg, Fizetve, UtalasPenznemID,"
                        " PugyUtalasTipusID) VALUES (?, ?, 100, 'N', 1, ?), (?, ?, 100, 'N', 1, ?)"),
         {felv, when(QDate(2026, 4, 1)), m_postai, felv, when(QDate(2026, 5, 1)), m_postai});
    auto w = szerkeszt(felv);
    EXPECT_TRUE(chooseTab(w->pageMaster, w->tsMegszuntetes));
    // isHidden looks at the widget's own flag. isVisible would also depend on the parent page and
    // window being shown.
    EXPECT_TRUE(w->plMegszuntetes->isHidden());
    EXPECT_TRUE(w->btnMegszuntetes->isEnabled());
    EXPECT_FALSE(w->btnVisszavonas->isEnabled());
    w->btnMegszuntetes->click();
    const QDateTime ma(QDate(2026, 4, 20), QTime(0, 0));
    // Both termination dates are prefilled with today at midnight, without a time part, so they
    // compare equal to a plain date.
    EXPECT_EQ(mezo(*w, "MegszunesDatuma").toDateTime(), ma);
    EXPECT_EQ(mezo(*w, "Megsz_HatKelte").toDateTime(), ma);
    EXPECT_EQ(mezo(*w, "MegszUgyiratszam").toString(), QStringLiteral("H-1"));
    EXPECT_TRUE(mezo(*w, "Megszunt").toBool());
    EXPECT_FALSE(w->plMegszuntetes->isHidden());
    EXPECT_FALSE(w->btnMegszuntetes->isEnabled());
    EXPECT_TRUE(w->btnVisszavonas->isEnabled());
    // The reason becomes mandatory only with the termination, because a running grant must be able
    // to be saved without one.
    EXPECT_TRUE(w->quMaster->fieldByName(QStringLiteral("MegszOkaID"))->isRequired());

    // The user's pick of a reason moves the termination income.
    const auto valaszt = [&](const QString &ok) {
        const int i = w->luMegszOka->findText(ok);
        // ASSERT_GE returns from this lambda only, and the test goes on afterwards. It is here to
        // keep a missing item's index of -1 from being used below.
        ASSERT_GE(i, 0);
        EXPECT_TRUE(chooseIndexByKeys(w->luMegszOka, i));
        // Qt sends activated for a user's choice and not for an index set by code. Emitting it
        // here makes the pick reach the window's handler however the index was changed.
        emit w->luMegszOka->activated(i);
    };
    valaszt(QStringLiteral("Elköltözött"));
    // This reason has no income, so the edit and its button are hidden together; the other reason
    // brings the edit back.
    EXPECT_TRUE(w->edMegszEgyFoJov->isHidden());
    EXPECT_TRUE(w->btnMegszEgyFoJov->isHidden());
    valaszt(QStringLiteral("Egyéb ok"));
    EXPECT_FALSE(w->edMegszEgyFoJov->isHidden());
    EXPECT_FALSE(mezo(*w, "MegszOkaID").isNull());

    // The reason's register dialog at the current reason: its choice goes into the field.
    const QVariant elkoltozott =
        value(QStringLiteral("SELECT MegszOkaID FROM EllMegszuntetesOka WHERE MegszuntetesOka = 'Elköltözött'"));
    {
        admintest::WindowDriver driver;
        driver.on<TfrmMegszuntetesOka>([&](TfrmMegszuntetesOka &p) {
            EXPECT_TRUE(chooseRowByKeys(p.dbgMaster, p.quMaster, QStringLiteral("MegszOkaID"), elkoltozott));
            // The dialog's action states are brought up to date by hand after the row has been
            // chosen, before its OK action is triggered.
            p.UpdateActions();
            p.actOK->trigger();
        });
        w->findChild<QToolButton *>(QStringLiteral("btnMegszOka"))->click();
    }
    EXPECT_EQ(mezo(*w, "MegszOkaID"), elkoltozott);
    // Back to the reason that shows the income, so that the 1000 entered below belongs to a reason
    // which has an income field.
    valaszt(QStringLiteral("Egyéb ok"));

    // The final date ends the entitlement.
    ASSERT_TRUE(enterField(w->quMaster, QStringLiteral("Megsz_HatJogero"), QDate(2026, 5, 10)));
    EXPECT_EQ(mezo(*w, "JogosultsagVege").toDateTime(), QDateTime(QDate(2026, 5, 10), QTime(0, 0)));

    // The income gets a value here only so that the revocation has something to clear in it.
    EXPECT_TRUE(enterField(w->quMaster, QStringLiteral("MegszEgyFoJov"), 1000)) << QStringLiteral("MegszEgyFoJov").toStdString();
    w->btnVisszavonas->click();
    // The revocation empties the file number, the reason, the income and its currency. The
    // termination date is not in this list and keeps its value, as checked below.
    for (const char *ures : {"MegszUgyiratszam", "MegszOkaID", "MegszEgyFoJov", "MegszPenznemID"})
        EXPECT_TRUE(mezo(*w, ures).isNull()) << ures;
    EXPECT_FALSE(mezo(*w, "Megszunt").toBool());
    EXPECT_EQ(mezo(*w, "MegszunesDatuma").toDateTime(), ma);
    EXPECT_TRUE(w->plMegszuntetes->isHidden());
    // The reason has just been cleared, so it must stop being required as well, or the row could
    // not be posted after a revocation.
    EXPECT_FALSE(w->quMaster->fieldByName(QStringLiteral("MegszOkaID"))->isRequired());

    // Terminated and saved: the unpaid items after the end go.
    w->btnMegszuntetes->click();
    const QVariant egyeb =
        value(QStringLiteral("SELECT MegszOkaID FROM EllMegszuntetesOka WHERE MegszuntetesOka = 'Egyéb ok'"));
    // The revocation cleared the reason and the second termination made it required again, so it
    // has to be filled before the save can go through.
    ASSERT_TRUE(enterField(w->quMaster, QStringLiteral("MegszOkaID"), egyeb));
    ScriptedMessageBoxes boxes;
    trigger(w.get(), w->aPostDS);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Browse) << admintest::shownTexts(boxes).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT Megszunt FROM EllFelvetel WHERE FelvetelID = ?"), {felv}).toInt(), 1);
    // The item of 1 May lies after the termination on 20 April and goes, the one of 1 April stays,
    // which leaves one of the two.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PugyPenzugy WHERE FelvetelID = ?"), {felv}), 1);
}

// The second grant is made with the same defaults, so it matches the first in client, kind and
// period. The question does not forbid the save; the answer decides.
TEST_P(TamFelvReakcioTest, TheSaveAsksAboutASecondRunningGrant)
{
    const int felv = felvetel({});
    felvetel({});
    auto w = szerkeszt(felv);
    {
        ScriptedMessageBoxes boxes({IDNO});
        trigger(w.get(), w->aPostDS);
        EXPECT_EQ(admintest::shownTexts(boxes),
                  QStringList{QStringLiteral(
                      "Az ügyfélnek erre az időszakra már van ilyen rendszeres ellátása. Folytatja a mentést?")});
        EXPECT_EQ(boxes.shown().first().caption, QStringLiteral("Megerősítés"));
        // No leaves the row in Edit with the user's data still in the window, so the same save can
        // be tried again below.
        EXPECT_EQ(w->quMaster->state(), DatasetState::Edit);
    }
    ScriptedMessageBoxes boxes({IDYES});
    trigger(w.get(), w->aPostDS);
    EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
}

// Entering the application's ID on a new row has to fill the grant. The application is given
// distinct dates so that each target field shows which source it was filled from.
TEST_P(TamFelvReakcioTest, AnInsertTakesTheApplicationsData)
{
    const int kerelem = addKerelem(2223, m_rendszeres, QDate(2026, 2, 3));
    // The status date of 20 February differs from the application date of 3 February. The status 3
    // and the income of 41000 are set here to be found again in the grant.
    exec(QStringLiteral("UPDATE EllKerelem SET Allapot = 'E', AllapotDatum = ?, Jogallas = 3, EgyfoJov = ?"
                        " WHERE KerelemID = ?"),
         {when(QDate(2026, 2, 20)), d().currencyToSql(Currency::fromInt(41000)), kerelem});
    const int felv = felvetel({});
    auto w = open<TfrmTamFelvSz>();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), felv));
    trigger(w.get(), w->aInsertDS);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
    ASSERT_TRUE(enterField(w->quMaster, QStringLiteral("KerelemID"), kerelem));
    EXPECT_EQ(mezo(*w, "UgyfelID").toInt(), m_ugyfel);
    EXPECT_EQ(mezo(*w, "EllFormaID").toInt(), 2223);
    EXPECT_EQ(mezo(*w, "JogcimID").toInt(), m_rendszeres);
    EXPECT_EQ(mezo(*w, "FelvUgyiratszam").toString(), QStringLiteral("K-1"));
    // The application date, 3 February, becomes the start of payment, while the date of its
    // status, 20 February, becomes the date of the grant.
    EXPECT_EQ(mezo(*w, "FolyositasDatum").toDate(), QDate(2026, 2, 3));
    EXPECT_EQ(mezo(*w, "FelvetelDatuma").toDate(), QDate(2026, 2, 20));
    EXPECT_EQ(mezo(*w, "Jogallas").toInt(), 3);
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("FelvEgyFoJov"))->asCurrency(), Currency::fromInt(41000));
    // The application was given no currency here, yet the income arrives with one.
    EXPECT_FALSE(mezo(*w, "FelvPenznemID").isNull());
    // The decision number back from the application's file number.
    ASSERT_TRUE(enterField(w->quMaster, QStringLiteral("FelvUgyiratszam"), QStringLiteral("X")));
    // Brings the action's enabled state up to date after the field entry, because the next line
    // depends on it.
    w->UpdateActions();
    ASSERT_TRUE(w->aHatarozatszamFeltoltes->isEnabled());
    w->aHatarozatszamFeltoltes->trigger();
    EXPECT_EQ(mezo(*w, "FelvUgyiratszam").toString(), QStringLiteral("K-1"));
    trigger(w.get(), w->aCancelDS);
}

// The same save is tried three times with different answers. The household question comes first
// and the protected age second, and a No at either point must leave the database without a
// household membership.
TEST_P(TamFelvReakcioTest, HouseholdAndProtectedAgeQuestionsOfTheSave)
{
    // Makes a household mandatory for this kind, which is what raises the first question, as the
    // client has none.
    exec(QStringLiteral("UPDATE EllForma SET HaztartasKotelezo = 1 WHERE EllFormaID = 2116"));
    // Born on 10 August 1962, the client reaches the protected age on 10 August 2022, sixty years
    // later, which is the date in the expected text.
    exec(QStringLiteral("UPDATE SzeUgyfel SET szulido = ? WHERE UgyfelID = ?"), {when(QDate(1962, 8, 10)), m_ugyfel});
    const int felv = felvetel({.jogcim = addTitle(2116, QStringLiteral("FHT"), QStringLiteral("R")), .forma = 2116});
    auto w = szerkeszt(felv);
    const QString vedett =
        QStringLiteral("Ez az ügyfél 2022.08.10 naptól védett korba lépett! Biztosan rögzíti az adatokat?");
    {
        // No to the household: the save stops, nothing made.
        ScriptedMessageBoxes boxes({IDNO});
        trigger(w.get(), w->aPostDS);
        // Exactly one box: after No to the household the save does not go on to the protected age.
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_TRUE(boxes.shown().first().text.startsWith(QStringLiteral("Nincs az ügyfél háztartásban")));
        EXPECT_EQ(w->quMaster->state(), DatasetState::Edit);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeTag WHERE TagID = ?"), {m_ugyfel}), 0);
    }
    {
        // Yes makes the household inside the save's transaction: No to the protected age stops
        // the save and undoes it with the rest.
        ScriptedMessageBoxes boxes({IDYES, IDNO});
        trigger(w.get(), w->aPostDS);
        // value(1) is the second message and gives an empty string when there was only one, so a
        // missing question fails the comparison without reading past the end.
        EXPECT_EQ(admintest::shownTexts(boxes).value(1), vedett);
        EXPECT_EQ(w->quMaster->state(), DatasetState::Edit);
        // The household made after the first Yes is gone again, which shows that it was written in
        // the same transaction as the grant.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeTag WHERE TagID = ?"), {m_ugyfel}), 0);
    }
    // Two answers are needed again: the undone household means that the first question returns on
    // this attempt.
    ScriptedMessageBoxes boxes({IDYES, IDYES});
    trigger(w.get(), w->aPostDS);
    EXPECT_EQ(admintest::shownTexts(boxes).value(1), vedett);
    EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeTag WHERE TagID = ?"), {m_ugyfel}), 1);
}

// Two grants of one client are compared: kind 2221 has a suspensions page, kind 2103 does not, so
// moving between the rows has to show and hide the tab.
TEST_P(TamFelvReakcioTest, ProtectedAgeInformationAndSuspensions)
{
    exec(QStringLiteral("UPDATE SzeUgyfel SET szulido = ? WHERE UgyfelID = ?"), {when(QDate(1962, 8, 10)), m_ugyfel});
    const int rszs = felvetel({.jogcim = addTitle(2221, QStringLiteral("RSZS"), QStringLiteral("R")), .forma = 2221});
    const int fht = felvetel({.jogcim = addTitle(2103, QStringLiteral("LFT"), QStringLiteral("R")), .forma = 2103});
    exec(QStringLiteral("INSERT INTO EllSzunetOka (SzunetOka) VALUES ('Munkavégzés')"));
    const QVariant ok = value(QStringLiteral("SELECT MAX(SzunetOkaID) FROM EllSzunetOka"));
    // One closed suspension and one still open with an empty Vege. The older one is inserted
    // first, so the reversed order expected below cannot come from the order of insertion.
    exec(QStringLiteral("INSERT INTO EllSzunet (FelvetelID, Kezdete, Vege, SzunetOkaID, KezdeteHatSzam) VALUES"
                        " (?, ?, ?, ?, 'SZ-1'), (?, ?, NULL, ?, 'SZ-2')"),
         {rszs, when(QDate(2025, 3, 1)), when(QDate(2025, 4, 30)), ok, rszs, when(QDate(2025, 10, 1)), ok});
    auto w = open<TfrmTamFelvSz>();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), rszs));
    {
        ScriptedMessageBoxes boxes;
        // Run while browsing, the action only informs: its text gives the date on which the age is
        // reached and asks nothing.
        w->aVedettKor->trigger();
        EXPECT_EQ(admintest::shownTexts(boxes),
                  QStringList{QStringLiteral("Ez az ügyfél 2022.08.10 napon éri el a védett kort.")});
    }
    ASSERT_TRUE(lapLathato(*w, w->tsSzunetelesek));
    EXPECT_TRUE(chooseTab(w->pageMaster, w->tsSzunetelesek));
    ASSERT_TRUE(w->qSzunet->isActive());
    // The later start comes first: SZ-2 of October 2025 before SZ-1 of March 2025.
    EXPECT_EQ(column(*w->qSzunet, QStringLiteral("KezdeteHatSzam")), (QVariantList{QStringLiteral("SZ-2"), QStringLiteral("SZ-1")}));
    // The edits follow the first row of the query, so the open suspension is the one shown when
    // the page is entered.
    EXPECT_EQ(w->findChild<DBEdit *>(QStringLiteral("edSzKezdeteHatSzam"))->text(), QStringLiteral("SZ-2"));
    EXPECT_EQ(w->findChild<DBEdit *>(QStringLiteral("edSzOka"))->text(), QStringLiteral("Munkavégzés"));
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), fht));
    // The tab has to go when the row changes, even though it was the page the user was on.
    EXPECT_FALSE(lapLathato(*w, w->tsSzunetelesek));
}

// Googletest joins parameterised cases with their instantiation when the program starts, so the
// TEST_P cases below this line belong to the suite as well.
KALVORA_DB_TEST_SUITE(TamFelvReakcioTest);

// The legal-person, case-officer and other-measure pickers: the register dialog's choice goes
// into the field while editing; the officer and measure buttons only while editing, the legal
// person's always, writing nothing while browsing.
TEST_P(TamFelvReakcioTest, LegalPersonOfficerAndMeasurePickers)
{
    exec(QStringLiteral("INSERT INTO JogiSzemely (Nev) VALUES ('Segítő Kft.')"));
    exec(QStringLiteral("INSERT INTO Dolgozo (DolgozoNev, Aktiv, TipusID) VALUES ('Intéző Ilona', 1, 1)"));
    exec(QStringLiteral("INSERT INTO EllIntezkedes (EgyebIntezkedes) VALUES ('Családlátogatás')"));
    // The highest ID is the row just inserted, since the keys are handed out in rising order.
    const QVariant jogi = value(QStringLiteral("SELECT MAX(JogiSzemelyID) FROM JogiSzemely"));
    const QVariant dolgozo = value(QStringLiteral("SELECT MAX(DolgozoID) FROM Dolgozo"));
    const QVariant intezkedes = value(QStringLiteral("SELECT MAX(EgyebIntezkedesID) FROM EllIntezkedes"));
    const int felv = felvetel({});
    auto w = open<TfrmTamFelvSz>();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), felv));
    EXPECT_FALSE(w->btnUgyintezo->isEnabled());
    EXPECT_FALSE(w->btnEgyebIntezkedes->isEnabled());
    EXPECT_TRUE(w->btnPFelvJogiSzemely->isEnabled());

    // The first argument is a typed null pointer used only to name the dialog's class; it is never
    // dereferenced. One lambda can thus serve three different register dialogs.
    const auto valaszt = [](auto *tipus, QToolButton *gomb, const char *kulcsNev, const QVariant &kulcs) {
        using Ablak = std::remove_pointer_t<decltype(tipus)>;
        // The driver lives for one call, so a handler for one dialog class does not stay
        // registered for the next picker.
        admintest::WindowDriver driver;
        driver.on<Ablak>([&](Ablak &p) {
            EXPECT_TRUE(chooseRowByKeys(p.dbgMaster, p.quMaster, QString::fromLatin1(kulcsNev), kulcs));
            p.UpdateActions();
            p.actOK->trigger();
        });
        gomb->click();
    };
    // Browsing: the legal person's dialog opens but the field stays.
    valaszt(static_cast<TfrmJogiSzemelyekOnk *>(nullptr), w->btnPFelvJogiSzemely, "JogiSzemelyID", jogi);
    EXPECT_TRUE(mezo(*w, "PFelvJogiSzemelyID").isNull());

    trigger(w.get(), w->aEditDS);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
    EXPECT_TRUE(w->btnUgyintezo->isEnabled());
    EXPECT_TRUE(w->btnEgyebIntezkedes->isEnabled());
    valaszt(static_cast<TfrmJogiSzemelyekOnk *>(nullptr), w->btnPFelvJogiSzemely, "JogiSzemelyID", jogi);
    // The same pick that left the field empty while browsing now fills it, so the dataset's state
    // makes the difference and not the dialog.
    EXPECT_EQ(mezo(*w, "PFelvJogiSzemelyID"), jogi);
    valaszt(static_cast<TfrmDolgozo *>(nullptr), w->btnUgyintezo, "DolgozoID", dolgozo);
    EXPECT_EQ(mezo(*w, "UgyintezoID"), dolgozo);
    valaszt(static_cast<TfrmIntezkedes *>(nullptr), w->btnEgyebIntezkedes, "EgyebIntezkedesID", intezkedes);
    EXPECT_EQ(mezo(*w, "EgyebIntezkedesID"), intezkedes);
    trigger(w.get(), w->aCancelDS);
}

// A kind change puts the kind's computation kinds into the row: the income label, the button
// and the calculators follow the chosen kind, not the stored one.
TEST_P(TamFelvReakcioTest, AKindChangeCopiesItsComputationKinds)
{
    // The two kinds get different computation settings, 1 and 2 against 0 and 0, so a change of
    // kind is visible in both fields.
    exec(QStringLiteral("UPDATE EllForma SET JovSzamolas = 1, SzamolasTip = 2 WHERE EllFormaID = 2116"));
    exec(QStringLiteral("UPDATE EllForma SET JovSzamolas = 0, SzamolasTip = 0 WHERE EllFormaID = 2223"));
    addTitle(2116, QStringLiteral("FHT"), QStringLiteral("R"));
    // The kind's box is open only on a new grant.
    auto w = open<TfrmTamFelvSz>();
    trigger(w.get(), w->aInsertDS);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
    EXPECT_EQ(mezo(*w, "JovSzamolas").toInt(), 0);
    ASSERT_TRUE(enterField(w->quMaster, QStringLiteral("EllFormaID"), 2116));
    EXPECT_EQ(mezo(*w, "JovSzamolas").toInt(), 1);
    EXPECT_EQ(mezo(*w, "SzamolasTip").toInt(), 2);
    // The copied value is read-only for the user and changes only along with the kind, so the two
    // cannot drift apart.
    EXPECT_TRUE(w->quMaster->fieldByName(QStringLiteral("JovSzamolas"))->isReadOnly());
    EXPECT_EQ(w->lbFelvEgyFoJov->text(), QStringLiteral("Fogy. egységre jutó jöv.:"));
    // With JovSzamolas at 1 the income is per consumption unit, and the button for the per-person
    // dialog is hidden.
    EXPECT_TRUE(w->btnFelvEgyFoJov->isHidden());
    // Going back checks that zeros are copied too. Copying only non-zero settings would leave the
    // 1 and 2 of the earlier kind in the row.
    ASSERT_TRUE(enterField(w->quMaster, QStringLiteral("EllFormaID"), 2223));
    EXPECT_EQ(mezo(*w, "JovSzamolas").toInt(), 0);
    EXPECT_EQ(mezo(*w, "SzamolasTip").toInt(), 0);
    EXPECT_EQ(w->lbFelvEgyFoJov->text(), QStringLiteral("Egy főre eső jöv.:"));
    trigger(w.get(), w->aCancelDS);
}

// The payee is a client or a legal person, never both: choosing one clears the other, clearing
// one leaves the other as it is.
TEST_P(TamFelvReakcioTest, ThePayeeIsAClientOrALegalPersonNeverBoth)
{
    exec(QStringLiteral("INSERT INTO JogiSzemely (Nev) VALUES ('Segítő Kft.')"));
    const QVariant jogi = value(QStringLiteral("SELECT MAX(JogiSzemelyID) FROM JogiSzemely"));
    auto w = szerkeszt(felvetel({}));
    const auto ir = [&w](const char *nev, const QVariant &v) {
        // A failed ASSERT_TRUE leaves only this lambda; the checks after the call still run.
        ASSERT_TRUE(enterField(w->quMaster, QString::fromLatin1(nev), v));
    };
    ir("PFelvJogiSzemelyID", jogi);
    EXPECT_TRUE(mezo(*w, "PFelvUgyfelID").isNull());
    ir("PFelvUgyfelID", m_ugyfel);
    EXPECT_TRUE(mezo(*w, "PFelvJogiSzemelyID").isNull());
    // The legal person is already empty here, and entering an empty value again must not touch the
    // client. Only a filled value may clear the other side.
    ir("PFelvJogiSzemelyID", QVariant());
    EXPECT_EQ(mezo(*w, "PFelvUgyfelID").toInt(), m_ugyfel);
    ir("PFelvJogiSzemelyID", jogi);
    EXPECT_TRUE(mezo(*w, "PFelvUgyfelID").isNull());
    // The same rule in the other direction, so the handlers of both fields are covered.
    ir("PFelvUgyfelID", QVariant());
    EXPECT_EQ(mezo(*w, "PFelvJogiSzemelyID"), jogi);
    trigger(w.get(), w->aCancelDS);
}

// "Kérelem kiválasztása" works only while inserting: the chosen application is taken over and,
// for a debt-settlement kind, the settlement row of the new application is edited afresh.
TEST_P(TamFelvReakcioTest, TheApplicationButtonRestartsTheDebtSettlementRow)
{
    const int cim = addTitle(5033, QStringLiteral("Adósságcsökkentés"), QStringLiteral("E"));
    const int kerelem = addKerelem(5033, cim, QDate(2026, 2, 3));
    exec(QStringLiteral("UPDATE EllKerelem SET Allapot = 'E' WHERE KerelemID = ?"), {kerelem});
    // The debt belongs to the application at this point, with no grant ID. The frame has to find
    // it by KerelemID.
    exec(QStringLiteral("INSERT INTO EllFelvetelAdosRendPlus (KerelemID, Adossag) VALUES (?, ?)"),
         {kerelem, d().currencyToSql(Currency::fromInt(150000))});
    const int felv = felvetel({});
    auto w = open<TfrmTamFelvSz>();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), felv));
    // The button is off while browsing, so the application of an existing grant cannot be swapped
    // from here.
    EXPECT_FALSE(w->btnKerelem->isEnabled());
    trigger(w.get(), w->aInsertDS);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
    ASSERT_TRUE(w->btnKerelem->isEnabled());
    {
        admintest::WindowDriver driver;
        driver.on<TfrmKerelem>([&](TfrmKerelem &p) {
            EXPECT_TRUE(chooseRowByKeys(p.dbgMaster, p.quMaster, QStringLiteral("KerelemID"), kerelem));
            // This dialog's OK state is refreshed through RefreshOkBtn, unlike the register
            // dialogs above, which use UpdateActions.
            p.RefreshOkBtn();
            p.actOK->trigger();
        });
        w->btnKerelem->click();
    }
    EXPECT_EQ(mezo(*w, "KerelemID").toInt(), kerelem);
    EXPECT_EQ(mezo(*w, "EllFormaID").toInt(), 5033);
    EXPECT_EQ(mezo(*w, "FelvUgyiratszam").toString(), QStringLiteral("K-1"));
    Dataset *adossag = w->frAdossag->cdsAdossag;
    // The settlement row has to be open for editing next to the new grant, and to carry the
    // application's ID and its debt of 150000.
    EXPECT_TRUE(adossag->isEditing());
    EXPECT_EQ(adossag->fieldByName(QStringLiteral("KerelemID"))->value().toInt(), kerelem);
    EXPECT_EQ(adossag->fieldByName(QStringLiteral("Adossag"))->asCurrency(), Currency::fromInt(150000));
    trigger(w.get(), w->aCancelDS);
}
