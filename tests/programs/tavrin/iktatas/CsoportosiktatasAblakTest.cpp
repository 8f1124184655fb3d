// The group registration wizard: its pages and buttons per mode, the main template of another
// year, choosing clients by key and with a filter, the summary's counts and "Tovább", the run's
// question (Yes hands the choices to the registered run, No leaves the registry untouched) and
// the working tables going with the window.

#include "tests/programs/tavrin/iktatas/SablonTestSupport.h"
#include "tests/support/TestCombo.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestGrid.h"

#include "platform/data/SqlRun.h"
#include "platform/ui/DBGrid.h"
#include "registry/ui/registration/Csoportosiktatas.h"
#include "registry/ui/registration/FoszamosIktatas.h"
#include "registry/ui/registration/GyujtoszamosIktatas.h"
#include "tests/support/TestShortcuts.h"
#include "tests/support/TestWait.h"
#include "tests/support/TestModal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QToolButton>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

using namespace sablontest;

namespace {

// Records what the wizard handed over.
class RogzitoFuttato : public CsoportosFuttato {
public:
    // Stands in for the real run: it counts the call and copies the settings, so the test can
    // still read them after the wizard has closed. Returning true makes the wizard report a
    // finished run and end with IDOK.
    bool Futtat(QObject *, int user, const CsoportosBeallitas &b) override
    {
        ++hivasok;
        felhasznalo = user;
        kapott = b;
        return true;
    }
    int hivasok = 0;
    int felhasznalo = 0;
    CsoportosBeallitas kapott;
};

} // namespace

// Fixture with one unit, one 2026 book with one band, two cases, five clients, one legal person,
// two main templates and one sub template. The expected counts and keys in the tests rest on
// exactly these rows, so an added row can change several of them.
class CsoportosiktatasAblakTest : public SablonTest {
protected:
    void SetUp() override
    {
        SablonTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before anything is inserted.
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(str("INSERT INTO IktSzervEgyseg (SzervNev) VALUES ('Adóiroda')"));
        szerv = lastID("SzervID", "IktSzervEgyseg");
        exec(str("INSERT INTO IktIktatoKonyv (IKNev, IKEv, SzervID) VALUES ('Adó', 2026, ?)"), {szerv});
        konyv = lastID("IktatoKonyvID", "IktIktatoKonyv");
        // The band's next number is 3 because the loop below inserts cases 1 and 2 by hand; the
        // two have to stay in step.
        exec(str("INSERT INTO IktSavok (SavMegnev, SavIktatoKonyv, SavAlsohatar, SavKovetkezo, SzervEgysegID) "
                 "VALUES ('A', ?, 1, 3, ?)"),
             {konyv, szerv});
        sav = lastID("SavID", "IktSavok");
        for (int n : {1, 2}) {
            exec(str("INSERT INTO IktFoszam (IFFoszam, IFEv, IFIktatoKonyvID, IFSavID, IFSzervEgysegID, IFTargy) "
                     "VALUES (?, 2026, ?, ?, ?, 'Adó')"),
                 {n, konyv, sav, szerv});
            foszamok << lastID("IktFoszamID", "IktFoszam");
        }
        for (const char *nev : {"Kiss", "Nagy", "Tóth", "Varga", "Szabó"}) {
            exec(str("INSERT INTO SzeUgyfel (UgyfelNev) VALUES (?)"), {str(nev)});
            ugyfelek.insert(str(nev), lastID("UgyfelID", "SzeUgyfel"));
        }
        exec(str("INSERT INTO JogiSzemely (Nev) VALUES ('Vízmű Zrt.')"));
        // Legal persons share the KozosID column with clients and are told apart by sign:
        // JogiSzemelyID 1 becomes -1, while client 1 stays 1.
        jogi = -lastID("JogiSzemelyID", "JogiSzemely");
        const qint64 t2026 = tetel(k1, "1", "Adóügyek", s10);
        // Only the year sets this item apart in use: the template pointing at it counts as another
        // year's in a wizard opened for 2026.
        const qint64 t2025 = tetel(k1, "2", "Régi adóügyek", s10, false, 2025);
        // 'Adóbevallás' stays first in the list, because the run test looks it up as the smallest
        // template key.
        exec(str("INSERT INTO IktSablonFoszam (IktSablonFoszamNev, IFTargy, IFIrattariJel) VALUES "
                 "('Adóbevallás', 'Bevallás', ?), ('Régi bevallás', 'Bevallás', ?)"),
             {t2026, t2025});
        // This is the only sub template. The tests click past its page without choosing a row and
        // still expect this one in the summary and in the settings.
        exec(str("INSERT INTO IktSablonAlszam (IktSablonAlszamNev, IATargy, IAElintIdo) VALUES ('Értesítés', 'T', ?)"),
             {elintIdo("Nyolc nap", 8)});
        alszamSablon = lastID("IktSablonAlszamID", "IktSablonAlszam");
    }

