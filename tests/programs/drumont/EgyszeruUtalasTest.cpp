// The single-item payout window opened from the payments program's main window on a fixture of
// October 2025 (twelve items of two transfer types, one of 0): what "Lekérdezés" lists within the
// fee bands, an OTP branch run confirmed or refused while a second workstation runs the same
// range, the cash run's question and rounded amounts, a failed claim and a failed recording, one
// window for every kind, and the eight entries with their rights.

#include "tests/programs/drumont/DrumontTestSupport.h"
#include "tests/programs/drumont/UtalasTestSupport.h"

#include "common/model/base/DataModuleOn.h"
#include "payments/model/codetables/PugyUtalvanyDijService.h"
#include "payments/model/runs/PugyRun.h"
#include "payments/model/runs/PugyUtalasLista.h"
#include "payments/ui/runs/BasePugyUtalas.h"
#include "payments/ui/runs/FrameCheckTamogatasJogcim.h"
#include "payments/ui/runs/FrameUtalasLevalogatas.h"
#include "platform/data/ConnectionString.h"
#include "tests/payments/PugyFixture.h"
#include "tests/support/TestEvents.h"
#include "tests/support/TestPdf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace PugyRun;

namespace {

// First day of the range the second workstation queries. With the 31st set beside it in
// masodikFeltetelek() it gives the 2025.10.01 - 2025.10.31 period that the window's own log entry
// is expected to name, so both sides compete for the same rows.
const QDate Okt(2025, 10, 1);

} // namespace

// Each test starts from the same twelve unpaid items and adds what its run needs: savok() for a
// fee band, intezet() for the branch file's account data. They are left out of SetUp because one
// test needs a database without any band, and the cash run has to work without the account. The
// helpers foglalt(), fizetett() and fajlok() read the outcome from the database and the output
// folder, independently of what the window shows.
class EgyszeruUtalasTest : public DrumontDbTest, protected PugyFixture {
protected:
    void SetUp() override
    {
        DrumontDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before the connection is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Two folders, so that fajlok() counts the run's data files alone and the presented PDFs
        // do not mix with them.
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(m_pdf.isValid());
        buildPugyFixture(conn());
        // Pins the day the selection frame works from, so that the October items fit whatever day
        // the tests run. The hook is static and outlives the test; TearDown clears it.
        TFrameUtalasLevalogatas::Ma = [] { return QDate(2025, 10, 10); };
        // Twelve items of two transfer types, the last one of 0.
        for (int i = 0; i < 12; ++i) {
            // Each item gets a grant record of its own, so changing the transfer type of one
            // leaves the others alone. Odd indexes, six of the twelve, move to m_banki; the even
            // ones keep what the fixture gave them.
            const int felv = felvetel(m_kiss);
            if (i % 2)
                exec(QStringLiteral("UPDATE EllFelvetel SET UtalasTipusID = ? WHERE FelvetelID = ?"), {m_banki, felv});
            // Index 0 gives 1,003, index 1 gives 2,003, index 10 gives 11,003 and index 11 gives
            // 0. The trailing 3 makes the rounded and the exact amount differ, so a test can tell
            // which one was used.
            m_tetelek << tetel(felv, QDate(2025, 10, 5), Currency::fromInt(i < 11 ? 1000 * (i + 1) + 3 : 0));
        }
        // The run writes its data files to the folder in this parameter, the one fajlok() lists.
        // It has to be stored before a run starts.
        SetStrDBParamOn(conn(), QStringLiteral("PugyAdatKuldesPath"), m_dir.path());
    }
    void TearDown() override
    {
        TFrameUtalasLevalogatas::Ma = {};
        // Qt wants no live handle when a connection is removed. The test's own copies are gone by
        // now, and the temporary used for close() dies with its statement, before removeDatabase()
        // runs.
        if (QSqlDatabase::contains(QStringLiteral("masodik"))) {
            QSqlDatabase::database(QStringLiteral("masodik"), false).close();
            QSqlDatabase::removeDatabase(QStringLiteral("masodik"));
        }
        DrumontDbTest::TearDown();
    }

