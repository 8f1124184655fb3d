// The books-and-bands window on both engines: the first band and the collective range, the
// band checks with their messages, the chain after an upper limit, the frozen lower limit and
// the refused deletions, the year combo, a closed year, closing and opening a book, and the
// unit filter of a user without right 11047.

#include "tests/programs/tavrin/TavrinTestSupport.h"

#include "registry/model/numbering/IktKonyvSavService.h"
#include "registry/model/numbering/IktSzamozas.h"
#include "platform/ui/DBControls.h"
#include "registry/model/registers/EvkezdesService.h"
#include "registry/ui/registers/IktatoKonyvSavok.h"
#include "registry/ui/registers/SzervEgyseg.h"
#include "tests/support/TestText.h"
#include "tests/support/TestWait.h"
#include "tests/support/TestFields.h"
#include "tests/support/TestGrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

using namespace admintest;
using namespace tavrintest;

// Works the window of registry books and their number bands as a clerk would, by typing,
// triggering actions and answering message boxes, and compares the messages, the state of the
// controls and the stored rows. Starting data is either typed through the window or inserted with
// SQL, which skips the window's checks and derived values. The rules under test hang together: the
// first band's lower limit fixes the range of the collectives, each upper limit fixes where the
// next band starts, and registered cases freeze both. ujSav and savModosit return the messages
// shown, and after a refusal leave the band in editing for the caller to cancel.
class IktatoKonyvSavokTest : public TavrinTest {
protected:
    // Steps the year box to the item by the arrow keys, each key activating its item.
    static bool stepTo(QComboBox *box, int index)
    {
        box->setFocus();
        // The number of steps is bounded by the item count, so a box that ignores the keys ends
        // the loop and the result is false. From item 0 to item 1 it takes a single Down.
        for (int i = 0; i < box->count() && box->currentIndex() != index; ++i)
            QTest::keyClick(box, box->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
        return box->currentIndex() == index;
    }
    // The base gets a fixed date, which makes 2026 the current year for the default of the year
    // box and for new books.
    IktatoKonyvSavokTest()
        : TavrinTest(QDate(2026, 3, 12))
    {
    }

    void SetUp() override
    {
        TavrinTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Needs the database of the base setup, so it comes after the check for a skipped or
        // failed one.
        hivatal = ujSzerv(str("Hivatal"));
    }

    // The new id is read back as the highest one, which holds while ids grow and nothing else
    // inserts units in between.
    qint64 ujSzerv(const QString &nev)
    {
        exec(str("INSERT INTO IktSzervEgyseg (SzervNev) VALUES (?)"), {nev});
        return value(str("SELECT MAX(SzervID) FROM IktSzervEgyseg")).toLongLong();
    }

    // Sets only name, year and unit, leaving the other columns to their defaults: the book is open
    // and has no code. The id is read back as in ujSzerv.
    qint64 ujKonyv(const QString &nev, int ev, qint64 szerv)
    {
        exec(str("INSERT INTO IktIktatoKonyv (IKNev, IKEv, SzervID) VALUES (?, ?, ?)"), {nev, ev, szerv});
        return value(str("SELECT MAX(IktatoKonyvID) FROM IktIktatoKonyv")).toLongLong();
    }

    // User 0 stands for the administrator, who sees all units; the unit filter test passes a plain
    // user.
    FormPtr<TfrmIktatoKonyvSavok> open(int user = 0)
    {
        return openForm(ShowIktatoKonyvSavokFrm(nullptr, user ? user : m_admin, true));
    }

    // A new band typed into the detail page and saved; the messages shown.
    QStringList ujSav(TfrmIktatoKonyvSavok &w, const QString &nev, const QString &also, const QString &felso = {})
    {
        // Set up before the insert is triggered, because that step can already be refused with a
        // message.
        ScriptedMessageBoxes boxes;
        trigger(&w, w.aInsertDetailDS);
        // A refused insert leaves the band list browsing, so there is nothing to type into and the
        // message is returned at once.
        if (w.quDetail->state() != DatasetState::Insert)
            return texts(boxes);
        retype(w.edSavMegnev, nev);
        // An empty lower limit means that the one proposed by the window is kept, such as 4001
        // after a band ending at 4000.
        if (!also.isEmpty())
            retype(w.edSavAlsohatar, also);
        if (!felso.isEmpty()) {
            // The box is ticked first, because the upper limit can be typed only when the band is
            // marked as having one. A new band starts unticked, so one click turns it on.
            w.cbSavKellFelsohatar->click();
            retype(w.edSavFelsohatar, felso);
        }
        trigger(&w, w.aPostDetailDS);
        return texts(boxes);
    }

    // The current band's limits changed and saved; the messages shown.
    QStringList savModosit(TfrmIktatoKonyvSavok &w, const QVariant &also, const QVariant &felso)
    {
        ScriptedMessageBoxes boxes;
        // Typing puts the band into editing: the window offers no edit action for it.
        EXPECT_TRUE(enterField(w.quDetail, str("SavAlsohatar"), also));
        // A null upper limit leaves both the mark and the stored value as they were. Otherwise the
        // mark is set before the value, in the order the window needs.
        if (!felso.isNull()) {
            EXPECT_TRUE(enterField(w.quDetail, str("SavKellFelsohatar"), true));
            EXPECT_TRUE(enterField(w.quDetail, str("SavFelsohatar"), felso));
        }
        trigger(&w, w.aPostDetailDS);
        return texts(boxes);
    }

    // Returns the upper end of the book's collective range and the next collective number, read
    // from the table and not from the window. A NULL would come back as 0.
    std::pair<qint64, qint64> gyujto(qint64 konyvID)
    {
        return {
            value(str("SELECT IKGyujtoFelsoHatar FROM IktIktatoKonyv WHERE IktatoKonyvID = ?"), {konyvID}).toLongLong(),
            value(str("SELECT IKGyujtoKovetkezo FROM IktIktatoKonyv WHERE IktatoKonyvID = ?"), {konyvID}).toLongLong()};
    }

    // The unit that owns most books here, inserted anew in SetUp for each test.
    qint64 hivatal = 0;
};

using IktatoKonyvSavokOnBothEnginesTest = IktatoKonyvSavokTest;

// One book is built up step by step, and each step relies on the row saved by the one before:
// first the book, then its open-ended band, the upper limit and the second band.
TEST_P(IktatoKonyvSavokOnBothEnginesTest, ABookItsFirstBandAndTheChainOfBands)
{
    auto w = open();
    EXPECT_EQ(w->cbEv->currentText(), str("2026"));
    EXPECT_FALSE(w->FileMasterImport->isVisible());
    EXPECT_FALSE(w->FileDetailImport->isVisible());
    EXPECT_FALSE(w->aEditDetailDS->isVisible());

    // The book: year and "Aktiv" by default.
    {
        ScriptedMessageBoxes boxes;
        trigger(w.get(), w->aInsertDS);
        ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
        EXPECT_EQ(w->quMaster->fieldByName(str("IKEv"))->asInteger(), 2026);
        EXPECT_TRUE(w->quMaster->fieldByName(str("Aktiv"))->asBoolean());
        EXPECT_FALSE(w->cbEv->isEnabled()) << "the year changes only while the books are browsed";
        retype(w->edIKNev, str("Polgármesteri"));
        // The unit is set on the field itself and must be there before the save; the first band
        // takes it over later.
        ASSERT_TRUE(enterField(w->quMaster, str("SzervID"), hivatal));
        trigger(w.get(), w->aPostDS);
        EXPECT_TRUE(texts(boxes).isEmpty()) << texts(boxes).join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(w->quMaster->state(), DatasetState::Browse);
        EXPECT_TRUE(w->cbEv->isEnabled());
    }
    // The book was saved by the window, so its id has to be looked up by name.
    const qint64 konyv = value(str("SELECT IktatoKonyvID FROM IktIktatoKonyv WHERE IKNev = 'Polgármesteri'"))
                             .toLongLong();
    ASSERT_GT(konyv, 0);

    // The first band: the user types the lower limit; the unit is the book's.
    EXPECT_EQ(ujSav(*w, str("Általános"), str("251")), QStringList());
    ASSERT_EQ(w->quDetail->state(), DatasetState::Browse);
    EXPECT_EQ(w->quDetail->fieldByName(str("SzervEgysegID"))->asInteger(), hivatal);
    // Numbering of a new band starts at its own lower limit.
    EXPECT_EQ(w->quDetail->fieldByName(str("SavKovetkezo"))->asInteger(), 251);
    // The numbers below the first band belong to the collectives: a lower limit of 251 leaves 1 to
    // 250, with 1 as the next one.
    EXPECT_EQ(gyujto(konyv), (std::pair<qint64, qint64>{250, 1}));
    // No case is registered in the band yet, so its lower limit may still move. The upper one
    // stays closed until the band is marked as having it.
    EXPECT_TRUE(w->edSavAlsohatar->isEnabled());
    EXPECT_FALSE(w->edSavFelsohatar->isEnabled());

    // No second band while the last one has no upper limit.
    {
        // Without an upper limit there is no number for the next band to start from, so the insert
        // is refused and the list keeps browsing.
        ScriptedMessageBoxes boxes;
        trigger(w.get(), w->aInsertDetailDS);
        EXPECT_EQ(texts(boxes), QStringList{IktKonyvSavService::NincsFelsoHatar});
        EXPECT_EQ(w->quDetail->state(), DatasetState::Browse);
    }
    // The lower limit is entered unchanged; what matters is the upper limit of 4000, which lets
    // the chain go on.
    EXPECT_EQ(savModosit(*w, 251, 4000), QStringList());
    EXPECT_TRUE(w->edSavFelsohatar->isEnabled());

    // The next band starts at 4001 and nowhere else.
    {
        ScriptedMessageBoxes boxes;
        trigger(w.get(), w->aInsertDetailDS);
        ASSERT_EQ(w->quDetail->state(), DatasetState::Insert);
        // 4000 + 1: the start is derived from the upper limit of the band before.
        EXPECT_EQ(w->quDetail->fieldByName(str("SavAlsohatar"))->asInteger(), 4001);
        EXPECT_FALSE(w->quDetail->fieldByName(str("SavKellFelsohatar"))->asBoolean());
        // The trial band is dropped, so that the next insert starts from a browsing list.
        trigger(w.get(), w->aCancelDetailDS);
    }
    // 4002 would leave 4001 outside both bands.
    EXPECT_EQ(ujSav(*w, str("Második"), str("4002")), QStringList{str("Az alsó határ nem a beállított alsó határ!")});
    EXPECT_EQ(w->quDetail->state(), DatasetState::Insert) << "a refused band stays in editing";
    w->quDetail->cancel();
    // With no lower limit typed, the proposed 4001 is saved.
    EXPECT_EQ(ujSav(*w, str("Második"), QString()), QStringList());
    EXPECT_EQ(value(str("SELECT SavAlsohatar FROM IktSavok WHERE SavMegnev = 'Második'")).toInt(), 4001);
    EXPECT_EQ(gyujto(konyv), (std::pair<qint64, qint64>{250, 1})) << "the first band's range, not the last saved";
}

// The band is inserted with SQL as 251 to 4000, a valid starting point from which each wrong entry
// is tried.
TEST_P(IktatoKonyvSavokOnBothEnginesTest, TheBandChecksShowTheirMessages)
{
    const qint64 konyv = ujKonyv(str("Polgármesteri"), 2026, hivatal);
    exec(str("INSERT INTO IktSavok (SavMegnev, SavIktatoKonyv, SavAlsohatar, SavFelsohatar, SavKovetkezo, "
             "SavKellFelsohatar, SzervEgysegID) VALUES ('Általános', ?, 251, 4000, 251, 1, ?)"),
         {konyv, hivatal});
    auto w = open();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("IktatoKonyvID"), konyv));
    ASSERT_EQ(w->quDetail->recordCount(), 1);
    // An empty upper limit means that the stored one is not touched, so the first case goes wrong
    // through its lower limit alone.
    struct Eset {
        const char *mi;
        QVariant also, felso;
        const char *uzenet;
    };
    // Each case breaks one rule: 0 is below the smallest allowed limit of 1, and 300 to 120 ends
    // before it starts.
    for (const Eset &e : {Eset{"lower limit 0", 0, {}, "Az alsó határ értéke men lehet 1-nél kisebb!"},
                          Eset{"300 to 120", 300, 120, "Az alsó és felső határ értéke hibásan van beállítva!"}}) {
        SCOPED_TRACE(e.mi);
        EXPECT_EQ(savModosit(*w, e.also, e.felso), QStringList{str(e.uzenet)});
        EXPECT_EQ(w->quDetail->state(), DatasetState::Edit);
        // Brings back 251 to 4000, so the second case does not build on the first one's refused
        // values.
        trigger(w.get(), w->aCancelDetailDS);
    }
    // The last band ends at 4000, so the insert is allowed and 4001 is proposed; the repeated name
    // is the one thing left to refuse.
    EXPECT_EQ(ujSav(*w, str("Általános"), QString()), QStringList{str("A megadott adat már rögzítve lett!")});
    w->quDetail->cancel();
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktSavok")).toInt(), 1);
}

