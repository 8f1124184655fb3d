// The payments program from generated items to paid ones, through its real main window by keys
// and clicks: the month's welfare items generated, an OTP branch run claimed, its file written
// and compared byte for byte, the run confirmed, the items paid. Then two payments programs on
// one PostgreSQL database run the same range at once: every item is paid once and written into
// exactly one of their files.
//
// The second part's programs are this test program started again on the worker test alone,
// which finds its work in KALVORA_DRUMONT_WORKER: it logs in, opens the run window and pays.

#include "tests/programs/drumont/UtalasTestSupport.h"

#include "common/model/administration/AdministrationRoutines.h"
#include "common/model/base/DataModuleOn.h"
#include "common/model/base/ProgramFolder.h"
#include "common/model/base/SessionToken.h"
#include "platform/files/CodePage.h"
#include "platform/settings/SettingsKey.h"
#include "tests/payments/PugyFixture.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestPdf.h"
#include "welfare/model/base/GyvszocRoutines.h"
#include "welfare/ui/payments/Generalas.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <memory>
#include <vector>

namespace {

const char *const WorkerVariable = "KALVORA_DRUMONT_WORKER";
const QDate Gyartas(2025, 10, 10);
const QDate Terheles(2025, 10, 14);

void kifizetesiNap()
{
    TFrameUtalasLevalogatas::Ma = [] { return Gyartas; };
}

// The OTP branch run from the open main window: the window by its entry, the settings with the
// day's serial napi, the production and debit days typed, "Lekérdezés"; then, once kesz() lets
// it, "Adatküldés" answered "Igen". The rows the query listed.
int otpFiokFuttatas(TfrmMainDrumont &w, int napi, const std::function<bool()> &kesz, QStringList &uzenetek)
{
    TfrmBasePugyUtalas *f = nyitEgyszeruUtalas(w, QStringLiteral("OTP fiók"));
    if (!f)
        return -1;
    otpFiokBeallitas(f, napi, false);
    EXPECT_TRUE(typeDay(f->Allomany->dtpFiokEloallitas, Gyartas));
    EXPECT_TRUE(typeDay(f->Allomany->dtpTerhelesDatuma, Terheles));
    lekerdezMinden(f);
    const int listazott = f->quMaster->recordCount();
    if (!kesz())
        return -1;
    Dobozok dobozok([](const QString &text) { return kerdes(text) ? int(IDYES) : 0; });
    QTest::mouseClick(f->btnAdatkuldes, Qt::LeftButton);
    uzenetek = dobozok.szovegek;
    EXPECT_TRUE(f->Tetlen());
    closeChildren(w);
    return listazott;
}

} // namespace

class KifizetesFolyamatTest : public DrumontDbTest, protected PugyFixture {
protected:
    void SetUp() override
    {
        DrumontDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(m_pdf.isValid());
        // The program's session token, as the start takes it: each run window's key comes from it.
        currentSessionToken() = SessionToken();
        QSqlDatabase c = conn();
        ASSERT_NO_THROW(startSession(c));
        buildPugyFixture(conn());
        kifizetesiNap();
        SetStrDBParamOn(conn(), QStringLiteral("PugyAdatKuldesPath"), m_dir.path());
        add("PugyUtalvanyDij", "UtalvanyDijID", "AlsoHatar, FelsoHatar, UtalvanyDij", "?, ?, ?",
            {money(0), money(100000), money(150)});
        // The office account with its OTP identifier, and a group-order title.
        exec(QStringLiteral("UPDATE PugyUtalasTipus SET Szamlaszam = ?, OTPAzonosito = ? WHERE PugyUtalasTipusID = ?"),
             {str("11773001-00000001"), str("A1234567"), m_banki});
        add("PugyCsoportosMegbizasJogcime", "JogcimID", "JogcimKod, Jogcim, PostaBank",
            QStringLiteral("'B01', 'Segély', %1").arg(PugyFixture::d().boolLiteral(true)));
        // The fixture's grant pays nobody: it gets no item.
        exec(QStringLiteral("UPDATE EllFelvetel SET MegszunesDatuma = ? WHERE FelvetelID = ?"),
             {when(2025, 1, 31), m_felv});
    }
    void TearDown() override
    {
        TFrameUtalasLevalogatas::Ma = {};
        if (DataModule1 && conn().isOpen()) {
            QSqlDatabase c = conn();
            currentSessionToken().release(c);
        }
        currentSessionToken() = SessionToken();
        DrumontDbTest::TearDown();
    }

