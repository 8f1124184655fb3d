// The recipients page of the registration window opened from the main window, on both engines:
// the duplicate refusal (a recipient deleted in this editing included), deleting the first of
// four and the positions after it, a cancelled new row giving its position back, a row added in
// this editing changed in place, posted rows locked and "not relevant" ones reopened, the kind
// label, address panel and hints, the write-back with the document's save (a failure shown with
// its code and the save rolled back), the page's enabling, and two windows' tables.

#include "FoszamosAblakTestSupport.h"

#include "platform/data/Dialect.h"
#include "platform/ui/DBGrid.h"
#include "registry/model/registration/CimzettekService.h"
#include "registry/ui/post/Levelkuldes.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestFields.h"
#include "tests/support/TestGrid.h"

#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyleOptionViewItem>
#include <QToolTip>

namespace {

using Sorok = QList<std::pair<int, QString>>;

} // namespace

// Fixture for the recipients page. SetUp stores one possible recipient of each of the four kinds
// and replaces the picker dialog with a queue of ids, so a test drives the page through its
// actions alone. The tests then compare two views: lathato() gives what the grid's dataset holds,
// tarolt() what the database holds. They differ between a recipient's own post and the document's
// save, and most checks are about that gap.
class CimzettekAblakTest : public foszamostest::FoszamosAblakTest {
protected:
    // The window shown as the program shows it at its start: the clerk types into what shows.
    TfrmFoszamosIktatas *nyit()
    {
        // This nyit() hides the base one, which creates the window. A null result is passed on, so
        // callers assert on it before using the window.
        TfrmFoszamosIktatas *w = FoszamosAblakTest::nyit();
        if (w)
            m_main->Show();
        return w;
    }
    void SetUp() override
    {
        FoszamosAblakTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it has to be
        // asked for here. Otherwise the inserts below would run without the set-up they depend on.
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(str("INSERT INTO SzeUgyfel (UgyfelNev) VALUES ('Kiss Anna')"));
        // The key is read back as the highest one, which holds because the row was inserted just
        // before. The same pattern is used for the other three kinds.
        ugyfel = one(str("SELECT MAX(UgyfelID) FROM SzeUgyfel")).toLongLong();
        exec(str("INSERT INTO JogiSzemely (Nev) VALUES ('Vízmű Zrt.')"));
        jogi = one(str("SELECT MAX(JogiSzemelyID) FROM JogiSzemely")).toLongLong();
        exec(str("INSERT INTO Dolgozo (DolgozoNev, Aktiv, TipusID) VALUES ('Adó Előadó', 1, 1)"));
        eloado = one(str("SELECT MAX(DolgozoID) FROM Dolgozo")).toLongLong();
        exec(str("INSERT INTO IktSzervEgyseg (SzervNev) VALUES ('Titkárság')"));
        szerv = one(str("SELECT MAX(SzervID) FROM IktSzervEgyseg")).toLongLong();
        // The hook is static and its lambda holds this fixture's pointer, so it must not outlive
        // the test; TearDown clears it. An empty queue answers IDCANCEL, so a test that forgets to
        // queue an id sees a cancelled pick and not a waiting dialog.
        FoszamCimzettekLap::CimzettValaszto = [this](QWidget *, int, CimzettFajta f, QVariant &v) {
            // Recorded before the queue is looked at, so a cancelled pick leaves its kind here
            // too.
            valasztott << f;
            if (valasztas.isEmpty())
                return IDCANCEL;
            v = valasztas.takeFirst();
            return IDOK;
        };
    }
    void TearDown() override
    {
        // Cleared before the base tears down, so nothing can call into a fixture that is going
        // away.
        FoszamCimzettekLap::CimzettValaszto = nullptr;
        FoszamosAblakTest::TearDown();
    }

