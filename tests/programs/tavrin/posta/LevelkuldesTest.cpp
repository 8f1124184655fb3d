// The outgoing letters: the entry-state rules and the key filters as tables; the save's work
// beside the row, the delete toggle and the reads on both engines; the window driven by keys and
// clicks: the year list and a new entry, an ordinary letter, a receipt saved and cancelled, the
// delete toggle with its questions, a closed book, the item identifier, a legal person's address,
// the envelope and the picker mode.

#include "tests/programs/tavrin/posta/LevelkuldesTestSupport.h"

#include "platform/data/SqlRun.h"
#include "platform/ui/ActionButton.h"
#include "registry/model/post/LevelkuldesService.h"
#include "registry/ui/archive/KolcsonzesNyomtatvanyok.h"
#include "registry/ui/post/CimCombo.h"
#include "registry/ui/post/Levelkuldes.h"
#include "registry/ui/post/NyomtatvanyTipus.h"
#include "tests/support/TestCombo.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestLookup.h"
#include "tests/support/TestModal.h"

#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QHelpEvent>
#include <QToolTip>
#include <QLineEdit>
#include <QTabWidget>

using namespace postatest;
using Sz = LevelAllapot::Szerkesztes;

// Feeds hand-made inputs to LevelAllapot::szamol, with no window and no database. The window tests
// below meet the same rules again through the actions and pages that depend on them.
TEST(LevelAllapotSzabaly, TheEntryStateFollowsTheEntryTheBookAndTheRight)
{
    // Builds an input from the defaults of Be with a book that has entries, then applies the
    // case's own change. Each case so names just what sets it apart from a plain recorded entry.
    const auto be = [](auto &&modosit) {
        LevelAllapot::Be b;
        b.ures = false;
        modosit(b);
        return b;
    };
    // Posting ends editing and the envelope and opens the take-over; a take-over closes that
    // action and shows the receipt page. While an entry is being edited, torolheto is false.
    // "receipt being recorded" and "taken over, edited" are both in Modositas, but atvetel makes
    // the first modifiable: without it a posted entry could not accept its receipt. A closed book
    // still allows the envelope of an unposted entry, whereas the picker and a missing right
    // switch off all seven flags.
    const struct {
        const char *eset;
        LevelAllapot::Be be;
        bool modosithato, beszurhato, boritek, atvettek, atvetelLap, kozonseges, torolheto;
        QString torles;
    } cases[] = {
        {"recorded", be([](auto &) {}), true, true, true, false, false, true, true, LevelkuldesSzoveg::Torol},
        {"posted", be([](auto &b) { b.postazva = true; }), false, true, false, true, false, true, true,
         LevelkuldesSzoveg::Torol},
        {"taken over", be([](auto &b) { b.postazva = b.atveve = true; }), false, true, false, false, true, true, true,
         LevelkuldesSzoveg::Torol},
        {"posted ordinary letter", be([](auto &b) { b.postazva = b.kozonseges = true; }), false, true, false, false,
         false, true, true, LevelkuldesSzoveg::Torol},
        {"posted, deleted", be([](auto &b) { b.postazva = true, b.aktiv = false; }), false, true, false, false, false,
         true, true, LevelkuldesSzoveg::Visszaallitas},
        {"picker", be([](auto &b) { b.postazva = true, b.valaszto = true; }), false, false, false, false, false, false,
         false, LevelkuldesSzoveg::Torol},
        {"closed book", be([](auto &b) { b.zartKonyv = true; }), false, false, true, false, false, false, false,
         LevelkuldesSzoveg::Torol},
        {"no right", be([](auto &b) { b.postazva = true, b.jog = false; }), false, false, false, false, false, false,
         false, LevelkuldesSzoveg::Torol},
        {"empty book", be([](auto &b) { b.ures = true; }), false, true, false, false, false, false, false,
         LevelkuldesSzoveg::Torol},
        {"receipt being recorded", be([](auto &b) { b.postazva = b.atveve = b.atvetel = true, b.tetel = Sz::Modositas; }),
         true, true, false, false, true, false, false, LevelkuldesSzoveg::Torol},
        {"taken over, edited", be([](auto &b) { b.atveve = true, b.tetel = Sz::Modositas; }), false, true, false,
         false, false, false, false, LevelkuldesSzoveg::Torol},
        {"inserted", be([](auto &b) { b.tetel = Sz::Beszuras; }), true, true, false, false, false, false, false,
         LevelkuldesSzoveg::Torol},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.eset);
        const LevelAllapot a = LevelAllapot::szamol(c.be);
        EXPECT_EQ(a.modosithato, c.modosithato);
        EXPECT_EQ(a.beszurhato, c.beszurhato);
        EXPECT_EQ(a.boritek, c.boritek);
        EXPECT_EQ(a.atvettek, c.atvettek);
        EXPECT_EQ(a.atvetelLap, c.atvetelLap);
        EXPECT_EQ(a.kozonsegesKuldemeny, c.kozonseges);
        EXPECT_EQ(a.torolheto, c.torolheto);
        // The label follows whether the entry is active, even where the toggle is not allowed: "no
        // right" still expects Torol. Of these cases, the deleted one alone expects Visszaallitas.
        EXPECT_EQ(a.torlesFelirat, c.torles);
        // New items must not be offered while an entry is being edited or inserted. The check is
        // one-way: it does not demand that they are offered while browsing.
        EXPECT_FALSE(a.ujTetelek && c.be.tetel != Sz::Bongeszes);
        // The document page depends on a single input, the ordinary letter mark, so it needs no
        // column of its own in the table.
        EXPECT_EQ(a.ugyiratLap, !c.be.kozonseges);
    }
}

