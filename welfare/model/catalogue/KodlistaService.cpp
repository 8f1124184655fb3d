/*
 * Supplies the SQL text of the catalogue's code lists and a few small rules beside them. The
 * statement methods run nothing: they return constant text, and the caller joins the pieces, binds
 * the named parameters and executes. Some pieces neither end nor start with a space, so they have
 * to be joined with a space or a line break. AdmTipusModul is the one method here that reads the
 * database, and it falls back on the bit ModulBit computes.
 */
#include "welfare/model/catalogue/KodlistaService.h"

#include "platform/data/SqlRun.h"

KodlistaService::KodlistaService(const QSqlDatabase &db)
    : m_db(db)
{
}

QStringList KodlistaService::OrszagListSql()
{
    // The outer select lets a condition added after the last piece name PTellParositva; a WHERE
    // beside the CASE could not see that alias.
    return QStringList{QStringLiteral("SELECT * FROM ("),
                       QStringLiteral(" SELECT o.OrszagID, o.OrszagNev, o.OrszagKod, o.Aktiv, o.PTellKodID,"),
                       QStringLiteral("  CASE WHEN o.PTellKodID IS NULL THEN 0 ELSE 1 END AS PTellParositva"),
                       QStringLiteral(" FROM CimOrszag o WHERE o.Aktiv = 1"), QStringLiteral(") AS QEURY")};
}

QStringList KodlistaService::IntezkedesListSql()
{
    return QStringList{QStringLiteral("SELECT I.EgyebIntezkedesID, I.EgyebIntezkedes, I.Aktiv"),
                       QStringLiteral("FROM EllIntezkedes I")};
}

QStringList KodlistaService::MegszuntetesOkaListSql()
{
    // The LEFT JOIN leaves the F columns NULL for a reason without a kind, so each condition on F
    // needs its "EllFormaID IS NULL OR" half; without it those reasons would drop out. :AKTIV and
    // :vanellatas are switches: 0 makes their condition true for each row.
    return QStringList{
        QStringLiteral("SELECT ok.MegszOkaID, COALESCE(F.EllFormaTeljesNev, '') AS EllFormaTeljesNev,"),
        QStringLiteral(" ok.MegszuntetesOka, ok.Aktiv, CASE WHEN ok.PTellKodID IS NULL THEN 0 ELSE 1 END AS "
                       "PTellParositva,"),
        QStringLiteral(" ok.EllFormaID, ok.Modul, ok.PTellKodID, ok.Details"),
        QStringLiteral("FROM EllMegszuntetesOka ok LEFT OUTER JOIN EllForma F ON F.EllFormaID = ok.EllFormaID"),
        QStringLiteral("WHERE ((ok.EllFormaID IS NULL) OR (F.Aktiv = 1))"
                       " AND ((ok.EllFormaID IS NULL) OR (F.ModulID = GetCurrentAppType()))"
                       " AND ((:AKTIV = 0) OR (ok.Aktiv = 1))"
                       " AND ((ok.EllFormaID IS NULL OR ok.EllFormaID = :EllFormaID) OR (0 = :vanellatas))")};
}

QStringList KodlistaService::ElutasitasOkaListSql()
{
    // :MODUL1 is a bit mask: 4 meets a Modul of 6 (6 & 4 = 4) but not one of 3 (3 & 4 = 0). A NULL
    // Modul needs its own test, since NULL & 4 is not above 0. Inactive reasons are returned too,
    // with their Aktiv value.
    return QStringList{
        QStringLiteral("SELECT elok.ID, COALESCE(F.EllFormaTeljesNev, '') AS EllFormaTeljesNev, elok.NEV,"),
        QStringLiteral(" CASE WHEN elok.PTellKodID IS NULL THEN 0 ELSE 1 END AS PTellParositva,"),
        QStringLiteral(" F.Aktivkoruellatas, elok.EllFormaID, elok.Aktiv, elok.Modul, elok.PTellKodID, elok.details"),
        QStringLiteral("FROM EllElutasitasOka elok LEFT OUTER JOIN EllForma F ON F.EllFormaID = elok.EllFormaID"),
        QStringLiteral("WHERE ((elok.EllFormaID IS NULL) OR (F.Aktiv = 1))"
                       " AND ((elok.Modul & :MODUL1) > 0 OR elok.Modul IS NULL)"
                       " AND ((elok.EllFormaID IS NULL OR elok.EllFormaID = :EllFormaID) OR (0 = :vanellatas))")};
}

