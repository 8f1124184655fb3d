// The one-grant decision dialog (new and changed grant, "Mégsem", the client's change date, a
// stopping rule) and the grants by client: the lists' filters, the actions on an empty list,
// the right on the kind, the delete of a housing-maintenance grant, the closed database.

#include "tests/gyvszoc/tamfelv/TamFelvTestSupport.h"
#include "platform/ui/RgbColor.h"

#include "welfare/model/base/GyvszocRoutines.h"
#include "welfare/ui/grants/KepvTamSz.h"
#include "welfare/ui/grants/TamFelvSz2.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/DBGrid.h"
#include "tests/common/administration/AdminTestSupport.h"
#include "tests/support/TestModal.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>

// Opens the grants-by-client window and the decision dialog on a database, fires their actions and
// compares what they show with what the tables then hold. The fixture pins the window's current
// date before a test and afterwards clears the static hooks that stand in for the date, the
// closed-database answer and the dialog call. Grants are written straight to the tables first,
// then the window is opened, a client row chosen and the grant list under it read. Modal dialogs
// are driven by a callback registered before the blocking call. The last test checks colour and
// date rules without a window.
class KepvTamTest : public TamFelvTest {
protected:
    void SetUp() override
    {
        TamFelvTest::SetUp();
        // A skip or fatal failure inside the base SetUp returns from that function alone, so it
        // has to be asked for here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        // With this date the five-year limit falls on 1 January 2021, which the grant dates in the
        // filter test are built around.
        TfrmKepvTamSz::Ma = [] { return QDate(2026, 3, 15); };
    }
    void TearDown() override
    {
        // The hooks are static and outlive the test. FelvetelDlg may hold a lambda that refers to
        // a local of the test body, so leaving it set would let a later test call into a dead
        // variable.
        TfrmKepvTamSz::Ma = nullptr;
        TfrmKepvTamSz::ZartAdatbazis = nullptr;
        TfrmKepvTamSz::FelvetelDlg = nullptr;
        TamFelvTest::TearDown();
    }
    QDate rogzitve(int ugyfel)
    {
        // NULL gives an invalid QDate, which equals no real date, so a missing stamp fails a
        // comparison instead of passing it.
        const QVariant v = value(QStringLiteral("SELECT RogzitesDatuma FROM SzeUgyfel WHERE UgyfelID = ?"), {ugyfel});
        return v.isNull() ? QDate() : d().dateTimeFromSql(v).date();
    }
    // Sorting makes the comparison independent of the list's own order. Duplicates stay in, so a
    // row listed twice still fails.
    static QList<int> kulcsok(Dataset &ds, const char *mezo)
    {
        QList<int> out;
        for (const QVariant &v : column(ds, QString::fromLatin1(mezo)))
            out << v.toInt();
        std::sort(out.begin(), out.end());
        return out;
    }
};

using KepvTamOnBothEnginesTest = KepvTamTest;

