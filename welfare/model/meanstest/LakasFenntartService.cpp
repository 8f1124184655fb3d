/*
 * Loads and stores the database side of a housing-maintenance calculation, converting values
 * through Dialect. Hatarok and LegutobbiLakasnagysag supply values to start from, ParameterIras
 * records a calculation, and the two Snapshot methods read the member rows kept in EllLftTtlak
 * under a snapshot key. The methods share just the connection, so they need no order of calls.
 */
#include "welfare/model/meanstest/LakasFenntartService.h"

#include "welfare/model/meanstest/LakasFenntartKeplet.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"

#include <QSet>
#include <QSqlQuery>

QString lftHaromTizedes(Currency c)
{
    return c.toPlainString(3, QLatin1Char('.'));
}

LakasFenntartService::LakasFenntartService(const QSqlDatabase &db)
    : m_db(db)
{
}

std::pair<Currency, Currency> LakasFenntartService::Hatarok(const QVariant &jogcimId) const
{
    std::pair<Currency, Currency> h{LftAlapMinOsszeg, LftAlapMaxOsszeg};
    if (jogcimId.isNull() || !jogcimId.isValid())
        return h;
    const Dialect &d = Dialect::of(m_db);
    QSqlQuery q = runStatement(m_db, QStringLiteral("SELECT MinOsszeg, MaxOsszeg FROM EllJogcim WHERE JogcimID = ?"),
                               {jogcimId});
    // Each limit replaces its default on its own: a row with MinOsszeg 5000 and a NULL MaxOsszeg
    // gives 5000 and 99 000 000.
    if (q.next()) {
        if (!q.value(0).isNull())
            h.first = d.currencyFromSql(q.value(0));
        if (!q.value(1).isNull())
            h.second = d.currencyFromSql(q.value(1));
    }
    return h;
}

std::optional<Currency> LakasFenntartService::LegutobbiLakasnagysag(bool kerelem, int kulcs) const
{
    const QVariant v = runScalar(
        m_db,
        Dialect::of(m_db).limit(QStringLiteral("SELECT Lakasnagysag FROM EllLftParameter WHERE %1 = ? "
                                               "ORDER BY EllLftParameterID DESC")
                                    .arg(kerelem ? QStringLiteral("KerelemID") : QStringLiteral("FelvetelID")),
                                1),
        {kulcs});
    // A NULL size in the newest record gives no value; the query does not go back to an older
    // record that has one.
    if (v.isNull())
        return std::nullopt;
    return Currency::parse(v.toString());
}

void LakasFenntartService::ParameterIras(qint64 handle, const LftParameterSor &p) const
{
    const Dialect &d = Dialect::of(m_db);
    // The values are positional, so their order is part of the call. TM goes out in hundredths:
    // 27, for a rate of 0.27, becomes "27.000".
    lftParameterIras(m_db, handle,
                     {d.currencyToSql(p.OsszJov), p.Egyuttlakok, d.currencyToSql(p.ElismertKoltseg),
                      lftHaromTizedes(p.Lakasnagysag), p.Szorzo, p.Alsohatar, p.FelsoHatar,
                      lftHaromTizedes(Currency::fromInt(p.TamogatasMerteke)), lftHaromTizedes(p.KepletSzorzo),
                      d.currencyToSql(p.Alaposszeg)},
                     p.Letszam, p.Egyseg);
}

QHash<int, bool> LakasFenntartService::SnapshotKiskoruak(qint64 snapshot) const
{
    QHash<int, bool> out;
    if (snapshot <= 0)
        return out;
    QSqlQuery q = runStatement(
        m_db, QStringLiteral("SELECT TagID, Kiskoru FROM EllLftTtlak WHERE TempTable = ? ORDER BY EloirasDatum, ID"),
        {snapshot});
    // insert overwrites the member's earlier entry, so with the ascending order the last row wins.
    // A NULL flag counts as not minor.
    while (q.next())
        out.insert(q.value(0).toInt(), !q.value(1).isNull() && q.value(1).toBool());
    return out;
}

bool LakasFenntartService::SnapshotElter(int ugyfelId, qint64 snapshot) const
{
    if (snapshot <= 0)
        return false;
    QSet<int> pillanat, haztartas;
    {
        QSqlQuery q = runStatement(m_db, QStringLiteral("SELECT DISTINCT TagID FROM EllLftTtlak WHERE TempTable = ?"),
                                   {snapshot});
        while (q.next())
            pillanat.insert(q.value(0).toInt());
    }
    if (pillanat.isEmpty())
        return false;
    QSqlQuery q = runStatement(m_db,
                               QStringLiteral("SELECT T.TagID FROM SzeTag T WHERE T.HaztartasID = (SELECT "
                                              "T2.HaztartasID FROM SzeTag T2 WHERE T2.TagID = ?)"),
                               {ugyfelId});
    while (q.next())
        haztartas.insert(q.value(0).toInt());
    // Set inequality catches both directions: {1, 2} against {1, 2, 3} differs, and so does the
    // reverse.
    return pillanat != haztartas;
}