TEST(LevelkuldesBevitelSzabaly, TheItemIdentifierTakesLettersFirstCapitalsAndSixteenPlaces)
{
    // kurzor is the place counted from 0 where the key lands, and vart is the character to put
    // there, a null QChar meaning that the key is refused. Places 0 and 1 take letters, so '1' is
    // refused at 1 and accepted at 2. Place 15 is the sixteenth and last one, so 'A' at 16 is
    // refused. Small letters come back as capitals.
    const struct {
        int kurzor;
        char c;
        QChar vart;
    } cases[] = {
        {0, 'a', u'A'}, {0, '1', QChar()}, {1, '1', QChar()}, {1, 'B', u'B'}, {2, '1', u'1'},
        {15, 'z', u'Z'}, {16, 'A', QChar()}, {3, '-', QChar()}, {5, ' ', QChar()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(1, c.c) + " at " + std::to_string(c.kurzor));
        EXPECT_EQ(LevelkuldesBevitel::azonositoKarakter(c.kurzor, QLatin1Char(c.c)), c.vart);
    }
    // Place 12 still takes a digit and 13 does not, which gives thirteen places counted from 0.
    EXPECT_TRUE(LevelkuldesBevitel::bizonylatKarakter(12, u'9'));
    EXPECT_FALSE(LevelkuldesBevitel::bizonylatKarakter(13, u'9'));
}

using LevelkuldesOnBothEnginesTest = LevelkuldesTest;

// Calls the service without the window, so the fields of LevelMentes are set by hand here as a
// save would report them. The checks then read the recipient's row and the audit lines, not the
// entry, which the service is not asked to write.
TEST_P(LevelkuldesOnBothEnginesTest, TheSaveWritesTheRecipientTheReceiptAndTheAuditInOneGo)
{
    const qint64 k = konyv("Posta 1", 2026);
    const qint64 kapja = cimzett(1);
    const qint64 t = tetel(k, "Kiss Anna", kapja, true);
    // The title passed here is the window name that appears in the audit texts below, and m_admin
    // is the user who ends up in RogzitoID.
    const LevelkuldesService s(conn(), str("Kimenő levelek"), m_admin, 11);
    LevelMentes m;
    m.tetelID = t;
    m.kapjaID = kapja;
    m.postazva = m.atveve = m.atvetel = true;
    m.nev = str("Kiss Anna");
    m.azonosito = str("RL123");
    // The service call runs inside the caller's transaction, so the recipient's change and the
    // audit line stand or fall together with whatever else the caller writes there.
    runInTransaction(conn(), [&] { s.mentes(m, nullptr); });
    EXPECT_EQ(kapjaMezo(kapja, "IKPAllapotID").toInt(), 4);
    EXPECT_EQ(kapjaMezo(kapja, "IKPAtveve").toInt(), 1);
    EXPECT_EQ(kapjaMezo(kapja, "IKPFeladva").toInt(), 1);
    EXPECT_EQ(kapjaMezo(kapja, "RogzitoID").toInt(), m_admin);
    // The take-over is logged under 13 and a new entry under 15. The doubled space before the name
    // is part of the expected text.
    EXPECT_EQ(naplo(13, str("A(z) Kimenő levelek nevű ablakon  Kiss Anna ügyfél RL123 azonosítójú kimenő levelét "
                            "átvették.")),
              1);

    // A new entry typed by hand: its line, and no recipient row changes.
    LevelMentes uj;
    // No recipient is given, as with an addressee typed by hand. The name and the identifier then
    // serve the audit line.
    uj.uj = true;
    uj.nev = str("Nagy Béla");
    uj.azonosito = str("RL9");
    runInTransaction(conn(), [&] { s.mentes(uj, nullptr); });
    EXPECT_EQ(naplo(15, str("A(z) Kimenő levelek nevű ablakon  Nagy Béla ügyfél RL9 azonosítójú kimenő levele "
                            "rögzítésre került.")),
              1);
    // The same data marked as an ordinary letter: the name and the identifier are still filled in,
    // but the line must leave them out and use the general wording.
    uj.kozonseges = true;
    runInTransaction(conn(), [&] { s.mentes(uj, nullptr); });
    EXPECT_EQ(naplo(15, str("A(z) Kimenő levelek nevű ablakon közönséges levelek  rögzítésre kerültek.")), 1);

    // Waiting for a dispatch book: outside recipients not yet put into one.
    EXPECT_EQ(s.varakozoCimzettek(), 0);
    exec(str("INSERT INTO JogiSzemely (Nev) VALUES ('Vízmű Zrt.')"));
    exec(str("INSERT INTO Iktkapjak (IktAlszamID, IKPSorszam, IKPJogiSzemelyID) VALUES (1, 2, ?)"),
         {lastID("JogiSzemelyID", "JogiSzemely")});
    exec(str("INSERT INTO Dolgozo (DolgozoNev, Aktiv, TipusID) VALUES ('Adó Előadó', 1, 1)"));
    exec(str("INSERT INTO Iktkapjak (IktAlszamID, IKPSorszam, IktPeloadoID) VALUES (1, 3, ?)"),
         {lastID("DolgozoID", "Dolgozo")});
    EXPECT_EQ(s.varakozoCimzettek(), 1);

    EXPECT_EQ(s.kapjaKonyve(kapja), k);
    // A recipient without an entry gives 0 instead of an error, so callers can take 0 as "in no
    // book".
    EXPECT_EQ(s.kapjaKonyve(kapja + 100), 0);
    EXPECT_EQ(s.konyvEve(k), 2026);
}

