// The benefits per representative from Kelbrin's main window: the entry by its right, the three
// lists and the "Aktív" switch kept for the next opening, the child search after the pause, the
// label of another representative's grant, the kind rights of a change and a delete, and the
// compact grant dialog (new, cancel, change saved with the representative first).

#include "tests/gyvszoc/tamfelv/TamFelvGyvTestSupport.h"

#include "welfare/ui/catalogue/EllFields.h"
#include "welfare/ui/nationalregister/PTELLInfoRecs.h"
#include "welfare/ui/nationalregister/PTRinfo.h"
#include "tests/support/TestPdf.h"

#include "childprotection/ui/representatives/GyerListFrame.h"
#include "childprotection/ui/representatives/KepvTam.h"
#include "childprotection/ui/representatives/TamFelv2.h"
#include "common/ui/clients/Ugyfel.h"
#include "welfare/ui/grants/PenzmozgFrame.h"
#include "common/model/base/ProgramIdentity.h"
#include "common/ui/administration/MainBase.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/DBGrid.h"
#include "programs/kelbrin/MainKelbrin.h"
#include "tests/common/administration/AdminTestSupport.h"
#include "tests/support/TestFields.h"
#include "tests/support/TestGrid.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestWait.h"

#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using admintest::AdminName;
using admintest::AdminPassword;

