// The registration window's "Szerelés" page and "Átvezetés", opened from the main window on both
// engines: the predecessor refused for the case itself, linked at once for an existing case and
// only recorded for a new one; further predecessors added and deleted with every occurrence;
// separating both neighbours; the transfer's refusals, its year question repeated for a closed
// year, the new case's values and the source's successor at the save, Cancel leaving the source;
// and what the page enables in an open and a closed year.

#include "FoszamosAblakTestSupport.h"

#include "platform/data/Dialect.h"
#include "registry/ui/registration/FoszamSzerelesLap.h"
#include "platform/ui/DBControls.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestFields.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTableWidget>

// What the collector stand-in was asked.
struct SzerelesValasztoHivas {
    // The fields are filled by position from the picker's third, fourth and fifth arguments, so
    // swapping the two ids here would compile and record them the wrong way round.
    qint64 ugyfel = 0, jogi = 0;
    QDate datum;
};

class SzerelesAblakTest : public foszamostest::FoszamosAblakTest {
protected:
    // The window shown as the program shows it at its start: the clerk types into what shows.
    TfrmFoszamosIktatas *nyit()
    {
        // The base may return null, so the main window is shown only for an opened window; the
        // tests assert the pointer themselves.
        TfrmFoszamosIktatas *w = FoszamosAblakTest::nyit();
        if (w)
            m_main->Show();
        return w;
    }
    void SetUp() override
    {
        // The base comes first because the insert below needs its connection. If it skipped or
        // failed, nothing more is set up, but GoogleTest still runs TearDown.
        FoszamosAblakTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(str("INSERT INTO SzeUgyfel (UgyfelNev) VALUES ('Kiss Anna')"));
        // Reads the new client's id back as the highest one, which holds while keys grow and
        // nothing else inserts clients in between.
        ugyfel = one(str("SELECT MAX(UgyfelID) FROM SzeUgyfel")).toLongLong();
        // Returns 1 with id and szoveg filled for a choice, or 2 with both left as the caller
        // passed them. The lambda captures this fixture, so it must be unset before the fixture is
        // destroyed.
        FoszamSzerelesLap::FoszamValaszto = [this](QWidget *, int, qint64 u, qint64 j, const QDate &d,
                                                             int &id, QString &szoveg) {
            // Noted before the queue is looked at, so hivasok counts every opening of the picker,
            // including those that end without a choice.
            hivasok << SzerelesValasztoHivas{u, j, d};
            if (valasztas.isEmpty())
                return 2;
            const auto [vid, vszoveg] = valasztas.takeFirst();
            id = int(vid);
            szoveg = vszoveg;
            return 1;
        };
        FoszamSzerelesLap::EvValaszto = [this](QWidget *, int, int &ev, const QString &prompt) {
            // On entry ev holds the year the caller offers, so it is recorded before the answer
            // overwrites it. The transfer test finds 2026 here while the window stands in 2025.
            evKerdesek << std::pair{ev, prompt};
            if (evek.isEmpty())
                return 2;
            ev = evek.takeFirst();
            return 1;
        };
    }
    void TearDown() override
    {
        // The hooks are static and outlive the test; left set, they would call into a destroyed
        // fixture from the next test that opens a picker.
        FoszamSzerelesLap::FoszamValaszto = nullptr;
        FoszamSzerelesLap::EvValaszto = nullptr;
        FoszamosAblakTest::TearDown();
    }

