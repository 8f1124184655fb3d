// The client window: new-client defaults, the ordered checks before saving, the steps in the
// save's transaction and its rollback, the TAJ rules per program type, the accent-insensitive
// filters and the pickers.

#include "UgyfelTestSupport.h"

#include "common/ui/base/Wait.h"
#include "common/ui/clients/UgyfelCim.h"
#include "common/model/clients/UgyfelDM.h"
#include "common/model/clients/UgyfelRoutines.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/DBControls.h"
#include "tests/support/TestFields.h"
#include "platform/ui/DBGrid.h"
#include "tests/support/TestGrid.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestEvents.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

using namespace admintest;
using namespace ugyfeltest;

// The fixture works the window as a clerk does: open() sets the program type and creates it,
// beir() enters values through the controls, and post() triggers the save and returns the messages
// that appeared. By default the address page is a TestCimOldal, whose addresses a test sets
// directly through page().
class UgyfelWindowTest : public UgyfelTest {
protected:
    FormPtr<TfrmUgyfel> open(int type = 14)
    {
        // The program type goes in before the window is created, so that the window is built for
        // that type from the start.
        programIdentity().ProgramType = type;
        return openForm(CreateForm<TfrmUgyfel>(nullptr, m_admin, 0, FormStyleMDIChild));
    }
    Field *field(TfrmUgyfel *w, const char *name) { return w->quMaster->fieldByName(QString::fromLatin1(name)); }
    // Gives a field its value as the clerk does, by its control.
    static void beir(TfrmUgyfel *w, const char *name, const QVariant &v)
    {
        // A failed assertion returns from this helper and not from the test, so the field name is
        // added to show which entry went wrong.
        ASSERT_TRUE(enterField(w->quMaster, QString::fromLatin1(name), v)) << name;
    }
    // A new client with the required fields.
    void fill(TfrmUgyfel *w, const QString &vez, const QString &uto, const QDate &szulido = QDate(1990, 4, 5),
              const QString &anyjaVez = QString(), const QString &anyjaUto = QString())
    {
        beir(w, "vez_nev", vez);
        beir(w, "uto_nev", uto);
        beir(w, "szulido", szulido);
        // Without this the TAJ number would be a required field in program types 13 and 14, and
        // tests about other things would have to supply one.
        beir(w, "NincsTAJ", true);
        // The mother's two names go in together; a given name passed without a family name is
        // ignored.
        if (!anyjaVez.isEmpty()) {
            beir(w, "AnyjaVezNev", anyjaVez);
            beir(w, "AnyjaUtoNev", anyjaUto);
        }
    }
    // The last page belongs to the window created last. It is null when no test page was made, as
    // in the tests that use the window's own address frame.
    TestCimOldal *page() { return pages.isEmpty() ? nullptr : pages.last(); }
    QStringList post(TfrmUgyfel *w, QList<int> answers = {})
    {
        // The answers are in place before the save starts, because a question appears in the
        // middle of it and would otherwise wait for a click. An empty list suits saves that should
        // ask nothing.
        ScriptedMessageBoxes boxes(answers);
        // Triggering a disabled action does nothing in Qt, so the enabled state is refreshed
        // first. A stale state would look like a save that passed without a message.
        w->UpdateActions();
        w->aPostDS->trigger();
        return texts(boxes);
    }
    static void run(TfrmUgyfel *w, QAction *action)
    {
        // As in post(), a stale disabled state would swallow the trigger silently.
        w->UpdateActions();
        action->trigger();
    }
    void insertNew(TfrmUgyfel *w) { run(w, w->aInsertDS); }
    // A client recorded in the window as the clerk records one (a representative by default); its
    // key.
    int addInWindow(TfrmUgyfel *w, const QString &vez, const QString &uto, bool aktiv, const QVariant &kepviselo = {},
                    const QString &tipus = QStringLiteral("K"))
    {
        insertNew(w);
        fill(w, vez, uto);
        // The status goes in before the representative because, by the legal-status table, the
        // representative's field goes with status "L".
        beir(w, "TipusID", tipus);
        if (kepviselo.isValid())
            beir(w, "KepviseloID", kepviselo);
        if (!aktiv) {
            // Inactivity comes first, then its reason. The "K" below is a reason for ending, shown
            // as "Elköltözés", and has nothing to do with the legal status "K".
            beir(w, "aktiv", false);
            beir(w, "MegszunesJogcim", QStringLiteral("K"));
        }
        // One address, already primary, gets past both address checks without a message.
        page()->cimek = {{1, true}};
        // This function returns a value, and the fatal assertions of GoogleTest need a void
        // function, so failures here are recorded and the run continues.
        EXPECT_TRUE(post(w).isEmpty()) << vez.toStdString();
        EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
        // An inactive client leaves the list of active ones: its key is read from the table.
        return value(QStringLiteral("SELECT UgyfelID FROM SzeUgyfel WHERE vez_nev = ? AND uto_nev = ?"), {vez, uto})
            .toInt();
    }
    void editCurrent(TfrmUgyfel *w) { run(w, w->aEditDS); }
};

using UgyfelOnBothEnginesTest = UgyfelWindowTest;