    // The window on a case with one document, the document in edit.
    TfrmFoszamosIktatas *nyitIrattal()
    {
        // Both ids are kept in the fixture, since the tests query the stored rows by d later. A
        // null return means that the window did not open or the case or document could not be
        // selected.
        u = ugy(7, 2);
        d = irat(u, 1, false);
        auto *w = nyit();
        if (!w || !all(u) || !iratra(d))
            return nullptr;
        iratSzerkeszt();
        return w;
    }
    // "Új", the recipient chosen through the "..." menu's entry, "Ment"; the texts shown.
    QStringList hozzaad(QAction *menu, qint64 id)
    {
        // The messages of all three steps are gathered into one list, so an empty result means
        // that none of them showed anything. After a refused post the new row is still in edit,
        // and the caller has to cancel it before adding another.
        QStringList shown = futtat(m_form->CimzettekLap()->Actkapjakinsert);
        // Queued before the menu action runs, because the picker takes the id while that action is
        // running.
        valasztas << id;
        shown << futtat(menu);
        shown << futtat(m_form->CimzettekLap()->actKapjakPost);
        return shown;
    }
    // Position and name of each row in the page's dataset, in the dataset's own order. valueAt(i)
    // reads by index, so the current row, on which modify and delete act, is not moved. A closed
    // dataset gives an empty list.
    Sorok lathato()
    {
        Sorok l;
        Dataset *q = m_form->CimzettekLap()->qukapjak;
        for (int i = 0; q->isActive() && i < q->recordCount(); ++i)
            l << std::pair<int, QString>(q->fieldByName(str("IKPSorszam"))->valueAt(i).toInt(),
                                         q->fieldByName(str("Nev"))->valueAt(i).toString());
        return l;
    }
    // Position and name of the document's recipients as stored, read past the window. A recipient
    // row points to one of four tables, so coalesce takes the name from whichever join matched; a
    // row with none matched would come back with an empty name.
    Sorok tarolt(qint64 irat)
    {
        Sorok l;
        QSqlQuery q(conn());
        q.prepare(str("SELECT K.IKPSorszam, coalesce(U.UgyfelNev, J.Nev, D.DolgozoNev, S.SzervNev) "
                      "FROM Iktkapjak K LEFT JOIN SzeUgyfel U ON U.UgyfelID = K.IKPUgyfelID "
                      "LEFT JOIN JogiSzemely J ON J.JogiSzemelyID = K.IKPJogiSzemelyID "
                      "LEFT JOIN Dolgozo D ON D.DolgozoID = K.IktPeloadoID "
                      "LEFT JOIN IktSzervEgyseg S ON S.SzervID = K.IKPSzervezetiID "
                      "WHERE K.IktAlszamID = ? ORDER BY K.IKPSorszam"));
        q.addBindValue(irat);
        // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns
        // a value. After a failed query the loop finds no rows and the list is empty.
        EXPECT_TRUE(q.exec());
        while (q.next())
            l << std::pair<int, QString>(q.value(0).toInt(), q.value(1).toString());
        return l;
    }
    // Selects by position number, not by grid row. Modify and delete work on the current row, so
    // tests call this first, and again after a renumbering, when a number may mean another
    // recipient.
    bool allOn(int sorszam) { return chooseRowByKeys(m_form->CimzettekLap()->dbgKapjak, m_form->CimzettekLap()->qukapjak, str("IKPSorszam"), sorszam); }

    // The first four are set in SetUp; u and d stay 0 until nyitIrattal() or the test itself
    // creates the case and document.
    qint64 ugyfel = 0, jogi = 0, eloado = 0, szerv = 0, u = 0, d = 0;
    // Ids the picker will hand out, taken from the front, one for each pick.
    QVariantList valasztas;
    // The kinds the page asked the picker for, in order. It is never emptied during a test, so it
    // grows with each pick.
    QList<CimzettFajta> valasztott;
};

