// The listings window driven as a clerk does: the book of the year (one book hidden and used,
// none unset), the own-units limit of right 11047, the groups of each of the sixteen kinds and
// the resets of choosing one, the disposal kind's year, the data-sheet captions of kind 14, the
// digits-only ranges, and each window's own snapshot, refilled on a year change and removed when
// it closes.

#include "tests/programs/tavrin/TavrinTestSupport.h"

#include "common/model/base/SessionToken.h"
#include "common/ui/legalpersons/JogiSzemelyekOnk.h"
#include "platform/ui/DBControls.h"
#include "registry/ui/listings/Kimutatasok.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestSessionToken.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QTest>

#include <memory>

using namespace tavrintest;

// Drives the listings window on a test database through real mouse clicks and key presses, then
// compares the widgets, the window's getters and the stored rows with what was inserted. The
// fixture creates two organisational units, and its helpers add books and records and open the
// window. A test inserts its rows first and opens the window afterwards, since the lists are
// expected to be filled by the time it is open. The helpers that click also run UpdateActions, so
// enabled and visible states are current when they are checked.
class KimutatasokAblakTest : public TavrinTest {
protected:
    // The fixed date is what the tests count from: a fresh window is expected to stand at year
    // 2026, and its date filters at 12 March 2026.
    KimutatasokAblakTest()
        : TavrinTest(QDate(2026, 3, 12))
    {
    }

    void SetUp() override
    {
        TavrinTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it must
        // be looked for here before the connection is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_token = std::make_unique<ProgramSessionToken>(conn());
        exec(str("INSERT INTO IktSzervEgyseg (SzervNev) VALUES ('Hivatal')"));
        // The new key is read back as the highest one, which holds while keys grow with each
        // insert; konyv and ugyirat rely on the same.
        hivatal = one(str("SELECT MAX(SzervID) FROM IktSzervEgyseg")).toInt();
        exec(str("INSERT INTO IktSzervEgyseg (SzervNev) VALUES ('Adó')"));
        ado = one(str("SELECT MAX(SzervID) FROM IktSzervEgyseg")).toInt();
    }

    void TearDown() override
    {
        // The token was built on the test's connection, so it is released before the base class
        // tears down.
        m_token.reset();
        TavrinTest::TearDown();
    }

    // Returns the first column of the first row. A failed query and an empty result both give an
    // invalid QVariant, which toInt() turns into 0.
    QVariant one(const QString &sql, const QVariantList &binds = {})
    {
        QSqlQuery q(conn());
        q.prepare(sql);
        for (const QVariant &b : binds)
            q.addBindValue(b);
        if (!q.exec() || !q.next())
            return {};
        return q.value(0);
    }

    // Adds a book for a year and returns its key. The owning unit szerv matters in the test of
    // right 11047, where a user without it sees only the books of their own units.
    int konyv(const QString &nev, int ev, int szerv)
    {
        exec(str("INSERT INTO IktIktatoKonyv (IKNev, IKEv, SzervID) VALUES (?, ?, ?)"), {nev, ev, szerv});
        return one(str("SELECT MAX(IktatoKonyvID) FROM IktIktatoKonyv")).toInt();
    }

    // Adds a main-number record to book k and returns its key. The record belongs to the unit
    // hivatal whichever unit owns the book, and foszam is stored as given, without moving the
    // band's next number.
    int ugyirat(int ev, int k, int foszam, const QString &targy)
    {
        // A record refers to a band of its book, so the first record of a book creates one and
        // later ones reuse it.
        if (one(str("SELECT COUNT(*) FROM IktSavok WHERE SavIktatoKonyv = ?"), {k}).toInt() == 0)
            exec(str("INSERT INTO IktSavok (SavMegnev, SavIktatoKonyv, SavAlsohatar, SavKovetkezo, SzervEgysegID) "
                     "VALUES ('Sáv', ?, 1, 1, ?)"),
                 {k, hivatal});
        const QVariant sav = one(str("SELECT MIN(SavID) FROM IktSavok WHERE SavIktatoKonyv = ?"), {k});
        exec(str("INSERT INTO IktFoszam (IFFoszam, IFEv, IFIktatoKonyvID, IFSavID, IFSzervEgysegID, IFTargy) "
                 "VALUES (?, ?, ?, ?, ?, ?)"),
             {foszam, ev, k, sav, hivatal, targy});
        return one(str("SELECT MAX(IktFoszamID) FROM IktFoszam")).toInt();
    }