    // A case of the year with its number, of the client.
    qint64 ugyEvben(int szam, int ev)
    {
        // The base helper creates the row and the update then moves it to the wanted year and
        // client. Both client columns get the same id, so a check against ugyfel does not tell
        // which of them was read.
        const qint64 id = ugy(szam, 2);
        exec(str("UPDATE IktFoszam SET IFEv = ?, kozosID = ?, IFUgyfelID = ? WHERE IktFoszamID = ?"),
             {ev, ugyfel, ugyfel, id});
        return id;
    }
    QVariant ertek(qint64 id, const char *oszlop)
    {
        // A column name cannot be a bound parameter, so it goes into the text while the id is
        // bound. This reads the stored row, unlike mezo, which reads the window's dataset.
        return one(str("SELECT %1 FROM IktFoszam WHERE IktFoszamID = ?").arg(str(oszlop)), {id});
    }
    QDate datum(qint64 id, const char *oszlop)
    {
        // NULL becomes an invalid QDate, which equals no real date; other values go through the
        // dialect of the connected engine.
        const QVariant v = ertek(id, oszlop);
        return v.isNull() ? QDate() : Dialect::of(conn()).dateFromSql(v);
    }
    // The value in the dataset's current row, unsaved edits included. Comparing it with ertek
    // separates what is pending in the window from what is already in the table.
    QVariant mezo(const char *nev) { return m_form->quMaster->fieldByName(str(nev))->value(); }
    // The save of the case being edited; it shows nothing.
    void ment() { EXPECT_EQ(futtat(m_form->aPostDS), QStringList()); }
    // Writes both halves of a link: the successor columns on the earlier case and the predecessor
    // columns on the later one. As the halves use different columns, two calls can chain three
    // cases through the middle one. The texts 'u' and 'e' are mere fillers.
    void link(qint64 elozo, qint64 kovetkezo)
    {
        exec(str("UPDATE IktFoszam SET IFUtoirat = 'u', IFUtoiratID = ? WHERE IktFoszamID = ?"), {kovetkezo, elozo});
        exec(str("UPDATE IktFoszam SET IFEloirat = 'e', IFEloiratID = ? WHERE IktFoszamID = ?"), {elozo, kovetkezo});
    }
    // The Delete key in the further predecessors grid on the row, reached by the keys.
    void torolSor(int row)
    {
        QTableWidget *racs = m_form->Szereles().lap()->EgyebEloiratok();
        // A failed ASSERT leaves just this helper, not the calling test, so the caller's next
        // expectations still run.
        ASSERT_TRUE(choosePageOf(racs));
        racs->setFocus();
        // Ctrl+Home gives a fixed starting point, as an earlier deletion may have left the current
        // cell anywhere; row 2 is then two Down keys away.
        QTest::keyClick(racs, Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < row; ++i)
            QTest::keyClick(racs, Qt::Key_Down);
        // Down stops at the last line, so a row past the end would otherwise send Delete to the
        // wrong predecessor.
        ASSERT_EQ(racs->currentRow(), row);
        QTest::keyClick(racs, Qt::Key_Delete);
    }
    QStringList racs()
    {
        // The grid's lines in order, duplicates included. A line keeps its semicolon but not its
        // line break: "5/2025;\r\n" in the field reads "5/2025;" here.
        QStringList out;
        for (int i = 0; i < m_form->Szereles().lap()->EgyebEloiratok()->rowCount(); ++i)
            out << m_form->Szereles().lap()->EgyebEloiratok()->item(i, 0)->text();
        return out;
    }

    qint64 ugyfel = 0;
    // Pending picker answers as case id and shown number. An answer the page never asked for stays
    // queued, so the tests assign a whole new list instead of appending.
    QList<std::pair<qint64, QString>> valasztas;
    QList<SzerelesValasztoHivas> hivasok;
    // Pending year answers: {2025, 2026} gives 2025 to the first question, 2026 to the second, and
    // a third would count as cancelled.
    QList<int> evek;
    QList<std::pair<int, QString>> evKerdesek;
};

