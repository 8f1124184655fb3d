/*
 * Serves the local filing plan in IktIrattariJel: statements for its tree, lists and code lists,
 * plus the checks and counts needed around an item. Both item lists splice in one shared column
 * list, so they show the same fields and work out the valid code alike. The uniqueness checks and
 * counts only read; changes come from running the toggle statement or the maintenance routine.
 */
#include "registry/model/archive/IrattarijelService.h"

#include "registry/model/shell/IktatasdatumaService.h"
#include "database/Routines.h"
#include "registry/model/numbering/IktRutinok.h"
#include "platform/data/Dataset.h"
#include "platform/data/SqlRows.h"
#include "platform/data/SqlRun.h"

#include <QSqlQuery>

namespace irattarijel_service {

// The item columns both lists read; the valid code falls back to the stored one.
const QString TetelOszlopok = QStringLiteral(
    "J.ID, J.Ugykorszam, J.Megnevezes, J.Kod, "
    "coalesce(IKtIrattaritetelszamGeneralas(J.ev, J.ID, J.IktAgazatID, J.selejtid, J.LtID), J.Kod) AS ervenyeskod, "
    "J.Aktiv, J.ev, J.Bmjel, J.IktAgazatID, J.ugytipusid, J.IFLogolas, J.selejtid, J.LtID, J.RogzitoID, "
    "J.RogzitesDatuma, J.KozpontiAgazatID, J.IKtkozpontiID, "
    "CASE WHEN J.Aktiv = 1 THEN 'Aktív' ELSE 'Nem aktív' END AS AktivNev, "
    "CASE WHEN J.Bmjel = 1 THEN 'Igen' ELSE 'Nem' END AS KozpontiNev");

} // namespace irattarijel_service

IrattarijelService::IrattarijelService(QSqlDatabase db)
    : m_db(std::move(db))
{
}

QString IrattarijelService::CsoportSql()
{
    return QStringLiteral("SELECT AgazatCsoportID, ACBetu, ACNev, ACSajat, ACBetu || ' ' || ACNev AS Megnevezes "
                          "FROM IktAgazatCsoport\n"
                          "WHERE Ev = :Ev AND Aktiv = 1\n"
                          "ORDER BY ACBetu, AgazatCsoportID");
}

QString IrattarijelService::AgazatSql()
{
    // AGAgazat may be NULL, which would make the whole joined label NULL; with coalesce the name
    // still shows.
    return QStringLiteral("SELECT IktAgazatID, AgazatCsoportID, AGAgazat, AGNev, AGSajat, "
                          "coalesce(AGAgazat, '') || ' ' || AGNev AS Megnevezes FROM IktAgazatok\n"
                          "WHERE AgazatCsoportID = :AgazatCsoportID AND Aktiv = 1\n"
                          "ORDER BY AGAgazat, IktAgazatID");
}

QString IrattarijelService::AgazatTetelSql()
{
    // The shared column list replaces %1, while :IktAgazatID stays in the text for binding. There
    // is no filter on Aktiv, so items switched off by TorlesSql stay listed and can be switched
    // back on.
    return QStringLiteral("SELECT %1 FROM IktIrattariJel J\n"
                          "WHERE J.IktAgazatID = :IktAgazatID")
        .arg(irattarijel_service::TetelOszlopok);
}

QString IrattarijelService::EvTetelSql()
{
    return QStringLiteral("SELECT %1 FROM IktIrattariJel J\n"
                          "WHERE J.ev = :Ev")
        .arg(irattarijel_service::TetelOszlopok);
}

QString IrattarijelService::TorlesSql()
{
    // Running it twice restores an active item: 1 becomes 0, then 0 becomes 1. A NULL Aktiv falls
    // to the ELSE branch and becomes 1.
    return QStringLiteral("UPDATE IktIrattariJel SET Aktiv = CASE WHEN Aktiv = 1 THEN 0 ELSE 1 END WHERE ID = :ID");
}

QString IrattarijelService::UgytipusSql()
{
    return QStringLiteral("SELECT ID, Megnevezes FROM IktUgyTipus ORDER BY Megnevezes");
}

QString IrattarijelService::AgazatListaSql()
{
    return QStringLiteral("SELECT IktAgazatID, AGAgazat, AGNev, coalesce(AGAgazat, '') || ' ' || AGNev AS KodNev "
                          "FROM IktAgazatok ORDER BY AGAgazat, IktAgazatID");
}

QString IrattarijelService::SelejtkodSql()
{
    return QStringLiteral("SELECT ID, kod, ev, Megnevezes FROM IKTkselejtido ORDER BY Megnevezes");
}

