// The dispatch and arrival books: the save rules as a table, the counts and the closed-year test
// with bound values, the schema's guard of a book's next serial, and the two windows driven by
// keys: the year box, the next serial, the closing date's checks and question, a closed year.

#include "tests/programs/tavrin/posta/PostaTestSupport.h"

#include "platform/data/SqlRun.h"
#include "registry/model/post/PostaKonyvService.h"
#include "registry/ui/post/PostaKonyv.h"
#include "tests/support/TestFields.h"
#include "tests/support/TestGrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

using namespace postatest;
using PostaKonyv::Fajta;

TEST(PostaKonyvSzabaly, TheSaveChecksTheClosingDateInTheirOrder)
{
    using E = PostaKonyv::MentesEredmeny::Eset;
    const QDateTime nyitas(QDate(2026, 2, 1), QTime(0, 0));
    const QDateTime korabbi(QDate(2026, 1, 31), QTime(0, 0));
    const QDateTime kesobbi(QDate(2026, 3, 1), QTime(0, 0));
    // The rows pin the order of the checks. No closing date passes, even with 5 unfinished
    // entries. A date before the opening is refused first, for a new book too, and only then any
    // date on a new book. Unfinished entries come last and bring a question, not an error. A
    // closing date equal to the opening one is not earlier: that row gets as far as the question
    // about its 2 entries.
    const struct {
        Fajta fajta;
        bool uj;
        QDateTime zaras;
        int nemKesz;
        E eset;
        QString szoveg;
    } cases[] = {
        {Fajta::Felado, false, {}, 5, E::Rendben, {}},
        {Fajta::Felado, false, korabbi, 0, E::Hiba, PostaKonyv::ZarasKorabbi},
        {Fajta::Felado, true, korabbi, 0, E::Hiba, PostaKonyv::ZarasKorabbi},
        {Fajta::Felado, true, kesobbi, 0, E::Hiba,
         QStringLiteral("A zárás dátumot ne vigye be új feladókönyv esetén, mivel nem tud felvinni tételeket! ")},
        {Fajta::Erkezteto, true, kesobbi, 0, E::Hiba,
         QStringLiteral("A zárás dátumot ne vigye be új érkeztető könyv esetén, mivel nem tud felvinni tételeket! ")},
        {Fajta::Felado, false, kesobbi, 3, E::Kerdes,
         QStringLiteral("Van még 3db tétel ami nem került kiküldésre szeretné ennek ellenére lezárni a könyvet?")},
        {Fajta::Erkezteto, false, nyitas, 2, E::Kerdes,
         QStringLiteral("Van még 2db tétel ami nem került Iktatásra szeretné ennek ellenére lezárni a könyvet?")},
        {Fajta::Erkezteto, false, kesobbi, 0, E::Rendben, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.szoveg.toStdString());
        const PostaKonyv::MentesEredmeny e = PostaKonyv::mentesSzabaly(c.fajta, c.uj, nyitas, c.zaras, c.nemKesz);
        EXPECT_EQ(e.eset, c.eset);
        EXPECT_EQ(e.szoveg, c.szoveg);
    }
}

