// The grant window over 60,000 grants of 15,000 clients (modules 14 and 13, regular and one-off
// titles, a register row for every other grant) in the schema's own tables: the list opened as
// the window opens it (its statement through ListQuery, "Aktív ellátások" on, sorted by client
// name, the first 100 rows), then 200 moves through it (down and back), each reading the record's
// lookups (payment mode and computation mode of the title, the client's name, birth date, mother's
// name and address from the side lists) and the nursing page's cared-for person; against the same
// statements run by hand with their values bound on bare forward-only queries, the side lists
// held in hashes. On SQLite and, when KALVORA_TEST_PG is set, on PostgreSQL.

#include "bench/BenchTable.h"
#include "common/model/lists/ListQuery.h"
#include "database/Schema.h"
#include "welfare/model/grants/TamFelvService.h"
#include "platform/data/Dataset.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>

// Named: the benchmarks build as one unity file.
namespace tamfelv_bench {

constexpr int kFelvetelek = 60000;
constexpr int kUgyfelek = 15000;
constexpr int kListRows = 100;
// At most 2 * kListRows: barePath reads row 2 * kListRows - 1 - m on the way back, which is 0 for
// m = 199 and would turn negative from m = 200 on.
constexpr int kMoves = 200;

// The schema, and the clients, titles, grants and register rows unless they are there.
bool fillFelvetelek(QSqlDatabase &db, QString *error)
{
    if (!Schema::update(db, error))
        return false;
    const Dialect &d = Dialect::of(db);
    // When the grants are already there the fill ends here, so a change to the values generated
    // below does not reach a database filled before.
    if (benchTableHolds(db, QStringLiteral("EllFelvetel"), kFelvetelek))
        return true;
    QSqlQuery q(db);
    db.transaction();
    // Takes back the deletes and the inserts together, so a fill that stops halfway leaves the
    // earlier rows as they were.
    const auto fail = [&] {
        db.rollback();
        return false;
    };
    // The register rows go before the grants they point at, and the grants before the clients. The
    // lookup rows come last, in time for the scalar queries below that read their keys.
    for (const QString &sql :
         QStringList{QStringLiteral("DELETE FROM PTell"), QStringLiteral("DELETE FROM EllFelvetel"),
                     QStringLiteral("DELETE FROM EllKerelem")}
             + benchClientsEmptied() + benchGrantLookupRows())
        if (!benchExec(q, sql, error))
            return fail();
    const int dolgozo = benchOfficer(db);
    const int utalas = benchScalar(db, QStringLiteral("SELECT MIN(PugyUtalasTipusID) FROM PugyUtalasTipus"));
    const int mod = benchScalar(db, QStringLiteral("SELECT MIN(SzamolasModID) FROM EllSzamolasMod"));
    // Titles: regular and one-off of four kinds.
    static const int formak[] = {2223, 2104, 2103, 5033};
    // Filled in step with formak, "R" before "E" for each kind, so index t holds a title of kind
    // formak[t / 2], regular for even t and one-off for odd t. Index 3, for example, is the
    // one-off title of kind 2104.
    QList<int> jogcimek;
    QSqlQuery ins(db);
    ins.prepare(QStringLiteral("INSERT INTO EllJogcim (Jogcim, EllFormaID, SzamolasModID, Folyositas) VALUES (?, ?, ?, ?)"));
    for (int forma : formak)
        for (const char *mod1 : {"R", "E"}) {
            ins.addBindValue(QStringLiteral("Jogcím %1 %2").arg(forma).arg(QString::fromLatin1(mod1)));
            ins.addBindValue(forma);
            ins.addBindValue(mod);
            ins.addBindValue(QString::fromLatin1(mod1));
            if (!benchExec(ins, error))
                return fail();
            jogcimek << benchScalar(db, QStringLiteral("SELECT MAX(JogcimID) FROM EllJogcim"));
        }
    ins.prepare(QStringLiteral("INSERT INTO SzeUgyfel (UgyfelNev, szulido, anyjaneve, tajszam, aktiv) VALUES (?, ?, ?, ?, ?)"));
    for (int n = 1; n <= kUgyfelek; ++n) {
        ins.addBindValue(QStringLiteral("Ügyfél %1").arg(n, 5, 10, QLatin1Char('0')));
        ins.addBindValue(d.dateToSql(QDate(1950, 1, 1).addDays(n % 20000)));
        ins.addBindValue(QStringLiteral("Anya %1").arg(n));
        ins.addBindValue(QStringLiteral("123-456-%1").arg(n % 1000, 3, 10, QLatin1Char('0')));
        // Clients whose number ends in 7 are inactive. kUgyfelLista leaves them out, so the grants
        // of one client in ten have no row in the client side list.
        ins.addBindValue(n % 10 == 7 ? 0 : 1);
        if (!benchExec(ins, error))
            return fail();
    }
    // Clients are addressed below as elso plus an offset from 0 to kUgyfelek - 1, which relies on
    // the loop above having received consecutive keys.
    const int elso = benchScalar(db, QStringLiteral("SELECT MIN(UgyfelID) FROM SzeUgyfel"));
    const QDate ma = QDate::currentDate();
    ins.prepare(QStringLiteral("INSERT INTO EllFelvetel (ModulID, UgyfelID, FelvetelDatuma, FolyositasDatum,"
                               " FelvUgyiratszam, EllFormaID, JogcimID, UgyintezoID, UtalasTipusID, MegszunesDatuma,"
                               " Megszunt, Apolt_ID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (int n = 0; n < kFelvetelek; ++n) {
        // The eight titles take turns. For n = 6 the grant is regular, of kind 5033 and started
        // six days ago; as 6 is divisible by 3 it is also terminated, with an end date six months
        // after the start, still ahead of the day of the fill.
        const int t = n % 8;
        const bool egyszeri = t % 2 == 1;
        const QDate kezdete = ma.addDays(-(n % 2000));
        // Regular grants: one in three terminated some months after their start.
        const bool megszunt = egyszeri || n % 3 == 0;
        const QDate vege = egyszeri ? kezdete : (megszunt ? kezdete.addMonths(6) : QDate());
        // Numbers ending in 9 go to module 13: 6,000 grants, against 54,000 in module 14. Those
        // numbers are odd, so the module 13 grants all carry a one-off title.
        ins.addBindValue(n % 10 == 9 ? 13 : 14);
        // 7 and 15,000 have no common divisor, so the offsets visit every client before one
        // repeats, and each client gets exactly four grants.
        ins.addBindValue(elso + (n * 7) % kUgyfelek);
        ins.addBindValue(d.dateTimeToSql(QDateTime(kezdete, QTime(0, 0))));
        ins.addBindValue(d.dateTimeToSql(QDateTime(kezdete, QTime(0, 0))));
        ins.addBindValue(QStringLiteral("H/%1").arg(n));
        ins.addBindValue(formak[t / 2]);
        ins.addBindValue(jogcimek[t]);
        ins.addBindValue(dolgozo);
        ins.addBindValue(utalas);
        ins.addBindValue(vege.isValid() ? d.dateTimeToSql(QDateTime(vege, QTime(0, 0))) : QVariant(QMetaType::fromType<QString>()));
        ins.addBindValue(megszunt ? 1 : 0);
        // Two of the eight titles are of kind 2104, so a quarter of the grants name a cared-for
        // person; the others bind a typed null.
        ins.addBindValue(formak[t / 2] == 2104 ? QVariant(elso + (n * 11) % kUgyfelek) : QVariant(QMetaType::fromType<int>()));
        if (!benchExec(ins, error))
            return fail();
    }
    if (!benchExec(q,
                   QStringLiteral("INSERT INTO PTell (FelvetelID, MegallapitAzon, EllatasAzon) SELECT FelvetelID,"
                                  " 'M-' || FelvUgyiratszam, 'E-' || FelvUgyiratszam FROM EllFelvetel"
                                  " WHERE FelvetelID % 2 = 0"),
                   error))
        return fail();
    db.commit();
    analyzeBenchTables(db,
                       {QStringLiteral("SzeUgyfel"), QStringLiteral("EllJogcim"), QStringLiteral("EllFelvetel"),
                        QStringLiteral("PTell")});
    return true;
}

bool prepare(const BenchEngine &engine, QString *error)
{
    return openBenchDatabase(engine, fillFelvetelek, error);
}

// The key must stay the first column, because barePath takes column 0 as the hash key and the rest
// as the row. The left joins keep clients without a primary address, and coalesce turns each
// missing address part into an empty string, where a NULL would make the whole text NULL.
const QString kUgyfelLista = QStringLiteral(
    "SELECT U.UgyfelID, U.UgyfelNev, U.szulido AS SzulIdo, U.anyjaneve AS AnyjaNeve,"
    " trim(coalesce(T.IrSzam || ' ', '') || coalesce(T.TelepulesNev || ' ', '') || coalesce(C.Hazszam, '')) AS Cim"
    " FROM SzeUgyfel U LEFT JOIN SzeUgyfelCim C ON C.UgyfelID = U.UgyfelID AND C.Elsodleges = 1"
    " LEFT JOIN CimTelepules T ON T.TelepulesID = C.TelepulesID WHERE U.aktiv = 1");
const QString kJogcimLista = QStringLiteral(
    "SELECT JogcimID, Folyositas, CASE Folyositas WHEN 'E' THEN 'Egyszeri' WHEN 'R' THEN 'Rendszeres' END"
    " AS FolyositasNev, SzamolasModID FROM EllJogcim");

// Shared by both paths, so they sort alike. The leading space lets barePath append the line
// directly to its statement, and U has to be the client table's alias in TamFelvService::ListSql.
QString orderLine(const Dialect &d)
{
    return QStringLiteral(" ORDER BY ") + d.collateHu(QStringLiteral("U.UgyfelNev")) + QStringLiteral(" ASC");
}

// The side lists are opened once, before the loop. The measured time covers building the
// statement, running it and the lookups of the 200 moves, but not loading the side lists.
void windowPath(benchmark::State &state, const BenchEngine &engine)
{
    if (!prepareOrSkip(state, engine, prepare))
        return;
    QSqlDatabase db = QSqlDatabase::database(engine.connection, false);
    // The side lists open with the window, before the list.
    Dataset qUgyfel, qJogcim;
    qUgyfel.setConnectionName(engine.connection);
    qUgyfel.setSql(kUgyfelLista);
    qJogcim.setConnectionName(engine.connection);
    qJogcim.setSql(kJogcimLista);
    qUgyfel.open();
    qJogcim.open();
    Dataset ds;
    ds.setConnectionName(engine.connection);
    const QString sqlTemplate = TamFelvService::ListSql(ds.dialect());
    ds.setKeyFields({QStringLiteral("FelvetelID")});
    // The lookup fields are given pointers to the side lists, which are declared before ds and so
    // are destroyed after it.
    ds.addLookupField(QStringLiteral("luFolyositas"), FieldKind::String, &qJogcim, QStringLiteral("JogcimID"),
                      QStringLiteral("JogcimID"), QStringLiteral("FolyositasNev"), 10);
    ds.addLookupField(QStringLiteral("luSzamolasmodID"), FieldKind::Integer, &qJogcim, QStringLiteral("JogcimID"),
                      QStringLiteral("JogcimID"), QStringLiteral("SzamolasModID"));
    for (const char *name : {"UgyfelNev", "SzulIdo", "AnyjaNeve", "Cim"})
        ds.addLookupField(QStringLiteral("lu") + QString::fromLatin1(name), FieldKind::String, &qUgyfel,
                          QStringLiteral("UgyfelID"), QStringLiteral("UgyfelID"), QString::fromLatin1(name), 129);
    TamFelvService::ApoltOlvaso apoltOlvaso(db);
    qint64 checksum = 0;
    for (auto _ : state) {
        ds.close();
        ListQuery query(ds.dialect(), sqlTemplate);
        query.setRowLimit(kListRows);
        query.setOrder(orderLine(ds.dialect()));
        query.applyTo(ds);
        for (const auto &[nev, ertek] : TamFelvService::ListaParameterek({}, QDate::currentDate()))
            ds.setParam(nev, ertek);
        ds.open();
        // The walk below counts on a full list of 100 rows. The loop has to be left once
        // SkipWithError was called, hence the return.
        if (ds.recordCount() < kListRows) {
            state.SkipWithError("the list found too few grants");
            return;
        }
        for (int m = 0; m < kMoves; ++m) {
            if (m < kListRows)
                m == 0 ? ds.first() : ds.next();
            else
                ds.prior();
            // Adding up the text lengths makes each move fetch its values and turn them into text;
            // the sum itself has no meaning.
            for (const char *name : {"luFolyositas", "luSzamolasmodID", "luUgyfelNev", "luSzulIdo", "luAnyjaNeve",
                                     "luCim", "FelvetelID", "elhelyezkedett"})
                checksum += ds.fieldByName(QString::fromLatin1(name))->asString().size();
            const QString apolt = apoltOlvaso.Adatok(ds.fieldByName(QStringLiteral("Apolt_ID"))->value());
            checksum += apolt.size();
        }
    }
    benchmark::DoNotOptimize(checksum);
}

void barePath(benchmark::State &state, const BenchEngine &engine)
{
    if (!prepareOrSkip(state, engine, prepare))
        return;
    QSqlDatabase db = QSqlDatabase::database(engine.connection, false);
    const Dialect &d = Dialect::of(db);
    // The side lists in hashes, read once as the window reads them.
    QHash<int, QVariantList> ugyfelek, jogcimek;
    for (const auto &[sql, into] : {std::pair{kUgyfelLista, &ugyfelek}, std::pair{kJogcimLista, &jogcimek}}) {
        QSqlQuery s(db);
        s.setForwardOnly(true);
        s.exec(sql);
        const int cols = s.record().count();
        while (s.next()) {
            QVariantList row;
            for (int c = 1; c < cols; ++c)
                row << s.value(c);
            // insert replaces an earlier entry with the same key, so a client returned twice by
            // the address join keeps the later row.
            into->insert(s.value(0).toInt(), row);
        }
    }
    // The template carries a marker for ListQuery's row limit. It is removed here, and the dialect
    // limits the statement together with its ORDER BY instead.
    QString sql = TamFelvService::ListSql(d).remove(ListQuery::RowLimitMarker);
    sql = d.limit(sql + orderLine(d), kListRows);
    const QString apoltSql = QStringLiteral("SELECT SzulIdo, AnyjaNeve, TajSzam, TelepulesNev, UtcaNev, Hazszam"
                                            " FROM SzeUgyfelExtView WHERE UgyfelID = ?");
    qint64 checksum = 0;
    for (auto _ : state) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(sql);
        // The parameter names come without the colon that Qt's named placeholders need, and
        // date-times are converted to the form the fill stored.
        for (const auto &[nev, ertek] : TamFelvService::ListaParameterek({}, QDate::currentDate()))
            q.bindValue(QLatin1Char(':') + nev,
                        ertek.typeId() == QMetaType::QDateTime ? d.dateTimeToSql(ertek.toDateTime()) : ertek);
        if (!execOrSkip(state, q))
            return;
        const QSqlRecord rec = q.record();
        const int columns = rec.count();
        // A forward-only query cannot step back, so the rows are copied before the moves.
        QList<QVariantList> rows;
        while (q.next()) {
            QVariantList row;
            for (int c = 0; c < columns; ++c)
                row << q.value(c);
            rows << row;
        }
        if (rows.size() < kListRows) {
            state.SkipWithError("the list found too few grants");
            return;
        }
        // indexOf gives -1 for an unknown name and the rows are indexed unchecked, so all five
        // names have to be columns of TamFelvService::ListSql.
        const int key = rec.indexOf(QStringLiteral("FelvetelID")), ugyfel = rec.indexOf(QStringLiteral("UgyfelID")),
                  jogcim = rec.indexOf(QStringLiteral("JogcimID")), apolt = rec.indexOf(QStringLiteral("Apolt_ID")),
                  elhely = rec.indexOf(QStringLiteral("elhelyezkedett"));
        QSqlQuery a(db);
        a.setForwardOnly(true);
        a.prepare(apoltSql);
        for (int m = 0; m < kMoves; ++m) {
            // Down and back over the copied rows: m = 99 and m = 100 both read row 99, and m = 199
            // ends on row 0.
            const QVariantList &row = rows[m < kListRows ? m : 2 * kListRows - 1 - m];
            for (const QVariant &v : jogcimek.value(row[jogcim].toInt()))
                checksum += v.toString().size();
            // For a client that is not in the hash, such as an inactive one, value gives an empty
            // list and nothing is added.
            for (const QVariant &v : ugyfelek.value(row[ugyfel].toInt()))
                checksum += v.toString().size();
            checksum += row[key].toString().size() + row[elhely].toString().size();
            if (!row[apolt].isNull()) {
                a.addBindValue(row[apolt]);
                a.exec();
                if (a.next())
                    for (int c = 0; c < 6; ++c)
                        checksum += a.value(c).toString().size();
                a.finish();
            }
        }
    }
    benchmark::DoNotOptimize(checksum);
}

const bool registeredTamFelv = registerOnBenchEngines(
    QStringLiteral("bench_tamfelv"), QStringLiteral("kalvora_bench_tamfelv_60k.db"), "TamFelv60k_Aktiv_Top100_Move200",
    benchmark::kMillisecond, 20, windowPath, barePath);

} // namespace tamfelv_bench
