// The grant window: the caption and the list switches, the read-only titles of another
// installation, the pages by kind and mode (none left after moving to an empty list), the picker,
// "Speciális adatok" for the service user, the read-only programs and F9.

#include "tests/gyvszoc/tamfelv/TamFelvTestSupport.h"
#include "tests/support/TestLookup.h"
#include "tests/support/TestEvents.h"

#include "common/model/base/UserIds.h"
#include "welfare/ui/catalogue/EllFields.h"
#include "platform/core/MessageBox.h"
#include "tests/common/administration/AdminTestSupport.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestWait.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

using TamFelvWindowTest = TamFelvTest;
using TamFelvOnBothEnginesTest = TamFelvTest;

// Opens the grant window on rows seeded just before and checks what its list, pages, rights and
// messages show for them. The grants are inserted first and the window opened afterwards, so its
// first read already finds them; a test then chooses a row by FelvetelID or triggers an action and
// looks at the dataset's state. The fixture fixes the window's today at 2026-03-15, and the dates
// of the seeded grants are set around that day. ProbaFrame logs the calls the window makes on a
// page's frame. One fixture serves both suites, under two alias names that are instantiated at the
// end.
TEST_P(TamFelvOnBothEnginesTest, CaptionSwitchesAndTheActiveKindsBox)
{
    // The second argument stores the client as inactive. Its grant below is otherwise equal to
    // futo, so only the client can keep it out of the list.
    const int inaktiv = ugyfel(QStringLiteral("Inaktív Imre"), false);
    // The id is not kept because no expected list contains it: a module 13 grant must stay out
    // under each of the filters tried here.
    felvetel({.modul = 13});
    // Ended and terminated before the fixed today, so it is missing from the active list and comes
    // in with the first switch.
    const int lezart = felvetel({.vege = QDate(2025, 12, 31), .megszunt = true});
    const int futo = felvetel({});
    // A terminated one-off grant without an end date still belongs to the active list, unlike
    // lezart, which has the same flag.
    const int egyszeri = felvetel({.jogcim = m_egyszeri, .kezdete = QDate(2026, 1, 10), .megszunt = true});
    // The one grant with an issue date, so "Nincs kiadmányozva" must take out exactly this row:
    // four become three.
    const int kiadott = felvetel({.kiadmanyozas = QDate(2026, 1, 5)});
    const int inaktivFelv = felvetel({.ugyfel = inaktiv});
    auto w = open<TfrmTamFelvSz>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Támogatásra felvett ügyfelek (aktív ellátások)"));
    EXPECT_EQ(w->Tag(), 12011);
    EXPECT_GE(w->minimumWidth(), 1010);
    EXPECT_GE(w->minimumHeight(), 600);
    EXPECT_EQ(w->CommandTimeout(), 90);
    // ids() sorts the keys, so these lists check which rows are there and not the grid's order.
    EXPECT_EQ(ids(*w->quMaster), (QList<int>{futo, egyszeri, kiadott}));
    // Lifts only the limit to active grants. The inactive client's grant is held back by
    // cbCsakAktiv and still may not appear.
    w->aAktivEllatasok->trigger();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Támogatásra felvett ügyfelek (összes ellátás)"));
    EXPECT_EQ(ids(*w->quMaster), (QList<int>{lezart, futo, egyszeri, kiadott}));
    w->aEgyszeri->trigger();
    EXPECT_EQ(ids(*w->quMaster), (QList<int>{egyszeri}));
    w->aMind->trigger();
    ASSERT_TRUE(pickItem(w->cbSzukites, QStringLiteral("Nincs kiadmányozva")));
    EXPECT_EQ(w->cbSzukites->currentText(), QStringLiteral("Nincs kiadmányozva"));
    EXPECT_EQ(ids(*w->quMaster), (QList<int>{lezart, futo, egyszeri}));
    ASSERT_TRUE(pickItem(w->cbSzukites, QString()));
    // Setting the box from code (as the window does when it opens) reads nothing; the user's click does.
    // no control: the program's own setting of the box, not the user's
    w->cbCsakAktiv->setChecked(false);
    // Still four rows: had setChecked(false) read the list again, inaktivFelv would be here as a
    // fifth.
    EXPECT_EQ(ids(*w->quMaster), (QList<int>{lezart, futo, egyszeri, kiadott}));
    // no control: the program's own setting of the box, not the user's
    w->cbCsakAktiv->setChecked(true);
    // The box was set back to checked first, so this click unchecks it and lets the inactive
    // client's grant in; the next click takes it out again.
    w->cbCsakAktiv->click();
    EXPECT_EQ(ids(*w->quMaster), (QList<int>{lezart, futo, egyszeri, kiadott, inaktivFelv}));
    w->cbCsakAktiv->click();
    EXPECT_EQ(ids(*w->quMaster), (QList<int>{lezart, futo, egyszeri, kiadott}));
    // The switch is kept for the next opening.
    w.reset();
    auto again = open<TfrmTamFelvSz>();
    EXPECT_FALSE(again->aAktivEllatasok->isChecked());
    EXPECT_EQ(again->windowTitle(), QStringLiteral("Támogatásra felvett ügyfelek (összes ellátás)"));
}