// Three stages on the same grant: cancel in each mode, a save stopped by a rule, then an accepted
// save. The clients' change date is checked after each stage and may move in the last one alone.
TEST_P(KepvTamOnBothEnginesTest, DialogModesCancelAndSave)
{
    const int masik = ugyfel(QStringLiteral("Negyven Ottó"));
    const int f = felvetel({.eloiras = true});
    // Both clients start from the same old date, so a stamp is easy to see; the second client
    // shows whether a save touches somebody else's row.
    exec(QStringLiteral("UPDATE SzeUgyfel SET RogzitesDatuma = ? WHERE UgyfelID IN (?, ?)"),
         {when(QDate(2020, 1, 1)), m_ugyfel, masik});
    mindenForma(m_admin);
    struct Eset {
        const char *nev;
        int mod, kulcs, ugyfel;
        QString felirat;
        DatasetState allapot;
        QVariant ugyfelMezo; // the grant's client in the dialog
    };
    const QVariant nincs;
    // Client 0 and client -1 both open a new grant with an empty client field. For a change the
    // caller passes client 0 as well, and the expected client comes from the grant's own row.
    for (const Eset &e : {Eset{"new without client", 1, 0, 0, QStringLiteral("Új megállapítás rögzítése"),
                               DatasetState::Insert, nincs},
                          Eset{"new without client (-1)", 1, 0, -1, QStringLiteral("Új megállapítás rögzítése"),
                               DatasetState::Insert, nincs},
                          Eset{"new for the client", 1, 0, masik, QStringLiteral("Új megállapítás rögzítése"),
                               DatasetState::Insert, masik},
                          Eset{"change of the grant", 2, f, 0, QStringLiteral("Megállapítás módosítása"),
                               DatasetState::Edit, m_ugyfel}}) {
        SCOPED_TRACE(e.nev);
        TFelvParams p(nullptr, m_admin);
        p.m_dsState = e.mod;
        p.m_vValue = e.kulcs;
        p.UgyfelID = e.ugyfel;
        // Proves that the callback ran; without it the checks inside could be passed over
        // unnoticed.
        bool latta = false;
        // Registered before ShowTamFelv2Dlg, because that call does not return until the dialog
        // closes. The callback therefore has to end by closing it.
        whenModalShown<TfrmTamFelvSz2>([&](TfrmTamFelvSz2 &w) {
            latta = true;
            EXPECT_EQ(w.windowTitle(), e.felirat);
            EXPECT_EQ(w.quMaster->state(), e.allapot);
            const QVariant u = w.quMaster->fieldByName(QStringLiteral("UgyfelID"))->value();
            // The value is reduced to int so the column's type does not matter, while NULL is kept
            // apart from 0.
            EXPECT_EQ(u.isNull() ? QVariant() : QVariant(u.toInt()), e.ugyfelMezo);
            EXPECT_FALSE(w.dbgMaster->isVisible());
            EXPECT_FALSE(w.aPostDS->isVisible());
            EXPECT_FALSE(w.aCancelDS->isVisible());
            EXPECT_FALSE(w.actOK->isVisible());
            EXPECT_FALSE(w.aHatarozatNyomtatas->isVisible());
            EXPECT_TRUE(w.btnMent->isVisible());
            EXPECT_GE(w.minimumHeight(), 250);
            w.actMegsem->trigger();
        });
        // Starts at a non-null value, so the null expected after the cancel shows that the dialog
        // reset it.
        QVariant kulcs = 5;
        EXPECT_EQ(ShowTamFelv2Dlg(&p, kulcs), IDCANCEL);
        EXPECT_TRUE(latta);
        EXPECT_TRUE(kulcs.isNull());
        // Tells most in the case opened with a client: the parameter goes in as that client's key
        // and must come back as 0.
        EXPECT_EQ(p.UgyfelID, 0);
        EXPECT_EQ(p.PostFelvetelID, 0);
    }
    EXPECT_EQ(rogzitve(m_ugyfel), QDate(2020, 1, 1));

    // A rule that stops the save keeps the dialog open in edit; nothing goes back yet.
    {
        TFelvParams p(nullptr, m_admin);
        p.m_dsState = 2;
        p.m_vValue = f;
        // A marker value: it has to stay 7 while the refused save keeps the dialog open, and turn
        // to 0 once the dialog is cancelled.
        p.UgyfelID = 7;
        ScriptedMessageBoxes boxes;
        whenModalShown<TfrmTamFelvSz2>([&](TfrmTamFelvSz2 &w) {
            EXPECT_TRUE(enterField(w.quMaster, QStringLiteral("Kiadmanyozasdatuma"), QDateTime(QDate(2026, 2, 10), QTime(0, 0)))) << QStringLiteral("Kiadmanyozasdatuma").toStdString();
            // Returned on 9 February, one day before the issue date of 10 February, which is the
            // smallest breach of the rule in whole days.
            EXPECT_TRUE(enterField(w.quMaster, QStringLiteral("VisszaerkezesDatum"), QDateTime(QDate(2026, 2, 9), QTime(0, 0)))) << QStringLiteral("VisszaerkezesDatum").toStdString();
            w.aMent->trigger();
            EXPECT_EQ(w.quMaster->state(), DatasetState::Edit);
            // Zero means that no result has been set, so the modal loop is still running.
            EXPECT_EQ(w.ModalResult(), 0);
            EXPECT_EQ(p.UgyfelID, 7);
            EXPECT_EQ(p.PostFelvetelID, 0);
            // value(0) gives an empty string when no box was shown, so the test fails here rather
            // than reading past the end.
            EXPECT_EQ(admintest::shownTexts(boxes).value(0),
                      QStringLiteral("A visszaérkezés időpontja nem lehet kisebb mint a kiadmányozás dátuma."));
            w.actMegsem->trigger();
        });
        QVariant kulcs;
        EXPECT_EQ(ShowTamFelv2Dlg(&p, kulcs), IDCANCEL);
        EXPECT_EQ(p.UgyfelID, 0);
        // The issue date typed before the refused save must not have reached the table.
        EXPECT_TRUE(value(QStringLiteral("SELECT Kiadmanyozasdatuma FROM EllFelvetel WHERE FelvetelID = ?"), {f}).isNull());
    }
    EXPECT_EQ(rogzitve(m_ugyfel), QDate(2020, 1, 1));

    // A saved change closes with OK, gives back the client and the grant and marks the client.
    TFelvParams p(nullptr, m_admin);
    p.m_dsState = 2;
    p.m_vValue = f;
    ScriptedMessageBoxes boxes;
    whenModalShown<TfrmTamFelvSz2>([&](TfrmTamFelvSz2 &w) {
        EXPECT_TRUE(enterField(w.quMaster, QStringLiteral("Megjegyzes"), QStringLiteral("módosítva"))) << QStringLiteral("Megjegyzes").toStdString();
        w.aMent->trigger();
        // If the save is refused the dialog would stay open and the test would hang. Cancelling
        // lets the call return, and the IDOK check below then fails with the box texts.
        if (w.ModalResult() == 0)
            w.actMegsem->trigger();
    });
    QVariant kulcs;
    EXPECT_EQ(ShowTamFelv2Dlg(&p, kulcs), IDOK) << admintest::shownTexts(boxes).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(kulcs.toInt(), f);
    EXPECT_EQ(p.UgyfelID, m_ugyfel);
    EXPECT_EQ(p.PostFelvetelID, f);
    EXPECT_EQ(value(QStringLiteral("SELECT Megjegyzes FROM EllFelvetel WHERE FelvetelID = ?"), {f}).toString(),
              QStringLiteral("módosítva"));
    // The expected stamp comes from the dialog's own date hook on TfrmTamFelvSz, not from the one
    // set in SetUp.
    EXPECT_EQ(rogzitve(m_ugyfel), TfrmTamFelvSz::Ma());
    EXPECT_EQ(rogzitve(masik), QDate(2020, 1, 1));
}

