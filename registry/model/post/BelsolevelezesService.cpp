/*
 * Supplies the SQL for the internal mail lists, looks up single names and years, and records the
 * two decisions a recipient can make on a document. The static methods only return statement text
 * and leave the placeholders :FLEv, :CimzettNev and :IktAlszamID for whoever runs it. Lookups and
 * decisions run on the connection stored at construction. atvesz and nemIlletekes differ in flag,
 * state and log text, and both end in dontes, which updates the Iktkapjak row and writes the log
 * line in one transaction.
 */
#include "registry/model/post/BelsolevelezesService.h"

#include "common/model/base/DataModuleOn.h"
#include "platform/data/SqlRun.h"

namespace belsolevelezes_szabaly {

// Both decisions are logged under this one event number, so only the text of the line tells them
// apart.
constexpr int DontesEsemeny = 13;

} // namespace belsolevelezes_szabaly

using namespace belsolevelezes_szabaly;

namespace BelsolevelezesSzoveg {

// The identifier comes before the name here, while nemIlletekesNaplo takes the name first; all
// arguments are QString, so a swap would compile unnoticed.
QString atvetelNaplo(const QString &ablak, const QString &azonosito, const QString &nev)
{
    // The three texts go into a single arg() call, so a %1 inside a caption or name is not
    // replaced a second time.
    return QStringLiteral("A(z) %1 nevű ablakon  %2 ügyiratot %3 átvette.").arg(ablak, azonosito, nev);
}

QString nemIlletekesNaplo(const QString &ablak, const QString &nev, const QString &azonosito)
{
    return QStringLiteral("A(z) %1 nevű ablakon a(z) %2 nem illetékes a %3 ügyiratban .").arg(ablak, nev, azonosito);
}

} // namespace BelsolevelezesSzoveg

BelsolevelezesService::BelsolevelezesService(const QSqlDatabase &db, const QString &ablak, int userID,
                                             int programType)
    : m_db(db),
      m_ablak(ablak),
      m_userID(userID),
      m_programType(programType)
{
}

QString BelsolevelezesService::evekSql()
{
    return QStringLiteral("SELECT DISTINCT IKEv AS FLEv FROM IktIktatoKonyv WHERE Aktiv = 1 ORDER BY 1 DESC");
}

QString BelsolevelezesService::cimzettekSql()
{
    return QStringLiteral("SELECT DISTINCT Nev FROM Iktkapjakview WHERE IKPUgyfelID IS NULL AND IKPJogiSzemelyID IS NULL "
                          "AND IKPev = :FLEv AND Nev IS NOT NULL ORDER BY 1");
}

// Main number 12, sub-number 3, year 2020 and book code K1 give 12/3-2020.K1; a blank code gives
// 12/3-2020. Each part is wrapped in coalesce because in standard SQL one NULL would turn the
// whole joined text into NULL.
QString BelsolevelezesService::masterSql()
{
    // The identifier: main number "/" sub-number "-" year, and "." with the book's code when it has one.
    return QStringLiteral(
        "SELECT K.Nev, K.IktAlszamID, K.Allapot, K.IKPAllapotID, K.Foszam, K.IktatoKonyvID, K.IKPev, K.IktKapjaID, "
        "coalesce(CAST(K.Foszam AS VARCHAR(20)), '') || '/' || coalesce(CAST(A.IAAlszam AS VARCHAR(20)), '') || '-' "
        "|| coalesce(CAST(K.IKPev AS VARCHAR(20)), '') "
        "|| CASE WHEN coalesce(trim(B.IKKod), '') <> '' THEN '.' || trim(B.IKKod) ELSE '' END AS UgyiratAzonosito "
        "FROM Iktkapjakview K JOIN IktAlszam A ON A.IktAlszamID = K.IktAlszamID "
        "LEFT JOIN IktIktatoKonyv B ON B.IktatoKonyvID = K.IktatoKonyvID "
        "\nWHERE K.IKPUgyfelID IS NULL AND K.IKPJogiSzemelyID IS NULL AND K.Nev = :CimzettNev");
}

QString BelsolevelezesService::detailSql()
{
    // Left joins keep the document's row when a code is unset or has no match; only that name is
    // NULL then.
    return QStringLiteral(
        "SELECT V.IktAlszamID, V.IAAlszam, V.IATargy, C.Megnevezes AS Cimzett, V.IABeerkezesideje, V.IAUgyiratDatuma, "
        "E.Megnevezes AS AlszamElintido, V.IAHatarido, H.Megnevezes AS HataridoOka, J.Megnevezes AS UgyiratJellege, "
        "B.Megnevezes AS Bekuldo, KI.Megnevezes AS Kikuldo, V.IAElintezve "
        "FROM IktAlszamView V "
        "LEFT JOIN IktCimzett C ON C.ID = V.IACimzett "
        "LEFT JOIN IktElintezesiIdo E ON E.ID = V.IAElintIdo "
        "LEFT JOIN IktHataridoOka H ON H.ID = V.IAHataridoOka "
        "LEFT JOIN IktUgyiratJellege J ON J.ID = V.IAUgyiratJellege "
        "LEFT JOIN IktBekuldo B ON B.ID = V.IABekuldo "
        "LEFT JOIN IktKikuldo KI ON KI.ID = V.IAKikuldo "
        "\nWHERE V.IktAlszamID = :IktAlszamID");
}

QString BelsolevelezesService::eloadoNev(qint64 dolgozoID) const
{
    return runScalar(m_db, QStringLiteral("SELECT DolgozoNev FROM Dolgozo WHERE DolgozoID = ?"), {dolgozoID}).toString();
}

QString BelsolevelezesService::szervezetNev(qint64 szervID) const
{
    return runScalar(m_db, QStringLiteral("SELECT SzervNev FROM IktSzervEgyseg WHERE SzervID = ?"), {szervID})
        .toString();
}

int BelsolevelezesService::alszamEve(qint64 alszamID) const
{
    // The year is read from the main number's row, so the sub-number has to be joined to IktFoszam
    // first.
    return runScalar(m_db,
                     QStringLiteral("SELECT F.IFEv FROM IktAlszam A JOIN IktFoszam F ON F.IktFoszamID = A.IktFoszamID "
                                    "WHERE A.IktAlszamID = ?"),
                     {alszamID})
        .toInt();
}

void BelsolevelezesService::atvesz(qint64 kapjaID, const QString &azonosito, const QString &nev) const
{
    dontes(kapjaID, true, BelsoAtveve, BelsolevelezesSzoveg::atvetelNaplo(m_ablak, azonosito, nev));
}

void BelsolevelezesService::nemIlletekes(qint64 kapjaID, const QString &azonosito, const QString &nev) const
{
    dontes(kapjaID, false, BelsoNemIlletekes, BelsolevelezesSzoveg::nemIlletekesNaplo(m_ablak, nev, azonosito));
}

void BelsolevelezesService::dontes(qint64 kapjaID, bool atveve, int allapot, const QString &naplo) const
{
    // The row and its log line are written together, so neither stands without the other. The
    // present state is not tested here; BelsolevelezesSzabaly::donthet tells whether a row can
    // still be decided.
    runInTransaction(m_db, [&] {
        runStatement(m_db,
                     QStringLiteral("UPDATE Iktkapjak SET IKPAtveve = ?, IKPAllapotID = ?, RogzitoID = ? "
                                    "WHERE IktKapjaID = ?"),
                     {int(atveve), allapot, m_userID, kapjaID});
        SaveLogOn(m_db, m_programType, m_userID, DontesEsemeny, naplo);
    });
}