class PostaKonyvTest : public PostaTest {
protected:
    // Opens the book on 2 January of its year with 1 as the next serial. Without zaras a NULL
    // closing date is bound.
    qint64 felado(const QString &nev, int ev, const char *zaras = nullptr)
    {
        exec(str("INSERT INTO Iktfeladokonyvek (Megnevezes, Megnyitasdatuma, Zarasdatuma, Sorszam, FLEv, Aktiv) "
                 "VALUES (?, ?, ?, 1, ?, 1)"),
             {nev, str("%1-01-02").arg(ev), zaras ? QVariant(str(zaras)) : QVariant(), ev});
        return lastID("FeladokonyvID", "Iktfeladokonyvek");
    }
    qint64 erkezteto(const QString &nev, int ev)
    {
        exec(str("INSERT INTO IktErkeztetokonyvek (Megnevezes, Megnyitasdatuma, Sorszam, FLEv, Aktiv) "
                 "VALUES (?, ?, 1, ?, 1)"),
             {nev, str("%1-01-02").arg(ev), ev});
        return lastID("ErkeztetokonyvID", "IktErkeztetokonyvek");
    }
    // An entry of a dispatch book, sent or not; the book's serial moves on by the schema.
    void feladas(qint64 konyv, bool elkuldve)
    {
        // No serial is given here. Tests count on the book's Sorszam moving from 1 to 2 with the
        // first entry and to 3 with the second.
        exec(
            str("INSERT INTO IktFeladokonyvtetelek (FeladokonyvID, FLCimzettNev, FLTelepules, FLIranyitoszam, "
                "FLUtcanev, FLHazszam, FLElkuldve) VALUES (?, 'Kovács Anna', 'Példafalva', '1234', 'Fő utca', '1', ?)"),
            {konyv, int(elkuldve)});
    }
    // iktatva does for an arrival entry what elkuldve does for a dispatched one: entries without
    // it are counted as unfinished when the book is closed.
    void postazo(qint64 konyv, bool iktatva)
    {
        exec(str("INSERT INTO IktPostazo (ErkeztetokonyvID, PEv, PDatum, PLeiras, PIktatva) "
                 "VALUES (?, 2026, '2026-03-01 00:00:00', 'Levél', ?)"),
             {konyv, int(iktatva)});
    }
    static void evBeiras(TfrmPostaKonyv &w, const QString &ev)
    {
        // The keys go to the combo's inner editor one at a time, as a user types them. Selecting
        // the old text first makes the new year replace it instead of joining it.
        QLineEdit *e = w.cbEv->lineEdit();
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, ev);
    }
    QVariant zaras(qint64 id) const
    {
        // An open book gives a null value. The tests read the date here and not from the window,
        // to see what was really saved.
        return value(str("SELECT Zarasdatuma FROM Iktfeladokonyvek WHERE FeladokonyvID = ?"), {id});
    }
};

using PostaKonyvOnBothEnginesTest = PostaKonyvTest;

TEST_P(PostaKonyvOnBothEnginesTest, CountsAndTheClosedYearBindTheBookAndTheYear)
{
    const qint64 konyv = felado(str("Posta 2026"), 2026);
    // The second book's entry must stay out of the counts: the table holds three entries, two of
    // them in konyv, and one of those two is unsent.
    const qint64 masik = felado(str("Másik"), 2026);
    feladas(konyv, false);
    feladas(konyv, true);
    feladas(masik, false);
    const PostaKonyv::Service f(conn(), Fajta::Felado);
    EXPECT_EQ(f.tetelek(konyv), 2);
    EXPECT_EQ(f.nemKeszTetelek(konyv), 1);
    const qint64 erk = erkezteto(str("Érkeztető"), 2026);
    postazo(erk, false);
    postazo(erk, false);
    postazo(erk, true);
    const PostaKonyv::Service e(conn(), Fajta::Erkezteto);
    EXPECT_EQ(e.tetelek(erk), 3);
    EXPECT_EQ(e.nemKeszTetelek(erk), 2);

    // Asked before and after the year is closed, so the answer is seen to change; 2026 staying
    // open shows that the year is compared and not just the presence of a row.
    EXPECT_FALSE(f.lezartEv(2025));
    exec(str("INSERT INTO IktEvzaras (IktLezartEv) VALUES (2025)"));
    EXPECT_TRUE(f.lezartEv(2025));
    EXPECT_FALSE(f.lezartEv(2026));
}

