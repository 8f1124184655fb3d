/*
 * Merges several streets into one, and supplies the two selection lists and the searches that
 * propose streets to merge. Egyesit is the centre: inside one transaction it asks UtcaKulcsok
 * which columns hold street keys, points them at the survivor, deletes the other streets and then
 * renames the survivor. The functions share no changing state; the selection travels as a list of
 * keys, which kulcsLista turns into the text of an IN list.
 */
#include "common/model/addresses/UtcaEgyesitesService.h"

#include "database/Schema.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"

#include <QSqlQuery>
#include <QSqlError>
#include <algorithm>

namespace UtcaEgyesitesService {

namespace {

// "-1001,12,123": the selection's keys behind a key no street has, so "IN" and "NOT IN" always
// have a list.
QString kulcsLista(const QList<int> &kulcsok)
{
    QString out = QStringLiteral("-1001");
    for (int k : kulcsok)
        out += QLatin1Char(',') + QString::number(k);
    return out;
}

bool vanOszlop(QSqlDatabase db, const UtcaKulcs &k)
{
    QList<CatalogColumn> columns;
    QSqlError error;
    // An unreadable catalogue raises an error. Returning false would pass for a missing column,
    // and the merge would leave that column's keys pointing at deleted streets.
    if (!Dialect::of(db).tableColumns(db, k.tabla, &columns, &error))
        throw DatasetError(error.text(), Dialect::of(db).errorCode(error));
    for (const CatalogColumn &c : columns)
        if (c.name.compare(k.oszlop, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QList<int> kulcsok(QSqlQuery q)
{
    QList<int> out;
    while (q.next())
        out << q.value(0).toInt();
    return out;
}

} // namespace

// Columns listed here are re-pointed even when the database declares no foreign key on them, so a
// new column without a reference has to be added by hand.
const QList<UtcaKulcs> &ProgramokUtcaKulcsai()
{
    static const QList<UtcaKulcs> list = {
        {QStringLiteral("CsGyCssForgalmiNaplo"), QStringLiteral("utcaid")},
        {QStringLiteral("Dolgozo"), QStringLiteral("utcaid")},
        {QStringLiteral("ETLAP_BESZALLITO"), QStringLiteral("bsz_utca")},
        {QStringLiteral("EllGazarTamogatas"), QStringLiteral("cimutcaid")},
        {QStringLiteral("EllGazszolgaltatok"), QStringLiteral("cimutcaid")},
        {QStringLiteral("EpitEpitesiCim"), QStringLiteral("utcaid")},
        {QStringLiteral("Intezmeny"), QStringLiteral("utcaid")},
        {QStringLiteral("JSzTelephely"), QStringLiteral("utcaid")},
        {QStringLiteral("JSzTelephelyTEMP"), QStringLiteral("utcaid")},
        {QStringLiteral("SzeHaztartasCim"), QStringLiteral("utcaid")},
        {QStringLiteral("SzeUgyfelCim"), QStringLiteral("utcaid")},
        {QStringLiteral("SzlaSzallito"), QStringLiteral("SzallitoUtcaID")},
        {QStringLiteral("Telephely"), QStringLiteral("utcaid")},
    };
    return list;
}

QList<UtcaKulcs> UtcaKulcsok(QSqlDatabase db)
{
    QList<UtcaKulcs> out;
    // Compares without regard to case, because the fixed list and the catalogue may spell a name
    // differently: "utcaid" and "UtcaID" in the same table count as one column. As it looks at the
    // growing result, a reference reported twice is also added once.
    auto megvan = [&](const QString &tabla, const QString &oszlop) {
        return std::any_of(out.cbegin(), out.cend(), [&](const UtcaKulcs &k) {
            return k.tabla.compare(tabla, Qt::CaseInsensitive) == 0
                && k.oszlop.compare(oszlop, Qt::CaseInsensitive) == 0;
        });
    };
    for (const UtcaKulcs &k : ProgramokUtcaKulcsai())
        if (vanOszlop(db, k))
            out << k;
    QList<SchemaReference> refs;
    QString error;
    if (!Schema::referencesTo(db, QStringLiteral("CimUtca"), &refs, &error))
        throw DatasetError(error, DbError::Other);
    // Only references to the UtcaID column matter, since the merge writes UtcaID values; a
    // reference to another column of CimUtca holds a different kind of value.
    for (const SchemaReference &r : std::as_const(refs))
        if (r.parentColumn.compare(QLatin1String("UtcaID"), Qt::CaseInsensitive) == 0 && !megvan(r.table, r.column))
            out << UtcaKulcs{r.table, r.column};
    return out;
}

QString Lista1Sql(const QList<int> &kivalasztas)
{
    // An empty selection gives NOT IN (-1001), which lists the streets; the same selection in
    // Lista2Sql gives IN (-1001) and an empty list.
    return QStringLiteral(
               "SELECT UtcaID, UtcaNev, KozteruletNev, JellegID FROM CimUtca WHERE UtcaID NOT IN (%1) ORDER BY UtcaNev")
        .arg(kulcsLista(kivalasztas));
}

QString Lista2Sql(const QList<int> &kivalasztas)
{
    return QStringLiteral(
               "SELECT UtcaID, UtcaNev, KozteruletNev, JellegID FROM CimUtca WHERE UtcaID IN (%1) ORDER BY UtcaNev")
        .arg(kulcsLista(kivalasztas));
}

QString UjUtcaNev(const QString &ujNev, const QString &jellegNev)
{
    return ujNev + QLatin1Char(' ') + jellegNev;
}

void Egyesit(QSqlDatabase db, const QList<int> &kivalasztas, int megmarado, const QString &ujNev, int jellegId)
{
    // Without this check a survivor from outside the selection would absorb all the selected
    // streets.
    if (!kivalasztas.contains(megmarado))
        return;
    // The keys to remove, without the survivor and without repeats. For a selection of 5, 8, 8, 12
    // and survivor 8 this is 5, 12, and the list text below becomes "-1001,5,12". Leaving the
    // survivor in would delete it.
    QList<int> tobbi;
    for (int k : kivalasztas)
        if (k != megmarado && !tobbi.contains(k))
            tobbi << k;
    runInTransaction(db, [&] {
        const QString jellegNev = runScalar(
                                      db,
                                      QStringLiteral("SELECT Megnevezes FROM CimKozterJellege WHERE KozJellegID = ?"),
                                      {jellegId})
                                      .toString();
        // With only the survivor selected there is nothing to re-point or delete, and the merge is
        // a plain rename.
        if (!tobbi.isEmpty()) {
            const QString lista = kulcsLista(tobbi);
            // Table and column names cannot be bound as parameters, so they go into the text,
            // while the survivor's key is bound. The re-pointing has to precede the DELETE:
            // afterwards the rows would refer to streets that are gone, or a foreign key could
            // refuse the deletion.
            for (const UtcaKulcs &k : UtcaKulcsok(db))
                runStatement(db, QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 IN (%3)").arg(k.tabla, k.oszlop, lista),
                             {megmarado});
            runStatement(db, QStringLiteral("DELETE FROM CimUtca WHERE UtcaID IN (%1)").arg(lista));
        }
        // Renamed last: the new full name may be one the deleted streets held.
        runStatement(db,
                     QStringLiteral("UPDATE CimUtca SET KozteruletNev = ?, JellegID = ?, UtcaNev = ? WHERE UtcaID = ?"),
                     {ujNev, jellegId, UjUtcaNev(ujNev, jellegNev), megmarado});
    });
}

QList<int> AzonosNevek(QSqlDatabase db)
{
    const QVariant nev = runScalar(
        db, QStringLiteral("SELECT Utcanev FROM utca GROUP BY Utcanev HAVING COUNT(utca) > 1 ORDER BY Utcanev"));
    if (nev.isNull())
        return {};
    return kulcsok(
        runStatement(db, QStringLiteral("SELECT utcaid FROM utcanev WHERE utca = ? ORDER BY utcaid"), {nev}));
}

QList<int> PontosNevek(QSqlDatabase db)
{
    // The dotted names are collected first and the query is finished, so that no open result
    // remains while the loop below runs further statements on the same connection.
    QStringList pontos;
    QSqlQuery q = runStatement(db,
                               QStringLiteral("SELECT UtcaNev FROM CimUtca WHERE UtcaNev LIKE '%.' ORDER BY UtcaID"));
    while (q.next())
        pontos << q.value(0).toString();
    q.finish();
    for (const QString &nev : pontos) {
        // For "Fő u." x is "Fő u", and the query looks for both "Fő u" and "Fő u.". The street
        // itself always matches, so a pair needs more than one key. Several streets can share
        // either spelling, so more than two keys may come back, in ascending order.
        const QString x = nev.chopped(1);
        const QList<int> par = kulcsok(runStatement(
            db, QStringLiteral("SELECT UtcaID FROM CimUtca WHERE UtcaNev = ? OR UtcaNev = ? ORDER BY UtcaID"),
            {x, x + QLatin1Char('.')}));
        if (par.size() > 1)
            return par;
    }
    return {};
}

QList<QPair<int, QString>> KozterJellegek(QSqlDatabase db)
{
    QSqlQuery q = runStatement(
        db, QStringLiteral("SELECT KozJellegID, Megnevezes FROM CimKozterJellege ORDER BY Megnevezes"));
    QList<QPair<int, QString>> out;
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toString()});
    return out;
}

} // namespace UtcaEgyesitesService
