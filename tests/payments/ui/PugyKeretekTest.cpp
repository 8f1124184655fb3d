// The run windows' frames in a small host window, on both engines, driven by keys and clicks:
// the selection with its default range, its lists and checks, the benefit kinds with their
// legal titles and the kept buttons' setting; the institution frame of a new user, its pages,
// its settings per window section, the checks before the files, the postal clearing centre's
// original and copy, and the printed lists chosen.

#include "common/model/base/DataModuleOn.h"
#include "common/ui/controls/DateFromTo.h"
#include "payments/model/settings/PenzugyPSService.h"
#include "payments/ui/runs/FrameCheckTamogatasJogcim.h"
#include "payments/ui/runs/FrameUtalasLevalogatas.h"
#include "payments/ui/runs/FrameUtalasPenzintezetek.h"
#include "tests/payments/PugyFajlTestSupport.h"
#include "tests/support/TestEvents.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

using namespace PugyRun;
using pugyfajl::szov;

namespace {

// Both SetUp's application title and the settings key of every host window use this name. The
// restart test reads back under the same key, so a second spelling would look in another place.
const QString Program = QStringLiteral("Pénzügy");

// A run window as far as the frames see it: its class names its settings section, and closing
// it writes the institution frame's settings.
class TfrmKeretProba : public QWidget {
public:
    // The initialiser list makes the section from the class name, so "TfrmProbaUtalas" gives
    // "Classes\TfrmProbaUtalas". The key has its own initialiser, so both are ready before the
    // body hands them to the selection frame.
    TfrmKeretProba(const QSqlDatabase &db, const QString &className)
        : section(QStringLiteral("Classes\\") + className)
    {
        auto *l = new QVBoxLayout(this);
        Lekerdezes = new TFrameUtalasLevalogatas(this);
        Allomany = new TFrameUtalasPenzintezetek(this);
        l->addWidget(Lekerdezes);
        l->addWidget(Allomany);
        progress = new QProgressBar(this);
        l->addWidget(progress);
        // Only the selection frame is opened here. The institution frame stays unloaded until a
        // test calls LoadPenzintezetSettings with the transfer kind it wants.
        Lekerdezes->Open(db, &key, section);
        resize(1100, 800);
    }
    // Runs on close() only. Destroying the host does not reach this override, so a test that
    // expects the institution settings to be kept has to close the window first.
    void closeEvent(QCloseEvent *e) override
    {
        Allomany->SavePenzintezetSettings();
        QWidget::closeEvent(e);
    }

