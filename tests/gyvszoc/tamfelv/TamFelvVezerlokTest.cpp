// The child-protection grant window's own controls: the kind's payment form, the pages reading
// their rows again while browsing but keeping what an edit typed, the review's per-capita income,
// the list held during a copy, the pickers, the decision letter, "Összeg felvitel" and the item
// of a posted prescription, the rows' colours and the "<" / ">" shift.

#include "tests/gyvszoc/tamfelv/TamFelvGyvTestSupport.h"
#include "common/ui/controls/DBYMDate.h"
#include "tests/support/TestMonth.h"

#include "common/model/base/ProgramIdentity.h"
#include "common/ui/legalpersons/JogiSzemelyekOnk.h"
#include "common/model/output/SzovegSzerkInditas.h"
#include "common/ui/clients/Ugyfel.h"
#include "welfare/ui/meanstest/Egyuttlakok.h"
#include "welfare/ui/grants/EloirasFrame.h"
#include "welfare/ui/grants/FelulvizsgFrame.h"
#include "welfare/ui/grants/PenzugyFrame.h"
#include "welfare/ui/grants/TamFelv.h"
#include "welfare/ui/grants/TamFelvNyomtatas.h"
#include "platform/core/MessageBox.h"
#include "platform/files/CodePage.h"
#include "platform/settings/SettingsKey.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/DBGrid.h"
#include "tests/common/administration/AdminTestSupport.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestEvents.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

// Drives the grant window through its own buttons, tabs and grid, then checks the dataset fields,
// the stored rows, the files opened or the painted pixels. The cases store their grants by SQL or
// gyv first, open the window with nyit or szerkesztes, and trigger actions as a user would.
// Answers to a modal dialog or message box have to be armed before the click that opens it,
// because that click does not return until the dialog is closed. Values typed during an edit live
// in the window's datasets, so cancelling the edit is enough to undo them between steps.
class TamFelvVezerlokTest : public TamFelvGyvAblakTest {
protected:
    void SetUp() override
    {
        // A skip or fatal failure raised in the base only leaves the base's own SetUp, so the
        // state is checked again here before the database is queried.
        TamFelvGyvAblakTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // MIN gives a single value even if several currencies are marked as default. Without any,
        // the NULL becomes 0. DEFAULT is an SQL keyword, hence the quoted column name.
        m_penznem = value(QStringLiteral("SELECT MIN(PenznemID) FROM Penznem WHERE \"Default\" = 1")).toInt();
    }
    // Opens the window, chooses the grant, turns to the page if one is given, and only then starts
    // the edit, so the edit begins on the right row. The page is a pointer to member because the
    // window does not exist yet when the caller names it. The checks are EXPECT because fatal
    // assertions need a void function; the caller therefore gets the window even when a step
    // failed.
    FormPtr<TfrmTamFelv> szerkesztes(int felv, QWidget *TfrmTamFelv::*lap = nullptr)
    {
        auto w = nyit();
        EXPECT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), felv));
        if (lap) {
            EXPECT_TRUE(chooseTab(w->pageMaster, (*w).*lap));
        }
        trigger(w.get(), w->aEditDS);
        EXPECT_EQ(w->quMaster->state(), DatasetState::Edit);
        return w;
    }
    // Reads the current row of the list's dataset, so during an edit it gives the value typed or
    // picked so far, not the stored one.
    static QVariant mezo(TfrmTamFelv &w, const char *nev)
    {
        return w.quMaster->fieldByName(QString::fromLatin1(nev))->value();
    }
    static void beir(TfrmTamFelv &w, const char *nev, const QVariant &v)
    {
        EXPECT_TRUE(enterField(w.quMaster, QString::fromLatin1(nev), v)) << QString::fromLatin1(nev).toStdString();
    }
    // Stores one family and a member row for each client, all marked as living with the family.
    // With two clients this makes one SzeCsalad row and two SzeCsaladTag rows. The new ID is read
    // back as the maximum, which holds as long as nothing else inserts a family in between.
    int csalad(const QList<int> &tagok)
    {
        exec(QStringLiteral("INSERT INTO SzeCsalad (Megjegyzes) VALUES ('c')"));
        const int id = value(QStringLiteral("SELECT MAX(ID) FROM SzeCsalad")).toInt();
        for (int u : tagok)
            exec(QStringLiteral("INSERT INTO SzeCsaladTag (CsaladID, UgyfelID, CsaladdalEgyuttEl) VALUES (?, ?, 1)"),
                 {id, u});
        return id;
    }
    // A client picked in the client register the picker opened.
    static void ugyfelValasztas(int ugyfel)
    {
        // Only arms the answer; call it before the button that opens the register. The id is
        // captured by value since the lambda runs after this function has returned.
        whenModalShown<TfrmUgyfel>([ugyfel](TfrmUgyfel &d) {
            EXPECT_TRUE(chooseRowByKeys(d.dbgMaster, d.quMaster, QStringLiteral("UgyfelID"), ugyfel));
            d.actOK->trigger();
        });
    }
    static void jogiValasztas(int jogi)
    {
        // Armed in advance like ugyfelValasztas. The button states are refreshed after the row is
        // chosen because click() does nothing on a disabled button.
        whenModalShown<TfrmJogiSzemelyekOnk>([jogi](TfrmJogiSzemelyekOnk &d) {
            EXPECT_TRUE(chooseRowByKeys(d.dbgMaster, d.quMaster, QStringLiteral("JogiSzemelyID"), jogi));
            d.UpdateActions();
            d.btnOK->click();
        });
    }
    // Default currency's ID, used both in the rows the tests insert and as the value expected
    // back.
    int m_penznem = 0;
};

