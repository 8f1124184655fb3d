// The compute button of the application window (the missing-field warning, the state-only
// kind, the household warning, the income bands, the formula with its supplement and note) with
// stand-in calculators, the binding of their rows on save and their removal on cancel, and the
// register fields: the send box, the send state, the excluding-case warning and the calls of
// PTellAzonositoIns.

#include "tests/gyvszoc/KeretTestSupport.h"

#include "common/model/base/SessionToken.h"
#include "common/model/households/HaztartasService.h"
#include "database/Routines.h"
#include "welfare/model/base/GyvszocRoutines.h"
#include "welfare/ui/applications/Kerelem.h"
#include "welfare/model/applications/KerelemPTellService.h"
#include "welfare/ui/nationalregister/PTELLInfoRecs.h"
#include "welfare/ui/nationalregister/PTRinfo.h"
#include "platform/ui/DBControls.h"
#include "tests/support/TestModal.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestFields.h"
#include "tests/support/TestGrid.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace admintest;

// Drives the real window through its actions and controls, with the outside parts replaced by two
// static hooks: Szamolo stands in for the calculator dialogs and AzonositoTarolas records the
// register calls.
class KerelemSzamitasTest : public KeretWindowTest {
protected:
    void SetUp() override
    {
        KeretWindowTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone. Without
        // this check the lines below would go on without a usable fixture.
        if (IsSkipped() || HasFatalFailure())
            return;
        registerHaztartasRoutines();
        registerGyvszocRoutines();
        programIdentity().ProgramType = 14;
        QSqlDatabase c = conn();
        ASSERT_TRUE(d().setProgramType(c, 14));
        registerSessionTokenTables();
        // The token is this instance's identity, from which the handles of pending rows come. It
        // is taken after its tables are registered and before a window is opened.
        currentSessionToken() = SessionToken::take(c);
        // Ties the logged-in user to the worker whom elutasitott names as the clerk of its
        // applications.
        exec(QStringLiteral("UPDATE Dolgozo SET UserID = ? WHERE DolgozoID = ?"), {m_admin, m_dolgozo});
        for (int forma : {2223, 2201, 5002, 5009})
            link(m_admin, forma);
        // Every call of the register routine is recorded.
        KerelemPTell::Service::AzonositoTarolas = [this](const QSqlDatabase &, int kerelemID,
                                                         const KerelemPTell::Adatok &mezok, const QVariant &ready) {
            // Ready is kept as a QVariant so that a test can tell null from 0. The hook writes
            // nothing to PTell, so tests that need a changed row update the table themselves.
            m_hivasok << QVariantMap{{QStringLiteral("KerelemID"), kerelemID},
                                     {QStringLiteral("MegallapitAzon"), mezok.MegallapitAzon},
                                     {QStringLiteral("ElutasitasAzon"), mezok.ElutasitasAzon},
                                     {QStringLiteral("MegszAzon"), mezok.MegszAzon},
                                     {QStringLiteral("EllatasAzon"), mezok.EllatasAzon},
                                     {QStringLiteral("Ready"), ready}};
            return RoutineResult();
        };
    }
    // Undoes the process-wide state that SetUp and the tests leave behind, before the base class
    // closes its part.
    void TearDown() override
    {
        KerelemSzamolas::Szamolo = nullptr;
        KerelemPTell::Service::AzonositoTarolas = nullptr;
        QSqlDatabase c = conn();
        // The connection may be closed if SetUp stopped early, and then there is no token to give
        // back.
        if (c.isOpen())
            currentSessionToken().release(c);
        currentSessionToken() = SessionToken();
        KeretWindowTest::TearDown();
    }
    Field *f(TfrmKerelem *w, const char *name) { return w->quMaster->fieldByName(QString::fromLatin1(name)); }
    // Gives a field its value as the clerk does, by its control.
    static void beir(TfrmKerelem *w, const char *name, const QVariant &v)
    {
        // ASSERT leaves this helper only, not the calling test, and it requires a function that
        // returns void. The streamed name shows which field refused its value.
        ASSERT_TRUE(enterField(w->quMaster, QString::fromLatin1(name), v)) << name;
    }
    // Starts a new application with the two values that the computation depends on, the client and
    // the kind.
    void uj(TfrmKerelem *w, int forma)
    {
        trigger(w, w->aInsertDS);
        ASSERT_EQ(w->quMaster->state(), DatasetState::Insert);
        beir(w, "UgyfelID", m_ugyfel);
        beir(w, "EllFormaID", forma);
    }
    // The application's row chosen in the list by keys.
    void valaszt(TfrmKerelem *w, int kerelem)
    {
        ASSERT_TRUE(chooseRowByKeys(w->dbgMaster, w->quMaster, QStringLiteral("KerelemID"), kerelem));
    }
    // Sets the income setting and the calculation type of an existing kind. The tests call it
    // before they open the window.
    void forma(int id, int jovSzamolas, int szamolasTip)
    {
        exec(QStringLiteral("UPDATE EllForma SET JovSzamolas = ?, SzamolasTip = ? WHERE EllFormaID = ?"),
             {jovSzamolas, szamolasTip, id});
    }
    // Puts the client into a new household as its sole member, dated before the other dates used
    // here. Until this is called the client belongs to no household.
    void haztartas()
    {
        exec(QStringLiteral("INSERT INTO SzeHaztartas (Egyuttlakok) VALUES (1)"));
        const int h = value(QStringLiteral("SELECT MAX(HaztartasID) FROM SzeHaztartas")).toInt();
        exec(QStringLiteral("INSERT INTO SzeTag (HaztartasID, TagID, Datum) VALUES (?, ?, ?)"),
             {h, m_ugyfel, when(QDate(2024, 1, 1))});
    }
    // Adds a band for kind 2223. A null feltetel makes it a general band.
    void sav(qint64 min, qint64 max, qint64 osszeg, const QVariant &feltetel)
    {
        exec(QStringLiteral("INSERT INTO TTEgyfoJovSavok (EllformaID, JovSavMin, JovSavMax, Osszeg, PlusFeltetel) "
                            "VALUES (2223, ?, ?, ?, ?)"),
             {money(min), money(max), money(osszeg), feltetel});
    }
    QVariant money(qint64 whole) const { return d().currencyToSql(Currency::fromInt(whole)); }
    // Deletes before inserting, so the parameter ends up with one row whether or not it was there
    // before.
    void param(const char *nev, int ertek)
    {
        exec(QStringLiteral("DELETE FROM DBParams WHERE ParamName = ?"), {QString::fromLatin1(nev)});
        exec(QStringLiteral("INSERT INTO DBParams (ParamName, ParamInt) VALUES (?, ?)"),
             {QString::fromLatin1(nev), ertek});
    }
    // A rejected application (state N) with its decision data.
    int elutasitott(int forma)
    {
        exec(QStringLiteral("INSERT INTO EllElutasitasOka (NEV) VALUES ('jövedelem')"));
        const int ok = value(QStringLiteral("SELECT MAX(ID) FROM EllElutasitasOka")).toInt();
        // Filing, state change and rejection share one date three days back, so none of them lies
        // in the future or precedes another.
        const QVariant nap = when(QDate::currentDate().addDays(-3));
        exec(QStringLiteral("INSERT INTO EllKerelem (ModulID, UgyfelID, KerelmezoID, BeadasDatuma, Ugyiratszam, "
                            "EllFormaID, Allapot, AllapotDatum, UgyintezoID, EgyfoJov, ElutOkaID, ElutKelte, "
                            "ElutIktatoSzam) VALUES (14, ?, ?, ?, 'K-1', ?, 'N', ?, ?, ?, ?, ?, 'H-1')"),
             {m_ugyfel, m_ugyfel, nap, forma, nap, m_dolgozo, money(1000), ok, nap});
        // Reads the identifier back as the highest one, which holds while the test is the only
        // writer.
        return value(QStringLiteral("SELECT MAX(KerelemID) FROM EllKerelem")).toInt();
    }
    void szerkeszt(TfrmKerelem *w, int kerelem)
    {
        valaszt(w, kerelem);
        trigger(w, w->aEditDS);
        ASSERT_EQ(w->quMaster->state(), DatasetState::Edit);
    }
    // The check for Browse shows that the save went through; a refused save would leave the window
    // in Insert or Edit.
    void ment(TfrmKerelem *w)
    {
        trigger(w, w->aPostDS);
        ASSERT_EQ(w->quMaster->state(), DatasetState::Browse);
    }
    // One map for each call of the register routine, in call order. Tests clear it before the step
    // they want to count.
    QList<QVariantMap> m_hivasok;
};

