/*
 * Keeps the links between a master row and its special services, with one set of code serving two
 * link tables. The Kapcsolat given to the constructor supplies the table and column names placed
 * in the SQL, while keys are bound as values. The master and service lists share one filter, and
 * ment rewrites what kapcsolt reads.
 */
#include "registry/model/post/SzolgaltasKapcsolatService.h"

#include "platform/data/SqlRun.h"

#include <QSqlQuery>

namespace {

// Active rows with a post code; a code cleared to an empty text counts as none.
const QString VanPostaKod = QStringLiteral("Aktiv = 1 and PostaKod is Not Null and PostaKod <> ''");

} // namespace

const SzolgaltasKapcsolatService::Kapcsolat &SzolgaltasKapcsolatService::Fajtaszolgaltatas()
{
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid. The order is master table, link table, master column.
    static const Kapcsolat k{QStringLiteral("IktFajok"), QStringLiteral("IktFajtaszolgaltatas"),
                             QStringLiteral("FajtakodID")};
    return k;
}

const SzolgaltasKapcsolatService::Kapcsolat &SzolgaltasKapcsolatService::Egyuteshasznalat()
{
    static const Kapcsolat k{QStringLiteral("IktKuldesmodja"), QStringLiteral("Iktegyuteshasznalat"),
                             QStringLiteral("FokulonszolgaltatID")};
    return k;
}

SzolgaltasKapcsolatService::SzolgaltasKapcsolatService(QSqlDatabase db, const Kapcsolat &kapcsolat)
    : m_db(std::move(db)),
      m_k(kapcsolat)
{
}

QString SzolgaltasKapcsolatService::masterSql() const
{
    return QStringLiteral("select ID, Kod, PostaKod, MEGNEVEZES from %1 where %2").arg(m_k.masterTabla, VanPostaKod);
}

QList<SzolgaltasKapcsolatService::Szolgaltatas> SzolgaltasKapcsolatService::szolgaltatasok() const
{
    QSqlQuery q = runStatement(
        m_db, QStringLiteral("select ID, MEGNEVEZES, PostaKod from IktKuldesmodja where %1 order by MEGNEVEZES, ID")
                  .arg(VanPostaKod));
    QList<Szolgaltatas> out;
    // The closing space after the bracket is part of the text: name "A" with code "B" gives "A (B)
    // ".
    while (q.next())
        out.append({q.value(0).toLongLong(),
                    q.value(1).toString() + QStringLiteral(" (") + q.value(2).toString() + QStringLiteral(") ")});
    return out;
}

QList<qint64> SzolgaltasKapcsolatService::kapcsolt(const QVariant &masterID) const
{
    QList<qint64> out;
    // A master without a key yet has no links, so the query is skipped.
    if (!masterID.isValid() || masterID.isNull())
        return out;
    QSqlQuery q = runStatement(
        m_db, QStringLiteral("select kulonszolgaltatID from %1 where %2 = ?").arg(m_k.kapcsoloTabla, m_k.masterOszlop),
        {masterID});
    while (q.next())
        out.append(q.value(0).toLongLong());
    return out;
}

void SzolgaltasKapcsolatService::ment(const QVariant &masterID, const QList<qint64> &szolgaltatasIDk) const
{
    // The old links go first, so an empty list leaves the master with none. The caller's
    // transaction keeps a failed insert from losing them.
    runStatement(m_db, QStringLiteral("Delete from %1 where %2 = ?").arg(m_k.kapcsoloTabla, m_k.masterOszlop),
                 {masterID});
    const QString insert = QStringLiteral("Insert into %1 (%2, kulonszolgaltatID) values (?, ?)")
                               .arg(m_k.kapcsoloTabla, m_k.masterOszlop);
    // IDs are not deduplicated here: {7, 7} attempts two inserts.
    for (const qint64 id : szolgaltatasIDk)
        runStatement(m_db, insert, {masterID, id});
}
