// Two workstations issue invoices of one supplier at once: two processes, each with the invoice
// editor worked by keys and clicks (worker/InvoiceWorker.cpp), on the same database. Every invoice
// finishes, and the serials of the year are unique and without gaps, on both engines.

#include "tests/common/administration/AdminTestSupport.h"

#include "common/model/base/ProgramIdentity.h"
#include "invoicing/model/settings/SzlaBeallitasok.h"
#include "platform/settings/SettingsKey.h"
#include "tests/support/TestWait.h"

#include <QDir>
#include <QProcess>
#include <memory>
#include <vector>

using namespace admintest;

// Seeds one supplier, one buyer, a unit and a VAT rate, starts separate worker processes that
// issue invoices against the same database, and checks the tables once they have ended. SetUp has
// to be complete before a worker starts, because the workers take the connection from the settings
// written there and find the buyer and the rate by ids on their command line. The test process
// issues nothing itself: it judges the run by each worker's exit code, its printed count of
// failures and the rows left behind.
class TwoWorkstationsTest : public AdministratorDbTest {
protected:
    static constexpr int Vevo = 9;
    static constexpr int Szallito = 3;

    void SetUp() override
    {
        AdministratorDbTest::SetUp();
        // A skip or fatal failure in the base set-up only returns from that call, so it is checked
        // here before db is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        fillProgramIdentity(*findProgramConstants(QStringLiteral("billaro")));
        // The workers read the connection and the dates from the program's settings.
        writeProgramConnection(db->connectionString());
        SettingsKey r = SettingsKey::program(programRegistryKeyName());
        // Both dates lie in 2026, the year of the counter row below and of the day the worker sets
        // for itself.
        r.writeDate(ProgramSettingsSection, SzlaBeallitasok::KeltDatuma, QDate(2026, 5, 20));
        r.writeDate(ProgramSettingsSection, SzlaBeallitasok::TeljesitesDatuma, QDate(2026, 5, 20));
        // Other processes cannot see values held only in this one's memory, so they are written
        // out before any worker starts.
        r.sync();

        exec(QStringLiteral("INSERT INTO CimTelepules (IrSzam, TelepulesNev) VALUES ('8000', 'Erdőfalva')"));
        const QVariant telepules = value(QStringLiteral("SELECT MAX(TelepulesID) FROM CimTelepules"));
        exec(QStringLiteral("INSERT INTO SzlaSzallito (SzallitoID, SzallitoNev, SzallitoTelepulesID, SzallitoAdoszam, "
                            "SzallitoSzamlaszam, SzallitoBank, FizetesiHatarido, FizetesiModID, Peldanyszam) VALUES "
                            "(?, 'Városgondnokság', ?, '12345678-1-02', '11773016-11111111', 'OTP', 15, 2, 1)"),
             {Szallito, telepules});
        // The counter starts at 1 with the prefix VG, so the first invoice expected is
        // VG-0001/2026.
        exec(QStringLiteral("INSERT INTO SzlaSzallitoSzamlaszam (SzallitoID, Ev, KovetkezoSzamlaSzam, Elotag) "
                            "VALUES (?, 2026, 1, 'VG')"),
             {Szallito});
        exec(QStringLiteral("INSERT INTO JogiSzemely (JogiSzemelyID, Nev, Adoszam) VALUES (?, 'Erdei Kft.', "
                            "'87654321-2-02')"),
             {Vevo});
        exec(QStringLiteral("INSERT INTO JSzTelephely (JogiSzemelyID, TelephelyNev, TelepulesID, Hazszam, Elsodleges) "
                            "VALUES (?, 'Székhely', ?, '9', 1)"),
             {Vevo, telepules});
        // The worker picks the unit by this very text, "db".
        exec(QStringLiteral("INSERT INTO MennyisegiEgyseg (MEgyseg, MEgysegNev, Aktiv) VALUES ('db', 'darab', 1)"));
        exec(QStringLiteral("INSERT INTO AfaKulcs (Megnevezes, Kulcs, Aktiv) VALUES ('Általános', 27, 1)"));
        // The database gives the rate its id, so it is read back by name; the worker chooses the
        // rate by this key.
        m_afa = value(QStringLiteral("SELECT AfaKulcsID FROM AfaKulcs WHERE Megnevezes = 'Általános'")).toInt();
    }

