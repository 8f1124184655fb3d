// The register part of the grant window: the loaded fields, the excluding-case warning and the
// declaration, the box and lists by the user's right, the migration check, a service change
// between loading and saving, linking another application and the send list on F6.

#include "tests/gyvszoc/tamfelv/TamFelvTestSupport.h"

#include "common/model/base/UserIds.h"
#include "welfare/model/base/GyvszocRoutines.h"
#include "welfare/ui/nationalregister/PTELLInfoRecs.h"
#include "welfare/ui/nationalregister/PTellFelvetel.h"
#include "platform/core/MessageBox.h"
#include "tests/common/administration/AdminTestSupport.h"
#include "tests/support/TestFields.h"
#include "tests/support/TestModal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Runs the grant window against a database to check that its register part, the PTell row beside
// each EllFelvetel row, follows what the clerk does. A test usually inserts the rows with raw SQL,
// opens TfrmTamFelvSz, chooses the grant, triggers editing, works the controls, saves, and then
// reads the columns back. The user's right is set before the window opens, and message box answers
// are queued before the action that asks. Tests named with the alias TamFelvPTellWindowTest share
// this fixture but form a separate suite with its own registration at the end.
class TamFelvPTellTest : public TamFelvTest {
protected:
    void SetUp() override
    {
        TamFelvTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be tested here before the database is touched again.
        if (IsSkipped() || HasFatalFailure())
            return;
        registerGyvszocRoutines();
    }
    void TearDown() override
    {
        // The chooser hook is static and outlives the test, while the lambdas put in it capture
        // locals by reference. Left set, it would carry dangling references into the next test.
        TPTellFelvetel::KerelemValaszto = nullptr;
        TamFelvTest::TearDown();
    }
    // Gives or takes the right to send by filling PTellUserName of m_admin or setting it to NULL.
    // Call it before opening the window whose behaviour should depend on it.
    void jog(bool van)
    {
        exec(QStringLiteral("UPDATE AdmUser SET PTellUserName = ? WHERE UserID = ?"),
             {van ? QVariant(QStringLiteral("pt")) : QVariant(QMetaType::fromType<QString>()), m_admin});
    }
    // Inserts the register row of grant f and returns its own ID, which differs in meaning from
    // FelvetelID. An empty tranzicio is stored as NULL. The send date lies napja days back, so a
    // save that stamps today can be told from one that leaves the date alone.
    int ptell(int f, const QVariant &ready, const QString &tranzicio = {}, int napja = 3)
    {
        exec(QStringLiteral("INSERT INTO PTell (FelvetelID, Ready, OTranzicioNev, FeladasDatum) VALUES (?, ?, ?, ?)"),
             {f, ready, tranzicio.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(tranzicio),
              when(QDate::currentDate().addDays(-napja))});
        return value(QStringLiteral("SELECT ID FROM PTell WHERE FelvetelID = ?"), {f}).toInt();
    }
    // The column name is put into the SQL text because a placeholder can stand only for a value,
    // so pass nothing but literals as oszlop.
    QVariant col(int f, const char *oszlop)
    {
        return value(QStringLiteral("SELECT %1 FROM PTell WHERE FelvetelID = ?").arg(QLatin1String(oszlop)), {f});
    }
    // The id is that of the PTell row, as returned by ptell(), not the grant's. The column name is
    // an SQL keyword and must be quoted in the way of the current database.
    void hiba(int id, const QString &except)
    {
        exec(QStringLiteral("INSERT INTO PTELL_IOValidHibaLista (ID, %1) VALUES (?, ?)")
                 .arg(d().quoteIdentifier(QStringLiteral("except"))),
             {id, except});
    }
    // Saves the grant; the boxes shown on the way.
    QStringList ment(TfrmTamFelvSz *w, const QList<int> &valaszok = {})
    {
        // Answers are queued in the order the boxes appear. The save must end in Browse state, so
        // a save that is meant to fail has to trigger aPostDS directly. The check is an EXPECT
        // because ASSERT macros cannot be used in a function that returns a value.
        ScriptedMessageBoxes boxes(valaszok);
        trigger(w, w->aPostDS);
        EXPECT_EQ(w->quMaster->state(), DatasetState::Browse) << admintest::shownTexts(boxes).join(QLatin1Char('|')).toStdString();
        return admintest::shownTexts(boxes);
    }
    // Gives a field its value as the clerk does, by its control.
    static void beir(TfrmTamFelvSz *w, const char *nev, const QVariant &v)
    {
        // ASSERT leaves only this helper. The calling test carries on after a failure, though it
        // is still reported as failed.
        ASSERT_TRUE(enterField(w->quMaster, QString::fromLatin1(nev), v)) << nev;
    }
    // Types into a named edit of the window, its page brought forward.
    static void gepel(TfrmTamFelvSz *w, const char *nev, const QString &szoveg)
    {
        // The register edits are looked up by object name, unlike beir, which goes through a field
        // of quMaster.
        auto *e = w->findChild<QLineEdit *>(QString::fromLatin1(nev));
        ASSERT_NE(e, nullptr) << nev;
        ASSERT_TRUE(choosePageOf(e));
        retype(e, szoveg);
    }
    // The doubled backslashes put the characters \r\n into the text literally, not as line breaks.
    // The window has to split on them and turn each key into a label: "ellatas.kizaro[0].azonosito
    // : K-88" is shown as "Ellátás azonosító: K-88".
    static const inline QString Kizaro
        = QStringLiteral("adatrogzito.nev : Kiss Ágnes\\r\\nellatas.kizaro[0].azonosito : K-88\\r\\n"
                         "ellatas.kizaro[0].folyositas : 2024.11");
};