// The right to modify follows the chosen row, not the window: the two grants differ only in their
// title.
TEST_P(TamFelvWindowTest, AnotherInstallationsTitleIsReadOnly)
{
    const int idegen = addTitle(2223, QStringLiteral("Idegen"), QStringLiteral("R"));
    // DBTipus = 1 is what makes the title belong elsewhere; it has to be set before the window
    // opens.
    exec(QStringLiteral("UPDATE EllJogcim SET DBTipus = 1 WHERE JogcimID = ?"), {idegen});
    const int sajat = felvetel({});
    const int masik = felvetel({.jogcim = idegen});
    auto w = open<TfrmTamFelvSz>();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), sajat));
    EXPECT_TRUE(w->CanModify());
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), masik));
    EXPECT_FALSE(w->CanModify());
    // CanModify() alone would not show that the action respects it, so the edit is tried too and
    // must leave the dataset in Browse.
    trigger(w.get(), w->aEditDS);
    EXPECT_EQ(w->quMaster->state(), DatasetState::Browse);
}

// Walks one window through several kinds. After each move it checks the new kind's pages and also
// that those of the kind before are gone, so the order of the moves is part of the test.
TEST_P(TamFelvWindowTest, PagesFollowTheKindAndTheEmptyListLeavesNone)
{
    // The kind is given twice: to the title and as .forma. Without .forma, felvetel() would write
    // its default 2223 and the page would not match the title.
    const int apolasi = felvetel({.jogcim = addTitle(2104, QStringLiteral("Ápolási"), QStringLiteral("R")), .forma = 2104});
    const int palyazat = felvetel({.jogcim = addTitle(5030, QStringLiteral("Pályázat"), QStringLiteral("R")), .forma = 5030});
    const int adossag = felvetel({.jogcim = addTitle(5033, QStringLiteral("Adósság"), QStringLiteral("R")), .forma = 5033});
    const int aktivKoru = felvetel({.jogcim = addTitle(2221, QStringLiteral("RSZS"), QStringLiteral("R")), .forma = 2221});
    const int egyszeri = felvetel({.jogcim = m_egyszeri, .kezdete = QDate(2026, 1, 10), .megszunt = true});
    auto w = open<TfrmTamFelvSz>();
    TfrmTamFelvSz &t = *w;
    // A failed ASSERT in here leaves only the lambda, so the checks after the call still run, on
    // whatever row is then current.
    const auto to = [&](int id) {
        ASSERT_TRUE(chooseRowByKeys(t.dbgMaster, t.quMaster, QStringLiteral("FelvetelID"), id));
        QApplication::processEvents();
    };
    to(apolasi);
    EXPECT_TRUE(lapLathato(t, t.tsApolasi));
    EXPECT_EQ(t.pageMaster->tabText(t.pageMaster->indexOf(t.tsApolasi)), QStringLiteral("Ápolási díj adatai"));
    EXPECT_FALSE(lapLathato(t, t.tsSzerzodes));
    to(palyazat);
    EXPECT_FALSE(lapLathato(t, t.tsApolasi));
    // isHidden() reads the widget's own flag. isVisible() would also be false for a shown panel
    // whose tab is not the current one.
    EXPECT_FALSE(t.tsEllatas->findChild<QWidget *>(QStringLiteral("plPalyazat"))->isHidden());
    EXPECT_TRUE(t.tsEllatas->findChild<QWidget *>(QStringLiteral("plKerelem"))->isHidden());
    EXPECT_TRUE(lapLathato(t, t.tsSzerzodes));
    EXPECT_EQ(t.pageMaster->tabText(t.pageMaster->indexOf(t.tsEgyebAdat)), QStringLiteral("Megjegyzés"));
    EXPECT_FALSE(lapLathato(t, t.tsFelulvizsgalat));
    // From 5030 to 5033 the changes must be undone as well: plPalyazat hides again and the tab
    // text returns from "Megjegyzés" to "Egyéb adat".
    to(adossag);
    EXPECT_TRUE(lapLathato(t, t.tsAdossag));
    EXPECT_TRUE(t.tsEllatas->findChild<QWidget *>(QStringLiteral("lbPFelvUgyfel"))->isHidden());
    EXPECT_TRUE(t.luPFelvJogiSzemely->isHidden());
    EXPECT_EQ(t.pageMaster->tabText(t.pageMaster->indexOf(t.tsEgyebAdat)), QStringLiteral("Egyéb adat"));
    EXPECT_TRUE(t.tsEllatas->findChild<QWidget *>(QStringLiteral("plPalyazat"))->isHidden());
    to(aktivKoru);
    EXPECT_TRUE(lapLathato(t, t.tsSzunetelesek));
    EXPECT_TRUE(lapLathato(t, t.tsKornyezet));
    EXPECT_FALSE(lapLathato(t, t.tsAdossag));
    EXPECT_FALSE(t.tsEllatas->findChild<QWidget *>(QStringLiteral("lbPFelvUgyfel"))->isHidden());
    // The 2221 grant before this one showed tsSzunetelesek, so its absence here proves that the
    // page was taken away.
    to(egyszeri);
    EXPECT_TRUE(t.tsEllatas->findChild<QWidget *>(QStringLiteral("lbMegszunesDatuma"))->isHidden());
    EXPECT_FALSE(lapLathato(t, t.tsMegszuntetes));
    EXPECT_FALSE(lapLathato(t, t.tsSzunetelesek));

    // An empty list: no page of the grant before.
    to(apolasi);
    // The page is made current first, so that hiding it also forces the window to choose another
    // current page; the last check expects tsEllatas.
    EXPECT_TRUE(chooseTab(t.pageMaster, t.tsApolasi));
    ASSERT_TRUE(lapLathato(t, t.tsApolasi));
    // None of the five grants was given a final date, so this choice empties the list without
    // touching a row.
    ASSERT_TRUE(pickItem(t.cbSzukites, QStringLiteral("Jogerős")));
    ASSERT_TRUE(t.quMaster->isEmpty());
    for (QWidget *lap : {t.tsApolasi, t.tsAdossag, t.tsSzunetelesek, t.tsKornyezet, t.tsFelulvizsgalat,
                         t.tsMegszuntetes, t.tsSzerzodes})
        EXPECT_FALSE(lapLathato(t, lap)) << lap->objectName().toStdString();
    EXPECT_EQ(t.pageMaster->currentWidget(), t.tsEllatas);
}

