// The registry's statistics over a year of 40,000 cases, 150,000 documents and 30,000 "A" data
// sheets under 30 branches with 135 defined columns: our counting routine (per branch one
// statement for table I and one for both tables II, the results written in one transaction)
// against the same counts by hand, one grouped statement per column. On SQLite and, when
// KALVORA_TEST_PG is set, on PostgreSQL (in a database of its own).

#include "bench/BenchTable.h"
#include "common/model/base/DataModule.h"
#include "registry/model/statistics/IktStatisztikaService.h"

#include <QSqlQuery>
#include <benchmark/benchmark.h>

// Named: the benchmarks build as one unity file.
namespace iktstatisztika_bench {

// fill writes the cases, documents and data sheets together with the column definitions, and
// definiciok is the one source of those definitions. futas lets the service read them from the
// table and write its results, while kezzel turns the same list into SQL by itself. The list must
// therefore come out the same on each call, or the two sides would count different things. Both
// get their connection from prepare.
constexpr int kEv = 2026;
constexpr int kAgazatok = 30;
// Spread over the 30 branches by remainder, this gives each branch five items.
constexpr int kTetelek = 150;
constexpr int kUgyek = 40000;
constexpr int kIratok = 150000;
// Sheet n belongs to document n * 5, so 30,000 sheets reach exactly to document 150,000. More
// sheets, or fewer documents, would point past the last document.
constexpr int kAdatlapok = 30000;

// Also the key by which later statements find the book, its number band and its cases. It is put
// between quotes in the SQL as it stands, so it can't contain an apostrophe.
const QString KonyvNev = QStringLiteral("Statisztikai mérés");

// The column's stored condition and what it sums (empty: it counts).
struct Definicio {
    QString mezo;
    // An SQL condition over the alias adatlap; a statement that uses it has to join the data sheet
    // under that name.
    QString szuro;
    // The name of a data sheet column, without its alias.
    QString osszeg;
    // 1 for the columns of table 2 and 2 for those of table 3; kezzel uses it to choose the kind
    // of procedure.
    int jellege;
};

QList<Definicio> definiciok()
{
    QList<Definicio> out;
    // Runs on across both tables, so the conditions don't start again with the second one.
    int i = 0;
    for (int tabla : {2, 3})
        for (const IktStatOszlop &o : IktStatOszlopok(tabla)) {
            Definicio d;
            d.mezo = o.nev;
            d.jellege = tabla == 2 ? 1 : 2;
            // The values stay in the ranges fill gives the sheets, 1 to 5 and 1 to 4, so each
            // condition finds rows. For i = 7 it is ALDontessora = 3 and ALUgyintIdotartamA <> 4,
            // which holds for 4,500 of the 30,000 sheets before they are split by kind of
            // procedure.
            d.szuro = QStringLiteral("adatlap.ALDontessora = %1 AND adatlap.ALUgyintIdotartamA <> %2")
                          .arg(1 + i % 5)
                          .arg(1 + i % 4);
            // Decimal columns sum hours, and of the others those with i divisible by 10 sum the
            // days overdue column; the rest keep an empty name and count.
            if (o.tizedes)
                d.osszeg = QStringLiteral("MunkaOrak");
            else if (i % 10 == 0)
                d.osszeg = QStringLiteral("ALHataridotullepes");
            out << d;
            ++i;
        }
    return out;
}

bool fill(QSqlDatabase &db, QString *error)
{
    if (!benchSchema(db, 12, error))
        return false;
    // The number of definitions is checked too, so data stored for another set of columns isn't
    // taken as complete.
    if (benchTableHolds(db, QStringLiteral("IktAlszam"), kIratok)
        && benchTableHolds(db, QStringLiteral("IKtStatisztikamezok"), int(definiciok().size())))
        return true;
    const Dialect &d = Dialect::of(db);
    QSqlQuery q(db);
    // One transaction around all the inserts: a failed step leaves nothing behind that a later run
    // could meet half filled.
    db.transaction();
    // Runs one step and passes on its success; a failure leaves its message in error. Without
    // binds the text is executed directly, otherwise it is prepared and the values go to the "?"
    // marks in order.
    const auto lepes = [&](const QString &sql, const QVariantList &binds = {}) {
        if (binds.isEmpty())
            return benchExec(q, sql, error);
        q.prepare(sql);
        for (const QVariant &b : binds)
            q.addBindValue(b);
        return benchExec(q, error);
    };
    // The && chain stops at the first failing step, so the later ones can't run on missing rows or
    // replace its message.
    bool ok = lepes(QStringLiteral("INSERT INTO IktSzervEgyseg (SzervNev) VALUES ('Statisztikai mérés')"))
        && lepes(QStringLiteral("INSERT INTO IratIranya (Megnevezes) SELECT 'Mérés' WHERE NOT EXISTS (SELECT 1 FROM "
                                "IratIranya)"))
        && lepes(QStringLiteral("INSERT INTO IktElintezesiIdo (Megnevezes, NapokSzama) VALUES ('Mérési nap', 30)"))
        && lepes(QStringLiteral("INSERT INTO IktAgazatCsoport (ACBetu, ACNev, ACSajat, Ev, Aktiv) VALUES ('M', "
                                "'Mérési csoport', 0, ?, 1)"),
                 {kEv});
    // Adds the kinds '1' and '2' only where no active row has the code yet. The later lookups use
    // the same test, Kod with Aktiv = 1, and take the lowest ID.
    for (const char *kod : {"1", "2"})
        ok = ok
            && lepes(QStringLiteral("INSERT INTO IktEljarasJellege (Kod, MEGNEVEZES, Aktiv) SELECT ?, ?, 1 WHERE NOT "
                                    "EXISTS (SELECT 1 FROM IktEljarasJellege WHERE Kod = ? AND Aktiv = 1)"),
                     {QString::fromLatin1(kod), QStringLiteral("Mérési jelleg ") + QString::fromLatin1(kod),
                      QString::fromLatin1(kod)});
    // Fifteen letters with two numbers give 30 different signs, A1 to O2; n = 16 becomes B2. They
    // have to differ, because kezzel groups by this text and would merge branches that share it.
    for (int n = 0; n < kAgazatok && ok; ++n)
        ok = lepes(QStringLiteral("INSERT INTO IktAgazatok (AgazatCsoportID, AGbetu, AGSzam, AGAgazat, AGNev, AGSajat, "
                                  "Aktiv, ev) VALUES ((SELECT MAX(AgazatCsoportID) FROM IktAgazatCsoport), ?, ?, ?, ?, "
                                  "0, 1, ?)"),
                   {QString(QChar(u'A' + n % 15)), 1 + n / 15, QString(QChar(u'A' + n % 15)) + QString::number(1 + n / 15),
                    QStringLiteral("Mérési ágazat %1").arg(n), kEv});
    // Only text at this point: the database evaluates it when the documents are inserted, after
    // the cases exist. Document n goes to this id plus (n - 1) % 40,000, so document 40,001 is the
    // second one of the first case. The first 30,000 cases get four documents and the others
    // three, provided the case ids have no gaps.
    const QString ugyEleje = QStringLiteral("(SELECT MIN(IktFoszamID) FROM IktFoszam F0 JOIN IktIktatoKonyv K0 ON "
                                            "K0.IktatoKonyvID = F0.IFIktatoKonyvID WHERE K0.IKNev = '%1')")
                                 .arg(KonyvNev);
    // Each step looks up rows of the ones before it: items need branches, the band needs the book,
    // the cases need band and items. Even case numbers get kind '1' and odd ones kind '2', 20,000
    // each. The remainder sign is followed by a space, since QString::arg would read %2 as a place
    // marker.
    QStringList lepesek{
        benchSequence(kTetelek)
            + QStringLiteral("INSERT INTO IktIrattariJel (Kod, Ugykorszam, Megnevezes, ev, IktAgazatID) SELECT 'S' || "
                             "CAST(n AS VARCHAR(5)), CAST(n AS VARCHAR(5)), 'Mérési tétel', %1, (SELECT MIN(IktAgazatID) "
                             "FROM IktAgazatok WHERE ev = %1) + n % %2 FROM s")
                  .arg(kEv)
                  .arg(kAgazatok),
        QStringLiteral("INSERT INTO IktIktatoKonyv (IKKod, IKNev, IKEv, SzervID, IKGyujtoFelsoHatar) VALUES ('SM', "
                       "'%1', %2, (SELECT MAX(SzervID) FROM IktSzervEgyseg), 0)")
            .arg(KonyvNev)
            .arg(kEv),
        QStringLiteral("INSERT INTO IktSavok (SavMegnev, SavIktatoKonyv, SavAlsohatar, SavKovetkezo, SzervEgysegID) "
                       "SELECT 'Sáv', K.IktatoKonyvID, 1, 1, K.SzervID FROM IktIktatoKonyv K WHERE K.IKNev = '%1'")
            .arg(KonyvNev),
        benchSequence(kUgyek)
            + QStringLiteral("INSERT INTO IktFoszam (IFFoszam, IFEv, IFIktatoKonyvID, IFSavID, IFSzervEgysegID, IFTargy, "
                             "IFIrattariJel, IFAgazatID, IFEljarasJellege) SELECT n, %1, B.SavIktatoKonyv, B.SavID, "
                             "B.SzervEgysegID, 'Mérési ügy', (SELECT MIN(ID) FROM IktIrattariJel WHERE ev = %1) + n % %2, "
                             "(SELECT MIN(IktAgazatID) FROM IktAgazatok WHERE ev = %1) + n % %3, CASE WHEN n % 2 = 0 "
                             "THEN (SELECT MIN(ID) FROM IktEljarasJellege WHERE Kod = '1' AND Aktiv = 1) ELSE (SELECT "
                             "MIN(ID) FROM IktEljarasJellege WHERE Kod = '2' AND Aktiv = 1) END FROM s, IktSavok B JOIN "
                             "IktIktatoKonyv K ON K.IktatoKonyvID = B.SavIktatoKonyv WHERE K.IKNev = '%4'")
                  .arg(kEv)
                  .arg(kTetelek)
                  .arg(kAgazatok)
                  .arg(KonyvNev),
    };
    // Each document on the 15th of a month; the first kUgyek are the cases' first documents.
    for (int honap = 1; honap <= 12; ++honap)
        lepesek << benchSequence(kIratok)
                + QStringLiteral("INSERT INTO IktAlszam (IktAlszamID, IktFoszamID, IAAlszam, IATargy, IranyID, IAElintIdo, "
                                 "IAUgyiratDatuma) SELECT n, %1 + (n - 1) % %2, (n - 1) / %2 + 1, 'Mérési irat', (SELECT "
                                 "MIN(ID) FROM IratIranya), (SELECT MAX(ID) FROM IktElintezesiIdo), %3 FROM s WHERE n % "
                                 "12 = %4")
                      .arg(ugyEleje)
                      .arg(kUgyek)
                      .arg(benchLiteral(d.dateToSql(QDate(kEv, honap, 15))))
                      .arg(honap % 12);
    // The document ids were set to n by the statements above, which is why n * 5 can be written
    // here without a lookup.
    lepesek << benchSequence(kAdatlapok)
            + QStringLiteral("INSERT INTO IktAdatlap (IktAlszamID, ALTipus, ALDontessora, ALUgyintIdotartamA, MunkaOrak, "
                             "ALHataridotullepes) SELECT n * 5, 'A', 1 + n % 5, 1 + n % 4, n % 7, n % 3 FROM s");
    for (const QString &sql : lepesek)
        ok = ok && lepes(sql);
    // The same list that kezzel works from, stored for the year kEv; an empty Keplet goes in for
    // the columns that count.
    for (const Definicio &def : definiciok())
        ok = ok
            && lepes(QStringLiteral("INSERT INTO IKtStatisztikamezok (ev, Field_name, DisplayLabel, szuro, Keplet) VALUES "
                                    "(?, ?, ?, ?, ?)"),
                     {kEv, def.mezo, def.mezo, def.szuro, def.osszeg});
    if (!ok) {
        db.rollback();
        return false;
    }
    db.commit();
    analyzeBenchTables(db, {QStringLiteral("IktFoszam"), QStringLiteral("IktAlszam"), QStringLiteral("IktAdatlap"),
                            QStringLiteral("IktIrattariJel"), QStringLiteral("IktAgazatok")});
    return true;
}

bool prepare(const BenchEngine &given, QString *error)
{
    return openOwnBenchDatabase(given, QStringLiteral("kalvora_bench_iktstatisztika"), fill, TDataModule1::adbOmniraName,
                                error);
}

void futas(benchmark::State &state, const BenchEngine &engine)
{
    if (!prepareOrSkip(state, engine, prepare))
        return;
    QSqlDatabase db = TDataModule1::programConnection();
    for (auto _ : state) {
        // The routine can fail in two ways, by a result other than 0 or by a DatasetError, and
        // both are reported as an error of the benchmark.
        try {
            if (IktStatisztikakeszitoFeleves(db, {kEv, 0, 0, 1, 12}) != 0)
                state.SkipWithError("the routine failed");
        } catch (const DatasetError &e) {
            state.SkipWithError(e.message().toStdString().c_str());
            return;
        }
    }
    state.counters["cells"] = double(benchScalar(db, QStringLiteral("SELECT COUNT(*) FROM IktStatAllamigazgatasi2008"))
                                     * (2 + int(definiciok().size())));
}

// The same counts by hand: one grouped statement per column of table I and per definition.
void kezzel(benchmark::State &state, const BenchEngine &engine)
{
    if (!prepareOrSkip(state, engine, prepare))
        return;
    QSqlDatabase db = TDataModule1::programConnection();
    // True for the first active document of a case: no other active one has a lower number. Of
    // documents 1 to 4 only number 1 passes.
    const QString elso = QStringLiteral("NOT EXISTS (SELECT 1 FROM IktAlszam B WHERE B.IktFoszamID = A.IktFoszamID AND "
                                        "B.Aktiv = 1 AND B.IAAlszam < A.IAAlszam)");
    // The %1 stays open and is filled three times below: first documents, later documents, and
    // cases without a main number. fill numbers each case, so its data gives the third statement
    // no rows.
    const QString tablaI = QStringLiteral("SELECT F.IFAgazatID, COUNT(*) FROM IktFoszam F JOIN IktAlszam A ON "
                                          "A.IktFoszamID = F.IktFoszamID WHERE F.IFEv = ? AND F.Aktiv = 1 AND A.Aktiv = 1 "
                                          "AND %1 GROUP BY F.IFAgazatID");
    QStringList sqls{tablaI.arg(QStringLiteral("F.IFFoszam IS NOT NULL AND ") + elso),
                     tablaI.arg(QStringLiteral("F.IFFoszam IS NOT NULL AND NOT ") + elso),
                     tablaI.arg(QStringLiteral("F.IFFoszam IS NULL"))};
    // Runs parallel to sqls: entry i holds the values of statement i, so whatever is added to one
    // list has to be added to the other.
    QList<QVariantList> binds{{kEv}, {kEv}, {kEv}};
    // Both ids are looked up before the loop and stay out of the measured time.
    const QVariant j1 = benchScalar(db, QStringLiteral("SELECT MIN(ID) FROM IktEljarasJellege WHERE Kod = '1' AND Aktiv = 1"));
    const QVariant j2 = benchScalar(db, QStringLiteral("SELECT MIN(ID) FROM IktEljarasJellege WHERE Kod = '2' AND Aktiv = 1"));
    for (const Definicio &def : definiciok()) {
        sqls << QStringLiteral("SELECT agazatok.AGAgazat, %1 FROM IktAlszam A JOIN IktFoszam F ON F.IktFoszamID = "
                               "A.IktFoszamID LEFT JOIN IktAdatlap adatlap ON adatlap.IktAlszamID = A.IktAlszamID JOIN "
                               "IktIrattariJel Irattarijel ON Irattarijel.ID = F.IFIrattariJel JOIN IktAgazatok agazatok "
                               "ON agazatok.IktAgazatID = Irattarijel.IktAgazatID WHERE A.Aktiv = 1 AND "
                               "COALESCE(adatlap.ALTipus, 'A') = 'A' AND F.IFEv = ? AND F.IFEljarasJellege = ? AND (%2) "
                               "GROUP BY agazatok.AGAgazat")
                    .arg(def.osszeg.isEmpty() ? QStringLiteral("COUNT(*)") : QStringLiteral("SUM(adatlap.") + def.osszeg
                                                                                  + QLatin1Char(')'),
                         def.szuro);
        binds << QVariantList{kEv, def.jellege == 1 ? j1 : j2};
    }
    qint64 sorok = 0;
    for (auto _ : state) {
        sorok = 0;
        // Each statement gives one row per branch that has a match, so the sum counts result rows
        // and not documents.
        for (qsizetype i = 0; i < sqls.size(); ++i)
            sorok += readBenchRows(bareQuery(db, sqls[i], binds[i]));
    }
    state.counters["rows"] = double(sorok);
}

const bool registered = registerOnBenchEngines(QStringLiteral("bench_iktstatisztika"),
                                               QStringLiteral("kalvora_bench_iktstatisztika.db"), "IktStatisztika",
                                               benchmark::kMillisecond, 2, futas, kezzel);

} // namespace iktstatisztika_bench