TEST_P(SzerelesAblakTest, ThePredecessorIsRefusedForTheCaseItselfAndLinkedAtOnceOnlyForAnExistingCase)
{
    const qint64 elozo = ugyEvben(14, 2025);
    const qint64 masik = ugyEvben(15, 2025);
    const qint64 u = ugyEvben(3, 2026);
    auto *w = nyit();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(all(u));
    // Browsing: the picker does nothing.
    valasztas = {{elozo, str("14/2025")}};
    vegrehajt(w->Szereles().lap()->ActEloirat);
    EXPECT_TRUE(hivasok.isEmpty());

    ugySzerkeszt();
    w->UpdateActions();
    EXPECT_TRUE(w->Szereles().lap()->ActEloirat->isEnabled());
    EXPECT_FALSE(w->Szereles().lap()->ActUtoirat->isEnabled());
    // The case itself: refused, nothing changes.
    valasztas = {{u, str("3/2026")}};
    {
        ScriptedMessageBoxes boxes;
        vegrehajt(w->Szereles().lap()->ActEloirat);
        EXPECT_EQ(admintest::shownTexts(boxes),
                  QStringList{str("Az ügyiratot nem lehet hozzászerelni saját magához!\rVálasszon másik tételt!")});
    }
    // One call, not two: the attempt while browsing did not reach the picker, so index 0 is the
    // refused choice.
    ASSERT_EQ(hivasok.size(), 1);
    EXPECT_EQ(hivasok[0].ugyfel, ugyfel);
    // The picker is given the last day of the year before the case's own: 2025-12-31 for a case of
    // 2026.
    EXPECT_EQ(hivasok[0].datum, QDate(2025, 12, 31));
    EXPECT_TRUE(mezo("IFEloirat").toString().isEmpty());
    // A predecessor id of zero counts as no link, hence the comparison with zero instead of a test
    // for NULL.
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktFoszam WHERE IFUtoiratID IS NOT NULL OR IFEloiratID > 0")).toInt(), 0);

    // 14/2025: its successor at once with this case's number and set date.
    ASSERT_TRUE(enterField(w->quMaster, str("IFSelejtezesdatuma"), QDate(2036, 12, 31)));
    valasztas = {{elozo, str("14/2025")}};
    {
        ScriptedMessageBoxes boxes;
        vegrehajt(w->Szereles().lap()->ActEloirat);
        EXPECT_TRUE(boxes.shown().isEmpty());
    }
    // The expected text comes from the database routine that composes case numbers, so the test
    // fixes just its beginning and accepts whatever the routine puts after "3/2026".
    const QString szam = one(str("SELECT iktatoFoszam_osszerak(?)"), {u}).toString();
    EXPECT_TRUE(szam.startsWith(str("3/2026"))) << szam.toStdString();
    // Read before ment(), so these values were written by the pick itself and not by the save.
    EXPECT_EQ(ertek(elozo, "IFUtoirat").toString(), szam);
    EXPECT_EQ(ertek(elozo, "IFUtoiratID").toLongLong(), u);
    EXPECT_EQ(datum(elozo, "IFSelejtezesdatuma"), QDate(2036, 12, 31));
    EXPECT_TRUE(ertek(elozo, "IFLevertardatuma").isNull());
    EXPECT_EQ(mezo("IFEloirat").toString(), str("14/2025"));
    EXPECT_EQ(mezo("IFEloiratID").toLongLong(), elozo);

    // A predecessor exists: "Nem" opens no picker.
    {
        ScriptedMessageBoxes boxes({IDNO});
        vegrehajt(w->Szereles().lap()->ActEloirat);
        EXPECT_EQ(admintest::shownTexts(boxes),
                  QStringList{str("A kiválasztott főszámnak már van előirata!\r Módosítani akarja az előiratot ? ")});
    }
    // Still two: the refused choice and the linked one. The question about replacing the
    // predecessor comes before the picker opens.
    EXPECT_EQ(hivasok.size(), 2);
    ment();
    EXPECT_FALSE(w->quMaster->isEditing());
    EXPECT_EQ(ertek(u, "IFEloiratID").toLongLong(), elozo);
    EXPECT_EQ(ertek(u, "IFEloirat").toString(), str("14/2025"));
    EXPECT_EQ(ertek(u, "IFLogolas").toInt(), 1);

    // A new case records its predecessor on itself only.
    w->dbgMaster->setFocus();
    QTest::keyClick(w->dbgMaster, Qt::Key_F2);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
    valasztas = {{masik, str("15/2025")}};
    vegrehajt(w->Szereles().lap()->ActEloirat);
    EXPECT_EQ(mezo("IFEloirat").toString(), str("15/2025"));
    EXPECT_EQ(mezo("IFEloiratID").toLongLong(), masik);
    EXPECT_TRUE(ertek(masik, "IFUtoirat").isNull());
    EXPECT_TRUE(ertek(masik, "IFUtoiratID").isNull());
    vegrehajt(w->aCancelDS);
    EXPECT_TRUE(ertek(masik, "IFUtoiratID").isNull());
}

