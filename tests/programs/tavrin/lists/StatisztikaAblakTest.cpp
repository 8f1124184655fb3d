// The statistics' definitions, workbook rows and "A" data-sheet windows driven as a clerk does:
// the definitions of the chosen year and a new row's year, right 11056, the refused conditions,
// the update script (golden, loaded by the script runner twice), the workbook's name without
// its folder; the code list of a year (sheets listed and not, the single book, a code saved
// where it is held), the modal list of a statistics cell and its count, the stored filter and
// the list reopened on it; the tree by branch and the delete right 18157.

#include "tests/programs/tavrin/TavrinTestSupport.h"

#include "platform/data/Dialect.h"
#include "platform/files/CodePage.h"
#include "platform/ui/ActionButton.h"
#include "platform/ui/DBControls.h"
#include "registry/model/base/ScriptRunner.h"
#include "registry/model/statistics/AdatlapkarbantartService.h"
#include "registry/model/statistics/StatSzuro.h"
#include "registry/ui/base/LevelTree.h"
#include "registry/ui/statistics/Aadatlapkarbantartasaagazat.h"
#include "registry/ui/statistics/Adatlapkarbantart.h"
#include "registry/ui/statistics/AdatlapKodok.h"
#include "registry/ui/statistics/Statisztikaimezok.h"
#include "tests/programs/tavrin/base/IktGolden.h"
#include "tests/support/TestCombo.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestSaveDialog.h"
#include "tests/support/TestWait.h"
#include "tests/support/TestGrid.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolButton>

using namespace tavrintest;

// Fixture shared by two test suites, the second through the alias below the class. SetUp makes
// only the books and code rows; a test that needs documents calls ot(), and one that needs
// definitions calls definicio(). The open functions return the windows as the administrator unless
// a user is given.
class StatisztikaAblakTest : public TavrinTest {
protected:
    StatisztikaAblakTest()
        : TavrinTest(QDate(2026, 3, 12))
    {
    }

    void SetUp() override
    {
        TavrinTest::SetUp();
        // A skip or fatal failure in the base set-up does not stop this function by itself, so it
        // is asked for before the first insert.
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(str("INSERT INTO IktSzervEgyseg (SzervNev) VALUES ('Hivatal')"));
        szerv = value(str("SELECT MAX(SzervID) FROM IktSzervEgyseg")).toInt();
        konyv = ujKonyv("Általános", 2026);
        // The books of 2016 and 2017 are inserted without a number band, unlike those made by
        // ujKonyv. Documents are filed under 2026 books only, so they need none.
        exec(str("INSERT INTO IktIktatoKonyv (IKNev, IKEv, SzervID) VALUES ('Régi', 2016, ?)"), {szerv});
        exec(str("INSERT INTO IktIktatoKonyv (IKNev, IKEv, SzervID) VALUES ('Tavalyelőtti', 2017, ?)"), {szerv});
        irany = value(str("SELECT MIN(ID) FROM IratIranya")).toInt();
        // 0 means the table was empty, since MIN then gives NULL. A row is added only in that
        // case.
        if (irany == 0) {
            exec(str("INSERT INTO IratIranya (Megnevezes) VALUES ('Bejövő külső')"));
            irany = value(str("SELECT MAX(ID) FROM IratIranya")).toInt();
        }
        exec(str("INSERT INTO IktElintezesiIdo (Megnevezes, NapokSzama) VALUES ('30 nap', 30)"));
        elintIdo = value(str("SELECT MAX(ID) FROM IktElintezesiIdo")).toInt();
    }

    // Adds a book together with its number band and returns the book's key. szerv must be set
    // before the call, and irat() relies on the band when it looks up SavID for the book.
    int ujKonyv(const char *nev, int ev)
    {
        exec(str("INSERT INTO IktIktatoKonyv (IKNev, IKEv, SzervID) VALUES (?, ?, ?)"), {str(nev), ev, szerv});
        const int k = value(str("SELECT MAX(IktatoKonyvID) FROM IktIktatoKonyv")).toInt();
        exec(str("INSERT INTO IktSavok (SavMegnev, SavIktatoKonyv, SavAlsohatar, SavKovetkezo, SzervEgysegID) "
                 "VALUES ('Sáv', ?, 1, 1, ?)"),
             {k, szerv});
        return k;
    }

    // The branch tree of 2026: group A with branches A1 and B2, each with a filing item.
    void agazatok()
    {
        exec(str("INSERT INTO IktAgazatCsoport (ACBetu, ACNev, Ev) VALUES ('A', 'Általános igazgatás', 2026)"));
        const int cs = value(str("SELECT MAX(AgazatCsoportID) FROM IktAgazatCsoport")).toInt();
        // Adds a branch to the group made just above and returns its key. The highest key is read
        // straight after the insert, before another branch can take its place.
        const auto agazat = [&](const char *betu, int szam, const char *jel, const char *nev) {
            exec(str("INSERT INTO IktAgazatok (AgazatCsoportID, AGbetu, AGSzam, AGAgazat, AGNev, ev) "
                     "VALUES (?, ?, ?, ?, ?, 2026)"),
                 {cs, str(betu), szam, str(jel), str(nev)});
            return value(str("SELECT MAX(IktAgazatID) FROM IktAgazatok")).toInt();
        };
        a1 = agazat("A", 1, "A1", "Önkormányzati igazgatás");
        b2 = agazat("B", 2, "B2", "Építésügy");
        const auto tetel = [&](const char *kod, int ag) {
            exec(str("INSERT INTO IktIrattariJel (Kod, Megnevezes, ev, IktAgazatID) VALUES (?, ?, 2026, ?)"),
                 {str(kod), str("Tétel ") + str(kod), ag});
            return value(str("SELECT MAX(ID) FROM IktIrattariJel")).toInt();
        };
        tA1 = tetel("A101", a1);
        tB2 = tetel("B201", b2);
        // This item gets nothing but the inactive document in ot(), so the tree test can expect it
        // to be left out.
        tUres = tetel("B202", b2);
        exec(str("INSERT INTO IktHatarozatHozoSzerv (Kod, MEGNEVEZES) VALUES ('K1', 'Képviselő-testület')"));
        k1 = value(str("SELECT MAX(ID) FROM IktHatarozatHozoSzerv")).toInt();
        exec(str("INSERT INTO IktHatarozatHozoSzerv (Kod, MEGNEVEZES) VALUES ('J2', 'Jegyző')"));
        j2 = value(str("SELECT MAX(ID) FROM IktHatarozatHozoSzerv")).toInt();
    }