TEST_P(TamFelvVezerlokTest, TheKindsPaymentFormIsAHiddenLookup)
{
    // Set before the window opens, so that its lookup reads the changed kind. 2223 is the kind of
    // the grants gyv makes by default.
    exec(QStringLiteral("UPDATE EllForma SET Fizetes = 'T' WHERE EllFormaID = 2223"));
    const int f = gyv({});
    auto w = nyit();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), f));
    Field *fizetes = w->quMaster->fieldByName(QStringLiteral("luFizetes"));
    EXPECT_EQ(fizetes->asString(), QStringLiteral("T"));
    EXPECT_FALSE(fizetes->isVisible());
}

// Runs the same sequence on three pages. From a starting count n, the page must show n+1 after a
// page change while browsing, n+2 when the edit starts, still n+2 after page changes within the
// edit, and n+3 after the cancel, when the third stored row is finally read.
TEST_P(TamFelvVezerlokTest, BrowsingPagesReadTheirRowsAgainAnEditKeepsWhatWasTyped)
{
    const QVariant penz = d().currencyToSql(Currency::fromInt(5000));
    struct Lap {
        const char *nev;
        QWidget *TfrmTamFelv::*lap;
        // Takes the window as an argument because each round of the loop opens a new one.
        std::function<Dataset *(TfrmTamFelv &)> sorok;
        std::function<void(int felvetel, const QVariant &nap)> tarol; // one stored row of the grant
    };
    const QList<Lap> lapok{
        {"prescriptions", &TfrmTamFelv::tsEloiras, [](TfrmTamFelv &w) { return w.frEloiras->tbFrTable; },
         [&](int felv, const QVariant &nap) {
             exec(QStringLiteral("INSERT INTO EllEloiras (FelvetelID, EloirasDatum, PenzOsszeg, PenznemID)"
                                 " VALUES (?, ?, ?, ?)"),
                  {felv, nap, penz, m_penznem});
         }},
        {"payment items", &TfrmTamFelv::tsPenzugy, [](TfrmTamFelv &w) { return w.frPenzugy->tbFrTable; },
         [&](int felv, const QVariant &nap) {
             exec(QStringLiteral("INSERT INTO PugyPenzugy (FelvetelID, EsedekesDatum, UtalasOsszeg, Fizetve,"
                                 " UtalasPenznemID, PugyUtalasTipusID) VALUES (?, ?, ?, 'N', ?, ?)"),
                  {felv, nap, penz, m_penznem, m_postai});
         }},
        {"reviews", &TfrmTamFelv::tsFelulvizsgalat, [](TfrmTamFelv &w) { return w.frFelulvizsg->tbFrTable; },
         [&](int felv, const QVariant &nap) {
             exec(QStringLiteral("INSERT INTO EllFelulvizsgalat (FelvetelID, Datum, VegezteDolgozoID) VALUES (?, ?, ?)"),
                  {felv, nap, m_dolgozo});
         }},
    };
    for (const Lap &l : lapok) {
        SCOPED_TRACE(l.nev);
        // A fresh grant for each page keeps the counts apart. It starts in January, so the rows
        // stored from February on fall after its start.
        const int f = gyv({.kezdete = QDate(2026, 1, 1)});
        int honap = 2;
        // Each call moves on one month, so the three rows of a round are dated 1 February, 1 March
        // and 1 April 2026 and do not collide.
        const auto tarol = [&] { l.tarol(f, when(QDate(2026, honap++, 1))); };
        auto w = nyit();
        ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), f));
        EXPECT_TRUE(chooseTab(w->pageMaster, (*w).*l.lap));
        Dataset *t = l.sorok(*w);
        // The later counts are relative to this one, so the test does not depend on the page
        // starting empty.
        const int elotte = t->recordCount();
        // Stored meanwhile (another window, the monthly generation): shown when the page shows again.
        tarol();
        EXPECT_TRUE(chooseTab(w->pageMaster, w->tsTamogatas));
        EXPECT_TRUE(chooseTab(w->pageMaster, (*w).*l.lap));
        EXPECT_EQ(t->recordCount(), elotte + 1);
        // An edit starts from the stored rows.
        tarol();
        trigger(w.get(), w->aEditDS);
        ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
        EXPECT_EQ(t->recordCount(), elotte + 2);
        // Within the edit a page change does not read the stored rows again.
        tarol();
        EXPECT_TRUE(chooseTab(w->pageMaster, w->tsTamogatas));
        EXPECT_TRUE(chooseTab(w->pageMaster, (*w).*l.lap));
        EXPECT_EQ(t->recordCount(), elotte + 2);
        trigger(w.get(), w->aCancelDS);
        EXPECT_EQ(t->recordCount(), elotte + 3);
    }

    const int f = gyv({.kezdete = QDate(2026, 1, 1)});
    // A prescription typed in the edit stays through page changes and goes with a cancel.
    auto w = szerkesztes(f, &TfrmTamFelv::tsEloiras);
    // The frame's dataset is followed through the whole edit: posting in the frame adds the row to
    // the edit only, which is why the cancel of the grant can still take it away.
    Dataset *e = w->frEloiras->tbFrTable;
    const int tarolt = e->recordCount();
    w->frEloiras->FrDSInsert->trigger();
    ASSERT_EQ(e->state(), DatasetState::Insert);
    EXPECT_TRUE(enterField(e, QStringLiteral("PenzOsszeg"), 7000)) << QStringLiteral("PenzOsszeg").toStdString();
    typeMonth(w->frEloiras->ymEloirasDatum, 2026, 5);
    {
        ScriptedMessageBoxes boxes;
        w->frEloiras->FrDSPost->trigger();
    }
    EXPECT_EQ(e->recordCount(), tarolt + 1);
    // The prescriptions page comes last, so it is left and shown again, which is the moment a
    // browsing window would reread its rows and lose the typed one.
    for (QWidget *lap : {w->tsPenzugy, w->tsFelulvizsgalat, w->tsKiegAdatok, w->tsEloiras})
        EXPECT_TRUE(chooseTab(w->pageMaster, lap));
    EXPECT_EQ(e->recordCount(), tarolt + 1);
    trigger(w.get(), w->aCancelDS);
    // Back to the stored count, although the row had been posted in its own frame.
    EXPECT_EQ(e->recordCount(), tarolt);
}

