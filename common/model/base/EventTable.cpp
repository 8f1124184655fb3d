/*
 * Keeps a list of dated messages in a temporary table of one database connection. CreateEventTable
 * starts a run with an empty table, InsertEventTable adds rows directly or through the registered
 * routine, and DropEventTable ends it. Calls of one run must share the connection, since another
 * one does not see the table.
 */
#include "common/model/base/EventTable.h"

#include "database/Routines.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRows.h"
#include "platform/data/SqlRun.h"

#include <QDateTime>
#include <QSqlError>

QString EsemenyTablaNev()
{
    return QStringLiteral("temp_esemenytmp");
}

bool EventTableExists(QSqlDatabase db)
{
    return runScalar(db, Dialect::of(db).tempTableExists(), {EsemenyTablaNev()}).isValid();
}

void CreateEventTable(QSqlDatabase db, const QString &title)
{
    const Dialect &d = Dialect::of(db);
    // An earlier run on this connection may have left the table; it is then reused, and the DELETE
    // below clears its rows. The heading is inserted after that, or it would be cleared too.
    if (!EventTableExists(db)) {
        const QString ddl = d.createTempTable(
            EsemenyTablaNev(),
            QStringLiteral("ID %1, Datum %2, Esemeny VARCHAR(255), nType INTEGER DEFAULT 0")
                .arg(d.autoIncrementKey(), d.columnType(FieldKind::DateTime)));
        runUnprepared(db, ddl);
    }
    runStatement(db, QStringLiteral("DELETE FROM %1").arg(EsemenyTablaNev()));
    if (!title.isEmpty())
        InsertEventTable(db, title, 1);
}

void InsertEventTable(QSqlDatabase db, const QString &text, int kind)
{
    // The text is cut to the width of the Esemeny column, VARCHAR(255).
    runStatement(db, QStringLiteral("INSERT INTO %1 (Datum, Esemeny, nType) VALUES (?, ?, ?)").arg(EsemenyTablaNev()),
                 {Dialect::of(db).dateTimeToSql(QDateTime::currentDateTime()), text.left(255), kind});
}

void DropEventTable(QSqlDatabase db)
{
    if (!db.isOpen())
        return;
    try {
        runUnprepared(db, QStringLiteral("DROP TABLE IF EXISTS %1").arg(EsemenyTablaNev()));
    } catch (const DatasetError &) {
        // Never fails: a table that cannot be dropped goes with the connection.
    }
}

QString GETEsemenyNTYPEneve(QSqlDatabase db, int kind)
{
    return runScalar(db, QStringLiteral("SELECT GETEsemenyNTYPEneve(?)"), {kind}).toString();
}

QString LathatoEsemenyFeltetel(QSqlDatabase db)
{
    const Dialect &d = Dialect::of(db);
    // An unnamed type gives NULL, and NOT over a NULL comparison is not true, which would hide the
    // row; the empty text in its place keeps such events visible.
    return QStringLiteral("NOT %1").arg(
        d.likeCI(d.isnull(QStringLiteral("GETEsemenyNTYPEneve(nType)"), QStringLiteral("''")),
                 d.quote(QStringLiteral("%ügyfél hiányos%"))));
}

void registerEventTableRoutines()
{
    // @Esemeny: the text; @nType: the type (0 when not given).
    RoutineRegistry::instance().add(QStringLiteral("InsertEventTable"), [](RoutineCall &c) {
        InsertEventTable(c.db(), c.param(QStringLiteral("Esemeny")).toString(),
                         c.param(QStringLiteral("nType"), 0).toInt());
        return 0;
    });
}