// Walks one recipient through refusal, save, deletion and a second refusal. The duplicate check
// has to cover rows already deleted from the grid as long as the document is not saved.
TEST_P(CimzettekAblakTest, TheSameRecipientTwiceIsRefusedAndADeletedOneStaysUntilTheSave)
{
    auto *w = nyitIrattal();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(hozzaad(w->CimzettekLap()->ActKapjakJogiSzemely, jogi).isEmpty());
    EXPECT_EQ(valasztott, QList<CimzettFajta>{CimzettFajta::JogiSzemely});
    EXPECT_EQ(w->CimzettekLap()->lbKapjakFajta->text(), str("Jogi Személy"));
    const QStringList duplikalt{str("A megadott adat már rögzítve lett!")};
    // Comparing the whole list also proves that the insert and the pick showed nothing: the
    // refusal is the single message of the three steps.
    EXPECT_EQ(hozzaad(w->CimzettekLap()->ActKapjakJogiSzemely, jogi), duplikalt);
    // Refused: the row stays in edit, the grid disabled.
    EXPECT_TRUE(w->CimzettekLap()->KapjakSzerkesztes());
    EXPECT_FALSE(w->CimzettekLap()->dbgKapjak->isEnabled());
    EXPECT_FALSE(w->CimzettekLap()->Actkapjakinsert->isEnabled());
    // Needed before the next insert, which is disabled while a recipient is in edit.
    futtat(w->CimzettekLap()->actKapjakCancel);
    EXPECT_TRUE(w->CimzettekLap()->dbgKapjak->isEnabled());
    // A row without a recipient is refused silently.
    futtat(w->CimzettekLap()->Actkapjakinsert);
    EXPECT_TRUE(futtat(w->CimzettekLap()->actKapjakPost).isEmpty());
    EXPECT_TRUE(w->CimzettekLap()->KapjakSzerkesztes());
    futtat(w->CimzettekLap()->actKapjakCancel);

    EXPECT_TRUE(futtat(w->aPostDetailDS).isEmpty());
    ASSERT_EQ(w->quDetail->state(), DatasetState::Browse);
    // One row only: the refused duplicate and the row without a recipient were both cancelled and
    // left nothing behind.
    EXPECT_EQ(tarolt(d), (Sorok{{1, str("Vízmű Zrt.")}}));

    // Deleted in this editing, then added again before the document's save: refused.
    iratSzerkeszt();
    ASSERT_TRUE(allOn(1));
    EXPECT_EQ(futtat(w->CimzettekLap()->actKapjakDelete, {IDYES}), QStringList{str("Törli a rekordot?")});
    // The grid is already empty here, yet the next add is refused, so the check cannot rest on the
    // visible rows alone.
    EXPECT_TRUE(lathato().isEmpty());
    EXPECT_EQ(hozzaad(w->CimzettekLap()->ActKapjakJogiSzemely, jogi), duplikalt);
    // Cancelled before the save, because the document's save posts a recipient that is still in
    // edit.
    futtat(w->CimzettekLap()->actKapjakCancel);
    // Saved: the deleted row goes.
    EXPECT_TRUE(futtat(w->aPostDetailDS).isEmpty());
    EXPECT_TRUE(tarolt(d).isEmpty());
}