TEST_P(SzerelesAblakTest, ALinkWrittenAtOnceStaysAndShowsWhenTheEditIsCancelled)
{
    const qint64 elozo = ugyEvben(14, 2025);
    const qint64 u = ugyEvben(3, 2026);
    auto *w = nyit();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(all(u));
    ugySzerkeszt();
    valasztas = {{elozo, str("14/2025")}};
    // No save follows in this test: the link is written outside the pending edit, so Cancel has
    // nothing of it to take back.
    vegrehajt(w->Szereles().lap()->ActEloirat);
    vegrehajt(w->aCancelDS);
    // Both sides as written; the row shows them.
    EXPECT_EQ(ertek(u, "IFEloiratID").toLongLong(), elozo);
    EXPECT_EQ(ertek(elozo, "IFUtoiratID").toLongLong(), u);
    // Makes sure the cursor is still on this case, or the next check would read another row's
    // predecessor.
    EXPECT_EQ(w->quMaster->fieldByName(str("IktFoszamID"))->value().toLongLong(), u);
    EXPECT_EQ(mezo("IFEloirat").toString(), str("14/2025"));
}

TEST_P(SzerelesAblakTest, FurtherPredecessorsAreAppendedAndDeletingOneLineRemovesEveryOccurrence)
{
    const qint64 u = ugyEvben(3, 2026);
    auto *w = nyit();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(all(u));
    ASSERT_NE(w->Szereles().lap()->EgyebEloiratok(), nullptr);
    EXPECT_EQ(w->Szereles().lap()->ActEgyebEloirat->text(), str("Egyéb előirat"));
    ugySzerkeszt();
    // The same number is picked twice on purpose: appending keeps duplicates, which the deletion
    // below then has to find.
    valasztas = {{1, str("5/2025")}, {2, str("6/2025")}, {1, str("5/2025")}};
    for (int i = 0; i < 3; ++i)
        vegrehajt(w->Szereles().lap()->ActEgyebEloirat);
    // Each pick adds its text followed by ";\r\n", so three picks give three lines in the order
    // chosen.
    EXPECT_EQ(mezo("IFEgyebEloirat").toString(), str("5/2025;\r\n6/2025;\r\n5/2025;\r\n"));
    EXPECT_EQ(racs(), (QStringList{str("5/2025;"), str("6/2025;"), str("5/2025;")}));
    EXPECT_TRUE(w->EgyebEloiratJel());
    {
        // One answer for each Delete. After "No" the three lines remain; after "Yes" on row 2,
        // "5/2025;" goes from row 0 as well, leaving the single "6/2025;".
        ScriptedMessageBoxes boxes({IDNO, IDYES});
        torolSor(2);
        EXPECT_EQ(racs().size(), 3);
        torolSor(2);
        EXPECT_EQ(admintest::shownTexts(boxes),
                  (QStringList{str("Biztosan törli az előiratot a főszámtól?"),
                               str("Biztosan törli az előiratot a főszámtól?")}));
    }
    EXPECT_EQ(racs(), QStringList{str("6/2025;")});
    EXPECT_EQ(mezo("IFEgyebEloirat").toString(), str("6/2025;\r\n"));
    ment();
    EXPECT_EQ(ertek(u, "IFEgyebEloirat").toString(), str("6/2025;\r\n"));
    EXPECT_EQ(ertek(u, "IFLogolas").toInt(), 1);
    // Browsing: the grid shows the stored lines and the Delete key asks nothing.
    EXPECT_EQ(racs(), QStringList{str("6/2025;")});
    {
        ScriptedMessageBoxes boxes;
        torolSor(0);
        EXPECT_TRUE(boxes.shown().isEmpty());
    }
    EXPECT_EQ(ertek(u, "IFEgyebEloirat").toString(), str("6/2025;\r\n"));
}