    // One band from 0 to 100,000 with a fee of 150. All twelve items of the fixture fit, the one
    // of 0 included, while an item of 150,000 falls outside. Call it before the query, which
    // otherwise ends in a message and an empty list.
    void savok()
    {
        add("PugyUtalvanyDij", "UtalvanyDijID", "AlsoHatar, FelsoHatar, UtalvanyDij", "?, ?, ?",
            {money(0), money(100000), money(150)});
    }
    // The office account with its OTP identifier and a group-order title.
    void intezet()
    {
        exec(QStringLiteral("UPDATE PugyUtalasTipus SET Szamlaszam = ?, OTPAzonosito = ? WHERE PugyUtalasTipusID = ?"),
             {str("11773001-00000001"), str("OTP1"), m_banki});
        // The boolean literal comes from the dialect, as the same statement runs on both SQLite
        // and PostgreSQL.
        add("PugyCsoportosMegbizasJogcime", "JogcimID", "JogcimKod, Jogcim, PostaBank",
            QStringLiteral("'B01', 'Segély', %1").arg(PugyFixture::d().boolLiteral(true)));
    }

    static TfrmBasePugyUtalas *nyit(TfrmMainDrumont &w, const QString &entry) { return nyitEgyszeruUtalas(w, entry); }
    static void lekerdez(TfrmBasePugyUtalas *f) { lekerdezMinden(f); }
    static void otpBeallitas(TfrmBasePugyUtalas *f) { otpFiokBeallitas(f); }

    // The second workstation: its own connection running the same selection.
    QSqlDatabase masodik()
    {
        QString error;
        // Opened at the first call and found by its name afterwards. A failed opening is an EXPECT
        // because ASSERT cannot be used in a function that returns a value; the false below keeps
        // Qt from trying to open the connection again by itself.
        if (!QSqlDatabase::contains(QStringLiteral("masodik"))) {
            EXPECT_TRUE(ConnectionString::parse(db->connectionString()).open(QStringLiteral("masodik"), &error))
                << error.toStdString();
        }
        return QSqlDatabase::database(QStringLiteral("masodik"), false);
    }
    // The filter is read from the window at the moment of the call, so call this after the
    // window's settings are made. The run id differs from the window's, which is what makes the
    // two runs rivals for the rows.
    UtalasFeltetelek masodikFeltetelek(const TfrmBasePugyUtalas *f) const
    {
        UtalasFeltetelek m;
        m.tol = Okt;
        m.ig = QDate(2025, 10, 31);
        m.levalogatas = f->Lekerdezes->Levalogatas();
        m.runId = MasodikRun;
        return m;
    }

    int count(const QString &sql, const QVariantList &binds = {}) { return value(sql, binds).toInt(); }
    // Counts the split rows held by whichever run, the second workstation's too. A finished or
    // abandoned run has to bring it back to 0.
    int foglalt() { return count(QStringLiteral("SELECT COUNT(*) FROM PugyPenzugyBontas WHERE ProcessID IS NOT NULL")); }
    // Counts items, not split rows: the paid mark is read from the parent table.
    int fizetett() { return count(QStringLiteral("SELECT COUNT(*) FROM PugyPenzugy WHERE Fizetve = 'F'")); }
    QStringList fajlok() const { return QDir(m_dir.path()).entryList(QDir::Files); }

    // Stands for the second workstation's run wherever a row has to be held by somebody else. The
    // value does not fit in 32 bits, so it has to stay a qint64 down to the bound parameter.
    static constexpr qint64 MasodikRun = 9000000001;
    // Item ids in the order of creation, so m_tetelek[0] is the item of 1,003.
    QList<int> m_tetelek;
    QTemporaryDir m_dir;
    QTemporaryDir m_pdf;
};

