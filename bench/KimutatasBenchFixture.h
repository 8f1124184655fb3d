#pragma once
// The registry listings' benchmark year: a unit, a book with a band and
// KALVORA_BENCH_KIMUTATAS_CASES cases (40,000 by default) of the year with 150,000 documents at
// that default (four to three cases in four, three to the fourth).

#include "bench/BenchTable.h"
#include "database/Schema.h"

namespace kimutatasfixture {

constexpr int Ev = 2025;

inline int caseCount()
{
    return benchEnvCount("KALVORA_BENCH_KIMUTATAS_CASES", 40000);
}

// The schema, a unit, a book with a band and the year's cases and documents.
inline bool prepare(QSqlDatabase &db, QString *error)
{
    if (!Schema::update(db, error))
        return false;
    const int n = caseCount();
    const Dialect &d = Dialect::of(db);
    d.setChangeLogging(db, false);
    const bool ok = runBenchSteps(
        db,
        {QStringLiteral("DELETE FROM IkTAlszamkimutatas"), QStringLiteral("DELETE FROM IkTfoszamkimutatas"),
         QStringLiteral("DELETE FROM Iktkapjak"), QStringLiteral("DELETE FROM IktAlszam"),
         QStringLiteral("DELETE FROM IktFoszam"),
         QStringLiteral("INSERT INTO IktSzervEgyseg (SzervNev) SELECT 'Mérés' WHERE NOT EXISTS "
                        "(SELECT 1 FROM IktSzervEgyseg WHERE SzervNev = 'Mérés')"),
         QStringLiteral("INSERT INTO IratIranya (Megnevezes) SELECT 'Bejövő' WHERE NOT EXISTS "
                        "(SELECT 1 FROM IratIranya)"),
         QStringLiteral("INSERT INTO IktElintezesiIdo (Megnevezes, NapokSzama, Munkanapokszama, Egyedi, "
                        "Alapertelmezett) SELECT '30 nap', 30, 0, 0, 0 WHERE NOT EXISTS "
                        "(SELECT 1 FROM IktElintezesiIdo)"),
         QStringLiteral("INSERT INTO IktIktatoKonyv (IKKod, IKNev, IKEv, SzervID) SELECT 'K', 'Kimutatás mérés', %1, "
                        "(SELECT MAX(SzervID) FROM IktSzervEgyseg) WHERE NOT EXISTS (SELECT 1 FROM IktIktatoKonyv "
                        "WHERE IKNev = 'Kimutatás mérés')")
             .arg(Ev),
         QStringLiteral("INSERT INTO IktSavok (SavMegnev, SavIktatoKonyv, SavAlsohatar, SavKovetkezo, SzervEgysegID) "
                        "SELECT 'Sáv', K.IktatoKonyvID, 1, 1, K.SzervID FROM IktIktatoKonyv K WHERE K.IKNev = "
                        "'Kimutatás mérés' AND NOT EXISTS (SELECT 1 FROM IktSavok S WHERE S.SavIktatoKonyv = "
                        "K.IktatoKonyvID)"),
         QStringLiteral("INSERT INTO IktFoszam (IFFoszam, IFEv, IFIktatoKonyvID, IFSavID, IFSzervEgysegID, IFTargy) "
                        "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < %1) "
                        "SELECT n, %2, B.SavIktatoKonyv, B.SavID, B.SzervEgysegID, 'Ügy' FROM s, IktSavok B JOIN "
                        "IktIktatoKonyv K ON K.IktatoKonyvID = B.SavIktatoKonyv WHERE K.IKNev = 'Kimutatás mérés'")
             .arg(n)
             .arg(Ev),
         QStringLiteral("INSERT INTO IktAlszam (IktAlszamID, IktFoszamID, IAAlszam, IATargy, IranyID, IAElintIdo) "
                        "WITH RECURSIVE a(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM a WHERE k < 4) "
                        "SELECT F.IktFoszamID * 4 + a.k, F.IktFoszamID, a.k, 'Irat', (SELECT MIN(ID) FROM IratIranya), "
                        "(SELECT MIN(ID) FROM IktElintezesiIdo) FROM IktFoszam F, a WHERE F.IFEv = %1 AND "
                        "(a.k < 4 OR F.IFFoszam % 4 <> 0)")
             .arg(Ev)},
        {QStringLiteral("IktFoszam"), QStringLiteral("IktAlszam")}, error);
    d.setChangeLogging(db, true);
    return ok;
}

} // namespace kimutatasfixture