// Seeds a small set of clients and grants in the database, then drives the benefits window from
// the program's real main window. A test goes down one path: fo() creates the main window, ablak()
// triggers the entry, valaszt() moves to a representative, a child and a grant, and gomb() sends
// the function keys. The tests then compare the window's datasets, and where rows change also the
// tables, with the ids SetUp kept in the fields. "Today" is fixed through TfrmKepvTam::Ma, so the
// results do not depend on the day of the run. Dialogs are answered by watchers that must be
// registered before the key that opens them.
class KepvTamWindowTest : public TamFelvGyvAblakTest {
protected:
    // The seed is arranged so that each filter has something to keep and something to drop. Kiss
    // Dóra has grants from both representatives, while the other three children have one grant
    // each. The ids grow in the order of creation, and the sorted lists expected in the tests rely
    // on that.
    void SetUp() override
    {
        TamFelvGyvAblakTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function, so this one
        // has to stop by itself before it touches the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        fillProgramIdentity(*findProgramConstants(str("kelbrin")));
        // The arguments have to be set before fo() creates the main window, because the tests
        // supply the administrator's name and password nowhere else.
        SetMainProgramArguments({str("kelbrin"), str("/U") + AdminName, str("/P") + AdminPassword});
        // The NOT EXISTS condition keeps a database that already holds right 12013 from failing on
        // a duplicate. The first test finds the same number again as the window's Tag.
        exec(str("INSERT INTO AdmJog (JogID, JogMegnevezes, TipusID, Modul) SELECT 12013, 'Próba', 13, 4096"
                 " WHERE NOT EXISTS (SELECT 1 FROM AdmJog WHERE JogID = 12013)"));
        grant(2, 12013, 13);
        // With today at 2026-06-15 the seeded dates keep their distance: the grant ended on
        // 2025-06-30 is almost a year old, the one-off grant of 2026-02-01 belongs to the current
        // year. The same date is expected later as the stamp written by a save.
        TfrmKepvTam::Ma = [] { return QDate(2026, 6, 15); };
        m_egyszeriForma = 1201;
        m_egyszeriJogcim = addTitle(m_egyszeriForma, str("Egyszeri természetbeni"), str("E"));
        // Tests that delete rows from EllFormaUserKapcs call this again to give the administrator
        // the kinds back.
        mindenForma(m_admin);
        m_szulo = ugyfel(str("Szülő Sára"));
        m_masik = ugyfel(str("Másik Márta"));
        // Two children are born in 2017, one under each representative, so a search for the year
        // keeps both representatives but leaves one child for each. Kővári Anna differs from
        // Kovács in her accented letter and her year, which the name search uses.
        m_kovacs = gyermek(str("Kovács Péter"), QDate(2017, 3, 15));
        m_kovari = gyermek(str("Kővári Anna"), QDate(2015, 6, 1));
        m_kiss = gyermek(str("Kiss Dóra"), QDate(2019, 1, 1));
        m_nagy = gyermek(str("Nagy Bence"), QDate(2017, 7, 7));
        m_fut = kepviselt(m_kiss, m_szulo, {});
        m_regi = kepviselt(m_kiss, m_szulo, {.vege = QDate(2025, 6, 30), .megszunt = true});
        m_egyszeri = kepviselt(m_kiss, m_szulo,
                               {.jogcim = m_egyszeriJogcim,
                                .forma = m_egyszeriForma,
                                .kezdete = QDate(2026, 2, 1),
                                .vege = QDate(2026, 2, 1),
                                .megszunt = true});
        m_masikE = kepviselt(m_kiss, m_masik, {});
        // The counterexample for the module: the same child and representative, but module 14. Its
        // id is not kept, because it must not turn up in the grant lists, which are compared in
        // full.
        kepviselt(m_kiss, m_szulo, {.jogcim = m_rendszeres}, 14);
        kepviselt(m_kovacs, m_szulo, {});
        kepviselt(m_kovari, m_szulo, {});
        kepviselt(m_nagy, m_masik, {});
    }
    // Ma is static and would carry the fixed date into later tests of the process, so it is
    // cleared before the base class tears down.
    void TearDown() override
    {
        TfrmKepvTam::Ma = nullptr;
        TamFelvGyvAblakTest::TearDown();
    }
    int gyermek(const QString &nev, const QDate &szul)
    {
        const int id = ugyfel(nev);
        exec(str("UPDATE SzeUgyfel SET SzulIdo = ? WHERE UgyfelID = ?"), {when(szul), id});
        return id;
    }
    // Adds a grant and then sets its representative with a separate UPDATE. A title left at 0
    // becomes m_rendszeres13, so a call for another module has to pass its own title, as the
    // module 14 grant in SetUp does. The Felvetel is taken by value, so filling it in does not
    // change the caller's.
    int kepviselt(int gyermek, int kepviselo, Felvetel f, int modul = 13)
    {
        f.ugyfel = gyermek;
        f.modul = modul;
        if (!f.jogcim)
            f.jogcim = m_rendszeres13;
        const int id = felvetel(f);
        exec(str("UPDATE EllFelvetel SET KepviseloID = ? WHERE FelvetelID = ?"), {kepviselo, id});
        return id;
    }
    // The checks are EXPECT because an ASSERT cannot return from a function with a result. A
    // terminated main window is still handed back, but not shown.
    FormPtr<TfrmMainKelbrin> fo()
    {
        FormPtr<TfrmMainKelbrin> w(CreateForm<TfrmMainKelbrin>(nullptr, kelbrinActionTable()));
        EXPECT_FALSE(w->Terminated());
        if (!w->Terminated())
            w->ShowMainWindow();
        return w;
    }
    // The window as the entry opens it.
    TfrmKepvTam *ablak(TfrmMainKelbrin &w)
    {
        // The entry must be visible for the user before it is triggered. The result is null if the
        // active child window is of another type, so callers assert it before use.
        QAction *entry = w.entry(str("aKepvTam"));
        EXPECT_TRUE(entry->isVisible());
        entry->trigger();
        QApplication::processEvents();
        return qobject_cast<TfrmKepvTam *>(w.ActiveMDIChild());
    }
    // Returns the keys in ascending order, so a comparison tells which rows are there and not how
    // they are sorted. Expected lists must therefore be written in the order of creation. An
    // inactive dataset gives an empty list, just like one without rows.
    static QList<int> kulcsok(Dataset *ds, const char *mezo)
    {
        QList<int> out;
        if (!ds->isActive())
            return out;
        for (const QVariant &v : column(*ds, QString::fromLatin1(mezo)))
            out << v.toInt();
        std::sort(out.begin(), out.end());
        return out;
    }
    // The representative, the child and the grant chosen by keys.
    static bool valaszt(TfrmKepvTam &k, int kepv, int gyermek = 0, int felv = 0)
    {
        // The order matters: the representative decides the children and the child decides the
        // grants, so a lower key can be found only after the upper one is chosen. A key of 0
        // leaves that level as it stands, and the first row not found ends the choice with false.
        if (!chooseRowByKeys(k.dbgMaster, k.quMaster, str("UgyfelID"), kepv))
            return false;
        if (gyermek && !chooseRowByKeys(k.frGyerList->dbgSelGrid1, k.frGyerList->qSelect, str("UgyfelID"), gyermek))
            return false;
        return !felv || chooseRowByKeys(k.dbgDetail, k.quDetail, str("FelvetelID"), felv);
    }
    // Refreshes the actions first, so that their state belongs to the row just chosen when the key
    // arrives. If the key opens a modal dialog, the call returns only after the dialog has closed,
    // so its watcher has to be set beforehand.
    static void gomb(TfrmKepvTam &k, QWidget *hol, int key)
    {
        k.UpdateActions();
        hol->setFocus();
        QTest::keyClick(hol, Qt::Key(key));
        QApplication::processEvents();
    }
    // The day of the client's stamp without its time; a missing stamp gives an invalid QDate,
    // which equals no real day.
    QDate rogzitve(int ugyfel)
    {
        const QVariant v = value(str("SELECT RogzitesDatuma FROM SzeUgyfel WHERE UgyfelID = ?"), {ugyfel});
        return v.isNull() ? QDate() : d().dateTimeFromSql(v).date();
    }