// Per-capita income is the members' sum divided by their number: (90000 + 30000) / 2 = 60000, and
// it goes into the review row together with the default currency.
TEST_P(TamFelvVezerlokTest, TheReviewsIncomeGoesIntoTheReviewRow)
{
    const int testver = ugyfel(QStringLiteral("Kiss Anna"));
    const int f = gyv({});
    csalad({m_ugyfel, testver});
    // The review's income rows of the grant: 90000 and 30000 for the two members.
    for (const auto &[u, jov] : {std::pair{m_ugyfel, 90000}, {testver, 30000}})
        exec(QStringLiteral("INSERT INTO SzeUgyfelJov (UgyfelID, FelvetelID, JoinType, JoinDate, Income, IncomeWage,"
                            " Kell) VALUES (?, ?, 4, ?, ?, ?, 1)"),
             {u, f, when(QDate(2026, 6, 1)), d().currencyToSql(Currency::fromInt(jov)),
              d().currencyToSql(Currency::fromInt(jov))});
    auto w = szerkesztes(f, &TfrmTamFelv::tsFelulvizsgalat);
    Dataset *sor = w->frFelulvizsg->tbFrTable;
    // Without a review row there is nothing to fill: no dialog.
    ASSERT_TRUE(sor->isEmpty());
    // No answer is armed for this click, so a dialog opening here would find nobody to close it.
    w->frFelulvizsg->btnEgyFoJov->click();
    w->frFelulvizsg->FrDSInsert->trigger();
    // Set only inside the dialog's handler, so the test can tell that the amount came by way of
    // the dialog and not from a shortcut around it.
    bool megnyilt = false;
    whenModalShown<Tfrm_Egyuttlakok>([&](Tfrm_Egyuttlakok &dlg) {
        megnyilt = true;
        dlg.accept();
    });
    {
        // Scripted without answers: with a family and a review row present, the button must not
        // show any message.
        ScriptedMessageBoxes boxes;
        w->frFelulvizsg->btnEgyFoJov->click();
        EXPECT_TRUE(boxes.shown().isEmpty()) << admintest::shownTexts(boxes).join(QLatin1Char('|')).toStdString();
    }
    EXPECT_TRUE(megnyilt);
    EXPECT_EQ(sor->fieldByName(QStringLiteral("EgyFoJov"))->asCurrency(), Currency::fromInt(60000));
    EXPECT_EQ(sor->fieldByName(QStringLiteral("PenznemID"))->asInteger(), m_penznem);
    // The grant's own income is the decision's, untouched.
    EXPECT_TRUE(mezo(*w, "FelvEgyFoJov").isNull());
    // The review row was inserted but not posted, so it is cancelled first and the grant's edit
    // after it.
    sor->cancel();
    trigger(w.get(), w->aCancelDS);

    // A beneficiary without a family: the warning, nothing filled.
    const int egyedul = ugyfel(QStringLiteral("Magányos Mihály"));
    // This client is left out of csalad on purpose, which leads the button to the warning instead
    // of the income dialog.
    const int g = gyv({.ugyfel = egyedul});
    auto v = szerkesztes(g, &TfrmTamFelv::tsFelulvizsgalat);
    v->frFelulvizsg->FrDSInsert->trigger();
    {
        ScriptedMessageBoxes boxes({IDOK});
        v->frFelulvizsg->btnEgyFoJov->click();
        EXPECT_EQ(admintest::shownTexts(boxes), QStringList{QStringLiteral("Az ügyfél nem szerepel családban.")});
    }
    EXPECT_TRUE(v->frFelulvizsg->tbFrTable->fieldByName(QStringLiteral("EgyFoJov"))->isNull());
    v->frFelulvizsg->tbFrTable->cancel();
    trigger(v.get(), v->aCancelDS);
}