TEST_P(LevelkuldesOnBothEnginesTest, TheDeleteToggleMovesEntryAndRecipientTogether)
{
    const qint64 k = konyv("Posta 1", 2026);
    const qint64 kapja = cimzett(1);
    const qint64 t = tetel(k, "Kiss Anna", kapja);
    const LevelkuldesService s(conn(), str("Kimenő levelek"), m_admin, 11);
    // The second argument is the wanted state of the entry: false marks it deleted, true restores
    // it. Deleting also clears IKPFeladoKonyvbe, so the recipient is free to go into a book again.
    s.torlesValtas(t, false);
    EXPECT_EQ(value(str("SELECT Aktiv FROM IktFeladokonyvtetelek WHERE IktfeladotetelID = ?"), {t}).toInt(), 0);
    EXPECT_EQ(kapjaMezo(kapja, "IKPFeladoKonyvbe").toInt(), 0);
    // The deleted entry is still counted, because the count takes entries whatever their Aktiv
    // value.
    EXPECT_EQ(s.kapjaBejegyzesek(kapja), 1);

    // A failing recipient update leaves the entry as it was.
    if (Dialect::of(conn()).kind() == Dialect::Kind::SQLite)
        exec(str("CREATE TRIGGER kapja_hiba BEFORE UPDATE ON Iktkapjak BEGIN SELECT RAISE(ABORT, 'hiba'); END"));
    else {
        // This trigger refuses every update of a recipient row, so the restore must fail in its
        // recipient half.
        exec(str("CREATE FUNCTION kapja_hiba() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'hiba'; END $$"
                 " LANGUAGE plpgsql"));
        exec(str("CREATE TRIGGER kapja_hiba BEFORE UPDATE ON Iktkapjak FOR EACH ROW EXECUTE FUNCTION kapja_hiba()"));
    }
    // No transaction is opened around the call here, unlike with mentes. The service must keep its
    // two updates together itself: the entry is still at 0 afterwards, though the caller does
    // nothing to undo it.
    EXPECT_THROW(s.torlesValtas(t, true), DatasetError);
    EXPECT_EQ(value(str("SELECT Aktiv FROM IktFeladokonyvtetelek WHERE IktfeladotetelID = ?"), {t}).toInt(), 0);
}