    // User 0 stands for the administrator. The returned pointer owns the window, so resetting it
    // or leaving the scope closes it.
    FormPtr<TfrmKimutatasok> nyit(int user = 0)
    {
        return openForm(CreateForm<TfrmKimutatasok>(nullptr, user ? user : m_admin, 0, FormStyleMDIChild));
    }

    static void kattint(TfrmKimutatasok &w, QWidget *mit)
    {
        // A check box reacts only on its indicator and text, so the click goes near the left edge
        // at half height, not to the middle of a possibly much wider widget.
        QTest::mouseClick(mit, Qt::LeftButton, {}, QPoint(4, mit->height() / 2));
        w.UpdateActions();
    }

    static void fajta(TfrmKimutatasok &w, int index)
    {
        QListWidgetItem *item = w.lbFajtak->item(index);
        // visualItemRect gives viewport coordinates, so an item scrolled out of sight would be
        // clicked outside the viewport and stay unselected.
        w.lbFajtak->scrollToItem(item);
        QTest::mouseClick(w.lbFajtak->viewport(), Qt::LeftButton, {}, w.lbFajtak->visualItemRect(item).center());
        w.UpdateActions();
    }

    // Picks the year in the year box by keys.
    static void evet(TfrmKimutatasok &w, int ev)
    {
        w.cbEv->setFocus();
        // The years run from latest to earliest, so Down leads to an earlier one: from 2026 to
        // 2025 is one Down. The item count bounds the loop, so a year missing from the box ends it
        // without an error.
        for (int i = 0; i < w.cbEv->count() && w.cbEv->currentText() != QString::number(ev); ++i)
            QTest::keyClick(w.cbEv, w.cbEv->currentText().toInt() > ev ? Qt::Key_Down : Qt::Key_Up);
    }

    static QStringList elemek(QComboBox *box)
    {
        QStringList l;
        for (int i = 0; i < box->count(); ++i)
            l << box->itemText(i);
        return l;
    }

    // The main numbers of a window's snapshot.
    QStringList pillanatkep(qint64 munkamenet)
    {
        QStringList l;
        QSqlQuery q(conn());
        // Munkamenet tells one window's rows from another's. Records are recognised by their
        // subject, and sorting by it keeps the comparison independent of insertion order.
        q.prepare(str("SELECT IFTargy FROM IkTfoszamkimutatas WHERE Munkamenet = ? ORDER BY IFTargy"));
        q.addBindValue(munkamenet);
        q.exec();
        while (q.next())
            l << q.value(0).toString();
        return l;
    }

    // Keys of the two units, 0 until SetUp has inserted them.
    int hivatal = 0;
    int ado = 0;
    std::unique_ptr<ProgramSessionToken> m_token;
};

TEST_P(KimutatasokAblakTest, TheBookOfTheYear)
{
    struct Eset {
        const char *ki;
        QStringList konyvek;
        int valasztott; // index in konyvek, -1 none
        bool dobozLatszik;
    };
    // In the last case "Építés" is created first, yet "Adóügy" at index 1 is expected, which shows
    // that the name decides and not the key.
    const Eset esetek[] = {
        {"none", {}, -1, true},
        {"one", {str("Általános")}, 0, false},
        {"two: the first by name", {str("Építés"), str("Adóügy")}, 1, true},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.ki);
        exec(str("DELETE FROM IktIktatoKonyv"));
        // A book of 2025 is present in each case and must not count: with no 2026 book the key
        // stays 0, and with a single one the box is still hidden.
        konyv(str("Tavalyi"), 2025, hivatal);
        QList<int> ids;
        for (const QString &nev : e.konyvek)
            ids << konyv(nev, 2026, hivatal);
        auto w = nyit();
        EXPECT_EQ(w->Ev(), 2026);
        EXPECT_EQ(w->IktatoKonyvID(), e.valasztott < 0 ? 0 : ids[e.valasztott]);
        EXPECT_EQ(w->cbIktatoKonyv->isVisibleTo(w.get()), e.dobozLatszik);
        EXPECT_EQ(w->lbIktatoKonyv->isVisibleTo(w.get()), e.dobozLatszik);
    }
}