// A grant being inserted has no stored ID for its income rows to refer to, so they are tied to the
// window's handle until then. Cancelling the insert must remove them, or they would stay behind
// without a grant.
TEST_P(TamFelvVezerlokTest, ANewGrantsReviewIncomeRowsGoWithItsCancel)
{
    csalad({m_ugyfel});
    gyv({});
    auto w = nyit();
    trigger(w.get(), w->aInsertDS);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
    beir(*w, "UgyfelID", m_ugyfel);
    w->frFelulvizsg->FrDSInsert->trigger();
    whenModalShown<Tfrm_Egyuttlakok>([](Tfrm_Egyuttlakok &dlg) { dlg.accept(); });
    w->frFelulvizsg->btnEgyFoJov->click();
    // Kept in a local so that the count after the cancel asks for the very same rows.
    const qint64 handle = w->JovHandle();
    ASSERT_NE(handle, 0);
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelJov WHERE JoinType = 4 AND Handle = ?"), {handle}), 0);
    w->frFelulvizsg->tbFrTable->cancel();
    trigger(w.get(), w->aCancelDS);
    // Asked without the JoinType condition used above, so rows of any type under this handle would
    // be found.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelJov WHERE Handle = ?"), {handle}), 0);
}

// The guard object holds the list for the length of its block. On leaving the block its destructor
// releases the controls and the timer's signals, rereads the rows and goes back to the grant that
// was current when the hold began.
TEST_P(TamFelvVezerlokTest, TheListHeldDuringACopyReturnsToItsGrantReadAgain)
{
    const int elso = gyv({});
    const int masodik = gyv({});
    auto w = nyit();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), masodik));
    const int sorok = w->quMaster->recordCount();
    // Started by hand so that the check inside the block shows the guard stopping a running timer,
    // not one that was idle anyway.
    w->timMaster->start();
    int harmadik = 0;
    {
        TamFelvListaFagyasztas fagyasztas(*w);
        EXPECT_TRUE(w->ListaFagyasztva());
        EXPECT_TRUE(w->quMaster->controlsDisabled());
        EXPECT_FALSE(w->timMaster->isActive());
        EXPECT_TRUE(w->timMaster->signalsBlocked());
        // What the copy writes meanwhile stays out of the list, even when something asks for a reread.
        harmadik = gyv({});
        w->RefreshMaster();
        EXPECT_EQ(w->quMaster->recordCount(), sorok);
        // Moves off the second grant while the list is held; otherwise the final check would pass
        // even if the position were not restored.
        ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), elso));
    }
    EXPECT_FALSE(w->ListaFagyasztva());
    EXPECT_FALSE(w->quMaster->controlsDisabled());
    EXPECT_FALSE(w->timMaster->signalsBlocked());
    EXPECT_EQ(w->quMaster->recordCount(), sorok + 1);
    EXPECT_TRUE(ids(*w->quMaster).contains(harmadik));
    EXPECT_EQ(mezo(*w, "FelvetelID").toInt(), masodik);
}