// Follows the position numbers through a delete, a cancelled insert and the save. Positions must
// stay 1 to n without gaps, and the next new row takes n + 1.
TEST_P(CimzettekAblakTest, DeletingTheFirstOfFourRenumbersAndACancelledRowGivesItsPositionBack)
{
    auto *w = nyitIrattal();
    ASSERT_NE(w, nullptr);
    // Nothing to change or delete yet; no refresh while the document is edited.
    EXPECT_TRUE(w->CimzettekLap()->Actkapjakinsert->isEnabled());
    EXPECT_FALSE(w->CimzettekLap()->actKapjakModosit->isEnabled());
    EXPECT_FALSE(w->CimzettekLap()->actKapjakDelete->isEnabled());
    EXPECT_FALSE(w->CimzettekLap()->actKapjakPost->isEnabled());
    EXPECT_FALSE(w->CimzettekLap()->Actkapjakfrissites->isEnabled());
    // The outgoing letters are offered; internal mail has no windows yet.
    EXPECT_TRUE(w->CimzettekLap()->Actkimenolevelmegtekintese->isVisible());
    EXPECT_FALSE(w->CimzettekLap()->Actkimenolevelmegtekintese->isEnabled());
    EXPECT_FALSE(w->CimzettekLap()->ActBelsolevelezesmegtekintese->isVisible());
    EXPECT_FALSE(w->CimzettekLap()->ActBelsolevelezesmegtekintese_szervezet->isVisible());

    ASSERT_TRUE(hozzaad(w->CimzettekLap()->ActKapjakUgyfel, ugyfel).isEmpty());
    ASSERT_TRUE(hozzaad(w->CimzettekLap()->ActKapjakJogiSzemely, jogi).isEmpty());
    ASSERT_TRUE(hozzaad(w->CimzettekLap()->ActKapjakEloado, eloado).isEmpty());
    EXPECT_EQ(w->CimzettekLap()->lbKapjakFajta->text(), str("Előadó"));
    // isVisibleTo asks whether the panel would show if the tab did, so the answer does not depend
    // on which tab is in front.
    EXPECT_FALSE(w->CimzettekLap()->plKapjakCim->isVisibleTo(w->TSCimzettek));
    ASSERT_TRUE(hozzaad(w->CimzettekLap()->ActKapjakSzervezet, szerv).isEmpty());
    EXPECT_EQ(lathato(),
              (Sorok{{1, str("Kiss Anna")}, {2, str("Vízmű Zrt.")}, {3, str("Adó Előadó")}, {4, str("Titkárság")}}));

    ASSERT_TRUE(allOn(1));
    // Answering no still shows the question, but all four rows must remain.
    EXPECT_EQ(futtat(w->CimzettekLap()->actKapjakDelete, {IDNO}), QStringList{str("Törli a rekordot?")});
    EXPECT_EQ(lathato().size(), 4);
    futtat(w->CimzettekLap()->actKapjakDelete, {IDYES});
    // With position 1 gone the others move up by one: 2 becomes 1, 3 becomes 2 and 4 becomes 3.
    // The highest position is therefore 3.
    const Sorok harom{{1, str("Vízmű Zrt.")}, {2, str("Adó Előadó")}, {3, str("Titkárság")}};
    EXPECT_EQ(lathato(), harom);
    EXPECT_EQ(w->CimzettekLap()->KapjakMaxSorszam(), 3);

    // The next new one is 4; cancelled, the one after it is 4 again.
    futtat(w->CimzettekLap()->Actkapjakinsert);
    ASSERT_NE(w->CimzettekLap()->SzerkesztettCimzett(), nullptr);
    EXPECT_EQ(w->CimzettekLap()->SzerkesztettCimzett()->sorszam, 4);
    // Kept to compare with the row inserted after the cancel: the working key has to be given back
    // together with the position.
    const qint64 kulcs = w->CimzettekLap()->SzerkesztettCimzett()->kulcs;
    // A new row has no recipient yet, so there is no kind to name.
    EXPECT_FALSE(w->CimzettekLap()->lbKapjakFajta->isVisibleTo(w->TSCimzettek));
    futtat(w->CimzettekLap()->actKapjakCancel);
    futtat(w->CimzettekLap()->Actkapjakinsert);
    EXPECT_EQ(w->CimzettekLap()->SzerkesztettCimzett()->sorszam, 4);
    EXPECT_EQ(w->CimzettekLap()->SzerkesztettCimzett()->kulcs, kulcs);
    // The client deleted above is accepted again. That row had never been saved, unlike the
    // deleted one in the duplicate test, which was already stored.
    valasztas << ugyfel;
    futtat(w->CimzettekLap()->ActKapjakUgyfel);
    futtat(w->CimzettekLap()->actKapjakPost);

    EXPECT_TRUE(futtat(w->aPostDetailDS).isEmpty());
    ASSERT_EQ(w->quDetail->state(), DatasetState::Browse);
    const Sorok negy{{1, str("Vízmű Zrt.")}, {2, str("Adó Előadó")}, {3, str("Titkárság")}, {4, str("Kiss Anna")}};
    EXPECT_EQ(tarolt(d), negy);
    // The grid shows the stored rows with their keys.
    EXPECT_EQ(lathato(), negy);
    // The table name is put into the text because SQL parameters cannot stand for identifiers.
    // Joining on the key counts only working rows whose key exists in Iktkapjak, so 4 means that
    // each was matched to a stored row.
    EXPECT_EQ(
        one(str("SELECT COUNT(*) FROM %1 T JOIN Iktkapjak K ON K.IktKapjaID = T.IktKapjaID").arg(w->KapjakTabla()))
            .toInt(),
        4);
    // The reverse of the state during editing: with the document back in browse, refreshing is
    // allowed and adding is not.
    EXPECT_TRUE(w->CimzettekLap()->Actkapjakfrissites->isEnabled());
    EXPECT_FALSE(w->CimzettekLap()->Actkapjakinsert->isEnabled());

    // "Frissítés" reads what another workstation wrote meanwhile.
    exec(str("UPDATE Iktkapjak SET IKPAllapotID = 6 WHERE IKPUgyfelID = ?"), {ugyfel});
    futtat(w->CimzettekLap()->Actkapjakfrissites);
    ASSERT_TRUE(allOn(4));
    EXPECT_EQ(w->CimzettekLap()->qukapjak->fieldByName(str("Allapot"))->value().toString(), str("Nem illetékes"));
}