TEST_P(KimutatasokAblakTest, WithoutRight11047OnlyTheUsersUnits)
{
    konyv(str("Általános"), 2026, hivatal);
    konyv(str("Adóügyek"), 2026, ado);
    const int user = addPlainUser(str("ado"));
    // Only this officer is tied to the user who opens the window. The other one belongs to the
    // unit hivatal and should appear only once the right is granted.
    exec(str("INSERT INTO Dolgozo (DolgozoNev, TipusID, UserID) VALUES ('Adó Ádám', 1, ?)"), {user});
    exec(str("INSERT INTO Dolgozo (DolgozoNev, TipusID) VALUES ('Hivatali Hugó', 1)"));
    exec(str("INSERT INTO IktSzervDolgozo (SzervID, DolgozoID, UserID) SELECT ?, DolgozoID, ? FROM Dolgozo "
             "WHERE DolgozoNev = 'Adó Ádám'"),
         {ado, user});
    exec(str("INSERT INTO IktSzervDolgozo (SzervID, DolgozoID) SELECT ?, DolgozoID FROM Dolgozo "
             "WHERE DolgozoNev = 'Hivatali Hugó'"),
         {hivatal});
    const int program = programIdentity().ProgramType;
    for (const bool jog : {false, true}) {
        SCOPED_TRACE(jog);
        // Removing the right at the start of each round makes the first one run without it,
        // whatever the database held before.
        exec(str("DELETE FROM AdmJogCsop WHERE CsoportID = 3 AND JogID = 11047"));
        if (jog)
            grant(3, 11047, program);
        auto w = nyit(user);
        // The value is inverted: 1 means the own-units limit applies, 0 means the user holds the
        // right.
        EXPECT_EQ(w->Jog11047(), jog ? 0 : 1);
        const QStringList konyvek = jog ? QStringList{str("Adóügyek"), str("Általános")} : QStringList{str("Adóügyek")};
        EXPECT_EQ(elemek(w->cbIktatoKonyv), konyvek);
        EXPECT_EQ(elemek(w->cbEloado), jog ? (QStringList{str("Adó Ádám"), str("Hivatali Hugó")})
                                           : QStringList{str("Adó Ádám")});
        EXPECT_EQ(elemek(w->cbSzervC), jog ? (QStringList{str("Adó"), str("Hivatal")}) : QStringList{str("Adó")});
    }
}