QString KodlistaService::MegszuntetesOkaFormaSql()
{
    return QStringLiteral("SELECT EllFormaID, EllFormaTeljesNev FROM EllForma WHERE ModulID = GetCurrentAppType()"
                          " ORDER BY EllFormaTeljesNev");
}

QString KodlistaService::ElutasitasOkaFormaSql()
{
    return QStringLiteral("SELECT EllFormaID, EllFormaTeljesNev FROM EllForma WHERE ModulID = :MODULID AND Aktiv = 1"
                          " ORDER BY EllFormaTeljesNev");
}

QStringList KodlistaService::UtalasTipusListSql()
{
    // Without the COALESCE an unset parameter would compare as NULL and leave just the rows of
    // type 2.
    return QStringList{
        QStringLiteral("SELECT U.PugyUtalasTipusID, U.PugyUtalasTipus, U.Szamlaszam, U.UtaloNeve, U.OTPAzonosito,"),
        QStringLiteral(" U.ElectraAzonosito, CASE WHEN U.PTellKodID IS NULL THEN 0 ELSE 1 END AS PTellParositva,"),
        QStringLiteral(" U.Aktiv, U.DBTipus, U.PTellKodID"), QStringLiteral("FROM PugyUtalasTipus U"),
        QStringLiteral("WHERE (U.DBTipus = 2 OR U.DBTipus = COALESCE(getIntDBParam('DBTipus'), 0))")};
}

QStringList KodlistaService::SzunetOkaListSql()
{
    return QStringList{
        QStringLiteral("SELECT O.SzunetOkaID, COALESCE(F.EllFormaTeljesNev, '') AS Tamogatas, O.SzunetOka,"),
        QStringLiteral(" O.StatBesorolas, O.EllFormaID, O.Varhatovege, O.FSZH_ID, O.FSZH_KOD, O.Modul, O.Aktiv,"),
        QStringLiteral(" O.PTellKodID, O.details, F.Aktivkoruellatas"),
        QStringLiteral("FROM EllSzunetOka O LEFT OUTER JOIN EllForma F ON F.EllFormaID = O.EllFormaID")};
}

QString KodlistaService::SzunetOkaFormaSql()
{
    // ORDER BY 5 means the fifth selected column, Tamogatas; a column inserted before it changes
    // the sort.
    return QStringLiteral("SELECT EllFormaID, EllForma, Fizetes, Szuneteltetheto,"
                          " GetellTamogatasTeljesneve(EllFormaID) AS Tamogatas"
                          " FROM EllForma WHERE ModulID = GetCurrentAppType() ORDER BY 5");
}

const QList<QPair<QString, QString>> &KodlistaService::StatBesorolasok()
{
    static const QList<QPair<QString, QString>> list{
        {QStringLiteral("C"), QStringLiteral("Közfoglalkoztatásban részt vett")},
        {QStringLiteral("P"), QStringLiteral("Munkaerő-piaci programban részt vett")},
        {QStringLiteral("K"), QStringLiteral("Képzésben részt vett")},
        {QStringLiteral("S"), QStringLiteral("Keresőtevékenységben részt vett")},
        {QStringLiteral("O"), QStringLiteral("Közérdekű önkéntes tevékenységben részt vett")}};
    return list;
}

QString KodlistaService::StatBesorolasSzoveg(const QString &kod)
{
    // The comparison is exact, so a lower case "c" counts as unknown.
    for (const auto &[k, text] : StatBesorolasok())
        if (k == kod)
            return text;
    return QString();
}

int KodlistaService::ModulBit(int programType)
{
    // Type 1 gives 1, type 3 gives 4 and type 31 gives 1 << 30, the highest bit a positive int can
    // hold. Types outside 1 to 31 give 0, a mask that meets no module bit.
    return programType > 0 && programType < 32 ? 1 << (programType - 1) : 0;
}

int KodlistaService::AdmTipusModul(int programType) const
{
    const QVariant modul = runScalar(m_db, QStringLiteral("SELECT Modul FROM AdmTipus WHERE TipusID = ?"),
                                     {programType});
    return modul.isNull() ? ModulBit(programType) : modul.toInt();
}