using TamFelvPTellWindowTest = TamFelvPTellTest;

// Starts from Ready 101, a waiting transition and an excluding case. Yes to the warning must turn
// the next save into a declaration: only the transition changes, while Ready stays 101 and the
// send date stays five days back.
TEST_P(TamFelvPTellTest, LoadedFieldsAndTheDeclarationSave)
{
    jog(true);
    const int f = felvetel({});
    const int id = ptell(f, 101, QStringLiteral("JOVAHAGYASRA_VAR"), 5);
    exec(QStringLiteral("UPDATE PTell SET MegallapitAzon = 'M-5', EllatasAzon = 'E-5' WHERE ID = ?"), {id});
    hiba(id, Kizaro);
    auto w = open<TfrmTamFelvSz>();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), f));
    EXPECT_EQ(w->eMegallapitAzon->text(), QStringLiteral("M-5"));
    EXPECT_EQ(w->eEllatasAzon->text(), QStringLiteral("E-5"));
    // This identifier was not filled in the row, so NULL has to appear as empty text.
    EXPECT_EQ(w->eMegszAzon->text(), QString());
    EXPECT_EQ(w->eReady->text(), QStringLiteral("101"));
    // isHidden tells whether the widget itself was hidden, whichever page is in front. The status
    // edit is hidden yet still filled, which lets the tests read the loaded Ready from it.
    EXPECT_TRUE(w->eReady->isHidden());
    EXPECT_FALSE(w->eEllatasAzon->isEnabled());
    EXPECT_TRUE(w->cInterface->isHidden());
    {
        ScriptedMessageBoxes boxes({IDYES});
        trigger(w.get(), w->aEditDS);
        const QStringList shown = admintest::shownTexts(boxes);
        // ASSERT, since the next check indexes the first text.
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0], QStringLiteral("Az ellátás megállapítását kizáró ügyek vannak az alábbi ellátás esetén:\r\r"
                                           "Ügyintéző neve: Kiss Ágnes\rEllátás azonosító: K-88\rFolyósítás: 2024.11\r\r"
                                           "A figyelmeztetést tudomásul vettem, ennek ellenére továbbfolytatom az adatok "
                                           "rögzítését."));
    }
    EXPECT_TRUE(w->eEllatasAzon->isEnabled());
    EXPECT_TRUE(w->cInterface->isChecked());
    EXPECT_FALSE(w->cInterface->isHidden());
    // The answer is kept in ptell_flag until the save, which then writes NYILATKOZAT.
    EXPECT_EQ(w->PTell()->ptell_flag, PTellFelv::FlagNyilatkozat);
    ment(w.get());
    EXPECT_EQ(col(f, "OTranzicioNev").toString(), QStringLiteral("NYILATKOZAT"));
    EXPECT_EQ(col(f, "Ready").toInt(), 101);
    // A declaration is not a new sending, so the original date has to survive although the box was
    // ticked.
    EXPECT_EQ(d().dateTimeFromSql(col(f, "FeladasDatum")).date(), QDate::currentDate().addDays(-5));
    EXPECT_TRUE(w->cInterface->isHidden());
    EXPECT_FALSE(w->eEllatasAzon->isEnabled());

    // A trailing blank in the transition asks nothing.
    exec(QStringLiteral("UPDATE PTell SET OTranzicioNev = 'JOVAHAGYASRA_VAR ' WHERE ID = ?"), {id});
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), f));
    {
        ScriptedMessageBoxes boxes;
        trigger(w.get(), w->aEditDS);
        EXPECT_TRUE(admintest::shownTexts(boxes).isEmpty());
        // With the blank at the end the value does not count as the waiting transition, so there
        // is neither a warning nor an automatic tick.
        EXPECT_FALSE(w->cInterface->isChecked());
    }
    trigger(w.get(), w->aCancelDS);
}

