/*
 * Completes a split row with its target legal person, transfer type and payee client, and supplies
 * the lookups and texts around that. Kiegeszit reaches the database only through the two callbacks
 * in Kornyezet, so its rules stay apart from the queries; an unset callback counts as no answer.
 * Its steps build on each other: the legal person is settled first, because the transfer type and
 * the payee depend on it.
 */
#include "welfare/model/grants/OsszBontasService.h"

#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"

namespace OsszBontasService {

namespace {

bool obUres(const QVariant &v)
{
    // Null, invalid and 0 all count as empty here. Kiegeszit tells 0 from null by separate tests
    // where that matters.
    return v.isNull() || !v.isValid() || v.toLongLong() == 0;
}

} // namespace

QStringList JogcimekSql()
{
    return {QStringLiteral("SELECT LevonasJogcimID, LevonasJogcim, Szazalek, Osszeg, CelJogiSzemelyID, Kifizetes,"
                           " LevonasCsoportID"),
            QStringLiteral("FROM LevonasJogcim"),
            QStringLiteral("WHERE Aktiv = 1 AND (DBTipus = 2 OR DBTipus = COALESCE(getIntDBParam('DBTipus'), 0))"),
            QStringLiteral("ORDER BY LevonasJogcim")};
}

QVariant JogiSzemelyUtalasTipus(const QSqlDatabase &db, const QVariant &jogiSzemelyID)
{
    if (obUres(jogiSzemelyID))
        return QVariant();
    // A failed query gives the same null as a person without a transfer type, so Kiegeszit then
    // leaves the row's type as it was.
    try {
        return runScalar(db, QStringLiteral("SELECT J.PugyUtalasTipusID FROM JogiSzemely J WHERE J.JogiSzemelyID = ?"),
                         {jogiSzemelyID});
    } catch (const DatasetError &) {
        return QVariant();
    }
}

int UtalvanyTipus(const QSqlDatabase &db)
{
    // MIN settles duplicate names on the lowest ID, and COALESCE turns no match into 0, which
    // Kiegeszit reads as not found.
    return runScalar(db,
                     QStringLiteral("SELECT COALESCE((SELECT MIN(PugyUtalasTipusID) FROM PugyUtalasTipus WHERE"
                                    " PugyUtalasTipus = ?), 0)"),
                     {QStringLiteral("Utalvány")})
        .toInt();
}

int Sorok(const QSqlDatabase &db, const QString &table)
{
    return runScalar(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(Dialect::of(db).quoteIdentifier(table))).toInt();
}

Kiegeszites Kiegeszit(Sor &sor, const Kornyezet &k)
{
    // 6. The title's legal person, unless the row pays a client already.
    if (obUres(sor.CelJogiSzemelyID) && !obUres(k.JogcimJogiSzemelyID)) {
        sor.CelJogiSzemelyID = k.JogcimJogiSzemelyID;
        // The conflict can arise only when the title's person was just filled in. The row then
        // leaves with a null legal person, and the steps for transfer type and payee are not run.
        if (!sor.CelUgyfelID.isNull() && sor.CelUgyfelID.isValid()) {
            sor.CelJogiSzemelyID = QVariant();
            return Kiegeszites::KetCel;
        }
    }
    // 7. The transfer type.
    const bool utalvany = k.JogcimNev == ErzsebetUtalvany;
    if (!obUres(sor.CelJogiSzemelyID)) {
        // A null answer keeps the type already in the row; the grant's type is not used instead.
        const QVariant t = k.JogiUtalas ? k.JogiUtalas(sor.CelJogiSzemelyID) : QVariant();
        if (!t.isNull() && t.isValid())
            sor.PugyUtalasTipusID = t;
    } else if (utalvany) {
        // Without a voucher type the grant's own transfer type is taken, for example when the
        // callback returns 0.
        const int t = k.Utalvany ? k.Utalvany() : 0;
        sor.PugyUtalasTipusID = t != 0 ? QVariant(t) : k.FelvUtalasTipusID;
    } else if (!sor.CelJogiSzemelyID.isNull() && sor.CelJogiSzemelyID.isValid()) {
        // A 0 (not null) legal person pays by the grant's transfer type.
        sor.PugyUtalasTipusID = k.FelvUtalasTipusID;
    }
    // 8. A voucher without legal person goes to the grant's payee.
    if (obUres(sor.CelJogiSzemelyID) && utalvany)
        sor.CelUgyfelID = k.PFelvUgyfelID;
    return Kiegeszites::Rendben;
}

QString KetCelUzenet(const QString &nev)
{
    return QStringLiteral("Az adott utalás típusnál már be lett állítva utalás jogi személynek,\r(") + nev
           + QStringLiteral(") ") + QStringLiteral("\r") + QStringLiteral("ezért nem utalható ügyfélnek is egyszerre.")
           + QStringLiteral("\r") + QStringLiteral("Megoldást jelent ennél a levonás típusnál ha nem utal ügyfélnek,")
           + QStringLiteral("\r") + QStringLiteral("vagy egy másik levonás típust választ.");
}

} // namespace OsszBontasService