// The address checks are met one after another on the same unsaved client: each refusal leaves the
// window in Insert with the typed values, so the next attempt needs nothing but a different set of
// addresses.
TEST_P(UgyfelOnBothEnginesTest, NewClientDefaultsAndTheAddressChecks)
{
    const int telepules = addTelepules(QStringLiteral("Szeged"), QStringLiteral("6720"), QVariant());
    const int magyar = addAllampolgarsag(QStringLiteral("magyar"));
    {
        // This scope closes the window after the save. The birth place found by the second window
        // must therefore come from somewhere that outlives the first.
        auto w = open();
        insertNew(w.get());
        ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
        EXPECT_EQ(field(w.get(), "neme")->asString(), QStringLiteral("1"));
        EXPECT_TRUE(field(w.get(), "aktiv")->asBoolean());
        // The nationality row stored above has to be picked up as the default, by key.
        EXPECT_EQ(field(w.get(), "allampolgarsagid")->asInteger(), magyar);
        EXPECT_EQ(field(w.get(), "TipusID")->asString(), QStringLiteral("J"));
        fill(w.get(), QStringLiteral("Kovács"), QStringLiteral("Anna"));
        beir(w.get(), "szulhely", telepules);

        // No address: refused, the address page shown.
        EXPECT_EQ(post(w.get()),
                  QStringList{QStringLiteral("Az ügyfélnek nincs címe. Legalább egy címet kötlező megadni!")});
        EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
        EXPECT_EQ(w->pageMaster->currentWidget(), w->tsCim);
        // Two, none primary: refused.
        page()->cimek = {{1, false}, {2, false}};
        // With two addresses and no primary one there is no telling which is meant, so the choice
        // is left to the clerk, unlike in the single-address case below.
        EXPECT_EQ(post(w.get()),
                  QStringList{QStringLiteral(
                      "Az ügyfélnek nincs alapértelmezett címe. Alapértelmezett címet kötlező megadni!")});
        EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
        // One: it becomes primary and the client is saved with it.
        page()->cimek = {{1, false}};
        // The address goes in as not primary, yet one primary row is expected in the table below:
        // the save itself sets the mark.
        EXPECT_TRUE(post(w.get()).isEmpty());
        EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfel")), 1);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelCim WHERE Elsodleges = 1")), 1);
        EXPECT_EQ(value(QStringLiteral("SELECT UgyfelNev FROM SzeUgyfel")).toString(), QStringLiteral("Kovács Anna"));
        // A birth on 5 April 1990 gives 5 April 2008. The test entered no majority date.
        EXPECT_EQ(Dialect::of(conn()).dateFromSql(value(QStringLiteral("SELECT NagykoruvaValas FROM SzeUgyfel"))),
                  QDate(2008, 4, 5))
            << "the date of majority follows the birth date";
    }
    // The birth place last saved is the next new client's.
    auto w = open();
    insertNew(w.get());
    // Nothing has been typed into this new client yet, so the value can come from the defaults
    // alone.
    EXPECT_EQ(field(w.get(), "szulhely")->asInteger(), telepules);
}

// The checks are graded. A full match of name, birth date and mother's name blocks the save, and a
// match of the name alone asks. A representative who is himself represented blocks, and an
// inactive one asks. After a refusal or a No the client stays in Insert, so the same entry can be
// corrected or sent again.
TEST_P(UgyfelOnBothEnginesTest, DuplicatesAndRepresentatives)
{
    const int meglevo = addUgyfel(QStringLiteral("Kovács"), QStringLiteral("Anna"), QDate(1990, 4, 5),
                                  QStringLiteral("Nagy Éva"));
    addCim(meglevo, 1, true);
    auto w = open();
    insertNew(w.get());
    // The stored mother's name is the single text "Nagy Éva", while the window takes it in two
    // parts. The two have to be joined before the comparison can match.
    fill(w.get(), QStringLiteral("Kovács"), QStringLiteral("Anna"), QDate(1990, 4, 5), QStringLiteral("Nagy"),
         QStringLiteral("Éva"));
    page()->cimek = {{1, true}};
    EXPECT_EQ(post(w.get()), QStringList{QStringLiteral("A megadott adat már rögzítve lett!")});
    EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);

    // The same name only: asked on insert; No stops, Yes saves.
    beir(w.get(), "szulido", QDate(1991, 1, 1));
    // The changed birth date ends the full match and the name still matches, so the refusal turns
    // into a question.
    EXPECT_EQ(post(w.get(), {IDNO}), QStringList{QStringLiteral("Már létezik ilyen nevű ügyfél. Folytatja?")});
    EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
    EXPECT_EQ(post(w.get(), {IDYES}), QStringList{QStringLiteral("Már létezik ilyen nevű ügyfél. Folytatja?")});
    EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
    // The client set up beforehand and the one just confirmed make two; the No in between must not
    // have stored a row.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfel")), 2);
    // No question on edit.
    editCurrent(w.get());
    beir(w.get(), "megjegyzes", QStringLiteral("x"));
    // The client still shares its name with the first one, so the silence here comes from editing
    // and not from a missing match.
    EXPECT_TRUE(post(w.get()).isEmpty());

    // A representative who has one is refused; an inactive one asks. The representatives are
    // recorded in the same window, so its representative list has to show them.
    const int nagyszulo = addInWindow(w.get(), QStringLiteral("Öreg"), QStringLiteral("Ottó"), true);
    // This one has status "L" and the previous client as representative, which makes it the person
    // who may not represent anyone else.
    const int kepviselt = addInWindow(w.get(), QStringLiteral("Kép"), QStringLiteral("Viselt"), true, nagyszulo,
                                      QStringLiteral("L"));
    const int inaktiv = addInWindow(w.get(), QStringLiteral("Alvó"), QStringLiteral("Aladár"), false);
    insertNew(w.get());
    fill(w.get(), QStringLiteral("Kis"), QStringLiteral("Gyerek"));
    beir(w.get(), "TipusID", QStringLiteral("L"));
    page()->cimek = {{1, true}};
    beir(w.get(), "KepviseloID", kepviselt);
    // The refusal offers no choice, so no answer is scripted.
    EXPECT_EQ(post(w.get()),
              QStringList{QStringLiteral("Képviselőnek nem adhat meg olyan személyt akinek már van képviselője!")});
    EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
    beir(w.get(), "KepviseloID", inaktiv);
    // Just the representative was replaced since the refusal; the rest of the entry is still there
    // to be saved.
    EXPECT_EQ(post(w.get(), {IDNO}),
              QStringList{QStringLiteral("A kiválasztott képviselő nem aktív. Folytatja a mentést?")});
    EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
    EXPECT_EQ(post(w.get(), {IDYES}),
              QStringList{QStringLiteral("A kiválasztott képviselő nem aktív. Folytatja a mentést?")});
    // After No and then Yes exactly one client may refer to the inactive representative.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfel WHERE KepviseloID = ?"), {inaktiv}), 1);
}

