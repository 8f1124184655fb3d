// The collectives' window: with the book selector hidden a new collective goes to the first
// book by name and the list shows every book's collectives; a full book keeps the insert open
// with the system's error; the A3 case officer sheet as PDF with and without the legends.

#include "tests/programs/tavrin/irattar/IrattarTestSupport.h"

#include "registry/ui/registration/GyujtoEloadoiIvA3.h"
#include "registry/ui/registration/GyujtoFoszam.h"
#include "tests/common/administration/AdminTestSupport.h"
#include "tests/support/TestPdf.h"
#include "tests/support/TestFields.h"
#include "tests/support/TestGrid.h"
#include "platform/data/Dialect.h"
#include "platform/settings/SettingsKey.h"
#include "common/model/base/ProgramIdentity.h"

#include <QComboBox>
#include <QToolButton>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace irattartest;

// Drives the collectives' window through its actions and datasets, then reads the database, the
// message boxes or an exported PDF to see what happened. SetUp seeds one unit, one deadline and
// two books; the helpers add collectives and documents by SQL, which lets a test pick the number
// and state it needs. The usual path is seed, open the window, put a ScriptedMessageBoxes in
// scope, choose a row, trigger an action and query the tables. Rows and settings go in before the
// window that is meant to see them is opened.
class GyujtoFoszamAblakTest : public IrattarTest {
protected:
    // The base SetUp may skip or fail the test. Without the early return the inserts would still
    // run, because a skip or fatal failure in a called function does not stop its caller.
    void SetUp() override
    {
        IrattarTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(str("INSERT INTO IktSzervEgyseg (SzervNev) VALUES ('Titkárság')"));
        szerv = lastID("SzervID", "IktSzervEgyseg");
        exec(str("INSERT INTO IktElintezesiIdo (Megnevezes, NapokSzama) VALUES ('Harminc nap', 30)"));
        elint = lastID("ID", "IktElintezesiIdo");
        // Book B is created before book A, so creation order and name order disagree. A window
        // that took the oldest book instead of the first by name would be caught.
        bKonyv = konyv("B könyv");
        aKonyv = konyv("A könyv");
    }

    // The upper limit of 500 and the band starting at 501 go together: collectives get the numbers
    // below the band, and the two ranges do not overlap.
    qint64 konyv(const char *nev)
    {
        exec(str("INSERT INTO IktIktatoKonyv (IKNev, IKEv, SzervID, IKGyujtoFelsoHatar) VALUES (?, 2026, ?, 500)"),
             {str(nev), szerv});
        const qint64 id = lastID("IktatoKonyvID", "IktIktatoKonyv");
        exec(str("INSERT INTO IktSavok (SavMegnev, SavIktatoKonyv, SavAlsohatar, SzervEgysegID) VALUES ('S', ?, 501, ?)"),
             {id, szerv});
        return id;
    }

    // Writes the row directly, so the caller chooses the number and nothing checks it against the
    // book's limit. The row starts in state 2 and has no IFIrattariJel; a test that needs an item
    // sets it afterwards.
    qint64 gyujto(qint64 konyvID, int szam, const char *targy = "Tárgy")
    {
        exec(str("INSERT INTO IktFoszam (IFEv, IFFoGyujto, IFIktatoKonyvID, IFSzervEgysegID, IFTargy, "
                 "IFGyujtoElintIdo, IktAllapotID) VALUES (2026, ?, ?, ?, ?, ?, 2)"),
             {szam, konyvID, szerv, str(targy), elint});
        return lastID("IktFoszamID", "IktFoszam");
    }

    FormPtr<TfrmGyujtoFoszam> ablak() { return openForm(ShowGyujtoFoszamFrm(nullptr, m_admin, false)); }