// With income setting 2 and type 0 the kind computes neither income nor amount, so the button has
// nothing to do but set the state. The calculator must not be called at all.
TEST_P(KerelemSzamitasTest, MissingKindWarnsAndAStateOnlyKindSetsTheState)
{
    forma(2223, 2, 0);
    auto w = open<TfrmKerelem>();
    // The button follows the edit state: disabled while browsing, enabled once a new application
    // is started.
    EXPECT_FALSE(w->adatokLap()->btnSzamol->isEnabled());
    uj(w.get(), 2223);
    EXPECT_TRUE(w->adatokLap()->btnSzamol->isEnabled());
    // Emptying the kind after the insert gives the one case in which the computation has to stop
    // at a missing field.
    beir(w.get(), "EllFormaID", QVariant());
    {
        ScriptedMessageBoxes boxes;
        w->adatokLap()->btnSzamol->click();
        EXPECT_EQ(shownTexts(boxes),
                  QStringList{QStringLiteral("Jövedelem és összeg számítás előtt adja meg az "
                                             "alábbi mezőt: \"Ellátás neve/kifizetés módja:\".")});
        // The state is still F, so the warning ended the computation before it could set N or E.
        EXPECT_EQ(f(w.get(), "Allapot")->asString(), QStringLiteral("F"));
        // The focus may rest on the lookup itself or on a child widget of it, so both are
        // accepted. Asking the window for its focus widget works even when the window is not the
        // active one.
        QWidget *fokusz = w->adatokLap()->luEllForma->window()->focusWidget();
        EXPECT_TRUE(fokusz == w->adatokLap()->luEllForma || w->adatokLap()->luEllForma->isAncestorOf(fokusz));
    }
    // Counts the calls to the calculator; it must still be 0 after all three rounds below.
    int hivas = 0;
    KerelemSzamolas::Szamolo = [&](TfrmKerelem *, const KerelemSzamolas::SzamoloKeres &) {
        ++hivas;
        return KerelemSzamolas::SzamoloValasz{};
    };
    beir(w.get(), "EllFormaID", 2223);
    EXPECT_EQ(w->szamolas()->SzamolasModszer().jov, KerelemSzamitas::JovSzamolasEnum::SemmiJov);
    // A new cash application of 0: N; of an amount: E.
    struct Case {
        QVariant osszeg;
        const char *allapot;
    };
    // The three amounts run on the same new application, so the state also has to change back from
    // N to E when 0 is replaced by 5.
    for (const Case &c : {Case{0, "N"}, Case{5, "E"}, Case{QVariant(), "E"}}) {
        ScriptedMessageBoxes boxes;
        beir(w.get(), "Osszeg", c.osszeg);
        w->adatokLap()->btnSzamol->click();
        EXPECT_EQ(f(w.get(), "Allapot")->asString(), QString::fromLatin1(c.allapot));
        EXPECT_TRUE(boxes.shown().isEmpty());
    }
    EXPECT_EQ(hivas, 0);
    // An existing application computed to 0 stays E.
    beir(w.get(), "Osszeg", 0);
    beir(w.get(), "Allapot", QStringLiteral("F"));
    beir(w.get(), "Ugyiratszam", QStringLiteral("SZ/1"));
    beir(w.get(), "EgyfoJov", 1);
    ment(w.get());
    trigger(w.get(), w->aEditDS);
    // The amount is still 0 and the kind still pays cash, but the application is saved already.
    // That alone turns N into E.
    w->adatokLap()->btnSzamol->click();
    EXPECT_EQ(f(w.get(), "Allapot")->asString(), QStringLiteral("E"));
    trigger(w.get(), w->aCancelDS);
}