    // A case of 2026 on the filing item with one document; its sheet of the kind ('A', 'B' or
    // none). Returns the document.
    int irat(int foszam, int tetel, int ag, const char *targy, const char *lap, const QVariant &hozo = {},
             bool aktiv = true, int k = 0)
    {
        // The book is bound twice, once for the case and once for the subquery that finds the
        // book's lowest band. Both must be the same book or the case would carry another book's
        // band.
        exec(str("INSERT INTO IktFoszam (IFFoszam, IFEv, IFIktatoKonyvID, IFSavID, IFSzervEgysegID, IFTargy, "
                 "IFIrattariJel, IFAgazatID) VALUES (?, 2026, ?, (SELECT MIN(SavID) FROM IktSavok WHERE "
                 "SavIktatoKonyv = ?), ?, ?, ?, ?)"),
             {foszam, k ? k : konyv, k ? k : konyv, szerv, str(targy), tetel, ag});
        const int f = value(str("SELECT MAX(IktFoszamID) FROM IktFoszam")).toInt();
        // The document key is not left to the database: it is the highest plus one, and 1 in an
        // empty table.
        const int id = value(str("SELECT COALESCE(MAX(IktAlszamID), 0) + 1 FROM IktAlszam")).toInt();
        // An invalid QVariant is replaced by a null of type int, so the parameter keeps its type
        // while the column is stored as NULL.
        exec(str("INSERT INTO IktAlszam (IktAlszamID, IktFoszamID, IAAlszam, IATargy, IranyID, IAElintIdo, Aktiv, "
                 "IAHatHozoSzerv) VALUES (?, ?, 1, ?, ?, ?, ?, ?)"),
             {id, f, str(targy), irany, elintIdo, aktiv ? 1 : 0,
              hozo.isValid() ? hozo : QVariant(QMetaType::fromType<int>())});
        if (*lap)
            exec(str("INSERT INTO IktAdatlap (IktAlszamID, ALTipus) VALUES (?, ?)"), {id, str(lap)});
        return id;
    }

    // Five documents: A1 with an 'A' sheet (K1) and one without a sheet, B2 with an 'A' sheet
    // (J2), one with only a 'B' sheet and one inactive with an 'A' sheet (on its own item).
    void ot()
    {
        agazatok();
        lapA1 = irat(101, tA1, a1, "O'Brien kérelme", "A", k1);
        nincsLap = irat(102, tA1, a1, "Oktatási ügy", "");
        lapB2 = irat(201, tB2, b2, "Építési engedély", "A", j2);
        csakB = irat(202, tB2, b2, "Fellebbezés", "B");
        torolt = irat(203, tUres, b2, "Visszavont", "A", QVariant(), false);
    }

    // Returns the first column of each row. A failed statement is reported as a non-fatal failure
    // and gives an empty list, so the caller's comparison fails as well, with the engine's message
    // beside it.
    QStringList strings(const QString &sql)
    {
        QStringList l;
        QSqlQuery q(conn());
        if (!q.exec(sql))
            ADD_FAILURE() << q.lastError().text().toStdString();
        while (q.next())
            l << q.value(0).toString();
        return l;
    }

    // Sorts by character code, so expected lists do not depend on the window's row order. Capitals
    // come before small letters and accented letters after both: "O'Brien kérelme", "Oktatási
    // ügy", "Építési engedély".
    QStringList targyak(Dataset *ds)
    {
        QStringList l = column(ds, str("IATargy"));
        l.sort();
        return l;
    }

    // Without a szuro the condition is stored as a typed NULL, not as an empty text. One test
    // checks with isNull that such a row was left untouched.
    void definicio(int id, int ev, const char *mezo, const QVariant &szuro = {})
    {
        exec(str("INSERT INTO IKtStatisztikamezok (ID, ev, Field_name, DisplayLabel, szuro) VALUES (?, ?, ?, ?, ?)"),
             {id, ev, str(mezo), str(mezo).toUpper(),
              szuro.isValid() ? szuro : QVariant(QMetaType::fromType<QString>())});
    }

    FormPtr<TfrmStatisztikaimezok> mezok(int ev, int user = 0)
    {
        return openForm(CreateForm<TfrmStatisztikaimezok>(nullptr, user ? user : m_admin, 1, FormStyleMDIChild, ev));
    }

    FormPtr<TfrmAdatlapkarbantart> kodlista(int user = 0)
    {
        return openForm(CreateForm<TfrmAdatlapkarbantart>(nullptr, user ? user : m_admin, 0, FormStyleMDIChild, 2026,
                                                          UgyiratFeltetel(), QString()));
    }

    FormPtr<TfrmAadatlapkarbantartasaagazat> agazati(int user = 0)
    {
        return openForm(
            CreateForm<TfrmAadatlapkarbantartasaagazat>(nullptr, user ? user : m_admin, 0, FormStyleMDIChild, 2026));
    }

    // Opens every node as a click on its marker does (its children are read then).
    static void kinyit(QTreeWidget *tree)
    {
        std::function<void(QTreeWidgetItem *)> nyit = [&](QTreeWidgetItem *item) {
            tree->expandItem(item);
            QApplication::processEvents();
            for (int i = 0; i < item->childCount(); ++i)
                nyit(item->child(i));
        };
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            nyit(tree->topLevelItem(i));
    }