TEST_P(EgyszeruUtalasTest, TheQueryListsThePayableRowsWithinTheFeeBands)
{
    savok();
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    show(*w);
    TfrmBasePugyUtalas *f = nyit(*w, str("OTP fiók"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), str("Egyszerű utalás - OTP fiók"));
    // Opening the window runs no query; the hint panel stands in for the list until the clerk asks
    // for one.
    EXPECT_EQ(f->quMaster->recordCount(), 0);
    EXPECT_TRUE(f->Lekerdezes->pnlTipp->isVisible());
    EXPECT_EQ(f->pageMaster->tabText(0), str("Állomány beállításai"));
    EXPECT_EQ(f->btnAdatkuldes->text(), str("Adatküldés"));

    lekerdez(f);
    // Eleven of the twelve: the item of 0 stays out until its check box is ticked.
    EXPECT_EQ(f->quMaster->recordCount(), 11);
    EXPECT_EQ(f->lblTetelCount->text(), str("11 tétel"));
    EXPECT_FALSE(f->Lekerdezes->pnlTipp->isVisible());
    // The amount column is the fourth; "Kerekítés" starts checked, so the rounded amount shows.
    EXPECT_EQ(f->MasterColumnField(3)->fieldName(), str("KifizetendoKerek"));
    EXPECT_EQ(f->MasterColumnField(3)->displayLabel(), str("Kifizetendő"));
    // Unticking changes the field behind the fourth column, and OsszegMezo() has to follow, so
    // that what is shown and what is paid come from the same field.
    tick(f->Allomany->ChB_Kerekit, false);
    EXPECT_EQ(f->MasterColumnField(3)->fieldName(), str("Kifizetendo"));
    EXPECT_EQ(f->OsszegMezo(), str("Kifizetendo"));

    // The check box sits on a tab page, which has to be in front before a click can reach it. The
    // list grows to 12 without another lekerdez(): ticking is enough to refresh it.
    ASSERT_TRUE(choosePageOf(f->ChB_nullas));
    tick(f->ChB_nullas, true);
    EXPECT_EQ(f->quMaster->recordCount(), 12);
    EXPECT_EQ(f->lblTetelCount->text(), str("12 tétel"));

    // Another clerk recorded an item above every band meanwhile: it is not listed, and said.
    tetel(felvetel(m_kiss), QDate(2025, 10, 6), Currency::fromInt(150000));
    lekerdez(f);
    // Thirteen items exist now. The new one of 150,000 is above the band's upper limit of 100,000,
    // so the list stays at 12 and the label accounts for the missing one.
    EXPECT_EQ(f->quMaster->recordCount(), 12);
    EXPECT_EQ(f->lblTetelCount->text(), str("12 tétel (1 tétel nem fér egyik utalványdíj sávba sem)"));

    // A row another run holds is left out.
    exec(QStringLiteral("UPDATE PugyPenzugyBontas SET ProcessID = ? WHERE PugyID = ?"), {MasodikRun, m_tetelek[0]});
    // From 12 to 11: the item of 1,003 drops out because its ProcessID is set, though it is still
    // unpaid.
    lekerdez(f);
    EXPECT_EQ(f->quMaster->recordCount(), 11);
    closeChildren(*w);
}

TEST_P(EgyszeruUtalasTest, WithoutAnyFeeBandTheWindowSaysSoInsteadOfAnEmptyList)
{
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    show(*w);
    TfrmBasePugyUtalas *f = nyit(*w, str("OTP fiók"));
    ASSERT_NE(f, nullptr);
    // Has to exist before the query, as it collects the texts of the boxes raised while it lives.
    Dobozok dobozok;
    lekerdez(f);
    EXPECT_EQ(dobozok.szovegek, QStringList{str("Nincs megadva utalványdíj sáv. Törzsadat / Utalványdíjak")});
    EXPECT_EQ(f->lblTetelCount->text(), str("Nincs megadva utalványdíj sáv. Törzsadat / Utalványdíjak"));
    EXPECT_EQ(f->quMaster->recordCount(), 0);
    closeChildren(*w);
}