// Takes one new application through four clicks: no household, a band refused, a band accepted,
// and an income above the bands. After that it checks which pending income rows the save binds and
// which the cancel deletes.
TEST_P(KerelemSzamitasTest, PerCapitaIncomeAndBandsBoundOnSave)
{
    forma(2223, 0, 2);
    // The general band is inserted first but must be read last, so the window depends on the order
    // that JovSavok gives.
    sav(0, 60000, 7000, QVariant(QMetaType::fromType<int>()));
    sav(0, 50000, 9000, 1);
    qint64 jovedelem = 40000;
    KerelemSzamolas::SzamoloKeres keres;
    KerelemSzamolas::Szamolo = [&](TfrmKerelem *, const KerelemSzamolas::SzamoloKeres &k) {
        // The request is copied out so that its kind, client and marker can be checked after the
        // click.
        keres = k;
        // The dialog leaves its rows under the window's marker.
        exec(QStringLiteral("INSERT INTO SzeUgyfelJov (UgyfelID, JoinType, JoinDate, Income, Handle) "
                            "VALUES (?, 3, ?, ?, ?)"),
             {m_ugyfel, when(QDate(2025, 1, 1)), money(jovedelem), k.jel});
        KerelemSzamolas::SzamoloValasz v;
        v.eredmeny = IDOK;
        v.osszeg = Currency::fromInt(jovedelem);
        return v;
    };
    auto w = open<TfrmKerelem>();
    uj(w.get(), 2223);
    // A recognisable old amount shows whether a click has overwritten the field.
    beir(w.get(), "Osszeg", 123);
    {
        // Outside any household: income 0, no band amount.
        ScriptedMessageBoxes boxes;
        // The household check comes before the calculator, so this click leaves no income row. The
        // count after the save relies on that.
        w->adatokLap()->btnSzamol->click();
        EXPECT_EQ(shownTexts(boxes), QStringList{QStringLiteral("Az ügyfél nincs háztartásba sorolva.")});
        EXPECT_EQ(f(w.get(), "EgyfoJov")->asCurrency(), Currency());
        // The income is set to 0, yet the band from 0 is not applied and the amount stays 123. As
        // that is not zero, the state is E.
        EXPECT_EQ(f(w.get(), "Osszeg")->asCurrency(), Currency::fromInt(123));
        EXPECT_EQ(f(w.get(), "Allapot")->asString(), QStringLiteral("E"));
    }
    haztartas();
    // Matches the condition of the 9000 band, so both bands fit an income of 40000.
    beir(w.get(), "Jogallas", 1);
    {
        // Both bands match: the one without a condition, read later, wins; Cancel keeps the amount.
        ScriptedMessageBoxes boxes({IDCANCEL});
        w->adatokLap()->btnSzamol->click();
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].text,
                  QStringLiteral("Egy főre eső jövedelem: 40000\rJövedelem határ: 0 - 60000\r"
                                 "A számolt összeg:7000"));
        EXPECT_EQ(f(w.get(), "Osszeg")->asCurrency(), Currency::fromInt(123));
        // The request carries the client and the window's own marker. The marker must not be 0,
        // because 0 is the handle that bound formula rows get.
        EXPECT_EQ(keres.kind, QStringLiteral("Egyuttlakok"));
        EXPECT_EQ(keres.ugyfel, m_ugyfel);
        EXPECT_NE(keres.jel, 0);
        EXPECT_EQ(keres.jel, w->szamolas()->AblakJel());
    }
    {
        // The same computation answered with OK writes the band's 7000 into the amount.
        ScriptedMessageBoxes boxes({IDOK});
        w->adatokLap()->btnSzamol->click();
        EXPECT_EQ(f(w.get(), "Osszeg")->asCurrency(), Currency::fromInt(7000));
        EXPECT_EQ(f(w.get(), "EgyfoJov")->asCurrency(), Currency::fromInt(40000));
    }
    {
        // No band: not eligible, 0, and a new cash application turns N.
        jovedelem = 70000;
        // 70000 lies above both maxima, 50000 and 60000, so no band is found. The amount becomes
        // 0, and for a new cash application that means state N.
        ScriptedMessageBoxes boxes;
        w->adatokLap()->btnSzamol->click();
        EXPECT_EQ(shownTexts(boxes), QStringList{QStringLiteral("Nem jogosult az ellátásra.")});
        EXPECT_EQ(f(w.get(), "Osszeg")->asCurrency(), Currency());
        EXPECT_EQ(f(w.get(), "Allapot")->asString(), QStringLiteral("N"));
    }
    // Another window's pending rows stay whatever this one does.
    exec(QStringLiteral(
             "INSERT INTO SzeUgyfelJov (UgyfelID, JoinType, JoinDate, Income, Handle) VALUES (?, 3, ?, 1, ?)"),
         {m_ugyfel, when(QDate(2025, 1, 1)), w->szamolas()->AblakJel() + 1});
    // Replaces the computed N by F before the save.
    beir(w.get(), "Allapot", QStringLiteral("F"));
    ment(w.get());
    const int k = value(QStringLiteral("SELECT MAX(KerelemID) FROM EllKerelem")).toInt();
    // Three rows come from the three clicks that reached the calculator: refused, accepted and not
    // eligible. Rows are bound by marker, whatever the clerk answered.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelJov WHERE KerelemID = ? AND Handle IS NULL"), {k}),
              3);
    // The neighbouring marker's row was pending during the save and is still pending after it.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelJov WHERE Handle = ?"), {w->szamolas()->AblakJel() + 1}),
        1);

    // Cancel removes what this edit wrote under the marker, and only that.
    uj(w.get(), 2223);
    {
        ScriptedMessageBoxes boxes({IDOK});
        // The income is still 70000, so this click ends without a band, but the calculator has
        // left its row under the marker all the same.
        w->adatokLap()->btnSzamol->click();
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelJov WHERE Handle = ?"), {w->szamolas()->AblakJel()}),
              1);
    // Cancelling deletes the pending row; the rows of the saved application have a null handle by
    // now and are out of its reach.
    trigger(w.get(), w->aCancelDS);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelJov WHERE Handle = ?"), {w->szamolas()->AblakJel()}),
              0);
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelJov WHERE Handle = ?"), {w->szamolas()->AblakJel() + 1}),
        1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SzeUgyfelJov WHERE KerelemID = ?"), {k}), 3);
}

