#pragma once
// What the client-list benchmarks share: the client register emptied, settlements and streets,
// the clients' addresses, and the client windows' list read through the window's way and through
// a bare query.

#include "bench/BenchTable.h"
#include "common/model/lists/ListFilter.h"
#include "common/model/lists/ListQuery.h"
#include "common/model/clients/UgyfelService.h"
#include "platform/data/DatasetUtils.h"
#include "platform/data/SqlFunctions.h"

#include <QSqlRecord>

// The statements that empty the client register and what hangs on a client below it.
inline QStringList benchUgyfelekTorolve()
{
    return {QStringLiteral("DELETE FROM SzeTag"), QStringLiteral("DELETE FROM SzeUgyfelCim"),
            QStringLiteral("DELETE FROM SzeUgyfelSzakkepzettseg"),
            QStringLiteral("UPDATE SzeUgyfel SET KepviseloID = NULL, HazastarsElettarsID = NULL"),
            QStringLiteral("DELETE FROM SzeUgyfel")};
}

// The ids of the last rows of a table: "(SELECT MAX(key) FROM table)".
inline QString benchUtolso(const char *key, const char *table)
{
    return QStringLiteral("(SELECT MAX(%1) FROM %2)").arg(QLatin1String(key), QLatin1String(table));
}

// Settlements "Település n" (postal code 1000 + n) and their streets "Utca n utca", spread over
// the settlements counted back from the last.
inline QStringList benchTelepulesekEsUtcak(int telepulesek, int utcak)
{
    return {QStringLiteral("INSERT INTO CimTelepules (IrSzam, TelepulesNev) ") + benchSequence(telepulesek)
                + QStringLiteral("SELECT CAST(1000 + n AS VARCHAR(10)), 'Település ' || n FROM s"),
            QStringLiteral("INSERT INTO CimUtca (TelepulesID, KozteruletNev, UtcaNev) ") + benchSequence(utcak)
                + QStringLiteral("SELECT %1 - n % %2, 'Utca ' || n, 'Utca ' || n || ' utca' FROM s")
                      .arg(benchUtolso("TelepulesID", "CimTelepules"))
                      .arg(telepulesek)};
}

// An address of type tipus for every client U matching where (primary for type 1): the street
// (and its settlement) counted back from the last by utca (an expression of U.UgyfelID) modulo
// utcak, the house number the client's key modulo hazszamok.
inline QString benchUgyfelCimek(int tipus, const QString &utca, int utcak, int hazszamok,
                                const QString &where = QString())
{
    return QStringLiteral("INSERT INTO SzeUgyfelCim (UgyfelID, CimTipusID, Elsodleges, CimBeallitas, TelepulesID, "
                          "UtcaID, Hazszam) SELECT U.UgyfelID, %1, %2, 0, C.TelepulesID, C.UtcaID, "
                          "CAST(U.UgyfelID % %3 AS VARCHAR(40)) FROM SzeUgyfel U JOIN CimUtca C ON C.UtcaID = %4 - "
                          "%5 % %6")
               .arg(tipus)
               .arg(tipus == 1 ? 1 : 0)
               .arg(hazszamok)
               .arg(benchUtolso("UtcaID", "CimUtca"), utca)
               .arg(utcak)
        + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where);
}

// Runs steps after the settlements and streets (benchTelepulesekEsUtcak) when the streets are not
// there yet, in one transaction, then ANALYZE of the address and client tables.
inline bool benchUgyfelLepesek(QSqlDatabase &db, const QStringList &steps, int telepulesek, int utcak, QString *error)
{
    const bool vanUtca = benchScalar(db, QStringLiteral("SELECT COUNT(*) FROM CimUtca")) >= utcak;
    return runBenchSteps(db, vanUtca ? steps : benchTelepulesekEsUtcak(telepulesek, utcak) + steps,
                         {QStringLiteral("CimTelepules"), QStringLiteral("CimUtca"), QStringLiteral("SzeUgyfel"),
                          QStringLiteral("SzeUgyfelCim")},
                         error);
}

constexpr int kBenchUgyfelListaSorok = 500;