// One registered case is enough to freeze the band's lower limit and to block the deletion of both
// the band and its book.
TEST_P(IktatoKonyvSavokOnBothEnginesTest, ABandWithACaseIsFrozenAndNeitherItNorItsBookIsDeleted)
{
    const qint64 konyv = ujKonyv(str("Polgármesteri"), 2026, hivatal);
    exec(str("INSERT INTO IktSavok (SavMegnev, SavIktatoKonyv, SavAlsohatar, SavFelsohatar, SavKovetkezo, "
             "SavKellFelsohatar, SzervEgysegID) VALUES ('Általános', ?, 251, 4000, 251, 1, ?)"),
         {konyv, hivatal});
    const qint64 sav = value(str("SELECT SavID FROM IktSavok WHERE SavIktatoKonyv = ?"), {konyv}).toLongLong();
    // The case is registered by the numbering service and not by a bare insert, so the band is
    // used the way real registration uses it.
    const IktSzamozasEredmeny eset = IktSzamozas(conn()).insertCase(
        2026, sav, {{str("IFTargy"), str("Építési engedély")}, {str("RogzitoID"), -1000}});
    ASSERT_TRUE(eset.ok()) << eset.message.toStdString();

    auto w = open();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("IktatoKonyvID"), konyv));
    // The label is disabled together with its field.
    EXPECT_FALSE(w->edSavAlsohatar->isEnabled());
    EXPECT_FALSE(w->lbSavAlsohatar->isEnabled());
    EXPECT_TRUE(w->actSavTorles->isVisible()) << "the administrators hold right 11055";

    const QString iktattak = str("Hiba! A \"Általános\" nevű főszámsávra történt már iktatás.");
    {
        ScriptedMessageBoxes boxes;
        // One answer is enough: after Yes to the first question the window finds the case and
        // shows the refusal in place of the second question.
        boxes.addAnswer(IDYES);
        trigger(w.get(), w->actSavTorles);
        EXPECT_EQ(texts(boxes),
                  (QStringList{str("Biztosan törölni akarja a \"Általános\" nevű főszámsáv adatit? "), iktattak}));
    }
    {
        ScriptedMessageBoxes boxes;
        boxes.addAnswer(IDYES);
        trigger(w.get(), w->actIktatoKonyvTorles);
        EXPECT_EQ(texts(boxes),
                  (QStringList{str("Biztosan törölni akarja a \"Polgármesteri\" nevű iktatókönyvet? "),
                               str("A \"Polgármesteri\" nevű iktatókönyvre történt már iktatás.")}));
    }
    // The messages alone would not prove that nothing was deleted, so both rows are counted.
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktSavok WHERE SavID = ?"), {sav}).toInt(), 1);
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktIktatoKonyv WHERE IktatoKonyvID = ?"), {konyv}).toInt(), 1);
}

