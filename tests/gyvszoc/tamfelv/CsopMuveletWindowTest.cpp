// The group operations window on both engines: the three confirmations (only "IGEN" typed in any
// letter case goes on), the result caption, a failed run reported with its event log, the amount
// refilled from the title's dated amounts, the page controls and the start action's state.

#include "tests/gyvszoc/GeneralasTestSupport.h"
#include "tests/support/TestCombo.h"
#include "tests/support/TestEvents.h"

#include "common/ui/controls/YMDate.h"
#include "welfare/model/base/GyvszocRoutines.h"
#include "welfare/ui/grants/CsopMuvelet.h"
#include "platform/core/MessageBox.h"
#include "tests/support/TestText.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

// Drives the group operations window as a user would and checks the dialogs it shows, the rows it
// changes and the state of its controls. ablak() opens the window with two of its hooks replaced:
// the typed confirmation is answered from m_beirt and m_megsem, and the event log is recorded in
// m_naplo and m_esemenyek instead of being shown. A test sets these answers and scripts the
// message boxes before it triggers an action, then reads the recorded texts and the database.
class CsopMuveletWindowTest : public GeneralasDbTest {
protected:
    void SetUp() override
    {
        GeneralasDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        registerGyvszocRoutines();
        CsopMuvelet::registerCsopMuveletRoutines();
        link(m_admin, 2103);
        m_r = addJogcim(2103, str("Rendszeres"));
        m_ok = ins(str("EllMegszuntetesOka"), {str("MegszuntetesOka")}, {str("Elköltözött")}, str("MegszOkaID"));
    }
    void TearDown() override
    {
        CsopMuvelet::FelvetelElott = nullptr;
        GeneralasDbTest::TearDown();
    }
    // Opens the window on kind 2103 and title m_r; the caller owns it and holds it in a FormPtr.
    // The hooks read the members when they are called, so a test may still change the answers
    // after this.
    TfrmCsopMuvelet *ablak()
    {
        auto *w = CreateForm<TfrmCsopMuvelet>(nullptr, m_admin, 0, FormStyleMDIChild);
        w->IgenBevitel = [this](QString &beirt) {
            ++m_bevitel;
            beirt = m_beirt;
            return !m_megsem;
        };
        // The event rows are copied here, while the table exists; the window has dropped it by the
        // time the action returns.
        w->EsemenyNaplo = [this](const QString &caption) {
            m_naplo << caption;
            for (const QVariantList &r :
                 runRows(conn(), str("SELECT nType, Esemeny FROM %1 ORDER BY ID").arg(EsemenyTablaNev())))
                m_esemenyek << r.at(0).toString() + u' ' + r.at(1).toString();
        };
        w->SetEllFormaID(2103);
        w->SetJogcimID(m_r);
        w->Show();
        return w;
    }
    int eloirasokSzama(int f) { return count(str("SELECT COUNT(*) FROM EllEloiras WHERE FelvetelID = ?"), {f}); }

    int m_r = 0;
    int m_ok = 0;
    QString m_beirt;
    bool m_megsem = false;
    int m_bevitel = 0;
    QStringList m_naplo;
    QStringList m_esemenyek;
};