// One save touches the client, its household membership, its qualifications and its addresses, and
// all of it has to happen or none. The same entry is therefore posted twice, first with a failing
// address step and then without, and the tables are read after both.
TEST_P(UgyfelOnBothEnginesTest, AnInactiveClientLeavesItsHouseholdAndAFailedSaveRollsAllBack)
{
    // The client starts with a representative, an address and a household, so that each thing the
    // save should remove is there to be removed.
    const int kepviselo = addUgyfel(QStringLiteral("Szülő"), QStringLiteral("Sára"), {}, {}, true, QStringLiteral("K"));
    const int ugyfel = addUgyfel(QStringLiteral("Beteg"), QStringLiteral("Béla"), QDate(1950, 1, 1), {}, true,
                                 QStringLiteral("L"), kepviselo);
    addCim(ugyfel, 1, true);
    const int haztartas = insert(QStringLiteral("SzeHaztartas"), {QStringLiteral("Aktiv")}, {1},
                                 QStringLiteral("HaztartasID"));
    exec(QStringLiteral("INSERT INTO SzeTag (HaztartasID, TagID, Datum) VALUES (?, ?, ?)"),
         {haztartas, ugyfel, Dialect::of(conn()).dateToSql(QDate(2020, 1, 1))});
    const int szak = insert(QStringLiteral("SzeSzakkepzettseg"), {QStringLiteral("Megnevezes")},
                            {QStringLiteral("Ács")}, QStringLiteral("ID"));

    auto w = open();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("UgyfelID"), ugyfel));
    editCurrent(w.get());
    ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
    // The exemption keeps the required TAJ number from stopping the save before it reaches the
    // steps under test.
    beir(w.get(), "NincsTAJ", true);
    beir(w.get(), "aktiv", false);
    beir(w.get(), "MegszunesJogcim", QStringLiteral("H"));
    beir(w.get(), "InaktivDatum", QDate(2025, 3, 10));
    // The qualification goes straight into the window's work table, which is stored when the
    // client is saved.
    w->tsVegzettseg->tabla()->add(szak);

    // The address copy fails: nothing of the save stays, the window keeps what was typed.
    page()->failWriteBack = true;
    const QStringList shown = post(w.get());
    // One message has to report the failure; its wording is left open.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(w->quMaster->state(), DatasetState::Edit);
    EXPECT_FALSE(field(w.get(), "aktiv")->asBoolean());
    EXPECT_EQ(field(w.get(), "MegszunesJogcim")->asString(), QStringLiteral("H"));
    EXPECT_EQ(w->tsVegzettseg->tabla()->ids(), QList<int>{szak}) << "the typed qualifications stay";
    // These counts are the state before the save: still active, still in the household, no
    // qualification stored. A step that escaped the rollback would change one of them.
    EXPECT_EQ(count(QStringLiteral("SELECT aktiv FROM SzeUgyfel WHERE UgyfelID = ?"), {ugyfel}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeTag WHERE TagID = ?"), {ugyfel}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelSzakkepzettseg")), 0);

    // Saved: inactive, no representative, out of its household, the qualification stored.
    page()->failWriteBack = false;
    // Nothing is typed again. What gets stored now is what the window kept after the failure, so
    // this also checks that the kept values can still be saved.
    EXPECT_TRUE(post(w.get()).isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT aktiv FROM SzeUgyfel WHERE UgyfelID = ?"), {ugyfel}), 0);
    EXPECT_TRUE(value(QStringLiteral("SELECT KepviseloID FROM SzeUgyfel WHERE UgyfelID = ?"), {ugyfel}).isNull());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeTag WHERE TagID = ?"), {ugyfel}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelSzakkepzettseg WHERE UgyfelID = ?"), {ugyfel}), 1);
}