TEST_P(EgyszeruUtalasTest, AnOTPBranchRunConfirmedWhileASecondWorkstationRunsTheSameRange)
{
    savok();
    intezet();
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    show(*w);
    TfrmBasePugyUtalas *f = nyit(*w, str("OTP fiók"));
    ASSERT_NE(f, nullptr);
    otpBeallitas(f);
    lekerdez(f);
    ASSERT_EQ(f->quMaster->recordCount(), 11);

    // The second workstation listed the same rows before the run.
    const QSqlDatabase m = masodik();
    const UtalasFeltetelek mf = masodikFeltetelek(f);
    // This list is out of date by the time it is claimed below. That is intended: the claim itself
    // has to find out that the rows are taken, without relying on a fresh query.
    const QList<qint64> masodikSorai = UtalasSorok(m, mf);
    ASSERT_EQ(masodikSorai.size(), 11);

    testpdf::PdfPresenter pdf(m_pdf.path());
    QList<bool> bezarhato;
    // Taken while the handover list is being presented, in the middle of the run: the exit action
    // and the idle state are both expected to be false, so the clerk cannot close the window under
    // a running payment.
    pdf.onPresent = [&] { bezarhato << f->actExit->isEnabled() << f->Tetlen(); };
    Foglalas kozben;
    QList<qint64> kozbenListaz;
    // The confirming question is the one moment when the window holds its rows but has not paid
    // them, so the rival claim is made from inside the answer. Other boxes get 0. The casts on
    // IDYES keep every return an int, as the lambda's deduced type requires.
    Dobozok dobozok([&](const QString &text) {
        if (!kerdes(text))
            return 0;
        // An exception must not travel out through the window's click handler and Qt's event
        // delivery, so a database error becomes a test failure here and the run can still be
        // answered.
        try {
            kozben = PugyRunClaim(m, MasodikRun, m_admin, masodikSorai);
            kozbenListaz = UtalasSorok(m, mf);
        } catch (const DatasetError &e) {
            ADD_FAILURE() << e.message().toStdString();
        }
        return int(IDYES);
    });
    // The whole run, its boxes included, is over when the click returns, so the checks below need
    // no waiting.
    QTest::mouseClick(f->btnAdatkuldes, Qt::LeftButton);

    // The handover list shown while "Bezárás" waited; the branch file written.
    EXPECT_EQ(pdf.titles.size(), 1);
    EXPECT_EQ(bezarhato, (QList<bool>{false, false}));
    ASSERT_EQ(fajlok().size(), 1);
    EXPECT_TRUE(fajlok()[0].startsWith(QLatin1Char('M')));
    // The second workstation claimed none of the window's rows and was told so.
    EXPECT_TRUE(kozben.sajat.isEmpty());
    EXPECT_EQ(kozben.uzenet(), str("11 tétel másik utalásban van vagy már kifizették; kimaradnak."));
    EXPECT_TRUE(kozbenListaz.isEmpty());

    ASSERT_TRUE(dobozok.szovegek.size() >= 2) << dobozok.szovegek.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dobozok.szovegek.last(), str("Az utalás befejeződött"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PugyTranzakcio")), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT Utalas_Tipus FROM PugyTranzakcio")).toString(), str("OTP fiók"));
    EXPECT_EQ(count(QStringLiteral("SELECT Tetelszam FROM PugyTranzakcio")), 11);
    EXPECT_EQ(fizetett(), 11);
    // Confirming also clears the claims: a paid row is marked by its paid state and no longer by a
    // ProcessID.
    EXPECT_EQ(foglalt(), 0);
    EXPECT_EQ(f->quMaster->recordCount(), 0);
    EXPECT_TRUE(f->Tetlen());
    EXPECT_TRUE(f->actExit->isEnabled());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AdmLog WHERE EventTypeID = 34")), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT EventStr FROM AdmLog WHERE EventTypeID = 34")).toString(),
              str("A(z)  Egyszerű utalás - OTP fiók nevű ablakon 2025.10.01 - 2025.10.31 kifizetés időszak "
                  "kifizetésre került."));
    // After the window confirmed, the second finds nothing to pay.
    EXPECT_TRUE(UtalasSorok(m, mf).isEmpty());
    closeChildren(*w);
}