TEST_P(LevelkuldesOnBothEnginesTest, TheWindowListsTheYearsBooksAndEveryEntryAndANewEntryTakesTheListedYear)
{
    const qint64 k26 = konyv("Posta 1", 2026);
    konyv("Posta 2025", 2025);
    tetel(k26, "Kiss Anna");
    // The last argument makes this a deleted entry. It must still be listed, since restoring it
    // starts from its row.
    tetel(k26, "Törölt Tamás", 0, false, false);
    auto w = nyit();
    EXPECT_EQ(w->windowTitle(), str("Kimenő levelek"));
    EXPECT_EQ(w->Tag(), 11017);
    QStringList evek;
    for (int i = 0; i < w->cbEv->count(); ++i)
        evek << w->cbEv->itemText(i);
    // The newest year comes first and is the one chosen on opening, so the book of 2025 appears
    // once the year is changed below.
    EXPECT_EQ(evek, (QStringList{"2026", "2025"}));
    EXPECT_EQ(w->cbEv->currentText(), str("2026"));
    EXPECT_EQ(column(w->quMaster, str("Megnevezes")), QStringList{str("Posta 1")});
    EXPECT_EQ(column(w->quDetail, str("FLCimzettNev")), (QStringList{str("Kiss Anna"), str("Törölt Tamás")}));
    ASSERT_TRUE(all(*w, str("Törölt Tamás")));
    // The captions and the visibility of the actions are worked out in UpdateActions. The tests
    // call it themselves after moving to another row, before they read an action.
    w->UpdateActions();
    EXPECT_EQ(w->actTorol->text(), str("Visszaállítás"));

    ASSERT_TRUE(chooseByKeys(w->cbEv, str("2025")));
    EXPECT_EQ(column(w->quMaster, str("Megnevezes")), QStringList{str("Posta 2025")});
    // "Új" pops up the kinds of new entries; an empty book offers no ordinary letter.
    w->UpdateActions();
    ASSERT_TRUE(w->btnDetailAppend->isVisible());
    EXPECT_EQ(w->btnDetailAppend->text(), str("Új"));
    QTest::mouseClick(w->btnDetailAppend, Qt::LeftButton);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    // Hidden actions stay in the menu's list, so they are skipped: what is compared is what the
    // user sees.
    QStringList pontok;
    for (const QAction *a : menu->actions())
        if (a->isVisible())
            pontok << a->text();
    EXPECT_EQ(pontok, (QStringList{str("Új tételek cimzettekből"), str("Új egyedi küldemény")}));
    // The first Down marks the first item, the second one reaches actUjEgyedi. The active action
    // is checked before Return, so that a changed menu fails here and does not start another kind
    // of entry.
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Down);
    ASSERT_EQ(menu->activeAction(), w->actUjEgyedi);
    QTest::keyClick(menu, Qt::Key_Return);
    ASSERT_EQ(w->quDetail->state(), DatasetState::Insert);
    w->cbNev->lineEdit()->setFocus();
    // Typed into the line edits of the combos, not picked from their lists, so no stored address
    // is involved and the recipient stays empty.
    typeText(w->cbNev->lineEdit(), str("Nagy Béla"));
    typeText(w->cbTelepules->lineEdit(), str("Falu"));
    typeText(w->cbIrszam->lineEdit(), str("9999"));
    typeText(w->cbUtca->lineEdit(), str("Kert utca"));
    retype(w->DBEHazszam, str("3"));
    {
        ScriptedMessageBoxes boxes;
        trigger(w.get(), w->aPostDetailDS);
        EXPECT_EQ(texts(boxes), QStringList{});
    }
    ASSERT_EQ(w->quDetail->state(), DatasetState::Browse);
    const QVariantList sor = {value(str("SELECT FLEv FROM IktFeladokonyvtetelek WHERE FLCimzettNev = 'Nagy Béla'")),
                              value(str("SELECT IktKapjaID FROM IktFeladokonyvtetelek WHERE FLCimzettNev = 'Nagy Béla'")),
                              value(str("SELECT FLUgyiratszama FROM IktFeladokonyvtetelek "
                                        "WHERE FLCimzettNev = 'Nagy Béla'")),
                              value(str("SELECT FLTetelsorszam FROM IktFeladokonyvtetelek "
                                        "WHERE FLCimzettNev = 'Nagy Béla'"))};
    // The year is that of the list, 2025, and not the newest one, 2026. This is what keeps the
    // entry in the book it was typed into.
    EXPECT_EQ(sor.at(0).toInt(), 2025);
    EXPECT_EQ(sor.at(1).toInt(), 0);
    // An entry without a document holds a single space as its document number, not an empty text
    // or null, so a search for such entries must expect the space.
    EXPECT_EQ(sor.at(2).toString(), str(" "));
    // The book of 2025 had no entries, so numbering starts at 1.
    EXPECT_EQ(sor.at(3).toInt(), 1);
    EXPECT_EQ(value(str("SELECT FLKuldesiido FROM IktFeladokonyvtetelek WHERE FLCimzettNev = 'Nagy Béla'")).toDate(),
              QDate::currentDate());
    EXPECT_EQ(w->DBESorszam->text(), str("1"));
    // The identifier was left empty, which is why two spaces stand between "ügyfél" and
    // "azonosítójú". The leading % leaves the window's name out of the comparison.
    EXPECT_EQ(naplo(15, str("%Nagy Béla ügyfél  azonosítójú kimenő levele rögzítésre került.")), 1);
}

TEST_P(LevelkuldesOnBothEnginesTest, AnOrdinaryLetterIsAskedForAndStoredWithDashes)
{
    const qint64 k = konyv("Posta 1", 2026);
    // The book needs an entry first, since an empty book does not offer the ordinary letter.
    tetel(k, "Kiss Anna");
    auto w = nyit();
    w->UpdateActions();
    ASSERT_TRUE(w->actKozonseges->isVisible());
    const QString kerdes = str("Szeretne felvinni a(z) Posta 1 nevű feladókönyvbe Közönséges levél küldeményt felvinni ?");
    {
        // Answering no must leave the table as it was, with the one entry made above.
        ScriptedMessageBoxes boxes({IDNO});
        trigger(w.get(), w->actKozonseges);
        EXPECT_EQ(texts(boxes), QStringList{kerdes});
    }
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktFeladokonyvtetelek")).toInt(), 1);
    {
        ScriptedMessageBoxes boxes({IDYES});
        trigger(w.get(), w->actKozonseges);
        EXPECT_EQ(texts(boxes), QStringList{kerdes});
    }
    // One count checks the whole row. The address fields hold dashes and not empty values,
    // IktKapjaID is 0 because no recipient stands behind it, and the item number is 2, the next
    // after Kiss Anna's 1.
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktFeladokonyvtetelek WHERE FLKozonsegeslevel = 1 AND "
                        "FLCimzettNev = 'Közönséges levél' AND FLTelepules = '-' AND FLIranyitoszam = '-' AND "
                        "FLUtcanev = '-' AND FLHazszam = '-' AND IktKapjaID = 0 AND FLTetelsorszam = 2"))
                  .toInt(),
              1);
    EXPECT_EQ(naplo(15, str("A(z) Kimenő levelek nevű ablakon közönséges levelek  rögzítésre kerültek.")), 1);
    // An ordinary letter has no document page and never a receipt.
    EXPECT_EQ(w->quDetail->fieldByName(str("FLCimzettNev"))->asString(), str("Közönséges levél"));
    EXPECT_FALSE(w->pageDetail->isTabVisible(w->pageDetail->indexOf(w->tsUgyirat)));
    // isHidden tells whether the field itself was hidden. isVisible would also be false merely
    // because the page around it is not shown.
    EXPECT_TRUE(w->DBEAzonosito->isHidden());
    EXPECT_FALSE(w->actAtvettek->isVisible());
}