// The alias gives these tests a suite name of their own, so they can be instantiated separately
// from the other tests on the same fixture. The address-frame test further down uses this name too
// and belongs to this suite.
KALVORA_DB_TEST_SUITE(UgyfelOnBothEnginesTest);

// For each program type the requirement is checked with no exemption and then with each of the two
// alone.
TEST_P(UgyfelWindowTest, TajRulesPerProgramTypeAndDigitsOnly)
{
    for (int type : {13, 14, 15}) {
        SCOPED_TRACE(type);
        auto w = open(type);
        insertNew(w.get());
        ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
        beir(w.get(), "NincsTAJ", false);
        // Types 13 and 14 require the number and 15 does not, the same rule as in TajKotelezo().
        EXPECT_EQ(field(w.get(), "tajszam")->isRequired(), type != 15);
        beir(w.get(), "TAJNemKell", true);
        EXPECT_FALSE(field(w.get(), "tajszam")->isRequired());
        // The first exemption is taken back before the second is set, otherwise the first could
        // hide a failure of the second.
        beir(w.get(), "TAJNemKell", false);
        beir(w.get(), "NincsTAJ", true);
        EXPECT_FALSE(field(w.get(), "tajszam")->isRequired());
        // The question is whether the control itself was hidden. isVisible() would also be false
        // when its page or window is not showing.
        EXPECT_EQ(w->SzemelyiLap()->dtpNagykoruvaValas->isHidden(), type != 13);

        ScriptedMessageBoxes boxes;
        w->SzemelyiLap()->edTAJ->setFocus();
        // In type 13 the letter in "12a3" has to bring one message and be dropped, which leaves
        // "123". The other types get a single digit, which needs no further check.
        type == 13 ? QTest::keyClicks(w->SzemelyiLap()->edTAJ, QStringLiteral("12a3"))
                   : QTest::keyClicks(w->SzemelyiLap()->edTAJ, QStringLiteral("1"));
        if (type == 13) {
            EXPECT_EQ(texts(boxes), QStringList{QStringLiteral("Kérem csak számokat adjon meg!")});
            EXPECT_EQ(w->SzemelyiLap()->edTAJ->text(), QStringLiteral("123"));
        }
        // The unsaved client is dropped so that the window can close at the end of the round
        // without pending changes.
        w->quMaster->cancel();
    }
    EXPECT_EQ(UgyfelService::TajDisplay(QStringLiteral("123456789")), QStringLiteral("123-456-789"));
}