    // A document of the collective, resolved or not.
    qint64 irat(qint64 gyujtoID, int alszam, bool elintezve)
    {
        // The document insert takes its direction from MIN(ID) of this table, which would be NULL
        // if the table were empty. The check keeps a second call from adding another row.
        if (value(str("SELECT COUNT(*) FROM IratIranya")).toInt() == 0)
            exec(str("INSERT INTO IratIranya (Megnevezes) VALUES ('Bejövő')"));
        // The ID is supplied by hand: the highest one plus 1, or 1 in an empty table, where MAX
        // gives NULL and COALESCE turns it into 0.
        const qint64 id = value(str("SELECT COALESCE(MAX(IktAlszamID), 0) + 1 FROM IktAlszam")).toLongLong();
        // An unresolved document binds a null that still has the QDate type, so the parameter
        // stays a date in both cases.
        exec(str("INSERT INTO IktAlszam (IktAlszamID, IktFoszamID, IAAlszam, IATargy, IranyID, IAElintIdo, IAElintezve) "
                 "VALUES (?, ?, ?, 'Irat', (SELECT MIN(ID) FROM IratIranya), ?, ?)"),
             {id, gyujtoID, alszam, elint,
              elintezve ? QVariant(QDate(2026, 3, 1)) : QVariant(QMetaType::fromType<QDate>())});
        return id;
    }
    // Reads the stored row, not the window's dataset, so it shows what was really saved. The
    // column name is put into the text because a placeholder can stand only for a value.
    QVariant gyujtoErtek(qint64 id, const char *oszlop)
    {
        return value(str("SELECT %1 FROM IktFoszam WHERE IktFoszamID = ?").arg(str(oszlop)), {id});
    }
    // Writes to the program's own settings section. The tests call it before ablak(), so the
    // window opens with the value already in place.
    static void beallitas(const char *nev, bool ertek)
    {
        SettingsKey::program(programRegistryKeyName()).writeBool(ProgramSettingsSection, str(nev), ertek);
    }

    // A new collective typed in and saved.
    void ujMentes(TfrmGyujtoFoszam &w)
    {
        // ASSERT_TRUE needs a function returning void, and a failure here leaves only this helper,
        // not the calling test. Whether the save succeeded is left to the caller, since one test
        // expects it to be refused.
        trigger(&w, w.aInsertDS);
        w.quMaster->fieldByName(str("IFTargy"))->setAsString(str("Segélykérelmek"));
        ASSERT_TRUE(enterField(w.quMaster, str("IFGyujtoElintIdo"), elint));
        trigger(&w, w.aPostDS);
    }

    qint64 szerv = 0, elint = 0, aKonyv = 0, bKonyv = 0;
};

TEST_P(GyujtoFoszamAblakTest, WithoutTheSelectorANewOneGoesToTheFirstBookByNameAndTheListShowsEveryBook)
{
    // One collective in each book: a list of two then proves that both books are shown.
    gyujto(bKonyv, 1);
    gyujto(aKonyv, 1);
    auto w = ablak();
    ScriptedMessageBoxes boxes;
    EXPECT_EQ(w->windowTitle(), str("Gyűjtőszámok karbantartása"));
    EXPECT_EQ(w->Ev(), 2026);
    EXPECT_TRUE(w->Nyitott());
    EXPECT_FALSE(w->dblcbIktatoKonyvValaszt->isVisibleTo(w.get()));
    EXPECT_EQ(w->dblcbIktatoKonyvValaszt->itemText(0), str("A könyv"));
    EXPECT_EQ(w->quMaster->recordCount(), 2);
    // Ordering by LogID descending puts the newest entry first. The 2 in the text is the number of
    // rows the window found when it opened.
    EXPECT_EQ(value(str("SELECT EventStr FROM AdmLog ORDER BY LogID DESC")).toString(),
              str("A(z) Gyűjtőszámok karbantartása nevű ablakon  2 db gyöjtő számot talált."));

    ujMentes(*w);
    EXPECT_TRUE(shownTexts(boxes).isEmpty()) << shownTexts(boxes).join(u'\n').toStdString();
    EXPECT_FALSE(w->quMaster->isEditing());
    // This is the check that tells the books apart. Both already hold number 1, so the new
    // collective would get 2 in either of them.
    EXPECT_EQ(value(str("SELECT IFIktatoKonyvID FROM IktFoszam WHERE IFTargy = 'Segélykérelmek'")).toLongLong(), aKonyv);
    EXPECT_EQ(value(str("SELECT IFFoGyujto FROM IktFoszam WHERE IFTargy = 'Segélykérelmek'")).toInt(), 2);
    EXPECT_EQ(value(str("SELECT IktAllapotID FROM IktFoszam WHERE IFTargy = 'Segélykérelmek'")).toInt(), 2);
}