TEST_P(TamFelvPTellWindowTest, BoxAndListsOnlyForAUserWhoMaySend)
{
    jog(false);
    // A second grant with its own register row, so that the F6 check can tell the chosen grant
    // from another one.
    const int elotte = felvetel({});
    ptell(elotte, 1);
    const int f = felvetel({});
    const int id = ptell(f, 101, QStringLiteral("JOVAHAGYASRA_VAR"));
    hiba(id, Kizaro);
    // There is no WHERE, so both grants get m_admin as their recorder, the same user whose right
    // jog() switches.
    exec(QStringLiteral("UPDATE EllFelvetel SET RogzitoID = ?"), {m_admin});
    {
        auto w = open<TfrmTamFelvSz>();
        EXPECT_FALSE(w->PTell()->ptell_jogosultsag);
        ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), f));
        // No answers are queued: without the right, the excluding case stored above must not raise
        // the warning at all.
        ScriptedMessageBoxes boxes;
        trigger(w.get(), w->aEditDS);
        EXPECT_TRUE(admintest::shownTexts(boxes).isEmpty());
        for (QWidget *c : std::initializer_list<QWidget *>{w->cInterface, w->lPTellFeladModja, w->cUgyletFeladas,
                                                           w->cUgyletMod2})
            EXPECT_TRUE(c->isHidden()) << c->objectName().toStdString();
        trigger(w.get(), w->aCancelDS);
        // F6 opens the send list on the grant.
        EXPECT_EQ(w->aPTellInfo->shortcut(), QKeySequence(Qt::Key_F6));
        QVariant lista;
        // The handler has to be in place before the trigger, because a modal window holds the
        // caller until it is closed. If the list never opened, lista would stay null, give 0 and
        // fail the comparison with f.
        whenModalShown<TfPTELLInfoRecs>([&](TfPTELLInfoRecs &l) {
            lista = l.FelvetelID();
            l.btnBezaras->click();
        });
        w->aPTellInfo->trigger();
        EXPECT_EQ(lista.toInt(), f);
    }
    jog(true);
    // The right was changed after the first window had read it, so a new window is opened to pick
    // it up.
    auto w = open<TfrmTamFelvSz>();
    EXPECT_TRUE(w->PTell()->ptell_jogosultsag);
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), f));
    // No still lets editing go on, but leaves the box unticked. Unticked shows cUgyletMod2 and
    // ticked shows cUgyletFeladas, and the two lists are never expected together.
    ScriptedMessageBoxes boxes({IDNO});
    trigger(w.get(), w->aEditDS);
    EXPECT_EQ(admintest::shownTexts(boxes).size(), 1);
    EXPECT_FALSE(w->cInterface->isChecked());
    EXPECT_FALSE(w->cInterface->isHidden());
    EXPECT_FALSE(w->cUgyletMod2->isHidden());
    EXPECT_TRUE(w->cUgyletFeladas->isHidden());
    EXPECT_EQ(w->cUgyletMod2->count(), 3);
    // The user's click shows the list that fits.
    w->cInterface->click();
    EXPECT_FALSE(w->cUgyletFeladas->isHidden());
    EXPECT_TRUE(w->cUgyletMod2->isHidden());
    EXPECT_EQ(w->cUgyletFeladas->currentText(), PTellFelv::UjUgylet);
    w->cInterface->click();
    EXPECT_TRUE(w->cUgyletFeladas->isHidden());
    EXPECT_FALSE(w->cUgyletMod2->isHidden());
    trigger(w.get(), w->aCancelDS);
    EXPECT_TRUE(w->cInterface->isHidden());
}