TEST_P(PostaKonyvOnBothEnginesTest, TheSchemaRefusesToMoveTheNextSerialUnderItsEntries)
{
    const qint64 konyv = felado(str("Posta"), 2026);
    feladas(konyv, false);
    EXPECT_EQ(value(str("SELECT Sorszam FROM Iktfeladokonyvek WHERE FeladokonyvID = ?"), {konyv}).toInt(), 2);
    // The statement goes straight to the database, past the window, so the refusal is the schema's
    // own. Moving the serial back to 1 fails with one entry in the book, while jumping ahead to 10
    // is allowed.
    EXPECT_THROW(runStatement(conn(), str("UPDATE Iktfeladokonyvek SET Sorszam = 1 WHERE FeladokonyvID = ?"), {konyv}),
                 DatasetError);
    runStatement(conn(), str("UPDATE Iktfeladokonyvek SET Sorszam = 10 WHERE FeladokonyvID = ?"), {konyv});
    EXPECT_EQ(value(str("SELECT Sorszam FROM Iktfeladokonyvek WHERE FeladokonyvID = ?"), {konyv}).toInt(), 10);
}

TEST_P(PostaKonyvOnBothEnginesTest, TheYearBoxKeepsBetweenTheFirstListedAndTheProcessingYear)
{
    exec(str("INSERT INTO IktSzervEgyseg (SzervNev) VALUES ('Hivatal')"));
    // No dispatch book exists for 2023, so the bottom of the list comes from this registry book.
    // 2025 has no book of either kind and is still listed: the years run without gaps.
    exec(str("INSERT INTO IktIktatoKonyv (IKNev, IKEv, SzervID, Aktiv) VALUES ('Régi', 2023, ?, 1)"),
         {lastID("SzervID", "IktSzervEgyseg")});
    felado(str("Posta 2026"), 2026);
    felado(str("Posta 2024"), 2024);
    auto w = openForm(ShowFeladokonyvFrm(nullptr, m_admin, false));
    EXPECT_EQ(w->windowTitle(), str("Feladókönyvek"));
    EXPECT_EQ(w->UnboundControls(), QStringList{});
    QStringList evek;
    for (int i = 0; i < w->cbEv->count(); ++i)
        evek << w->cbEv->itemText(i);
    EXPECT_EQ(evek, (QStringList{"2026", "2025", "2024", "2023"}));
    // The window opens on 2026, so the 2024 book is not listed yet.
    EXPECT_EQ(column(w->quMaster, str("Megnevezes")), QStringList{str("Posta 2026")});

    // A letter and too high a number leave the box at 2026, the top of the list; 1985 is raised to
    // 2023, the bottom. A year between the two is kept and the list is filled again for it.
    evBeiras(*w, str("2x999"));
    EXPECT_EQ(w->cbEv->currentText(), str("2026"));
    evBeiras(*w, str("1985"));
    EXPECT_EQ(w->cbEv->currentText(), str("2023"));
    evBeiras(*w, str("2024"));
    EXPECT_EQ(column(w->quMaster, str("Megnevezes")), QStringList{str("Posta 2024")});
}

TEST_P(PostaKonyvOnBothEnginesTest, TheNextSerialIsFixedOnceABookHasEntriesAndAClosedBookIsReadOnly)
{
    const qint64 teli = felado(str("A teli"), 2026);
    const qint64 ures = felado(str("B üres"), 2026);
    const qint64 zart = felado(str("C zárt"), 2026, "2026-02-01");
    // The only entry is already sent, yet it fixes the serial: what counts is that the book has an
    // entry, not whether the entry is finished.
    feladas(teli, true);
    auto w = openForm(ShowFeladokonyvFrm(nullptr, m_admin, false));
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("FeladokonyvID"), teli));
    EXPECT_FALSE(w->DBESorszam->isEnabled());
    EXPECT_TRUE(w->CanModify());
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("FeladokonyvID"), ures));
    EXPECT_TRUE(w->DBESorszam->isEnabled());
    // On an empty book the serial may still move, here from 1 to 7.
    trigger(w.get(), w->aEditDS);
    retype(w->DBESorszam, str("7"));
    trigger(w.get(), w->aPostDS);
    EXPECT_EQ(value(str("SELECT Sorszam FROM Iktfeladokonyvek WHERE FeladokonyvID = ?"), {ures}).toInt(), 7);
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("FeladokonyvID"), zart));
    EXPECT_FALSE(w->CanModify());
    // A closed book stops changes and deletion of itself only. A new book can still be added,
    // since the year is open.
    EXPECT_TRUE(w->CanInsert());
    EXPECT_FALSE(w->CanDelete());
}