    // A client with an address and an account, and a running grant of the regular title paying
    // them by bank transfer, prescribed forint a month from January.
    int ellatott(const QString &nev, const QString &szamla, const QString &hazszam, qint64 forint)
    {
        const int ugyfel = add("SzeUgyfel", "UgyfelID", "UgyfelNev, szamlaszam", "?, ?", {nev, szamla});
        add("SzeUgyfelCim", "CimID", "UgyfelID, CimTipusID, Elsodleges, TelepulesID, UtcaID, Hazszam",
            QStringLiteral("?, 1, %1, ?, ?, ?").arg(PugyFixture::d().boolLiteral(true)),
            {ugyfel, m_telepules, m_utca, hazszam});
        const int felv = add("EllFelvetel", "FelvetelID",
                             "UgyfelID, FelvetelDatuma, FolyositasDatum, FelvUgyiratszam, EllFormaID, JogcimID, "
                             "UgyintezoID, UtalasTipusID, PFelvUgyfelID, ModulID",
                             "?, ?, ?, ?, 2223, ?, ?, ?, ?, 14",
                             {ugyfel, when(2025, 1, 1), when(2025, 1, 1), str("H-%1/2025").arg(ugyfel), m_jogcim,
                              m_dolgozo, m_banki, ugyfel});
        add("EllEloiras", "EloirasID", "FelvetelID, EloirasDatum, PenzOsszeg, PenznemID", "?, ?, ?, 1",
            {felv, when(2025, 1, 1), money(forint)});
        return ugyfel;
    }

    // "Pénzügy / Összegek csoportos felvitele" for October 2025, every kind and title of the
    // welfare module, the recount confirmed.
    void generalas(TfrmMainDrumont &w)
    {
        QStringList uzenetek;
        admintest::WindowDriver driver;
        driver.on<TfrmGeneralas>([&](TfrmGeneralas &g) {
            EXPECT_EQ(g.DLModul->currentText(), str("Szociálpolitika"));
            typeMonth(g.YMDate1, 2025, 10);
            tick(g.cbShowInfo, false);
            ScriptedMessageBoxes igen({IDYES});
            QTest::mouseClick(g.btnOk, Qt::LeftButton);
            uzenetek = admintest::shownTexts(igen);
            QTest::mouseClick(g.btnCancel, Qt::LeftButton);
        });
        ASSERT_TRUE(chooseByClicks(w.MainMenu1, {str("Pénzügy")}, str("Összegek csoportos felvitele")));
        EXPECT_EVENTUALLY_TRUE(driver.seen == QStringList{str("TfrmGeneralas")});
        EXPECT_EVENTUALLY_TRUE(QApplication::activeModalWidget() == nullptr);
        ASSERT_FALSE(uzenetek.isEmpty());
        EXPECT_EQ(uzenetek.last(), str("Az összegek csoportos felvitele megtörtént."));
    }

    int count(const QString &sql, const QVariantList &binds = {}) { return value(sql, binds).toInt(); }
    // The paid state of every item and split row, and the split rows' transactions, as text.
    QStringList allapot()
    {
        QStringList out;
        QSqlQuery q(conn());
        q.exec(QStringLiteral("SELECT P.CimzettUgyfelID, P.Fizetve, B.Fizetve, B.KifizetettOsszeg, B.ProcessID, "
                              "B.TranzakcioID FROM PugyPenzugy P JOIN PugyPenzugyBontas B ON B.PugyID = P.PugyID "
                              "ORDER BY P.CimzettUgyfelID"));
        while (q.next())
            out << QStringLiteral("%1 %2 %3 %4 %5 %6")
                       .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                            PugyFixture::d().currencyFromSql(q.value(3)).format(),
                            q.value(4).isNull() ? str("-") : str("run"), q.value(5).isNull() ? str("-") : str("tr"));
        return out;
    }

    QTemporaryDir m_dir;
    QTemporaryDir m_pdf;
};