TEST_P(TamFelvPTellWindowTest, MigrationQuestionUntickOrClearAndTheGrantIsSaved)
{
    jog(true);
    const int f = felvetel({});
    ptell(f, 0);
    // The order matters. Only MigrAzon and Ready are reset in each round, not the send date, so No
    // must run first while the date is still three days back; the Yes round then moves it to
    // today.
    for (int valasz : {IDNO, IDYES}) {
        SCOPED_TRACE(valasz);
        exec(QStringLiteral("UPDATE PTell SET MigrAzon = 'MG-1', Ready = 0 WHERE FelvetelID = ?"), {f});
        auto w = open<TfrmTamFelvSz>();
        ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), f));
        trigger(w.get(), w->aEditDS);
        w->cInterface->click();
        ASSERT_TRUE(w->cInterface->isChecked());
        // The note differs by round, so finding it in EllFelvetel proves that this round's save
        // went through, whatever was answered about the register part.
        beir(w.get(), "Megjegyzes", QStringLiteral("m%1").arg(valasz));
        // The second answer is for the notice that follows No.
        const QStringList shown = ment(w.get(), {valasz, IDOK});
        // Only a lower bound here, as the number of boxes is fixed just for the No branch.
        ASSERT_GE(shown.size(), 1);
        EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Ez a tétel szerepel a PTR excel feltöltéssel")));
        EXPECT_EQ(value(QStringLiteral("SELECT Megjegyzes FROM EllFelvetel WHERE FelvetelID = ?"), {f}).toString(),
                  QStringLiteral("m%1").arg(valasz));
        if (valasz == IDNO) {
            ASSERT_EQ(shown.size(), 2);
            EXPECT_EQ(shown[1], QStringLiteral("Az ügy interfésszel történő feladását visszavonta."));
            EXPECT_EQ(col(f, "MigrAzon").toString(), QStringLiteral("MG-1"));
            // Unticked: no new send date.
            EXPECT_EQ(d().dateTimeFromSql(col(f, "FeladasDatum")).date(), QDate::currentDate().addDays(-3));
        } else {
            // Yes drops the migration identifier and lets the sending go ahead with today's date.
            EXPECT_TRUE(col(f, "MigrAzon").isNull());
            EXPECT_EQ(d().dateTimeFromSql(col(f, "FeladasDatum")).date(), QDate::currentDate());
        }
    }
}