// The formula's amount comes from the calculator, the per-capita income from the parameter row it
// leaves behind. The window adds the supplement and extends the note.
TEST_P(KerelemSzamitasTest, FormulaAddsTheSupplementAndTheNote)
{
    forma(5002, 2, 1);
    // Turns the supplement on with a base amount of 6000. The calculator returns 4500, so the
    // supplement is 6000 - 4500 = 1500 and the amount is raised to 6000.
    param("LFT_ChB_Kieg_Osszegre", 1);
    param("LFT_Edit_Alap_KiegOsszegre", 6000);
    const qint64 en = currentInstanceHandle();
    KerelemSzamolas::Szamolo = [&](TfrmKerelem *, const KerelemSzamolas::SzamoloKeres &k) {
        EXPECT_EQ(k.kind, QStringLiteral("LakasFenntart"));
        // The first computation is announced to the calculator; after it ElsoSzamolas turns false,
        // which is checked below.
        EXPECT_TRUE(k.elsoalkalom);
        // The row has to exist when the calculator returns, because the income is read from it
        // after that. It carries the instance's handle, not the window's marker.
        exec(QStringLiteral("INSERT INTO EllLftParameter (OsszJov, FogyasztasiEgyseg, Handle) VALUES (?, '1.5', ?)"),
             {money(90001), en});
        KerelemSzamolas::SzamoloValasz v;
        v.eredmeny = IDOK;
        v.osszeg = Currency::fromInt(4500);
        // The lines are joined by a newline, and the whole follows the old note after a space.
        v.megjegyzes = QStringList{QStringLiteral("Számolás:"), QStringLiteral("4500 Ft")};
        return v;
    };
    // Another program instance's row stays.
    exec(QStringLiteral("INSERT INTO EllLftParameter (OsszJov, FogyasztasiEgyseg, Handle) VALUES (1, '1', ?)"),
         {en + SessionToken::WindowFactor});
    auto w = open<TfrmKerelem>();
    uj(w.get(), 5002);
    beir(w.get(), "Megjegyzes", QStringLiteral("Előző."));
    w->adatokLap()->btnSzamol->click();
    EXPECT_EQ(f(w.get(), "Osszeg")->asCurrency(), Currency::fromInt(6000));
    EXPECT_EQ(f(w.get(), "Kiegeszites")->asCurrency(), Currency::fromInt(1500));
    EXPECT_EQ(f(w.get(), "Megjegyzes")->asString(), QStringLiteral("Előző. Számolás:\n4500 Ft"));
    // 90001 / 1.5 = 60000.67: the instance's unbound row, to a whole number.
    EXPECT_EQ(f(w.get(), "EgyfoJov")->asCurrency(), Currency::fromInt(60001));
    EXPECT_FALSE(w->szamolas()->ElsoSzamolas());
    // The application is new, but its amount is 6000 and not 0, so the state is E.
    EXPECT_EQ(f(w.get(), "Allapot")->asString(), QStringLiteral("E"));
    trigger(w.get(), w->aCancelDS);
    // Cancel deletes by the instance's handle. The single row left in the table is the one of the
    // other instance.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllLftParameter WHERE Handle = ?"), {en}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllLftParameter")), 1);
}