// Uses one recipient with an address and one without, so that moving between them shows the label,
// panel and hints both filled and emptied.
TEST_P(CimzettekAblakTest, TheKindLabelAddressPanelAndHintsFollowTheRow)
{
    // The settlement comes first, then the street and the site that refer to it. They are stored
    // before the window opens, so the address exists when the recipient is picked.
    exec(str("INSERT INTO CimTelepules (IrSzam, TelepulesNev) VALUES ('7400', 'Kaposvár')"));
    exec(str("INSERT INTO CimUtca (KozteruletNev, UtcaNev, TelepulesID) "
             "SELECT 'Fő', 'Fő utca', MAX(TelepulesID) FROM CimTelepules"));
    exec(str("INSERT INTO JSzTelephely (JogiSzemelyID, TelephelyNev, TelepulesID, UtcaID, Hazszam, Elsodleges) "
             "SELECT ?, 'Székhely', MAX(T.TelepulesID), (SELECT MAX(UtcaID) FROM CimUtca), '12/B', 1 "
             "FROM CimTelepules T"),
         {jogi});
    auto *w = nyitIrattal();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(hozzaad(w->CimzettekLap()->ActKapjakJogiSzemely, jogi).isEmpty());
    ASSERT_TRUE(hozzaad(w->CimzettekLap()->ActKapjakSzervezet, szerv).isEmpty());

    // Returns the hint of one cell without a mouse: finds the column by field name, then hands a
    // tooltip event straight to the grid's delegate. The row is the model's index from 0, so row 0
    // is position 1.
    const auto hint = [&](int row, const char *mezo) {
        int col = -1;
        for (int c = 0; c < w->CimzettekLap()->dbgKapjak->model()->columnCount(); ++c)
            if (Field *f = w->CimzettekLap()->dbgKapjak->columnField(c);
                f && f->fieldName().compare(str(mezo), Qt::CaseInsensitive) == 0)
                col = c;
        // Reported with the field's name, since a missing column leaves -1 and the index made from
        // it is invalid.
        EXPECT_GE(col, 0) << mezo;
        const QModelIndex index = w->CimzettekLap()->dbgKapjak->model()->index(row, col);
        QHelpEvent e(QEvent::ToolTip, QPoint(1, 1), QPoint(1, 1));
        QStyleOptionViewItem opt;
        // The tooltip is shared by the whole application, so the previous cell's hint is dismissed
        // before the next is asked for.
        QToolTip::hideText();
        w->CimzettekLap()->dbgKapjak->itemDelegate()->helpEvent(&e, w->CimzettekLap()->dbgKapjak, opt, index);
        return QToolTip::text();
    };
    EXPECT_EQ(hint(0, "IKPSorszam"), str("Jogi Személy"));
    // The name's hint adds the address: postal code 7400, settlement, street and house number, in
    // that order. The position's hint gives the kind instead.
    EXPECT_EQ(hint(0, "Nev"), str("Vízmű Zrt., 7400 Kaposvár Fő utca 12/B"));
    EXPECT_EQ(hint(1, "IKPSorszam"), str("Szervezeti egység"));

    ASSERT_TRUE(allOn(1));
    EXPECT_EQ(w->CimzettekLap()->lbKapjakFajta->text(), str("Jogi Személy"));
    EXPECT_EQ(w->CimzettekLap()->edKapjakNev->text(), str("Vízmű Zrt."));
    EXPECT_TRUE(w->CimzettekLap()->plKapjakCim->isVisibleTo(w->TSCimzettek));
    EXPECT_EQ(w->CimzettekLap()->edKapjakTelepules->text(), str("Kaposvár"));
    EXPECT_EQ(w->CimzettekLap()->edKapjakUtca->text(), str("Fő utca"));
    ASSERT_TRUE(allOn(2));
    EXPECT_EQ(w->CimzettekLap()->lbKapjakFajta->text(), str("Szervezeti egység"));
    EXPECT_FALSE(w->CimzettekLap()->plKapjakCim->isVisibleTo(w->TSCimzettek));
    // The field must be emptied as well as hidden, or the previous row's settlement would remain
    // in it.
    EXPECT_TRUE(w->CimzettekLap()->edKapjakTelepules->text().isEmpty());
}