// The row is loaded with Ready 0 and changed to 1 behind the window before saving. The register
// part must then be left as it is in the database, with a notice, while the grant's own fields are
// still saved.
TEST_P(TamFelvPTellTest, ServiceChangeBetweenLoadingAndSavingIsKept)
{
    jog(true);
    const int f = felvetel({});
    ptell(f, 0);
    auto w = open<TfrmTamFelvSz>();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), f));
    trigger(w.get(), w->aEditDS);
    w->cInterface->click();
    gepel(w.get(), "eEllatasAzon", QStringLiteral("E-9"));
    beir(w.get(), "Megjegyzes", QStringLiteral("mentve"));
    // The interface service moves the row on.
    exec(QStringLiteral("UPDATE PTell SET Ready = 1 WHERE FelvetelID = ?"), {f});
    const QStringList shown = ment(w.get(), {IDOK});
    EXPECT_EQ(shown, QStringList{QStringLiteral("A PTELL adatok közben megváltoztak, ezért nem írtuk felül őket.")});
    EXPECT_EQ(col(f, "Ready").toInt(), 1);
    // The typed E-9 is given up together with the rest of the register part, not merged into the
    // changed row.
    EXPECT_TRUE(col(f, "EllatasAzon").isNull());
    EXPECT_EQ(value(QStringLiteral("SELECT Megjegyzes FROM EllFelvetel WHERE FelvetelID = ?"), {f}).toString(),
              QStringLiteral("mentve"));
    // After the save the window shows the status from the database, not the 0 it had loaded.
    EXPECT_EQ(w->eReady->text(), QStringLiteral("1"));

    // A first save unticked with only the benefit identifier typed.
    const int g = felvetel({});
    // The grant was inserted after the window opened, so the master has to be refreshed before it
    // can be chosen.
    w->RefreshMaster();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), g));
    trigger(w.get(), w->aEditDS);
    gepel(w.get(), "eEllatasAzon", QStringLiteral("E-7"));
    ment(w.get());
    // This grant had no PTell row, so the save has to create one. What was not typed is stored as
    // NULL, and Ready stays NULL because nothing was marked for sending.
    EXPECT_EQ(col(g, "EllatasAzon").toString(), QStringLiteral("E-7"));
    EXPECT_TRUE(col(g, "MegallapitAzon").isNull());
    EXPECT_TRUE(col(g, "Ready").isNull());
}

TEST_P(TamFelvPTellWindowTest, LinkingAnotherApplicationChecksClientAndDate)
{
    jog(true);
    const int f = felvetel({.kezdete = QDate(2026, 2, 1)});
    ptell(f, 1);
    // One date serves as both the submission and the status date. The new row's key is read back
    // as the highest KerelemID, which relies on keys growing.
    const auto kerelem = [&](int ugyfel, const QDate &allapot) {
        exec(QStringLiteral("INSERT INTO EllKerelem (UgyfelID, BeadasDatuma, Ugyiratszam, EllFormaID, Allapot,"
                            " AllapotDatum, UgyintezoID, ModulID) VALUES (?, ?, 'K', 2223, 'E', ?, ?, 14)"),
             {ugyfel, when(allapot), when(allapot), m_dolgozo});
        return value(QStringLiteral("SELECT MAX(KerelemID) FROM EllKerelem")).toInt();
    };
    // The grant starts on 2026-02-01 and each wrong application breaks one rule only: masik has an
    // earlier date but another client, kesoi has the right client but 2026-02-10. The good one has
    // the same client and 2026-01-20.
    const int masik = kerelem(ugyfel(QStringLiteral("Más Ügyfél")), QDate(2026, 1, 10));
    const int kesoi = kerelem(m_ugyfel, QDate(2026, 2, 10));
    const int jo = kerelem(m_ugyfel, QDate(2026, 1, 20));
    auto w = open<TfrmTamFelvSz>();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), f));
    // Linking is offered only while the grant is being edited.
    EXPECT_TRUE(w->sbKerelemKapcs->isHidden());
    trigger(w.get(), w->aEditDS);
    EXPECT_FALSE(w->sbKerelemKapcs->isHidden());
    struct Case {
        int kerelem;
        QString uzenet;
    } cases[] = {{masik, QStringLiteral("Az ügyfél nem egyezik meg a kiválasztottal!")},
                 {kesoi, QStringLiteral("Az kiválasztott jogosultság dátuma nem megfelelő!")}};
    for (const Case &c : cases) {
        // Stands in for the chooser window: it hands back the key and reports OK. It captures the
        // loop variable by reference, which holds because the click comes within the same round.
        TPTellFelvetel::KerelemValaszto = [&](QObject *, int, QVariant &k) {
            k = c.kerelem;
            return IDOK;
        };
        ScriptedMessageBoxes boxes;
        w->sbKerelemKapcs->click();
        EXPECT_EQ(admintest::shownTexts(boxes), QStringList{c.uzenet});
        // A refused choice must leave no trace, neither in the open dataset nor in the register
        // row.
        EXPECT_TRUE(w->quMaster->fieldByName(QStringLiteral("KerelemID"))->isNull());
        EXPECT_TRUE(col(f, "KerelemID").isNull());
    }
    TPTellFelvetel::KerelemValaszto = [&](QObject *, int, QVariant &k) {
        k = jo;
        return IDOK;
    };
    w->sbKerelemKapcs->click();
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("KerelemID"))->value().toInt(), jo);
    // The register row has the link at once, before the grant is saved. The grant's own column is
    // checked only after the save below, until when the key is merely in the edited dataset.
    EXPECT_EQ(col(f, "KerelemID").toInt(), jo);
    ment(w.get());
    EXPECT_EQ(value(QStringLiteral("SELECT KerelemID FROM EllFelvetel WHERE FelvetelID = ?"), {f}).toInt(), jo);
}