// Here the income is the calculator's own result rounded to a whole number, and the legal status
// follows from the number of persons it reports.
TEST_P(KerelemSzamitasTest, ConsumptionUnitIncomeAndHousingRowsBoundOnSave)
{
    forma(2201, 1, 0);
    const qint64 en = currentInstanceHandle();
    KerelemSzamolas::Szamolo = [&](TfrmKerelem *, const KerelemSzamolas::SzamoloKeres &k) {
        EXPECT_EQ(k.kind, QStringLiteral("FogyEgyseg"));
        // For this kind the parameter row is not used for the income checked below; it is there to
        // be bound by the save.
        exec(QStringLiteral("INSERT INTO EllLftParameter (OsszJov, FogyasztasiEgyseg, Handle) VALUES (1, '1', ?)"),
             {en});
        KerelemSzamolas::SzamoloValasz v;
        v.eredmeny = IDOK;
        // 33332.5 lies exactly halfway and goes to the even 33332. Rounding halves upwards would
        // give 33333.
        v.osszeg = *Currency::parse(QStringLiteral("33332.5"));
        v.szemelyek = 2;
        return v;
    };
    auto w = open<TfrmKerelem>();
    uj(w.get(), 2201);
    w->adatokLap()->btnSzamol->click();
    // Half to the even neighbour.
    EXPECT_EQ(f(w.get(), "EgyfoJov")->asCurrency(), Currency::fromInt(33332));
    // Two persons give status 1; a single person would give 3.
    EXPECT_EQ(f(w.get(), "Jogallas")->asInteger(), 1);
    beir(w.get(), "Allapot", QStringLiteral("F"));
    ment(w.get());
    const int k = value(QStringLiteral("SELECT MAX(KerelemID) FROM EllKerelem")).toInt();
    // The save binds the row to the new application and sets its handle to 0, so a later cancel in
    // this instance does not find it.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EllLftParameter WHERE KerelemID = ? AND Handle = 0"), {k}), 1);
}

