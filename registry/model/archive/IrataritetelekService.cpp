/*
 * Supplies the SQL, counts and save rules for the central filing plan. The tree is read from the
 * top down: a year selects groups, a group id its branches and a branch id its items, so of the
 * tree statements only the first takes the year. The item counts of a year and of the year before
 * feed the header's rule on whether the year may be filled by the roll-forward routine. Texts and
 * SQL are static; whatever touches the database runs on the one connection held by the object.
 */
#include "registry/model/archive/IrataritetelekService.h"

#include "database/Routines.h"
#include "registry/model/numbering/IktOnkormTipus.h"
#include "registry/model/numbering/IktRutinok.h"
#include "platform/data/Dataset.h"
#include "platform/data/SqlRows.h"
#include "platform/data/SqlRun.h"

#include <QSqlQuery>

IrataritetelekService::IrataritetelekService(QSqlDatabase db)
    : m_db(std::move(db))
{
}

QString IrataritetelekService::NincsTerv(int ev)
{
    return QStringLiteral("A(z) %1. évre nincs központi irattári terv betöltve.").arg(ev);
}

QString IrataritetelekService::AtforgatasKerdes(int ev)
{
    // Chained arg calls fill the lowest marker first: for 2024, %1 becomes 2024 and %2 becomes
    // 2023, the same source year that Atforgatas passes on.
    return QStringLiteral("A %1 évi központi irattári tételeket szeretné átforgatni %2 évből ?").arg(ev).arg(ev - 1);
}

QString IrataritetelekService::AtforgatasKesz(int ev)
{
    return QStringLiteral("A %1 évi központi irattári tételek átforgatása elkészült.").arg(ev);
}

QString IrataritetelekService::CsoportSql()
{
    return QStringLiteral("SELECT AgazatCsoportID, AcBetu, ACNev, AcBetu || ' ' || ACNev AS Megnevezes "
                          "FROM IKTKozpontiAgazatCsoport\n"
                          "WHERE Ev = :Ev AND Aktiv = 1\n"
                          "ORDER BY AcBetu, AgazatCsoportID");
}

QString IrataritetelekService::AgazatSql()
{
    // No year filter is needed, because the group was already chosen by year. IktAgazatID breaks
    // ties, so branches with equal codes keep a fixed order.
    return QStringLiteral("SELECT IktAgazatID, AgazatCsoportID, AgBetu, AGSzam, AGAgazat, AGnev, "
                          "AGAgazat || ' ' || AGnev AS Megnevezes FROM IKTKozpontiAgazatok\n"
                          "WHERE AgazatCsoportID = :AgazatCsoportID AND Aktiv = 1\n"
                          "ORDER BY AGAgazat, IktAgazatID");
}

QString IrataritetelekService::TetelSql()
{
    // In SQL, joining text with NULL gives NULL; coalesce keeps the number visible for an item
    // without a name.
    return QStringLiteral("SELECT ID, IktAgazatID, ugykorszam, ugykorszam || ' ' || coalesce(Megnevezes, '') AS "
                          "TetelNev FROM IktIrattariJelkozos\n"
                          "WHERE IktAgazatID = :IktAgazatID AND Aktiv = 1\n"
                          "ORDER BY ugykorszam, ID");
}

QString IrataritetelekService::ListaSql()
{
    // The left join keeps items whose LtID is empty or has no code row; their ltmegnev is NULL.
    return QStringLiteral("SELECT K.ID, K.IktAgazatID, K.ACBetu, K.ugykorszam, K.Megnevezes, K.I_Megyei, "
                          "K.II_Fovarosi, K.III_Megyei, K.IV_keruleti, K.V_Varosi, K.VI_Kozsegi, K.Lt, K.LtID, "
                          "K.selejtid, K.Ev, K.Kijelol, K.Aktiv, K.aktiratarijel, K.AGagazat, K.KellLt, K.Aktualis, "
                          "K.RogzitoID, K.RogzitesDatuma, L.Megnevezes AS ltmegnev\n"
                          "FROM IktIrattariJelkozos K LEFT JOIN IKTkLevido L ON L.ID = K.LtID\n"
                          "WHERE K.Aktiv = 1 AND K.IktAgazatID = :IktAgazatID AND K.Ev = :Ev");
}

QString IrataritetelekService::TorlesSql()
{
    // Removes the row itself, unlike the local plan's TorlesSql, which only flips Aktiv.
    return QStringLiteral("DELETE FROM IktIrattariJelkozos WHERE ID = :ID");
}

QString IrataritetelekService::LevidoSql()
{
    return QStringLiteral("SELECT ID, kod, ev, Megnevezes, honap, nap FROM IKTkLevido ORDER BY ID");
}

QString IrataritetelekService::SelejtkodSql()
{
    return QStringLiteral("SELECT ID, kod, Megnevezes FROM IKTkselejtido ORDER BY Megnevezes, ID");
}