// The client windows' list dataset on connection: their statement (the shared one unless
// given), the fetch chunk of a grid, the family name (accent-insensitive), the key and the
// street, active clients of any status.
inline void benchUgyfelListaDataset(Dataset &ds, const QString &connection,
                                    const QStringList &listSql = UgyfelService::listSql())
{
    ds.setConnectionName(connection);
    ds.setFetchChunk(50);
    ds.setSql(listSql);
    ds.addField(QStringLiteral("vez_nev"), FieldKind::String, 50).setOrigin(QStringLiteral("SZ.vez_nev"));
    ds.addField(QStringLiteral("UgyfelID"), FieldKind::Integer).setOrigin(QStringLiteral("SZ.UgyfelID"));
    ds.addField(QStringLiteral("utcanev"), FieldKind::String, 81).setOrigin(QStringLiteral("U.UtcaNev"));
    CastAccentInsensitive({ds.fieldByName(QStringLiteral("vez_nev"))});
    ds.setKeyFields({QStringLiteral("UgyfelID")});
    ds.setParam(QStringLiteral("AKTIV"), 1);
    ds.setParam(QStringLiteral("TipusID1"), QString(QLatin1String("")));
    ds.setParam(QStringLiteral("TipusID2"), QString(QLatin1String("")));
}

// One read of the list as the window makes it: typed in the family-name filter, the statement
// of sqlTemplate in order (none when empty) cut to the window's row limit, its rows read.
inline bool benchUgyfelListaOlvasas(benchmark::State &state, Dataset &ds, const QString &sqlTemplate,
                                    const QString &typed, const QString &order, qint64 &checksum,
                                    int sorok = kBenchUgyfelListaSorok)
{
    ListFilter f;
    f.addTyped(FieldKind::String, ds.fieldByName(QStringLiteral("vez_nev"))->origin(), QStringLiteral("Családi neve"),
               typed);
    ListQuery query(ds.dialect(), sqlTemplate);
    query.setFilter(f);
    query.setOrder(order);
    query.setRowLimit(sorok);
    query.applyTo(ds);
    return readWholeBenchList(state, ds, QStringLiteral("UgyfelID"), QStringLiteral("utcanev"), sorok, checksum,
                              "the filter found too few clients");
}

// The same list by hand: the statement's select list and joins, the family-name range (the typed
// text folded without accents and the text after all that begin with it) and the fixed condition
// bound, order (may be empty), the row limit (sorok) over the list statement listSql.
inline QString benchUgyfelListaBareSql(const Dialect &d, const QString &order, int sorok = kBenchUgyfelListaSorok,
                                       const QStringList &listSql = UgyfelService::listSql())
{
    QStringList lines;
    for (const QString &line : listSql)
        if (!line.startsWith(QLatin1String("WHERE")))
            lines << QString(line).remove(ListQuery::RowLimitMarker);
    return d.limit(lines.join(QLatin1Char('\n')) + QStringLiteral("\nWHERE ")
                       + d.foldedPrefixRange(QStringLiteral("kv_fold_ai(SZ.vez_nev)"), QStringLiteral("?"),
                                             QStringLiteral("?"))
                       + QStringLiteral(" AND (? = 0 OR SZ.aktiv = 1) AND ((? = '') OR (SZ.TipusID = ?))")
                       + (order.isEmpty() ? QString() : QStringLiteral("\n") + order),
                   sorok);
}

// One read of benchUgyfelListaBareSql on a bare forward-only query with typed as the prefix.
inline bool benchUgyfelListaBareOlvasas(benchmark::State &state, QSqlDatabase &db, const QString &sql,
                                        const QString &typed, qint64 &checksum, int sorok = kBenchUgyfelListaSorok)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(sql);
    const QString low = SqlFunctions::foldAccents(typed);
    q.addBindValue(low);
    q.addBindValue(Dialect::prefixEnd(low));
    q.addBindValue(1);
    q.addBindValue(QString(QLatin1String("")));
    q.addBindValue(QString(QLatin1String("")));
    if (!execOrSkip(state, q))
        return false;
    const int id = q.record().indexOf(QStringLiteral("UgyfelID"));
    const int utca = q.record().indexOf(QStringLiteral("utcanev"));
    for (int i = 0; i < sorok && q.next(); ++i)
        checksum += q.value(id).toInt() + int(q.value(utca).toString().size());
    return true;
}

// The registry client benchmark's database (UgyfelIktListBench.cpp): 100,000 clients with their
// addresses; the invoicing customers' benchmark reads the same.
namespace ugyfelikt_bench {
bool prepare(const BenchEngine &engine, QString *error);
}