TEST_P(SzerelesAblakTest, SeparatingUnlinksBothNeighboursAndLeavesItsOwnIdsZeroAfterTheSave)
{
    const qint64 elozo = ugyEvben(14, 2025);
    const qint64 u = ugyEvben(3, 2026);
    const qint64 utana = ugyEvben(4, 2026);
    const qint64 szabad = ugyEvben(5, 2026);
    // Builds the chain 14/2025, 3/2026, 4/2026 before the window opens, so the window loads the
    // cases already linked.
    link(elozo, u);
    link(u, utana);
    auto *w = nyit();
    ASSERT_NE(w, nullptr);

    // Not offered while browsing.
    ASSERT_TRUE(all(u));
    EXPECT_FALSE(w->Szereles().ActSzetszedes->isEnabled());

    // An unlinked case: the message only.
    ASSERT_TRUE(all(szabad));
    ugySzerkeszt();
    EXPECT_EQ(futtat(w->Szereles().ActSzetszedes),
              QStringList{str("Ez az ügyirat nincs szerelve másik ügyirathoz, így a szétszedés nem szükséges.")});
    // Ends the edit on the free case before moving on to the linked one.
    vegrehajt(w->aCancelDS);

    ASSERT_TRUE(all(u));
    ugySzerkeszt();
    EXPECT_EQ(futtat(w->Szereles().ActSzetszedes, {IDNO}), QStringList{str("Biztosan szétszedi?")});
    EXPECT_EQ(ertek(elozo, "IFUtoiratID").toLongLong(), u);
    // The second answer closes the message that reports the result. The neighbours are read right
    // after it and before ment(), which shows that their rows are cleared at once.
    EXPECT_EQ(futtat(w->Szereles().ActSzetszedes, {IDYES, IDOK}),
              (QStringList{str("Biztosan szétszedi?"), str("A szétszedés megtörtént.")}));
    EXPECT_TRUE(ertek(elozo, "IFUtoiratID").isNull());
    EXPECT_TRUE(ertek(elozo, "IFUtoirat").isNull());
    EXPECT_TRUE(ertek(utana, "IFEloiratID").isNull());
    EXPECT_TRUE(ertek(utana, "IFEloirat").isNull());
    EXPECT_TRUE(mezo("IFEloirat").toString().isEmpty());
    EXPECT_TRUE(mezo("IFUtoirat").toString().isEmpty());
    // The case's own side goes with its edit: its fields are already empty in the dataset, and the
    // stored ids are checked after this save.
    ment();
    EXPECT_FALSE(w->quMaster->isEditing());
    EXPECT_EQ(ertek(u, "IFEloiratID").toLongLong(), 0);
    EXPECT_EQ(ertek(u, "IFUtoiratID").toLongLong(), 0);
}