// Follows the chain of fields one pick sets: a beneficiary sets its representative, and a
// representative, personal or legal, sets the payee. The chain runs one way only, so changing the
// payee leaves the representative alone.
TEST_P(TamFelvVezerlokTest, PickersSetTheirFieldsOnlyWhileEditing)
{
    const int szulo = ugyfel(QStringLiteral("Szülő Sára"));
    const int gyerek = ugyfel(QStringLiteral("Gyerek Gábor"));
    const int masik = ugyfel(QStringLiteral("Másik Márta"));
    // The link is on the client, not on the grant: picking this child later has to bring the
    // parent along.
    exec(QStringLiteral("UPDATE SzeUgyfel SET KepviseloID = ? WHERE UgyfelID = ?"), {szulo, gyerek});
    const int otthon = addJogiSzemely(QStringLiteral("Gyermekotthon"));
    const int alapitvany = addJogiSzemely(QStringLiteral("Alapítvány"));
    const int f = gyv({});
    const int kerelemes = gyv({.ugyfel = gyerek});
    exec(QStringLiteral("UPDATE EllFelvetel SET KerelemID = ? WHERE FelvetelID = ?"),
         {addKerelem(2223, m_rendszeres13, QDate(2026, 1, 5)), kerelemes});
    {
        // Browsing, the beneficiary's picker is off.
        auto w = nyit();
        ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), f));
        // Enabled states follow the dataset's state only when the actions are updated, so this is
        // done before they are read.
        w->UpdateActions();
        EXPECT_FALSE(w->aUgyfel->isEnabled());
        EXPECT_FALSE(w->btnUgyfel->isEnabled());
    }
    auto w = szerkesztes(f);
    EXPECT_TRUE(w->aUgyfel->isEnabled());
    // The beneficiary brings its representative, who becomes the payee.
    ugyfelValasztas(gyerek);
    w->btnUgyfel->click();
    EXPECT_EQ(mezo(*w, "UgyfelID").toInt(), gyerek);
    EXPECT_EQ(mezo(*w, "KepviseloID").toInt(), szulo);
    EXPECT_EQ(mezo(*w, "PFelvUgyfelID").toInt(), szulo);
    // False because this representative came with the beneficiary. It turns true below, once a
    // representative is picked by its own button.
    EXPECT_FALSE(w->DirektKepviselo);
    // The representative picked, then another payee person.
    ugyfelValasztas(masik);
    w->btnKepviselo->click();
    EXPECT_EQ(mezo(*w, "KepviseloID").toInt(), masik);
    EXPECT_EQ(mezo(*w, "PFelvUgyfelID").toInt(), masik);
    EXPECT_TRUE(w->DirektKepviselo);
    ugyfelValasztas(szulo);
    w->btnPFelvUgyfel->click();
    EXPECT_EQ(mezo(*w, "PFelvUgyfelID").toInt(), szulo);
    EXPECT_EQ(mezo(*w, "KepviseloID").toInt(), masik);
    // A legal representative clears the representative and becomes the payee legal person.
    jogiValasztas(otthon);
    // The two kinds of representative exclude each other, and so do the two kinds of payee:
    // setting the legal person empties KepviseloID and PFelvUgyefelID.
    w->btnJogiKepv->click();
    EXPECT_EQ(mezo(*w, "JogiKepviseloID").toInt(), otthon);
    EXPECT_TRUE(mezo(*w, "KepviseloID").isNull());
    EXPECT_EQ(mezo(*w, "PFelvJogiSzemelyID").toInt(), otthon);
    EXPECT_TRUE(mezo(*w, "PFelvUgyfelID").isNull());
    jogiValasztas(alapitvany);
    w->btnPFelvJogiSzemely->click();
    EXPECT_EQ(mezo(*w, "PFelvJogiSzemelyID").toInt(), alapitvany);
    EXPECT_EQ(mezo(*w, "JogiKepviseloID").toInt(), otthon);

    // The beneficiary stays on a terminated grant (terminated by its button); so does the
    // representative of a terminated grant.
    {
        SCOPED_TRACE("terminated");
        // The button sits on a page of its own, which has to be showing before a simulated mouse
        // click can reach it.
        ASSERT_TRUE(choosePageOf(w->btnMegszuntetes));
        ASSERT_TRUE(w->btnMegszuntetes->isEnabled());
        QTest::mouseClick(w->btnMegszuntetes, Qt::LeftButton);
        ASSERT_TRUE(mezo(*w, "Megszunt").toBool());
        // An answer is armed so that, if the picker did accept a choice, the field would change to
        // this client. The unchanged field is the proof that it did not.
        ugyfelValasztas(masik);
        w->btnUgyfel->click();
        EXPECT_EQ(mezo(*w, "UgyfelID").toInt(), gyerek);
        ugyfelValasztas(masik);
        w->btnKepviselo->click();
        // Still null from the legal representative chosen earlier, which also has to survive the
        // refused pick.
        EXPECT_TRUE(mezo(*w, "KepviseloID").isNull());
        EXPECT_EQ(mezo(*w, "JogiKepviseloID").toInt(), otthon);
        trigger(w.get(), w->aCancelDS);
    }
    // The beneficiary stays with a linked application (a grant saved from its application).
    {
        SCOPED_TRACE("application");
        // The termination above was part of the cancelled edit, so the same window can go on with
        // the grant that has an application.
        ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), kerelemes));
        trigger(w.get(), w->aEditDS);
        ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
        ugyfelValasztas(masik);
        w->btnUgyfel->click();
        EXPECT_EQ(mezo(*w, "UgyfelID").toInt(), gyerek);
        trigger(w.get(), w->aCancelDS);
    }
}