    // The tree's texts, level by level, as shown.
    static QStringList fa(QTreeWidget *tree)
    {
        kinyit(tree);
        QStringList l;
        std::function<void(QTreeWidgetItem *, int)> jar = [&](QTreeWidgetItem *item, int szint) {
            l << QString(szint * 2, u' ') + item->text(0);
            for (int i = 0; i < item->childCount(); ++i)
                jar(item->child(i), szint + 1);
        };
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            jar(tree->topLevelItem(i), 0);
        return l;
    }

    // Clicks the node of the path of rows (group, branch, item).
    static void valaszt(QTreeWidget *tree, std::initializer_list<int> ut)
    {
        kinyit(tree);
        QTreeWidgetItem *item = nullptr;
        for (int i : ut)
            item = item ? item->child(i) : tree->topLevelItem(i);
        // This ends the helper only; the calling test goes on after the failure.
        ASSERT_NE(item, nullptr);
        // The click position comes from the viewport, so the row must be visible before its
        // rectangle is taken.
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
        QApplication::processEvents();
    }

    // Keys of the rows made by SetUp. They are 0 until then, and irat() reads the 0 of its own k
    // parameter as "use konyv".
    int szerv = 0, konyv = 0, irany = 0, elintIdo = 0;
    // Keys set by agazatok(): two branches, three filing items and two decision makers.
    int a1 = 0, b2 = 0, tA1 = 0, tB2 = 0, tUres = 0, k1 = 0, j2 = 0;
    // Keys of the five documents made by ot(); they stay 0 in tests that do not call it.
    int lapA1 = 0, nincsLap = 0, lapB2 = 0, csakB = 0, torolt = 0;
};

using StatisztikaAblakOnBothEnginesTest = StatisztikaAblakTest;

// ---------------------------------------------------------------------------------------
// The stored condition's text

// What the text alone gives away, before any engine is asked.
TEST(StatSzuroText, ACommentASemicolonOrAnOpenQuoteOrParenthesisIsRefused)
{
    // An empty hiba means the text is accepted. The pairs show the limits of the check: a
    // semicolon is refused even inside a literal, a parenthesis inside a literal is not counted,
    // and a doubled quote stays within its literal while a single one in "O'Brien" leaves three
    // quotes, so one stays open.
    const struct {
        const char *szuro;
        const char *hiba;
    } esetek[] = {
        {"", ""},
        {"agazatok.AGAgazat = 'A1'", ""},
        {"A.IATargy LIKE 'a;b%'", "pontosvessző nem lehet benne."},
        {"x = 1 -- megjegyzés", "megjegyzésjel (--, /*, */) nem lehet benne."},
        {"x = 1 */", "megjegyzésjel (--, /*, */) nem lehet benne."},
        {"(x = 1))", "a zárójelek nem párosak."},
        {"((x = 1)", "a zárójelek nem párosak."},
        {"x = ')'", ""},
        {"x = 'O''Brien'", ""},
        {"x = 'O'Brien'", "egy idézőjel nincs lezárva."},
        {"\"F\".x = 1", ""},
    };
    for (const auto &e : esetek) {
        SCOPED_TRACE(e.szuro);
        EXPECT_EQ(StatSzuro::SzovegHiba(str(e.szuro)), str(e.hiba));
    }
}

// The list's bound filter as text: each value a literal, quotes doubled; names inside quotes
// and names without a value stay.
TEST_P(StatisztikaAblakOnBothEnginesTest, TheFilterBecomesTextWithItsValuesAsLiterals)
{
    const Dialect &d = Dialect::of(conn());
    // The name kvSzuro1 is also the beginning of kvSzuro10. A plain text replacement would turn
    // ":kvSzuro10" into the first value followed by a 0, so this pair proves that whole names are
    // matched. The third value is null and must come out as the word NULL.
    const QList<Param> ertekek{{str("kvSzuro1"), str("O'Brien%")},
                               {str("kvSzuro10"), 12},
                               {str("kvSzuro2"), QVariant(QMetaType::fromType<int>())}};
    EXPECT_EQ(AdatlapkarbantartService::SzuroSzoveg(
                  d,
                  str("A.IATargy LIKE :kvSzuro1 AND F.IFFoszam = :kvSzuro10 AND x IS :kvSzuro2 AND y = ':kvSzuro1' "
                      "AND z = :Ismeretlen"),
                  ertekek),
              str("A.IATargy LIKE 'O''Brien%' AND F.IFFoszam = 12 AND x IS NULL AND y = ':kvSzuro1' AND z = "
                  ":Ismeretlen"));
}

// ---------------------------------------------------------------------------------------
// Definitions

TEST_P(StatisztikaAblakTest, TheDefinitionsFollowTheChosenYearAndANewRowTakesIt)
{
    // One definition for each of two years, so a list that ignored the year would show two rows
    // instead of one.
    definicio(1, 2016, "a2_oszlop");
    definicio(2, 2017, "a3_oszlop");
    auto w = mezok(2016);
    EXPECT_EQ(w->windowTitle(), str("Statisztikai mezők beállítása"));
    EXPECT_EQ(w->lbEv->text(), str("Év:"));
    EXPECT_EQ(column(w->quMaster, str("Field_name")), QStringList{str("a2_oszlop")});
    EXPECT_EQ(w->pageMaster->currentWidget(), w->TSAdatok);
    QStringList lapok;
    for (int i = 0; i < w->pageMaster->count(); ++i)
        lapok << w->pageMaster->tabText(i);
    EXPECT_EQ(lapok,
              (QStringList{str("Adatok"), str("Adatkarbantartó ablak szűrője"), str("Tárolt eljárás"),
                           str("Adatlap sora:")}));

    ASSERT_TRUE(chooseByKeys(w->cbEv, str("2017")));
    EXPECT_EQ(w->Ev(), 2017);
    EXPECT_EQ(column(w->quMaster, str("Field_name")), QStringList{str("a3_oszlop")});

    trigger(w.get(), w->aInsertDS);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
    // The year cannot be changed while a row is being inserted, because the new row takes its year
    // from this combo box. It is enabled again after the post.
    EXPECT_FALSE(w->cbEv->isEnabled());
    retype(w->DBEFieldName, str("a4_oszlop"));
    retype(w->DBEDisplayLabel, str("Negyedik"));
    // Created before the post so that a message raised by it is collected. An empty list
    // afterwards means the post went through silently.
    ScriptedMessageBoxes boxes;
    trigger(w.get(), w->aPostDS);
    EXPECT_TRUE(texts(boxes).isEmpty()) << texts(boxes).join(u'\n').toStdString();
    // No year was typed, so 2017 can only have come from the year chosen in the window.
    EXPECT_EQ(value(str("SELECT ev FROM IKtStatisztikamezok WHERE Field_name = 'a4_oszlop'")).toInt(), 2017);
    EXPECT_TRUE(w->cbEv->isEnabled());
}

