/*
 * Converts the database to the institutional mode by running a fixed series of updates, deletes
 * and inserts in one transaction. Futtat first asks Akadaly for an obstacle, then refuses an
 * already open transaction, then switches change logging off through a guard object, and only then
 * starts to write. Statements that clear references come before the deletes that need them. An
 * error leaves as a DatasetError, with a fuller message when other data still refers to a row
 * being deleted.
 */
#include "registry/model/shell/IntezmenyiKonverzio.h"

#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"

#include <QStringList>

namespace {

// Serves both as the ModulID that limits the template delete and as the ModulID of the audit row.
constexpr int RegistryProgramType = 12;
// QString::arg writes this in decimal, so the statement reads Modul | 2048: a Modul of 1 becomes
// 2049, and one that already has the bit keeps its value.
constexpr int RegistryModuleBit = 0x800;

void exec(const QSqlDatabase &db, const QString &sql, const QVariantList &binds = {})
{
    runStatement(db, sql, binds);
}

// Empties the table and fills it with the given names in list order. Only Megnevezes is supplied,
// so the database fills the other columns. It has to run inside the caller's transaction, since a
// failed insert would otherwise leave the table partly filled. The table name goes into the SQL as
// text and must be a constant.
void replaceRows(const QSqlDatabase &db, const QString &table, const QStringList &rows)
{
    exec(db, QStringLiteral("DELETE FROM %1").arg(table));
    for (const QString &row : rows)
        exec(db, QStringLiteral("INSERT INTO %1 (Megnevezes) VALUES (?)").arg(table), {row});
}

// Restores the connection's change logging however the conversion ends.
class LoggingOff {
public:
    // Throws when logging cannot be switched off. The object then counts as never built, so its
    // destructor does not run and logging is not touched again.
    explicit LoggingOff(const QSqlDatabase &db)
        : m_db(db)
    {
        QString error;
        if (!Dialect::of(m_db).setChangeLogging(m_db, false, &error))
            throw DatasetError(error);
    }
    // Switches logging on without regard to its earlier state and ignores a failure, because a
    // destructor that runs during an exception must not throw.
    ~LoggingOff() { Dialect::of(m_db).setChangeLogging(m_db, true); }
    // A copy would switch logging back on when it is destroyed, while the conversion could still
    // be running.
    LoggingOff(const LoggingOff &) = delete;
    LoggingOff &operator=(const LoggingOff &) = delete;

private:
    QSqlDatabase m_db;
};

} // namespace