TEST_P(KifizetesFolyamatTest, GeneratedItemsPaidByAnOTPBranchRunWithItsFileByteForByte)
{
    const int a = ellatott(str("Ádám Éva"), str("11773001-00000002"), str("1."), 20003);
    const int b = ellatott(str("Őri Ödön"), str("10402142-00000003-00000000"), str("12/B"), 15000);
    const int c = ellatott(str("Szűcs Ünige"), str("11773001-00000004"), str("7."), 9998);
    auto w = create();
    ASSERT_FALSE(w->Terminated());
    show(*w);
    generalas(*w);
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PugyPenzugy WHERE Fizetve = 'N'")), 3);
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PugyPenzugyBontas WHERE Fizetve = 'N'")), 3);

    testpdf::PdfPresenter pdf(m_pdf.path());
    QStringList uzenetek;
    EXPECT_EQ(otpFiokFuttatas(
                  *w, 1, [] { return true; }, uzenetek),
              3);
    ASSERT_FALSE(uzenetek.isEmpty());
    EXPECT_EQ(uzenetek.last(), str("Az utalás befejeződött"));

    // The branch file: header, the three items with their rounded amounts, the trailer.
    const QStringList fajlok = QDir(m_dir.path()).entryList(QDir::Files);
    ASSERT_EQ(fajlok, QStringList{str("M1234567.101")});
    const QByteArray fajl = readAll(m_dir.filePath(fajlok[0]));
    EXPECT_EQ(fajl, readAll(QStringLiteral(KALVORA_TEST_DATA_DIR "/golden/M1234567.101")));
    EXPECT_EQ(otpFiokTetelek(fajl),
              (QStringList{str("U%1 20005").arg(a), str("U%1 15000").arg(b), str("U%1 10000").arg(c)}));

    // Confirmed: one transaction of three rows, every item paid, nothing held.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PugyTranzakcio")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT Tetelszam FROM PugyTranzakcio")), 3);
    EXPECT_EQ(value(QStringLiteral("SELECT Utalas_Tipus FROM PugyTranzakcio")).toString(), str("OTP fiók"));
    EXPECT_EQ(allapot(),
              (QStringList{str("%1 F F 20 005,00 - tr").arg(a), str("%1 F F 15 000,00 - tr").arg(b),
                           str("%1 F F 10 000,00 - tr").arg(c)}));

    // A second run of the same range finds nothing to pay.
    TfrmBasePugyUtalas *f = nyitEgyszeruUtalas(*w, str("OTP fiók"));
    ASSERT_NE(f, nullptr);
    lekerdezMinden(f);
    EXPECT_EQ(f->quMaster->recordCount(), 0);
    EXPECT_FALSE(f->btnAdatkuldes->isEnabled());
    closeChildren(*w);
}