    void TearDown() override
    {
        // The registered run outlives a window, so it is removed here as well, for tests that stop
        // at a failed ASSERT before their own clean-up.
        RegisterCsoportosFuttato(nullptr);
        SablonTest::TearDown();
    }

    // Opens the wizard on the first case, for 2026 and the fixture's book; only the mode varies.
    // The window goes when the returned pointer leaves scope, which the tests use to close one
    // wizard before opening the next.
    FormPtr<TfrmCsoportosiktatas> nyit(int mod)
    {
        auto w = openForm(CreateForm<TfrmCsoportosiktatas>(nullptr, m_admin, foszamok[0], mod, 2026, konyv));
        return w;
    }

    // Keys reach the window's shortcuts once it is the active window.
    static void aktiv(TfrmCsoportosiktatas &w, QWidget *fokusz)
    {
        w.activateWindow();
        // Activation arrives through the event loop, so it is awaited. Focus is set only
        // afterwards, since QApplication::focusWidget() reports a widget of the active window.
        ASSERT_EVENTUALLY_EQ(w.isActiveWindow(), true);
        fokusz->setFocus();
        ASSERT_EVENTUALLY_EQ(QApplication::focusWidget() == fokusz, true);
    }

    static QString oldal(TfrmCsoportosiktatas &w) { return w.pgcLapok->tabText(w.Lap()); }

    static bool allFoszamSablonon(TfrmCsoportosiktatas &w, const char *nev)
    {
        return chooseRowByKeys(w.dbgFoszamsablon, w.quFoszamsablon, str("IktSablonFoszamNev"), str(nev));
    }

    // Toggles one client: a second call for the same name takes the choice back. The client has to
    // be in the list as currently filtered, or the row cannot be reached by keys.
    void ugyfelValt(TfrmCsoportosiktatas &w, const char *nev, int billentyu = Qt::Key_Space)
    {
        ASSERT_TRUE(chooseRowByKeys(w.dbgUgyfelek, w.quUgyfelek, str("KozosID"), ugyfelek.value(str(nev))));
        QTest::keyClick(w.dbgUgyfelek, Qt::Key(billentyu));
        w.SzuresMost();
    }

    // KozosID -> position of the chosen rows as the list shows them.
    static QMap<qint64, int> poziciok(TfrmCsoportosiktatas &w)
    {
        // Sees only the rows that the current filter lets through and leaves the dataset at its
        // end. Callers clear the filter first when they want the complete set of choices.
        QMap<qint64, int> out;
        Dataset *ds = w.quUgyfelek;
        for (ds->first(); !ds->eof(); ds->next())
            if (ds->fieldByName(str("kijelol"))->value().toInt() != 0)
                out.insert(ds->fieldByName(str("KozosID"))->value().toLongLong(),
                           ds->fieldByName(str("sorszam"))->value().toInt());
        return out;
    }