TEST_P(EgyszeruUtalasTest, ARefusedRunLeavesTheRowsFreeForTheSecondWorkstation)
{
    savok();
    intezet();
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    show(*w);
    TfrmBasePugyUtalas *f = nyit(*w, str("OTP fiók"));
    ASSERT_NE(f, nullptr);
    otpBeallitas(f);
    lekerdez(f);
    ASSERT_EQ(f->quMaster->recordCount(), 11);
    testpdf::PdfPresenter pdf(m_pdf.path());
    // Filled in while the question is open, because the claims are gone again once the click
    // returns.
    int foglaltKozben = 0;
    int listazottKozben = 0;
    Dobozok dobozok([&](const QString &text) {
        if (!kerdes(text))
            return 0;
        foglaltKozben = foglalt();
        listazottKozben = f->quMaster->recordCount();
        return int(IDNO);
    });
    QTest::mouseClick(f->btnAdatkuldes, Qt::LeftButton);
    // While the question waited the run held its rows and listed only them.
    EXPECT_EQ(foglaltKozben, 11);
    EXPECT_EQ(listazottKozben, 11);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PugyTranzakcio")), 0);
    EXPECT_EQ(foglalt(), 0);
    EXPECT_EQ(fizetett(), 0);
    // The branch file is written before the question and stays in the folder after a refusal,
    // although nothing was paid.
    EXPECT_EQ(fajlok().size(), 1);
    EXPECT_EQ(f->quMaster->recordCount(), 11);
    EXPECT_TRUE(f->Tetlen());

    // The second workstation pays them now.
    const QSqlDatabase m = masodik();
    const QList<qint64> sorok = UtalasSorok(m, masodikFeltetelek(f));
    ASSERT_EQ(sorok.size(), 11);
    // Claim first, then record under the same run id: the recording pays what that run holds. All
    // eleven rows can be claimed, which shows that the refused run really let them go.
    EXPECT_EQ(PugyRunClaim(m, MasodikRun, m_admin, sorok).sajat.size(), 11);
    EXPECT_EQ(PugyInsertTranzakcio(m, m_admin, str("OTP fiók"), MasodikRun, str("2007.03.01"), 0, 15, str("napló")), 0);
    EXPECT_EQ(fizetett(), 11);
    closeChildren(*w);
}