TEST_P(PostaKonyvOnBothEnginesTest, ClosingAndMakingBooksFollowTheSaveRules)
{
    const qint64 konyv = felado(str("Posta 2026"), 2026);
    // Three unsent entries and one sent: the question has to say 3, not 4.
    for (int i = 0; i < 3; ++i)
        feladas(konyv, false);
    feladas(konyv, true);
    auto w = openForm(ShowFeladokonyvFrm(nullptr, m_admin, false));
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("FeladokonyvID"), konyv));

    // A closing date before the opening date.
    trigger(w.get(), w->aEditDS);
    // felado opens the book on 2 January 2026, so this is one day too early.
    ASSERT_TRUE(enterField(w->quMaster, str("Zarasdatuma"), QDate(2026, 1, 1)));
    {
        ScriptedMessageBoxes boxes;
        trigger(w.get(), w->aPostDS);
        EXPECT_EQ(texts(boxes), QStringList{PostaKonyv::ZarasKorabbi});
    }
    // Nothing was written, and the row is still being edited: the next date goes in without
    // starting the edit again.
    EXPECT_TRUE(zaras(konyv).isNull());

    // Three unsent entries: "Nem" keeps the book open, "Igen" saves the date.
    ASSERT_TRUE(enterField(w->quMaster, str("Zarasdatuma"), QDate(2026, 3, 1)));
    const QString kerdes = str(
        "Van még 3db tétel ami nem került kiküldésre szeretné ennek ellenére lezárni a könyvet?");
    {
        ScriptedMessageBoxes boxes({IDNO});
        trigger(w.get(), w->aPostDS);
        EXPECT_EQ(texts(boxes), QStringList{kerdes});
    }
    // "Nem" drops neither the edit nor the typed date, so the same save can be asked for once more
    // and answered with "Igen".
    EXPECT_TRUE(w->quMaster->isEditing());
    EXPECT_TRUE(zaras(konyv).isNull());
    {
        ScriptedMessageBoxes boxes({IDYES});
        trigger(w.get(), w->aPostDS);
        EXPECT_EQ(texts(boxes), QStringList{kerdes});
    }
    EXPECT_EQ(zaras(konyv).toDate(), QDate(2026, 3, 1));
    // The saved date makes the book read-only at once, without choosing the row again.
    EXPECT_FALSE(w->CanModify());

    // A new book: this year, active, today, serial 1, and no closing date can be typed.
    const qint64 darab = value(str("SELECT COUNT(*) FROM Iktfeladokonyvek")).toLongLong();
    trigger(w.get(), w->aInsertDS);
    EXPECT_EQ(w->quMaster->fieldByName(str("FLEv"))->value().toInt(), 2026);
    EXPECT_EQ(w->quMaster->fieldByName(str("Sorszam"))->value().toInt(), 1);
    EXPECT_TRUE(w->quMaster->fieldByName(str("Aktiv"))->value().toBool());
    EXPECT_EQ(w->quMaster->fieldByName(str("Megnyitasdatuma"))->asDateTime().date(), QDate::currentDate());
    // The save rules refuse a closing date on a new book; with the control disabled it cannot be
    // typed here in the first place.
    EXPECT_FALSE(w->DBDZaras->isEnabled());
    // The year box fills the list again when it changes, so it is locked while the new row is not
    // yet saved.
    EXPECT_FALSE(w->cbEv->isEnabled());
    retype(w->DBEMegnevezes, str("Új posta"));
    trigger(w.get(), w->aPostDS);
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM Iktfeladokonyvek WHERE Megnevezes = ? AND FLEv = 2026 AND Aktiv = 1 "
                        "AND Sorszam = 1 AND Zarasdatuma IS NULL"),
                    {str("Új posta")})
                  .toInt(),
              1);
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM Iktfeladokonyvek")).toLongLong(), darab + 1);
}