// The two family names are chosen to differ late: "kova" fits Kovács and Kovach, while "kovacs"
// fits the first alone. The settlement filter works through the client's address, which only the
// first client has.
TEST_P(UgyfelWindowTest, FiltersIgnoreCaseAndAccentsOnNamesSettlementAndStreet)
{
    const int a = addUgyfel(QStringLiteral("Kovács"), QStringLiteral("Ödön"));
    addUgyfel(QStringLiteral("Kovach"), QStringLiteral("Péter"));
    const int telepules = addTelepules(QStringLiteral("Győr"), QStringLiteral("9000"), QVariant());
    addCim(a, 1, true, telepules);
    auto w = open();
    struct Case {
        const char *field, *text;
        int rows;
    } cases[] = {
        {"vez_nev", "kovacs", 1}, {"vez_nev", "KOVÁCS", 1},    {"vez_nev", "kova", 2},
        {"uto_nev", "odon", 1},   {"CIMTELEPULES", "gyor", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // Each case starts from empty filters; otherwise the earlier values would narrow the list
        // further and the row counts would not belong to the case.
        w->ClearControls(w->plMasterFilter);
        ASSERT_TRUE(w->SetFilterFieldvalue(w->plMasterFilter, field(w.get(), c.field), QString::fromUtf8(c.text)));
        w->RefreshMaster();
        EXPECT_EQ(w->quMaster->recordCount(), c.rows);
    }
    // The active-only switch.
    w->ClearControls(w->plMasterFilter);
    // The inactive client goes straight into the table, after the window was opened, so the list
    // has to be reread to take account of it. It still shows two of the three.
    addUgyfel(QStringLiteral("Régi"), QStringLiteral("Rita"), {}, {}, false);
    w->RefreshMaster();
    EXPECT_EQ(w->quMaster->recordCount(), 2);
    // No refresh follows, so the switch itself has to reread the list.
    w->SetCsakAktiv(false);
    EXPECT_EQ(w->quMaster->recordCount(), 3);
    EXPECT_TRUE(w->sbPanelPlussz->isEnabled());
    // The starting geometry is kept because the shift is checked relative to it, and the way back
    // has to restore it exactly.
    const QRect grid = w->dbgMaster->geometry();
    w->PanelPlussz();
    EXPECT_FALSE(w->sbPanelPlussz->isEnabled());
    EXPECT_TRUE(w->sbPanelMinus->isEnabled());
    // The grid doubles its width and moves left by GridTabMove(), which brings its further part
    // into view. The two buttons swap their enabled state, so a second shift in the same direction
    // is not offered.
    EXPECT_EQ(w->dbgMaster->width(), 2 * grid.width());
    EXPECT_EQ(w->dbgMaster->x(), grid.x() - w->GridTabMove());
    w->PanelMinusz();
    EXPECT_TRUE(w->sbPanelPlussz->isEnabled());
    EXPECT_FALSE(w->sbPanelMinus->isEnabled());
    EXPECT_EQ(w->dbgMaster->geometry(), grid);
}

// The pickers run the client window as a modal dialog and give the chosen key back through a
// variable. The separate representative picker narrows the same window to clients with status "K".
TEST_P(UgyfelWindowTest, PickersAndTheRepresentativeMode)
{
    const int elso = addUgyfel(QStringLiteral("Aba"), QStringLiteral("Anna"));
    const int k = addUgyfel(QStringLiteral("Képes"), QStringLiteral("Kata"), {}, {}, true, QStringLiteral("K"));
    // The pickers create the window themselves, without open(), so the program type is set here.
    programIdentity().ProgramType = 14;

    QVariant value;
    // The handler is registered before the call because the call does not return until the dialog
    // has closed.
    whenModalShown<TfrmUgyfel>([&](TfrmUgyfel &d) {
        EXPECT_EQ(d.quMaster->fieldByName(QStringLiteral("UgyfelID"))->asInteger(), elso)
            << "null starts on the first row";
        d.actOK->trigger();
    });
    EXPECT_EQ(ShowUgyfelDlg(nullptr, m_admin, QStringLiteral("UgyfelID"), value, 0, 0, true), IDOK);
    EXPECT_EQ(value.toInt(), elso);

    // The value names no client, so if the picker wrote its chosen key back, it would show as a
    // change. OK is still reported to the caller.
    QVariant unchanged(12345);
    whenModalShown<TfrmUgyfel>([](TfrmUgyfel &d) { d.actOK->trigger(); });
    EXPECT_EQ(ShowUgyfelDlg(nullptr, m_admin, QStringLiteral("UgyfelID"), unchanged, 0, 0, false), IDOK);
    EXPECT_EQ(unchanged.toInt(), 12345) << "without Kelladat the value stays";

    QVariant kepviselo;
    whenModalShown<TfrmUgyfel>([&](TfrmUgyfel &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Törvényes képviselők"));
        // Two clients are stored and one has status "K", so a single row shows that the list is
        // restricted.
        EXPECT_EQ(d.quMaster->recordCount(), 1);
        d.quMaster->insert();
        // In the ordinary window a new client starts as "J"; here it has to start as "K", or it
        // would not belong to the list it was entered in.
        EXPECT_EQ(d.quMaster->fieldByName(QStringLiteral("TipusID"))->asString(), QStringLiteral("K"));
        // The insert is dropped before OK, so that the dialog returns the existing row and stores
        // nothing.
        d.quMaster->cancel();
        d.actOK->trigger();
    });
    EXPECT_EQ(ShowKepviseloDlg(nullptr, m_admin, QStringLiteral("UgyfelID"), kepviselo), IDOK);
    EXPECT_EQ(kepviselo.toInt(), k);

    // The shared picker of many picks.
    EXPECT_EQ(CreateUgyfelDlg(nullptr, m_admin), 1);
    // The incoming value sets the starting row and OK returns it. Asking for one client and then
    // the other shows that the kept window moves to the wanted row each time.
    for (int want : {elso, k}) {
        QVariant v(want);
        whenModalShown<TfrmUgyfel>([](TfrmUgyfel &d) { d.actOK->trigger(); });
        EXPECT_EQ(ShowUgyfelDlg(QStringLiteral("UgyfelID"), v), IDOK);
        EXPECT_EQ(v.toInt(), want);
    }
    EXPECT_EQ(DestroyUgyfelDlg(), 1);
}

// The list's switch and shift buttons open the list's bottom row, in this order.
TEST_P(UgyfelWindowTest, TheListBarOpensTheBottomRow)
{
    auto w = open();
    auto *row = qobject_cast<QBoxLayout *>(w->plMasterBottom->layout());
    // The cast gives null for any other kind of layout, and the loop below would then use a null
    // pointer.
    ASSERT_NE(row, nullptr);
    struct Case {
        QAbstractButton *button;
        const char *name, *text, *tip;
        bool enabled;
    } cases[] = {
        {w->CBAktivUgyfel, "CBAktivUgyfel", "Csak aktív ügyfelek", "", true},
        {w->sbPanelPlussz, "sbPanelPlussz", ">", "Szűkítőmezők jobbra", true},
        {w->sbPanelMinus, "sbPanelMinus", "<", "Szűkítőmezők balra", false},
    };
    // The place in the table is the expected place in the layout. The "<" button starts disabled
    // because the grid has not been shifted yet, so there is nothing to shift back.
    for (int i = 0; i < 3; ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(row->indexOf(c.button), i);
        EXPECT_EQ(c.button->objectName(), QString::fromLatin1(c.name));
        EXPECT_EQ(c.button->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(c.button->toolTip(), QString::fromUtf8(c.tip));
        EXPECT_EQ(c.button->isEnabled(), c.enabled);
    }
    // The list starts with active clients only, so the switch has to be on from the beginning.
    EXPECT_TRUE(w->CBAktivUgyfel->isChecked());
}

// The boxes read their lists: the title shown goes into the composed name, the code lists show
// the client's values and the qualification grid its rows.
TEST_P(UgyfelWindowTest, LookupBoxesShowTheirListsAndTheTitleIsInTheName)
{
    const int dr = insert(QStringLiteral("SzeTitulus"), {QStringLiteral("MEGNEVEZES")}, {QStringLiteral("dr.")},
                          QStringLiteral("ID"));
    // The school type is offered in the child-protection program only.
    auto w = open(UgyfelService::TipusGyermekvedelem);
    insertNew(w.get());
    ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
    // The composed name is checked after the save: the title chosen below has to stand in front of
    // these two names.
    fill(w.get(), QStringLiteral("Kovács"), QStringLiteral("Anna"));
    beir(w.get(), "titulusID", dr);
    beir(w.get(), "TipusID", QStringLiteral("L"));
    // The client is made inactive for a while so that the reason for ending can be entered and its
    // box checked; it becomes active again before the save.
    beir(w.get(), "aktiv", false);
    beir(w.get(), "MegszunesJogcim", QStringLiteral("K"));
    beir(w.get(), "KozoktIntTipus", QStringLiteral("O"));
    struct Case {
        DBLookupComboBox *box;
        const char *shown;
    } cases[] = {
        {w->lucbTitulus, "dr."},
        {w->SzemelyiLap()->lucbJogallas, "Gyermek"},
        {w->SzemelyiLap()->lucbMegszunesJogcim, "Elköltözés"},
        {w->SzemelyiLap()->lucbKozoktIntTipus, "Óvodába jár"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.box->objectName().toStdString());
        // A box without a list would show nothing, so this failure is told apart from a wrong
        // text.
        ASSERT_NE(c.box->listSource(), nullptr);
        // The fields hold a code or a key, such as "L" or "O"; the text expected here comes from
        // the list behind the box.
        EXPECT_EQ(c.box->displayText(), QString::fromUtf8(c.shown));
    }
    EXPECT_NE(w->tsVegzettseg->dbgSzakkepzettseg->dataSource(), nullptr) << "the qualification grid reads its list";
    beir(w.get(), "aktiv", true);
    page()->cimek = {{1, true}};
    EXPECT_TRUE(post(w.get()).isEmpty());
    ASSERT_EQ(w->quMaster->state(), DatasetState::Browse);
    EXPECT_EQ(value(QStringLiteral("SELECT UgyfelNev FROM SzeUgyfel")).toString(), QStringLiteral("dr. Kovács Anna"));
}

// Right 22 decides whether clients may be added and changed. It is first taken from every group
// and then given to the administrators.
TEST_P(UgyfelWindowTest, WithoutTheRightTheWindowIsReadOnly)
{
    exec(QStringLiteral("DELETE FROM AdmJogCsop WHERE JogID = 22"));
    auto w = open();
    EXPECT_FALSE(w->CanInsert());
    EXPECT_FALSE(w->CanModify());
    grant(TDataModule1::AdminGroupID, 22);
    // A second window is opened after the grant; the first is not asked again, so nothing is
    // claimed about rights changing under an open window.
    auto v = open();
    EXPECT_TRUE(v->CanInsert());
    EXPECT_TRUE(v->CanModify());
}

// All tests of this fixture's own name run in this suite, including those written below.
KALVORA_WINDOW_TEST_SUITE(UgyfelWindowTest);

// The window with its own address frame: the stored addresses go through the move routine.
TEST_P(UgyfelOnBothEnginesTest, TheAddressFrameIsLoadedAndWrittenBackWithTheClient)
{
    // With the real frame the address copy goes through a stored routine, so the routines have to
    // be registered before the window is used.
    registerUgyfelRoutines();
    // An empty factory makes the window create its own address frame instead of the test page. It
    // has to be set before open(), and page() has no use in this test.
    TfrmUgyfel::setCimOldalGyar({});
    const int ugyfel = addUgyfel(QStringLiteral("Lakó"), QStringLiteral("Lajos"), QDate(1970, 1, 1));
    addCim(ugyfel, 1, true);
    auto w = open();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("UgyfelID"), ugyfel));
    editCurrent(w.get());
    ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
    beir(w.get(), "NincsTAJ", true);
    beir(w.get(), "megjegyzes", QStringLiteral("címmel"));
    EXPECT_TRUE(post(w.get()).isEmpty());
    EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
    // The addresses travel to the frame and back although just the note was changed. Exactly one
    // primary row shows that none was lost or doubled on the way.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelCim WHERE UgyfelID = ? AND Elsodleges = 1"), {ugyfel}), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT megjegyzes FROM SzeUgyfel WHERE UgyfelID = ?"), {ugyfel}).toString(),
              QStringLiteral("címmel"));

    // The frame has just held the previous client's address. The refusal shows that a new client
    // starts with none and does not inherit it.
    insertNew(w.get());
    fill(w.get(), QStringLiteral("Cím"), QStringLiteral("Nélküli"));
    EXPECT_EQ(post(w.get()),
              QStringList{QStringLiteral("Az ügyfélnek nincs címe. Legalább egy címet kötlező megadni!")});
    EXPECT_EQ(w->quMaster->state(), DatasetState::Insert);
    EXPECT_EQ(w->pageMaster->currentWidget(), w->tsCim);
}