TEST_P(KimutatasokAblakTest, EachKindShowsItsGroups)
{
    konyv(str("Általános"), 2026, hivatal);
    konyv(str("Építés"), 2026, hivatal);
    konyv(str("Tavalyi"), 2025, hivatal);
    auto w = nyit();
    // The groups (A-G, O), the book box, and group A's caption, per kind.
    struct Eset {
        int fajta;
        const char *csoportok;
        bool konyv;
        const char *aFelirat;
    };
    // Each string lists the visible panels in the order the loop below visits them, so kind 7 must
    // yield exactly "ABEFO". An empty caption means group A's text is not checked for that kind.
    const Eset esetek[] = {
        {0, "ABCDFO", true, "Főszámra szűkítés"},  {1, "CDFO", true, ""},
        {2, "AO", true, "Főszámra szűkítés"},      {3, "ABO", true, "Gyűjtőre szűkítés"},
        {4, "AO", true, "Főszámra szűkítés"},      {5, "", true, ""},
        {6, "ABEFO", true, "Gyűjtőre szűkítés"},   {7, "ABEFO", true, "Főszámra szűkítés"},
        {8, "", true, ""},                         {9, "", true, ""},
        {10, "", false, ""},                       {11, "DE", true, ""},
        {12, "", false, ""},                       {13, "", false, ""},
        {14, "GO", true, ""},                      {15, "", true, ""},
    };
    ASSERT_EQ(w->lbFajtak->count(), 16);
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.fajta);
        // Ticked boxes and another year before the choice.
        fajta(*w, 0);
        evet(*w, 2025);
        kattint(*w, w->chkFelfuggesztett);
        kattint(*w, w->chkOsszesito);
        // Without this check, clicks that missed would let the later "not checked" expectations
        // pass without any reset having happened.
        ASSERT_TRUE(w->chkFelfuggesztett->isChecked() && w->chkOsszesito->isChecked());
        fajta(*w, e.fajta);
        EXPECT_EQ(w->Fajta(), e.fajta);
        QString latszik;
        const std::pair<char, QWidget *> panelek[] = {{'A', w->pnA}, {'B', w->pnB}, {'C', w->pnC}, {'D', w->pnD},
                                                      {'E', w->pnE}, {'F', w->pnF}, {'G', w->pnG}, {'O', w->pnO}};
        for (const auto &[betu, panel] : panelek)
            if (panel->isVisibleTo(w.get()))
                latszik += QLatin1Char(betu);
        EXPECT_EQ(latszik, str(e.csoportok));
        EXPECT_EQ(w->cbIktatoKonyv->isVisibleTo(w.get()), e.konyv);
        if (*e.aFelirat) {
            EXPECT_EQ(w->chkFoszam->text(), str(e.aFelirat));
        }
        EXPECT_FALSE(w->chkFelfuggesztett->isChecked());
        EXPECT_FALSE(w->chkOsszesito->isChecked());
        // Kinds 12 and 13 are exempt from returning to 2026; kind 12 takes its years from the
        // disposal dates.
        if (e.fajta != 12 && e.fajta != 13) {
            EXPECT_EQ(w->Ev(), 2026);
            EXPECT_EQ(w->cbEv->currentText(), str("2026"));
        }
    }
    // The rows of group D and E the kinds leave out.
    fajta(*w, 11);
    EXPECT_TRUE(w->chkEloado->isVisibleTo(w.get()));
    EXPECT_FALSE(w->chkUgyfel->isVisibleTo(w.get()));
    EXPECT_FALSE(w->chkEgyszeru->isVisibleTo(w.get()));
    EXPECT_TRUE(w->chkSav->isVisibleTo(w.get()));
    fajta(*w, 6);
    EXPECT_TRUE(w->chkEgyszeru->isVisibleTo(w.get()));
    EXPECT_FALSE(w->chkSav->isVisibleTo(w.get()));
    fajta(*w, 0);
    EXPECT_TRUE(w->chkUgyfel->isVisibleTo(w.get()));
}

TEST_P(KimutatasokAblakTest, FiltersWorkOnlyWhileTickedAndRangesTakeDigits)
{
    konyv(str("Általános"), 2026, hivatal);
    auto w = nyit();
    EXPECT_FALSE(w->edFoszamTol->isEnabled());
    kattint(*w, w->chkFoszam);
    ASSERT_TRUE(w->edFoszamTol->isEnabled());
    w->edFoszamTol->setFocus();
    // Only the digits get through: 1, 2, the 1 and 1 around the equals sign, and 3, giving 12113.
    QTest::keyClicks(w->edFoszamTol, str("1a2' OR 1=1 3"));
    EXPECT_EQ(w->edFoszamTol->text(), str("12113"));
    // A date filter starts over from "előtt" when ticked again; completion's date waits for a choice.
    kattint(*w, w->chkHatarido);
    w->cbHataridoMod->setFocus();
    QTest::keyClick(w->cbHataridoMod, Qt::Key_Down);
    EXPECT_EQ(w->cbHataridoMod->currentIndex(), 1);
    // This second click unticks the filter, and the mode is already back at index 0 at that point.
    kattint(*w, w->chkHatarido);
    EXPECT_FALSE(w->cbHataridoMod->isEnabled());
    EXPECT_EQ(w->cbHataridoMod->currentIndex(), 0);
    kattint(*w, w->chkElintezes);
    // The first mode, "not completed", needs no date, so the date box opens only when Down moves
    // to the next one.
    EXPECT_EQ(w->cbElintezesMod->currentText(), str("Nincs elintézve"));
    EXPECT_FALSE(w->dtElintezes->isEnabled());
    w->cbElintezesMod->setFocus();
    QTest::keyClick(w->cbElintezesMod, Qt::Key_Down);
    EXPECT_TRUE(w->dtElintezes->isEnabled());
    // The client button's menu only while "Ügyfél" is ticked.
    EXPECT_FALSE(w->btnUgyfel->isEnabled());
    kattint(*w, w->chkUgyfel);
    EXPECT_TRUE(w->btnUgyfel->isEnabled());
    // Printing and export; the work log's templates only for its kind.
    EXPECT_TRUE(w->btnNyomtatas->isVisibleTo(w.get()));
    EXPECT_TRUE(w->btnFajlba->isVisibleTo(w.get()));
    EXPECT_FALSE(w->btnNyomtatvanyok->isVisibleTo(w.get()));
    EXPECT_TRUE(w->btnNyomtatoBeallitasa->isVisibleTo(w.get()));
    fajta(*w, 11);
    EXPECT_FALSE(w->btnNyomtatas->isVisibleTo(w.get()));
    EXPECT_TRUE(w->btnNyomtatvanyok->isVisibleTo(w.get()));
    EXPECT_TRUE(w->btnFajlba->isVisibleTo(w.get()));
}