TEST_P(KepvTamOnBothEnginesTest, ClientAndGrantFiltersIn2026)
{
    const int inaktivForma = 2104;
    exec(QStringLiteral("UPDATE EllForma SET Aktiv = 0 WHERE EllFormaID = ?"), {inaktivForma});
    const int apolasi = addTitle(inaktivForma, QStringLiteral("Ápolási"), QStringLiteral("R"));
    const int csakInaktiv = ugyfel(QStringLiteral("Inaktív Ida"));
    // This client's sole grant is of the inactive kind, so the client appears in the list only
    // while the active-kinds filter is off.
    felvetel({.jogcim = apolasi, .forma = inaktivForma, .ugyfel = csakInaktiv});
    // This grant and the next end on neighbouring days, 31 December 2020 and 1 January 2021, one
    // on each side of the five-year limit.
    const int regi = felvetel({.vege = QDate(2020, 12, 31), .megszunt = true});
    const int hatar = felvetel({.vege = QDate(2021, 1, 1), .megszunt = true});
    const int futo = felvetel({});
    auto w = open<TfrmKepvTamSz>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Támogatás ügyfelenként"));
    EXPECT_EQ(w->Tag(), 12013);
    EXPECT_EQ(w->ModulID(), 14);
    EXPECT_EQ(kulcsok(*w->quMaster, "UgyfelID"), QList<int>{m_ugyfel});
    w->cbAktivElltip->click();
    EXPECT_EQ(kulcsok(*w->quMaster, "UgyfelID"), (QList<int>{m_ugyfel, csakInaktiv}));
    w->cbAktivElltip->click();
    EXPECT_EQ(kulcsok(*w->quMaster, "UgyfelID"), QList<int>{m_ugyfel});
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("UgyfelID"), m_ugyfel));
    // The expected keys are written in order of creation, which matches the sorted result because
    // later grants get higher keys.
    EXPECT_EQ(kulcsok(*w->quDetail, "FelvetelID"), (QList<int>{regi, hatar, futo}));
    // The limit day itself is kept: the grant ended on 2021-01-01 stays and the one ended on
    // 2020-12-31 drops out.
    w->aUtso5ev->trigger();
    EXPECT_EQ(kulcsok(*w->quDetail, "FelvetelID"), (QList<int>{hatar, futo}));
    // "Aktív": the running grants and those ended this year or later.
    w->A_aktiv->trigger();
    // The two filters work together; the grant ended in 2021 passes the five-year limit but ended
    // before 2026, so it goes as well.
    EXPECT_EQ(kulcsok(*w->quDetail, "FelvetelID"), QList<int>{futo});
    // The legend of the payment items' colours shows while the mouse is over its label.
    ASSERT_TRUE(w->lbSzinmagyarazat);
    EXPECT_FALSE(w->plSzinek->isVisible());
    // Sent by hand, so the test does not depend on where the real mouse pointer is.
    QEvent be(QEvent::Enter), ki(QEvent::Leave);
    QApplication::sendEvent(w->lbSzinmagyarazat, &be);
    EXPECT_TRUE(w->plSzinek->isVisible());
    QStringList szinek;
    for (const QLabel *l : w->plSzinek->findChildren<QLabel *>())
        szinek << l->text();
    EXPECT_EQ(szinek, (QStringList{QStringLiteral("Kifizetett tétel szín"), QStringLiteral("Nem fizetett tétel szín"),
                                   QStringLiteral("Részben fizetett tétel szín")}));
    QApplication::sendEvent(w->lbSzinmagyarazat, &ki);
    EXPECT_FALSE(w->plSzinek->isVisible());
    // Both switches are kept for the next opening.
    w.reset();
    // The first window is already destroyed, so the checked states can come only from what was
    // stored.
    auto ujra = open<TfrmKepvTamSz>();
    EXPECT_TRUE(ujra->aUtso5ev->isChecked());
    EXPECT_TRUE(ujra->A_aktiv->isChecked());
    // Switched off again, as the stored state would otherwise filter the list at a later opening.
    ujra->aUtso5ev->trigger();
    ujra->A_aktiv->trigger();
}

