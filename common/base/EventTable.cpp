/*
 * Keeps a list of events in a temporary table of one database connection. CreateEventTable must
 * run first on that connection; InsertEventTable then adds rows, directly or through the routine
 * registered under the same name, and DropEventTable removes the table. The kind numbers stored
 * with the rows get their names from one fixed array.
 */
#include "common/base/EventTable.h"

#include "database/Routines.h"
#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/data/SqlRun.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>

namespace {

struct EsemenyTipus {
    int kind;
    const char *name;
};

// The kinds the programs write; the event-log windows of the grants add theirs here.
const EsemenyTipus EsemenyTipusok[] = {
    {0, "Esemény"},
    {1, "Fejléc"},
    {2, "Figyelmeztetés"},
    {3, "Információ"},
};

} // namespace

QString EsemenyTablaNev()
{
    return QStringLiteral("temp_esemenytmp");
}

bool EventTableExists(QSqlDatabase db)
{
    return runScalar(db, Dialect::of(db).tempTableExists(), {EsemenyTablaNev()}).isValid();
}

// A table left from an earlier call is kept and only emptied, so each list starts fresh. A title
// becomes the first row, as a heading of kind 1; an empty one adds no row.
void CreateEventTable(QSqlDatabase db, const QString &title)
{
    const Dialect &d = Dialect::of(db);
    if (!EventTableExists(db)) {
        const QString ddl = d.createTempTable(
            EsemenyTablaNev(),
            QStringLiteral("ID %1, Datum %2, Esemeny VARCHAR(255), nType INTEGER DEFAULT 0")
                .arg(d.autoIncrementKey(), d.columnType(FieldKind::DateTime)));
        QSqlQuery q(db);
        if (!q.exec(ddl))
            throw DatasetError(q.lastError().text(), d.errorCode(q.lastError()));
        Dialect::noteStatement(db, ddl);
    }
    runStatement(db, QStringLiteral("DELETE FROM %1").arg(EsemenyTablaNev()));
    if (!title.isEmpty())
        InsertEventTable(db, title, 1);
}

void InsertEventTable(QSqlDatabase db, const QString &text, int kind)
{
    // Cut to the column's width: of a 300-character text the first 255 are stored.
    runStatement(db, QStringLiteral("INSERT INTO %1 (Datum, Esemeny, nType) VALUES (?, ?, ?)").arg(EsemenyTablaNev()),
                 {Dialect::of(db).dateTimeToSql(QDateTime::currentDateTime()), text.left(255), kind});
}

// Does nothing on a closed connection, and a failed drop is ignored; the statement is noted only
// after it succeeded.
void DropEventTable(QSqlDatabase db)
{
    if (!db.isOpen())
        return;
    QSqlQuery q(db);
    const QString sql = QStringLiteral("DROP TABLE IF EXISTS %1").arg(EsemenyTablaNev());
    if (q.exec(sql))
        Dialect::noteStatement(db, sql);
}

QString GETEsemenyNTYPEneve(int kind)
{
    for (const EsemenyTipus &t : EsemenyTipusok)
        if (t.kind == kind)
            return QString::fromUtf8(t.name);
    // An unknown kind gets an empty name.
    return QString();
}

QList<int> RejtettEsemenyTipusok()
{
    QList<int> out;
    // None of the four names above holds this text, so with them the list is empty.
    for (const EsemenyTipus &t : EsemenyTipusok)
        if (QString::fromUtf8(t.name).contains(QStringLiteral("ügyfél hiányos"), Qt::CaseInsensitive))
            out << t.kind;
    return out;
}

void registerEventTableRoutines()
{
    // @Esemeny: the text; @nType: the kind (0 when not given).
    RoutineRegistry::instance().add(QStringLiteral("InsertEventTable"), [](RoutineCall &c) {
        InsertEventTable(c.db(), c.param(QStringLiteral("Esemeny")).toString(),
                         c.param(QStringLiteral("nType"), 0).toInt());
        return 0;
    });
}
