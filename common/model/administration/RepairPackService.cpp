/*
 * Runs a repair script as one all-or-nothing transaction that ends by recording the pack number
 * and an audit row. The script is split before the transaction begins; inside it the lock comes
 * first, then the recheck of version and pack number, then the statements. A failure after the
 * begin goes through one rollback helper, so the caller gets -1 with the database as it was.
 */
#include "common/model/administration/RepairPackService.h"
#include "common/model/base/DatabaseErrorText.h"

#include "common/model/lib/CommFunc.h"
#include "database/Schema.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"

#include <QSqlError>
#include <QSqlQuery>

#include <cmath>

namespace {

// Advisory lock key of a repair-pack run ("KALVPACK").
constexpr qint64 kRepairPackLockKey = 0x4b414c565041434bLL;

} // namespace

bool SameDatabaseVersion(double a, double b)
{
    // Doubles from a column and from parsed text can differ in the last bits, so they are not
    // compared with ==. 1.61 and 1.611 are 0.001 apart and stay different.
    return std::abs(a - b) < 1e-6;
}

QString DatabaseVersionText(double v)
{
    return FloatToStrEx(v, QLatin1Char('.'), 3);
}

int RunRepairScript(QSqlDatabase db, int programType, const QString &script, double ver, int pakver, int nUser,
                    QString &error)
{
    if (!db.isOpen()) {
        error = QStringLiteral("Nincs kapcsolat az adatbázissal.");
        return -1;
    }
    suspendPendingReads(db.connectionName());
    const Dialect &d = Dialect::of(db);
    const QStringList statements = Schema::statements(script, d, &error);
    if (statements.isEmpty() && !error.isEmpty())
        return -1;

    QSqlError beginError;
    if (!d.beginTransaction(db, true, &beginError)) {
        error = DatabaseErrorMessage(db, beginError);
        return -1;
    }
    // The caller builds text before this rolls back, so the rollback cannot replace the error it
    // was read from.
    auto fail = [&db, &error](const QString &text) {
        error = text;
        db.rollback();
        return -1;
    };
    QString lockError;
    // Must come before DBParams is read, or another run could change the values after the
    // comparison.
    if (!d.lockExclusive(db, kRepairPackLockKey, &lockError))
        return fail(lockError);

    // Another workstation may have run the pack (or upgraded the database) meanwhile.
    {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT ParamName, ParamFloat, ParamInt FROM DBParams WHERE ParamName IN (?, ?)"));
        q.addBindValue(QStringLiteral("Version"));
        q.addBindValue(QStringLiteral("pak"));
        if (!q.exec())
            return fail(DatabaseErrorMessage(db, q.lastError()));
        double dbver = 0;
        int dbpak = 0;
        while (q.next()) {
            if (q.value(0).toString() == u"Version")
                dbver = q.value(1).toDouble();
            else
                dbpak = q.value(2).toInt();
        }
        // With pakver 3, a dbpak of 3 or 4 ends here and 2 goes on. A missing "pak" row leaves
        // dbpak at 0.
        if (!SameDatabaseVersion(dbver, ver) || dbpak >= pakver) {
            db.rollback();
            return 0;
        }
    }

    for (const QString &statement : statements) {
        QSqlQuery q(db);
        if (!q.exec(statement))
            return fail(DatabaseErrorMessage(db, q.lastError()));
    }

    QSqlQuery pak(db);
    // An upsert, because a database without an earlier pack may have no "pak" row to update.
    pak.prepare(d.upsert(QStringLiteral("DBParams"), {QStringLiteral("ParamName")},
                         {QStringLiteral("ParamName"), QStringLiteral("ParamInt")}));
    pak.addBindValue(QStringLiteral("pak"));
    pak.addBindValue(pakver);
    if (!pak.exec())
        return fail(DatabaseErrorMessage(db, pak.lastError()));

    QSqlQuery audit(db);
    audit.prepare(QStringLiteral("INSERT INTO AdmLog (UserID, EventTypeID, EventStr, ModulID) VALUES (?, ?, ?, ?)"));
    audit.addBindValue(nUser);
    audit.addBindValue(RepairPackEventType);
    audit.addBindValue(QStringLiteral("%1. javítócsomag lefuttatva (adatbázis verzió: %2), %3 nevű számítógépen.")
                           .arg(QString::number(pakver), DatabaseVersionText(ver), GetPCName()));
    audit.addBindValue(programType);
    if (!audit.exec())
        return fail(DatabaseErrorMessage(db, audit.lastError()));

    if (!db.commit())
        return fail(DatabaseErrorMessage(db, db.lastError()));
    return 1;
}