// Covers the send box from the user without the right to a sent application. What the box shows
// depends on the right, the edit state and the application's state, and each save is checked
// through the recorded call.
TEST_P(KerelemSzamitasTest, RegisterSendBoxAndSendState)
{
    const int k = elutasitott(2223);
    const int masik = elutasitott(2201); // not a register kind
    {
        // Without PTellUserName the box never shows; the save calls the routine with empty values.
        auto w = open<TfrmKerelem>();
        // The right is missing here because the user has no register user name yet. The window
        // gets its own scope so that it is gone before the right is granted.
        EXPECT_FALSE(w->ptell()->PTellJog());
        szerkeszt(w.get(), masik);
        EXPECT_TRUE(w->adatokLap()->cbPTellFeladas->isHidden());
        EXPECT_TRUE(w->adatokLap()->edEllatasAzon->isHidden());
        ment(w.get());
        // A rejected application makes the call even without the right. The size is asserted
        // because the next lines index the list.
        ASSERT_EQ(m_hivasok.size(), 1);
        EXPECT_EQ(m_hivasok[0].value(QStringLiteral("KerelemID")).toInt(), masik);
        EXPECT_TRUE(m_hivasok[0].value(QStringLiteral("Ready")).isNull());
        EXPECT_EQ(m_hivasok[0].value(QStringLiteral("ElutasitasAzon")).toString(), QString());
    }
    // Both conditions of the right are met before the second window is opened.
    exec(QStringLiteral("UPDATE AdmUser SET PTellUserName = 'pt' WHERE UserID = ?"), {m_admin});
    param("PTELLInterface", 1);
    exec(QStringLiteral("INSERT INTO PTell (KerelemID, MegallapitAzon, ElutasitasAzon, Ready) VALUES (?, 'M-1', 'E-1', "
                        "NULL)"),
         {k});
    m_hivasok.clear();
    auto w = open<TfrmKerelem>();
    EXPECT_TRUE(w->ptell()->PTellJog());
    valaszt(w.get(), k);
    // While browsing, the identifier can be seen but not changed, and the send box stays hidden
    // until editing starts.
    EXPECT_TRUE(w->adatokLap()->cbPTellFeladas->isHidden());
    EXPECT_EQ(w->adatokLap()->edElutasitasAzon->text(), QStringLiteral("E-1"));
    EXPECT_TRUE(w->adatokLap()->edElutasitasAzon->isReadOnly());
    szerkeszt(w.get(), k);
    EXPECT_FALSE(w->adatokLap()->cbPTellFeladas->isHidden());
    EXPECT_FALSE(w->adatokLap()->edEllatasAzon->isHidden());
    EXPECT_FALSE(w->adatokLap()->edElutasitasAzon->isReadOnly());
    // A null Ready opens the box unticked.
    EXPECT_FALSE(w->adatokLap()->cbPTellFeladas->isChecked());
    retype(w->adatokLap()->edEllatasAzon, QStringLiteral("ELL-'7"));
    tick(w->adatokLap()->cbPTellFeladas, true);
    ment(w.get());
    ASSERT_EQ(m_hivasok.size(), 1);
    EXPECT_EQ(m_hivasok[0].value(QStringLiteral("Ready")).toInt(), 0);
    // A null QVariant also converts to 0, so this second check is what proves that a real 0 was
    // passed.
    EXPECT_FALSE(m_hivasok[0].value(QStringLiteral("Ready")).isNull());
    // The identifier that was not edited is passed along with the new one, since the call takes
    // all of them together.
    EXPECT_EQ(m_hivasok[0].value(QStringLiteral("MegallapitAzon")).toString(), QStringLiteral("M-1"));
    EXPECT_EQ(m_hivasok[0].value(QStringLiteral("EllatasAzon")).toString(), QStringLiteral("ELL-'7"));

    // A stored "1" survives a save with or without the box.
    exec(QStringLiteral("UPDATE PTell SET Ready = 1 WHERE KerelemID = ?"), {k});
    for (bool pipa : {false, true}) {
        m_hivasok.clear();
        szerkeszt(w.get(), k);
        tick(w->adatokLap()->cbPTellFeladas, pipa);
        ment(w.get());
        ASSERT_EQ(m_hivasok.size(), 1);
        EXPECT_EQ(m_hivasok[0].value(QStringLiteral("Ready")).toInt(), 1);
    }

    // State E touches nothing.
    m_hivasok.clear();
    szerkeszt(w.get(), k);
    // Changing the state to E hides the box at once, before the save.
    beir(w.get(), "Allapot", QStringLiteral("E"));
    EXPECT_TRUE(w->adatokLap()->cbPTellFeladas->isHidden());
    ment(w.get());
    EXPECT_TRUE(m_hivasok.isEmpty());
}