TEST_P(LevelkuldesOnBothEnginesTest, AReceiptIsWrittenWithItsEntryAndACancelLeavesBoth)
{
    const qint64 k = konyv("Posta 1", 2026);
    const qint64 kapja = cimzett(1);
    tetel(k, "Kiss Anna", kapja, true);
    // This entry and the next fail the take-over for different reasons: this one is not posted,
    // the other is posted but ordinary, and an ordinary letter gets no receipt.
    tetel(k, "Nem postázott", 0, false);
    tetel(k, "Postázott közönséges", 0, true, true, true);
    auto w = nyit();
    for (const char *nev : {"Nem postázott", "Postázott közönséges"}) {
        ASSERT_TRUE(all(*w, str(nev)));
        w->UpdateActions();
        EXPECT_FALSE(w->actAtvettek->isVisible()) << nev;
    }
    ASSERT_TRUE(all(*w, str("Kiss Anna")));
    w->UpdateActions();
    ASSERT_TRUE(w->actAtvettek->isVisible());
    // A posted entry is closed to ordinary editing, yet actAtvettek below puts the same row into
    // Edit: recording a receipt is the one way back into it.
    EXPECT_FALSE(w->CanModifyDetail());

    // Cancelled: neither the entry nor the recipient changes, nothing is logged.
    trigger(w.get(), w->actAtvettek);
    ASSERT_EQ(w->quDetail->state(), DatasetState::Edit);
    EXPECT_EQ(w->pageDetail->currentWidget(), w->tsAtvetel);
    EXPECT_EQ(w->quDetail->fieldByName(str("FLAtvetelido"))->asDateTime().date(), QDate(2026, 3, 12));
    // The action has already opened the entry and filled in a receipt time. Cancelling must drop
    // that too: the recipient stays in state 2, FLAtveve stays 0 and the audit has no take-over
    // line.
    trigger(w.get(), w->aCancelDetailDS);
    EXPECT_EQ(kapjaMezo(kapja, "IKPAllapotID").toInt(), 2);
    EXPECT_EQ(kapjaMezo(kapja, "IKPAtveve").toInt(), 0);
    EXPECT_EQ(value(str("SELECT FLAtveve FROM IktFeladokonyvtetelek WHERE IktKapjaID = ?"), {kapja}).toInt(), 0);
    EXPECT_EQ(naplo(13, str("%átvették.")), 0);

    // Saved: the addressee took it over himself (his name as receiver), then another receiver
    // typed; the recipient taken over, one line.
    trigger(w.get(), w->actAtvettek);
    ASSERT_EQ(w->quDetail->state(), DatasetState::Edit);
    // Choosing key 1 copies the addressee's name into the receiver. The name is a proposal: the
    // one typed over it next is what must be stored.
    ASSERT_TRUE(chooseKeyByKeys(w->DBLCKezbesitve, 1));
    EXPECT_EQ(w->quDetail->fieldByName(str("FLAtvevo"))->asString(), str("Kiss Anna"));
    retype(w->DBEAtvevo, str("Kiss Béla"));
    {
        ScriptedMessageBoxes boxes;
        trigger(w.get(), w->aPostDetailDS);
        EXPECT_EQ(texts(boxes), QStringList{});
    }
    // The recipient goes from state 2, seen after the cancel, to 4 together with the entry's own
    // save.
    EXPECT_EQ(kapjaMezo(kapja, "IKPAllapotID").toInt(), 4);
    EXPECT_EQ(kapjaMezo(kapja, "IKPAtveve").toInt(), 1);
    EXPECT_EQ(value(str("SELECT FLAtvevo FROM IktFeladokonyvtetelek WHERE IktKapjaID = ?"), {kapja}).toString(),
              str("Kiss Béla"));
    // The take-over was started twice but saved once, so a single line is expected.
    EXPECT_EQ(naplo(13, str("%átvették.")), 1);
    w->UpdateActions();
    EXPECT_FALSE(w->actAtvettek->isVisible());
    EXPECT_TRUE(w->pageDetail->isTabVisible(w->pageDetail->indexOf(w->tsAtvetel)));
    // The receipt is closed again once saved: the page stays visible to read, but the entry cannot
    // be changed.
    EXPECT_FALSE(w->CanModifyDetail());

    // The rows' hints follow their state.
    QStringList tippek;
    for (int row = 0; row < w->quDetail->recordCount(); ++row) {
        // visualRect gives the cell in the coordinates of the viewport, so the event goes to the
        // viewport and not to the grid. The centre is mapped to the screen because a help event
        // carries both positions.
        const QRect cella = w->dbgDetail->visualRect(w->dbgDetail->model()->index(row, 1));
        QHelpEvent e(QEvent::ToolTip, cella.center(), w->dbgDetail->viewport()->mapToGlobal(cella.center()));
        QApplication::sendEvent(w->dbgDetail->viewport(), &e);
        tippek << QToolTip::text();
    }
    // The hints come in the order in which the entries were made: Kiss Anna, posted and now taken
    // over, then the unposted one, then the ordinary letter, posted without a receipt.
    EXPECT_EQ(tippek, (QStringList{str("A küldemény postázva és átvéve."), str("A küldemény nincs postázva."),
                                   str("A küldemény postázva.")}));
}