// The counterpart of the refusals: with no case registered, a second question follows the first,
// and only Yes to both deletes.
TEST_P(IktatoKonyvSavokOnBothEnginesTest, AnUnusedBandAndAnEmptyBookAreDeletedAfterBothQuestions)
{
    const qint64 konyv = ujKonyv(str("Polgármesteri"), 2026, hivatal);
    exec(str("INSERT INTO IktSavok (SavMegnev, SavIktatoKonyv, SavAlsohatar, SavKovetkezo, SzervEgysegID) "
             "VALUES ('Általános', ?, 251, 251, ?)"),
         {konyv, hivatal});
    auto w = open();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("IktatoKonyvID"), konyv));
    {
        ScriptedMessageBoxes boxes;
        boxes.addAnswer(IDYES);
        // The second question is declined, which must leave the row in place even though the first
        // was accepted.
        boxes.addAnswer(IDNO);
        trigger(w.get(), w->actSavTorles);
        EXPECT_EQ(texts(boxes),
                  (QStringList{str("Biztosan törölni akarja a \"Általános\" nevű főszámsáv adatit? "),
                               str("Biztosan törölni akarja a \"Általános\" nevű sávot ?")}));
        EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktSavok")).toInt(), 1) << "No to the second question";
    }
    {
        ScriptedMessageBoxes boxes;
        boxes.addAnswer(IDYES);
        boxes.addAnswer(IDYES);
        trigger(w.get(), w->actSavTorles);
        EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktSavok")).toInt(), 0);
        // The window's own list must be empty too, not just the table.
        EXPECT_TRUE(w->quDetail->isEmpty());
    }
    {
        ScriptedMessageBoxes boxes;
        boxes.addAnswer(IDYES);
        boxes.addAnswer(IDYES);
        // The book goes after its band: by now it has none left.
        trigger(w.get(), w->actIktatoKonyvTorles);
        EXPECT_EQ(texts(boxes),
                  (QStringList{str("Biztosan törölni akarja a \"Polgármesteri\" nevű iktatókönyvet? "),
                               str("Biztosan törölni akarja a \"Polgármesteri\" nevű iktatókönyvet ?")}));
        EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktIktatoKonyv")).toInt(), 0);
    }
}