TEST_P(GyujtoFoszamAblakTest, AFullBookShowsTheErrorAndKeepsTheInsertOpen)
{
    // 500 equals the book's IKGyujtoFelsoHatar, so the next number would be 501 and is over the
    // limit.
    gyujto(aKonyv, 500);
    // Book B is still empty and would have free numbers, so it is made inactive to leave the full
    // book as the only active one.
    exec(str("UPDATE IktIktatoKonyv SET Aktiv = 0 WHERE IktatoKonyvID = ?"), {bKonyv});
    auto w = ablak();
    ScriptedMessageBoxes boxes;
    ujMentes(*w);
    EXPECT_EQ(shownTexts(boxes), QStringList{str("Hiba! Nincs több szabad gyűjtő a kiválasztott iktatókönyvhöz!")});
    // The dataset stays in edit mode after the refusal, so what the user typed is not lost.
    EXPECT_TRUE(w->quMaster->isEditing());
    // The single row is the one seeded with number 500; the refused save added nothing.
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktFoszam")).toInt(), 1);
    // Ends the insert that is still open before the window is destroyed.
    trigger(w.get(), w->aCancelDS);
}

TEST_P(GyujtoFoszamAblakTest, TheA3SheetCarriesTheDataTheRuledRowsAndWithTheFlagTheLegends)
{
    const qint64 id = gyujto(aKonyv, 7, "Anyakönyvi kivonatok");
    // Seven legend tables, each given one active and one inactive row. The number n runs from 1 to
    // 7 and goes into both code and text, so a printed line can be traced back to its table.
    const char *tablak[] = {"IktEljarasJellege", "IktHatarozatHozoSzerv", "IktHatarozatTartalma", "IktUgyintHatarido",
                            "IktSajatHataskor",  "IktElsofokHatFV",       "IktElsoFokHat"};
    int n = 0;
    for (const char *t : tablak) {
        ++n;
        exec(str("INSERT INTO %1 (Kod, Megnevezes, Aktiv) VALUES (?, ?, 1), ('X', ?, 0)").arg(str(t)),
             {QString::number(n), str("Jelmagyarazat%1").arg(n), str("Inaktiv%1").arg(n)});
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The same collective is printed with and without legends; everything except the legend lines
    // is expected in both.
    for (const bool jelmagyarazat : {true, false}) {
        SCOPED_TRACE(jelmagyarazat);
        FormPtr<TfrmQRGyEloadoiIvA3> r(CreateForm<TfrmQRGyEloadoiIvA3>(nullptr, id, jelmagyarazat));
        EXPECT_EQ(r->QuickRep1->orientation(), QPageLayout::Landscape);
        // The size is in points, 72 to the inch: 420 mm / 25.4 * 72 = 1190.6 and 297 mm / 25.4 *
        // 72 = 841.9, rounded to 1191 and 842.
        EXPECT_EQ(r->QuickRep1->pageLayout().fullRectPoints().size(), QSize(1191, 842)); // A3 landscape
        EXPECT_EQ(r->QuickRep1->margins(), QMarginsF(10, 10, 10, 12));
        // The flag becomes 1 or 0, giving iv1.pdf and iv0.pdf, so the second run does not
        // overwrite the first.
        const QString file = dir.filePath(str("iv%1.pdf").arg(int(jelmagyarazat)));
        ASSERT_TRUE(r->QuickRep1->exportPdf(file));
        const QString text = testpdf::pdfText(file);
        for (const char *s : {"Irattári jel:", "Ügyiratszám:", "7/2026", "Alszámok - Elintézés", "Érkezett:",
                              "felülv.", "eredm.:", "Anyakönyvi kivonatok", "2, Az ügy fajtája",
                              "10, Az elsőfokú határozatot"})
            EXPECT_TRUE(text.contains(str(s))) << s;
        // A ruled row is its number, white space and at least three underscores. The word boundary
        // keeps a row number from matching the tail of a longer one, such as the 1 in 11.
        for (int sor = 1; sor <= 8; ++sor)
            EXPECT_TRUE(text.contains(QRegularExpression(str("\\b%1\\s+___").arg(sor)))) << sor;
        // Comparing with the flag tests both directions: the lines must be there when it is true
        // and absent when it is false. Both %1 marks take the same i, as in "3. Jelmagyarazat3".
        for (int i = 1; i <= 7; ++i)
            EXPECT_EQ(text.contains(str("%1. Jelmagyarazat%1").arg(i)), jelmagyarazat) << i;
        EXPECT_FALSE(text.contains(str("Inaktiv")));
    }
    // Long legends flow into further columns: one page, every row printed.
    for (int i = 0; i < 60; ++i)
        exec(str("INSERT INTO IktHatarozatTartalma (Kod, Megnevezes, Aktiv) VALUES (?, ?, 1)"),
             {str("H%1").arg(i, 2, 10, QLatin1Char('0')), str("Forma%1").arg(i)});
    // A new form is created after the sixty inserts, so its report is built with the long legend.
    FormPtr<TfrmQRGyEloadoiIvA3> hosszu(CreateForm<TfrmQRGyEloadoiIvA3>(nullptr, id, true));
    const QString file = dir.filePath(str("hosszu.pdf"));
    ASSERT_TRUE(hosszu->QuickRep1->exportPdf(file));
    EXPECT_EQ(hosszu->QuickRep1->pageCount(), 1);
    const QString text = testpdf::pdfText(file);
    // H00 and H59 are the first and last of the sixty added rows, and row 7 belongs to the last
    // table of the array. Text lost at a column break or at the page's end would most likely be
    // missed among these.
    for (const char *s : {"H00. Forma0", "H59. Forma59", "7. Jelmagyarazat7", "Ügyiratszám:"})
        EXPECT_TRUE(text.contains(str(s))) << s;
}

TEST_P(GyujtoFoszamAblakTest, ClosingAndReopeningCarryTheDocumentsAndTheButtonFollowsTheState)
{
    // Closing also needs an item on the collective. With one set, the refusal below can come only
    // from the unresolved document.
    exec(str("INSERT INTO IktIrattariJel (Kod, Megnevezes, ev, Bmjel) VALUES ('K1', 'Tétel', 2026, 0)"));
    const qint64 tetel = lastID("ID", "IktIrattariJel");
    const qint64 id = gyujto(aKonyv, 1);
    exec(str("UPDATE IktFoszam SET IFIrattariJel = ? WHERE IktFoszamID = ?"), {tetel, id});
    const qint64 nyitott = irat(id, 1, false);
    exec(str("UPDATE IktAlszam SET Aktiv = 0 WHERE IktAlszamID = ?"), {nyitott});
    irat(id, 2, true);
    auto w = ablak();
    // The actions work on the current row, so the collective has to be chosen first.
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("IktFoszamID"), id));
    // Refreshes the actions by hand, so the button's text and visibility match the chosen row
    // before they are read.
    w->UpdateActions();
    EXPECT_EQ(w->Sbgyujtoszamzar->text(), str("Lezár"));
    EXPECT_TRUE(w->ActGyujtolezarasa->isVisible());
    {
        // The deleted unresolved document still refuses.
        ScriptedMessageBoxes boxes;
        trigger(w.get(), w->ActGyujtolezarasa);
        // Exactly one box is expected: the refusal comes without the closing question being asked
        // first.
        EXPECT_EQ(shownTexts(boxes), QStringList{str("A gyűjtőt nem lehet lezárni, nincs az összes irat elintézve !")});
        EXPECT_EQ(gyujtoErtek(id, "IktAllapotID").toInt(), 2);
    }
    // Resolves the deleted document too, which removes the last obstacle.
    exec(str("UPDATE IktAlszam SET IAElintezve = ? WHERE IktAlszamID = ?"), {QDate(2026, 3, 2), nyitott});
    {
        ScriptedMessageBoxes boxes({IDNO});
        // The answer No must leave the state at 2.
        trigger(w.get(), w->ActGyujtolezarasa);
        EXPECT_EQ(shownTexts(boxes), QStringList{str("Szeretné a gyűjtőt lezárni ?")});
        EXPECT_EQ(gyujtoErtek(id, "IktAllapotID").toInt(), 2);
    }
    {
        ScriptedMessageBoxes boxes({IDYES});
        trigger(w.get(), w->ActGyujtolezarasa);
        EXPECT_EQ(gyujtoErtek(id, "IktAllapotID").toInt(), 5);
        // Both documents move to state 4, the deleted one included, since the query does not
        // filter on Aktiv.
        EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktAlszam WHERE IktFoszamID = ? AND IktAlszamAllapotID = 4"), {id})
                      .toInt(),
                  2);
    }
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("IktFoszamID"), id));
    w->UpdateActions();
    EXPECT_EQ(w->Sbgyujtoszamzar->text(), str("Nyitás"));
    {
        ScriptedMessageBoxes boxes({IDYES});
        trigger(w.get(), w->ActGyujtonyitas);
        EXPECT_EQ(shownTexts(boxes), QStringList{str("Szeretné a gyűjtőt megnyitni ?")});
        // Reopening leads to state 3, not back to the 2 the collective had before it was closed.
        EXPECT_EQ(gyujtoErtek(id, "IktAllapotID").toInt(), 3);
        EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktAlszam WHERE IktFoszamID = ? AND IktAlszamAllapotID = 3"), {id})
                      .toInt(),
                  2);
        // One state line for closing, one for reopening.
        EXPECT_EQ(value(str("SELECT COUNT(*) FROM AdmLog WHERE EventTypeID = 13 AND EventStr LIKE "
                            "'A(z) Gyűjtőszámok karbantartása nevű ablakon  1 gyűjtő állapota meg változott %'"))
                      .toInt(),
                  2);
    }
}