    void lepj(TfrmCsoportosiktatas &w, int lap)
    {
        // A disabled "Tovább" ends the loop, so a blocked page shows up as a failed page
        // comparison below. Going by the page number rather than a click count lets the same
        // helper serve modes that leave pages out.
        while (w.Lap() < lap && w.ActTovabb->isEnabled())
            QTest::mouseClick(w.btnTovabb, Qt::LeftButton);
        ASSERT_EQ(w.Lap(), lap);
    }

    // A name that was not inserted gives 0, not an error, so a misspelt name shows up only as a
    // wrong key in a comparison.
    qint64 u(const char *nev) const { return ugyfelek.value(str(nev)); }

    qint64 szerv = 0, konyv = 0, sav = 0, jogi = 0, alszamSablon = 0;
    QList<qint64> foszamok;
    QMap<QString, qint64> ugyfelek;
};

using CsoportosiktatasAblakOnBothEnginesTest = CsoportosiktatasAblakTest;

// Modes 2 and 3 open directly on the second page, yet "Vissza" is disabled there too: going back
// is bounded by the mode's own first page, not by page 1.
TEST_P(CsoportosiktatasAblakTest, EachModeStartsOnItsPageAndMode1NeverShowsTheCases)
{
    struct Eset {
        int mod;
        const char *elso;
        const char *cim;
        bool vissza;
    };
    for (const Eset &e : {Eset{1, "Főszám sablon", "Csoportos Iktatás (1/8)", false},
                          Eset{2, "Alszám sablonok", "Csoportos Iktatás (2/8)", false},
                          Eset{3, "Alszám sablonok", "Csoportos Iktatás (2/8)", false}}) {
        SCOPED_TRACE(e.mod);
        auto w = nyit(e.mod);
        EXPECT_EQ(oldal(*w), str(e.elso));
        EXPECT_EQ(w->windowTitle(), str(e.cim));
        EXPECT_EQ(w->ActVissza->isEnabled(), e.vissza);
        EXPECT_FALSE(w->ActMindet->isVisible());
        EXPECT_FALSE(w->btnSugo->isVisible());
        EXPECT_EQ(w->btnTovabb->text(), str("Tovább - F12"));
        EXPECT_EQ(w->btnVissza->text(), str("Vissza - F11"));
        // isHidden() reads the panel's own flag, while isVisible() would also be false whenever a
        // parent is not shown.
        EXPECT_EQ(!w->plKonyvSav->isHidden(), e.mod == 1);
    }
    auto w = nyit(1);
    // A main template of the wizard's own year has to be current, otherwise "Tovább" is disabled
    // and F12 would do nothing.
    ASSERT_TRUE(allFoszamSablonon(*w, "Adóbevallás"));
    aktiv(*w, w->dbgFoszamsablon);
    // Qt triggers neither action when two in the same window claim one key, so a shared F11 or F12
    // would make the key presses below ineffective.
    EXPECT_EQ(SharedShortcuts(w.get()), QStringList());
    QTest::keyClick(w->dbgFoszamsablon, Qt::Key_F12);
    EXPECT_EQ(oldal(*w), str("Alszám sablonok"));
    EXPECT_TRUE(w->ActVissza->isEnabled());
    QTest::mouseClick(w->btnTovabb, Qt::LeftButton);
    EXPECT_EQ(oldal(*w), str("Import"));
    // The title gives the page's fixed place, not the steps taken: this is the third page visited
    // in mode 1, but it reads 4/8 because the cases page, 3/8, was passed over.
    EXPECT_EQ(w->windowTitle(), str("Csoportos Iktatás (4/8)"));
    EXPECT_TRUE(w->ActMindet->isVisible());
    EXPECT_EQ(w->lbFelso->text(),
              str("Külső rendszerből töltse be az ügyfeleket és párosítsa a rendszerben lévő Ügyfelekkel  !"));
    aktiv(*w, w->dbgAlszamsablon);
    QTest::keyClick(w->dbgAlszamsablon, Qt::Key_F11);
    EXPECT_EQ(oldal(*w), str("Alszám sablonok"));
    EXPECT_EQ(w->lbFelso->text(), str("Állítsa be melyik Alszám sablont szeretné használni !"));

    auto w2 = nyit(2);
    QTest::mouseClick(w2->btnTovabb, Qt::LeftButton);
    EXPECT_EQ(oldal(*w2), str("Ügyiratok"));
    EXPECT_TRUE(w2->ActMindet->isVisible());
    // Both cases of the fixture are listed, although the window was opened on the first one only.
    EXPECT_EQ(w2->qufoszammegjelen->recordCount(), 2);
}