TEST_P(EgyszeruUtalasTest, TheCashRunAsksWithoutAListAndPaysTheRoundedAmounts)
{
    savok();
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    show(*w);
    TfrmBasePugyUtalas *f = nyit(*w, str("Készpénz kifizetés"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), str("Egyszerű utalás - Készpénz kifizetés"));
    // All kinds share one window class; the first tab's caption, the button's text and its hint
    // change with the kind.
    EXPECT_EQ(f->pageMaster->tabText(0), str("Nyomtatványok"));
    EXPECT_EQ(f->btnAdatkuldes->text(), str("Kifizetés"));
    EXPECT_EQ(f->aAdatkuldes->toolTip(), str("Kifizetés jegyzékek elkészítése, kinyomtatása, kifizetés véglegesítése"));
    lekerdez(f);
    ASSERT_EQ(f->quMaster->recordCount(), 11);

    // "Nyomtatási kép" with nothing chosen says so and shows nothing.
    testpdf::PdfPresenter pdf(m_pdf.path());
    {
        // Each click has a collector in a scope of its own, so the texts of one step do not show
        // up in the next one's comparison.
        Dobozok dobozok;
        QTest::mouseClick(f->btnPreview, Qt::LeftButton);
        EXPECT_EQ(dobozok.szovegek, QStringList{str("Nem választott ki nyomtatványt!")});
    }
    {
        // Answering No stops the run before it claims or prints anything, as the two checks after
        // this block confirm.
        Dobozok dobozok([](const QString &) { return int(IDNO); });
        QTest::mouseClick(f->btnAdatkuldes, Qt::LeftButton);
        EXPECT_EQ(dobozok.szovegek, QStringList{str("Nem választott ki nyomtatványt. Biztosan folytatja?")});
    }
    EXPECT_EQ(foglalt(), 0);
    EXPECT_TRUE(pdf.titles.isEmpty());

    tick(f->Allomany->cbKJ, true);
    // The preview claims nothing.
    QTest::mouseClick(f->btnPreview, Qt::LeftButton);
    EXPECT_EQ(pdf.titles.size(), 1);
    EXPECT_EQ(foglalt(), 0);
    {
        Dobozok dobozok([](const QString &text) { return kerdes(text) ? int(IDYES) : 0; });
        QTest::mouseClick(f->btnAdatkuldes, Qt::LeftButton);
        EXPECT_EQ(dobozok.szovegek.last(), str("Az utalás befejeződött"));
    }
    // One from the preview and one from the run itself.
    EXPECT_EQ(pdf.titles.size(), 2);
    EXPECT_EQ(fizetett(), 11);
    // 1,003 is paid as 1,005.
    EXPECT_EQ(PugyFixture::d().currencyFromSql(value(QStringLiteral("SELECT KifizetettOsszeg FROM PugyPenzugyBontas WHERE PugyID = ?"),
                                        {m_tetelek[0]})),
              Currency::fromInt(1005));
    EXPECT_EQ(value(QStringLiteral("SELECT Utalas_Tipus FROM PugyTranzakcio")).toString(), str("Készpénz kifizetés"));
    closeChildren(*w);
}

TEST_P(EgyszeruUtalasTest, AFailedClaimGivesTheControlsBackAndClaimsNothing)
{
    savok();
    // The database refuses every claim (a lock of another program, as the engine reports it).
    if (GetParam() == TestDatabase::Engine::SQLite) {
        // Limited to updates that set ProcessID, so the fixture and the rest of the window's work
        // go on undisturbed and the claim is the first thing to fail.
        exec(QStringLiteral("CREATE TRIGGER PugyFoglalasHiba BEFORE UPDATE OF ProcessID ON PugyPenzugyBontas "
                            "BEGIN SELECT RAISE(ABORT, 'zárolva'); END"));
    } else {
        // PostgreSQL triggers cannot carry their body inline as SQLite's do, so the function has
        // to be created before the trigger that names it.
        exec(QStringLiteral("CREATE FUNCTION PugyFoglalasHiba() RETURNS trigger LANGUAGE plpgsql AS "
                            "$$ BEGIN RAISE EXCEPTION 'zárolva'; END $$"));
        exec(QStringLiteral("CREATE TRIGGER PugyFoglalasHiba BEFORE UPDATE OF ProcessID ON PugyPenzugyBontas "
                            "FOR EACH ROW EXECUTE FUNCTION PugyFoglalasHiba()"));
    }
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    show(*w);
    TfrmBasePugyUtalas *f = nyit(*w, str("Készpénz kifizetés"));
    ASSERT_NE(f, nullptr);
    lekerdez(f);
    ASSERT_EQ(f->quMaster->recordCount(), 11);
    tick(f->Allomany->cbKJ, true);
    testpdf::PdfPresenter pdf(m_pdf.path());
    {
        Dobozok dobozok;
        QTest::mouseClick(f->btnAdatkuldes, Qt::LeftButton);
        // Exactly one box: the claim comes before the printing and the confirming question, so its
        // failure leaves nothing to ask and no list to present.
        ASSERT_EQ(dobozok.szovegek.size(), 1);
        EXPECT_TRUE(dobozok.szovegek[0].startsWith(str("A tételek lefoglalása nem sikerült, egyik tétel sem változott.")));
    }
    EXPECT_TRUE(pdf.titles.isEmpty());
    EXPECT_EQ(foglalt(), 0);
    // The window has to be usable again after the error: idle, closable, the grid and the button
    // enabled, and the list whole, so the clerk can simply start over.
    EXPECT_TRUE(f->Tetlen());
    EXPECT_TRUE(f->actExit->isEnabled());
    EXPECT_TRUE(f->dbgMaster->isEnabled());
    EXPECT_TRUE(f->btnAdatkuldes->isEnabled());
    EXPECT_EQ(f->quMaster->recordCount(), 11);
    closeChildren(*w);
}