TEST_P(PostaKonyvOnBothEnginesTest, ArrivalBooksAskAboutUnregisteredEntriesAndAClosedYearTakesNoBook)
{
    const qint64 konyv = erkezteto(str("Érkeztető 2026"), 2026);
    // One entry unregistered and one registered, so the question has to speak of 1.
    postazo(konyv, false);
    postazo(konyv, true);
    exec(str("INSERT INTO IktEvzaras (IktLezartEv) VALUES (2025)"));
    // Written straight into the table after the year was closed, so that the closed year has a
    // book to list.
    erkezteto(str("Érkeztető 2025"), 2025);
    auto w = openForm(ShowErkeztetokonyvFrm(nullptr, m_admin, false));
    EXPECT_EQ(w->windowTitle(), str("Érkeztető könyvek"));
    EXPECT_EQ(w->UnboundControls(), QStringList{});
    EXPECT_EQ(w->pageMaster->tabText(0), str("Érkeztető könyv adatai"));
    // The box is used through this pointer further down, so a missing one has to end the test
    // here.
    ASSERT_NE(w->DBEKincstar, nullptr);
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("ErkeztetokonyvID"), konyv));
    EXPECT_FALSE(w->DBESorszam->isEnabled());
    trigger(w.get(), w->aEditDS);
    retype(w->DBEKincstar, str("123456789"));
    ASSERT_TRUE(enterField(w->quMaster, str("Zarasdatuma"), QDate(2026, 3, 2)));
    {
        ScriptedMessageBoxes boxes({IDYES});
        trigger(w.get(), w->aPostDS);
        EXPECT_EQ(
            texts(boxes),
            QStringList{str("Van még 1db tétel ami nem került Iktatásra szeretné ennek ellenére lezárni a könyvet?")});
    }
    EXPECT_EQ(
        value(str("SELECT kincstarazonosito FROM IktErkeztetokonyvek WHERE ErkeztetokonyvID = ?"), {konyv}).toString(),
        str("123456789"));

    evBeiras(*w, str("2025"));
    EXPECT_EQ(column(w->quMaster, str("Megnevezes")), QStringList{str("Érkeztető 2025")});
    w->UpdateActions();
    // In a closed year a new book is refused as well, unlike beside a closed book in an open year,
    // where only that book is locked.
    EXPECT_FALSE(w->CanInsert());
    EXPECT_FALSE(w->CanModify());
    EXPECT_FALSE(w->aInsertDS->isEnabled());
}

TEST_P(PostaKonyvOnBothEnginesTest, ASerialMovedUnderEntriesWrittenMeanwhileIsRefusedAndKept)
{
    const qint64 konyv = felado(str("Posta"), 2026);
    auto w = openForm(ShowFeladokonyvFrm(nullptr, m_admin, false));
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("FeladokonyvID"), konyv));
    // The book is still empty when the row is chosen, so the box is open for typing. The window
    // learns nothing of the entries written next, and the refusal has to come from the database
    // when the row is saved.
    ASSERT_TRUE(w->DBESorszam->isEnabled());
    trigger(w.get(), w->aEditDS);
    // Another workstation posts two entries while the book is being edited.
    feladas(konyv, false);
    feladas(konyv, false);
    // The two entries moved the stored serial from 1 to 3, so 2 would now fall under them.
    retype(w->DBESorszam, str("2"));
    ScriptedMessageBoxes boxes;
    trigger(w.get(), w->aPostDS);
    ASSERT_EQ(texts(boxes).size(), 1);
    // The engine's words only below the system's own.
    EXPECT_EQ(texts(boxes).first().section(QLatin1Char('\n'), 0, 0), str("Hibás adatbázis művelet."));
    // 3 is the value the two entries left; the refused 2 has not replaced it.
    EXPECT_EQ(value(str("SELECT Sorszam FROM Iktfeladokonyvek WHERE FeladokonyvID = ?"), {konyv}).toInt(), 3);
}

KALVORA_DB_TEST_SUITE(PostaKonyvOnBothEnginesTest);