    int m_egyszeriForma = 0, m_egyszeriJogcim = 0;
    int m_szulo = 0, m_masik = 0, m_kovacs = 0, m_kovari = 0, m_kiss = 0, m_nagy = 0;
    // All four are grants of Kiss Dóra in module 13: m_fut is not terminated, m_regi ended on
    // 2025-06-30, m_egyszeri lasted the single day 2026-02-01, and m_masikE belongs to the other
    // representative.
    int m_fut = 0, m_regi = 0, m_egyszeri = 0, m_masikE = 0;
};

TEST_P(KepvTamWindowTest, TheEntryOpensTheListsOfAChildsGrantsAndKeepsTheActiveSwitch)
{
    auto w = fo();
    TfrmKepvTam *k = ablak(*w);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->windowTitle(), str("Támogatások ügyfelenként"));
    EXPECT_EQ(k->Tag(), 12013);
    EXPECT_FALSE(k->A_AktivEllatas->isChecked());
    EXPECT_TRUE(k->IratmintaPath().endsWith(str("Iratminta") + QDir::separator()));
    EXPECT_EQ(k->AktivRendszeresNapig(), 30);
    EXPECT_EQ(k->AktivEgyszeriNapig(), 30);
    EXPECT_EQ(kulcsok(k->quMaster, "UgyfelID"), (QList<int>{m_szulo, m_masik}));
    // Sorted by the representative's name.
    EXPECT_EQ(k->quMaster->fieldByName(str("UgyfelID"))->value().toInt(), m_masik);
    // Nagy Bence is missing from the expected children because his only grant is with the other
    // representative.
    ASSERT_TRUE(valaszt(*k, m_szulo, m_kiss));
    EXPECT_EQ(kulcsok(k->frGyerList->qSelect, "UgyfelID"), (QList<int>{m_kovacs, m_kovari, m_kiss}));
    // A click on the birth date's title sorts the children by it; back from another
    // representative the order holds.
    QHeaderView *cimek = k->frGyerList->dbgSelGrid1->horizontalHeader();
    // The click goes to the middle of the third column's title; sectionViewportPosition gives its
    // place with any scrolling counted in.
    QTest::mouseClick(cimek->viewport(), Qt::LeftButton, {},
                      QPoint(cimek->sectionViewportPosition(2) + cimek->sectionSize(2) / 2, cimek->height() / 2));
    // Keeps the order of the rows, unlike kulcsok(), because here the sorting itself is checked:
    // 2015, 2017, 2019.
    const auto sorrend = [&] {
        QList<int> out;
        for (const QVariant &v : column(*k->frGyerList->qSelect, str("UgyfelID")))
            out << v.toInt();
        return out;
    };
    EXPECT_EQ(sorrend(), (QList<int>{m_kovari, m_kovacs, m_kiss}));
    ASSERT_TRUE(valaszt(*k, m_masik));
    ASSERT_TRUE(valaszt(*k, m_szulo, m_kiss));
    EXPECT_EQ(sorrend(), (QList<int>{m_kovari, m_kovacs, m_kiss}));
    // The child's grants of module 13, of either representative.
    EXPECT_EQ(kulcsok(k->quDetail, "FelvetelID"), (QList<int>{m_fut, m_regi, m_egyszeri, m_masikE}));
    // "Aktív" hides the grant terminated last year, keeps this year's one-off grant and the child.
    tick(k->cbAktivEllatas, true);
    EXPECT_TRUE(k->A_AktivEllatas->isChecked());
    EXPECT_EQ(kulcsok(k->quDetail, "FelvetelID"), (QList<int>{m_fut, m_egyszeri, m_masikE}));
    EXPECT_EQ(k->frGyerList->Gyermek().toInt(), m_kiss);
    // Another representative's grant: the label turns yellow and the name bold.
    ASSERT_TRUE(valaszt(*k, m_szulo, m_kiss, m_fut));
    // While the grant's representative is the one chosen above, the property stays false; the next
    // choice moves only the grant, so the change of the label comes from the grant alone.
    EXPECT_FALSE(k->lbKepviselo->property("masKepviselo").toBool());
    EXPECT_EQ(k->lbKepviseloNev->text(), str("Szülő Sára"));
    ASSERT_TRUE(chooseRowByKeys(k->dbgDetail, k->quDetail, str("FelvetelID"), m_masikE));
    EXPECT_TRUE(k->lbKepviselo->property("masKepviselo").toBool());
    EXPECT_EQ(k->lbKepviselo->palette().color(QPalette::Window), QColor(Qt::yellow));
    EXPECT_TRUE(k->lbKepviseloNev->font().bold());
    EXPECT_EQ(k->lbKepviseloNev->text(), str("Másik Márta"));
    // The payment items follow the grant.
    EXPECT_EQ(k->frPenzmozg->qSelect->param(str("FELVETELID")).toInt(), m_masikE);
    // Chosen again, the same window comes forward; closed and opened, the switch is kept.
    w->entry(str("aKepvTam"))->trigger();
    EXPECT_EQ(w->MDIChildCount(), 1);
    k->Close();
    // Closing removes the window from the main window a little later, hence the wait. The old
    // pointer must not be used after this, and k is set again from ablak().
    ASSERT_EVENTUALLY_EQ(w->MDIChildCount(), 0);
    k = ablak(*w);
    ASSERT_NE(k, nullptr);
    EXPECT_TRUE(k->A_AktivEllatas->isChecked());
    EXPECT_TRUE(k->cbAktivEllatas->isChecked());
    ASSERT_TRUE(valaszt(*k, m_szulo, m_kiss));
    EXPECT_EQ(kulcsok(k->quDetail, "FelvetelID"), (QList<int>{m_fut, m_egyszeri, m_masikE}));
    // Switching off brings m_regi back without choosing the child again.
    tick(k->cbAktivEllatas, false);
    EXPECT_EQ(kulcsok(k->quDetail, "FelvetelID"), (QList<int>{m_fut, m_regi, m_egyszeri, m_masikE}));
}

