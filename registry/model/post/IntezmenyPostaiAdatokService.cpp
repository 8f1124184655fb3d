/*
 * Reads the office's own data for two uses: contact and tax values out of intezmeny, and the
 * sender's name and address lines out of IkTIntezmeny. Both queries sort by id and keep the first
 * row, so extra rows do not change the result.
 */
#include "registry/model/post/IntezmenyPostaiAdatokService.h"

#include "platform/data/SqlRows.h"

namespace IntezmenyPostaiAdatok {

QString listSql()
{
    return QStringLiteral(
        "SELECT ID, Azonosito, Nev, Iranyitoszam, Helyseg, Utca, Megallapodas, Kezdoallas, Zaroallas, "
        "Telefon, Fax, EMail, Webcim, Adoszam, Szamlaszam, kincstarazonosito, TelepulesKod, "
        "RogzitoID, RogzitesDatuma\nFROM IkTIntezmeny");
}

AltalanosAdatok altalanosAdatok(const QSqlDatabase &db)
{
    // With no matching row van stays false and the variants stay null, which the caller can tell
    // from a row with empty columns.
    AltalanosAdatok a;
    const QList<QVariantList> rows = runRows(db,
                                             QStringLiteral("SELECT Telefon, Fax, EMail, Webcim, Adoszam, Szamlaszam "
                                                            "FROM intezmeny WHERE tipus = ? ORDER BY IntezmenyID"),
                                             {1});
    if (rows.isEmpty())
        return a;
    const QVariantList &r = rows.first();
    a.van = true;
    // The indexes follow the SELECT's column order; change both together.
    a.telefon = r.value(0);
    a.fax = r.value(1);
    a.email = r.value(2);
    a.webcim = r.value(3);
    a.adoszam = r.value(4);
    a.szamlaszam = r.value(5);
    return a;
}

Felado felado(const QSqlDatabase &db)
{
    Felado f;
    const QList<QVariantList> rows = runRows(
        db, QStringLiteral("SELECT Nev, Iranyitoszam, Helyseg, Utca FROM IkTIntezmeny ORDER BY ID"));
    if (rows.isEmpty())
        return f;
    const QVariantList &r = rows.first();
    f.nev = r.value(0).toString();
    // For example 1011 and Budapest give "1011 Budapest".
    f.cim1 = r.value(1).toString() + QLatin1Char(' ') + r.value(2).toString();
    f.cim2 = r.value(3).toString();
    return f;
}

bool szamjegy(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool postaiAzonositoJel(QChar c)
{
    // Only the capitals pass; "a" and "f" are refused.
    return szamjegy(c) || c == QLatin1Char('A') || c == QLatin1Char('F');
}

} // namespace IntezmenyPostaiAdatok