// Each case stops one step later: No to the first question keeps the typed prompt from opening
// (bevitel 0), a wrong or cancelled word keeps the second question away, and No to that one still
// stops the run. Only the last case writes a prescription.
TEST_P(CsopMuveletWindowTest, OnlyTheTypedWordAndBothYesesRunTheOperation)
{
    const int f = addGrant(m_r, str("Futó"), QDate(2026, 1, 1));
    struct Eset {
        const char *nev;
        QList<int> valaszok; // the question, then the operation's own
        const char *beirt;
        bool megsem;
        int bevitel;
        bool fut;
    } esetek[] = {
        {"first No", {IDNO}, "IGEN", false, 0, false},
        {"blank after", {IDYES}, "IGEN ", false, 1, false},
        {"cancelled", {IDYES}, "IGEN", true, 1, false},
        {"own No", {IDYES, IDNO}, "IGEN", false, 1, false},
        {"lower case", {IDYES, IDYES}, "igen", false, 1, true},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        // The count after a case is 0 or 1, so a row from an earlier case must not remain.
        exec(str("DELETE FROM EllEloiras"));
        FormPtr<TfrmCsopMuvelet> w(ablak());
        w->YMEloirasDatum->SetCurrentDate(QDate(2026, 5, 1));
        retype(w->edPenzOsszeg, str("35000"));
        EXPECT_TRUE(chooseIndexByKeys(w->luPenznem, w->luPenznem->findData(1)));
        ASSERT_TRUE(w->aEloiras->isEnabled());
        m_beirt = str(e.beirt);
        m_megsem = e.megsem;
        m_bevitel = 0;
        m_naplo.clear();
        // The answers must be in place before trigger(), which returns after the dialogs have been
        // answered.
        ScriptedMessageBoxes boxes(e.valaszok);
        w->aEloiras->trigger();
        EXPECT_EQ(m_bevitel, e.bevitel);
        EXPECT_EQ(eloirasokSzama(f), e.fut ? 1 : 0);
        EXPECT_EQ(m_naplo, e.fut ? QStringList{str("Csoportos előírás felvitel eredménye")} : QStringList{});
        ASSERT_GE(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().at(0).text,
                  str("Biztosan elvégzi a következő műveletet:\n\rCsoportos előírás felvitel\n\r(A művelet fent "
                      "beállított ellátásokat/jogcímeket érinti, a táblázat szűkítését nem veszi figyelembe.)"));
        // The operation's own question is expected in the cases that script a second answer; it
        // names the month as the control displays it.
        if (e.valaszok.size() > 1) {
            EXPECT_EQ(boxes.shown().at(1).text,
                      str("A \"%1\" hónapra új előírást rögzít a megadott adatokkal.\rFolytatja a műveletet?")
                          .arg(w->YMEloirasDatum->DateText()));
        }
        EXPECT_TRUE(w->aEloiras->isEnabled());
    }
}

// The run fails at Béla, after Anna's termination. The window reports the failure and still opens
// the event log, where Anna's line remains although the table shows neither grant terminated.
TEST_P(CsopMuveletWindowTest, AFailedRunIsReportedWithItsEventLog)
{
    const int a = addGrant(m_r, str("Anna"), QDate(2026, 1, 1));
    const int b = addGrant(m_r, str("Béla"), QDate(2026, 1, 1));
    CsopMuvelet::FelvetelElott = [b](qint64 f) {
        if (f == b)
            throw RoutineError(77, str("próba"));
    };
    FormPtr<TfrmCsopMuvelet> w(ablak());
    EXPECT_TRUE(chooseTab(w->pageEdit, w->pageEdit->findChild<QWidget *>(str("tsMegszuntetes"))));
    tick(w->rbOsszes, true);
    EXPECT_EQ(w->OldalKod(), 21);
    // Taking the grants' own numbers disables the number field and lifts its requirement, so the
    // run can start without a number.
    tick(w->cbEredeti, true);
    EXPECT_FALSE(w->edMegszUgyiratszam->isEnabled());
    EXPECT_TRUE(chooseIndexByKeys(w->luMegszOka, w->luMegszOka->findData(m_ok)));
    EXPECT_TRUE(typeDay(w->dtMegszunesDatuma, QDate(2026, 4, 30)));
    m_beirt = str("IGEN");
    // Three answers: the general question, the operation's own, and OK on the failure report.
    ScriptedMessageBoxes boxes({IDYES, IDYES, IDOK});
    w->aMegszuntetes->trigger();
    ASSERT_EQ(boxes.shown().size(), 3);
    EXPECT_TRUE(boxes.shown().at(2).text.startsWith(str("A csoportos megszüntetés nem sikerült, semmi sem változott.")))
        << boxes.shown().at(2).text.toStdString();
    EXPECT_EQ(m_naplo, QStringList{str("Csoportos megszüntetés eredménye")});
    ASSERT_EQ(m_esemenyek.size(), 3);
    EXPECT_TRUE(m_esemenyek.at(1).startsWith(str("0 Anna (H-Anna): megszüntetve")));
    EXPECT_EQ(m_esemenyek.at(2), str("2 Hiba, semmi sem változott: próba (77)"));
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM EllFelvetel WHERE Megszunt = 1 AND FelvetelID IN (?, ?)"), {a, b}), 0);
    EXPECT_FALSE(EventTableExists(conn()));
}