TEST_P(StatisztikaAblakTest, WithoutRight11056TheDefinitionsAndWorkbookRowsAreReadOnly)
{
    definicio(1, 2026, "a2_oszlop");
    const int user = addPlainUser(str("olvaso"));
    {
        auto w = mezok(2026, user);
        w->UpdateActions();
        // Passes when the action is hidden as well as when it is disabled, since either keeps the
        // user from running it.
        EXPECT_FALSE(w->aInsertDS->isVisible() && w->aInsertDS->isEnabled());
        EXPECT_FALSE(w->aEditDS->isVisible() && w->aEditDS->isEnabled());
        EXPECT_FALSE(w->aDeleteDS->isVisible() && w->aDeleteDS->isEnabled());
    }
    {
        auto w = openForm(CreateForm<TfrmStatexcelfajl>(nullptr, user, 0, FormStyleMDIChild));
        w->UpdateActions();
        EXPECT_FALSE(w->aInsertDS->isVisible() && w->aInsertDS->isEnabled());
        EXPECT_FALSE(w->aEditDS->isVisible() && w->aEditDS->isEnabled());
    }
    // The administrators hold it: they insert and change, but delete nothing.
    auto w = mezok(2026);
    w->UpdateActions();
    EXPECT_TRUE(w->aInsertDS->isEnabled());
    EXPECT_TRUE(w->aEditDS->isEnabled());
    EXPECT_FALSE(w->aDeleteDS->isVisible() && w->aDeleteDS->isEnabled());
}

// A condition other sessions would run is checked before it is kept; a refused one stores nothing.
TEST_P(StatisztikaAblakOnBothEnginesTest, AConditionThatCannotRunInsideTheCodeListIsRefused)
{
    // The stored condition that each refused attempt must leave as it is.
    definicio(1, 2026, "a2_oszlop", str("agazatok.AGAgazat = 'A1'"));
    auto w = mezok(2026);
    // The first five are refused by their text alone. "1=1) OR (1=1" has as many opening as
    // closing parentheses but closes one before it opens any, which would break out of parentheses
    // put round it. The last one is well formed, and it is the database that rejects the unknown
    // column.
    const struct {
        const char *szuro;
        const char *ok;
    } esetek[] = {
        {"1=1; DELETE FROM IktAdatlap", "pontosvessző nem lehet benne."},
        {"1=1 --", "megjegyzésjel (--, /*, */) nem lehet benne."},
        {"1=1 /* x */", "megjegyzésjel (--, /*, */) nem lehet benne."},
        {"1=1) OR (1=1", "a zárójelek nem párosak."},
        {"agazatok.AGAgazat = 'A1", "egy idézőjel nincs lezárva."},
        {"nincs_ilyen_oszlop = 1", "az adatbázis nem fogadja el a feltételt."},
    };
    for (const auto &e : esetek) {
        SCOPED_TRACE(e.szuro);
        trigger(w.get(), w->aEditDS);
        ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
        ASSERT_TRUE(chooseTab(w->pageMaster, w->TSSzuro));
        retype(w->DBMSzuro, str(e.szuro));
        ScriptedMessageBoxes boxes;
        trigger(w.get(), w->aPostDS);
        EXPECT_EQ(texts(boxes), QStringList{str("A szűrő nem használható: %1").arg(str(e.ok))});
        // After a refusal the row stays in edit state with the typed text, so the user can correct
        // it. The test then cancels, which lets the next pass start again from the stored
        // condition.
        EXPECT_EQ(w->quMaster->state(), DatasetState::Edit);
        trigger(w.get(), w->aCancelDS);
        EXPECT_EQ(value(str("SELECT szuro FROM IKtStatisztikamezok WHERE ID = 1")).toString(),
                  str("agazatok.AGAgazat = 'A1'"));
    }
    // A condition over the list's aliases is kept.
    trigger(w.get(), w->aEditDS);
    ASSERT_TRUE(chooseTab(w->pageMaster, w->TSSzuro));
    retype(w->DBMSzuro, str("agazatok.AGAgazat LIKE 'B%' AND adatlap.ALTipus = 'A'"));
    ScriptedMessageBoxes boxes;
    trigger(w.get(), w->aPostDS);
    EXPECT_TRUE(texts(boxes).isEmpty()) << texts(boxes).join(u'\n').toStdString();
    EXPECT_EQ(value(str("SELECT szuro FROM IKtStatisztikamezok WHERE ID = 1")).toString(),
              str("agazatok.AGAgazat LIKE 'B%' AND adatlap.ALTipus = 'A'"));
}