TEST_P(LevelkuldesOnBothEnginesTest, DeletingFreesTheRecipientAndRestoringAsksWhenAnotherEntryCarriesIt)
{
    // Two books of the same year, so that the recipient can later stand in both, once deleted and
    // once active.
    const qint64 k = konyv("Posta 1", 2026);
    const qint64 masik = konyv("Posta 2", 2026);
    const qint64 kapja = cimzett(1);
    tetel(k, "Kiss Anna", kapja);
    auto w = nyit();
    ASSERT_TRUE(all(*w, str("Kiss Anna")));
    const QString torles = str("A(z) Posta 1 nevű feladókönyv 1 sorszámú bejegyzést töröltként jelöli meg?");
    {
        ScriptedMessageBoxes boxes({IDNO});
        trigger(w.get(), w->actTorol);
        EXPECT_EQ(texts(boxes), QStringList{torles});
    }
    // After a no the recipient is still marked as being in a book, so the question comes before
    // any write.
    EXPECT_EQ(kapjaMezo(kapja, "IKPFeladoKonyvbe").toInt(), 1);
    {
        ScriptedMessageBoxes boxes({IDYES});
        trigger(w.get(), w->actTorol);
        EXPECT_EQ(texts(boxes), QStringList{torles});
    }
    EXPECT_EQ(kapjaMezo(kapja, "IKPFeladoKonyvbe").toInt(), 0);
    EXPECT_EQ(value(str("SELECT Aktiv FROM IktFeladokonyvtetelek WHERE IktKapjaID = ?"), {kapja}).toInt(), 0);
    w->UpdateActions();
    EXPECT_EQ(w->actTorol->text(), str("Visszaállítás"));

    // Meanwhile another book took the recipient: restoring asks twice.
    tetel(masik, "Kiss Anna", kapja);
    const QString vissza = str("A(z) Posta 1 nevű feladókönyv 1 sorszámú bejegyzést visszaállításra jelöli meg?");
    const QString szerepel = str(
        "A(z) Posta 1 nevű feladókönyv 1 sorszámú bejegyzést nem lehet vissza állítani mert a bejegyzés szerepel ?");
    {
        // The answers are used in the order of the questions: yes to the restoring, no to the
        // warning that the recipient stands elsewhere. The no to the second question must stop the
        // restore as a whole.
        ScriptedMessageBoxes boxes({IDYES, IDNO});
        trigger(w.get(), w->actTorol);
        EXPECT_EQ(texts(boxes), (QStringList{vissza, szerepel}));
    }
    // Searched by book and not by recipient, since the recipient now has an entry in each of the
    // two books.
    EXPECT_EQ(value(str("SELECT Aktiv FROM IktFeladokonyvtetelek WHERE FeladokonyvID = ?"), {k}).toInt(), 0);
    {
        ScriptedMessageBoxes boxes({IDYES, IDYES});
        trigger(w.get(), w->actTorol);
        EXPECT_EQ(texts(boxes), (QStringList{vissza, szerepel}));
    }
    // A yes to both restores the entry in spite of the other book's one, and marks the recipient
    // as being in a book again.
    EXPECT_EQ(value(str("SELECT Aktiv FROM IktFeladokonyvtetelek WHERE FeladokonyvID = ?"), {k}).toInt(), 1);
    EXPECT_EQ(kapjaMezo(kapja, "IKPFeladoKonyvbe").toInt(), 1);
}

TEST_P(LevelkuldesOnBothEnginesTest, AClosedBooksEntriesAreReadOnly)
{
    // The date given makes the book closed. The entry itself is unposted and active, so in an open
    // book it could be changed and deleted; what is refused below comes from the book alone.
    const qint64 k = konyv("Zárt", 2026, "2026-02-01");
    tetel(k, "Kiss Anna");
    auto w = nyit();
    ASSERT_TRUE(all(*w, str("Kiss Anna")));
    w->UpdateActions();
    EXPECT_FALSE(w->CanModifyDetail());
    EXPECT_FALSE(w->CanInsertDetail());
    EXPECT_FALSE(w->actKozonseges->isVisible());
    EXPECT_FALSE(w->actUjTetelek->isVisible());
    EXPECT_FALSE(w->actFeladokonyv->isVisible());
    // The delete toggle is tested as disabled, while the actions above are tested as not visible.
    EXPECT_FALSE(w->actTorol->isEnabled());
}

