// Eight workstations register at once through the service, each on a connection of its own:
// cases with two documents each, give-backs of fresh cases among them, and edits that link a
// case to its predecessor and push the retention dates. Every band number is used once and
// without gaps, every case's documents run 1..n, and no call fails unreported.

#include "IktatasTestSupport.h"

#include "platform/data/ConnectionString.h"

#include <QMutex>
#include <atomic>
#include <thread>
#include <vector>

class IktatasMunkaallomasokTest : public IktatasDbTest { };

namespace {

constexpr int Munkaallomasok = 8;
constexpr int Korok = 6;

struct Munka {
    QString connectionString;
    qint64 sav = 0;
    QVariantMap ugy;
    QVariantMap irat;
    std::atomic<int> hibak{0};
    std::atomic<int> visszaadva{0};
    std::atomic<int> elutasitva{0};
    QStringList uzenetek; // the first failures, for the report
    QMutex zar;

    void hiba(const IktatasEredmeny &e)
    {
        ++hibak;
        QMutexLocker l(&zar);
        if (uzenetek.size() < 5)
            uzenetek << e.uzenet;
    }
};

void munkaallomas(Munka &m, int sorszam)
{
    const QString nev = QStringLiteral("iktatas_munkaallomas_%1").arg(sorszam);
    {
        QString error;
        if (!ConnectionString::parse(m.connectionString).open(nev, &error)) {
            IktatasEredmeny e;
            e.uzenet = error;
            m.hiba(e);
            return;
        }
        const IktatasService s(QSqlDatabase::database(nev, false), QStringLiteral("Főszámos iktatás"), -1000,
                               programIdentity().ProgramType);
        FoszamMentes uj;
        uj.ev = 2026;
        uj.savID = m.sav;
        uj.mezok = m.ugy;
        qint64 elozo = 0;
        for (int kor = 0; kor < Korok; ++kor) {
            const IktatasEredmeny ugy = s.mentFoszam(uj);
            if (!ugy.ok) {
                m.hiba(ugy);
                continue;
            }
            for (int i = 0; i < 2; ++i) {
                AlszamMentes a;
                a.foszamID = ugy.id;
                a.mezok = m.irat;
                const IktatasEredmeny dok = s.mentAlszam(a);
                if (!dok.ok)
                    m.hiba(dok);
            }
            // A fresh case given back: taken back while it is the band's last number.
            if ((kor + sorszam) % 3 == 0) {
                const IktatasEredmeny friss = s.mentFoszam(uj);
                if (!friss.ok) {
                    m.hiba(friss);
                } else {
                    const IktatasEredmeny v = s.visszaadFoszam(2026, m.sav, friss.szam);
                    if (v.ok)
                        ++m.visszaadva;
                    else if (v.uzenet == QStringLiteral("Hiba! Nem sikerült visszagörgetni a főszámot!"))
                        ++m.elutasitva;
                    else
                        m.hiba(v);
                }
            }
            // The previous case becomes this one's predecessor; this one goes to the archive.
            if (elozo != 0) {
                FoszamMentes link;
                link.id = elozo;
                link.mezok = {{QStringLiteral("IFUtoirat"), QStringLiteral("utóirat")},
                              {QStringLiteral("IFUtoiratID"), ugy.id}};
                FoszamMentes archiv;
                archiv.id = ugy.id;
                archiv.mezok = {{QStringLiteral("IFirataridatum"), QDate(2025, 1, 2)}};
                for (const FoszamMentes &f : {link, archiv}) {
                    const IktatasEredmeny e = s.mentFoszam(f);
                    if (!e.ok)
                        m.hiba(e);
                }
            }
            elozo = ugy.id;
        }
        QSqlDatabase::database(nev, false).close();
    }
    QSqlDatabase::removeDatabase(nev);
}

} // namespace

TEST_P(IktatasMunkaallomasokTest, EveryNumberOnceWithoutGapsAndEveryCasesDocumentsFromOne)
{
    runTestSql(conn, str("UPDATE IktSavok SET SavKellFelsohatar = 0, SavFelsohatar = NULL WHERE SavID = ?"), {sav});
    Munka m;
    m.connectionString = db->connectionString();
    m.sav = sav;
    m.ugy = ujUgy();
    m.irat = irat(0).mezok;
    std::vector<std::thread> szalak;
    for (int i = 0; i < Munkaallomasok; ++i)
        szalak.emplace_back([&m, i] { munkaallomas(m, i); });
    for (std::thread &t : szalak)
        t.join();

    EXPECT_EQ(m.hibak.load(), 0) << m.uzenetek.join(QLatin1Char('\n')).toStdString();
    // Every give-back was answered (taken back, or refused while a later number stood); a fresh
    // case refused stays, without documents.
    int probak = 0;
    for (int i = 0; i < Munkaallomasok; ++i)
        for (int kor = 0; kor < Korok; ++kor)
            probak += (kor + i) % 3 == 0 ? 1 : 0;
    EXPECT_EQ(m.visszaadva + m.elutasitva, probak);
    EXPECT_EQ(
        one(str("SELECT COUNT(*) FROM IktFoszam WHERE IktFoszamID NOT IN (SELECT IktFoszamID FROM IktAlszam)")).toInt(),
        m.elutasitva.load());
    // The band's numbers: 251 .. next - 1, each once.
    const qint64 kovetkezoSzam = kovetkezo();
    EXPECT_EQ(one(str("SELECT COUNT(DISTINCT IFFoszam) FROM IktFoszam WHERE IFSavID = ?"), {sav}).toLongLong(),
              kovetkezoSzam - 251);
    EXPECT_EQ(one(str("SELECT MIN(IFFoszam) FROM IktFoszam WHERE IFSavID = ?"), {sav}).toInt(), 251);
    EXPECT_EQ(one(str("SELECT MAX(IFFoszam) FROM IktFoszam WHERE IFSavID = ?"), {sav}).toLongLong(), kovetkezoSzam - 1);
    EXPECT_EQ(
        one(str("SELECT COUNT(*) FROM IktFoszam WHERE IktFoszamID IN (SELECT IktFoszamID FROM IktAlszam)")).toInt(),
        Munkaallomasok * Korok);
    // Each case's documents are 1 and 2.
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM (SELECT IktFoszamID FROM IktAlszam GROUP BY IktFoszamID "
                      "HAVING MIN(IAAlszam) <> 1 OR MAX(IAAlszam) <> 2 OR COUNT(*) <> 2) x"))
                  .toInt(),
              0);
    // The pushes: every predecessor and every document of an archived case carry its dates.
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktFoszam WHERE IFUtoiratID > 0 AND IFLevertardatuma IS NULL")).toInt(), 0);
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktFoszam WHERE IFUtoiratID > 0")).toInt(), Munkaallomasok * (Korok - 1));
    EXPECT_EQ(one(str("SELECT COUNT(*) FROM IktAlszam A JOIN IktFoszam F ON F.IktFoszamID = A.IktFoszamID "
                      "WHERE F.IFirataridatum IS NOT NULL AND A.IAirataridatum IS NULL"))
                  .toInt(),
              0);
}

KALVORA_DB_TEST_SUITE(IktatasMunkaallomasokTest);