// Moving the first band's lower limit resizes the collective range below it, so the limit may not
// drop to numbers that collectives already use.
TEST_P(IktatoKonyvSavokOnBothEnginesTest, TheFirstBandMovesAboveTheCollectivesOnly)
{
    const qint64 konyv = ujKonyv(str("Polgármesteri"), 2026, hivatal);
    exec(str("INSERT INTO IktSavok (SavMegnev, SavIktatoKonyv, SavAlsohatar, SavFelsohatar, SavKovetkezo, "
             "SavKellFelsohatar, SzervEgysegID) VALUES ('Általános', ?, 251, 4000, 251, 1, ?)"),
         {konyv, hivatal});
    // The band was inserted with SQL, so the range that the window would derive from it, 251 - 1 =
    // 250, is set by hand.
    exec(str("UPDATE IktIktatoKonyv SET IKGyujtoFelsoHatar = 250 WHERE IktatoKonyvID = ?"), {konyv});
    // Uses up collective numbers 1 to 40, which makes 41 the next one.
    for (int i = 0; i < 40; ++i) {
        const IktSzamozasEredmeny g = IktSzamozas(conn()).insertCollective(
            2026, konyv, {{str("IFTargy"), str("Gyűjtő")}, {str("RogzitoID"), -1000}});
        ASSERT_TRUE(g.ok()) << g.message.toStdString();
    }
    auto w = open();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("IktatoKonyvID"), konyv));
    // Collectives, unlike cases, do not freeze the lower limit.
    EXPECT_TRUE(w->edSavAlsohatar->isEnabled());
    // A start at 31 would leave 1 to 30 for the collectives, but 40 are already taken.
    EXPECT_EQ(savModosit(*w, 31, 4000), QStringList{IktKonyvSavService::GyujtoszamAlatt});
    w->quDetail->cancel();
    EXPECT_EQ(savModosit(*w, 401, 4000), QStringList());
    // The range grows to 401 - 1 = 400, while the next number stays 41 because the 40 given out
    // still count.
    EXPECT_EQ(gyujto(konyv), (std::pair<qint64, qint64>{400, 41}));
    // The band's next number moves along with its lower limit, from 251 to 401.
    EXPECT_EQ(value(str("SELECT SavKovetkezo FROM IktSavok WHERE SavIktatoKonyv = ?"), {konyv}).toInt(), 401);
    // The collectives registered earlier keep their numbers.
    EXPECT_EQ(value(str("SELECT MAX(IFFoGyujto) FROM IktFoszam WHERE IFIktatoKonyvID = ?"), {konyv}).toInt(), 40);
}