// The warning comes when editing starts, and the answer picks the way of the save: No leads to the
// ordinary register call, Yes to a declaration that updates the row directly.
TEST_P(KerelemSzamitasTest, ExcludingCaseWarningDeclaresOrLeavesTheOrdinaryCall)
{
    exec(QStringLiteral("UPDATE AdmUser SET PTellUserName = 'pt' WHERE UserID = ?"), {m_admin});
    param("PTELLInterface", 1);
    const int k = elutasitott(2223);
    exec(QStringLiteral("INSERT INTO PTell (KerelemID, OTranzicioNev) VALUES (?, 'JOVAHAGYASRA_VAR')"), {k});
    const QVariant id = value(QStringLiteral("SELECT ID FROM PTell WHERE KerelemID = ?"), {k});
    // The doubled backslashes put the four characters \r\n into the stored text, which is the
    // separator the reader expects. The column name is quoted because "except" is a reserved word
    // in SQL.
    exec(QStringLiteral("INSERT INTO PTELL_IOValidHibaLista (ID, %1) VALUES (?, ?)")
             .arg(d().quoteIdentifier(QStringLiteral("except"))),
         {id,
          QStringLiteral("hiba: ellatas.kizaro\\r\\nadatrogzito.nev : Kovács Éva\\r\\n"
                         "ellatas.kizaro[0].azonosito : A-1\\r\\nellatas.kizaro[0].folyositas : havi")});
    auto w = open<TfrmKerelem>();
    {
        // No: the box stays unticked and the save makes the ordinary call.
        ScriptedMessageBoxes boxes({IDNO});
        szerkeszt(w.get(), k);
        // The question has been asked by the time the window is in Edit, before anything is
        // changed or saved.
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_TRUE(boxes.shown()[0].text.startsWith(
            QStringLiteral("Az ellátás elutasítását kizáró ügyek vannak az alábbi ellátás esetén:\r\r"
                           "Ügyintéző neve: Kovács Éva\rEllátás azonosító: A-1\rFolyósítás: havi\r\r")));
        EXPECT_FALSE(w->adatokLap()->cbPTellFeladas->isChecked());
        ment(w.get());
        EXPECT_EQ(m_hivasok.size(), 1);
    }
    {
        // Yes: the box is ticked and the save declares.
        m_hivasok.clear();
        // The ordinary call above was only recorded, so the row still has the JOVAHAGYASRA_VAR
        // transition and the next edit asks again.
        ScriptedMessageBoxes boxes({IDYES});
        szerkeszt(w.get(), k);
        EXPECT_TRUE(w->adatokLap()->cbPTellFeladas->isChecked());
        EXPECT_TRUE(w->ptell()->PTellNyilatkozat());
        ment(w.get());
        // The declaration bypasses the routine, so nothing is recorded and its result has to be
        // read from the table.
        EXPECT_TRUE(m_hivasok.isEmpty());
        EXPECT_EQ(value(QStringLiteral("SELECT OTranzicioNev FROM PTell WHERE ID = ?"), {id}).toString(),
                  QStringLiteral("NYILATKOZAT"));
        EXPECT_EQ(value(QStringLiteral("SELECT Ready FROM PTell WHERE ID = ?"), {id}).toInt(), 0);
        // Ready started as null, which also reads as 0, so this line proves that the declaration
        // wrote a value.
        EXPECT_FALSE(value(QStringLiteral("SELECT Ready FROM PTell WHERE ID = ?"), {id}).isNull());
    }
}