// A row not yet saved is modified twice, first cancelled and then posted. Modifying must reuse the
// row's position and key, while only a new row may take the next ones.
TEST_P(CimzettekAblakTest, ModifyingARowAddedInThisEditingKeepsItsPlaceAndLosesNothingOnCancel)
{
    auto *w = nyitIrattal();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(hozzaad(w->CimzettekLap()->ActKapjakUgyfel, ugyfel).isEmpty());
    ASSERT_TRUE(hozzaad(w->CimzettekLap()->ActKapjakJogiSzemely, jogi).isEmpty());
    ASSERT_TRUE(allOn(1));
    // Cancelled: the row stays as it was.
    futtat(w->CimzettekLap()->actKapjakModosit);
    ASSERT_TRUE(w->CimzettekLap()->KapjakSzerkesztes());
    futtat(w->CimzettekLap()->actKapjakCancel);
    EXPECT_EQ(lathato(), (Sorok{{1, str("Kiss Anna")}, {2, str("Vízmű Zrt.")}}));
    // Both stay at 2. Cancelling a modification must not give numbers back as cancelling a new row
    // does, or the next insert would take 2 again.
    EXPECT_EQ(w->CimzettekLap()->KapjakMaxSorszam(), 2);
    EXPECT_EQ(w->CimzettekLap()->KapjakMaxKulcs(), 2);

    // Changed to an officer: the same position and key, and the next new row takes 3.
    ASSERT_TRUE(allOn(1));
    futtat(w->CimzettekLap()->actKapjakModosit);
    EXPECT_EQ(w->CimzettekLap()->SzerkesztettCimzett()->sorszam, 1);
    EXPECT_EQ(w->CimzettekLap()->SzerkesztettCimzett()->kulcs, 1);
    // The new pick is of another kind, so the client's reference has to give way to the officer's
    // within the same row.
    valasztas << eloado;
    futtat(w->CimzettekLap()->ActKapjakEloado);
    futtat(w->CimzettekLap()->actKapjakPost);
    EXPECT_EQ(lathato(), (Sorok{{1, str("Adó Előadó")}, {2, str("Vízmű Zrt.")}}));
    // Inserted only to read the numbers it gets: 1 and 2 are in use, so both are 3. It is
    // cancelled so that the save does not post it.
    futtat(w->CimzettekLap()->Actkapjakinsert);
    EXPECT_EQ(w->CimzettekLap()->SzerkesztettCimzett()->sorszam, 3);
    EXPECT_EQ(w->CimzettekLap()->SzerkesztettCimzett()->kulcs, 3);
    futtat(w->CimzettekLap()->actKapjakCancel);
    EXPECT_TRUE(futtat(w->aPostDetailDS).isEmpty());
    EXPECT_EQ(tarolt(d), (Sorok{{1, str("Adó Előadó")}, {2, str("Vízmű Zrt.")}}));
}

// State 3 locks a row while state 6 can be edited again. The rows are stored directly with these
// states before the window opens, so nyitIrattal() does not fit here.
TEST_P(CimzettekAblakTest, PostedRowsAreLockedAndANotRelevantOneReturnsToRecorded)
{
    u = ugy(7, 2);
    d = irat(u, 1, false);
    exec(str("INSERT INTO Iktkapjak (IktAlszamID, IKPSorszam, IKPUgyfelID, IKPAllapotID) VALUES (?, 1, ?, 3)"),
         {d, ugyfel});
    exec(str("INSERT INTO Iktkapjak (IktAlszamID, IKPSorszam, IktPeloadoID, IKPAllapotID) VALUES (?, 2, ?, 6)"),
         {d, eloado});
    auto *w = nyit();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(all(u));
    ASSERT_TRUE(iratra(d));
    EXPECT_EQ(lathato(), (Sorok{{1, str("Kiss Anna")}, {2, str("Adó Előadó")}}));
    iratSzerkeszt();

    ASSERT_TRUE(allOn(1));
    EXPECT_FALSE(w->CimzettekLap()->actKapjakModosit->isEnabled());
    EXPECT_FALSE(w->CimzettekLap()->actKapjakDelete->isEnabled());
    // The empty list shows that not even the question appeared, so the prepared yes was never
    // used.
    EXPECT_TRUE(futtat(w->CimzettekLap()->actKapjakDelete, {IDYES}).isEmpty());
    EXPECT_EQ(lathato().size(), 2);

    ASSERT_TRUE(allOn(2));
    EXPECT_TRUE(w->CimzettekLap()->actKapjakModosit->isEnabled());
    EXPECT_TRUE(w->CimzettekLap()->actKapjakDelete->isEnabled());
    futtat(w->CimzettekLap()->actKapjakModosit);
    ASSERT_NE(w->CimzettekLap()->SzerkesztettCimzett(), nullptr);
    // The state goes from 6 to 1 as soon as editing begins, with no new pick needed, and the
    // position is kept.
    EXPECT_EQ(w->CimzettekLap()->SzerkesztettCimzett()->allapot, 1);
    EXPECT_EQ(w->CimzettekLap()->SzerkesztettCimzett()->allapotNev, str("Rögzített"));
    EXPECT_EQ(w->CimzettekLap()->SzerkesztettCimzett()->sorszam, 2);
    // Saved with the recipient still in edit: it is posted first.
    EXPECT_TRUE(futtat(w->aPostDetailDS).isEmpty());
    EXPECT_FALSE(w->CimzettekLap()->KapjakSzerkesztes());
    EXPECT_EQ(one(str("SELECT IKPAllapotID FROM Iktkapjak WHERE IktPeloadoID = ?"), {eloado}).toInt(), 1);
    // The locked row keeps state 3, so saving the document does not reset recipients that were not
    // edited.
    EXPECT_EQ(one(str("SELECT IKPAllapotID FROM Iktkapjak WHERE IKPUgyfelID = ?"), {ugyfel}).toInt(), 3);
}