TEST_P(IktatoKonyvSavokTest, TheYearComboKeepsTypedYearsInRangeAndAClosedYearIsBrowsedOnly)
{
    // The oldest book sets the lower end of the year list.
    ujKonyv(str("Régi"), 2023, hivatal);
    const qint64 lezartKonyv = ujKonyv(str("Tavalyi"), 2025, hivatal);
    exec(str("INSERT INTO IktSavok (SavMegnev, SavIktatoKonyv, SavAlsohatar, SavKovetkezo, SzervEgysegID) "
             "VALUES ('Általános', ?, 1, 1, ?)"),
         {lezartKonyv, hivatal});
    exec(str("INSERT INTO IktEvzaras (IktLezartEv) VALUES (2025)"));
    auto w = open();
    QStringList evek;
    for (int i = 0; i < w->cbEv->count(); ++i)
        evek << w->cbEv->itemText(i);
    // The list runs without gaps from the current year down to the oldest book: 2024 is offered
    // although it has no book.
    EXPECT_EQ(evek, (QStringList{str("2026"), str("2025"), str("2024"), str("2023")}));

    struct Eset {
        const char *gepel;
        const char *ev;
    };
    // A full year outside the list is pulled to its nearer end, so 1987 becomes 2023 and 2031
    // becomes 2026. A year inside it is kept.
    for (const Eset &e : {Eset{"1987", "2023"}, Eset{"2031", "2026"}, Eset{"2024", "2024"}}) {
        SCOPED_TRACE(e.gepel);
        retype(w->cbEv->lineEdit(), str(e.gepel));
        EXPECT_EQ(w->cbEv->currentText(), str(e.ev));
        EXPECT_EQ(w->Ev, QString::fromLatin1(e.ev).toInt());
    }
    retype(w->cbEv->lineEdit(), str("1x!"));
    EXPECT_EQ(w->cbEv->currentText(), str("1")) << "digits only";
    // An unfinished year is not pulled into range: the single digit stays, so typing can go on.
    EXPECT_EQ(w->Ev, 1);

    // The closed year: browsed, not inserted, modified, closed or opened.
    ASSERT_TRUE(stepTo(w->cbEv, 1));
    ASSERT_EQ(w->Ev, 2025);
    EXPECT_TRUE(w->EvLezart);
    // The actions' states are refreshed by hand before they are read.
    w->UpdateActions();
    // The book and its band are still listed; the closed year takes away the editing, not the
    // view.
    EXPECT_EQ(w->quMaster->recordCount(), 1);
    EXPECT_EQ(w->quDetail->recordCount(), 1);
    EXPECT_FALSE(w->aInsertDS->isEnabled());
    EXPECT_FALSE(w->aEditDS->isEnabled());
    EXPECT_FALSE(w->aInsertDetailDS->isEnabled());
    EXPECT_FALSE(w->actIktatoKonyvZaras->isEnabled());
    EXPECT_FALSE(w->edSavAlsohatar->isEnabled());
    EXPECT_FALSE(w->cbSavKellFelsohatar->isEnabled());

    // An open year again.
    ASSERT_TRUE(stepTo(w->cbEv, 0));
    w->UpdateActions();
    // The lock follows the year shown, so stepping back to 2026 lifts it without opening the
    // window again.
    EXPECT_FALSE(w->EvLezart);
    EXPECT_TRUE(w->aInsertDS->isEnabled());
}