TEST_P(GyujtoFoszamAblakTest, DeletingAndRestoringAskTwiceAndNoLeavesTheDocumentsDeleted)
{
    const qint64 id = gyujto(aKonyv, 4);
    irat(id, 1, false);
    auto w = ablak();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("IktFoszamID"), id));
    w->UpdateActions();
    EXPECT_EQ(w->actMasterTorles->text(), str("Töröl"));
    {
        // The answers are used in order: Yes to the question, then OK to the notice about the
        // documents.
        ScriptedMessageBoxes boxes({IDYES, IDOK});
        trigger(w.get(), w->actMasterTorles);
        EXPECT_EQ(shownTexts(boxes), (QStringList{str("A(z) 4 gyűjtőt töröltként jelöli meg?"),
                                                  str("A(z) 4 gyűjtő összes alszáma törölt alszám lett.")}));
    }
    EXPECT_EQ(gyujtoErtek(id, "Aktiv").toInt(), 0);
    // Deleted ones stay in the list.
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("IktFoszamID"), id));
    w->UpdateActions();
    EXPECT_EQ(w->actMasterTorles->text(), str("Visszaállítás"));
    {
        // Yes restores the collective, No declines its documents, and OK closes the final notice.
        // The second answer is what this test is about.
        ScriptedMessageBoxes boxes({IDYES, IDNO, IDOK});
        trigger(w.get(), w->actMasterTorles);
        EXPECT_EQ(shownTexts(boxes), (QStringList{str("A(z) 4 gyűjtőt visszaállítja élőnek?"),
                                                  str("A(z) 4 gyűjtő összes alszámát visszaállítja élőnek?"),
                                                  str("A(z) 4 gyűjtő vissza lett állítva élőnek.")}));
    }
    EXPECT_EQ(gyujtoErtek(id, "Aktiv").toInt(), 1);
    // The document was deleted together with its collective and, after the No, stays deleted
    // although the collective is active again.
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktAlszam WHERE IktFoszamID = ? AND Aktiv = 1"), {id}).toInt(), 0);
}