TEST_P(CsoportosiktatasAblakTest, AMainTemplateOfAnotherYearIsRedAndKeepsNextDisabled)
{
    auto w = nyit(1);
    ASSERT_TRUE(allFoszamSablonon(*w, "Régi bevallás"));
    EXPECT_FALSE(w->ActTovabb->isEnabled());
    // The record number is taken while the 2025 template is still the current row; the next choice
    // moves the dataset on.
    const int regi = w->quFoszamsablon->recNo();
    EXPECT_TRUE(w->FoszamSablonMasEvu(regi));
    ASSERT_TRUE(allFoszamSablonon(*w, "Adóbevallás"));
    EXPECT_TRUE(w->ActTovabb->isEnabled());
    EXPECT_FALSE(w->FoszamSablonMasEvu(w->quFoszamsablon->recNo()));
    // The detail shows the names read by joins.
    EXPECT_EQ(w->quFoszamsablon->fieldByName(str("IrattariJelNev"))->asString(), str("K110 Adóügyek"));
}

TEST_P(CsoportosiktatasAblakTest, ClientsAreChosenInOrderAndAFilteredChooseAllLeavesOthersAlone)
{
    auto w = nyit(3);
    lepj(*w, TfrmCsoportosiktatas::LapUgyfelek);
    EXPECT_TRUE(w->ActMindet->isVisible());
    ugyfelValt(*w, "Kiss");
    ugyfelValt(*w, "Nagy", Qt::Key_Return);
    ugyfelValt(*w, "Tóth");
    ugyfelValt(*w, "Varga");
    // Taking Nagy back closes the gap: Kiss 1, Nagy 2, Tóth 3, Varga 4 becomes Kiss 1, Tóth 2,
    // Varga 3. Chosen again below, Nagy goes to the end as 4 and does not regain 2.
    ugyfelValt(*w, "Nagy");
    EXPECT_EQ(poziciok(*w), (QMap<qint64, int>{{u("Kiss"), 1}, {u("Tóth"), 2}, {u("Varga"), 3}}));
    ugyfelValt(*w, "Nagy");
    EXPECT_EQ(poziciok(*w).value(u("Nagy")), 4);

    // "Sz" leaves Szabó listed; choosing all gives it 5, the others keep theirs.
    auto *szuro = w->findChild<QLineEdit *>(str("fcdbgUgyfelekNeve"));
    ASSERT_NE(szuro, nullptr);
    retype(szuro, str("Sz"));
    w->SzuresMost();
    EXPECT_EQ(w->quUgyfelek->recordCount(), 1);
    aktiv(*w, w->dbgUgyfelek);
    QTest::keyClick(w->dbgUgyfelek, Qt::Key_Insert, Qt::ShiftModifier);
    // The filter is cleared before the positions are read, because poziciok would otherwise return
    // Szabó alone.
    retype(szuro, QString());
    w->SzuresMost();
    EXPECT_EQ(poziciok(*w), (QMap<qint64, int>{{u("Kiss"), 1}, {u("Tóth"), 2}, {u("Varga"), 3}, {u("Nagy"), 4},
                                                {u("Szabó"), 5}}));
    retype(szuro, str("Tó"));
    w->SzuresMost();
    // Only the listed Tóth loses its choice. Its position 2 is closed up, so Varga goes from 3 to
    // 2, Nagy from 4 to 3 and Szabó from 5 to 4.
    QTest::keyClick(w->dbgUgyfelek, Qt::Key_Delete, Qt::ShiftModifier);
    retype(szuro, QString());
    w->SzuresMost();
    EXPECT_EQ(poziciok(*w), (QMap<qint64, int>{{u("Kiss"), 1}, {u("Varga"), 2}, {u("Nagy"), 3}, {u("Szabó"), 4}}));
    // Leaving the page hides the choose buttons; they stay hidden on the settings page.
    QTest::mouseClick(w->btnTovabb, Qt::LeftButton);
    EXPECT_EQ(w->Lap(), TfrmCsoportosiktatas::LapBeallitasok);
    EXPECT_FALSE(w->ActMindet->isVisible());
}