TEST_P(KepvTamWindowTest, TheChildSearchRunsOnceAfterThePauseAndNarrowsBothLists)
{
    auto w = fo();
    TfrmKepvTam *k = ablak(*w);
    ASSERT_NE(k, nullptr);
    // A single-shot timer of 800 ms that each typed character starts again: the four characters of
    // "2017" must give one timeout, not four.
    EXPECT_EQ(k->tmGyermekSearch->interval(), 800);
    EXPECT_TRUE(k->tmGyermekSearch->isSingleShot());
    EXPECT_FALSE(k->tmGyermekSearch->isActive());
    // The spy is set before the first typing and is not reset, so the counts expected below run on
    // from 1 to 5, one for each finished search.
    QSignalSpy futasok(k->tmGyermekSearch, &QTimer::timeout);
    ASSERT_TRUE(valaszt(*k, m_masik));
    typeText(k->frGyerList->edGyermekSzul, str("2017"));
    EXPECT_TRUE(k->tmGyermekSearch->isActive());
    ASSERT_EVENTUALLY_EQ(futasok.count(), 1);
    // The representatives of children born in 2017 and only those children; the representative kept.
    EXPECT_EQ(kulcsok(k->quMaster, "UgyfelID"), (QList<int>{m_szulo, m_masik}));
    EXPECT_EQ(k->quMaster->fieldByName(str("UgyfelID"))->value().toInt(), m_masik);
    EXPECT_EQ(kulcsok(k->frGyerList->qSelect, "UgyfelID"), QList<int>{m_nagy});
    ASSERT_TRUE(valaszt(*k, m_szulo));
    EXPECT_EQ(kulcsok(k->frGyerList->qSelect, "UgyfelID"), QList<int>{m_kovacs});
    // Name and birth date together; a representative without a matching child goes.
    typeText(k->frGyerList->edGyermekNev, str("kov"));
    ASSERT_EVENTUALLY_EQ(futasok.count(), 2);
    // Nagy Bence fits 2017 but not "kov", so Másik Márta has no matching child left and drops out.
    EXPECT_EQ(kulcsok(k->quMaster, "UgyfelID"), QList<int>{m_szulo});
    EXPECT_EQ(kulcsok(k->frGyerList->qSelect, "UgyfelID"), QList<int>{m_kovacs});
    // The name alone: "kov" does not find "Kővári Anna".
    retype(k->frGyerList->edGyermekSzul, QString());
    ASSERT_EVENTUALLY_EQ(futasok.count(), 3);
    EXPECT_EQ(kulcsok(k->frGyerList->qSelect, "UgyfelID"), QList<int>{m_kovacs});
    // Text that is no date finds nobody; emptied, everyone is back.
    retype(k->frGyerList->edGyermekNev, QString());
    typeText(k->frGyerList->edGyermekSzul, str("15.03"));
    ASSERT_EVENTUALLY_EQ(futasok.count(), 4);
    EXPECT_TRUE(kulcsok(k->quMaster, "UgyfelID").isEmpty());
    retype(k->frGyerList->edGyermekSzul, QString());
    ASSERT_EVENTUALLY_EQ(futasok.count(), 5);
    EXPECT_EQ(kulcsok(k->quMaster, "UgyfelID"), (QList<int>{m_szulo, m_masik}));
}