TEST_P(TamFelvWindowTest, PickerReturnsTheChosenGrantAndDeletesNothing)
{
    // A second grant, so that standing on 12 means the picker looked for the key; otherwise 12
    // would be the only row.
    felvetel({});
    exec(QStringLiteral("INSERT INTO EllFelvetel (FelvetelID, ModulID, UgyfelID, FelvetelDatuma, FolyositasDatum,"
                        " FelvUgyiratszam, EllFormaID, JogcimID, UgyintezoID, UtalasTipusID)"
                        " VALUES (12, 14, ?, ?, ?, 'H-12', 2223, ?, ?, ?)"),
         {m_ugyfel, when(QDate(2026, 1, 1)), when(QDate(2026, 1, 1)), m_rendszeres, m_dolgozo, m_postai});
    QVariant id = 12;
    // Starts as true, so the EXPECT_FALSE below also fails when the callback never runs.
    bool torolheto = true;
    QVariant allt;
    // Has to be set up before ShowTamFelvDlg, which does not return until the picker closes. The
    // callback only collects values and presses OK; they are checked afterwards.
    whenModalShown<TfrmTamFelvSz>([&](TfrmTamFelvSz &p) {
        torolheto = p.CanDelete();
        allt = p.quMaster->fieldByName(QStringLiteral("FelvetelID"))->value();
        p.actOK->trigger();
    });
    EXPECT_EQ(ShowTamFelvDlg(nullptr, m_admin, id), IDOK);
    EXPECT_FALSE(torolheto);
    EXPECT_EQ(allt.toInt(), 12);
    EXPECT_EQ(id.toInt(), 12);
}