// Closing and opening are two actions that take turns: one is visible at a time, and the tool
// button carries that one.
TEST_P(IktatoKonyvSavokTest, ABookIsClosedAndOpenedAfterTheQuestion)
{
    const qint64 konyv = ujKonyv(str("Polgármesteri"), 2026, hivatal);
    auto w = open();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("IktatoKonyvID"), konyv));
    w->UpdateActions();
    EXPECT_TRUE(w->actIktatoKonyvZaras->isVisible());
    EXPECT_FALSE(w->actIktatoKonyvMegnyitas->isVisible());
    EXPECT_EQ(w->btnIktatoKonyvZaras->defaultAction(), w->actIktatoKonyvZaras);
    {
        ScriptedMessageBoxes boxes;
        // No must leave the stored flag as it was, so the table is read after the answer.
        boxes.addAnswer(IDNO);
        trigger(w.get(), w->actIktatoKonyvZaras);
        EXPECT_EQ(texts(boxes), QStringList{str("A Polgármesteri iktatókönyv zárása következik! Folytatja?")});
        EXPECT_EQ(value(str("SELECT Lezart FROM IktIktatoKonyv WHERE IktatoKonyvID = ?"), {konyv}).toInt(), 0);
    }
    {
        ScriptedMessageBoxes boxes;
        boxes.addAnswer(IDYES);
        trigger(w.get(), w->actIktatoKonyvZaras);
        EXPECT_EQ(value(str("SELECT Lezart FROM IktIktatoKonyv WHERE IktatoKonyvID = ?"), {konyv}).toInt(), 1);
    }
    // A closed book takes no band and is not modified.
    EXPECT_TRUE(w->actIktatoKonyvMegnyitas->isVisible());
    // The same button now offers the opposite step.
    EXPECT_EQ(w->btnIktatoKonyvZaras->defaultAction(), w->actIktatoKonyvMegnyitas);
    EXPECT_FALSE(w->aInsertDetailDS->isEnabled());
    EXPECT_FALSE(w->aEditDS->isEnabled());
    {
        ScriptedMessageBoxes boxes;
        boxes.addAnswer(IDYES);
        trigger(w.get(), w->actIktatoKonyvMegnyitas);
        EXPECT_EQ(texts(boxes),
                  QStringList{str("A Polgármesteri iktatókönyv zárásának a feloldása következik! Folytatja?")});
        EXPECT_EQ(value(str("SELECT Lezart FROM IktIktatoKonyv WHERE IktatoKonyvID = ?"), {konyv}).toInt(), 0);
    }
    // Once opened, the book takes bands again, with no reload of the window.
    EXPECT_TRUE(w->aInsertDetailDS->isEnabled());
}