TEST_P(KepvTamWindowTest, ChangeAndDeleteNeedTheKindThenDeleteAsks)
{
    auto w = fo();
    TfrmKepvTam *k = ablak(*w);
    ASSERT_NE(k, nullptr);
    ASSERT_TRUE(valaszt(*k, m_szulo, m_kiss, m_fut));
    // The refusal quotes the name of the kind, so the expected text is built from the database.
    // 2223 is the kind of m_fut: taking it from the user is what blocks the two keys.
    const QString nev = value(str("SELECT EllFormaTeljesNev FROM EllForma WHERE EllFormaID = 2223")).toString();
    exec(str("DELETE FROM EllFormaUserKapcs WHERE UserID = ? AND EllformaID = 2223"), {m_admin});
    bool dialogus = false;
    // Registered early on purpose. The refused F3 must not use it up, which the false flag proves,
    // and it is still waiting when F2 opens the dialog at the end of the test.
    whenModalShown<TfrmTamFelv2>([&](TfrmTamFelv2 &d) {
        dialogus = true;
        d.actMegsem->trigger();
    });
    {
        // The block ends the recorder before the next one with its own answers is created. Two
        // boxes for two keys also show that the refused delete does not go on to ask its question.
        ScriptedMessageBoxes boxes;
        gomb(*k, k->dbgDetail, Qt::Key_F3);
        gomb(*k, k->dbgDetail, Qt::Key_F8);
        ASSERT_EQ(boxes.shown().size(), 2);
        EXPECT_EQ(boxes.shown().value(0).text, str("Nincs joga a(z) '") + nev + str("' Ellátások módosításához"));
        EXPECT_EQ(boxes.shown().value(1).text, str("Nincs joga a(z) '") + nev + str("' Ellátások törléséhez"));
        EXPECT_EQ(boxes.shown().value(0).caption, str("Figyelmeztetés"));
    }
    EXPECT_FALSE(dialogus);
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM EllFelvetel WHERE FelvetelID = ?"), {m_fut}), 1);
    // With the kind given back, F8 gets past the check of rights and reaches the question.
    mindenForma(m_admin);
    {
        ScriptedMessageBoxes boxes({IDNO});
        gomb(*k, k->dbgDetail, Qt::Key_F8);
        EXPECT_EQ(admintest::shownTexts(boxes), QStringList{str("Törli a rekordot?")});
    }
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM EllFelvetel WHERE FelvetelID = ?"), {m_fut}), 1);
    {
        ScriptedMessageBoxes boxes({IDYES});
        gomb(*k, k->dbgDetail, Qt::Key_F8);
        EXPECT_EQ(admintest::shownTexts(boxes), QStringList{str("Törli a rekordot?")});
    }
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM EllFelvetel WHERE FelvetelID = ?"), {m_fut}), 0);
    // The child stays in the list after the delete because m_regi and m_egyszeri still tie her to
    // this representative.
    EXPECT_EQ(k->frGyerList->Gyermek().toInt(), m_kiss);
    EXPECT_EQ(kulcsok(k->quDetail, "FelvetelID"), (QList<int>{m_regi, m_egyszeri, m_masikE}));
    // The watcher answers the dialog a new grant opens.
    gomb(*k, k->dbgDetail, Qt::Key_F2);
    EXPECT_TRUE(dialogus);
}