TEST_P(KepvTamOnBothEnginesTest, NewOnAnEmptyListModifyWithoutTheRightAndTheClosedDatabase)
{
    QList<std::pair<int, int>> hivasok; // mode, client
    // Replaces the dialog: it notes the mode and client it was asked for and answers cancel, so
    // nothing is saved.
    TfrmKepvTamSz::FelvetelDlg = [&](TFelvParams &p) {
        hivasok.append({p.m_dsState, p.UgyfelID});
        return IDCANCEL;
    };
    {
        auto w = open<TfrmKepvTamSz>();
        ASSERT_TRUE(w->quMaster->isEmpty());
        w->UpdateActions();
        EXPECT_TRUE(w->aNew->isEnabled());
        EXPECT_FALSE(w->aModify->isEnabled());
        EXPECT_FALSE(w->aDelete->isEnabled());
        EXPECT_FALSE(w->aIratminta->isEnabled());
        w->aNew->trigger();
        // With no row to take a client from, the window passes -1, which the dialog treats as no
        // client.
        EXPECT_EQ(hivasok, (QList<std::pair<int, int>>{{1, -1}}));
    }
    const int f = felvetel({});
    {
        auto w = open<TfrmKepvTamSz>();
        ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("UgyfelID"), m_ugyfel));
        // The right is removed after the window has opened. The action must still be enabled,
        // since triggering a disabled QAction does nothing and no warning would appear.
        exec(QStringLiteral("DELETE FROM EllFormaUserKapcs WHERE UserID = ? AND EllformaID = 2223"), {m_admin});
        ScriptedMessageBoxes boxes;
        w->UpdateActions();
        w->aModify->trigger();
        ASSERT_EQ(boxes.shown().size(), 1);
        // Only the fixed start and end are compared; the text between the quotes is left open.
        EXPECT_TRUE(boxes.shown().value(0).text.startsWith(QStringLiteral("Nincs joga a(z) '")));
        EXPECT_TRUE(boxes.shown().value(0).text.endsWith(QStringLiteral("' Ellátások módosításához")));
        EXPECT_EQ(boxes.shown().value(0).caption, QStringLiteral("Figyelmeztetés"));
        // Still the one call from the empty list, so the warning came instead of the dialog.
        EXPECT_EQ(hivasok.size(), 1);
        // Gives the right back while the same window stays open, so the next trigger has to see
        // the change without a reopening.
        mindenForma(m_admin);
        w->aModify->trigger();
        // A change passes client 0, leaving the dialog to take the client from the grant; a new
        // grant below passes the selected client. A missing call would read as {0, 0} and fail.
        EXPECT_EQ(hivasok.value(1), (std::pair<int, int>{2, 0}));
        w->aNew->trigger();
        EXPECT_EQ(hivasok.value(2), (std::pair<int, int>{1, m_ugyfel}));
        EXPECT_TRUE(w->aNew->isVisible());
        EXPECT_TRUE(w->aModify->isVisible());
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllFelvetel WHERE FelvetelID = ?"), {f}), 1);
    // Set before the window is opened, so it opens on a closed database: the editing actions
    // vanish, while aPTellHiba stays.
    TfrmKepvTamSz::ZartAdatbazis = [] { return true; };
    auto w = open<TfrmKepvTamSz>();
    w->UpdateActions();
    for (QAction *a : {w->aNew, w->aModify, w->aDelete, w->aIratminta})
        EXPECT_FALSE(a->isVisible()) << a->text().toStdString();
    EXPECT_FALSE(w->aNew->isEnabled());
    EXPECT_TRUE(w->aPTellHiba->isVisible());
}

