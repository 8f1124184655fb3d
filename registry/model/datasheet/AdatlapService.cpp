/*
 * Turns a sheet letter into a type and reads what a statistical data sheet shows of one document's
 * registration. Two questions about the type steer the code: whether it belongs to a collective
 * (gyujtos) and whether it is of the "B" kind (bLap); regisztracio() shapes its statement by the
 * first and picks its values by the second. The static functions just build statement text that
 * the caller runs.
 */
#include "registry/model/datasheet/AdatlapService.h"

#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"

#include <QSqlQuery>
#include <QStringList>

namespace Adatlap {

bool tipusBetu(const QString &betu, Tipus &tipus)
{
    // The index found here is cast straight to Tipus, so the letters must keep the order of the
    // enum: "C" stands at 2 and gives Tipus::C. The match is exact; "c" returns false and leaves
    // tipus untouched.
    static const QStringList betuk{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")};
    const qsizetype i = betuk.indexOf(betu);
    if (i < 0)
        return false;
    tipus = static_cast<Tipus>(i);
    return true;
}

QString taroltTipus(Tipus t)
{
    return bLap(t) ? QStringLiteral("B") : QStringLiteral("A");
}

bool gyujtos(Tipus t)
{
    return t == Tipus::C || t == Tipus::D;
}

bool bLap(Tipus t)
{
    return t == Tipus::B || t == Tipus::D;
}

bool kodTabla(const QString &tabla)
{
    // A table name cannot be bound as a value, so this exact, case-sensitive list decides what
    // kodListaSql() may write into its text.
    static const QStringList tablak{
        QStringLiteral("IktUgyintHatarido"),     QStringLiteral("IktJogEljartipus"),
        QStringLiteral("IktJogEljarDonttipus"),  QStringLiteral("IktJogEljarDontMeghoz"),
        QStringLiteral("IktJogEljarDontTartam"), QStringLiteral("IKTDontessorsa"),
        QStringLiteral("IktElsoFokHat"),         QStringLiteral("IktMasodfokDontFel"),
        QStringLiteral("IktEljarasJellege"),     QStringLiteral("IktHatarozatHozoSzerv"),
        QStringLiteral("IktHatarozatTartalma")};
    return tablak.contains(tabla);
}

AdatlapService::AdatlapService(QSqlDatabase db)
    : m_db(std::move(db))
{
}

Regisztracio AdatlapService::regisztracio(qint64 alszamID, Tipus t) const
{
    // A case's document belongs to a main number, a collective's to a collective. The document's
    // own data are read in any case; the "B" data are complete only with the archive item.
    const bool gy = gyujtos(t);
    const QString eljaras = gy ? QStringLiteral("A.IAGyujtoEljarasJellege") : QStringLiteral("F.IFEljarasJellege");
    // A case has IFFoszam filled, a collective has it null and carries IFFoGyujto; the three
    // placeholders switch between them. The values are read by position, 0 to 14, so a changed
    // select list must be followed in the q.value() calls.
    const QString sql =
        QStringLiteral(
            "SELECT %1 AS Szam, A.IAAlszam, F.IFEv, A.IAElintezve, coalesce(A.IAGyujtoEloado, F.IFEloado) AS Eloado, "
            "coalesce(IKtIrattaritetelszamGeneralas(J.ev, J.ID, J.IktAgazatID, J.selejtid, J.LtID), J.Kod) AS TetelKod, "
            "J.Kod AS JelKod, EJ.MEGNEVEZES, EJ.Kod, HH.MEGNEVEZES, HH.Kod, HT.MEGNEVEZES, HT.Kod, EH.MEGNEVEZES, J.ID "
            "FROM IktAlszam A JOIN IktFoszam F ON F.IktFoszamID = A.IktFoszamID "
            "LEFT JOIN IktIrattariJel J ON J.ID = F.IFIrattariJel "
            "LEFT JOIN IktEljarasJellege EJ ON EJ.ID = %2 "
            "LEFT JOIN IktHatarozatHozoSzerv HH ON HH.ID = A.IAHatHozoSzerv "
            "LEFT JOIN IktHatarozatTartalma HT ON HT.ID = A.IAHatTartalma "
            "LEFT JOIN IktAlszamJogorvoslat JO ON JO.IktAlszamID = A.IktAlszamID "
            "LEFT JOIN IktElsofokuHatosag EH ON EH.ID = JO.IAJogElsofokuHatosag "
            "WHERE A.IktAlszamID = ? AND F.IFFoszam IS %3")
            .arg(gy ? QStringLiteral("F.IFFoGyujto") : QStringLiteral("F.IFFoszam"), eljaras,
                 gy ? QStringLiteral("NULL") : QStringLiteral("NOT NULL"));
    QSqlQuery q = runStatement(m_db, sql, {alszamID});
    Regisztracio r;
    // An unknown id and a document of the other sort both give no row, and irat and van stay
    // false.
    if (!q.next())
        return r;
    r.irat = true;
    // Value 14 is J.ID, null when the outer join met no archive item. A "B" or "D" sheet then has
    // irat true and van false; "A" and "C" need just the document.
    r.van = !bLap(t) || !q.value(14).isNull();
    r.szam = q.value(0).toString();
    r.alszam = q.value(1).toString();
    r.ev = q.value(2).toInt();
    r.elintezve = q.value(3).toDate();
    r.eloado = q.value(4);
    // "B" and "D" show the plain J.Kod; the others show the generated code, which falls back to
    // J.Kod when it is null.
    r.irattariKod = bLap(t) ? q.value(6).toString() : q.value(5).toString();
    r.eljarasNev = q.value(7).toString();
    r.eljarasKod = q.value(8).toString();
    r.hatHozoNev = q.value(9).toString();
    r.hatHozoKod = q.value(10).toString();
    r.formaNev = q.value(11).toString();
    r.formaKod = q.value(12).toString();
    r.elsoFokHat = q.value(13).toString();
    return r;
}

QVariant AdatlapService::sajatDolgozo(int userID) const
{
    return runScalar(m_db, QStringLiteral("SELECT DolgozoID FROM Dolgozo WHERE UserID = ?"), {userID});
}

QString AdatlapService::adatlapSql()
{
    return QStringLiteral("SELECT * FROM IktAdatlap WHERE IktAlszamID = :IktAlszamID AND ALTipus = :ALTipus");
}

QString AdatlapService::kodListaSql(const Dialect &d, const QString &tabla)
{
    // An unlisted table gives an empty statement, which the caller has to check before running it.
    if (!kodTabla(tabla))
        return {};
    return QStringLiteral("SELECT ID, Kod, MEGNEVEZES AS Megnevezes, %1 AS KodMegnevezes FROM %2 "
                          "WHERE Aktiv = 1 ORDER BY Kod")
        .arg(d.concat({QStringLiteral("Kod"), QStringLiteral("' | '"), QStringLiteral("MEGNEVEZES")}), tabla);
}

QString AdatlapService::kiallitokSql()
{
    return QStringLiteral("SELECT DolgozoID, DolgozoNev FROM Dolgozo WHERE Aktiv = 1 AND TipusID = 1 ORDER BY DolgozoNev");
}

} // namespace Adatlap