// A wrong check digit colours the box red but does not keep the value out of the field. Each check
// can be switched off by its own action, which has to recolour the box at once.
TEST_P(UgyfelWindowTest, InvalidIdentifiersShowRedWhileCheckedAndActivityExcludesInactivity)
{
    auto w = open();
    insertNew(w.get());
    ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
    const auto red = [](QWidget *box) { return box->palette().color(QPalette::Text) == QColor(Qt::red); };
    // A TAJ number ends in the sum of its first eight digits weighted 3 and 7 in turn, modulo 10.
    // For 12345678 the sum is 188, so 8 is right and 9 is wrong. A tax identifier weights its
    // first nine digits 1 to 9 and takes the remainder by 11: 812345678 gives 248 and remainder 6,
    // not 9. The empty tax identifier stands for a cleared box, which must not stay red.
    struct Case {
        const char *field;
        QWidget *box;
        QAction *toggle;
        const char *bad, *good;
    } cases[] = {
        {"tajszam", w->SzemelyiLap()->edTAJ, w->aCheckTAJ, "123456789", "123456788"},
        {"adoszam", w->edAdoszam, w->aCheckAdoszam, "8123456789", ""},
    };
    // Typed over with Ctrl+A: the digits-only fields take the shortcut without a word.
    ScriptedMessageBoxes boxes;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        beir(w.get(), c.field, QString::fromLatin1(c.bad));
        EXPECT_TRUE(red(c.box));
        ASSERT_TRUE(c.toggle->isChecked());
        // The value does not change between the two triggers, so the colour has to follow the
        // switch and not just the next keystroke.
        c.toggle->trigger();
        EXPECT_FALSE(red(c.box)) << "the check switched off";
        c.toggle->trigger();
        EXPECT_TRUE(red(c.box));
        beir(w.get(), c.field, QString::fromLatin1(c.good));
        EXPECT_FALSE(red(c.box));
        EXPECT_EQ(field(w.get(), c.field)->asString(), QString::fromLatin1(c.good));
    }
    EXPECT_TRUE(boxes.shown().isEmpty()) << texts(boxes).join(QLatin1Char('|')).toStdString();
    // The same wrong number goes back in, so the missing red can only come from the
    // foreign-insurance flag set next.
    beir(w.get(), "tajszam", QStringLiteral("123456789"));
    beir(w.get(), "TAJKulfoldi", true);
    EXPECT_FALSE(red(w->SzemelyiLap()->edTAJ)) << "no TAJ number in Hungary";

    ASSERT_TRUE(chooseTab(w->pageMaster, w->tsGazdasagi));
    // The two boxes exclude each other: ticking one clears the other, in either direction, and
    // choosing inactivity also leaves the classification of the activity null.
    w->tsGazdasagi->cbGazdAktiv->click();
    EXPECT_TRUE(field(w.get(), "GazdAktiv")->asBoolean());
    EXPECT_FALSE(field(w.get(), "GazdinaktivAktiv")->asBoolean());
    w->tsGazdasagi->cbGazdinaktivAktiv->click();
    EXPECT_TRUE(field(w.get(), "GazdinaktivAktiv")->asBoolean());
    EXPECT_FALSE(field(w.get(), "GazdAktiv")->asBoolean());
    EXPECT_TRUE(field(w.get(), "GazdAktBesorolas")->isNull());
}

