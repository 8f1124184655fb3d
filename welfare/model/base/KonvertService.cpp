/*
 * Classifies a program's local benefit kinds against central ones kept in the same EllForma table,
 * where a central kind still waiting carries the negated program type as ModulID. The list queries
 * and the pairing aid help to choose a pair, Egyesit folds the local kind into the central row,
 * and MaradekFelvetele takes over the central kinds left. A merge sets the closing parameter when
 * it uses up the last central kind, the takeover sets it each time. The changing methods do not
 * take the lock themselves: the caller holds it around them through TryLock and Unlock.
 */
#include "welfare/model/base/KonvertService.h"

#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"

#include <QSqlError>

namespace {

// "KALVKON" and the program type.
constexpr qint64 KonvertLockBase = 0x4b414c564b4f4e00LL;

// Tables whose rows name a benefit kind and move with a merge, with the column that makes a
// row unique together with the kind (empty: none). Only those the database has are touched.
struct KindReference {
    const char *table;
    const char *column;
    const char *uniqueWith;
};
const KindReference KindReferences[] = {
    {"EllJogcim", "EllFormaID", ""},
    {"EllFelvetel", "EllFormaID", ""},
    {"EllKerelem", "EllFormaID", ""},
    {"EllFormaUserKapcs", "EllformaID", "UserID"},
    {"EllAddonsMov", "EllFormaID", "AddTorzsID"},
    {"EllJogcimBesorolas", "EllFormaID", ""},
    {"EllBesorolas", "EllFormaID", ""},
};

// The columns the merged kind keeps from the central kind.
const QStringList &centralColumns()
{
    static const QStringList names = {QStringLiteral("EllForma"), QStringLiteral("Fizetes"), QStringLiteral("RovidNev"),
                                      QStringLiteral("Szuneteltetheto"), QStringLiteral("Aktiv")};
    return names;
}

bool containsColumn(const QList<CatalogColumn> &columns, const QString &name)
{
    for (const CatalogColumn &c : columns)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// An empty list means that the lookup reported no error, and Egyesit then skips the table; a real
// query error is raised, so it is not mistaken for an absent table.
QList<CatalogColumn> columnsOf(QSqlDatabase &db, const QString &table)
{
    QList<CatalogColumn> columns;
    QSqlError error;
    const Dialect &d = Dialect::of(db);
    if (!d.tableColumns(db, table, &columns, &error) && error.type() != QSqlError::NoError)
        throw DatasetError(error.text(), d.errorCode(error));
    return columns;
}

} // namespace

KonvertService::KonvertService(const QSqlDatabase &db, int programType)
    : m_db(db),
      m_programType(programType)
{
}

QStringList KonvertService::EredetiSql(const Dialect &d)
{
    // The count is a correlated subquery, so a kind without grants stays in the list with 0;
    // EllFormaID orders kinds of equal name.
    return {
        QStringLiteral("SELECT E.EllFormaID, E.EllForma, E.Fizetes, E.RovidNev, E.Szuneteltetheto, E.Aktiv,"),
        QStringLiteral("  (SELECT COUNT(*) FROM EllFelvetel F WHERE F.EllFormaID = E.EllFormaID) AS EllatasokSzama"),
        QStringLiteral("FROM EllForma E"), QStringLiteral("WHERE E.ModulID = :MODUL AND E.Konvertalt = 0"),
        QStringLiteral("ORDER BY %1, E.EllFormaID").arg(d.collateHu(QStringLiteral("E.EllForma")))};
}

QStringList KonvertService::CelSql(const Dialect &d)
{
    return {QStringLiteral("SELECT E.EllFormaID, E.EllForma, E.Fizetes, E.RovidNev, E.Szuneteltetheto, E.Aktiv"),
            QStringLiteral("FROM EllForma E"), QStringLiteral("WHERE E.ModulID = :CELMODUL"),
            QStringLiteral("ORDER BY %1, E.EllFormaID").arg(d.collateHu(QStringLiteral("E.EllForma")))};
}

QString KonvertService::FizetesText(const QString &fizetes)
{
    if (fizetes == QLatin1String("P"))
        return QStringLiteral("Pénzben");
    if (fizetes == QLatin1String("T"))
        return QStringLiteral("Természetben");
    return fizetes;
}

// Two passes, so that a full match anywhere in the list beats an earlier match by name alone. With
// central kinds 1 (X, P) and 2 (X, T), a local X with T gives 2, while a local X with a code other
// than P or T gives 1. Names are compared exactly, including case.
int KonvertService::Parositas(const QString &name, const QString &fizetes, const QList<Kind> &central)
{
    for (const Kind &k : central)
        if (k.name == name && k.fizetes == fizetes)
            return k.id;
    for (const Kind &k : central)
        if (k.name == name)
            return k.id;
    return 0;
}

QString KonvertService::ParamName() const
{
    return QStringLiteral("Besorolas%1").arg(m_programType);
}

int KonvertService::CentralCount() const
{
    return runScalar(m_db, QStringLiteral("SELECT COUNT(*) FROM EllForma WHERE ModulID = ?"), {-m_programType}).toInt();
}

// ParamName is the key of the upsert, so a repeated call writes 1 over the existing row instead of
// adding another.
void KonvertService::setBesorolas() const
{
    const Dialect &d = Dialect::of(m_db);
    runStatement(m_db,
                 d.upsert(QStringLiteral("DBParams"), {QStringLiteral("ParamName")},
                          {QStringLiteral("ParamName"), QStringLiteral("ParamFloat")}),
                 {ParamName(), 1.0});
}

void KonvertService::Egyesit(int localID, int centralID, int userID) const
{
    QSqlDatabase db = m_db;
    const Dialect &d = Dialect::of(db);
    runInTransaction(db, [&] {
        // Both ids are checked again inside the transaction, because the caller's lists may be
        // older than the data. A central kind already taken over has lost its negative ModulID, so
        // its count is 0 and the merge stops.
        const int local = runScalar(db,
                                    QStringLiteral("SELECT COUNT(*) FROM EllForma WHERE EllFormaID = ? AND ModulID = ? "
                                                   "AND Konvertalt = 0"),
                                    {localID, m_programType})
                              .toInt();
        const int central = runScalar(
                                db,
                                QStringLiteral("SELECT COUNT(*) FROM EllForma WHERE EllFormaID = ? AND ModulID = ?"),
                                {centralID, -m_programType})
                                .toInt();
        if (local != 1 || central != 1 || localID == centralID)
            throw DatasetError(QStringLiteral("Az ellátást időközben már besorolták."));

        // This has to run before the titles move: afterwards the titles of both kinds carry the
        // central id and the local ones would be marked too.
        runStatement(db, QStringLiteral("UPDATE EllJogcim SET SajatJogcim = 1 WHERE EllFormaID = ?"), {centralID});

        // The rows of the local kind follow it onto the central id.
        for (const KindReference &ref : KindReferences) {
            const QString table = QString::fromLatin1(ref.table);
            const QList<CatalogColumn> columns = columnsOf(db, table);
            const QString column = QString::fromLatin1(ref.column);
            if (!containsColumn(columns, column))
                continue;
            const QString uniqueWith = QString::fromLatin1(ref.uniqueWith);
            // With user 5 linked to both kinds, the central link is deleted and the local one then
            // moves; without the deletion user 5 would be linked to the central id twice. Moved
            // EllAddonsMov rows keep their AddonsMovID, so the values in EllAddons still find
            // them.
            if (!uniqueWith.isEmpty() && containsColumn(columns, uniqueWith)) {
                // The local kind's row wins over the central kind's of the same partner.
                runStatement(
                    db,
                    QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND %3 IN (SELECT L.%3 FROM %1 L WHERE L.%2 = ?)")
                        .arg(table, column, uniqueWith),
                    {centralID, localID});
            }
            runStatement(db, QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(table, column),
                         {centralID, localID});
        }

        // The row of the central id becomes the local kind, classified.
        QStringList sets;
        QVariantList binds;
        for (const CatalogColumn &c : columnsOf(db, QStringLiteral("EllForma"))) {
            const QString name = c.name;
            if (name.compare(QLatin1String("EllFormaID"), Qt::CaseInsensitive) == 0
                || name.compare(QLatin1String("EllFormaTeljesNev"), Qt::CaseInsensitive) == 0
                || name.compare(QLatin1String("ModulID"), Qt::CaseInsensitive) == 0
                || name.compare(QLatin1String("Konvertalt"), Qt::CaseInsensitive) == 0
                || centralColumns().contains(name, Qt::CaseInsensitive))
                continue;
            const QString quoted = d.quoteIdentifier(name);
            sets << QStringLiteral("%1 = (SELECT L.%1 FROM EllForma L WHERE L.EllFormaID = ?)").arg(quoted);
            // One bind for each subselect, in placeholder order; the program type and the central
            // id follow for ModulID and the WHERE clause, while Konvertalt is a literal and takes
            // none.
            binds << localID;
        }
        sets << QStringLiteral("ModulID = ?") << QStringLiteral("Konvertalt = 1");
        binds << m_programType << centralID;
        runStatement(db,
                     QStringLiteral("UPDATE EllForma SET %1 WHERE EllFormaID = ?").arg(sets.join(QStringLiteral(", "))),
                     binds);
        // The local row can go only now, since the subselects above read their values from it and
        // the rows in the listed tables have left its id.
        runStatement(db, QStringLiteral("DELETE FROM EllForma WHERE EllFormaID = ?"), {localID});

        // Maintainers' ids are no accounts: their row carries no user.
        runStatement(
            db, QStringLiteral("INSERT INTO AdmLog (UserID, EventTypeID, EventStr, ModulID) VALUES (?, ?, ?, ?)"),
            {userID > 0 ? QVariant(userID) : QVariant(QMetaType::fromType<int>()), AuditEventType,
             QStringLiteral("EllForma / EllFormaID:%1 -> ÚjID:%2").arg(localID).arg(centralID), m_programType});
        // db and m_db share one connection, so the count already sees the merged row's new ModulID
        // and reaches 0 with the last central kind.
        if (CentralCount() == 0)
            setBesorolas();
    });
}

int KonvertService::MaradekFelvetele() const
{
    int rows = 0;
    runInTransaction(m_db, [&] {
        // Qt answers -1 when the number of rows is unknown, which is returned as 0. The parameter
        // is set even when no row was changed.
        rows = qMax(0,
                    runStatement(m_db,
                                 QStringLiteral("UPDATE EllForma SET ModulID = ?, Konvertalt = 1 WHERE ModulID = ?"),
                                 {m_programType, -m_programType})
                        .numRowsAffected());
        setBesorolas();
    });
    return rows;
}

qint64 KonvertService::LockKey() const
{
    // The base ends in a zero byte, so a program type up to 255 fills only that byte; type 14
    // gives a key ending in 0e.
    return KonvertLockBase + m_programType;
}

bool KonvertService::TryLock() const
{
    QSqlDatabase db = m_db;
    QString error;
    if (Dialect::of(db).trySessionLock(db, LockKey(), &error))
        return true;
    // No error text means that the lock is held elsewhere; with one, the attempt itself failed and
    // is raised instead of looking like a busy lock.
    if (!error.isEmpty())
        throw DatasetError(error);
    return false;
}

void KonvertService::Unlock() const
{
    QSqlDatabase db = m_db;
    Dialect::of(db).releaseSessionLock(db, LockKey());
}