// "Feladójegyzék" of a posted client recipient shows its dispatch-book entry in the outgoing
// letters as a read-only picker.
TEST_P(CimzettekAblakTest, FeladojegyzekShowsTheRecipientsEntryInTheOutgoingLetters)
{
    u = ugy(7, 2);
    d = irat(u, 1, false);
    exec(str("INSERT INTO Iktkapjak (IktAlszamID, IKPSorszam, IKPUgyfelID, IKPAllapotID, IKPFeladoKonyvbe) "
             "VALUES (?, 1, ?, 3, 1)"),
         {d, ugyfel});
    const qint64 kapja = one(str("SELECT MAX(IktKapjaID) FROM Iktkapjak")).toLongLong();
    for (const char *konyv : {"Posta 1", "Posta 2"})
        exec(str("INSERT INTO Iktfeladokonyvek (Megnevezes, Megnyitasdatuma, Sorszam, FLEv, Aktiv) "
                 "VALUES (?, '2026-01-02', 1, 2026, 1)"),
             {str(konyv)});
    // The highest key belongs to the second book, so both entries go into "Posta 2". A window that
    // merely opened on its first book would show "Posta 1".
    const qint64 konyv = one(str("SELECT MAX(FeladokonyvID) FROM Iktfeladokonyvek")).toLongLong();
    // The first entry is tied to no recipient (key 0) and stands before the wanted one, so resting
    // on the first row would give the wrong name.
    for (const auto &[nev, id] : {std::pair{"Más címzett", qint64(0)}, std::pair{"Kiss Anna", kapja}})
        exec(str("INSERT INTO IktFeladokonyvtetelek (FeladokonyvID, FLCimzettNev, FLTelepules, FLIranyitoszam, "
                 "FLUtcanev, FLHazszam, IktKapjaID, FLElkuldve, FLEv) VALUES (?, ?, 'Eger', '3300', 'Fő utca', '1', "
                 "?, 1, 2026)"),
             {konyv, str(nev), id});
    auto *w = nyit();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(all(u));
    ASSERT_TRUE(iratra(d));
    ASSERT_TRUE(allOn(1));
    ASSERT_TRUE(w->CimzettekLap()->Actkimenolevelmegtekintese->isVisible());
    ASSERT_TRUE(w->CimzettekLap()->Actkimenolevelmegtekintese->isEnabled());
    QString nev, konyvNev;
    bool csakOlvas = false;
    // Registered before the action runs, because the modal window holds up the caller until it
    // closes. The values are copied into locals to be checked after that, and actOK closes the
    // window.
    whenModalShown<TfrmLevelkuldes>([&](TfrmLevelkuldes &f) {
        nev = f.quDetail->fieldByName(str("FLCimzettNev"))->asString();
        konyvNev = f.quMaster->fieldByName(str("Megnevezes"))->asString();
        csakOlvas = !f.CanModifyDetail() && !f.CanInsertDetail();
        f.actOK->trigger();
    });
    futtat(w->CimzettekLap()->Actkimenolevelmegtekintese);
    EXPECT_EQ(nev, str("Kiss Anna"));
    EXPECT_EQ(konyvNev, str("Posta 2"));
    EXPECT_TRUE(csakOlvas);
}