// Three users look at the same data: a member of one unit, a user in no unit, and the
// administrator.
TEST_P(IktatoKonyvSavokOnBothEnginesTest, AUserWithoutRight11047SeesOnlyTheirUnits)
{
    const qint64 ado = ujSzerv(str("Adó"));
    const qint64 adoKonyv = ujKonyv(str("Adóügyek"), 2026, ado);
    ujKonyv(str("Polgármesteri"), 2026, hivatal);
    exec(str("INSERT INTO IktSavok (SavMegnev, SavIktatoKonyv, SavAlsohatar, SavFelsohatar, SavKovetkezo, "
             "SavKellFelsohatar, SzervEgysegID) VALUES ('Adó', ?, 1, 100, 1, 1, ?)"),
         {adoKonyv, ado});
    // The second band lies in the same book but belongs to the other unit. It starts after the
    // visible band's 100 and has no upper limit, so it decides whether a new band may follow.
    exec(str("INSERT INTO IktSavok (SavMegnev, SavIktatoKonyv, SavAlsohatar, SavKovetkezo, SzervEgysegID) "
             "VALUES ('Titkárság', ?, 101, 101, ?)"),
         {adoKonyv, hivatal});
    const int tag = addPlainUser(str("tag"));
    const int kulso = addPlainUser(str("kulso"));
    // Right 11000 is granted to the group of the plain users; 11047 and 11055 are left out on
    // purpose, since the checks depend on their absence.
    grant(3, 11000, 12);
    exec(str("INSERT INTO Dolgozo (DolgozoNev, TipusID) VALUES ('Adó Ádám', 1)"));
    // The user is tied to the unit through an employee record, the one just inserted. The other
    // plain user gets no such link.
    exec(str("INSERT INTO IktSzervDolgozo (SzervID, DolgozoID, UserID) SELECT ?, MAX(DolgozoID), ? FROM Dolgozo"),
         {ado, tag});

    {
        auto w = open(tag);
        EXPECT_FALSE(w->MindenEgyseg);
        // Books, bands and the unit lookup are each filtered: the second band is missing although
        // its book is shown.
        EXPECT_EQ(column(w->quMaster, str("IKNev")), QStringList{str("Adóügyek")});
        EXPECT_EQ(column(w->quDetail, str("SavMegnev")), QStringList{str("Adó")});
        EXPECT_EQ(column(w->quSzervEgyseg, str("SzervNev")), QStringList{str("Adó")});
        EXPECT_FALSE(w->actSavTorles->isVisible()) << "no right 11055";
        // The unseen band still holds its range: the next band starts after it.
        trigger(w.get(), w->aInsertDetailDS);
        EXPECT_EQ(w->quDetail->state(), DatasetState::Browse) << "the last band has no upper limit";
        w->Close();
    }
    {
        // Belonging to no unit means seeing nothing, not seeing everything.
        auto w = open(kulso);
        EXPECT_TRUE(w->quMaster->isEmpty());
        EXPECT_TRUE(w->quSzervEgyseg->isEmpty());
        w->Close();
    }
    auto w = open();
    EXPECT_TRUE(w->MindenEgyseg);
    EXPECT_EQ(w->quMaster->recordCount(), 2);
    EXPECT_EQ(w->quSzervEgyseg->recordCount(), 2);
}