TEST_P(TamFelvVezerlokTest, DecisionLetterOfTheGrantWhileBrowsing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString sablonok = dir.filePath(QStringLiteral("sablonok"));
    QDir().mkpath(sablonok);
    // Written in CP1250, the same code page the merged file is decoded with below, so that the
    // accented letters survive the round trip. The &kiut_hat marker is what the merge replaces
    // with the grant's file number.
    writeAll(QDir(sablonok).filePath(QStringLiteral("gyv.rtf")),
             encodeCodePage(QStringLiteral("{\\rtf1 Határozat: &kiut_hat \\par\n}"), CodePage::CP1250));
    SettingsKey program = programSettings();
    program.writeString(QStringLiteral("Settings"), QStringLiteral("IratmintaPath"), sablonok);
    // Written out at once so that the setting is in place before the window looks for the template
    // folder.
    program.sync();
    exec(QStringLiteral("INSERT INTO Iratminta (IratmintaNev, IratmintaFileName, ModulID) VALUES ('gyv.rtf', 'gyv.rtf', 13)"));
    const int sablon = value(QStringLiteral("SELECT MAX(IratmintaID) FROM Iratminta")).toInt();
    QStringList megnyitott;
    // Collects the file names instead of starting a program; returning true reports the file as
    // opened.
    ShellOpenHook = [&](const QString &file) {
        megnyitott << file;
        return true;
    };
    int kertForma = -1;
    int valasz = IDCANCEL;
    // Records the kind it was asked for and returns whatever valasz holds at that moment. The
    // variable is captured by reference, so switching it from IDCANCEL to IDOK changes the answer
    // without installing the chooser again.
    TamFelvNyomtatas::IratmintaValaszto = [&](QObject *, int, int ellForma, QVariant &v, bool &kulso) {
        kertForma = ellForma;
        v = sablon;
        kulso = true;
        return valasz;
    };
    const int f = gyv({});
    exec(QStringLiteral("UPDATE EllFelvetel SET FelvUgyiratszam = 'GY-7/2026' WHERE FelvetelID = ?"), {f});
    auto w = nyit();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), f));
    w->UpdateActions();
    EXPECT_EQ(w->aIratminta->text(), QStringLiteral("Határozat nyomtatás..."));
    EXPECT_EQ(w->btnIratminta->text(), QStringLiteral("&Határozat nyomtatás"));
    EXPECT_EQ(w->btnIratminta->toolTip(), QStringLiteral("Iratminta kiválasztása"));
    ASSERT_TRUE(w->aIratminta->isEnabled());
    EXPECT_TRUE(w->btnIratminta->isEnabled());
    // Cancelled in the chooser: nothing opens.
    w->btnIratminta->click();
    // kertForma started at -1, so this also shows that the chooser was really asked before it was
    // cancelled.
    EXPECT_EQ(kertForma, 2223);
    EXPECT_TRUE(megnyitott.isEmpty());
    valasz = IDOK;
    ScriptedMessageBoxes boxes;
    w->btnIratminta->click();
    // Fatal on purpose: first() below needs a non-empty list. The text of any message box is added
    // to explain why nothing was opened.
    ASSERT_EQ(megnyitott.size(), 1) << admintest::shownTexts(boxes).join(QLatin1Char('|')).toStdString();
    const QString merged = decodeCodePage(readAll(megnyitott.first()), CodePage::CP1250);
    EXPECT_TRUE(merged.contains(QStringLiteral("Határozat: GY-7/2026"))) << merged.toStdString();
    // Not while the grant is edited.
    trigger(w.get(), w->aEditDS);
    EXPECT_FALSE(w->aIratminta->isEnabled());
    EXPECT_FALSE(w->btnIratminta->isEnabled());
    trigger(w.get(), w->aCancelDS);
    EXPECT_TRUE(w->aIratminta->isEnabled());
}