TEST_P(GyujtoFoszamAblakTest, AClosedBookOrYearIsReadOnlyAndTheSettingsShapeTheWindow)
{
    gyujto(aKonyv, 1);
    beallitas("EgyIktatoKonyvLatszodik", true);
    beallitas("Adatokviewlogolas", true);
    beallitas("Eladoiviratmintabol", true);
    {
        auto w = ablak();
        EXPECT_TRUE(w->dblcbIktatoKonyvValaszt->isVisibleTo(w.get()));
        EXPECT_EQ(w->quMaster->recordCount(), 1); // only "A könyv"
        EXPECT_TRUE(w->Nyitott());
        EXPECT_FALSE(w->plMasterClient->isVisibleTo(w.get()));
        EXPECT_EQ(w->dbgMaster->toolTip(),
                  str("A megfelelő soron az egér balgombjának kétszer kattintva az adatok fül megjelenik."));
        // Counted after the window has opened, so the entries written by opening it are left out
        // and showing the panel must add exactly one.
        const int sorok = value(str("SELECT COUNT(*) FROM AdmLog")).toInt();
        trigger(w.get(), w->Acmasterpanelvisible);
        EXPECT_TRUE(w->plMasterClient->isVisibleTo(w.get()));
        EXPECT_EQ(w->dbgMaster->toolTip(), str("Az adatok fül elrejthető."));
        EXPECT_EQ(value(str("SELECT COUNT(*) FROM AdmLog")).toInt(), sorok + 1);
        EXPECT_EQ(value(str("SELECT EventStr FROM AdmLog ORDER BY LogID DESC")).toString(),
                  str("A(z) Gyűjtőszámok karbantartása nevű ablakon  1 gyüjtőszámű gyűjtőt megtekintette."));
        EXPECT_EQ(value(str("SELECT EventTypeID FROM AdmLog ORDER BY LogID DESC")).toInt(), 14);
        // The sheet from a template needs the merge-data writer: hidden meanwhile.
        EXPECT_FALSE(w->actElemNyomtat->isVisible());
    }
    // With the template setting off again, the sheet's print action is expected to be visible in
    // the next window, even though the book is closed.
    beallitas("Eladoiviratmintabol", false);
    exec(str("UPDATE IktIktatoKonyv SET Lezart = 1 WHERE IktatoKonyvID = ?"), {aKonyv});
    {
        auto w = ablak();
        EXPECT_FALSE(w->Nyitott());
        w->UpdateActions();
        EXPECT_FALSE(w->CanInsert());
        EXPECT_FALSE(w->CanModify());
        EXPECT_FALSE(w->actMasterTorles->isVisible());
        EXPECT_FALSE(w->Sbgyujtoszamzar->isVisibleTo(w.get()));
        EXPECT_TRUE(w->actElemNyomtat->isVisible());
    }
    // The book is opened again before the year is closed, so the last window can be read-only only
    // because of the year.
    exec(str("UPDATE IktIktatoKonyv SET Lezart = 0 WHERE IktatoKonyvID = ?"), {aKonyv});
    exec(str("INSERT INTO IktEvzaras (IktLezartEv) VALUES (2026)"));
    auto w = ablak();
    EXPECT_FALSE(w->Nyitott());
}