TEST_P(LevelkuldesOnBothEnginesTest, WithoutTheWindowsRightNothingIsAddedOrChanged)
{
    const qint64 k = konyv("Posta 1", 2026);
    // One posted and one unposted entry, because each shows a different loss: the posted one would
    // offer the take-over, the unposted one would be open to editing.
    tetel(k, "Kiss Anna", 0, true);
    tetel(k, "Nem postázott");
    const int olvaso = addPlainUser(str("olvaso"));
    auto w = openForm(ShowLevelkuldesFrm(nullptr, olvaso, false));
    for (const char *nev : {"Kiss Anna", "Nem postázott"}) {
        SCOPED_TRACE(nev);
        ASSERT_TRUE(all(*w, str(nev)));
        w->UpdateActions();
        EXPECT_FALSE(w->CanInsertDetail());
        EXPECT_FALSE(w->CanModifyDetail());
        EXPECT_FALSE(w->actKozonseges->isVisible());
        EXPECT_FALSE(w->actAtvettek->isVisible());
        EXPECT_FALSE(w->actTorol->isEnabled());
    }
    // The action is triggered even though inserting is not allowed. The dataset must stay in
    // Browse, so that what was tested above as a display state also holds when the action is
    // started.
    trigger(w.get(), w->actUjEgyedi);
    EXPECT_EQ(w->quDetail->state(), DatasetState::Browse);
}

TEST_P(LevelkuldesOnBothEnginesTest, TheItemIdentifierIsTypedInCapitalsAndALegalPersonFillsTheAddress)
{
    // Two postal codes share one settlement name, so the name alone does not decide the code. The
    // legal person's site points to the settlement row of 7000, and 7000 is what the entry must
    // receive.
    exec(str("INSERT INTO CimTelepules (IrSzam, TelepulesNev) VALUES ('7000', 'Várfalva')"));
    exec(str("INSERT INTO CimTelepules (IrSzam, TelepulesNev) VALUES ('7001', 'Várfalva')"));
    const qint64 telepules = value(str("SELECT MIN(TelepulesID) FROM CimTelepules WHERE IrSzam = '7000'")).toLongLong();
    exec(str("INSERT INTO CimUtca (TelepulesID, KozteruletNev, UtcaNev) VALUES (?, 'Malom', 'Malom utca')"),
         {telepules});
    exec(str("INSERT INTO JogiSzemely (Nev) VALUES ('Szabó Kft.')"));
    // The address hangs on the site, marked as the primary one, and not on the legal person. The
    // settlement and the street are given by ID, so the entry's texts have to be looked up from
    // them.
    exec(str("INSERT INTO JSzTelephely (JogiSzemelyID, TelephelyNev, TelepulesID, UtcaID, Hazszam, Elsodleges) "
             "VALUES (?, 'Központ', ?, ?, '12/A', 1)"),
         {lastID("JogiSzemelyID", "JogiSzemely"), telepules, lastID("UtcaID", "CimUtca")});
    const qint64 k = konyv("Posta 1", 2026);
    tetel(k, "Kiss Anna");
    auto w = nyit();
    trigger(w.get(), w->actUjEgyedi);
    ASSERT_EQ(w->quDetail->state(), DatasetState::Insert);
    // Picking the name from the list fills five fields at once; the checks read the dataset, which
    // is what the save will store.
    ASSERT_TRUE(pickItem(w->cbNev, str("Szabó Kft.")));
    EXPECT_EQ(w->quDetail->fieldByName(str("FLCimzettNev"))->asString(), str("Szabó Kft."));
    EXPECT_EQ(w->quDetail->fieldByName(str("FLTelepules"))->asString(), str("Várfalva"));
    EXPECT_EQ(w->quDetail->fieldByName(str("FLUtcanev"))->asString(), str("Malom utca"));
    EXPECT_EQ(w->quDetail->fieldByName(str("FLHazszam"))->asString(), str("12/A"));
    EXPECT_EQ(w->quDetail->fieldByName(str("FLIranyitoszam"))->asString(), str("7000"));

    // A postal code chosen names its settlement; a settlement chosen gives its postal code.
    exec(str("INSERT INTO CimTelepules (IrSzam, TelepulesNev) VALUES ('8000', 'Berekfalu')"));
    ASSERT_TRUE(pickItem(w->cbIrszam, str("8000")));
    EXPECT_EQ(w->quDetail->fieldByName(str("FLTelepules"))->asString(), str("Berekfalu"));
    ASSERT_TRUE(pickItem(w->cbTelepules, str("Várfalva")));
    // Of the two codes of Várfalva, 7000 is filled in and the earlier 8000 replaced, so the code
    // follows the settlement even when it was already set.
    EXPECT_EQ(w->quDetail->fieldByName(str("FLIranyitoszam"))->asString(), str("7000"));

    w->DBEAzonosito->setFocus();
    typeText(w->DBEAzonosito, str("ab1234"));
    EXPECT_EQ(w->DBEAzonosito->text(), str("AB1234"));
    // The digit is refused at the first place, so the A lands there: "1A" becomes "A". A refused
    // key is dropped by itself and does not block the ones after it.
    retype(w->DBEAzonosito, str("1A"));
    EXPECT_EQ(w->DBEAzonosito->text(), str("A"));
    retype(w->DBEAzonosito, str("ab1234"));
    // Added after the six characters already there: ten of the eleven digits fit, up to sixteen,
    // and the last 5 is dropped.
    typeText(w->DBEAzonosito, str("56789012345"));
    EXPECT_EQ(w->DBEAzonosito->text(), str("AB12345678901234"));
    trigger(w.get(), w->aPostDetailDS);
    EXPECT_EQ(value(str("SELECT FLKuldemenyazonosito FROM IktFeladokonyvtetelek WHERE FLCimzettNev = 'Szabó Kft.'"))
                  .toString(),
              str("AB12345678901234"));
}