TEST_P(KepvTamWindowTest, TheDialogPresetsTheChildCancelsAndSavesAChangeWithTheRepresentativeFirst)
{
    // The stamps are set so that Szülő Sára is the older one, 2020 against 2024. If she stands
    // first after the save, only the new stamp can have put her there.
    exec(str("UPDATE SzeUgyfel SET RogzitesDatuma = ? WHERE UgyfelID = ?"), {when(QDate(2020, 1, 1)), m_szulo});
    exec(str("UPDATE SzeUgyfel SET RogzitesDatuma = ? WHERE UgyfelID = ?"), {when(QDate(2024, 1, 1)), m_masik});
    const int grants = count(str("SELECT COUNT(*) FROM EllFelvetel"));
    auto w = fo();
    TfrmKepvTam *k = ablak(*w);
    ASSERT_NE(k, nullptr);
    ASSERT_TRUE(valaszt(*k, m_szulo, m_kiss));
    // A new grant for the current child; "Mégsem" changes nothing.
    bool latta = false;
    whenModalShown<TfrmTamFelv2>([&](TfrmTamFelv2 &d) {
        latta = true;
        EXPECT_EQ(d.windowTitle(), str("Új megállapítás rögzítése"));
        EXPECT_EQ(d.quMaster->state(), DatasetState::Insert);
        EXPECT_EQ(d.quMaster->fieldByName(str("UgyfelID"))->value().toInt(), m_kiss);
        EXPECT_FALSE(d.dbgMaster->isVisible());
        // The compact dialog leaves saving to btnMent, so the usual save, cancel and OK actions
        // must not show.
        for (QAction *a : {d.aPostDS, d.aCancelDS, d.actOK})
            EXPECT_FALSE(a->isVisible()) << a->objectName().toStdString();
        EXPECT_TRUE(d.btnMent->isVisible());
        // Compact: 330 high, or higher as far as its controls need (and the screen gives).
        EXPECT_GE(d.height(), 330);
        // If the controls need 300, the height must be exactly 330; if they need 410, anything
        // from 330 to 410 passes.
        EXPECT_LE(d.height(), std::max(330, d.minimumSizeHint().height()));
        d.actMegsem->trigger();
    });
    gomb(*k, k->dbgDetail, Qt::Key_F2);
    EXPECT_TRUE(latta);
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM EllFelvetel")), grants);
    // A cancelled dialog must not stamp the representative either.
    EXPECT_EQ(rogzitve(m_szulo), QDate(2020, 1, 1));
    EXPECT_EQ(k->quMaster->fieldByName(str("UgyfelID"))->value().toInt(), m_szulo);

    // A new grant of a kind the user lost after choosing it is refused at saving.
    latta = false;
    whenModalShown<TfrmTamFelv2>([&](TfrmTamFelv2 &d) {
        latta = true;
        Dataset *formak = d.frEllFields->qEllatas;
        ASSERT_TRUE(formak->isActive() && !formak->isEmpty());
        formak->first();
        const QVariant forma = formak->fieldByName(str("EllFormaID"))->value();
        EXPECT_TRUE(enterField(d.quMaster, str("EllFormaID"), forma));
        // The kind is taken away after it was chosen but before the save, so the refusal can come
        // only from a check made at saving.
        exec(str("DELETE FROM EllFormaUserKapcs WHERE UserID = ? AND EllformaID = ?"), {m_admin, forma});
        ScriptedMessageBoxes boxes;
        d.btnMent->click();
        // The name of the kind depends on the first row of the list, so only the fixed parts are
        // compared: the 17 characters up to the opening quote, and the ending.
        EXPECT_EQ(admintest::shownTexts(boxes).value(0).left(17), str("Nincs joga a(z) '"));
        EXPECT_TRUE(admintest::shownTexts(boxes).value(0).endsWith(str("' Ellátások módosításához")));
        // A refused save leaves the dialog open with the new row still in it, and ModalResult
        // stays 0, so the watcher has to cancel it itself.
        EXPECT_EQ(d.quMaster->state(), DatasetState::Insert);
        EXPECT_EQ(d.ModalResult(), 0);
        d.actMegsem->trigger();
    });
    gomb(*k, k->dbgDetail, Qt::Key_F2);
    EXPECT_TRUE(latta);
    EXPECT_EQ(count(str("SELECT COUNT(*) FROM EllFelvetel")), grants);
    mindenForma(m_admin);

    // A change saved: the representative stamped today comes first in the limited list, on the
    // same child and grant.
    ASSERT_TRUE(valaszt(*k, m_szulo, m_kiss, m_fut));
    latta = false;
    QStringList uzenetek;
    whenModalShown<TfrmTamFelv2>([&](TfrmTamFelv2 &d) {
        latta = true;
        EXPECT_EQ(d.windowTitle(), str("Megállapítás módosítása"));
        EXPECT_EQ(d.quMaster->state(), DatasetState::Edit);
        EXPECT_TRUE(enterField(d.quMaster, str("Megjegyzes"), str("módosítva")));
        // The running grant of the other representative asks; the save goes on.
        ScriptedMessageBoxes boxes({IDYES, IDYES, IDYES});
        d.btnMent->click();
        // The texts are kept for the failure message below, where they show which box stopped a
        // save that did not go through.
        uzenetek = admintest::shownTexts(boxes);
        // If the save did not close the dialog, it is cancelled here, otherwise the key press
        // would never return. The failure then shows in the saved note.
        if (d.ModalResult() == 0)
            d.actMegsem->trigger();
    });
    gomb(*k, k->dbgDetail, Qt::Key_F3);
    ASSERT_TRUE(latta);
    EXPECT_EQ(value(str("SELECT Megjegyzes FROM EllFelvetel WHERE FelvetelID = ?"), {m_fut}).toString(),
              str("módosítva"))
        << uzenetek.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(rogzitve(m_szulo), QDate(2026, 6, 15));
    EXPECT_EQ(rogzitve(m_masik), QDate(2024, 1, 1));
    ASSERT_TRUE(k->quMaster->isActive());
    // By name Másik Márta would be first, as at the opening in the first test, so this row shows
    // that the stamp now decides the order. The next line checks something else, the current row.
    EXPECT_EQ(column(*k->quMaster, str("UgyfelID")).value(0).toInt(), m_szulo);
    EXPECT_EQ(k->quMaster->fieldByName(str("UgyfelID"))->value().toInt(), m_szulo);
    EXPECT_EQ(k->frGyerList->Gyermek().toInt(), m_kiss);
    EXPECT_EQ(k->quDetail->fieldByName(str("FelvetelID"))->value().toInt(), m_fut);

    // Without a representative (a search that finds none) the dialog presets no child.
    typeText(k->frGyerList->edGyermekNev, str("Senki"));
    // Both conditions are needed: the timer must have run out and the search must have emptied the
    // list before F2 is pressed.
    ASSERT_EVENTUALLY_TRUE(!k->tmGyermekSearch->isActive() && k->quMaster->isEmpty());
    latta = false;
    whenModalShown<TfrmTamFelv2>([&](TfrmTamFelv2 &d) {
        latta = true;
        EXPECT_TRUE(d.quMaster->fieldByName(str("UgyfelID"))->value().isNull());
        d.actMegsem->trigger();
    });
    gomb(*k, k->dbgMaster, Qt::Key_F2);
    EXPECT_TRUE(latta);
}