// The script of two definitions and the year's parameter is the golden file on either engine;
// the runner loads it into a database without them, and a second run changes nothing.
TEST_P(StatisztikaAblakOnBothEnginesTest, TheUpdateScriptLoadsTheSameRowsTwiceWithoutDuplicates)
{
    // The two definitions fill different optional columns, so the script has to carry both values
    // and nulls. The first also holds quotes inside its condition, which must be doubled again
    // when written as SQL.
    exec(str("INSERT INTO IKtStatisztikamezok (ID, ev, Field_name, \"required\", DisplayLabel, Excelcol, Valtozo, Kod, "
             "szuro) VALUES (5, 2026, 'a12_oszlop', 0, 'Elsőfokú döntés', 'M', 'v_a12', 'A', 'Kod = ''A''')"));
    exec(str("INSERT INTO IKtStatisztikamezok (ID, ev, Field_name, \"required\", DisplayLabel, Excelcol, Adatlapsora, "
             "Valtozo, Keplet) VALUES (6, 2026, 'a13_oszlop', 1, 'Jogorvoslat', 'N', '2.) sor', 'v_a13', 'a12+1')"));
    // Same field name as the first definition but another year. It must stay out of the script and
    // outlive the deletion below.
    exec(str("INSERT INTO IKtStatisztikamezok (ID, ev, Field_name) VALUES (7, 2025, 'a12_oszlop')"));
    exec(str("INSERT INTO IktStatisztikaExcelparameter (Ev, Parameter, Valuestr) VALUES (2026, 'agazatok1', 'A1B1')"));
    exec(str(
        "INSERT INTO IktStatisztikaExcelparameter (Ev, Parameter, valueint) VALUES (2025, 'listagazatcsoportok', 1)"));
    // Each row becomes one text so that whole tables can be compared. Concatenating a NULL would
    // make the whole line NULL, hence the coalesce calls, and rtrim drops padding at the end of
    // Excelcol.
    const QString sorok = str(
        "SELECT ID || '|' || ev || '|' || Field_name || '|' || \"required\" || '|' || "
        "coalesce(DisplayLabel, '') || '|' || coalesce(rtrim(Excelcol), '') || '|' || "
        "coalesce(Adatlapsora, '') || '|' || coalesce(Valtozo, '') || '|' || coalesce(Kod, '') || "
        "'|' || coalesce(szuro, '') || '|' || coalesce(Keplet, '') FROM IKtStatisztikamezok "
        "ORDER BY ID");
    const QString parameterek = str("SELECT Ev || '|' || Parameter || '|' || coalesce(Valuestr, '') || '|' || "
                                    "coalesce(CAST(valueint AS VARCHAR(10)), '') FROM IktStatisztikaExcelparameter "
                                    "ORDER BY Ev, Parameter");
    // Taken before the script is made and covering all years, so the later comparison also notices
    // a change to the 2025 rows.
    const QStringList elotte = strings(sorok), elotteP = strings(parameterek);
    PrivateHome home;
    const QString fajl = QDir(home.documents()).filePath(str("statisztika.sql"));
    {
        auto w = mezok(2026);
        EXPECT_TRUE(w->popupMaster->actions().contains(w->FileSaveFrissito));
        EXPECT_EQ(w->FileSaveFrissito->text(), str("Frissotó script készítése"));
        SaveDialogAnswer answer(str("SQL"), fajl);
        ScriptedMessageBoxes boxes;
        trigger(w.get(), w->FileSaveFrissito);
        EXPECT_TRUE(answer.answered);
        EXPECT_TRUE(texts(boxes).isEmpty()) << texts(boxes).join(u'\n').toStdString();
    }
    expectGolden(fajl, "statisztikamezok.sql");

    // Only the year the script was made for is removed, which gives the state of a database that
    // has not received it yet.
    exec(str("DELETE FROM IKtStatisztikamezok WHERE ev = 2026"));
    exec(str("DELETE FROM IktStatisztikaExcelparameter WHERE Ev = 2026"));
    // The script file is written in code page 1250, so it is decoded as such; read as UTF-8 its
    // accented letters would be damaged and the rows would differ.
    const QString script = decodeCodePage(readBytes(fajl), CodePage::CP1250);
    // The first pass inserts the deleted rows again, the second finds them in place. Both must end
    // with exactly the rows from before.
    for (int futas = 0; futas < 2; ++futas) {
        SCOPED_TRACE(futas);
        ScriptRunner runner(conn(), m_admin, programIdentity().ProgramType);
        const ScriptRunner::Outcome r = runner.run(script, fajl);
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(r.batchCount, 3);
        EXPECT_EQ(strings(sorok), elotte);
        EXPECT_EQ(strings(parameterek), elotteP);
    }
    // A new definition after the loaded ones takes the next key.
    exec(str("INSERT INTO IKtStatisztikamezok (ev, Field_name) VALUES (2027, 'a2_oszlop')"));
    // The script brings its rows in with their own keys. Key 7 is already taken by the 2025 row,
    // so a new row without a key must get a higher one, not collide with a loaded one.
    EXPECT_GT(value(str("SELECT ID FROM IKtStatisztikamezok WHERE ev = 2027")).toInt(), 7);
}

TEST_P(StatisztikaAblakTest, TheScriptIsWrittenOnlyForTheSqlKind)
{
    definicio(1, 2026, "a2_oszlop");
    PrivateHome home;
    auto w = mezok(2026);
    // The save dialog offers four kinds, and only the SQL one writes the script. The other three
    // are answered normally here, yet no file may appear.
    for (const char *fajta : {"Excel", "XML", "CSV"}) {
        SCOPED_TRACE(fajta);
        const QString fajl = QDir(home.documents()).filePath(str("statisztika_") + str(fajta).toLower());
        SaveDialogAnswer answer(str(fajta), fajl);
        trigger(w.get(), w->FileSaveFrissito);
        EXPECT_TRUE(answer.answered);
        EXPECT_EQ(answer.filters,
                  (QStringList{str("XML Dokumentum (*.xml)"), str("CSV pontosvesszővel tagolt (*.csv)"),
                               str("Excel file (*.xls)"), str("SQL fájl (*.sql)")}));
        // The pattern catches a file under whatever extension the save might have added, since the
        // names given have none.
        EXPECT_TRUE(QDir(home.documents()).entryList({str("statisztika_*")}, QDir::Files).isEmpty());
    }
}