// While an address is open in the frame, saving, cancelling, changing the row and leaving the page
// are all blocked, since each could separate the half-typed address from its client. Discarding
// the address must release them all.
TEST_P(UgyfelWindowTest, WhileAnAddressIsEditedTheClientStaysOnItsAddressPage)
{
    registerUgyfelRoutines();
    // The test needs the real frame with its own editing state, so the test page is switched off
    // before the window is created.
    TfrmUgyfel::setCimOldalGyar({});
    const int ugyfel = addUgyfel(QStringLiteral("Lakó"), QStringLiteral("Lajos"), QDate(1970, 1, 1));
    addCim(ugyfel, 1, true);
    auto w = open();
    EXPECT_TRUE(frmWait.isNull()) << "the wait window of the creation is closed";
    auto *frame = qobject_cast<TframeUgyfelCim *>(w->CimOldal()->widget());
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("UgyfelID"), ugyfel));
    editCurrent(w.get());
    ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
    ASSERT_TRUE(chooseTab(w->pageMaster, w->tsCim));

    // The frame keeps its own button states; they are refreshed first because triggering a
    // disabled action would do nothing.
    frame->UpdateButtons();
    frame->aCimUj->trigger();
    ASSERT_TRUE(frame->IsEditing());
    // The window takes over the frame's editing state when its actions are updated, so the checks
    // come after this call.
    w->UpdateActions();
    EXPECT_FALSE(w->dbgMaster->isEnabled());
    EXPECT_FALSE(w->aPostDS->isEnabled());
    EXPECT_FALSE(w->aCancelDS->isEnabled());
    EXPECT_FALSE(w->btnMasterPost->isEnabled());
    // The result is not asserted because the change is meant to be refused; the page that is
    // current afterwards is what counts.
    chooseTab(w->pageMaster, w->tsSzemelyi);
    EXPECT_EQ(w->pageMaster->currentWidget(), w->tsCim) << "the address page is not left";

    frame->aCimEldob->trigger();
    ASSERT_FALSE(frame->IsEditing());
    w->UpdateActions();
    EXPECT_TRUE(w->dbgMaster->isEnabled());
    EXPECT_TRUE(w->aPostDS->isEnabled());
    EXPECT_TRUE(w->aCancelDS->isEnabled());
    EXPECT_TRUE(chooseTab(w->pageMaster, w->tsSzemelyi));
}