// Makes the write-back fail on a foreign key, then repairs the list and saves again. Document and
// recipients must be stored together or not at all, and the clerk's work must survive the failure.
TEST_P(CimzettekAblakTest, AFailedWriteBackShowsItsCodeAndTheSaveIsRolledBack)
{
    auto *w = nyitIrattal();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(hozzaad(w->CimzettekLap()->ActKapjakSzervezet, szerv).isEmpty());
    // The unit goes before the document is saved; a recipient still in edit is posted with it.
    exec(str("DELETE FROM IktSzervEgyseg WHERE SzervID = ?"), {szerv});
    futtat(w->CimzettekLap()->Actkapjakinsert);
    valasztas << jogi;
    futtat(w->CimzettekLap()->ActKapjakJogiSzemely);
    // Gives the document a change of its own, so that the rollback can be seen: the stored subject
    // must still be "Kérelem" afterwards.
    ASSERT_TRUE(enterField(w->quDetail, str("IATargy"), str("Megváltozott")));
    EXPECT_EQ(futtat(w->aPostDetailDS),
              QStringList{str("Hiba történt az adatbázis kezelésben!\r Hibakód : %1").arg(DbError::ForeignKey)});
    EXPECT_EQ(w->quDetail->state(), DatasetState::Edit);
    EXPECT_EQ(one(str("SELECT IATargy FROM IktAlszam WHERE IktAlszamID = ?"), {d}).toString(), str("Kérelem"));
    // The other recipient was valid, but it must not be stored either.
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM Iktkapjak")).toInt(), 0);
    // Nothing is lost: the recipient in edit is still in edit, the saved one still listed.
    EXPECT_TRUE(w->CimzettekLap()->KapjakSzerkesztes());
    EXPECT_EQ(lathato(), (Sorok{{1, str("Titkárság")}}));

    // Without the vanished unit the save goes through, the edited recipient with it.
    futtat(w->CimzettekLap()->actKapjakPost);
    ASSERT_TRUE(allOn(1));
    futtat(w->CimzettekLap()->actKapjakDelete, {IDYES});
    EXPECT_TRUE(futtat(w->aPostDetailDS).isEmpty());
    EXPECT_EQ(w->quDetail->state(), DatasetState::Browse);
    EXPECT_EQ(tarolt(d), (Sorok{{1, str("Vízmű Zrt.")}}));
    EXPECT_FALSE(w->CimzettekLap()->KapjakSzerkesztes());
}

// Two windows stand on two documents of the same case, one with an unsaved recipient and the other
// with a stored one. Each window has its own working table, so neither list may show up in the
// other.
TEST_P(CimzettekAblakTest, TwoWindowsNeverSeeEachOthersWorkingRows)
{
    auto *w = nyitIrattal();
    ASSERT_NE(w, nullptr);
    const qint64 masikIrat = irat(u, 2, false);
    // Stored directly before the second window opens, so that window loads it as an existing
    // recipient.
    exec(str("INSERT INTO Iktkapjak (IktAlszamID, IKPSorszam, IktPeloadoID) VALUES (?, 1, ?)"), {masikIrat, eloado});
    ASSERT_TRUE(hozzaad(w->CimzettekLap()->ActKapjakUgyfel, ugyfel).isEmpty());

    auto *masik = ShowFoszamosIktatasFrm(m_main.get(), m_admin, false);
    ASSERT_NE(masik, nullptr);
    ASSERT_NE(masik, w);
    EXPECT_NE(masik->KapjakTabla(), w->KapjakTabla());
    // The case is chosen before the document, since the document list depends on the selected
    // case.
    ASSERT_TRUE(chooseRowByKeys(masik->dbgMaster, masik->quMaster, str("IktFoszamID"), u));
    ASSERT_TRUE(chooseRowByKeys(masik->dbgDetail, masik->quDetail, str("IktAlszamID"), masikIrat));
    // Takes the window as a parameter, because lathato() reads only the fixture's own m_form.
    const auto sorai = [](TfrmFoszamosIktatas *f) {
        QStringList l;
        for (int i = 0; i < f->CimzettekLap()->qukapjak->recordCount(); ++i)
            l << f->CimzettekLap()->qukapjak->fieldByName(str("Nev"))->valueAt(i).toString();
        return l;
    };
    EXPECT_EQ(sorai(masik), QStringList{str("Adó Előadó")});
    EXPECT_EQ(sorai(w), QStringList{str("Kiss Anna")});

    // The first window's save writes only its own document's rows.
    EXPECT_TRUE(futtat(w->aPostDetailDS).isEmpty());
    EXPECT_EQ(tarolt(d), (Sorok{{1, str("Kiss Anna")}}));
    EXPECT_EQ(tarolt(masikIrat), (Sorok{{1, str("Adó Előadó")}}));
    // The second window's working rows must also be unchanged after the first one has saved.
    EXPECT_EQ(sorai(masik), QStringList{str("Adó Előadó")});
    masik->close();
}

// TEST_P bodies are only patterns; without an instantiation of the suite none of them would run.
KALVORA_DB_TEST_SUITE(CimzettekAblakTest);