QList<int> IrataritetelekService::Evek() const
{
    return runIntColumn(
        m_db,
        QStringLiteral(
            "SELECT DISTINCT Ev FROM IKTKozpontiAgazatCsoport WHERE Aktiv = 1 AND Ev IS NOT NULL ORDER BY Ev DESC"));
}

int IrataritetelekService::TetelDb(int ev) const
{
    // Because inactive items count too, a year holding only inactive ones is not empty for
    // AtforgatasLathato.
    return runScalar(m_db, QStringLiteral("SELECT COUNT(ID) FROM IktIrattariJelkozos WHERE Ev = ?"), {ev}).toInt();
}

int IrataritetelekService::AgazatDb(int ev) const
{
    // The year is read from the group, hence the join; an active branch under an inactive group is
    // not counted.
    return runScalar(m_db,
                     QStringLiteral("SELECT COUNT(*) FROM IKTKozpontiAgazatok B JOIN IKTKozpontiAgazatCsoport G "
                                    "ON G.AgazatCsoportID = B.AgazatCsoportID WHERE G.Ev = ? AND G.Aktiv = 1 "
                                    "AND B.Aktiv = 1"),
                     {ev})
        .toInt();
}

void IrataritetelekService::Atforgatas(int ev)
{
    const RoutineResult r = IktRutinok::kozpontiTervAtforgatas(m_db, ev, ev - 1);
    // "Nothing to copy" is no failure; an engine error is.
    if (!r.ok() && r.code != IktRutinHiba::NincsSor)
        throw DatasetError(r.message, r.code);
}

void IrataritetelekService::KijelolMinden(bool kijelol)
{
    runStatement(m_db, QStringLiteral("UPDATE IktIrattariJelkozos SET Kijelol = ?"), {kijelol ? 1 : 0});
}

void IrataritetelekService::LtFrissites()
{
    // Items without LtID keep the Lt they have; an LtID with no matching code row sets Lt to NULL.
    runStatement(m_db,
                 QStringLiteral("UPDATE IktIrattariJelkozos SET Lt = (SELECT kod FROM IKTkLevido "
                                "WHERE IKTkLevido.ID = IktIrattariJelkozos.LtID) WHERE LtID IS NOT NULL"));
}

QList<int> IrataritetelekService::TetelEvek(int feldolgozasEv) const
{
    const QVariant min = runScalar(m_db, QStringLiteral("SELECT MIN(IKEv) FROM IktIktatoKonyv WHERE Aktiv = 1"));
    const int also = min.isNull() ? ElsoEv : min.toInt();
    QList<int> evek;
    // With processing year 2024 and an earliest book of 2021 this gives 2024, 2023, 2022, 2021.
    for (int ev = feldolgozasEv; ev >= also; --ev)
        evek << ev;
    // If the earliest book is later than the processing year, say 2022 against 2020, the loop adds
    // nothing; the list then holds 2020 alone, so the result is never empty.
    if (evek.isEmpty())
        evek << feldolgozasEv;
    return evek;
}

QList<IrataritetelekService::Tipus> IrataritetelekService::Tipusok(QStringList *hibak) const
{
    QList<Tipus> out;
    QSqlQuery q = runStatement(m_db,
                               QStringLiteral("SELECT ID, Megnevezes, fieldname FROM IKTOnkormtipus ORDER BY ID"));
    while (q.next()) {
        const int id = q.value(0).toInt();
        // A null hibak is allowed: the row is still left out, just without a message.
        if (!IktOnkormTipus::Egyezik(id, q.value(2).toString())) {
            if (hibak)
                *hibak << IktOnkormTipus::HibasTipus(q.value(2).toString());
            continue;
        }
        out << Tipus{id, q.value(1).toString()};
    }
    return out;
}

QString IrataritetelekService::Ugykorszam(const QString &szam)
{
    const QString s = szam.trimmed();
    // Blank stays blank instead of becoming 000, and longer numbers are not cut: 42 gives 042,
    // 1234 stays 1234.
    return s.isEmpty() ? s : s.rightJustified(3, QLatin1Char('0'));
}

QString IrataritetelekService::LtKod(const QVariant &lt)
{
    const QString s = lt.isNull() ? QString() : lt.toString().trimmed();
    return s.isEmpty() ? QStringLiteral("-") : s;
}

QVariant IrataritetelekService::LevidoID(const QString &kod) const
{
    // MIN picks the lowest ID when several rows share the code, and yields NULL when none has it.
    return runScalar(m_db, QStringLiteral("SELECT MIN(ID) FROM IKTkLevido WHERE kod = ?"), {kod});
}

QVariant IrataritetelekService::LevidoKod(const QVariant &id) const
{
    return runScalar(m_db, QStringLiteral("SELECT kod FROM IKTkLevido WHERE ID = ?"), {id});
}

QVariant IrataritetelekService::AgazatBetu(const QVariant &iktAgazatID) const
{
    return runScalar(m_db, QStringLiteral("SELECT AgBetu FROM IKTKozpontiAgazatok WHERE IktAgazatID = ?"),
                     {iktAgazatID});
}