    int m_afa = 0;
};

TEST_P(TwoWorkstationsTest, TwoProcessesIssuingAtOnceGetUniqueGapFreeSerials)
{
    constexpr int PerWorker = 12;
    constexpr int Workers = 2;
    const QString start = path(QStringLiteral("start"));
    // The folder must exist first: each worker creates its .ready file in it and gives up if that
    // file cannot be opened.
    ASSERT_TRUE(QDir().mkpath(start));
    std::vector<std::unique_ptr<QProcess>> workers;
    // Both are started before either is waited for. A worker issues nothing until it counts as
    // many .ready files as there are workers, so waiting inside this loop would stall the first
    // one.
    for (int i = 0; i < Workers; ++i) {
        auto p = std::make_unique<QProcess>();
        // Error texts go straight to the test's own output, which leaves standard output holding
        // just the failure count.
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The order must match argv[1] to argv[6] in the worker's main, which ends with code 2 on
        // any other number of arguments.
        p->start(QStringLiteral(KALVORA_INVOICE_WORKER),
                 {QString::number(m_admin), QString::number(Vevo), QString::number(m_afa), QString::number(PerWorker), start,
                  QString::number(Workers)});
        workers.push_back(std::move(p));
    }
    for (auto &p : workers) {
        // Ended by the worker itself; the bound only keeps a hung worker from hanging the run.
        if (!p->waitForFinished(testwait::ProgramTimeoutMs)) {
            p->kill();
            p->waitForFinished();
            FAIL() << "a worker did not end";
        }
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0);
        // The exit code alone is not enough: a worker returns 0 even when some of its invoices
        // failed, and tells so only by this number.
        EXPECT_EQ(QString::fromLocal8Bit(p->readAllStandardOutput()).trimmed(), QStringLiteral("0"))
            << "the invoices a worker could not finish";
    }

    constexpr int All = Workers * PerWorker;
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM SzlaKimentSzamlaFej WHERE SzallitoID = ? AND SzamlaEv = 2026"),
                    {Szallito})
                  .toInt(),
              All);
    // With 24 rows, 24 distinct serials, a lowest of 1 and a highest of 24, the serials can only
    // be 1 to 24, without a gap or a duplicate.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(DISTINCT SzamlaSorszam) FROM SzlaKimentSzamlaFej")).toInt(), All);
    EXPECT_EQ(value(QStringLiteral("SELECT MIN(SzamlaSorszam) FROM SzlaKimentSzamlaFej")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT MAX(SzamlaSorszam) FROM SzlaKimentSzamlaFej")).toInt(), All);
    // Each number is its serial's, each invoice holds its one item, the counter stands after the last.
    for (int n = 1; n <= All; ++n) {
        SCOPED_TRACE(n);
        // The serial is padded to four digits: 7 gives VG-0007/2026.
        const QString szam = QStringLiteral("VG-%1/2026").arg(n, 4, 10, QLatin1Char('0'));
        EXPECT_EQ(value(QStringLiteral("SELECT Szamlaszam FROM SzlaKimentSzamlaFej WHERE SzamlaSorszam = ?"), {n})
                      .toString(),
                  szam);
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM SzlaKimentSzamlaTetel T JOIN SzlaKimentSzamlaFej F "
                                       "ON F.SzamlaID = T.SzamlaID WHERE F.SzamlaSorszam = ?"),
                        {n})
                      .toInt(),
                  1);
    }
    EXPECT_EQ(value(QStringLiteral("SELECT KovetkezoSzamlaSzam FROM SzlaSzallitoSzamlaszam WHERE SzallitoID = ? "
                                   "AND Ev = 2026"),
                    {Szallito})
                  .toInt(),
              All + 1);
    // Nothing is left in the working tables.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM SzlaSzamlaFej")).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM SzlaSzamlaTetel")).toInt(), 0);
}

KALVORA_DB_TEST_SUITE(TwoWorkstationsTest);
