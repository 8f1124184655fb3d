/*
 * Builds the statement that totals the items of each issued invoice in a period, and looks up a
 * supplier's name. Osszesito does not touch the database: it returns the text together with its
 * named parameters for the caller to run. SzallitoNev runs its own query at once through futtat.
 * The date column is put into the text, because a column name cannot be a bound value, and
 * OszlopNev limits it to three fixed names.
 */
#include "invoicing/model/summaries/SzamlaOsszesitoService.h"

#include "common/model/base/DatabaseErrorText.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"

#include <QSqlError>
#include <QSqlQuery>

namespace SzamlaOsszesitoService {

namespace {

// Used in both SELECT and GROUP BY, since a column outside the sums has to be grouped; a column
// added here reaches both.
const char *const Fejoszlopok = "Sz.SzallitoNev, Sz.SzallitoID, Sz.SzallitoIrsz, Sz.SzallitoTelepules, "
                                "Sz.SzallitoUtca, Sz.SzallitoHazszam, Sz.SzallitoAdoszam, Sz.SzallitoSzamlaszam, "
                                "Sz.SzamlaID, Sz.UgyfelID, Sz.JogiszemelyID, Sz.DolgozoID, Sz.Szamlaszam, "
                                "Sz.SzamlaSorszam, Sz.VevoIrsz, Sz.VevoTelepules, Sz.VevoUtca, Sz.VevoHazszam, "
                                "Sz.FizetesiMod, Sz.SzamlaKelte, Sz.FizetesiHatarido, Sz.TeljesitesIdeje, "
                                "Sz.Peldanyszam, Sz.Nyomtatva, Sz.UjraNyomtatva, Sz.StornoKeszult, Sz.StornoSzamla, "
                                "Sz.EredetiSzamla, Sz.Fizetve, Sz.Megjegyzes, Sz.PenzNemRovidNev, Sz.Tipus, "
                                "Sz.KerekitesMerteke, Sz.MegrendelesSzama";

// Binds the values in the order of the question marks and returns the query before its first row,
// so the caller must call next().
QSqlQuery futtat(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw DatabaseError(Dialect::of(db), q.lastError());
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec())
        throw DatabaseError(Dialect::of(db), q.lastError());
    return q;
}

} // namespace

QString OszlopNev(DatumOszlop oszlop)
{
    switch (oszlop) {
    case DatumOszlop::TeljesitesIdeje: return QStringLiteral("TeljesitesIdeje");
    case DatumOszlop::FizetesiHatarido: return QStringLiteral("FizetesiHatarido");
    case DatumOszlop::SzamlaKelte: break;
    }
    return QStringLiteral("SzamlaKelte");
}

HatralekService::Lekerdezes Osszesito(DatumOszlop oszlop, bool csakNormal, const QDate &tol, const QDate &ig,
                                      const QVariant &szallitoID)
{
    const QString fej = QString::fromLatin1(Fejoszlopok);
    const QString f = QStringLiteral("Sz.") + OszlopNev(oszlop);
    // The leading blank separates this condition from :Datumig, to which it is attached directly.
    const QString normal = csakNormal
        ? QStringLiteral(" AND Sz.StornoSzamla = 0 AND Sz.StornoKeszult = 0 AND Sz.JovairoKeszult = 0")
        : QString();
    // The inner join drops an invoice without items. The buyer's short name is preferred, the full
    // name standing in when it is null.
    const QString sql = QStringLiteral("SELECT %1, COALESCE(Sz.VevoRovidNev, Sz.VevoNev) AS VevoNev, "
                                       "SUM(T.Netto) AS Netto, SUM(T.AfaErtek) AS Afa, SUM(T.Brutto) AS Brutto\n"
                                       "FROM SzlaKimentSzamlaFej Sz\n"
                                       "INNER JOIN SzlaKimentSzamlaTetel T ON T.SzamlaID = Sz.SzamlaID\n"
                                       "WHERE %2 >= :Datumtol AND %2 <= :Datumig%3\n"
                                       "  AND (1 = :Mind OR Sz.SzallitoID = :SzallitoID)\n"
                                       "GROUP BY %1, Sz.VevoRovidNev, Sz.VevoNev\n"
                                       "ORDER BY VevoNev, Sz.SzallitoNev, Sz.SzamlaSorszam")
                              .arg(fej, f, normal);
    // With Mind at 1 the supplier condition holds for every row, so the 0 bound to SzallitoID has
    // no effect.
    const bool mind = szallitoID.isNull();
    return {sql,
            {{QStringLiteral("Datumtol"), tol},
             {QStringLiteral("Datumig"), ig},
             {QStringLiteral("Mind"), mind ? 1 : 0},
             {QStringLiteral("SzallitoID"), mind ? 0 : szallitoID.toInt()}}};
}

QString SzallitoNev(const QSqlDatabase &db, const QVariant &szallitoID)
{
    QSqlQuery q = futtat(db, QStringLiteral("SELECT SzallitoNev FROM SzlaSzallito WHERE SzallitoID = ?"),
                         {szallitoID.toInt()});
    return q.next() ? q.value(0).toString() : QString();
}

} // namespace SzamlaOsszesitoService