// Covers one choice from each list: resending with the box ticked, then withdrawal with it
// unticked.
TEST_P(TamFelvPTellTest, ResendAndWithdrawalFromTheModeLists)
{
    jog(true);
    const int f = felvetel({});
    ptell(f, 204, QStringLiteral("PTLFEL"), 9);
    exec(QStringLiteral("UPDATE PTell SET MegallapitAzon = 'M-2', EllatasAzon = 'E-2', UgyAzon = 'U-2',"
                        " IOFeladatID = 'FI' WHERE FelvetelID = ?"),
         {f});
    auto w = open<TfrmTamFelvSz>();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), f));
    trigger(w.get(), w->aEditDS);
    w->cInterface->click();
    ASSERT_TRUE(chooseByKeys(w->cUgyletFeladas, PTellFelv::UgyletUjrafeladas));
    ment(w.get());
    // Resending starts the case afresh: 204 goes back to 0, and the identifiers and transition of
    // the earlier sending are cleared. MegallapitAzon is kept, and the date moves from nine days
    // back to today.
    EXPECT_EQ(col(f, "Ready").toInt(), 0);
    EXPECT_TRUE(col(f, "EllatasAzon").isNull());
    EXPECT_TRUE(col(f, "UgyAzon").isNull());
    EXPECT_TRUE(col(f, "IOFeladatID").isNull());
    EXPECT_TRUE(col(f, "OTranzicioNev").isNull());
    EXPECT_EQ(col(f, "MegallapitAzon").toString(), QStringLiteral("M-2"));
    EXPECT_EQ(d().dateTimeFromSql(col(f, "FeladasDatum")).date(), QDate::currentDate());
    // The flag has to be back at its neutral value after the save, or it would affect the next
    // one.
    EXPECT_EQ(w->PTell()->ptell_flag, PTellFelv::FlagNincs);

    // Withdrawal of a review being reported: back to 1, the review's identifier cleared.
    exec(QStringLiteral("UPDATE PTell SET Ready = 4 WHERE FelvetelID = ?"), {f});
    // The review starts with an identifier and SubReady false rather than NULL, so the NULL checks
    // below show that both were really cleared. The boolean goes through valueToSql to suit the
    // database in use.
    exec(QStringLiteral("INSERT INTO EllFelulvizsgalat (FelvetelID, Datum, VegezteDolgozoID, ElbirAzon, SubReady)"
                        " VALUES (?, ?, ?, 'R-9', ?)"),
         {f, when(QDate(2026, 1, 5)), m_dolgozo, d().valueToSql(QVariant(false))});
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), f));
    // Both changes were made by SQL behind the open window. The master is refreshed and the grant
    // chosen again so that editing starts from Ready 4 and the new review.
    w->RefreshMaster();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), f));
    trigger(w.get(), w->aEditDS);
    ASSERT_TRUE(chooseByKeys(w->cUgyletMod2, PTellFelv::UgyletVisszavonas));
    ment(w.get());
    EXPECT_EQ(col(f, "Ready").toInt(), 1);
    EXPECT_TRUE(value(QStringLiteral("SELECT ElbirAzon FROM EllFelulvizsgalat WHERE FelvetelID = ?"), {f}).isNull());
    EXPECT_TRUE(value(QStringLiteral("SELECT SubReady FROM EllFelulvizsgalat WHERE FelvetelID = ?"), {f}).isNull());
}

