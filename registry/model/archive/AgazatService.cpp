/*
 * Supplies the statement texts for branch groups, their branches and the pickers, numbers a new
 * own branch and reads one central branch. The static functions touch no database: they return SQL
 * with named placeholders that the caller binds and runs. A year selects the groups, and the
 * AgazatCsoportID of a group then selects its branches. Kozponti alone uses the stored connection.
 */
#include "registry/model/archive/AgazatService.h"

#include "platform/data/SqlRun.h"

#include <QSqlQuery>

AgazatService::AgazatService(QSqlDatabase db)
    : m_db(std::move(db))
{
}

AgazatService::UjAgazat AgazatService::UjSajatAgazat(const QString &csoportBetu, int listazottSorok)
{
    // Letter " A " with 3 listed rows gives betu "A", szam 4 and agazat "A4"; the trim keeps
    // blanks out of the code.
    UjAgazat u;
    u.betu = csoportBetu.trimmed();
    u.szam = listazottSorok + 1;
    u.agazat = u.betu + QString::number(u.szam);
    return u;
}

QString AgazatService::EvekSql()
{
    // The alias FLEv matches the :FLEv placeholder of CsoportSql; DISTINCT folds several active
    // books of one year into one row.
    return QStringLiteral("SELECT DISTINCT IKEv AS FLEv FROM IktIktatoKonyv WHERE Aktiv = 1 ORDER BY IKEv DESC");
}

QString AgazatService::CsoportSql()
{
    // Aktiv is returned but not filtered on, so softly deleted groups stay in this result, unlike
    // in FaCsoportSql.
    return QStringLiteral("SELECT AgazatCsoportID, ACBetu, ACNev, ACSajat, Ev, Onkormanyzati, SzervID, Aktiv, "
                          "KozpontiCsoportID\nFROM IktAgazatCsoport\nWHERE Ev = :FLEv");
}

QString AgazatService::AgazatSql()
{
    return QStringLiteral("SELECT IktAgazatID, AgazatCsoportID, AGbetu, AGSzam, AGAgazat, AGNev, AGSajat, "
                          "Onkormanyzati, Aktiv, SzervID, KozpontiCsoportID, KozpontiAgazatID, ev\n"
                          "FROM IktAgazatok\nWHERE AgazatCsoportID = :AgazatCsoportID");
}

QString AgazatService::CsoportTorlesSql()
{
    // Only the group's own flag is set; this statement leaves the Aktiv of its branches as it was.
    return QStringLiteral("UPDATE IktAgazatCsoport SET Aktiv = 0 WHERE AgazatCsoportID = :AgazatCsoportID");
}

QString AgazatService::AgazatTorlesSql()
{
    return QStringLiteral("UPDATE IktAgazatok SET Aktiv = 0 WHERE IktAgazatID = :IktAgazatID");
}

QString AgazatService::KozpontiCsoportSql(qint64 csoportID)
{
    QString sql = QStringLiteral("SELECT AgazatCsoportID, AcBetu || ' ' || ACNev AS Megnevezes\n"
                                 "FROM IKTKozpontiAgazatCsoport\nWHERE Ev = :Ev");
    // The placeholder exists only for a nonzero csoportID, so the caller must bind
    // :KozpontiCsoportID in that case alone.
    if (csoportID != 0)
        sql += QStringLiteral(" AND AgazatCsoportID = :KozpontiCsoportID");
    return sql + QStringLiteral("\nORDER BY AcBetu || ' ' || ACNev");
}

QString AgazatService::KozpontiAgazatSql(bool csakAtvetlen)
{
    QString sql = QStringLiteral("SELECT K.IktAgazatID, K.AgazatCsoportID, K.AGSzam, K.AGAgazat, K.AGnev, "
                                 "K.AGAgazat || ' ' || K.AGnev AS Megnevezes\n"
                                 "FROM IKTKozpontiAgazatok K\nWHERE K.AgazatCsoportID = :AgazatCsoportID");
    // The subquery tests neither year nor Aktiv, so a softly deleted local branch still counts as
    // an adoption.
    if (csakAtvetlen)
        sql += QStringLiteral(
            "\n  AND NOT EXISTS (SELECT 1 FROM IktAgazatok L WHERE L.KozpontiAgazatID = K.IktAgazatID)");
    return sql + QStringLiteral("\nORDER BY K.AGAgazat || ' ' || K.AGnev");
}

QString AgazatService::FaCsoportSql()
{
    return QStringLiteral("SELECT AgazatCsoportID, ACBetu || ' ' || ACNev AS Megnevezes, ACSajat, Onkormanyzati, "
                          "SzervID, Ev, Aktiv, KozpontiCsoportID\nFROM IktAgazatCsoport\n"
                          "WHERE Ev = :Ev AND Aktiv = 1\nORDER BY ACBetu || ' ' || ACNev");
}

QString AgazatService::FaAgazatSql()
{
    return QStringLiteral("SELECT IktAgazatID, AgazatCsoportID, AGbetu, AGAgazat || ' ' || AGNev AS Megnevezes, "
                          "AGSajat\nFROM IktAgazatok\nWHERE AgazatCsoportID = :AgazatCsoportID\nORDER BY IktAgazatID");
}

std::optional<AgazatService::KozpontiAgazat> AgazatService::Kozponti(qint64 id) const
{
    QSqlQuery q = runStatement(
        m_db,
        QStringLiteral("SELECT IktAgazatID, AgazatCsoportID, AgBetu, AGSzam, AGnev FROM IKTKozpontiAgazatok "
                       "WHERE IktAgazatID = ?"),
        {id});
    if (!q.next())
        return std::nullopt;
    KozpontiAgazat k;
    k.id = q.value(0).toLongLong();
    k.csoportID = q.value(1).toLongLong();
    k.agBetu = q.value(2).toString();
    // Kept as a QVariant, so a NULL number stays distinct from 0.
    k.agSzam = q.value(3);
    k.agNev = q.value(4).toString();
    return k;
}