TEST_P(GyujtoFoszamAblakTest, ChoosingACentralItemTakesItsBranchAndComputesTheDatesAndTheSaveMovesTwoToThree)
{
    exec(str("INSERT INTO IktAgazatCsoport (ACBetu, ACNev, Ev) VALUES ('A', 'Általános', 2026)"));
    // The branch takes its group from MAX(AgazatCsoportID), which is the group inserted just
    // above.
    exec(str("INSERT INTO IktAgazatok (AgazatCsoportID, AGAgazat, AGNev, ev) SELECT MAX(AgazatCsoportID), 'A1', "
             "'Igazgatás', 2026 FROM IktAgazatCsoport"));
    const qint64 ag = lastID("IktAgazatID", "IktAgazatok");
    exec(str("INSERT INTO IKTkselejtido (kod, Megnevezes, ev, honap, nap) VALUES ('6', 'Hat év', 6, 0, 0)"));
    const qint64 selejt = lastID("ID", "IKTkselejtido");
    exec(str("INSERT INTO IktIrattariJel (Kod, Megnevezes, ev, Bmjel, IktAgazatID, selejtid) "
             "VALUES ('K6', 'Központi', 2026, 1, ?, ?)"),
         {ag, selejt});
    const qint64 tetel = lastID("ID", "IktIrattariJel");
    // The insert does not name selejtezesev; the 6 matches the ev of the linked IKTkselejtido row.
    // The expected dates below depend on it, so the test stops here if it is missing.
    ASSERT_EQ(value(str("SELECT selejtezesev FROM IktIrattariJel WHERE ID = ?"), {tetel}).toInt(), 6);
    const qint64 id = gyujto(aKonyv, 3);
    auto w = ablak();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("IktFoszamID"), id));
    trigger(w.get(), w->aEditDS);
    ASSERT_TRUE(w->quMaster->isEditing());
    ASSERT_TRUE(enterField(w->quMaster, str("IFirataridatum"), QDate(2019, 5, 20)));
    ASSERT_TRUE(enterField(w->quMaster, str("IFIrattariJel"), tetel));
    // Called explicitly, because the item was written into the field instead of being picked in
    // the window. The branch and the date are checked right after it, before any save.
    w->IrattariJelValasztva();
    EXPECT_EQ(w->quMaster->fieldByName(str("IFAgazatID"))->value().toLongLong(), ag);
    // 20 May 2019 plus the item's 6 years gives 20 May 2025.
    EXPECT_EQ(w->quMaster->fieldByName(str("IFSelejtezesdatuma"))->value().toDate(), QDate(2025, 5, 20));
    // A date typed by hand that the save is expected to replace with the computed one, 20 May
    // 2025.
    ASSERT_TRUE(enterField(w->quMaster, str("IFSelejtezesdatuma"), QDate(2031, 1, 1)));
    ScriptedMessageBoxes boxes;
    trigger(w.get(), w->aPostDS);
    EXPECT_TRUE(shownTexts(boxes).isEmpty()) << shownTexts(boxes).join(u'\n').toStdString();
    // The placement date entered above is what moves the collective from state 2 to 3 when it is
    // saved.
    EXPECT_EQ(gyujtoErtek(id, "IktAllapotID").toInt(), 3);
    EXPECT_EQ(gyujtoErtek(id, "IFIrattariJelKod").toString(), str("K6"));
    EXPECT_EQ(gyujtoErtek(id, "IFLogolas").toInt(), 1);
    // The raw column value goes through the dialect to become a QDate, so the comparison does not
    // depend on how the database hands dates back.
    EXPECT_EQ(Dialect::of(conn()).dateFromSql(gyujtoErtek(id, "IFSelejtezesdatuma")), QDate(2025, 5, 20));
    EXPECT_TRUE(gyujtoErtek(id, "IFLevertardatuma").isNull());
}

KALVORA_DB_TEST_SUITE(GyujtoFoszamAblakTest);