TEST_P(KepvTamWindowTest, NationalRegisterWindowsAndTheRegisterSheetOfTheGrant)
{
    auto w = fo();
    TfrmKepvTam *k = ablak(*w);
    ASSERT_NE(k, nullptr);
    ASSERT_TRUE(valaszt(*k, m_szulo, m_kiss, m_regi));
    bool info = false;
    whenModalShown<TfPTELLInfoRecs>([&](TfPTELLInfoRecs &l) {
        info = true;
        l.btnBezaras->click();
    });
    gomb(*k, k->dbgDetail, Qt::Key_F6);
    EXPECT_TRUE(info);
    bool hibak = false;
    whenModalShown<TPTRinfoForm>([&](TPTRinfoForm &f) {
        hibak = true;
        f.btnBezaras->click();
    });
    k->UpdateActions();
    // A disabled action ignores trigger(), so its state is asserted first; otherwise the missing
    // dialog would hide the real cause.
    ASSERT_TRUE(k->aPTellHiba->isEnabled());
    k->aPTellHiba->trigger();
    EXPECT_TRUE(hibak);
    // "Ügyfél..." from the children's grid stands on the child, then the lists return.
    QVariant ugyfel;
    whenModalShown<TfrmUgyfel>([&](TfrmUgyfel &u) {
        ugyfel = u.quMaster->fieldByName(str("UgyfelID"))->value();
        u.actMegsem->trigger();
    });
    k->frGyerList->dbgSelGrid1->setFocus();
    // The action takes its client from the grid that has the focus, and setFocus() may take effect
    // only later, so the test waits for the focus to arrive.
    ASSERT_TRUE(QTest::qWaitFor([&] { return k->frGyerList->dbgSelGrid1->hasFocus(); }));
    k->UpdateActions();
    k->aUgyfel->trigger();
    EXPECT_EQ(ugyfel.toInt(), m_kiss);
    EXPECT_EQ(k->quMaster->fieldByName(str("UgyfelID"))->value().toInt(), m_szulo);
    EXPECT_EQ(k->frGyerList->Gyermek().toInt(), m_kiss);
    // The register sheet in preview.
    QTemporaryDir mappa;
    testpdf::PdfPresenter lapok(mappa.path());
    k->UpdateActions();
    ASSERT_TRUE(k->aNyilvantartoLap->isEnabled());
    k->aNyilvantartoLap->trigger();
    // A single false means that the sheet was presented once and not sent to print.
    EXPECT_EQ(lapok.prints, QList<bool>{false});
}

// Tests written with TEST_P run only once their suite is given parameters, which happens here.
KALVORA_DB_TEST_SUITE(KepvTamWindowTest);
