/*
 * Changes issued invoices by direct statements on their header and item tables, and works out the
 * late-payment charge of one. The group functions share one shape: a loop over the ids inside
 * runInTransaction, with lep called at the end of each turn. The group modification's values
 * travel as text pairs through Parok and ParokbolModositas before Modositas applies them.
 * KesedelmiPotlek takes its base from Fizetendo, so the payable and the charge rest on the same
 * rounding.
 */
#include "invoicing/model/register/SzamlakMuveletek.h"

#include "common/model/base/KesedelmiSzamitas.h"
#include "invoicing/model/engine/SzlaOsszeg.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRows.h"
#include "platform/data/SqlRun.h"

#include <QSqlQuery>

namespace SzamlakMuveletek {

namespace {

// Calling an empty std::function throws, and the default argument of the group functions is an
// empty one.
void lep(const Lepes &lepes)
{
    if (lepes)
        lepes();
}

} // namespace

// Sets the marks whatever they were before; an unknown id matches no row and raises nothing.
void NyomtatatlanJeloles(const QSqlDatabase &db, const QVariant &szamlaID)
{
    runStatement(db, QStringLiteral("UPDATE SzlaKimentSzamlaFej SET Nyomtatva = 0, UjraNyomtatva = 0 WHERE SzamlaID = ?"),
                 {szamlaID});
}

int MindNyomtatatlan(const QSqlDatabase &db, const QList<int> &ids, const Lepes &lepes)
{
    int n = 0;
    runInTransaction(db, [&] {
        for (int id : ids) {
            QSqlQuery q = runStatement(db,
                                       QStringLiteral("UPDATE SzlaKimentSzamlaFej SET Nyomtatva = 0, UjraNyomtatva = 0 "
                                                      "WHERE SzamlaID = ? AND Nyomtatva > 0"),
                                       {id});
            // The Nyomtatva > 0 condition makes the affected rows tell whether the invoice was
            // printed. An id listed twice counts once, because the second UPDATE no longer
            // matches.
            n += q.numRowsAffected() > 0 ? 1 : 0;
            lep(lepes);
        }
    });
    return n;
}

QStringList Parok(const CsoportosModositas &m)
{
    // All four pairs are written, an empty value as the bare name and "=".
    return {MegjValue + QLatin1Char('=') + m.megjegyzes, MegjLike + QLatin1Char('=') + m.megjegyzesSzuro,
            TetelValue + QLatin1Char('=') + m.tetel, TetelLike + QLatin1Char('=') + m.tetelSzuro};
}

CsoportosModositas ParokbolModositas(const QStringList &parok)
{
    const auto ertek = [&parok](const QString &nev) {
        // The "=" belongs to the prefix and the rest is taken whole, so a value may contain one:
        // "TETEL_VALUE=a=b" gives "a=b". When a name occurs twice, the first pair wins.
        const QString elotag = nev + QLatin1Char('=');
        for (const QString &s : parok)
            if (s.startsWith(elotag))
                return s.mid(elotag.size());
        return QString();
    };
    // Filled by position, so the order must stay that of the fields in CsoportosModositas.
    return {ertek(MegjValue), ertek(MegjLike), ertek(TetelValue), ertek(TetelLike)};
}

int Modositas(const QSqlDatabase &db, const QList<int> &ids, const CsoportosModositas &m, const Lepes &lepes)
{
    const Dialect &d = Dialect::of(db);
    QString fejSql = QStringLiteral("UPDATE SzlaKimentSzamlaFej SET Megjegyzes = ? WHERE SzamlaID = ?");
    // The filter's placeholder is there only when the filter is given. The bind lists in the loop
    // repeat the same test, and the two must stay in step.
    if (!m.megjegyzesSzuro.isEmpty())
        fejSql += QStringLiteral(" AND ") + d.likeCI(QStringLiteral("Megjegyzes"), QStringLiteral("?"));
    QString tetelSql = QStringLiteral("UPDATE SzlaKimentSzamlaTetel SET AruCikkNev = ? WHERE SzamlaID = ?");
    if (!m.tetelSzuro.isEmpty())
        tetelSql += QStringLiteral(" AND ") + d.likeCI(QStringLiteral("AruCikkNev"), QStringLiteral("?"));
    int n = 0;
    runInTransaction(db, [&] {
        for (int id : ids) {
            // Printed invoices are never changed.
            const QVariant nyomtatva =
                runScalar(db, QStringLiteral("SELECT Nyomtatva FROM SzlaKimentSzamlaFej WHERE SzamlaID = ?"), {id});
            // Null covers an id with no invoice. Skipped ids still take their step, so the
            // progress reaches the full count.
            if (nyomtatva.isNull() || nyomtatva.toInt() != 0) {
                lep(lepes);
                continue;
            }
            // Counted before the updates, so an invoice where neither filter matches is counted as
            // well.
            ++n;
            // An empty text means no change, so a remark cannot be blanked this way, and a filter
            // without a new value does nothing.
            if (!m.megjegyzes.isEmpty()) {
                QVariantList b{m.megjegyzes, id};
                if (!m.megjegyzesSzuro.isEmpty())
                    b << m.megjegyzesSzuro;
                runStatement(db, fejSql, b);
            }
            if (!m.tetel.isEmpty()) {
                QVariantList b{m.tetel, id};
                if (!m.tetelSzuro.isEmpty())
                    b << m.tetelSzuro;
                runStatement(db, tetelSql, b);
            }
            lep(lepes);
        }
    });
    return n;
}

// The buyer's fields are copied by the database itself, with the collection's id bound as a
// constant column. An id without an invoice adds no row.
void Gyujtobe(const QSqlDatabase &db, const QList<int> &ids, int gyujtoMasterID, const Lepes &lepes)
{
    runInTransaction(db, [&] {
        for (int id : ids) {
            runStatement(db,
                         QStringLiteral("INSERT INTO SzlaVevoGyujto (UgyfelID, JogiszemelyID, DolgozoID, VevoNev, VevoIrsz, "
                                        "VevoTelepules, VevoUtca, VevoHazszam, GyujtoMasterID)\n"
                                        "SELECT UgyfelID, JogiszemelyID, DolgozoID, VevoNev, VevoIrsz, VevoTelepules, "
                                        "VevoUtca, VevoHazszam, ?\nFROM SzlaKimentSzamlaFej\nWHERE SzamlaID = ?"),
                         {gyujtoMasterID, id});
            lep(lepes);
        }
    });
}

int TetelTorles(const QSqlDatabase &db, const QVariant &tetelID)
{
    int n = 0;
    runInTransaction(db, [&] {
        QSqlQuery q = runStatement(db, QStringLiteral("DELETE FROM SzlaKimentSzamlaTetel WHERE TetelID = ?"), {tetelID});
        n = q.numRowsAffected();
    });
    return n;
}

Currency Fizetendo(const QSqlDatabase &db, const QVariant &szamlaID)
{
    const Dialect &d = Dialect::of(db);
    // The sum is a subquery, so an invoice without items still gives its row, with a null sum. No
    // row at all means that the invoice does not exist; both cases end in a default Currency.
    const QList<QVariantList> sor = runRows(
        db,
        QStringLiteral("SELECT F.KerekitesMerteke, (SELECT SUM(T.Brutto) FROM SzlaKimentSzamlaTetel T "
                       "WHERE T.SzamlaID = F.SzamlaID)\nFROM SzlaKimentSzamlaFej F\nWHERE F.SzamlaID = ?"),
        {szamlaID});
    if (sor.isEmpty())
        return Currency();
    const Currency lepes = sor.at(0).at(0).isNull() ? Currency() : d.currencyFromSql(sor.at(0).at(0));
    const Currency brutto = sor.at(0).at(1).isNull() ? Currency() : d.currencyFromSql(sor.at(0).at(1));
    // The invoice's own step comes first, then the whole number, so a fraction left by the first
    // rounding does not stay in the payable.
    return SzlaKerekit(db, brutto, lepes).roundedToWhole();
}

Potlek KesedelmiPotlek(const QSqlDatabase &db, const QVariant &szamlaID, const QDate &ma, Currency szorzo)
{
    const Dialect &d = Dialect::of(db);
    const QList<QVariantList> sor = runRows(
        db, QStringLiteral("SELECT FizetesiHatarido, DatumFizetve FROM SzlaKimentSzamlaFej WHERE SzamlaID = ?"),
        {szamlaID});
    Potlek p;
    // A missing invoice counts as success with nothing to charge, not as an error.
    if (sor.isEmpty()) {
        p.Ok = true;
        return p;
    }
    const QDate hatarido = sor.at(0).at(0).isNull() ? QDate() : d.dateFromSql(sor.at(0).at(0));
    const QDate fizetve = sor.at(0).at(1).isNull() ? QDate() : d.dateFromSql(sor.at(0).at(1));
    // A settled invoice is charged up to its settlement date: due on 10 March and paid on 15
    // March, it ends on 15 March whatever ma is. A null settlement date becomes an invalid QDate,
    // which selects ma.
    const KesedelmiEredmeny e =
        KesedelmiSzamit(db, Fizetendo(db, szamlaID), hatarido, fizetve.isValid() ? fizetve : ma, szorzo);
    p.Ok = e.Ok;
    p.Osszeg = e.Osszeg;
    p.Hiba = e.Hiba;
    return p;
}

// The number is read from the issued header by id.
QString PotlekTetelNev(const QSqlDatabase &db, const QVariant &szamlaID)
{
    const QString szam =
        runScalar(db, QStringLiteral("SELECT S.Szamlaszam FROM SzlaKimentSzamlaFej S WHERE S.SzamlaID = ?"), {szamlaID})
            .toString();
    return QStringLiteral("Késedelmi pótlék a ") + szam + QStringLiteral(" számla alapján");
}

} // namespace SzamlakMuveletek