TEST_P(SzerelesAblakTest, ATransferIsOfferedFromLastYearRefusedForLinkedCasesAndAsksAgainForAClosedYear)
{
    // The 2025 book is attached to the organisational unit with the highest id, so the fixture
    // must already have created one.
    exec(str("INSERT INTO IktIktatoKonyv (IKNev, IKEv, SzervID) VALUES ('Tavalyi', 2025, "
             "(SELECT MAX(SzervID) FROM IktSzervEgyseg))"));
    const qint64 forras = ugyEvben(14, 2025);
    exec(str("UPDATE IktFoszam SET IFTargy = 'Régi ügy' WHERE IktFoszamID = ?"), {forras});
    const qint64 utoirattal = ugyEvben(15, 2025);
    // Sets the successor's text and leaves its id NULL: the text alone is enough for the transfer
    // to be refused.
    exec(str("UPDATE IktFoszam SET IFUtoirat = '1/2026' WHERE IktFoszamID = ?"), {utoirattal});
    const qint64 eloirat = ugyEvben(16, 2025);
    const qint64 kesobbi = ugyEvben(1, 2026);
    // Nothing is written on the row of eloirat itself. Its refusal has to come from finding
    // another case that names it as predecessor.
    exec(str("UPDATE IktFoszam SET IFEloiratID = ? WHERE IktFoszamID = ?"), {eloirat, kesobbi});
    auto *w = nyit();
    ASSERT_NE(w, nullptr);

    // Not in the processing date's year.
    ASSERT_TRUE(all(kesobbi));
    EXPECT_FALSE(w->Szereles().ActAtvezetes->isVisible());
    w->Bongeszes().EvValasztas(2025);
    ASSERT_TRUE(all(utoirattal));
    EXPECT_TRUE(w->Szereles().ActAtvezetes->isVisible());
    EXPECT_TRUE(w->Szereles().ActAtvezetes->isEnabled());
    EXPECT_TRUE(w->popupMaster->actions().contains(w->Szereles().ActAtvezetes));

    EXPECT_EQ(futtat(w->Szereles().ActAtvezetes),
              QStringList{str("A kiválasztott főszámnak már van utóirata! Nem lehet átvezetni!")});
    ASSERT_TRUE(all(eloirat));
    EXPECT_EQ(futtat(w->Szereles().ActAtvezetes),
              QStringList{str("A kiválasztott főszám már tartozik egy másik főszámhoz előiratként, nem lehet "
                              "átvezetni!")});
    EXPECT_TRUE(evKerdesek.isEmpty());

    // Cancel of the year dialog stops in the window's year.
    ASSERT_TRUE(all(forras));
    EXPECT_TRUE(futtat(w->Szereles().ActAtvezetes).isEmpty());
    ASSERT_EQ(evKerdesek.size(), 1);
    EXPECT_EQ(evKerdesek[0], (std::pair{2026, str("Adja meg azt az évet, amibe szeretné átvezetni a főszámot!")}));
    EXPECT_EQ(w->WindowEv(), 2025);
    // Zero means that no transfer is under way; during one this holds the source's id until the
    // new case is saved or cancelled.
    EXPECT_EQ(w->Szereles().lap()->AtvezetesForras(), 0);

    // A closed year asks again; 2026 opens the new case.
    exec(str("INSERT INTO IktEvzaras (IktLezartEv) VALUES (2025)"));
    // The cancelled attempt left one question recorded, and without this the count below would be
    // 3 instead of 2.
    evKerdesek.clear();
    evek = {2025, 2026};
    // 2025 is now closed, so the first answer brings the message, which IDOK dismisses, and the
    // question is put again; the second answer, 2026, is accepted.
    EXPECT_EQ(futtat(w->Szereles().ActAtvezetes, {IDOK}), QStringList{str("A 2025 évre nem lehet iktatni !")});
    EXPECT_EQ(evKerdesek.size(), 2);
    EXPECT_EQ(w->WindowEv(), 2026);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
    EXPECT_EQ(w->Szereles().lap()->AtvezetesForras(), forras);
    EXPECT_EQ(mezo("IFEloirat").toString(), str("14/2025"));
    EXPECT_EQ(mezo("IFEloiratID").toLongLong(), forras);
    EXPECT_EQ(mezo("IFTargy").toString(), str("Régi ügy"));
    EXPECT_EQ(mezo("IFUgyfelID").toLongLong(), ugyfel);
    EXPECT_EQ(mezo("IFEv").toInt(), 2026);

    // Cancel of the new case leaves the source untouched and ends the transfer.
    vegrehajt(w->aCancelDS);
    EXPECT_EQ(w->Szereles().lap()->AtvezetesForras(), 0);
    EXPECT_TRUE(ertek(forras, "IFUtoirat").isNull());
    EXPECT_TRUE(ertek(forras, "IFUtoiratID").isNull());
    // The one case of 2026 is kesobbi from the start of the test; the cancelled new case was not
    // stored.
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktFoszam WHERE IFEv = 2026")).toInt(), 1);
}