TEST_P(TamFelvWindowTest, SpecialDataForTheServiceUserOnly)
{
    exec(QStringLiteral("INSERT INTO SzeUgyfel (UgyfelID, UgyfelNev) VALUES (40, 'Negyven Ede')"));
    const int lft = addTitle(2103, QStringLiteral("LFT"), QStringLiteral("R"));
    // Grant 12, kind 2103 and client 40 are all different numbers, so a mixed-up field would show
    // in the message text.
    exec(QStringLiteral("INSERT INTO EllFelvetel (FelvetelID, ModulID, UgyfelID, FelvetelDatuma, FolyositasDatum,"
                        " FelvUgyiratszam, EllFormaID, JogcimID, UgyintezoID, UtalasTipusID)"
                        " VALUES (12, 14, 40, ?, ?, 'H-12', 2103, ?, ?, ?)"),
         {when(QDate(2026, 1, 1)), when(QDate(2026, 1, 1)), lft, m_dolgozo, m_postai});
    {
        // The block closes the ordinary user's window before the service user's is opened.
        auto w = open<TfrmTamFelvSz>();
        EXPECT_FALSE(w->aSpecialisAdatok->isVisible());
    }
    ScriptedMessageBoxes boxes;
    auto w = open<TfrmTamFelvSz>(ServiceUserID);
    EXPECT_TRUE(w->aSpecialisAdatok->isVisible());
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), 12));
    w->aSpecialisAdatok->trigger();
    ASSERT_EQ(boxes.shown().size(), 1);
    // The parts are separated by a bare \r, and the text is compared exactly.
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("FelvetelID:12\rEllFormaID:2103\rUgyfelID:40"));
}

TEST_P(TamFelvWindowTest, ReadOnlyOutsideTheWelfareProgram)
{
    felvetel({});
    // A window is opened anew for each type, after program() has changed it in the program's
    // identity and in the database.
    for (int type : {13, 15}) {
        SCOPED_TRACE(type);
        program(type);
        auto w = open<TfrmTamFelvSz>();
        EXPECT_FALSE(w->CanInsert());
        EXPECT_FALSE(w->CanModify());
        EXPECT_FALSE(w->CanDelete());
        EXPECT_FALSE(w->aUjKivalasztott->isVisible());
        // The welfare grants are listed all the same.
        EXPECT_EQ(w->quMaster->recordCount(), 1);
    }
    // The same grant under type 14 gives all three rights back, so it was the program type that
    // took them away.
    program(14);
    auto w = open<TfrmTamFelvSz>();
    EXPECT_TRUE(w->CanInsert());
    EXPECT_TRUE(w->CanModify());
    EXPECT_TRUE(w->CanDelete());
}