TEST_P(KimutatasokAblakTest, TheDisposalKindTakesTheLatestYearOfItsView)
{
    const int k = konyv(str("Általános"), 2026, hivatal);
    {
        // With no disposal dates stored the year box is empty and nothing can be printed. The
        // block closes this window before the records are added.
        auto w = nyit();
        fajta(*w, 12);
        EXPECT_FALSE(w->Nyomtathato());
        EXPECT_EQ(w->cbEv->count(), 0);
    }
    const int a = ugyirat(2026, k, 1, str("Első"));
    const int b = ugyirat(2026, k, 2, str("Második"));
    // Both records are registered in 2026 but due for disposal in 2029 and 2031, so the years
    // offered can only come from the disposal date.
    exec(str("UPDATE IktFoszam SET IFSelejtezesdatuma = ? WHERE IktFoszamID = ?"), {QDate(2029, 5, 1), a});
    exec(str("UPDATE IktFoszam SET IFSelejtezesdatuma = ? WHERE IktFoszamID = ?"), {QDate(2031, 5, 1), b});
    auto w = nyit();
    fajta(*w, 12);
    EXPECT_TRUE(w->Nyomtathato());
    EXPECT_EQ(w->Ev(), 2031);
    EXPECT_EQ(elemek(w->cbEv), (QStringList{str("2031"), str("2029")}));
    // Back to a registry kind: the registration years at the processing year.
    fajta(*w, 0);
    EXPECT_EQ(w->Ev(), 2026);
    EXPECT_TRUE(w->Nyomtathato());
}

TEST_P(KimutatasokAblakTest, KindFourteenTakesTheYearsDataSheetTitles)
{
    konyv(str("Általános"), 2026, hivatal);
    exec(str("DELETE FROM IKTAAdatlapsorok"));
    exec(str("INSERT INTO IKTAAdatlapsorok (fieldname, Megnevezes, IFEv) VALUES ('EljarasJellege', 'Ügy fajtája 2026', "
             "2026)"));
    exec(str("INSERT INTO IKTAAdatlapsorok (fieldname, Megnevezes, IFEv) VALUES ('EljarasJellege', 'Ügy fajtája 2024', "
             "2024)"));
    // This field has no title for 2026, only for 2023 and 2024, while the one above has a title
    // for 2026 itself.
    exec(str("INSERT INTO IKTAAdatlapsorok (fieldname, Megnevezes, IFEv) VALUES ('ALDontessora', 'Döntés 2023', 2023)"));
    exec(str("INSERT INTO IKTAAdatlapsorok (fieldname, Megnevezes, IFEv) VALUES ('ALDontessora', 'Döntés 2024', 2024)"));
    auto w = nyit();
    EXPECT_EQ(w->chkPontok[0]->text(), str("2. Az ügy fajtája:"));
    fajta(*w, 14);
    EXPECT_EQ(w->chkPontok[0]->text(), str("Ügy fajtája 2026"));
    EXPECT_EQ(w->chkPontok[8]->text(), str("Döntés 2023")); // the earliest year's
    // No title row exists for this point, so it keeps its built-in caption.
    EXPECT_EQ(w->chkPontok[1]->text(), str("3. Döntést hozo szerv:"));
}