TEST_P(SzerelesAblakTest, TheNewCaseOfATransferGivesTheSourceItsSuccessorWhenSaved)
{
    const qint64 forras = ugyEvben(14, 2025);
    auto *w = nyit();
    ASSERT_NE(w, nullptr);
    w->Bongeszes().EvValasztas(2025);
    ASSERT_TRUE(all(forras));
    evek = {2026};
    EXPECT_TRUE(futtat(w->Szereles().ActAtvezetes).isEmpty());
    ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
    ment();
    ASSERT_FALSE(w->quMaster->isEditing());
    // The new case is taken as the row with the highest id; the assertion after it stops the test
    // if the save added no row.
    const qint64 uj = one(str("SELECT MAX(IktFoszamID) FROM IktFoszam")).toLongLong();
    ASSERT_NE(uj, forras);
    // The number is read from the saved row instead of being assumed, and the source's successor
    // text is built from it: number 1 would give "1/2026".
    const int szam = ertek(uj, "IFFoszam").toInt();
    EXPECT_EQ(ertek(uj, "IFEv").toInt(), 2026);
    EXPECT_EQ(ertek(uj, "IFEloirat").toString(), str("14/2025"));
    EXPECT_EQ(ertek(uj, "IFEloiratID").toLongLong(), forras);
    EXPECT_EQ(ertek(forras, "IFUtoirat").toString(), str("%1/2026").arg(szam));
    EXPECT_EQ(ertek(forras, "IFUtoiratID").toLongLong(), uj);
    EXPECT_EQ(w->Szereles().lap()->AtvezetesForras(), 0);
    // Transferred once, the source is refused the next time.
    w->Bongeszes().EvValasztas(2025);
    ASSERT_TRUE(all(forras));
    EXPECT_EQ(futtat(w->Szereles().ActAtvezetes),
              QStringList{str("A kiválasztott főszámnak már van utóirata! Nem lehet átvezetni!")});
}

TEST_P(SzerelesAblakTest, AnOpenYearLinksThroughThePredecessorAndAClosedOneEditsOnlyTheSuccessor)
{
    const qint64 elozo = ugyEvben(14, 2025);
    const qint64 u = ugyEvben(3, 2026);
    // The open round must come first: the closing row inserted in the second round stays in the
    // database for the rest of the test.
    struct Eset {
        const char *name;
        bool zart;
    } esetek[] = {{"open", false}, {"closed", true}};
    auto *w = nyit();
    ASSERT_NE(w, nullptr);
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.name);
        if (e.zart) {
            exec(str("INSERT INTO IktEvzaras (IktLezartEv) VALUES (2026)"));
            // The closing was inserted directly into the table, so the window has to check the
            // year again before EvNyitott() can change.
            w->Bongeszes().EvNyitottEllenorzes();
        }
        ASSERT_TRUE(all(u));
        EXPECT_TRUE(chooseTab(w->pageMaster, w->TSSzereles));
            EXPECT_EQ(w->EvNyitott(), !e.zart);
        // The right to modify the case holds in both rounds; a closed year changes which fields
        // are enabled, not whether the edit can start.
        EXPECT_TRUE(w->Kapuzo().kapuk().ugyModosit);
        ugySzerkeszt();
        w->UpdateActions();
        EXPECT_EQ(w->TSSzereles->findChild<DBEdit *>(str("DBEEloirat"))->isEnabled(), !e.zart);
        EXPECT_EQ(w->Szereles().lap()->EgyebEloiratok()->isEnabled(), !e.zart);
        EXPECT_EQ(w->TSSzereles->findChild<DBEdit *>(str("DBEUtoirat"))->isEnabled(), e.zart);
        EXPECT_EQ(w->Szereles().lap()->ActEloirat->isEnabled(), !e.zart);
        EXPECT_EQ(w->Szereles().lap()->ActEgyebEloirat->isEnabled(), !e.zart);
        EXPECT_FALSE(w->Szereles().lap()->ActUtoirat->isEnabled());
        EXPECT_FALSE(w->Szereles().lap()->UtoiratGomb()->isEnabled());
        // A closed year's picker does nothing.
        valasztas = {{elozo, str("14/2025")}, {elozo, str("14/2025")}};
        ScriptedMessageBoxes boxes;
        // Called directly because a disabled QAction ignores trigger(); this way the methods' own
        // check of the year is tested.
        w->Szereles().lap()->EloiratValasztas();
        w->Szereles().lap()->EgyebEloiratHozzaadas();
        EXPECT_EQ(hivasok.size(), e.zart ? 0 : 2);
        // In the closed round the case already has the predecessor linked in the open one, since
        // that link survives the cancel. No box appears even so: the year stops the method before
        // it asks about replacing it.
        EXPECT_TRUE(boxes.shown().isEmpty());
        // Emptied so that the closed round is counted from zero.
        hivasok.clear();
        vegrehajt(w->aCancelDS);
    }
}

// TEST_P just defines parameterised bodies; they run once the suite is instantiated with its
// parameters, which is the purpose of this line.
KALVORA_DB_TEST_SUITE(SzerelesAblakTest);