    SettingsKey key = SettingsKey::program(Program);
    QString section;
    TFrameUtalasLevalogatas *Lekerdezes = nullptr;
    TFrameUtalasPenzintezetek *Allomany = nullptr;
    QProgressBar *progress = nullptr;
};

// Gives the texts in row order, so a single comparison checks both the content and the order of a
// list.
QStringList listaSorok(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Gives the marks in the same row order as listaSorok, so the two results can be read side by
// side.
QList<Qt::CheckState> listaJelek(const QListWidget *list)
{
    QList<Qt::CheckState> out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->checkState();
    return out;
}

// A clerk clicks a row and toggles its mark with the space bar.
void jelol(QListWidget *list, int row)
{
    // Item rectangles are in viewport coordinates, so the click goes to the viewport and not to
    // the list. It makes the row current, and the space key then acts on that row.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    QTest::keyClick(list, Qt::Key_Space);
}

// A clerk clicks a row.
void valaszt(QListWidget *list, int row)
{
    // Without the space key the marks stay as they were and only the current row moves. On the
    // benefit kinds this is what switches the list of titles.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

} // namespace

// Holds the day the selection frame takes as today and the ids of the extra titles. The tests
// build their host windows through it, one for each window they imitate.
class PugyKeretekTest : public PugyFajlDbTest {
protected:
    void SetUp() override
    {
        // The base may skip or fail, which ends only its own SetUp. The check after it keeps the
        // rest from running on a fixture that is not ready.
        PugyFajlDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        setApplicationTitle(Program);
        // The lambda reads m_ma at each call, so a test changes the day by assigning the field
        // before it initialises a selection.
        TFrameUtalasLevalogatas::Ma = [this] { return m_ma; };
    }
    void TearDown() override
    {
        // The hook is static and holds a pointer to this fixture. It has to be emptied before the
        // fixture goes, or a later call would reach a dead object.
        TFrameUtalasLevalogatas::Ma = {};
        PugyFajlDbTest::TearDown();
    }

    // Each call builds a new window. Repeating a class name imitates a restart of the same window,
    // while a new name imitates another window with its own settings section.
    std::unique_ptr<TfrmKeretProba> host(const QString &className = QStringLiteral("TfrmProbaUtalas"))
    {
        auto h = std::make_unique<TfrmKeretProba>(conn, className);
        h->show(); // no control: the test's host window stands for the program's window that holds the frames
        // Clicks, focus and isVisible need a window that is really on screen. EXPECT is used
        // because ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(h.get()));
        return h;
    }

    // Three legal titles of another benefit kind, each with an October item.
    void harmasForma()
    {
        // Each new title copies the other columns of the fixture's own title but belongs to kind
        // 5001, which gives the tests one kind with three titles beside a kind with one.
        for (const char *nev : {"Első", "Második", "Harmadik"}) {
            runTestSql(conn,
                       QStringLiteral("INSERT INTO EllJogcim (Jogcim, EllFormaID, Aktiv, SajatJogcim, SzamolasModID, "
                                      "Folyositas, DBTipus) SELECT ?, 5001, Aktiv, SajatJogcim, SzamolasModID, "
                                      "Folyositas, DBTipus FROM EllJogcim WHERE JogcimID = ?"),
                       {szov(nev), m_jogcim});
            // The highest id is that of the row just inserted, as long as ids grow and nothing
            // else inserts titles in between.
            const int j = one(QStringLiteral("SELECT MAX(JogcimID) FROM EllJogcim")).toInt();
            m_harmas << j;
            const int f = felvetel(m_nagy);
            // The record is moved to the new title and kind before it gets its item, so the item
            // counts for kind 5001.
            runTestSql(conn,
                       QStringLiteral("UPDATE EllFelvetel SET JogcimID = ?, EllFormaID = 5001 WHERE FelvetelID = ?"),
                       {j, f});
            // The 2nd is chosen on purpose: a range from 1 October holds these items and the
            // fixture's item of the 1st, while a range from the 2nd holds only these.
            tetel(f, QDate(2025, 10, 2), Currency::fromInt(15000));
        }
    }

    static QStringList hibak(const ScriptedMessageBoxes &m) { return szovegek(m); }

    // With this day the default range is the whole of October, where the tests put their items.
    QDate m_ma = QDate(2025, 10, 10);
    // Filled by harmasForma in order of insertion. The tests sort a copy before comparing, since
    // the order of the checked ids is not what they check.
    QList<int> m_harmas;
};

// Covers both sides of the day on which the default range turns to the current month, then each
// refusal of CheckLevalogatas, and last the values handed on to the run.
TEST_P(PugyKeretekTest, TheSelectionsRangeListsAndChecks)
{
    levonasok();
    tetel(QDate(2025, 10, 1), 50000);

    // On the 9th the default is still the previous month, 1 to 30 September. The only item is
    // dated 1 October, so the transfer types stay empty and the check refuses with its message.
    m_ma = QDate(2025, 10, 9);
    {
        auto h = host();
        h->Lekerdezes->InitLevalogatas();
        EXPECT_EQ(h->Lekerdezes->StartDate(), QDate(2025, 9, 1));
        EXPECT_EQ(h->Lekerdezes->EndDate(), QDate(2025, 9, 30));
        EXPECT_EQ(h->Lekerdezes->clbUtalasTipus->count(), 0);
        ScriptedMessageBoxes boxes;
        EXPECT_FALSE(h->Lekerdezes->CheckLevalogatas());
        EXPECT_EQ(hibak(boxes), QStringList{szov("A megadott időszakban nincsennek kiutalandó tételek.")});
        EXPECT_EQ(boxes.shown().value(0).icon, MB_ICONHAND);
    }

    // One day later the default becomes 1 to 31 October and the item falls within it.
    m_ma = QDate(2025, 10, 10);
    auto h = host();
    TFrameUtalasLevalogatas *l = h->Lekerdezes;
    l->InitLevalogatas();
    EXPECT_EQ(l->StartDate(), QDate(2025, 10, 1));
    EXPECT_EQ(l->EndDate(), QDate(2025, 10, 31));
    EXPECT_EQ(listaSorok(l->clbUtalasTipus), (QStringList{szov("Banki"), szov("Postai")}));
    // Transfer types start all checked, but of the split types only the first row does. The
    // benefit titles start clear, which the second refusal below relies on.
    EXPECT_EQ(listaJelek(l->clbUtalasTipus), (QList<Qt::CheckState>{Qt::Checked, Qt::Checked}));
    EXPECT_EQ(listaSorok(l->CLB_bontas), (QStringList{szov(" Ügyfélnek"), szov("Lakbér"), szov("Tartásdíj")}));
    EXPECT_EQ(listaJelek(l->CLB_bontas), (QList<Qt::CheckState>{Qt::Checked, Qt::Unchecked, Qt::Unchecked}));
    EXPECT_EQ(l->CLB_bontas->item(0)->data(Qt::UserRole).toInt(), 1012);
    EXPECT_EQ(l->btnUTMinden->toolTip(), szov("Minden utalástípus kiválasztása"));
    EXPECT_EQ(l->btnUTEgyikSem->toolTip(), szov("Kijelölések törlése"));
    EXPECT_EQ(l->btnUTInverz->toolTip(), szov("Kijelölések megfordítása"));
    EXPECT_EQ(l->btnBMinden->toolTip(), szov("Minden levonástipus kiválasztása"));
    EXPECT_TRUE(l->pnlTipp->isVisible());

    ScriptedMessageBoxes boxes;
    // Each step mends one fault and leaves the next. With no type checked the titles are missing
    // too, yet only the type is reported: the check stops at its first failure. Inverting brings
    // back both types and exposes the titles; checking all titles and clearing the split types
    // exposes the third message.
    QTest::mouseClick(l->btnUTEgyikSem, Qt::LeftButton);
    EXPECT_FALSE(l->CheckLevalogatas());
    QTest::mouseClick(l->btnUTInverz, Qt::LeftButton);
    EXPECT_FALSE(l->CheckLevalogatas());
    QTest::mouseClick(l->FrameCheckTamogatasJogcim1->btnTLMinden, Qt::LeftButton);
    QTest::mouseClick(l->btnBEgyikSem, Qt::LeftButton);
    EXPECT_FALSE(l->CheckLevalogatas());
    EXPECT_EQ(hibak(boxes),
              (QStringList{szov("Nem választott ki utalástípust!"), szov("Nem választott ki Támogatást/jogcímet!"),
                           szov("Nem választott ki Bontástípust!")}));
    boxes.clear();
    // Row 1 is "Lakbér". One marked split type is enough to pass, and the first row may stay
    // clear.
    jelol(l->CLB_bontas, 1);
    EXPECT_TRUE(l->CheckLevalogatas());
    EXPECT_TRUE(boxes.shown().isEmpty());

    const UtalasLevalogatas v = l->Levalogatas();
    EXPECT_EQ(v.tol, QDate(2025, 10, 1));
    EXPECT_EQ(v.ig, QDate(2025, 10, 31));
    EXPECT_EQ(v.utalasTipusok, (QList<int>{m_banki, m_postai}));
    // Only the marked deduction is handed on, so the selection is not one for clients only, and
    // the SQL condition lists that single id.
    EXPECT_EQ(v.bontasJogcimek, QList<int>{m_lakber});
    EXPECT_EQ(v.jogcimek, QList<int>{m_jogcim});
    EXPECT_FALSE(v.csakUgyfelnek());
    EXPECT_EQ(l->GetBontasFeltetel(), QStringLiteral("P.BontasJogcimID in (%1)").arg(m_lakber));
}

// Follows the marks between the two lists: titles decide the state of their kind, a kind sets its
// titles, and a new range rebuilds both.
TEST_P(PugyKeretekTest, BenefitKindsMarkTheirTitlesAndAnotherRangeStartsAfresh)
{
    tetel(QDate(2025, 10, 1), 50000);
    harmasForma();
    auto h = host();
    TFrameUtalasLevalogatas *l = h->Lekerdezes;
    TFrameCheckTamogatasJogcim *t = l->FrameCheckTamogatasJogcim1;
    l->InitLevalogatas();
    ASSERT_EQ(t->TL->count(), 2);
    // The test does not rely on the order of the kinds. It looks up 5001 by the id stored on the
    // row, and the other kind is the remaining one: row 1 gives 0, and row 0 gives 1.
    const int forma5001 = t->TL->item(0)->data(Qt::UserRole).toInt() == 5001 ? 0 : 1;
    const int forma2223 = 1 - forma5001;
    // Nothing is checked yet, so there is nothing to clear and that button is off.
    EXPECT_FALSE(t->btnTLEgyikSem->isEnabled());
    EXPECT_TRUE(t->btnTLMinden->isEnabled());

    valaszt(t->TL, forma5001);
    // The titles come in alphabetical order and not as inserted, so rows 0 and 2 marked next are
    // "Első" and "Második".
    EXPECT_EQ(listaSorok(t->JL), (QStringList{szov("Első"), szov("Harmadik"), szov("Második")}));
    jelol(t->JL, 0);
    jelol(t->JL, 2);
    // Two of three titles make the kind partly checked. There is still something to check and
    // something to clear, so both title buttons are on.
    EXPECT_EQ(t->TL->item(forma5001)->checkState(), Qt::PartiallyChecked);
    EXPECT_TRUE(t->btnJLMinden->isEnabled());
    EXPECT_TRUE(t->btnJLEgyikSem->isEnabled());
    // Checking the greyed kind checks all three.
    jelol(t->TL, forma5001);
    EXPECT_EQ(t->TL->item(forma5001)->checkState(), Qt::Checked);
    EXPECT_EQ(listaJelek(t->JL), (QList<Qt::CheckState>{Qt::Checked, Qt::Checked, Qt::Checked}));
    // With all three titles checked the button that checks them all has nothing left to do.
    EXPECT_FALSE(t->btnJLMinden->isEnabled());
    QList<int> harmas = m_harmas;
    std::sort(harmas.begin(), harmas.end());
    QList<int> jeloltek = t->GetCheckedJogcimIDs();
    std::sort(jeloltek.begin(), jeloltek.end());
    EXPECT_EQ(jeloltek, harmas);

    // "Inverz" of the kinds inverts every title and every kind.
    QTest::mouseClick(t->btnTLInverz, Qt::LeftButton);
    // The three checked titles of 5001 become clear and the single title of the other kind becomes
    // checked, so exactly one id remains.
    EXPECT_EQ(t->TL->item(forma5001)->checkState(), Qt::Unchecked);
    EXPECT_EQ(t->TL->item(forma2223)->checkState(), Qt::Checked);
    EXPECT_EQ(t->GetCheckedJogcimIDs(), QList<int>{m_jogcim});
    // The title list still shows kind 5001, because the button did not move the cursor.
    EXPECT_EQ(listaJelek(t->JL), (QList<Qt::CheckState>{Qt::Unchecked, Qt::Unchecked, Qt::Unchecked}));

    // The titles' own buttons act on the kind under the cursor.
    QTest::mouseClick(t->btnJLInverz, Qt::LeftButton);
    EXPECT_EQ(t->TL->item(forma5001)->checkState(), Qt::Checked);
    QTest::mouseClick(t->btnJLEgyikSem, Qt::LeftButton);
    EXPECT_EQ(t->TL->item(forma5001)->checkState(), Qt::Unchecked);
    // The title of the other kind stays checked through both clicks, which shows that the title
    // buttons leave it alone.
    EXPECT_EQ(t->GetCheckedJogcimIDs(), QList<int>{m_jogcim});

    // Another range: every transfer type checked again, every title clear.
    jelol(l->clbUtalasTipus, 0);
    // Makes sure the mark is really off. Otherwise finding it checked after the new range would
    // prove nothing.
    ASSERT_EQ(l->clbUtalasTipus->item(0)->checkState(), Qt::Unchecked);
    // Moving the start to the 2nd drops the item of the 1st. What remains are the three items of
    // kind 5001, hence one transfer type and one kind.
    ASSERT_TRUE(typeDay(l->Esedekesseg->dtpStart, QDate(2025, 10, 2)));
    EXPECT_EQ(l->StartDate(), QDate(2025, 10, 2));
    EXPECT_EQ(listaSorok(l->clbUtalasTipus), QStringList{szov("Postai")});
    EXPECT_EQ(listaJelek(l->clbUtalasTipus), QList<Qt::CheckState>{Qt::Checked});
    EXPECT_EQ(listaSorok(t->TL).size(), 1);
    EXPECT_FALSE(t->HasChecked());

    // Unless every benefit is preselected.
    PenzugyPS::Parameterek p = PenzugyPS::Olvasas(conn);
    p.selectAllTamogatas = true;
    PenzugyPS::Iras(conn, p);
    // The same open frame follows the new parameter at its next change of range. Back at the 1st
    // there are two kinds again, and all four titles come up checked.
    ASSERT_TRUE(typeDay(l->Esedekesseg->dtpStart, QDate(2025, 10, 1)));
    EXPECT_EQ(t->TL->count(), 2);
    QList<int> mind = m_harmas + QList<int>{m_jogcim};
    std::sort(mind.begin(), mind.end());
    jeloltek = t->GetCheckedJogcimIDs();
    std::sort(jeloltek.begin(), jeloltek.end());
    EXPECT_EQ(jeloltek, mind);
    EXPECT_EQ(listaJelek(t->TL), (QList<Qt::CheckState>{Qt::Checked, Qt::Checked}));
}

// The first window is destroyed without close(), so what the second one finds must have been
// written at the moment of the menu click.
TEST_P(PugyKeretekTest, TheButtonsSettingIsKeptAtOnceAndSurvivesARestart)
{
    tetel(QDate(2025, 10, 1), 50000);
    // The frame stores its value below the host's section under its own name, which is why each
    // window class has a separate value.
    const QString section = szov("Classes\\TfrmProbaUtalas\\FrameCheckTamogatasJogcim1");
    {
        auto h = host();
        TFrameCheckTamogatasJogcim *t = h->Lekerdezes->FrameCheckTamogatasJogcim1;
        h->Lekerdezes->InitLevalogatas();
        EXPECT_TRUE(t->pnlTLGombok->isVisible());
        const QPoint at = t->TL->visualItemRect(t->TL->item(0)).center();
        // The event carries the same point twice, in viewport and in screen coordinates.
        QContextMenuEvent e(QContextMenuEvent::Mouse, at, t->TL->viewport()->mapToGlobal(at));
        QApplication::sendEvent(t->TL->viewport(), &e);
        // The menu has to be on screen before it is clicked, since the click lands on the
        // rectangle of the action inside it.
        ASSERT_TRUE(QTest::qWaitFor([t] { return t->pmTL->isVisible(); }));
        QTest::mouseClick(t->pmTL, Qt::LeftButton, {}, t->pmTL->actionGeometry(t->aTLGombok).center());
        EXPECT_FALSE(t->pnlTLGombok->isVisible());
        EXPECT_TRUE(t->pnlJLGombok->isVisible());
        // Read through a fresh key while the window still lives, so the value comes from the
        // stored settings and not from the frame.
        EXPECT_FALSE(SettingsKey::program(Program).readBool(section, szov("ButtonsVisibleMaster"), true));
    }
    auto h = host();
    TFrameCheckTamogatasJogcim *t = h->Lekerdezes->FrameCheckTamogatasJogcim1;
    // The restored state reaches both the panel and the menu's check mark. The titles' panel has
    // its own state and stays visible.
    EXPECT_FALSE(t->pnlTLGombok->isVisible());
    EXPECT_FALSE(t->aTLGombok->isChecked());
    EXPECT_TRUE(t->pnlJLGombok->isVisible());
    // Another window keeps its own.
    auto masik = host(szov("TfrmProbaOsszevont"));
    EXPECT_TRUE(masik->Lekerdezes->FrameCheckTamogatasJogcim1->pnlTLGombok->isVisible());
}

// Looks at one page closely, with its defaults and the boxes that steer each other, then compares
// page, title and visible fields for five more kinds.
TEST_P(PugyKeretekTest, TheInstitutionFrameOfANewUserAndItsPages)
{
    auto h = host();
    TFrameUtalasPenzintezetek *f = h->Allomany;
    f->LoadPenzintezetSettings(conn, UtalasTipus::of(3), 1, &h->key, h->section);
    EXPECT_EQ(f->gbOldal->title(), szov("Postai Elszámoló központ / Electra"));
    EXPECT_EQ(f->pcPenzintezet->currentIndex(), 3);
    // Every box the clerk sees; the other kinds' pages keep their own defaults.
    int lathato = 0;
    for (QCheckBox *box : f->findChildren<QCheckBox *>()) {
        if (!box->isVisible())
            continue;
        ++lathato;
        SCOPED_TRACE(box->objectName().toStdString());
        // Of the visible boxes only these two may start checked. The comparison covers both
        // directions, so a wrongly checked box fails as well as a missing mark.
        EXPECT_EQ(box->isChecked(), box == f->ChB_Kerekit || box == f->cbFeladoNyomtatasa);
    }
    // The count keeps the loop from passing with nothing visible, and it fails when a box is added
    // or lost, so a new box needs its default considered here.
    EXPECT_EQ(lathato, 10);
    EXPECT_EQ(f->edtNapiSorszam->value(), 1);
    // This field follows the real calendar and not m_ma, which drives only the selection frame.
    EXPECT_EQ(f->dtpTerhelesDatuma->date(), QDate::currentDate());
    EXPECT_TRUE(f->pnlBal->isVisible());
    // The sequence moves by the arrows only, and not below 1 here.
    QTest::keyClick(f->edtNapiSorszam, Qt::Key_Down);
    EXPECT_EQ(f->edtNapiSorszam->value(), 1);
    QTest::keyClicks(f->edtNapiSorszam, szov("7"));
    EXPECT_EQ(f->edtNapiSorszam->value(), 1);
    QTest::keyClick(f->edtNapiSorszam, Qt::Key_Up);
    EXPECT_EQ(f->edtNapiSorszam->value(), 2);

    // PEKDES and Electra exclude each other.
    tick(f->cbTitkosit, true);
    // Tried in both directions, since each box has to clear the other.
    tick(f->cbElectra, true);
    EXPECT_FALSE(f->cbTitkosit->isChecked());
    tick(f->cbTitkosit, true);
    EXPECT_FALSE(f->cbElectra->isChecked());

    // The print group: "Átadójegyzék" enables its two boxes.
    EXPECT_FALSE(f->cbOsszesito->isEnabled());
    tick(f->cbAtadoJegyzek, true);
    EXPECT_TRUE(f->cbOsszesito->isEnabled());
    tick(f->cbOsszesito, true);
    tick(f->cbAtadoJegyzek, false);
    // Switching the list off also clears its dependent box, so no hidden choice survives in it.
    EXPECT_FALSE(f->cbOsszesito->isChecked());

    // Code and page are separate things: code 6 is shown on page 3, the page that code 3 uses
    // above, under its own title.
    struct Case {
        int kod;
        int oldal;
        const char *cim;
        bool sorszamLathato, azonositoLathato, balLathato;
    } cases[] = {
        {0, 0, "Készpénz kifizetés", true, true, false},
        {1, 1, "OTP terminál", true, false, true},
        {2, 2, "OTP fiók", true, true, true},
        {6, 3, "Volksbank", true, true, true},
        {7, 7, "Raiffeisen Postai utalás", false, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kod);
        // A class name for each code gives every case an empty settings section, so all of them
        // show the defaults of a new user.
        auto k = host(QStringLiteral("TfrmProba%1").arg(c.kod));
        TFrameUtalasPenzintezetek *g = k->Allomany;
        g->LoadPenzintezetSettings(conn, UtalasTipus::of(c.kod), 1, &k->key, k->section);
        EXPECT_EQ(g->pcPenzintezet->currentIndex(), c.oldal);
        EXPECT_EQ(g->gbOldal->title(), szov(c.cim));
        // isHidden asks for the widget's own flag. isVisible would also be false under a hidden
        // parent, and the left panel is hidden for code 0.
        EXPECT_EQ(!g->edtNapiSorszam->isHidden(), c.sorszamLathato);
        EXPECT_EQ(!g->deUAzonosito->isHidden(), c.azonositoLathato);
        EXPECT_EQ(g->pnlBal->isVisible(), c.balLathato);
        // Codes 6 and 7 start the daily number at 1, the other three at 0. For code 2 that 0 is
        // refused later, when files are to be written.
        EXPECT_EQ(g->edtNapiSorszam->value(), c.kod == 6 || c.kod == 7 ? 1 : 0);
        if (c.kod == 1) {
            EXPECT_TRUE(g->cbOTPTerminal_24->isChecked());
            EXPECT_TRUE(g->rbAktualis->isChecked());
            // The planned date opens only with the other choice, and the current one is the
            // default.
            EXPECT_FALSE(g->dtpTervezett->isEnabled());
            EXPECT_EQ(g->cbOTPTerminal_24mi->currentIndex(), 0);
        }
        if (c.kod == 7) {
            EXPECT_TRUE(g->cbAtadoJegyzek->isChecked());
            EXPECT_TRUE(g->ChB_kozlemeny->isChecked());
            EXPECT_FALSE(g->cbOsszesito->isChecked());
            EXPECT_FALSE(g->cbKJL_nyom->isChecked());
        }
    }
}

TEST_P(PugyKeretekTest, SettingsWrittenOnCloseComeBackInTheSameWindowSectionOnly)
{
    runTestSql(
        conn, QStringLiteral("UPDATE PugyUtalasTipus SET Szamlaszam = ?, OTPAzonosito = ? WHERE PugyUtalasTipusID = ?"),
        {szov("11773001-00000001"), szov("OTP1"), m_banki});
    // The engines write boolean values differently, so the literal comes from the dialect.
    add("PugyCsoportosMegbizasJogcime", "JogcimID", "JogcimKod, Jogcim, PostaBank",
        QStringLiteral("'B01', 'Segély', %1").arg(d().boolLiteral(true)));
    {
        auto h = host();
        TFrameUtalasPenzintezetek *f = h->Allomany;
        f->LoadPenzintezetSettings(conn, UtalasTipus::of(2), 1, &h->key, h->section);
        // Every value is moved away from its default, so finding it again later cannot be the
        // default showing through.
        tick(f->cbAtadoJegyzek, true);
        tick(f->ChB_Kerekit, false);
        f->dbluSzamlaszam->setFocus();
        // The account box starts with no row chosen, so one step down takes the first account.
        // That choice also fills in the identifier.
        QTest::keyClick(f->dbluSzamlaszam, Qt::Key_Down);
        EXPECT_EQ(f->deUAzonosito->text(), szov("OTP1"));
        QTest::keyClick(f->DBLuCB_fiok_csop, Qt::Key_Down);
        QTest::keyClick(f->CB_M11, Qt::Key_Down);
        // The explicit close writes the settings; leaving the block alone would not.
        h->close();
    }
    auto h = host();
    TFrameUtalasPenzintezetek *f = h->Allomany;
    f->LoadPenzintezetSettings(conn, UtalasTipus::of(2), 1, &h->key, h->section);
    EXPECT_TRUE(f->cbAtadoJegyzek->isChecked());
    EXPECT_FALSE(f->ChB_Kerekit->isChecked());
    EXPECT_EQ(f->dbluSzamlaszam->currentText(), szov("11773001-00000001"));
    EXPECT_EQ(f->deUAzonosito->text(), szov("OTP1"));
    // The comparison uses the code behind the row and not its position, so it shows that the right
    // title was found again.
    EXPECT_EQ(f->DBLuCB_fiok_csop->currentData().toString(), szov("B01"));
    EXPECT_EQ(f->CB_M11->currentIndex(), 1);
    EXPECT_EQ(f->GetKifizetoNeve(), QString());

    // The same transfer kind under another window name sees none of the changes: the boxes have
    // their defaults and both lists have no row chosen.
    auto masik = host(szov("TfrmProbaOsszevont"));
    TFrameUtalasPenzintezetek *g = masik->Allomany;
    g->LoadPenzintezetSettings(conn, UtalasTipus::of(2), 1, &masik->key, masik->section);
    EXPECT_FALSE(g->cbAtadoJegyzek->isChecked());
    EXPECT_TRUE(g->ChB_Kerekit->isChecked());
    EXPECT_EQ(g->dbluSzamlaszam->currentIndex(), -1);
    EXPECT_EQ(g->DBLuCB_fiok_csop->currentIndex(), -1);
}

// Each refusal is followed by the one correction it asks for, so the next call reaches the next
// check. Cash comes last as the kind that passes without a file.
TEST_P(PugyKeretekTest, TheChecksBeforeTheFilesStopWithTheirMessageAndFocus)
{
    runTestSql(conn, QStringLiteral("UPDATE PugyUtalasTipus SET Szamlaszam = ? WHERE PugyUtalasTipusID = ?"),
               {szov("11773001-00000001"), m_banki});
    add("PugyCsoportosMegbizasJogcime", "JogcimID", "JogcimKod, Jogcim, PostaBank",
        QStringLiteral("'B01', 'Segély', %1").arg(d().boolLiteral(true)));
    const TFrameUtalasPenzintezetek::FajlLista lista{
        QStringLiteral("SELECT P.* FROM PugyTetelekView P WHERE P.ProcessID = ?"),
        {Run},
        PugyRun::PontosMezo,
        Run};

    auto h = host();
    TFrameUtalasPenzintezetek *f = h->Allomany;
    f->LoadPenzintezetSettings(conn, UtalasTipus::of(2), 1, &h->key, h->section);
    ScriptedMessageBoxes boxes;
    EXPECT_FALSE(f->WriteFiles(lista, false, h->progress));
    // The host is asked for its focus widget, which works even when the window is not the active
    // one.
    EXPECT_EQ(h->focusWidget(), f->DBLuCB_fiok_csop);
    // With a title chosen, the daily number is next: it still has its starting 0.
    QTest::keyClick(f->DBLuCB_fiok_csop, Qt::Key_Down);
    EXPECT_FALSE(f->WriteFiles(lista, false, h->progress));
    EXPECT_EQ(h->focusWidget(), f->edtNapiSorszam);
    EXPECT_EQ(
        hibak(boxes),
        (QStringList{szov("Nincs megadva a csoportos megbízási jogcím!"), szov("A napi sorszám 0 érték szerepel!")}));

    boxes.clear();
    auto k = host(szov("TfrmProba5"));
    TFrameUtalasPenzintezetek *g = k->Allomany;
    g->LoadPenzintezetSettings(conn, UtalasTipus::of(5), 1, &k->key, k->section);
    EXPECT_FALSE(g->WriteFiles(lista, false, k->progress));
    EXPECT_EQ(k->focusWidget(), g->dbluSzamlaszam);
    EXPECT_EQ(hibak(boxes), QStringList{szov("Nincs megadva a hivatal számlaszáma!")});
    EXPECT_TRUE(kiFajlok().isEmpty());

    // Cash writes nothing and leaves the rows as the run's claim left them.
    const qint64 szabad = sor(tetel(QDate(2025, 10, 1), 1000), PugyBontas::UgyfelnekJogcim);
    const QString belyeg = QStringLiteral("SELECT COALESCE(ProcessID, 0), COALESCE(UserID, 0) FROM PugyPenzugyBontas "
                                          "WHERE PugyBontasID = ?");
    const auto belyegek = [&] {
        QSqlQuery q = runTestSql(conn, belyeg, {szabad});
        // A missing row gives -1 and not 0. The check for 0 below then fails, where two missing
        // rows would otherwise compare as equal.
        return q.next() ? std::make_pair(q.value(0).toLongLong(), q.value(1).toLongLong()) : std::make_pair(-1LL, -1LL);
    };
    const auto elotte = belyegek();
    EXPECT_EQ(elotte.first, 0);
    boxes.clear();
    auto kp = host(szov("TfrmProba0"));
    kp->Allomany->LoadPenzintezetSettings(conn, UtalasTipus::of(0), 1, &kp->key, kp->section);
    // The query has no condition, so it takes in the free row too. Its unchanged stamp therefore
    // shows that cash claims nothing.
    EXPECT_TRUE(kp->Allomany->WriteFiles(
        {QStringLiteral("SELECT P.* FROM PugyTetelekView P"), {}, PugyRun::KerekitettMezo, Run}, false, kp->progress));
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(belyegek(), elotte);
    EXPECT_TRUE(kiFajlok().isEmpty());
}

TEST_P(PugyKeretekTest, ThePostalCentresCopyFollowsOnlyAWrittenOriginal)
{
    runTestSql(conn,
               QStringLiteral("UPDATE PugyUtalasTipus SET Szamlaszam = ?, ElectraAzonosito = ?, UtaloNeve = ? "
                              "WHERE PugyUtalasTipusID = ?"),
               {szov("11773001-00000001"), szov("PEK00123"), szov("Hivatal"), m_banki});
    const QList<qint64> ids = foglalt(2);
    const TFrameUtalasPenzintezetek::FajlLista lista{
        QStringLiteral("SELECT P.* FROM PugyTetelekView P WHERE P.ProcessID = ? ORDER BY P.PugyBontasID"),
        {Run},
        PugyRun::PontosMezo,
        Run};
    auto h = host();
    TFrameUtalasPenzintezetek *f = h->Allomany;
    f->LoadPenzintezetSettings(conn, UtalasTipus::of(3), 1, &h->key, h->section);
    f->dbluSzamlaszam->setFocus();
    QTest::keyClick(f->dbluSzamlaszam, Qt::Key_Down);
    // Without a chosen account the files would stop at an earlier check, so the test ends here if
    // the key did not pick one.
    ASSERT_EQ(f->Szamla().id, m_banki);

    // The copy setting is missing: the original, then the copy, each after its prompt; the
    // header's mark read when each file is reported written.
    QStringList mutatott, fejJelek;
    // A handler of the test's own is needed because each file must be read while its message is on
    // screen. The previous handler is kept to be put back.
    const MessageBoxHandler elozo = setMessageBoxHandler([&](const MessageBoxRequest &r) {
        mutatott << r.text;
        if (r.text.contains(szov("állomány elkészült"))) {
            // Takes everything after the first " (" and drops the closing bracket: "elkészült.
            // (ki/a.txt)" gives "ki/a.txt".
            const QString path = r.text.section(szov(" ("), 1).chopped(1);
            // The header is the first 80 characters of the first line, cut into fields by PekFej.
            // An empty file gives an empty mark, which fails the comparison below.
            fejJelek
                << pugyfajl::mezok(pugyfajl::fajlSorok(path).value(0).left(80), pugyfajl::PekFej).value(szov("Jel"));
        }
        return IDOK;
    });
    h->progress->setMaximum(ids.size());
    const bool ok = f->WriteFiles(lista, false, h->progress);
    // Put back before any assertion, because a failing ASSERT leaves the function while the
    // handler still refers to its local lists.
    setMessageBoxHandler(elozo);
    EXPECT_TRUE(ok);
    ASSERT_EQ(mutatott.size(), 4) << mutatott.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(mutatott[0].startsWith(szov("Az adatküldés állományának elkészítése következik")));
    EXPECT_TRUE(mutatott[1].startsWith(szov("Az eredeti állomány elkészült.")));
    EXPECT_TRUE(mutatott[2].startsWith(szov("Az adatküldés állományáról másolat készül")));
    EXPECT_TRUE(mutatott[3].startsWith(szov("A másolat állomány elkészült.")));
    EXPECT_EQ(fejJelek, (QStringList{szov("E"), szov("M")}));
    // The bar ends at the number of rows, 2, although those rows were written into two files.
    EXPECT_EQ(h->progress->value(), ids.size());

    // An original that cannot be written: no copy, and the run sees the failure.
    QFile akadaly(m_dir.filePath(szov("akadaly")));
    ASSERT_TRUE(akadaly.open(QIODevice::WriteOnly));
    akadaly.close();
    SetStrDBParamOn(conn, PenzugyPS::AdatKuldesPathParam, m_dir.filePath(szov("akadaly/ki")));
    ScriptedMessageBoxes boxes;
    EXPECT_FALSE(f->WriteFiles(lista, false, h->progress));
    const QStringList hibaSzovegek = hibak(boxes);
    // Two messages mean the prompt and the error. A prompt for the copy would be a third.
    ASSERT_EQ(hibaSzovegek.size(), 2) << hibaSzovegek.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(hibaSzovegek[0].startsWith(szov("Az adatküldés állományának elkészítése következik")));
    EXPECT_TRUE(hibaSzovegek[1].startsWith(szov("Hiba történt a következő állomány létrehozásakor: ")));
}

// Goes through what counts as a chosen list on the cash page, then the boxes that depend on each
// other, and ends with a kind that has another page.
TEST_P(PugyKeretekTest, TheListsChosenOnTheCashPageAndElsewhere)
{
    auto h = host();
    TFrameUtalasPenzintezetek *f = h->Allomany;
    f->LoadPenzintezetSettings(conn, UtalasTipus::of(0), 1, &h->key, h->section);
    EXPECT_FALSE(f->cAtadAtv->isVisible());
    ScriptedMessageBoxes boxes;
    // The argument decides whether an empty choice is reported: false only answers, true also
    // shows the message.
    EXPECT_FALSE(f->HasSelectedList(false));
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_FALSE(f->HasSelectedList(true));
    EXPECT_EQ(hibak(boxes), QStringList{szov("Nem választott ki nyomtatványt!")});
    tick(f->cbCJO, true);
    EXPECT_TRUE(f->HasSelectedList(true));
    tick(f->cbCJO, false);
    // The box is hidden by default and has to be shown by the caller. Once ticked, it counts as a
    // chosen list by itself.
    f->ShowAtadAtv(true);
    EXPECT_TRUE(f->cAtadAtv->isVisible());
    tick(f->cAtadAtv, true);
    EXPECT_TRUE(f->IsAtadAtv());
    EXPECT_TRUE(f->HasSelectedList(false));
    tick(f->cAtadAtv, false);
    // A list's summary box follows the list.
    EXPECT_FALSE(f->cbKJO->isEnabled());
    tick(f->cbKJ, true);
    EXPECT_TRUE(f->cbKJO->isEnabled());
    tick(f->cbKJO, true);
    tick(f->cbKJ, false);
    // Clearing the list clears its summary too, so nothing is left chosen and the next question is
    // answered with no.
    EXPECT_FALSE(f->cbKJO->isChecked());
    EXPECT_FALSE(f->HasSelectedList(false));
    // The supplement boxes keep each other's state; the deduction boxes enable in turn.
    tick(f->ChB_kiegeszitesvisible, true);
    EXPECT_TRUE(f->ChB_kiegeszitesnyomtatvisibl->isChecked());
    EXPECT_FALSE(f->ChB_LevonasTip->isEnabled());
    // The boxes form a chain: the first enables the second, and the second enables the list of
    // deduction types.
    tick(f->ChB_CsakLevonas, true);
    EXPECT_TRUE(f->ChB_LevonasTip->isEnabled());
    EXPECT_FALSE(f->DBLuCB_LevTip->isEnabled());
    tick(f->ChB_LevonasTip, true);
    EXPECT_TRUE(f->DBLuCB_LevTip->isEnabled());
    EXPECT_EQ(f->DBLuCB_LevTip->count(), 2);

    auto k = host(szov("TfrmProba4"));
    TFrameUtalasPenzintezetek *g = k->Allomany;
    g->LoadPenzintezetSettings(conn, UtalasTipus::of(4), 1, &k->key, k->section);
    EXPECT_FALSE(g->HasSelectedList(false));
    tick(g->cbKJL_nyom, true);
    EXPECT_TRUE(g->HasSelectedList(false));
}

// TEST_P bodies run only when their suite is instantiated, and this line does that for all the
// tests above.
KALVORA_DB_TEST_SUITE(PugyKeretekTest);