TEST_P(KimutatasokAblakTest, EachWindowListsItsOwnSnapshot)
{
    const int k26 = konyv(str("Általános"), 2026, hivatal);
    const int k25 = konyv(str("Tavalyi"), 2025, hivatal);
    ugyirat(2026, k26, 1, str("Idei"));
    ugyirat(2025, k25, 1, str("Tavalyi"));
    exec(str("INSERT INTO IktIrattariJel (Kod, Megnevezes, ev) VALUES ('T26', 'Idei tétel', 2026)"));
    exec(str("INSERT INTO IktIrattariJel (Kod, Megnevezes, ev) VALUES ('T25', 'Tavalyi tétel', 2025)"));
    auto egyik = nyit();
    auto masik = nyit();
    ASSERT_NE(egyik->Munkamenet(), masik->Munkamenet());
    EXPECT_EQ(pillanatkep(egyik->Munkamenet()), QStringList{str("Idei")});
    // Only the second window changes year; the first one's rows and archive items are then checked
    // to be untouched.
    evet(*masik, 2025);
    EXPECT_EQ(masik->Ev(), 2025);
    EXPECT_EQ(masik->IktatoKonyvID(), k25);
    EXPECT_EQ(pillanatkep(masik->Munkamenet()), QStringList{str("Tavalyi")});
    EXPECT_EQ(pillanatkep(egyik->Munkamenet()), QStringList{str("Idei")});
    // The year's archive items follow the year.
    EXPECT_EQ(elemek(egyik->cbIrattariJel), QStringList{str("T26 - Idei tétel")});
    EXPECT_EQ(elemek(masik->cbIrattariJel), QStringList{str("T25 - Tavalyi tétel")});
    // The key is saved first, because the window can't be asked for it once it is closed.
    const qint64 zart = egyik->Munkamenet();
    egyik.reset();
    EXPECT_TRUE(pillanatkep(zart).isEmpty());
    EXPECT_EQ(pillanatkep(masik->Munkamenet()), QStringList{str("Tavalyi")});
}

TEST_P(KimutatasokAblakTest, ALegalPersonPickedShowsItsNegatedKey)
{
    konyv(str("Általános"), 2026, hivatal);
    exec(str("INSERT INTO JogiSzemely (JogiSzemelyID, Nev) VALUES (9, 'Kilences Kft.')"));
    auto w = nyit();
    // The client button is enabled only while its filter is ticked.
    kattint(*w, w->chkUgyfel);
    ASSERT_TRUE(w->btnUgyfel->isEnabled());
    // The handler is set up before the trigger, because the picker is modal and would otherwise
    // hold the test with no one to press OK.
    whenModalShown<TfrmJogiSzemelyekOnk>([](TfrmJogiSzemelyekOnk &picker) {
        picker.SetSelectedFieldValue(9);
        picker.btnOK->click();
    });
    // The client button's menu, second entry.
    ASSERT_EQ(w->btnUgyfel->menu()->actions().value(1), w->actJogiSzemelyek);
    w->actJogiSzemelyek->trigger();
    EXPECT_EQ(w->JogiSzemelyID(), 9);
    EXPECT_EQ(w->UgyfelID(), 0);
    // The common key carries a legal person as a negative number: 9 becomes -9, the client key
    // stays 0, and the combo box holds the same -9.
    EXPECT_EQ(w->KozosID(), -9);
    EXPECT_EQ(w->cbUgyfel->keyValue().toInt(), -9);
    EXPECT_TRUE(w->cbUgyfel->currentText().startsWith(str("Kilences Kft.")));
}

TEST_P(KimutatasokAblakTest, TheOfficerFilterReadsDolgozoInTheInstitutionalMode)
{
    konyv(str("Általános"), 2026, hivatal);
    for (const bool intezmenyi : {false, true}) {
        // The mode is set before the window opens, and each round opens a new one, so the caption
        // is read under the mode being tested.
        tavrinContext().SetIntezmenyiIktato(intezmenyi);
        auto w = nyit();
        EXPECT_EQ(w->chkEloado->text(), intezmenyi ? str("Dolgozó") : str("Előadó"));
        EXPECT_EQ(w->lbAlszamTargy->text(), str("Alszám Tárgy:"));
        for (QDateEdit *d : {w->dtHatarido, w->dtBeerkezes, w->dtIktatas})
            EXPECT_EQ(d->date(), QDate(2026, 3, 12));
    }
}

KALVORA_DB_TEST_SUITE(KimutatasokAblakTest);