// Grant f is only at Ready 0 and may go after a question, while g carries a MegallapitAzon and
// must be refused.
TEST_P(TamFelvPTellTest, DeletingAGrantTakesItsRegisterRowUnlessEstablished)
{
    const int f = felvetel({});
    const int id = ptell(f, 0);
    hiba(id, QStringLiteral("x"));
    const int g = felvetel({});
    ptell(g, 1);
    exec(QStringLiteral("UPDATE PTell SET MegallapitAzon = 'M-1' WHERE FelvetelID = ?"), {g});
    auto w = open<TfrmTamFelvSz>();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), g));
    {
        // The refusal is a plain notice and not a question, so no answer is queued and exactly one
        // text is expected.
        ScriptedMessageBoxes boxes;
        trigger(w.get(), w->aDeleteDS);
        EXPECT_EQ(admintest::shownTexts(boxes),
                  QStringList{QStringLiteral("A tétel csak akkor törölhető, ha visszavonja a ptell rendszerből is,\r"
                                             "és ezután innen törli az elbírálás azonosítót")});
    }
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM EllFelvetel WHERE FelvetelID = ?"), {g}).toInt(), 1);
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), f));
    {
        // No keeps both.
        ScriptedMessageBoxes boxes({IDNO});
        trigger(w.get(), w->aDeleteDS);
    }
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM PTell WHERE FelvetelID = ?"), {f}).toInt(), 1);
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), f));
    {
        ScriptedMessageBoxes boxes({IDYES});
        trigger(w.get(), w->aDeleteDS);
    }
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM EllFelvetel WHERE FelvetelID = ?"), {f}).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM PTell WHERE FelvetelID = ?"), {f}).toInt(), 0);
    // These entries hang on the ID of the PTell row, so it was kept from the insert; once that row
    // is deleted it could no longer be looked up from the grant.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM PTELL_IOValidHibaLista WHERE ID = ?"), {id}).toInt(), 0);
}

TEST_P(TamFelvPTellWindowTest, AFailedSaveKeepsWhatWasTypedInTheRegisterPart)
{
    jog(true);
    const int f = felvetel({});
    ptell(f, 0);
    // Makes each update of PTell fail, in SQLite's trigger syntax. It is created after the insert
    // and after the window's data is in place, and it stops the register part of the save only.
    exec(QStringLiteral("CREATE TRIGGER ptell_tilt BEFORE UPDATE ON PTell BEGIN SELECT RAISE(ABORT, 'tiltva'); END"));
    auto w = open<TfrmTamFelvSz>();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), f));
    trigger(w.get(), w->aEditDS);
    w->cInterface->click();
    gepel(w.get(), "eEllatasAzon", QStringLiteral("E-1"));
    gepel(w.get(), "eMegallapitAzon", QStringLiteral("M-1"));
    {
        ScriptedMessageBoxes boxes;
        // Triggered directly because ment() expects the save to succeed.
        trigger(w.get(), w->aPostDS);
        EXPECT_EQ(admintest::shownTexts(boxes).size(), 1);
    }
    // The grant must remain in editing with the typed identifiers, the tick and the loaded status
    // 0 intact, so the clerk can simply save again.
    ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
    EXPECT_EQ(w->eEllatasAzon->text(), QStringLiteral("E-1"));
    EXPECT_EQ(w->eMegallapitAzon->text(), QStringLiteral("M-1"));
    EXPECT_EQ(w->eReady->text(), QStringLiteral("0"));
    EXPECT_TRUE(w->cInterface->isChecked());
    EXPECT_TRUE(col(f, "EllatasAzon").isNull());
    exec(QStringLiteral("DROP TRIGGER ptell_tilt"));
    // Nothing is typed again: the second save works from what the window kept. It also shows that
    // the failed attempt is not mistaken for a change made by the service, as Ready goes from 0 to
    // 1 and E-1 is written.
    ment(w.get());
    EXPECT_EQ(col(f, "EllatasAzon").toString(), QStringLiteral("E-1"));
    EXPECT_EQ(col(f, "Ready").toInt(), 1);
}

// Parameterised tests run only when their suite is instantiated, so a new suite name needs a line
// of its own here.
KALVORA_DB_TEST_SUITE(TamFelvPTellTest);
KALVORA_WINDOW_TEST_SUITE(TamFelvPTellWindowTest);