// The work of one payments program: logs in to the database named, runs the OTP branch run with
// its day's serial, after marking itself ready in the meeting folder and waiting for the others.
TEST(KifizetesFolyamatWorker, PaysFromTheMainWindow)
{
    const QStringList work = qEnvironmentVariable(WorkerVariable).split(QLatin1Char('\n'));
    if (work.size() != 4)
        GTEST_SKIP() << "a worker of KifizetesFolyamatTest";
    const int napi = work.at(1).toInt();
    const QDir talalkozo(work.at(2));
    const int programok = work.at(3).toInt();

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray beallitasok = qgetenv(SettingsFolderVariable);
    const auto vissza = qScopeGuard([&] {
        if (beallitasok.isNull())
            qunsetenv(SettingsFolderVariable);
        else
            qputenv(SettingsFolderVariable, beallitasok);
        SetMainProgramFolder(QString());
    });
    qputenv(SettingsFolderVariable, dir.filePath(QStringLiteral("settings")).toUtf8());
    fillProgramIdentity(*findProgramConstants(QStringLiteral("drumont")));
    const QString program = dir.filePath(QStringLiteral("program"));
    ASSERT_TRUE(QDir().mkpath(program));
    {
        QFile ini(QDir(program).filePath(QStringLiteral("config.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("DB=1.61\r\nUPDATE=\r\n");
    }
    SetMainProgramFolder(program);
    writeProgramConnection(work.at(0));
    new TDataModule1(qApp);
    ASSERT_NO_THROW(DataModule1->Connect());
    // The start takes the program's session token before the main window.
    QSqlDatabase c = DataModule1->adbOmnira();
    ASSERT_NO_THROW(startSession(c));
    registerAdministrationRoutines();
    registerGyvszocRoutines();
    kifizetesiNap();
    SetMainProgramArguments({QStringLiteral("drumont"), QStringLiteral("/U") + admintest::AdminName,
                             QStringLiteral("/P") + admintest::AdminPassword});
    {
        FormPtr<TfrmMainDrumont> w(CreateForm<TfrmMainDrumont>(nullptr, drumontActionTable()));
        ASSERT_FALSE(w->Terminated());
        w->ShowMainWindow();
        QApplication::setActiveWindow(w.get());
        ASSERT_EVENTUALLY_TRUE(w->mTorzsadat->menuAction()->isEnabled());
        const auto kesz = [&] {
            QFile jel(talalkozo.filePath(QStringLiteral("kesz%1").arg(napi)));
            if (!jel.open(QIODevice::WriteOnly))
                return false;
            jel.close();
            return testwait::until([&] { return talalkozo.entryList(QDir::Files).size() == programok; });
        };
        QStringList uzenetek;
        const int listazott = otpFiokFuttatas(*w, napi, kesz, uzenetek);
        EXPECT_GT(listazott, 0);
        // Each program either paid what it claimed or was told the rows went to another run.
        ASSERT_FALSE(uzenetek.isEmpty());
        EXPECT_TRUE(uzenetek.last() == QStringLiteral("Az utalás befejeződött")
                    || uzenetek.last().endsWith(QStringLiteral("másik utalásban van vagy már kifizették; kimaradnak.")))
            << uzenetek.join(QLatin1Char('|')).toStdString();
    }
    TFrameUtalasLevalogatas::Ma = {};
    currentSessionToken().release(c);
    currentSessionToken() = SessionToken();
    delete DataModule1;
}

TEST_P(KifizetesFolyamatTest, TwoProgramsRunningTheSameRangePayEveryItemOnce)
{
    if (GetParam() != TestDatabase::Engine::PostgreSQL)
        GTEST_SKIP() << "two programs on one database: PostgreSQL";
    constexpr int ellatottak = 40;
    QMap<QString, qint64> vart;
    for (int i = 0; i < ellatottak; ++i) {
        const qint64 osszeg = 10000 + 250 * i;
        const int u = ellatott(str("Ellátott %1").arg(i, 2, 10, QLatin1Char('0')),
                               str("11773001-%1").arg(i + 10, 8, 10, QLatin1Char('0')), str("%1.").arg(i + 1), osszeg);
        vart.insert(QString::number(u), osszeg);
    }
    {
        auto w = create();
        ASSERT_FALSE(w->Terminated());
        show(*w);
        generalas(*w);
    }
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PugyPenzugyBontas WHERE Fizetve = 'N'")), ellatottak);

    QTemporaryDir talalkozo;
    ASSERT_TRUE(talalkozo.isValid());
    constexpr int programok = 2;
    std::vector<std::unique_ptr<QProcess>> futok;
    for (int i = 1; i <= programok; ++i) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
        env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
        env.insert(
            QString::fromLatin1(WorkerVariable),
            QStringList{db->connectionString(), QString::number(i), talalkozo.path(), QString::number(programok)}.join(
                QLatin1Char('\n')));
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=KifizetesFolyamatWorker.*")});
        futok.push_back(std::move(p));
    }
    for (auto &p : futok) {
        ASSERT_TRUE(p->waitForFinished(testwait::GuardMs));
        const QByteArray out = p->readAll();
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0) << out.toStdString();
        EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
    }

    // Every split row paid once, by one of the programs' transactions; nothing held.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PugyPenzugy WHERE Fizetve = 'F'")), ellatottak);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PugyPenzugyBontas WHERE Fizetve = 'F' AND TranzakcioID IS "
                                   "NOT NULL AND ProcessID IS NULL")),
              ellatottak);
    const int tranzakciok = count(QStringLiteral("SELECT COUNT(*) FROM PugyTranzakcio"));
    EXPECT_GE(tranzakciok, 1);
    EXPECT_LE(tranzakciok, programok);
    EXPECT_EQ(count(QStringLiteral("SELECT SUM(Tetelszam) FROM PugyTranzakcio")), ellatottak);

    // The files together hold each item once, with its amount; a program that paid nothing
    // wrote nothing.
    QStringList rekordok;
    const QStringList fajlok = QDir(m_dir.path()).entryList(QDir::Files);
    EXPECT_EQ(fajlok.size(), tranzakciok) << fajlok.join(QLatin1Char(' ')).toStdString();
    for (const QString &nev : fajlok)
        rekordok << otpFiokTetelek(readAll(m_dir.filePath(nev)));
    rekordok.sort();
    QStringList elvart;
    for (auto it = vart.cbegin(); it != vart.cend(); ++it)
        elvart << QLatin1Char('U') + it.key() + QLatin1Char(' ') + QString::number(it.value());
    elvart.sort();
    EXPECT_EQ(rekordok, elvart);
}

KALVORA_DB_TEST_SUITE(KifizetesFolyamatTest);