namespace IntezmenyiKonverzio {

QString EventText()
{
    return QStringLiteral("Intézményi iktató aktiválás: lefutott.");
}

QString Akadaly(const QSqlDatabase &db)
{
    // One main number with an archive item is enough to stop the conversion, whether or not it is
    // active.
    if (runScalar(db, QStringLiteral("SELECT COUNT(*) FROM IktFoszam WHERE IFIrattariJel IS NOT NULL")).toLongLong()
        > 0)
        return QStringLiteral("Az adatbázis nem alakítható intézményi iktatóvá: van olyan iktatott ügyirat, amely "
                              "irattári tételre hivatkozik. Az adatbázis nem változott.");
    return QString();
}

void Futtat(const QSqlDatabase &db, int nUser)
{
    // Checked here even if the caller has already asked, and before logging or any row is touched.
    const QString akadaly = Akadaly(db);
    if (!akadaly.isEmpty())
        throw DatasetError(akadaly);
    // The conversion has to own its transaction, so that its rollback undoes exactly its own
    // changes.
    if (Dialect::of(db).inTransaction(db))
        throw DatasetError(QStringLiteral("Egy másik művelet még nem fejeződött be."));
    // Declared outside the try block and before the transaction, so logging comes back only after
    // the transaction has ended, on success and on failure alike.
    LoggingOff loggingOff(db);
    try {
        runInTransaction(db, [&] {
            exec(db,
                 QStringLiteral("UPDATE CimTipus SET Modul = Modul | %1 WHERE Megnevezes IN (?, ?, ?, ?)")
                     .arg(RegistryModuleBit),
                 {QStringLiteral("Lakóhely"), QStringLiteral("Tartózkodási hely"), QStringLiteral("Egyéb"),
                  QStringLiteral("Település szintű lakcím")});
            exec(db, QStringLiteral("UPDATE IktSzervEgyseg SET SzervNev = ? WHERE SzervID = 1"),
                 {QStringLiteral("Család és gyermekjóléti szolgálat")});
            exec(db, QStringLiteral("UPDATE IktSzervEgyseg SET SzervNev = ? WHERE SzervID = 2"),
                 {QStringLiteral("Család és gyermekjóléti központ")});
            // Both conditions are needed: a template of the same name under another ModulID stays.
            exec(db, QStringLiteral("DELETE FROM Iratminta WHERE IratmintaNev = ? AND ModulID = ?"),
                 {QStringLiteral("Gyűjtős előadó ív"), RegistryProgramType});
            replaceRows(db, QStringLiteral("IktKikuldo"),
                        {QStringLiteral("családsegítő"), QStringLiteral("esetmenedzser"),
                         QStringLiteral("magasabb vezető"), QStringLiteral("szociális asszisztens"),
                         QStringLiteral("tanácsadó"), QStringLiteral("szociális segítő")});
            // The templates refer to the classification; the case types and the archive items
            // to each other.
            exec(db, QStringLiteral("DELETE FROM IktSablonAlszam"));
            exec(db, QStringLiteral("DELETE FROM IktSablonFoszam"));
            // Once the case types no longer point to archive items, IktIrattariJel can be emptied
            // before IktUgyTipus in the loop below.
            exec(db, QStringLiteral("UPDATE IktUgyTipus SET IktIratariID = NULL"));
            // The order matters: archive items refer to branches and branches to their groups, so
            // the referring table is emptied first.
            for (const char *table : {"IktIrattariJel", "IktUgyTipus", "IktAgazatok", "IktAgazatCsoport",
                                      "IKTKozpontiAgazatok", "IKTKozpontiAgazatCsoport", "IktUgyirathelye"})
                exec(db, QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
            replaceRows(db, QStringLiteral("IktCimzett"),
                        {QStringLiteral("Intézmény vezető"), QStringLiteral("Esetmenedzser"),
                         QStringLiteral("Tanácsadó"), QStringLiteral("Szociális segítő"),
                         QStringLiteral("Szociális asszisztens"), QStringLiteral("Családsegítő")});
            exec(db, QStringLiteral("UPDATE KodTabla SET KOD_DISCRIPTION = ? WHERE KOD_TABLANEV = ?"),
                 {QStringLiteral("Feladó"), QStringLiteral("IktKikuldo")});
            exec(db, QStringLiteral("UPDATE KodTabla SET KOD_DISCRIPTION = ? WHERE KOD_TABLANEV = ?"),
                 {QStringLiteral("Küldő"), QStringLiteral("IktBekuldo")});
            // The mode last: a database only half converted never starts as an institution's.
            if (runStatement(db, QStringLiteral("UPDATE DBParams SET ParamInt = 1 WHERE ParamName = ?"),
                             {QStringLiteral("IntezmenyiIktato")})
                    .numRowsAffected()
                < 1)
                exec(db, QStringLiteral("INSERT INTO DBParams (ParamName, ParamInt) VALUES (?, 1)"),
                     {QStringLiteral("IntezmenyiIktato")});
            // A user number of 0 or less is stored as NULL. The row is part of the transaction, so
            // a conversion that is rolled back leaves no audit entry.
            exec(db, QStringLiteral("INSERT INTO AdmLog (UserID, EventTypeID, EventStr, ModulID) VALUES (?, ?, ?, ?)"),
                 {nUser > 0 ? QVariant(nUser) : QVariant(), EventType, EventText(), RegistryProgramType});
        });
    } catch (const DatasetError &e) {
        // Code 547 is a reference conflict. The new message lists the master data concerned and
        // keeps the database's own text at its end and the same code.
        if (e.code() == 547)
            throw DatasetError(
                QStringLiteral("Az adatbázis nem alakítható intézményi iktatóvá: a törlendő törzsadatokra "
                               "(irattári tételek, ügytípusok, ágazatok, sablonok, ügyirat helyek, "
                               "címzettek, kiküldők) más adat hivatkozik. Az adatbázis nem "
                               "változott.\r%1")
                    .arg(e.message()),
                e.code());
        throw;
    }
}

} // namespace IntezmenyiKonverzio
