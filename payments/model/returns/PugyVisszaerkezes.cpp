/*
 * Builds the SQL texts for the returned payments and for their two code tables, and runs none of
 * them. The code table texts differ only in the table name passed in; the key of a row to delete
 * stays a named placeholder, which the caller binds before execution.
 */
#include "payments/model/returns/PugyVisszaerkezes.h"

namespace PugyVisszaerkezes {

QString KodListaSql(const QString &tabla)
{
    // A table name cannot be bound like a value, so it is put into the text itself; pass one of
    // the header's table constants.
    return QStringLiteral("SELECT ID, Megnevezes, Ours, MainId, RogzitoID, RogzitesDatuma, Rogzito FROM %1").arg(tabla);
}

QString KodTorlesSql(const QString &tabla)
{
    return QStringLiteral("DELETE FROM %1 WHERE ID=:ID").arg(tabla);
}

QString KodValasztekSql(const QString &tabla)
{
    return QStringLiteral("SELECT ID, Megnevezes FROM %1 ORDER BY Megnevezes").arg(tabla);
}

QString VisszaerkezoListaSql()
{
    // Left joins keep an amount whose reason, measure or benefit kind is empty or has no match;
    // its OKA, INT or ELF is then null.
    return QStringLiteral(
        "SELECT V.VisszaErkezoID, V.Ugyfel, V.EllFormaID, V.JogcimID, V.EsedekesDatum, V.UtalasOsszeg, V.UtalasDatum,\n"
        "       V.FelvUgyiratszam, V.CimzettNev, V.UtalasTipusID, V.CimzettSzamlaszam, V.CimzettUtalasCim,\n"
        "       V.TranzakcioID, V.JovairasDatuma, V.JovairasBankiKivonat, V.VisszaErkezesOkaID,\n"
        "       V.VisszaErkezesIntezkedeseID, V.UjraFolyDatum, V.UjraFolyBankiKivonat, V.UjraFolyOsszeg,\n"
        "       V.RogzitoID, V.RogzitesDatuma, V.FelvetelID, V.JovairasDatuma_Copy,\n"
        "       O.Megnevezes AS OKA, I.Megnevezes AS INT, E.EllForma AS ELF\n"
        "FROM   PugyVisszaErkezo AS V\n"
        "LEFT JOIN PugyVisszaErkezesOka O ON O.ID = V.VisszaErkezesOkaID\n"
        "LEFT JOIN PugyVisszaErkezesIntezkedese I ON I.ID = V.VisszaErkezesIntezkedeseID\n"
        "LEFT JOIN EllForma E ON E.EllFormaID = V.EllFormaID");
}

QString VisszaerkezoTorlesSql()
{
    return QStringLiteral("DELETE FROM PugyVisszaErkezo WHERE VisszaErkezoID=:VisszaErkezoID");
}

} // namespace PugyVisszaerkezes