TEST_P(TamFelvWindowTest, NewFromTheSelectedCopiesItsDecision)
{
    const int forras = felvetel({.kezdete = QDate(2026, 2, 3), .kiadmanyozas = QDate(2026, 2, 4),
                                 .jogero = QDate(2026, 2, 20)});
    // Moves FolyositasDatum away from FelvetelDatuma, which felvetel() sets to the same day, so a
    // mix-up of the two can be seen. Megjegyzes and Apolt_ID are filled because the null checks at
    // the end would prove nothing if they were empty in the source.
    exec(QStringLiteral("UPDATE EllFelvetel SET FolyositasDatum = ?, Megjegyzes = 'régi', Apolt_ID = ?"
                        " WHERE FelvetelID = ?"),
         {when(QDate(2026, 3, 1)), m_ugyfel, forras});
    auto w = open<TfrmTamFelvSz>();
    ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), forras));
    // The values are saved before F9, since afterwards the dataset's fields belong to the new row.
    QMap<QString, QVariant> elotte;
    for (Field *f : w->quMaster->fields())
        if (f->fieldType() == Field::Type::Data)
            elotte.insert(f->fieldName(), f->value());
    w->UpdateActions();
    ASSERT_TRUE(w->aUjKivalasztott->isEnabled());
    EXPECT_EQ(w->aUjKivalasztott->shortcut(), QKeySequence(Qt::Key_F9));
    w->aUjKivalasztott->trigger();
    ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
    // The list of copied fields comes from the service, so the test follows a change in it; the
    // null checks after it fail if one of those fields is added.
    const QStringList masolt = TamFelvService::UjMasoltMezok();
    for (const QString &nev : masolt)
        EXPECT_EQ(w->quMaster->fieldByName(nev)->value(), elotte.value(nev)) << nev.toStdString();
    // Nothing else comes over.
    for (const char *nev : {"Kiadmanyozasdatuma", "HatJogero", "Megjegyzes", "Apolt_ID", "KerelemID",
                            "UgyintezoID", "Jogallas", "MegszunesDatuma"})
        EXPECT_TRUE(w->quMaster->fieldByName(QString::fromLatin1(nev))->isNull()) << nev;
    trigger(w.get(), w->aCancelDS);
}

// A page's frame through the window's interface: opened when registered on an open window,
// reloaded when its page shows and when the grant changes on it, stored inside the save with the
// new key, closed with the window.
class ProbaFrame : public TamFelvFrame {
public:
    // One word for each call, in order, so both the number of calls and the last one can be
    // checked.
    QStringList log;
    // The key handed to the latest Store; invalid until then, which toInt() turns into 0.
    QVariant sorAMentesben;
    void Open(int, Dataset *) override { log << QStringLiteral("Open"); }
    void Reload() override { log << QStringLiteral("Reload"); }
    void Store(const QVariant &felvetelID) override
    {
        log << QStringLiteral("Store");
        sorAMentesben = felvetelID;
    }
    void Close() override { log << QStringLiteral("Close"); }
};