TEST_P(StatisztikaAblakTest, TheWorkbookIsStoredWithoutItsFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(str("minta")));
    // The workbook lies in a subfolder, so a stored name that kept part of its path would show up
    // in the comparison.
    const QString munkafuzet = QDir(dir.path()).filePath(str("minta/all_hat_2016_2.xls"));
    // An empty file is enough: it only has to exist for the open dialog to accept its name.
    QFile f(munkafuzet);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    auto w = openForm(CreateForm<TfrmStatexcelfajl>(nullptr, m_admin, 0, FormStyleMDIChild));
    EXPECT_EQ(w->windowTitle(), str("Statisztikai excel fájl beállítása"));
    w->UpdateActions();
    // Choosing a workbook writes into the current row, so the action is disabled until a row is
    // being inserted.
    EXPECT_FALSE(w->ActFajl->isEnabled());
    EXPECT_EQ(w->ActFajl->shortcut(), QKeySequence(str("Ctrl+O")));
    trigger(w.get(), w->aInsertDS);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
    EXPECT_TRUE(w->ActFajl->isEnabled());
    retype(w->DBEAgazat, str("A1"));
    retype(w->DBERow, str("12"));
    // Registered before the key press, because the press blocks while the file dialog is open. The
    // two children are found by the object names used inside Qt's own dialog.
    whenModalShown<QFileDialog>([&](QFileDialog &d) {
        EXPECT_EQ(d.nameFilters(), QStringList{str("Excel fájl (*.xls)")});
        auto *edit = d.findChild<QLineEdit *>(str("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        pasteText(edit, munkafuzet);
        auto *gombok = d.findChild<QDialogButtonBox *>(str("buttonBox"));
        ASSERT_NE(gombok, nullptr);
        // The click is queued so that this handler returns first and the dialog closes afterwards
        // from its own event loop.
        QTimer::singleShot(0, gombok->button(QDialogButtonBox::Open), &QPushButton::click);
    });
    press(w.get(), w->DBEFilename, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(w->DBEFilename->text(), str("all_hat_2016_2.xls"));
    ScriptedMessageBoxes boxes;
    trigger(w.get(), w->aPostDS);
    EXPECT_TRUE(texts(boxes).isEmpty()) << texts(boxes).join(u'\n').toStdString();
    EXPECT_EQ(value(str("SELECT Filename || '|' || \"row\" FROM IktStatisztikaExcelsorok WHERE Agazatbetuszam = 'A1'"))
                  .toString(),
              str("all_hat_2016_2.xls|12"));
}

// ---------------------------------------------------------------------------------------
// The code list

TEST_P(StatisztikaAblakOnBothEnginesTest, TheCodeListShowsActiveSubNumbersWithoutASheetOrWithAnASheet)
{
    ot();
    auto w = kodlista();
    EXPECT_EQ(w->windowTitle(), str("\"A\" Adatlapok karbantartása"));
    // Three of the five remain. "Fellebbezés" has only a 'B' sheet and "Visszavont" is inactive,
    // while "Oktatási ügy" stays although it has no sheet at all.
    EXPECT_EQ(targyak(w->quMaster),
              (QStringList{str("O'Brien kérelme"), str("Oktatási ügy"), str("Építési engedély")}));
    EXPECT_EQ(w->edDarab->text(), str("3"));
    // One active book in 2026: no book list and no book condition.
    EXPECT_FALSE(w->dblcbIktatoKonyvek->isVisibleTo(w.get()));
    // With a single book the statement is told to take all books, which goes together with the
    // hidden book list above.
    EXPECT_EQ(w->quMaster->param(str("MindenKonyv")).toInt(), 1);
    EXPECT_FALSE(w->CanInsert());
    EXPECT_TRUE(w->FileSaveMasterAs->isVisible());
    // The code shows as "Kod | Megnevezes", with the same hint.
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("IktAlszamID"), lapA1));
    EXPECT_EQ(w->quMaster->fieldByName(AdatlapKodok::NevMezo(str("IAHatHozoSzerv")))->asString(),
              str("K1 | Képviselő-testület"));
}

TEST_P(StatisztikaAblakTest, ASecondActiveBookShowsTheBookListAndNarrowsByIt)
{
    ot();
    const int masik = ujKonyv("Építésügyi", 2026);
    // The document sits in the new book but on the same item and branch as others, so the book
    // alone decides whether it is listed.
    irat(301, tA1, a1, "Másik könyv", "A", QVariant(), true, masik);
    auto w = kodlista();
    EXPECT_TRUE(w->dblcbIktatoKonyvek->isVisibleTo(w.get()));
    EXPECT_EQ(w->dblcbIktatoKonyvek->currentText(), str("Általános"));
    // With two books the list starts narrowed to the one shown in the combo box, so the new book's
    // document is absent until that book is chosen.
    EXPECT_FALSE(targyak(w->quMaster).contains(str("Másik könyv")));
    ASSERT_TRUE(chooseByKeys(w->dblcbIktatoKonyvek, str("Építésügyi")));
    EXPECT_EQ(targyak(w->quMaster), QStringList{str("Másik könyv")});
}

TEST_P(StatisztikaAblakOnBothEnginesTest, EditingPointThreeChangesTheDocumentsDecisionMaker)
{
    ot();
    auto w = kodlista();
    // This document has neither a sheet nor a decision maker, which makes it the row where an edit
    // could wrongly create a sheet.
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, str("IktAlszamID"), nincsLap));
    trigger(w.get(), w->aEditDS);
    ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
    EXPECT_FALSE(w->cbEv->isEnabled());
    auto *hozo = w->findChild<DBLookupComboBox *>(str("DBLCIAHatHozoSzerv"));
    ASSERT_NE(hozo, nullptr);
    ASSERT_TRUE(chooseKeyByKeys(hozo, j2));
    ScriptedMessageBoxes boxes;
    trigger(w.get(), w->aPostDS);
    EXPECT_TRUE(texts(boxes).isEmpty()) << texts(boxes).join(u'\n').toStdString();
    EXPECT_EQ(value(str("SELECT IAHatHozoSzerv FROM IktAlszam WHERE IktAlszamID = ?"), {nincsLap}).toInt(), j2);
    // Only the document's own code changed: no sheet was made for it.
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktAdatlap WHERE IktAlszamID = ?"), {nincsLap}).toInt(), 0);
    // The other document of the same branch keeps its own code, so the update reached one row
    // only.
    EXPECT_EQ(value(str("SELECT IAHatHozoSzerv FROM IktAlszam WHERE IktAlszamID = ?"), {lapA1}).toInt(), k1);
    EXPECT_TRUE(w->cbEv->isEnabled());
}