// The grant starts on 10 February 2026. Months are compared, not days: January is refused with a
// message, while 1 February is accepted although it lies before the 10th.
TEST_P(TamFelvVezerlokTest, AmountOfAMonthAndOfAPostedPrescriptionBecomePaymentItems)
{
    const int f = gyv({.kezdete = QDate(2026, 2, 10)});
    {
        auto w = nyit();
        ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), f));
        w->UpdateActions();
        EXPECT_FALSE(w->aOsszegFelvitel->isEnabled());
    }
    auto w = szerkesztes(f, &TfrmTamFelv::tsPenzugy);
    EXPECT_TRUE(w->aOsszegFelvitel->isEnabled());
    EXPECT_EQ(w->aOsszegFelvitel->text(), QStringLiteral("Összeg felvitel"));
    Dataset *tetelek = w->frPenzugy->tbFrTable;
    // Lists the payment items as month and whole amount, such as "2026-02 10000". It reads by row
    // number, so the current row does not move, and sorts the texts, which puts them in month
    // order whatever the dataset's order is.
    const auto honapok = [&] {
        QStringList out;
        for (int r = 0; r < tetelek->recordCount(); ++r)
            out << QStringLiteral("%1 %2").arg(
                tetelek->fieldByName(QStringLiteral("EsedekesDatum"))->valueAt(r).toDateTime().toString(QStringLiteral("yyyy-MM")),
                QString::number(tetelek->fieldByName(QStringLiteral("UtalasOsszeg"))->valueAt(r).value<Currency>().truncated()));
        out.sort();
        return out;
    };
    // The cases share one edit and build on each other, so each expected list contains the items
    // of the earlier ones. April is added without March: only the month asked for gets an item.
    const struct {
        QDate honap; // invalid: the dialog cancelled
        QString uzenet;
        QStringList tetelek;
    } esetek[] = {
        {QDate(2026, 1, 1), QStringLiteral("Erre a hónapra nem jár támogatás!"), {}},
        {{}, {}, {}},
        {QDate(2026, 2, 1), {}, {QStringLiteral("2026-02 10000")}},
        {QDate(2026, 4, 20), {}, {QStringLiteral("2026-02 10000"), QStringLiteral("2026-04 10000")}},
    };
    for (const auto &e : esetek) {
        SCOPED_TRACE(e.honap.toString().toStdString());
        // Takes the place of the month dialog. Returning false for the invalid date stands for a
        // cancel, which must leave neither a message nor an item.
        TfrmTamFelv::HonapKeres = [&e](QDate &h) {
            h = e.honap;
            return e.honap.isValid();
        };
        ScriptedMessageBoxes boxes({IDOK});
        w->frPenzugy->btnOsszegFelvitel->click();
        EXPECT_EQ(admintest::shownTexts(boxes), e.uzenet.isEmpty() ? QStringList() : QStringList{e.uzenet});
        EXPECT_EQ(honapok(), e.tetelek);
    }
    // A posted prescription of a later month adds that month's item.
    EXPECT_TRUE(chooseTab(w->pageMaster, w->tsEloiras));
    // The item list is read from the payment page's dataset although the posting happens on this
    // page, so the test covers the link between the two frames.
    Dataset *e = w->frEloiras->tbFrTable;
    w->frEloiras->FrDSInsert->trigger();
    ASSERT_EQ(e->state(), DatasetState::Insert);
    EXPECT_TRUE(enterField(e, QStringLiteral("PenzOsszeg"), 12000)) << QStringLiteral("PenzOsszeg").toStdString();
    typeMonth(w->frEloiras->ymEloirasDatum, 2026, 6);
    {
        ScriptedMessageBoxes boxes;
        w->frEloiras->FrDSPost->trigger();
        EXPECT_TRUE(boxes.shown().isEmpty()) << admintest::shownTexts(boxes).join(QLatin1Char('|')).toStdString();
    }
    // June carries 12000, the prescription's own amount, and the earlier items keep their 10000.
    EXPECT_EQ(honapok(), (QStringList{QStringLiteral("2026-02 10000"), QStringLiteral("2026-04 10000"),
                                      QStringLiteral("2026-06 12000")}));
    trigger(w.get(), w->aCancelDS);
}

namespace {

// An odd colour the grid is not expected to paint with, so finding it in the image means the
// delegate left the background untouched.
const QColor kVaszon(1, 2, 3);

// The cell of the row as the grid's delegate paints it on a canvas of kVaszon.
QImage festett(DBGrid &grid, int row, int column, bool selected)
{
    QStyleOptionViewItem opt;
    opt.rect = QRect(0, 0, 120, 20);
    // Lets the selection cover the whole cell, so its colour can be read near the corner and not
    // just behind the text.
    opt.showDecorationSelected = true;
    opt.state = QStyle::State_Enabled | QStyle::State_Active;
    if (selected)
        opt.state |= QStyle::State_Selected;
    QImage image(120, 20, QImage::Format_RGB32);
    image.fill(kVaszon);
    {
        // The inner block ends the painter before the image is returned; an image should not be
        // handed on while it is still being painted.
        QPainter p(&image);
        grid.itemDelegate()->paint(&p, opt, grid.model()->index(row, column));
    }
    return image;
}

} // namespace