TEST_P(TamFelvWindowTest, FramesAreOpenedReloadedStoredAndClosed)
{
    const int a = felvetel({});
    const int b = felvetel({});
    // Declared outside the block because the window keeps its address and calls Close while it is
    // being destroyed; the frame has to outlive it, and its log is read afterwards.
    ProbaFrame frame;
    {
        auto w = open<TfrmTamFelvSz>();
        w->AddFrame(w->tsEloiras, &frame);
        EXPECT_EQ(frame.log, QStringList{QStringLiteral("Open")});
        // The row is chosen while another page shows, then the page is opened: one Reload in all
        // for the two steps.
        ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), a));
        EXPECT_TRUE(chooseTab(w->pageMaster, w->tsEloiras));
        EXPECT_EQ(frame.log.count(QStringLiteral("Reload")), 1);
        ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), b));
        EXPECT_EQ(frame.log.count(QStringLiteral("Reload")), 2);
        // On another page the frame is left alone.
        EXPECT_TRUE(chooseTab(w->pageMaster, w->tsEllatas));
        ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("FelvetelID"), a));
        EXPECT_EQ(frame.log.count(QStringLiteral("Reload")), 2);

        // The plain save of a new grant: the frame stores with the new key.
        w->UpdateActions();
        w->aUjKivalasztott->trigger();
        ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
        // F9 does not copy the officer, so it has to be entered before the save.
        EXPECT_TRUE(enterField(w->quMaster, QStringLiteral("UgyintezoID"), m_dolgozo)) << QStringLiteral("UgyintezoID").toStdString();
        // A new grant's per-capita income is required.
        EXPECT_TRUE(enterField(w->quMaster, QStringLiteral("FelvEgyFoJov"), 40000));
        // The save needs a prescription, so one is put into the window's own table.
        eloirasAblakba(*w);
        ScriptedMessageBoxes boxes;
        trigger(w.get(), w->aPostDS);
        ASSERT_EQ(w->quMaster->state(), DatasetState::Browse) << admintest::shownTexts(boxes).join(QLatin1Char('|')).toStdString();
        // Keys grow with each insert, so the highest is the saved grant's; being greater than b
        // rules out an older row.
        const int uj = value(QStringLiteral("SELECT MAX(FelvetelID) FROM EllFelvetel")).toInt();
        EXPECT_GT(uj, b);
        EXPECT_EQ(frame.log.count(QStringLiteral("Store")), 1);
        EXPECT_EQ(frame.sorAMentesben.toInt(), uj);
        EXPECT_EQ(value(QStringLiteral("SELECT ModulID FROM EllFelvetel WHERE FelvetelID = ?"), {uj}).toInt(), 14);
        EXPECT_FALSE(frame.log.contains(QStringLiteral("Close")));
    }
    EXPECT_EQ(frame.log.last(), QStringLiteral("Close"));
    EXPECT_EQ(frame.log.count(QStringLiteral("Close")), 1);
}

// The two buttons exclude each other: right doubles the grid's width, for instance from 700 to
// 1400, and only then can left be pressed.
TEST_P(TamFelvWindowTest, FilterShiftButtons)
{
    felvetel({});
    auto w = open<TfrmTamFelvSz>();
    EXPECT_EQ(w->btnSzukitoJobbra->toolTip(), QStringLiteral("Szűkítőmezők jobbra"));
    EXPECT_EQ(w->btnSzukitoBalra->toolTip(), QStringLiteral("Szűkítőmezők balra"));
    EXPECT_TRUE(w->btnSzukitoJobbra->isEnabled());
    EXPECT_FALSE(w->btnSzukitoBalra->isEnabled());
    const int szeles = w->dbgMaster->width();
    w->btnSzukitoJobbra->click();
    EXPECT_FALSE(w->btnSzukitoJobbra->isEnabled());
    EXPECT_TRUE(w->btnSzukitoBalra->isEnabled());
    EXPECT_EQ(w->dbgMaster->width(), 2 * szeles);
    w->btnSzukitoBalra->click();
    EXPECT_TRUE(w->btnSzukitoJobbra->isEnabled());
    EXPECT_FALSE(w->btnSzukitoBalra->isEnabled());
}

TEST_P(TamFelvOnBothEnginesTest, TheSelectedGrantIsEditedInThePagesBelowTheList)
{
    felvetel({});
    auto w = open<TfrmTamFelvSz>();
    ASSERT_FALSE(w->quMaster->isEmpty());
    for (QWidget *c : std::initializer_list<QWidget *>{w->luUgyfel, w->frEllFields->dbluEllatas,
                                                        w->frEllFields->dbluJogcim}) {
        SCOPED_TRACE(c->objectName().toStdString());
        EXPECT_TRUE(c->isVisible());
        // A control can be visible and still be squeezed too low to read, so its height is checked
        // against its own minimum hint.
        EXPECT_GE(c->height(), c->minimumSizeHint().height());
    }
}

// TEST_P collects tests under the name written in it, so each alias needs its own line here
// although both are the same class.
KALVORA_WINDOW_TEST_SUITE(TamFelvWindowTest);
KALVORA_DB_TEST_SUITE(TamFelvOnBothEnginesTest);