// Opened from a cell of branch A1 with the cell's condition: those sheets only; OK returns their
// count, "Mégsem" leaves the caller's.
TEST_P(StatisztikaAblakOnBothEnginesTest, TheModalListOfACellReturnsItsCountOnOk)
{
    ot();
    // A second document that meets the cell's condition. "Oktatási ügy" is also in A1 but has no
    // decision maker, and the B2 documents fail on the branch, so two rows are left.
    irat(103, tA1, a1, "Harmadik A1", "A", j2);
    const UgyiratFeltetel cella{str("agazatok.AGAgazat like 'A1%' AND A.IAHatHozoSzerv IS NOT NULL"), {}};
    int darab = 0;
    QStringList lista;
    whenModalShown<TfrmAdatlapkarbantart>([&](TfrmAdatlapkarbantart &w) {
        // The list is read inside the handler because the window exists only while the call below
        // is running.
        lista = targyak(w.quMaster);
        w.UpdateActions();
        w.btnOK->click();
    });
    EXPECT_EQ(ShowAdatlapkarbantartDlg(nullptr, m_admin, 2026, darab, cella, str("a12_oszlop")), IDOK);
    EXPECT_EQ(lista, (QStringList{str("Harmadik A1"), str("O'Brien kérelme")}));
    EXPECT_EQ(darab, 2);

    // A value the list could not produce here, so an unchanged 7 proves that cancelling wrote
    // nothing to the caller's variable.
    darab = 7;
    whenModalShown<TfrmAdatlapkarbantart>([&](TfrmAdatlapkarbantart &w) {
        w.UpdateActions();
        w.btnMegsem->click();
    });
    EXPECT_NE(ShowAdatlapkarbantartDlg(nullptr, m_admin, 2026, darab, cella, str("a12_oszlop")), IDOK);
    EXPECT_EQ(darab, 7);
}

// "Szűkítés mentése" keeps the list's filter as the field's condition with its value written
// as a literal; the list reopened on the stored condition shows the same rows.
TEST_P(StatisztikaAblakOnBothEnginesTest, TheSavedFilterIsStoredAndReopensTheSameRows)
{
    ot();
    // Written in small letters, so it is found by "O'Brien" only if the filter ignores case.
    irat(104, tA1, a1, "o'brien második", "A");
    definicio(9, 2026, "a12_oszlop");
    // The same field in another year: saving the filter for 2026 must not reach it.
    definicio(10, 2025, "a12_oszlop");
    const UgyiratFeltetel cella{str("agazatok.AGAgazat like 'A%'"), {}};
    QStringList szurt;
    QString hiba;
    whenModalShown<TfrmAdatlapkarbantart>([&](TfrmAdatlapkarbantart &w) {
        w.UpdateActions();
        EXPECT_TRUE(w.ActSzukitesMentese->isVisible());
        EXPECT_FALSE(w.ActSzukitesMentese->isEnabled());
        // A handler cannot end the test itself. If the cell is not found, the reason is noted and
        // the window closed, so the blocked call returns and the assertion after it reports the
        // problem.
        auto *cell = w.plMasterFilter->findChild<QLineEdit *>(str("fcdbgMasterIATargy"));
        if (!cell) {
            hiba = str("no filter cell");
            w.btnMegsem->click();
            return;
        }
        retype(cell, str("O'Brien"));
        // Typing does not filter at once: a timer starts and the refresh follows. Rows are read
        // only after the timer has stopped and no refresh is running, otherwise the unfiltered
        // list would be taken.
        EXPECT_EVENTUALLY_TRUE(!w.timMaster->isActive() && !w.InRefreshMaster());
        szurt = targyak(w.quMaster);
        w.UpdateActions();
        EXPECT_TRUE(w.ActSzukitesMentese->isEnabled());
        ScriptedMessageBoxes boxes;
        w.ActSzukitesMentese->trigger();
        EXPECT_TRUE(texts(boxes).isEmpty()) << texts(boxes).join(u'\n').toStdString();
        // The condition was stored by its own action, so closing with cancel does not take it
        // back.
        w.btnMegsem->click();
    });
    int darab = 0;
    ShowAdatlapkarbantartDlg(nullptr, m_admin, 2026, darab, cella, str("a12_oszlop"));
    ASSERT_TRUE(hiba.isEmpty()) << hiba.toStdString();
    EXPECT_EQ(szurt, (QStringList{str("O'Brien kérelme"), str("o'brien második")}));
    const QString tarolt = value(str("SELECT szuro FROM IKtStatisztikamezok WHERE ID = 9")).toString();
    // The quote must be doubled for the text to be valid SQL. Both spellings are accepted because
    // the case-insensitive comparison may store its pattern in small letters.
    EXPECT_TRUE(tarolt.contains(str("'O''Brien")) || tarolt.contains(str("'o''brien"))) << tarolt.toStdString();
    // The stored text has to pass the same kind of check as a condition typed by hand; an empty
    // answer means it was accepted.
    EXPECT_TRUE(StatSzuro::Ellenoriz(conn(), tarolt).isEmpty());
    EXPECT_TRUE(value(str("SELECT szuro FROM IKtStatisztikamezok WHERE ID = 10")).isNull());

    QStringList ujra;
    whenModalShown<TfrmAdatlapkarbantart>([&](TfrmAdatlapkarbantart &w) {
        ujra = targyak(w.quMaster);
        w.btnOK->click();
    });
    // The cell's condition and the stored one are joined as plain text with no parameters, which
    // works because the filter's value was saved as a literal. The same two rows must come back
    // and be counted.
    EXPECT_EQ(ShowAdatlapkarbantartDlg(nullptr, m_admin, 2026, darab, {cella.sql + str(" AND ") + tarolt, {}},
                                       str("a12_oszlop")),
              IDOK);
    EXPECT_EQ(ujra, szurt);
    EXPECT_EQ(darab, 2);
}