// Both buttons open modal dialogs, so each handler is registered before its click: click() returns
// only after the dialog is closed.
TEST_P(KerelemSzamitasTest, RegisterButtonsOpenTheSendListAndTheErrorDialog)
{
    const int k = elutasitott(2223);
    exec(QStringLiteral("UPDATE EllKerelem SET RogzitoID = ? WHERE KerelemID = ?"), {m_admin, k});
    exec(QStringLiteral("INSERT INTO PTell (KerelemID, Ready, FeladasDatum) VALUES (?, 50, ?)"),
         {k, when(QDate::currentDate())});
    const int id = value(QStringLiteral("SELECT ID FROM PTell WHERE KerelemID = ?"), {k}).toInt();
    exec(QStringLiteral("INSERT INTO PTELL_IOValidHibaLista (ID, OHiba, Message) VALUES (?, 'H1', 'nincs')"), {id});
    // The error record has the same ID as the register row, and ErrorID makes the row point to it.
    exec(QStringLiteral("UPDATE PTell SET ErrorID = ID WHERE ID = ?"), {id});
    auto w = open<TfrmKerelem>();
    valaszt(w.get(), k);
    EXPECT_FALSE(w->adatokLap()->btnPTellInfo->isHidden());
    EXPECT_FALSE(w->adatokLap()->btnPTellHibak->isHidden());
    QString hiba;
    whenModalShown<TPTRinfoForm>([&](TPTRinfoForm &h) {
        // The text is copied out before the dialog is closed, as the form is not available after
        // the click returns.
        hiba = h.meHiba->toPlainText();
        h.btnBezaras->click();
    });
    w->adatokLap()->btnPTellHibak->click();
    EXPECT_EQ(hiba, QStringLiteral("H1\nnincs\n"));
    // felvetel starts as 0 and not as null, so the null found later must have come from the
    // dialog.
    QVariant kerelem, felvetel = 0;
    whenModalShown<TfPTELLInfoRecs>([&](TfPTELLInfoRecs &l) {
        kerelem = l.KerelemID();
        felvetel = l.FelvetelID();
        l.btnBezaras->click();
    });
    w->adatokLap()->btnPTellInfo->click();
    EXPECT_EQ(kerelem.toInt(), k);
    EXPECT_TRUE(felvetel.isNull());
    // Opening and closing the list must leave the window on the same application.
    EXPECT_EQ(w->quMaster->fieldByName(QStringLiteral("KerelemID"))->asInteger(), k);
}

KALVORA_WINDOW_TEST_SUITE(KerelemSzamitasTest);