TEST_P(KepvTamOnBothEnginesTest, DeletingAHousingGrantDetachesItsParameterRowsInOneTransaction)
{
    registerGyvszocRoutines();
    const int lft = addTitle(2103, QStringLiteral("Lakásfenntartási"), QStringLiteral("R"));
    // Writes a grant with one row in each of the two parameter tables, so kotott() counts 2 while
    // they are attached and 0 once they are detached.
    const auto lftFelvetel = [&] {
        const int f = felvetel({.jogcim = lft, .forma = 2103, .eloiras = false});
        exec(QStringLiteral("INSERT INTO EllLftParameter (FelvetelID, OsszJov) VALUES (?, 1)"), {f});
        exec(QStringLiteral("INSERT INTO EllLftUgyfelParam (FelvetelID, EloirasDatum, TagID) VALUES (?, 1, ?)"),
             {f, m_ugyfel});
        return f;
    };
    const auto kotott = [&](int f) {
        return count(QStringLiteral("SELECT COUNT(*) FROM EllLftParameter WHERE FelvetelID = ?"), {f})
            + count(QStringLiteral("SELECT COUNT(*) FROM EllLftUgyfelParam WHERE FelvetelID = ?"), {f});
    };
    const int fizetett = lftFelvetel();
    // A payment item marked 'F', the paid state that makes the delete refuse this grant.
    exec(QStringLiteral("INSERT INTO PugyPenzugy (FelvetelID, EsedekesDatum, UtalasOsszeg, Fizetve, UtalasPenznemID,"
                        " PugyUtalasTipusID) VALUES (?, ?, ?, 'F', 1, ?)"),
         {fizetett, when(QDate(2025, 2, 5)), d().currencyToSql(Currency::fromInt(1000)), m_postai});
    const int f = lftFelvetel();
    auto w = open<TfrmKepvTamSz>();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("UgyfelID"), m_ugyfel));
    // A paid item keeps the grant: nothing is detached either.
    ASSERT_TRUE(chooseRowByKeys(w->dbgDetail, w->quDetail, QStringLiteral("FelvetelID"), fizetett));
    {
        ScriptedMessageBoxes boxes({IDYES});
        w->UpdateActions();
        w->aDelete->trigger();
        EXPECT_EQ(admintest::shownTexts(boxes),
                  (QStringList{QStringLiteral("Törli a rekordot?"), QStringLiteral("A rekord nem törölhető!")}));
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllFelvetel WHERE FelvetelID = ?"), {fizetett}), 1);
    // Both parameter rows still point to the grant, so the refused delete leaves no half-done
    // detaching behind.
    EXPECT_EQ(kotott(fizetett), 2);
    // No keeps everything; Yes deletes the grant with its rows detached, and the lists follow.
    ASSERT_TRUE(chooseRowByKeys(w->dbgDetail, w->quDetail, QStringLiteral("FelvetelID"), f));
    {
        ScriptedMessageBoxes boxes({IDNO});
        w->aDelete->trigger();
    }
    EXPECT_EQ(kotott(f), 2);
    // Chosen again so that the delete does not rely on where the list stood after the No.
    ASSERT_TRUE(chooseRowByKeys(w->dbgDetail, w->quDetail, QStringLiteral("FelvetelID"), f));
    {
        ScriptedMessageBoxes boxes({IDYES});
        w->aDelete->trigger();
        EXPECT_EQ(admintest::shownTexts(boxes), QStringList{QStringLiteral("Törli a rekordot?")});
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllFelvetel WHERE FelvetelID = ?"), {f}), 0);
    EXPECT_EQ(kotott(f), 0);
    // The rows are kept with an empty grant key, not deleted. One per table is expected: the
    // deleted grant's, as the paid grant's rows remain attached.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllLftParameter WHERE FelvetelID IS NULL")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllLftUgyfelParam WHERE FelvetelID IS NULL")), 1);
    // Read from the window that did the delete, so its list must have been refreshed without a
    // reopening.
    EXPECT_EQ(kulcsok(*w->quDetail, "FelvetelID"), QList<int>{fizetett});
}

// Grant rows: a one-off grant (stored terminated) black on light grey, a terminated one red, the
// rest navy.
TEST(KepvTamServiceTest, GrantColoursAndTheFiveYearLimit)
{
    struct Eset {
        bool megszunt;
        const char *folyositas;
        QColor szoveg, hatter;
    };
    // An invalid QColor stands for no background of its own. Being terminated decides between navy
    // and red, and "E" on a terminated grant turns red into black on grey. An empty code on a
    // running grant stays navy.
    for (const Eset &e : {Eset{false, "R", QColor(0, 0, 0x80), QColor()}, Eset{true, "R", QColor(Qt::red), QColor()},
                          Eset{true, "E", QColor(Qt::black), QColor(0xDD, 0xDD, 0xDD)},
                          Eset{false, "", QColor(0, 0, 0x80), QColor()}}) {
        const KepvTamService::SorSzin sz = KepvTamService::FelvetelSzine(e.megszunt, QString::fromLatin1(e.folyositas));
        EXPECT_EQ(toQColor(sz.szoveg), e.szoveg) << e.folyositas << e.megszunt;
        EXPECT_EQ(toQColor(sz.hatter), e.hatter) << e.folyositas << e.megszunt;
    }
    // Month and day do not count: the limit is 1 January of the year five earlier, so the last day
    // of 2026 gives 2021 and the first day of 2024 gives 2019.
    EXPECT_EQ(KepvTamService::OtEvHatar(QDate(2026, 12, 31)), QDate(2021, 1, 1));
    EXPECT_EQ(KepvTamService::OtEvHatar(QDate(2024, 1, 1)), QDate(2019, 1, 1));
}

// The name has to match the one given to TEST_P above, because parameterised tests run only for a
// suite that is instantiated under its own name.
KALVORA_DB_TEST_SUITE(KepvTamOnBothEnginesTest);