TEST_P(CsoportosiktatasAblakTest, PersonsRecordedInThePickerBecomeChoosableButNotChosen)
{
    auto w = nyit(1);
    // Replaces the picker dialog: it records a person, hands the new key back through v and
    // answers IDOK. The hook is static and thus shared by all wizards, and the lambda holds this
    // fixture, so it is reset right after use.
    TfrmCsoportosiktatas::UgyfelValaszto = [this](QWidget *, int, QVariant &v) {
        exec(str("INSERT INTO SzeUgyfel (UgyfelNev) VALUES ('Új Ügyfél')"));
        v = lastID("UgyfelID", "SzeUgyfel");
        return IDOK;
    };
    const int elotte = w->quUgyfelek->recordCount();
    w->ActTermeszetes->trigger();
    TfrmCsoportosiktatas::UgyfelValaszto = nullptr;
    EXPECT_EQ(w->quUgyfelek->recordCount(), elotte + 1);
    // The new person adds one row to the list, but the count of chosen rows in the working table
    // stays 0.
    EXPECT_EQ(w->Service().Kijelolt(w->Service().Ugyfelek()), 0);
}

TEST_P(CsoportosiktatasAblakTest, TheSummaryCountsClientsAndLegalPersonsAndNextFollowsItsRule)
{
    {
        auto w = nyit(3);
        lepj(*w, TfrmCsoportosiktatas::LapUgyfelek);
        ugyfelValt(*w, "Kiss");
        ugyfelValt(*w, "Tóth");
        // The legal person is not in the ugyfelek map, so it is found by its negative key and
        // chosen through the action instead of ugyfelValt.
        ASSERT_TRUE(chooseRowByKeys(w->dbgUgyfelek, w->quUgyfelek, str("KozosID"), jogi));
        w->ActKijeloles->trigger();
        lepj(*w, TfrmCsoportosiktatas::LapOsszegzes);
        EXPECT_EQ(w->lbOSzemelyiDb->text(), str("2 db ügyfél kijelölve."));
        EXPECT_EQ(w->lbOJogiDb->text(), str("1 db ügyfél kijelölve."));
        EXPECT_EQ(w->lbOAlszamSablonNev->text(), str("Értesítés"));
        EXPECT_TRUE(w->ActTovabb->isEnabled());
    }
    {
        // No client, chosen import rows, the book made inactive meanwhile (neither it nor its band
        // proposes a unit): "Tovább" waits for one.
        exec(str("UPDATE IktIktatoKonyv SET Aktiv = 0 WHERE IktatoKonyvID = ?"), {konyv});
        auto w = nyit(3);
        ASSERT_EQ(w->cbSzervEgyseg->currentIndex(), -1);
        // Two chosen import rows give the run something to register without any client, which
        // leaves the missing unit as the reason for the disabled button.
        w->ImportKijelolt = [] { return 2; };
        lepj(*w, TfrmCsoportosiktatas::LapBeallitasok);
        QTest::mouseClick(w->btnTovabb, Qt::LeftButton);
        ASSERT_EQ(w->Lap(), TfrmCsoportosiktatas::LapOsszegzes);
        EXPECT_FALSE(w->ActTovabb->isEnabled());
        EXPECT_TRUE(chooseIndexByKeys(w->cbSzervEgyseg, w->cbSzervEgyseg->findData(szerv)));
        EXPECT_TRUE(w->ActTovabb->isEnabled());
        // With the book active again, a missing unit cannot be what disables "Tovább" in the mode
        // 2 block that follows.
        exec(str("UPDATE IktIktatoKonyv SET Aktiv = 1 WHERE IktatoKonyvID = ?"), {konyv});
    }
    {
        // Mode 2: clients but no case.
        auto w = nyit(2);
        lepj(*w, TfrmCsoportosiktatas::LapUgyfelek);
        ugyfelValt(*w, "Kiss");
        lepj(*w, TfrmCsoportosiktatas::LapBeallitasok);
        QTest::mouseClick(w->btnTovabb, Qt::LeftButton);
        ASSERT_EQ(w->Lap(), TfrmCsoportosiktatas::LapOsszegzes);
        EXPECT_FALSE(w->ActTovabb->isEnabled());
    }
}