TEST_P(LevelkuldesOnBothEnginesTest, TheEnvelopeWritesTheEntrysMergeDataAndStartsTheWordProcessor)
{
    const qint64 k = konyv("Posta 1", 2026);
    const qint64 t = tetel(k, "Kiss Anna");
    // The replaced functions below write their arguments here. kulso starts as true, so the false
    // expected at the end has to come from the call.
    int csoport = 0, fajta = 0, indulo = 0;
    bool kulso = true;
    QString ids, mod;
    // Stands in for the choice of the letter template: it notes the group asked for, answers 42
    // through v and accepts with IDOK. The same 42 must arrive at the word processor's start
    // below.
    TfrmLevelkuldes::IratmintaValaszto = [&](QWidget *, int, int cs, QVariant &v) {
        csoport = cs;
        v = 42;
        return IDOK;
    };
    TfrmLevelkuldes::SzovegszerkesztoInditas = [&](int, int minta, bool kulsoSz) {
        indulo = minta;
        kulso = kulsoSz;
    };
    // The function sits in an object shared beyond this test, so the old one is kept and put back
    // at the end. Otherwise later calls would write into local variables that no longer exist.
    const auto regi = iktNyomtatvanyok().WriteWPFileIktDM;
    iktNyomtatvanyok().WriteWPFileIktDM = [&](QWidget *, int, int f, const QString &i, const QString &m) {
        fajta = f;
        ids = i;
        mod = m;
        return true;
    };
    {
        // The window lives in a block of its own, so it is closed before the replaced functions
        // are given back.
        auto w = nyit();
        ASSERT_TRUE(all(*w, str("Kiss Anna")));
        w->UpdateActions();
        // The entry is unposted and its book open, the case in which the envelope is offered.
        ASSERT_TRUE(w->actBoritek->isVisible());
        trigger(w.get(), w->actBoritek);
        // The slips dialog opens over the book's entries.
        bool nyomtatvany = false;
        // The dialog is closed from within this function, because the trigger below waits until it
        // is gone. The flag shows that it did open, as the trigger itself returns nothing that is
        // checked.
        whenModalShown<TfrmNyomtatvany_tipus>([&](TfrmNyomtatvany_tipus &f) {
            nyomtatvany = true;
            f.btnBezar->click();
        });
        trigger(w.get(), w->actNyomtatvany);
        EXPECT_TRUE(nyomtatvany);
    }
    iktNyomtatvanyok().WriteWPFileIktDM = regi;
    TfrmLevelkuldes::IratmintaValaszto = nullptr;
    TfrmLevelkuldes::SzovegszerkesztoInditas = nullptr;
    EXPECT_EQ(csoport, 5);
    EXPECT_EQ(fajta, 5);
    // The entry's own ID as text, with no other ID beside it: the envelope is made for the chosen
    // row, not for the whole book.
    EXPECT_EQ(ids, QString::number(t));
    EXPECT_EQ(mod, str("F"));
    EXPECT_EQ(indulo, 42);
    EXPECT_FALSE(kulso);
}

TEST_P(LevelkuldesOnBothEnginesTest, ThePickerStandsOnTheRecipientsEntryReadOnlyAndHandsBothBack)
{
    // An empty book made first, and the wanted entry placed between two others of the second book.
    // Neither the first book nor the first or last row would give Kiss Anna, so the picker must
    // have searched for the recipient.
    konyv("Posta 1", 2026);
    const qint64 k = konyv("Posta 2", 2026);
    const qint64 kapja = cimzett(1);
    tetel(k, "Első");
    // Posted and not taken over, the state in which the ordinary window offers the take-over. That
    // the picker does not show it is therefore due to the picker mode.
    tetel(k, "Kiss Anna", kapja, true);
    tetel(k, "Utolsó");
    // Both flags start opposite to the expected values, so the test also fails if the function in
    // the modal window is not run.
    bool csakOlvas = false, atvettek = true;
    QString nev;
    whenModalShown<TfrmLevelkuldes>([&](TfrmLevelkuldes &f) {
        f.UpdateActions();
        nev = f.quDetail->fieldByName(str("FLCimzettNev"))->asString();
        csakOlvas = !f.CanModifyDetail() && !f.CanInsertDetail();
        atvettek = f.actAtvettek->isVisible();
        f.actOK->trigger();
    });
    EXPECT_EQ(ShowLevelkuldesKapjaDlg(nullptr, m_admin, kapja), IDOK);
    EXPECT_EQ(nev, str("Kiss Anna"));
    EXPECT_TRUE(csakOlvas);
    EXPECT_FALSE(atvettek);

    // The two values go in as the place to open on and come out as the choice. OK is pressed
    // without moving, so the same book and recipient must come back.
    QVariant konyvID = k, kapjaID = kapja;
    whenModalShown<TfrmLevelkuldes>([&](TfrmLevelkuldes &f) { f.actOK->trigger(); });
    EXPECT_EQ(ShowLevelkuldesDlg(nullptr, m_admin, konyvID, kapjaID), IDOK);
    EXPECT_EQ(konyvID.toLongLong(), k);
    EXPECT_EQ(kapjaID.toLongLong(), kapja);
}

KALVORA_DB_TEST_SUITE(LevelkuldesOnBothEnginesTest);