QString IrattarijelService::LevidoSql()
{
    return QStringLiteral("SELECT ID, kod, ev, Megnevezes FROM IKTkLevido ORDER BY Megnevezes");
}

QList<int> IrattarijelService::Evek() const
{
    return IktatasdatumaService::IrattariJelEvek(m_db);
}

bool IrattarijelService::VanUgykorszam(const QString &ugykorszam, const QVariant &agazat, const QVariant &ev,
                                       const QVariant &id) const
{
    // A new item has no id yet, and ID <> NULL is never true in SQL, which would hide every
    // duplicate; 0 is bound instead so that the comparison works. Inactive items count as
    // duplicates too. A null branch or year matches no row, so the answer is then false.
    return runScalar(m_db,
                     QStringLiteral("SELECT COUNT(*) FROM IktIrattariJel WHERE Ugykorszam = ? AND IktAgazatID = ? "
                                    "AND ev = ? AND ID <> ?"),
                     {ugykorszam, agazat, ev, id.isNull() ? QVariant(0) : id})
               .toInt()
        > 0;
}

bool IrattarijelService::VanKod(const QString &kod, const QVariant &ev, const QVariant &id) const
{
    // A missing id is handled as in VanUgykorszam, but the branch plays no part: the same code in
    // two branches of one year is a clash, in two different years it is not.
    return runScalar(m_db, QStringLiteral("SELECT COUNT(*) FROM IktIrattariJel WHERE Kod = ? AND ev = ? AND ID <> ?"),
                     {kod, ev, id.isNull() ? QVariant(0) : id})
               .toInt()
        > 0;
}

int IrattarijelService::AktivDb(int ev) const
{
    return runScalar(m_db, QStringLiteral("SELECT COUNT(*) FROM IktIrattariJel WHERE Aktiv = 1 AND ev = ?"), {ev})
        .toInt();
}

int IrattarijelService::KozpontiDb(int ev) const
{
    return runScalar(m_db,
                     QStringLiteral("SELECT COUNT(*) FROM IktIrattariJel WHERE Aktiv = 1 AND Bmjel = 1 AND ev = ?"),
                     {ev})
        .toInt();
}

QVariant IrattarijelService::AgazatSajat(const QVariant &agazat) const
{
    return runScalar(m_db, QStringLiteral("SELECT AGSajat FROM IktAgazatok WHERE IktAgazatID = ?"), {agazat});
}

QVariantList IrattarijelService::TetelHelye(const QVariant &id) const
{
    // The result has two elements on every path, group first and branch second, so callers can
    // index it without checking its size.
    if (id.isNull())
        return {QVariant(), QVariant()};
    // The left join returns the item even if its branch row is missing; the group is then null,
    // but the branch id is kept.
    QSqlQuery q = runStatement(
        m_db,
        QStringLiteral("SELECT A.AgazatCsoportID, J.IktAgazatID FROM IktIrattariJel J "
                       "LEFT JOIN IktAgazatok A ON A.IktAgazatID = J.IktAgazatID WHERE J.ID = ?"),
        {id});
    if (!q.next())
        return {QVariant(), QVariant()};
    return {q.value(0), q.value(1)};
}

void IrattarijelService::TetelekKarbantartasa() const
{
    const RoutineResult r = IktRutinok::tetelekKarbantartasa(m_db);
    r.throwIfFailed();
}

QString IrattarijelService::NincsTetel(int ev, bool tervGomb, const QString &gombCim)
{
    if (tervGomb)
        return QStringLiteral("A %1 évre nincs még beállítva irattári tétel ! Kérem nyomja meg a %2 nevű gombot !")
            .arg(ev)
            .arg(gombCim);
    return QStringLiteral("A %1 évre nincs még beállítva irattári tétel ! Kérem lépjen be a törzsadatok/irattári "
                          "tételek/Irattári terv készítése menüpontba")
        .arg(ev);
}

quint32 IrattarijelService::KontrasztSzin(quint32 hatter)
{
    // The top byte of hatter is ignored and the result is fully opaque. For 0x00FF8040, red is 255
    // - 255 = 0x00, green 255 - 0x80 = 0x7F, and blue 255 - 0x40 = 0xBF, which the flip turns into
    // 0x3F, giving 0xFF007F3F.
    const quint32 r = 255 - ((hatter >> 16) & 0xFF);
    const quint32 g = 255 - ((hatter >> 8) & 0xFF);
    // Plain inversion hardly moves a middle value, 0x80 becoming 0x7F; with the flip it becomes
    // 0xFF.
    const quint32 b = (255 - (hatter & 0xFF)) ^ 0x80;
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}