TEST_P(TamFelvVezerlokTest, RowsTakeTheirColoursAndAnInactiveClientIsStruckOut)
{
    // Two clients of one name, one of them inactive.
    const int aktiv = ugyfel(QStringLiteral("Név Azonos"));
    const int inaktiv = ugyfel(QStringLiteral("Név Azonos"), false);
    const int fut = gyv({.ugyfel = aktiv});
    const int inaktivFut = gyv({.ugyfel = inaktiv});
    const int megszunt = gyv({.vege = QDate(2026, 6, 1), .megszunt = true, .ugyfel = aktiv});
    const int egyszeri = gyv({.jogcim = m_egyszeri13, .ugyfel = aktiv});
    auto w = nyit();
    // Switches off the filter for active grants so that the terminated one is listed too. The
    // check below catches the case where the action had been off and was switched on instead.
    w->aAktivEllatas->trigger();
    ASSERT_FALSE(w->aAktivEllatas->isChecked());
    DBGrid *grid = w->dbgMaster;
    // The column is found by its field name, since its position in the grid may change; -1 means
    // it was not found.
    int nev = -1;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (Field *f = grid->columnField(c); f && f->fieldName() == QLatin1String("UgyfelNev"))
            nev = c;
    ASSERT_GE(nev, 0);
    // Makes the grant current and returns its record number, which the painting uses as the model
    // row.
    const auto sor = [&](int felv) {
        EXPECT_TRUE(chooseRowByKeys(grid, w->quMaster, QStringLiteral("FelvetelID"), felv));
        return w->quMaster->recNo();
    };
    const struct {
        const char *nev;
        int felvetel;
        QColor hatter, kijelolt; // the row's background, and the selected cell's (the text colour)
    } esetek[] = {
        {"running", fut, kVaszon, QColor(0, 0, 128)},
        {"terminated", megszunt, kVaszon, QColor(Qt::red)},
        {"one-off", egyszeri, QColor(0xDD, 0xDD, 0xDD), QColor(Qt::black)},
    };
    for (const auto &e : esetek) {
        SCOPED_TRACE(e.nev);
        const int r = sor(e.felvetel);
        // Pixel (1, 1) lies by the corner, away from the text, so it shows the background alone.
        // For the one-off grant it is grey DDDDDD unselected and black selected.
        EXPECT_EQ(festett(*grid, r, nev, false).pixelColor(1, 1), e.hatter);
        EXPECT_EQ(festett(*grid, r, nev, true).pixelColor(1, 1), e.kijelolt);
    }
    // The same name drawn struck out for the inactive client only.
    const QImage aktivNev = festett(*grid, sor(fut), nev, false);
    // Painting the same row twice must give the same image; only then does a difference in the
    // next check come from the client being inactive, as both names are spelled alike.
    EXPECT_TRUE(festett(*grid, sor(fut), nev, false) == aktivNev);
    EXPECT_FALSE(festett(*grid, sor(inaktivFut), nev, false) == aktivNev);
    // While a grant is edited the rows keep the grid's own colours.
    sor(egyszeri);
    trigger(w.get(), w->aEditDS);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
    EXPECT_NE(festett(*grid, w->quMaster->recNo(), nev, false).pixelColor(1, 1), QColor(0xDD, 0xDD, 0xDD));
    trigger(w.get(), w->aCancelDS);
}

TEST_P(TamFelvVezerlokTest, TheShiftButtonsMoveTheFilterAndTheGrid)
{
    gyv({});
    auto w = nyit();
    // A fixed size, with the pending layout events handled, settles the geometry before it is
    // measured.
    w->resize(1200, 700);
    QApplication::processEvents();
    ASSERT_GT(w->GridTabMove, 5);
    EXPECT_EQ(w->sbPanelPlussz->text(), QStringLiteral(">"));
    EXPECT_EQ(w->sbPanelPlussz->toolTip(), QStringLiteral("Szűkítőmezők jobbra"));
    EXPECT_EQ(w->sbPanelMinus->text(), QStringLiteral("<"));
    EXPECT_EQ(w->sbPanelMinus->toolTip(), QStringLiteral("Szűkítőmezők balra"));
    const QRect racs = w->dbgMaster->geometry();
    const QPoint szuro = w->plMasterFilter->pos();
    // The grid moves left by GridTabMove and doubles its width. With a move of 300 and a grid 800
    // wide at x = 10, it would end at x = -290 with a width of 1600. The filter panel moves by the
    // same distance, and the button turns itself off so that the shift cannot be applied twice.
    w->sbPanelPlussz->click();
    EXPECT_FALSE(w->sbPanelPlussz->isEnabled());
    EXPECT_TRUE(w->sbPanelMinus->isEnabled());
    EXPECT_EQ(w->dbgMaster->x(), racs.x() - w->GridTabMove);
    EXPECT_EQ(w->dbgMaster->width(), 2 * racs.width());
    EXPECT_EQ(w->plMasterFilter->x(), szuro.x() - w->GridTabMove);
    w->sbPanelMinus->click();
    EXPECT_TRUE(w->sbPanelPlussz->isEnabled());
    EXPECT_FALSE(w->sbPanelMinus->isEnabled());
    // The whole rectangle is compared, so the way back must restore the width as well as the
    // position, without any drift.
    EXPECT_EQ(w->dbgMaster->geometry(), racs);
    EXPECT_EQ(w->plMasterFilter->pos(), szuro);
}

// The cases above are parameterised (TEST_P), so they need the suite to be instantiated before
// they can run.
KALVORA_WINDOW_TEST_SUITE(TamFelvVezerlokTest);
