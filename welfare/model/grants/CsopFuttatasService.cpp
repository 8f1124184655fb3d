/*
 * Helpers through which a group run prepares and executes its statements, converts values to the
 * engine's form and records its events. A failing prepare or execute throws RoutineError with the
 * engine's own code and text. Esemenyek collects each event in the routine's result and, if the
 * event table exists, inserts it there too; after a failed run hibaUtan writes the collected rows
 * into that table again.
 */
#include "welfare/model/grants/CsopFuttatasService.h"

#include "common/model/base/EventTable.h"
#include "platform/core/Currency.h"
#include "platform/data/Dialect.h"
#include "platform/data/WorkTable.h"

#include <QDateTime>
#include <QSqlError>

namespace CsopFuttatas {

QVariant nap(const Dialect &d, const QDate &day)
{
    return day.isValid() ? d.dateTimeToSql(QDateTime(day, QTime(0, 0))) : QVariant(QMetaType::fromType<QString>());
}

QVariant penz(const Dialect &d, const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return QVariant(QMetaType::fromType<QString>());
    return d.currencyToSql(v.value<Currency>());
}

QVariant egesz(const QVariant &v)
{
    return v.isNull() || !v.isValid() ? QVariant(QMetaType::fromType<int>()) : QVariant(v.toInt());
}

void munkaTabla(const QSqlDatabase &db, const QString &nev, const QString &oszlopok)
{
    const Dialect &d = Dialect::of(db);
    workTableReady(
        db, nev,
        oszlopok.arg(d.autoIncrementKey(), d.columnType(FieldKind::DateTime), d.columnType(FieldKind::Currency)));
}

QSqlQuery elokeszit(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.prepare(sql))
        throw RoutineError(Dialect::of(db).errorCode(q.lastError()), q.lastError().text());
    return q;
}

void futtat(const Dialect &d, QSqlQuery &q, const QVariantList &binds)
{
    for (int i = 0; i < binds.size(); ++i)
        q.bindValue(i, binds.at(i));
    if (!q.exec())
        throw RoutineError(d.errorCode(q.lastError()), q.lastError().text());
}

// Keeps references into the RoutineCall, so it must not outlive c. Whether the table exists is
// asked once here, not at each event.
Esemenyek::Esemenyek(RoutineCall &c)
    : m_naplo(c.result()),
      m_d(c.dialect()),
      m_tabla(EventTableExists(c.db())),
      m_iras(c.db())
{
    m_naplo.columns = {QStringLiteral("Esemeny"), QStringLiteral("nType")};
    if (m_tabla)
        m_iras.prepare(
            QStringLiteral("INSERT INTO %1 (Datum, Esemeny, nType) VALUES (?, ?, ?)").arg(EsemenyTablaNev()));
}

void Esemenyek::operator()(const QString &text, int tipus)
{
    // Both copies are cut to 255 characters, so a replay by hibaUtan writes the same text.
    m_naplo.rows << QVariantList{text.left(255), tipus};
    if (m_tabla)
        futtat(m_d, m_iras, {m_d.dateTimeToSql(QDateTime::currentDateTime()), text.left(255), tipus});
}

RoutineResult hibaUtan(const QSqlDatabase &db, RoutineResult r, const QString &hibaSzoveg)
{
    // A successful run's events are already in place, and without the table there is nowhere to
    // write.
    if (r.ok() || !EventTableExists(db))
        return r;
    for (const QVariantList &s : r.rows.rows)
        InsertEventTable(db, s.value(0).toString(), s.value(1).toInt());
    InsertEventTable(db, hibaSzoveg.arg(r.message).arg(r.code), 2);
    return r;
}

} // namespace CsopFuttatas