// With a limit of two rows the client just saved could fall outside the list. "Zsoldos" would come
// last by name among the four, so finding it first shows that the list puts the newest in front
// after a save.
TEST_P(UgyfelWindowTest, AfterASaveACutListShowsTheNewestFirst)
{
    for (const QString &nev : {QStringLiteral("Ács"), QStringLiteral("Bán"), QStringLiteral("Cser")})
        addUgyfel(nev, QStringLiteral("Béla"), QDate(1980, 1, 1));
    auto w = open();
    w->SetTopNumber(2);
    w->RefreshMaster();
    // Three clients are stored, so two rows show that the limit is in force before the save.
    ASSERT_EQ(w->quMaster->recordCount(), 2);
    insertNew(w.get());
    fill(w.get(), QStringLiteral("Zsoldos"), QStringLiteral("Zoé"));
    page()->cimek = {{1, true}};
    EXPECT_TRUE(post(w.get()).isEmpty());
    ASSERT_EQ(w->quMaster->state(), DatasetState::Browse);
    // The new client must take a place within the limit and not be added as a third row.
    EXPECT_EQ(w->quMaster->recordCount(), 2);
    w->quMaster->first();
    EXPECT_EQ(field(w.get(), "vez_nev")->asString(), QStringLiteral("Zsoldos"));
}

TEST_P(UgyfelWindowTest, RepresentativeLabelsAndTheRequiredAddressLabels)
{
    registerUgyfelRoutines();
    TfrmUgyfel::setCimOldalGyar({});
    const int hely = addTelepules(QStringLiteral("Vác"), QStringLiteral("2600"), QVariant());
    const int kepviselo = addUgyfel(QStringLiteral("Kép"), QStringLiteral("Viselő"), QDate(1960, 2, 3), {}, true,
                                    QStringLiteral("K"));
    // The birth place is written directly to the stored row, since the client was created above
    // without one.
    exec(QStringLiteral("UPDATE SzeUgyfel SET szulhely = ? WHERE UgyfelID = ?"), {hely, kepviselo});
    addCim(kepviselo, 1, true, hely);
    const int gyerek = addUgyfel(QStringLiteral("Kis"), QStringLiteral("Gyerek"), QDate(2015, 1, 1), {}, true,
                                 QStringLiteral("L"), kepviselo);
    addCim(gyerek, 1, true);
    auto w = open(13);
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("UgyfelID"), gyerek));
    // The label joins the place and the date of birth of the representative, not of the child
    // whose row is current.
    EXPECT_EQ(w->tsKepviselo->lKepviseloSzulIdoHelyErtek->text(), QStringLiteral("Vác, 1960.02.03"));
    EXPECT_EQ(w->tsKepviselo->lKepviseloCimErtek->text(), QStringLiteral("2600 Vác"));
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("UgyfelID"), kepviselo));
    // The row just left had a representative, so empty labels show that the old texts were cleared
    // and not simply left standing.
    EXPECT_TRUE(w->tsKepviselo->lKepviseloSzulIdoHelyErtek->text().isEmpty()) << "no representative";
    EXPECT_TRUE(w->tsKepviselo->lKepviseloCimErtek->text().isEmpty());

    auto *frame = qobject_cast<TframeUgyfelCim *>(w->CimOldal()->widget());
    ASSERT_NE(frame, nullptr);
    // A label that is not found counts as not red. The first loop requires red for the same three
    // names, so a missing label cannot pass unnoticed in the second.
    const auto red = [frame](const char *name) {
        auto *label = frame->findChild<QLabel *>(QString::fromLatin1(name));
        return label && label->palette().color(QPalette::WindowText) == QColor(220, 0, 0);
    };
    // The events are sent straight to the label, so the test does not depend on the mouse.
    // sendEvent() returns after the handling is done, and the colours can be read at once.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(w->lbMasterKotelezo, &enter);
    for (const char *name : {"lUtca", "lHazSz", "lHelyrajziszam"})
        EXPECT_TRUE(red(name)) << name;
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(w->lbMasterKotelezo, &leave);
    for (const char *name : {"lUtca", "lHazSz", "lHelyrajziszam"})
        EXPECT_FALSE(red(name)) << name;
}