TEST_P(EgyszeruUtalasTest, AFailedRecordingIsAskedToBeTriedAgainAndNoReleasesTheRows)
{
    savok();
    // The database refuses every transaction row.
    if (GetParam() == TestDatabase::Engine::SQLite) {
        // Here the claim succeeds and the failure comes at the last step, the insert of the
        // transaction row, when the rows are already held and the forms presented.
        exec(QStringLiteral("CREATE TRIGGER PugyRogzitesHiba BEFORE INSERT ON PugyTranzakcio "
                            "BEGIN SELECT RAISE(ABORT, 'zárolva'); END"));
    } else {
        exec(QStringLiteral("CREATE FUNCTION PugyRogzitesHiba() RETURNS trigger LANGUAGE plpgsql AS "
                            "$$ BEGIN RAISE EXCEPTION 'zárolva'; END $$"));
        exec(QStringLiteral("CREATE TRIGGER PugyRogzitesHiba BEFORE INSERT ON PugyTranzakcio "
                            "FOR EACH ROW EXECUTE FUNCTION PugyRogzitesHiba()"));
    }
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    show(*w);
    TfrmBasePugyUtalas *f = nyit(*w, str("Készpénz kifizetés"));
    ASSERT_NE(f, nullptr);
    lekerdez(f);
    ASSERT_EQ(f->quMaster->recordCount(), 11);
    tick(f->Allomany->cbKJ, true);
    testpdf::PdfPresenter pdf(m_pdf.path());
    // Compared as a whole text, because this question has to be told apart from the confirming
    // one, which is answered Yes every time.
    const QString ujra = str("A véglegesítés nem sikerült. Megpróbálja újra?");
    int ujraKerdes = 0;
    int foglaltUjraKor = 0;
    {
        Dobozok dobozok([&](const QString &text) {
            if (kerdes(text))
                return int(IDYES);
            if (text == ujra) {
                foglaltUjraKor = foglalt();
                // The first asking makes the counter 1 and answers Yes, so the recording is tried
                // again and fails again; the second makes it 2 and answers No, which ends the run.
                // The held rows are counted at both, and the value kept is that of the second.
                return int(++ujraKerdes == 1 ? IDYES : IDNO);
            }
            return 0;
        });
        QTest::mouseClick(f->btnAdatkuldes, Qt::LeftButton);
    }
    // Asked twice (tried again once), the rows held meanwhile, then given back.
    EXPECT_EQ(ujraKerdes, 2);
    EXPECT_EQ(foglaltUjraKor, 11);
    EXPECT_EQ(foglalt(), 0);
    EXPECT_EQ(fizetett(), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PugyTranzakcio")), 0);
    // The payment is logged only when it was recorded, so an abandoned run leaves no entry.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AdmLog WHERE EventTypeID = 34")), 0);
    EXPECT_TRUE(f->Tetlen());
    EXPECT_EQ(f->quMaster->recordCount(), 11);
    closeChildren(*w);
}

TEST_P(EgyszeruUtalasTest, EveryEntryOpensItsKindAndAnOpenWindowComesForward)
{
    // The menu text and the name in the window's title are kept apart because they differ for
    // three entries: two in letter case alone, the GIRO one in its whole wording.
    struct Eset {
        const char *menu;
        const char *nev;
    };
    const Eset esetek[] = {
        {"Készpénz kifizetés", "Készpénz kifizetés"},
        {"Postai Elszámoló Központ / Electra", "Postai Elszámoló központ / Electra"},
        {"Raiffeisen Postai utalás", "Raiffeisen Postai utalás"},
        {"OTP fiók", "OTP fiók"},
        {"OTP Terminál", "OTP terminál"},
        {"GIRO (Erste Bank, Raiffeisen Bank, Takarékszövetkezet,stb)", "Erste Bank, Raiffeisen Bank, Takarékszövetkezet"},
        {"Raiffeisen Bank", "Raiffeisen Bank"},
        {"Volksbank", "Volksbank"},
    };
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    show(*w);
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.menu);
        TfrmBasePugyUtalas *f = nyit(*w, str(e.menu));
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), str("Egyszerű utalás - ") + str(e.nev));
        EXPECT_EQ(f->Tipus().nev, str(e.nev));
        // Needed between the kinds: with a window still open, the next entry would bring that one
        // forward instead of opening its own, as the end of this test shows.
        closeChildren(*w);
    }

    // The tool bar's pop-up opens the same windows.
    QWidget *button = w->ToolBar1->widgetForAction(w->tbEgyszeruUtalas);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EVENTUALLY_TRUE(w->pmEgyszeruUtalas->isVisible());
    // The pop-up's entry ends in three dots while the menu bar's does not, and shownEntry()
    // compares the whole text.
    QAction *otp = shownEntry(w->pmEgyszeruUtalas, str("OTP fiók..."));
    ASSERT_NE(otp, nullptr);
    QTest::mouseClick(w->pmEgyszeruUtalas, Qt::LeftButton, {}, w->pmEgyszeruUtalas->actionGeometry(otp).center());
    TfrmBasePugyUtalas *f = nullptr;
    // The click may return before the child window is active, so the condition stores the active
    // child in f at each try and ends once it is a payout window.
    ASSERT_TRUE(testwait::until([&] { return (f = qobject_cast<TfrmBasePugyUtalas *>(w->ActiveMDIChild())) != nullptr; }));
    EXPECT_EQ(f->Tipus().kod, 2);

    // A second choice of another kind brings the open window forward.
    ASSERT_TRUE(chooseByClicks(w->MainMenu1, {str("Pénzügy"), str("Utalás"), str("Egyszerű utalás")},
                               str("Készpénz kifizetés")));
    EXPECT_EQ(w->MDIChildCount(), 1);
    // The very same window as before, still of its first kind: the second choice neither opened
    // another nor switched this one over.
    EXPECT_EQ(w->ActiveMDIChild(), f);
    EXPECT_EQ(f->windowTitle(), str("Egyszerű utalás - OTP fiók"));
    closeChildren(*w);
}

TEST_P(EgyszeruUtalasTest, AnEntryWithoutItsRightIsNotShown)
{
    // Has to come before create(): it also replaces the login switches, and the main window logs
    // in with the ones it finds when it is created.
    userWithRights({14008});
    auto v = create();
    ASSERT_FALSE(v->Terminated());
    show(*v);
    QMenu *menu = openMenuByClicks(v->MainMenu1, {str("Pénzügy"), str("Utalás"), str("Egyszerű utalás")});
    ASSERT_NE(menu, nullptr);
    EXPECT_NE(shownEntry(menu, str("Készpénz kifizetés")), nullptr);
    EXPECT_EQ(shownEntry(menu, str("OTP fiók")), nullptr);
    // openMenuByClicks() leaves its menus open. The active pop-up is the innermost one, so closing
    // repeats until none is left; an open menu would go on catching mouse clicks.
    for (QWidget *open = QApplication::activePopupWidget(); open; open = QApplication::activePopupWidget())
        open->close();
}

// The TEST_P bodies need a parameter to run with; GetParam() then tells them whether they are on
// SQLite or PostgreSQL, which decides how the failing triggers are written.
KALVORA_DB_TEST_SUITE(EgyszeruUtalasTest);