TEST_P(CsopMuveletWindowTest, RequiredFieldsAndPageControls)
{
    addGrant(m_r, str("Futó"), QDate(2026, 1, 1));
    FormPtr<TfrmCsopMuvelet> w(ablak());
    EXPECT_EQ(w->Tag(), 12021);
    EXPECT_EQ(w->dbluEllatas->findText(str("<Minden tétel>")), -1);
    // The termination needs its decision number unless the grants' own is taken.
    EXPECT_TRUE(chooseTab(w->pageEdit, w->pageEdit->findChild<QWidget *>(str("tsMegszuntetes"))));
    // With the reason chosen, the missing number is what the window reports, and the single box
    // shows that no question was asked before it.
    EXPECT_TRUE(chooseIndexByKeys(w->luMegszOka, w->luMegszOka->findData(m_ok)));
    {
        ScriptedMessageBoxes boxes({IDOK});
        w->aMegszuntetes->trigger();
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().at(0).text, str("A(z) \"Megszüntető határozatszám\" mező kitöltése kötelező!"));
    }
    // A negative prescription is refused before any question.
    EXPECT_TRUE(chooseTab(w->pageEdit, w->pageEdit->widget(0)));
    retype(w->edPenzOsszeg, str("-5"));
    EXPECT_TRUE(chooseIndexByKeys(w->luPenznem, w->luPenznem->findData(1)));
    {
        ScriptedMessageBoxes boxes({IDOK});
        w->aEloiras->trigger();
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_TRUE(boxes.shown().at(0).text.contains(str("nem lehet kisebb, mint 0")));
    }
    // The revocation month follows "Minden megszüntetés visszavonása"; the list is empty there.
    EXPECT_TRUE(chooseTab(w->pageEdit, w->pageEdit->findChild<QWidget *>(str("tsVisszavonas"))));
    // The one grant is running, so the revocation list is empty and its action disabled, while the
    // amount deletion on the same page stays enabled.
    tick(w->cbMinden, true);
    EXPECT_FALSE(w->YMVisszavonas->isEnabled());
    EXPECT_EQ(w->quMaster->recordCount(), 0);
    EXPECT_FALSE(w->aVisszavonas->isEnabled());
    EXPECT_TRUE(w->aOsszegTorles->isEnabled());
    EXPECT_TRUE(chooseTab(w->pageEdit, w->pageEdit->findChild<QWidget *>(str("tsTorles"))));
    EXPECT_EQ(w->OldalKod(), 6);
    EXPECT_TRUE(w->aTorles->isEnabled());
}

// The amount follows both the title and the month. In April masik gives 12 000 and m_r the 30 000
// in force since January; moving the month to May brings the 35 000 that starts on 1 May. The
// currency is filled from the same row.
TEST_P(CsopMuveletWindowTest, TitleAndMonthRefillTheAmount)
{
    const int masik = addJogcim(2103, str("Másik"));
    exec(str("INSERT INTO EllJogcimOsszeg (JogcimID, Kezdete, Osszeg, PenznemID) VALUES (?, ?, ?, 1)"),
         {m_r, dateTime(QDate(2026, 1, 1)), money(30000)});
    exec(str("INSERT INTO EllJogcimOsszeg (JogcimID, Kezdete, Osszeg, PenznemID) VALUES (?, ?, ?, 1)"),
         {m_r, dateTime(QDate(2026, 5, 1)), money(35000)});
    exec(str("INSERT INTO EllJogcimOsszeg (JogcimID, Kezdete, Osszeg, PenznemID) VALUES (?, ?, ?, 1)"),
         {masik, dateTime(QDate(2026, 1, 1)), money(12000)});
    FormPtr<TfrmCsopMuvelet> w(ablak());
    w->YMEloirasDatum->SetCurrentDate(QDate(2026, 4, 1));
    w->SetJogcimID(masik);
    EXPECT_EQ(w->edPenzOsszeg->text(), str("12000,00"));
    w->SetJogcimID(m_r);
    EXPECT_EQ(w->edPenzOsszeg->text(), str("30000,00"));
    w->YMEloirasDatum->SetCurrentDate(QDate(2026, 5, 1));
    EXPECT_EQ(w->edPenzOsszeg->text(), str("35000,00"));
    EXPECT_EQ(w->luPenznem->currentData().toInt(), 1);
}

KALVORA_DB_TEST_SUITE(CsopMuveletWindowTest);