// The code is guarded twice: by a check at saving, for a case that arrives during editing, and by
// a read-only field once the window knows of the case.
TEST_P(IktatoKonyvSavokOnBothEnginesTest, TheCodeOfABookWithCasesIsReadOnlyAndTheWindowSaysWhy)
{
    const qint64 konyv = ujKonyv(str("Polgármesteri"), 2026, hivatal);
    exec(str("INSERT INTO IktSavok (SavMegnev, SavIktatoKonyv, SavAlsohatar, SavKovetkezo, SzervEgysegID) "
             "VALUES ('Általános', ?, 251, 251, ?)"),
         {konyv, hivatal});
    const qint64 sav = value(str("SELECT MAX(SavID) FROM IktSavok")).toLongLong();
    auto w = open();
    // This is the only book, so the window stands on it without a row being chosen.
    ASSERT_EQ(w->quMaster->fieldByName(str("IktatoKonyvID"))->asInteger(), konyv);
    EXPECT_FALSE(w->lbKodZarolva->isVisible());

    // The clerk types a code while the book has no case; another workstation registers one
    // before the save.
    trigger(w.get(), w->aEditDS);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
    EXPECT_FALSE(w->edIKKod->isReadOnly());
    retype(w->edIKKod, str("PH"));
    // The window is already editing and its field was unlocked when editing began, so only the
    // check at saving can notice this case.
    ASSERT_TRUE(IktSzamozas(conn()).insertCase(2026, sav, {{str("IFTargy"), str("Ügy")}}).ok());
    {
        ScriptedMessageBoxes boxes;
        trigger(w.get(), w->aPostDS);
        EXPECT_EQ(texts(boxes), QStringList{EvkezdesService::VanIktatottUgyirat});
        // The refusal keeps the edit open, so the typed values are not lost until the clerk
        // cancels.
        EXPECT_EQ(w->quMaster->state(), DatasetState::Edit);
        trigger(w.get(), w->aCancelDS);
    }
    // The refused code must not have reached the table.
    EXPECT_TRUE(value(str("SELECT IKKod FROM IktIktatoKonyv WHERE IktatoKonyvID = ?"), {konyv}).isNull());

    // The book now has a case: its code cannot be typed into, and the page says why; its name
    // still changes.
    EXPECT_TRUE(w->lbKodZarolva->isVisible());
    EXPECT_EQ(w->lbKodZarolva->text(), EvkezdesService::VanIktatottUgyirat);
    trigger(w.get(), w->aEditDS);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
    EXPECT_TRUE(w->edIKKod->isReadOnly());
    // Typing into the read-only field must change nothing, so the code in the record stays null.
    retype(w->edIKKod, str("XY"));
    EXPECT_TRUE(w->quMaster->fieldByName(str("IKKod"))->isNull());
    // Only the code is locked, and a save that changes the name alone must pass without a message.
    retype(w->edIKNev, str("Jegyzői"));
    {
        ScriptedMessageBoxes boxes;
        trigger(w.get(), w->aPostDS);
        EXPECT_TRUE(texts(boxes).isEmpty()) << texts(boxes).join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(value(str("SELECT IKNev FROM IktIktatoKonyv WHERE IktatoKonyvID = ?"), {konyv}).toString(),
              str("Jegyzői"));
    EXPECT_TRUE(value(str("SELECT IKKod FROM IktIktatoKonyv WHERE IktatoKonyvID = ?"), {konyv}).isNull());
    EXPECT_TRUE(w->lbKodZarolva->isVisible());
}

KALVORA_WINDOW_TEST_SUITE(IktatoKonyvSavokTest);
// This stands before the last test of its suite. GoogleTest pairs tests with their parameters when
// the program starts, so a test defined further down is run as well.
KALVORA_DB_TEST_SUITE(IktatoKonyvSavokOnBothEnginesTest);

// A unit added in its own window is offered by the books' and the bands' unit lookups once the
// books window is active again, without opening it anew.
TEST_P(IktatoKonyvSavokOnBothEnginesTest, AUnitAddedInItsOwnWindowIsOfferedWhenTheBooksWindowIsActiveAgain)
{
    const QString uj = str("Jegyzői iroda");
    auto w = open();
    // The unit must be missing at first, otherwise finding it later would prove nothing.
    EXPECT_EQ(w->dblcSzervID->findText(uj), -1);
    {
        // The units window is opened beside the books window, which stays open with its lookups
        // already filled.
        auto egysegek = openForm(ShowSzervEgysegFrm(nullptr, m_admin, true));
        ScriptedMessageBoxes boxes;
        // The unit is added by keys alone: F2 starts a new row, F7 saves it and Escape closes the
        // window.
        press(egysegek.get(), egysegek->dbgMaster, Qt::Key_F2);
        ASSERT_EQ(egysegek->quMaster->state(), DatasetState::Insert);
        retype(egysegek->edSzervNev, uj);
        press(egysegek.get(), egysegek->edSzervNev, Qt::Key_F7);
        ASSERT_EQ(texts(boxes), QStringList());
        press(egysegek.get(), egysegek->dbgMaster, Qt::Key_Escape);
        // Closing may finish only after further events are handled, so the check waits for it.
        EXPECT_EVENTUALLY_TRUE(!egysegek->isVisible());
    }
    w->activateWindow();
    // The lookups are filled again on activation, which arrives as an event, so this waits. The
    // band's lookup is then read without waiting, because both are expected to be refreshed by the
    // same activation.
    EXPECT_EVENTUALLY_TRUE(w->dblcSzervID->findText(uj) >= 0);
    EXPECT_GE(w->dblcSzervEgysegID->findText(uj), 0);
}