TEST_P(CsoportosiktatasAblakOnBothEnginesTest, YesHandsTheChoicesToTheRunAndNoLeavesTheRegistryUntouched)
{
    // The test keeps its own reference beside the registration, so one recorder collects the calls
    // of both passes and stays readable after it is unregistered.
    auto futtato = std::make_shared<RogzitoFuttato>();
    RegisterCsoportosFuttato(futtato);
    // Registering a run also fills the batch hooks of the two registration windows; registering
    // null at the end of the test empties them again.
    ASSERT_TRUE(bool(TfrmFoszamosIktatas::KotegeltIktatas));
    ASSERT_TRUE(bool(TfrmGyujtoszamosIktatas::KotegeltIktatas));
    const int foszamDb = value(str("SELECT COUNT(*) FROM IktFoszam")).toInt();
    const int alszamDb = value(str("SELECT COUNT(*) FROM IktAlszam")).toInt();
    QString tablak;
    // Plays the user while the dialog is modal: template, sub template, import, clients, settings,
    // summary, then the click that brings up the question. A failed ASSERT leaves only this
    // lambda, not the test.
    const auto vegig = [&](TfrmCsoportosiktatas &w) {
        // The working table's name is noted while the window lives, since it is needed after
        // closing to show that the table is gone.
        tablak = w.Service().Ugyfelek().nev;
        ASSERT_TRUE(allFoszamSablonon(w, "Adóbevallás"));
        QTest::mouseClick(w.btnTovabb, Qt::LeftButton);
        QTest::mouseClick(w.btnTovabb, Qt::LeftButton);
        ASSERT_EQ(w.Lap(), TfrmCsoportosiktatas::LapImport);
        QTest::mouseClick(w.btnTovabb, Qt::LeftButton);
        // Tóth is chosen before Kiss, against the order of their keys, so the list handed over
        // shows whether the order of choosing was kept.
        for (const char *nev : {"Tóth", "Kiss"})
            ugyfelValt(w, nev);
        tick(w.cbElintezve, true);
        QTest::mouseClick(w.btnTovabb, Qt::LeftButton);
        QTest::mouseClick(w.btnTovabb, Qt::LeftButton);
        ASSERT_TRUE(w.ActTovabb->isEnabled());
        QTest::mouseClick(w.btnTovabb, Qt::LeftButton);
    };
    // No comes first, while the shared recorder's call count is still 0; the Yes pass then raises
    // it to exactly 1.
    for (const int valasz : {IDNO, IDYES}) {
        SCOPED_TRACE(valasz);
        // The first answer goes to the question, the second to the closing message. After No just
        // one box appears, and the second answer is left over.
        ScriptedMessageBoxes boxes({valasz, IDOK});
        // The script is set up before the call below, which returns only once the dialog has
        // closed.
        whenModalShown<TfrmCsoportosiktatas>(vegig);
        const int eredmeny = ShowCsoportosiktatasDlg(nullptr, m_admin, foszamok[0], 1, 2026, konyv);
        QStringList szovegek = texts(boxes);
        EXPECT_EQ(szovegek.value(0), str("A beállítások alapján biztos, hogy szeretné elindítani a kötegelt iktatást ?"));
        if (valasz == IDNO) {
            EXPECT_EQ(eredmeny, IDCANCEL);
            EXPECT_EQ(szovegek.size(), 1);
            EXPECT_EQ(futtato->hivasok, 0);
        } else {
            EXPECT_EQ(eredmeny, IDOK);
            EXPECT_EQ(szovegek.value(1), str("Kötegelt Iktatás kész!"));
            EXPECT_EQ(futtato->hivasok, 1);
        }
        // The working tables went with the window.
        EXPECT_THROW(runScalar(QSqlDatabase::database(str("adbOmnira")), str("SELECT COUNT(*) FROM %1").arg(tablak)),
                     DatasetError);
    }
    const CsoportosBeallitas &b = futtato->kapott;
    EXPECT_EQ(futtato->felhasznalo, m_admin);
    EXPECT_EQ(b.mod, 1);
    EXPECT_EQ(b.ev, 2026);
    EXPECT_EQ(b.iktatoKonyvID, konyv);
    EXPECT_EQ(b.savID, sav);
    EXPECT_EQ(b.szervEgysegID, szerv);
    EXPECT_TRUE(b.elintezve);
    EXPECT_EQ(b.elintezesDatuma, QDate(2026, 3, 12));
    EXPECT_FALSE(b.ujFoszamUjalszam);
    EXPECT_EQ(b.foszamSablonID, value(str("SELECT MIN(IktSablonFoszamID) FROM IktSablonFoszam")).toLongLong());
    EXPECT_EQ(b.alszamSablonID, alszamSablon);
    EXPECT_EQ(b.kozosIDk, (QList<qint64>{u("Tóth"), u("Kiss")}));
    // Mode 1 creates new cases, so the list of existing ones stays empty even though the window
    // was opened on foszamok[0].
    EXPECT_TRUE(b.foszamIDk.isEmpty());
    // Nothing was written to the registry by the wizard itself.
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktFoszam")).toInt(), foszamDb);
    EXPECT_EQ(value(str("SELECT COUNT(*) FROM IktAlszam")).toInt(), alszamDb);

    RegisterCsoportosFuttato(nullptr);
    EXPECT_FALSE(bool(TfrmFoszamosIktatas::KotegeltIktatas));
    EXPECT_FALSE(bool(TfrmGyujtoszamosIktatas::KotegeltIktatas));
}

// Both windows are open at once for the same user and on the same case, so choices kept per user
// or per case would mix. Varga before Nagy again checks the order of choosing, as Nagy has the
// smaller key.
TEST_P(CsoportosiktatasAblakTest, TwoWizardsKeepTheirChoicesApart)
{
    auto a = nyit(3);
    auto b = nyit(3);
    lepj(*a, TfrmCsoportosiktatas::LapUgyfelek);
    lepj(*b, TfrmCsoportosiktatas::LapUgyfelek);
    ugyfelValt(*a, "Kiss");
    ugyfelValt(*b, "Varga");
    ugyfelValt(*b, "Nagy");
    EXPECT_EQ(a->Beallitas().kozosIDk, QList<qint64>{u("Kiss")});
    EXPECT_EQ(b->Beallitas().kozosIDk, (QList<qint64>{u("Varga"), u("Nagy")}));
}

// The second suite name is an alias of the same fixture class, which lets the run test be
// instantiated separately from the window tests. A TEST_P suite runs only if it is instantiated,
// so each name needs its line here.
KALVORA_WINDOW_TEST_SUITE(CsoportosiktatasAblakTest);
KALVORA_DB_TEST_SUITE(CsoportosiktatasAblakOnBothEnginesTest);