TEST_P(StatisztikaAblakTest, FilterSavingIsOnlyForHoldersOfRight11056AndACallersField)
{
    ot();
    definicio(9, 2026, "a12_oszlop");
    // Opened by the administrator but without a field name, so there is no definition to save the
    // filter into and the action is hidden despite the right.
    auto w = kodlista();
    w->UpdateActions();
    EXPECT_FALSE(w->ActSzukitesMentese->isVisible());
    const int user = addPlainUser(str("olvaso"));
    // Starts as true so that the final check fails if the handler never ran.
    bool lathato = true;
    whenModalShown<TfrmAdatlapkarbantart>([&](TfrmAdatlapkarbantart &d) {
        d.UpdateActions();
        lathato = d.ActSzukitesMentese->isVisible();
        d.btnMegsem->click();
    });
    int darab = 0;
    // The opposite case: a field is named, but the user does not hold the right.
    ShowAdatlapkarbantartDlg(nullptr, user, 2026, darab, {}, str("a12_oszlop"));
    EXPECT_FALSE(lathato);
}

// ---------------------------------------------------------------------------------------
// By branch

TEST_P(StatisztikaAblakOnBothEnginesTest, TheTreeKeepsOnlyItemsWithASheetOfAnActiveDocument)
{
    ot();
    auto w = agazati();
    EXPECT_EQ(w->windowTitle(), str("\"A\" Adatlapok karbantartása"));
    EXPECT_EQ(w->Ev(), 2026);
    EXPECT_EQ(w->cbEv->currentText(), str("2026"));
    EXPECT_EQ(w->pageMaster->currentWidget(), w->TSIratAdatok);
    EXPECT_FALSE(w->FileSaveMasterAs->isVisible());
    // Item B202 is absent because its only document is inactive. B201 stays thanks to the 'A'
    // sheet of "Építési engedély", although its other document has just a 'B' sheet.
    EXPECT_EQ(fa(w->DBMasterTreeView),
              (QStringList{str("A Általános igazgatás"), str("  A1 Önkormányzati igazgatás"),
                           str("    A101-Tétel A101"), str("  B2 Építésügy"), str("    B201-Tétel B201")}));
}

// One user edits and another deletes the same sheet, in two windows opened one after the other.
// The inner block closes the first window before the administrator's is opened.
TEST_P(StatisztikaAblakOnBothEnginesTest, WithoutRight18157CodesChangeButNoSheetIsDeleted)
{
    ot();
    const int user = addPlainUser(str("ugyintezo"));
    {
        auto w = agazati(user);
        valaszt(w->DBMasterTreeView, {0, 1, 0});
        // Item B201 has two active documents, but "Fellebbezés" has only a 'B' sheet and is not
        // listed.
        EXPECT_EQ(targyak(w->quMaster), QStringList{str("Építési engedély")});
        EXPECT_EQ(column(w->quIratok, str("IATargy")), QStringList{str("Építési engedély")});
        w->UpdateActions();
        EXPECT_FALSE(w->aDeleteDS->isVisible() && w->aDeleteDS->isEnabled());
        EXPECT_FALSE(w->aInsertDS->isVisible() && w->aInsertDS->isEnabled());
        trigger(w.get(), w->aEditDS);
        ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
        // The edit fields are on this page, so it has to be in front before keys can reach them.
        ASSERT_TRUE(chooseTab(w->pageMaster, w->TSAdatlapAdatok));
        auto *hozo = w->findChild<DBLookupComboBox *>(str("DBLCIAHatHozoSzerv"));
        ASSERT_NE(hozo, nullptr);
        ASSERT_TRUE(chooseKeyByKeys(hozo, k1));
        auto *napok = w->findChild<DBEdit *>(str("DBEALHataridotullepes"));
        ASSERT_NE(napok, nullptr);
        retype(napok, str("12"));
        ScriptedMessageBoxes boxes;
        trigger(w.get(), w->aPostDS);
        EXPECT_TRUE(texts(boxes).isEmpty()) << texts(boxes).join(u'\n').toStdString();
        // A single post writes to two tables: the decision maker goes to the document in
        // IktAlszam, the number of days to its 'A' sheet in IktAdatlap.
        EXPECT_EQ(value(str("SELECT IAHatHozoSzerv FROM IktAlszam WHERE IktAlszamID = ?"), {lapB2}).toInt(), k1);
        EXPECT_EQ(
            value(str("SELECT ALHataridotullepes FROM IktAdatlap WHERE IktAlszamID = ? AND ALTipus = 'A'"), {lapB2})
                .toInt(),
            12);
    }
    // The administrators delete the row's 'A' sheet; the document's 'B' sheet stays.
    exec(str("INSERT INTO IktAdatlap (IktAlszamID, ALTipus) VALUES (?, 'B')"), {lapB2});
    auto w = agazati();
    valaszt(w->DBMasterTreeView, {0, 1, 0});
    w->UpdateActions();
    EXPECT_TRUE(w->aDeleteDS->isEnabled());
    // Answers the confirmation with yes; the deletion is asked for first and would not happen
    // otherwise.
    ScriptedMessageBoxes boxes({IDYES});
    trigger(w.get(), w->aDeleteDS);
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktAdatlap WHERE IktAlszamID = ? AND ALTipus = 'A'"), {lapB2}).toInt(),
              0);
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktAdatlap WHERE IktAlszamID = ? AND ALTipus = 'B'"), {lapB2}).toInt(),
              1);
}

// Two registrations for one fixture: tests declared under the class name belong to this suite and
// those under the alias to the next. The name used in TEST_P therefore decides which registration
// a new test falls under.
KALVORA_WINDOW_TEST_SUITE(StatisztikaAblakTest);
KALVORA_DB_TEST_SUITE(StatisztikaAblakOnBothEnginesTest);
