#pragma once
// What the group runs on grants share (the group operation and the group generation): their
// prepared statements raising the engine's error, their dates, and the events of a run, handed
// back as rows and written into the event table, put back there after a failed run.

#include "database/Routines.h"

#include <QDate>
#include <QSqlQuery>

namespace CsopFuttatas {

// A day as a midnight timestamp of the engine; a typed null for none.
QVariant nap(const Dialect &d, const QDate &day);
// An amount as the engine stores it; a typed null for none.
QVariant penz(const Dialect &d, const QVariant &v);
// A whole number; a typed null for none.
QVariant egesz(const QVariant &v);
// Readies a run's work table; in its columns' DDL %1 stands for the engine's key column, %2 for
// its timestamp and %3 for its amount type.
void munkaTabla(const QSqlDatabase &db, const QString &nev, const QString &oszlopok);
// Prepares sql; raises the engine's error.
QSqlQuery elokeszit(QSqlDatabase &db, const QString &sql);
// Runs a prepared statement with binds by position; raises the engine's error.
void futtat(const Dialect &d, QSqlQuery &q, const QVariantList &binds);

// The events of a run: each a row (Esemeny, nType) of the routine's result and, when the
// connection has the event table, a row of it.
class Esemenyek {
public:
    explicit Esemenyek(RoutineCall &c);
    void operator()(const QString &text, int tipus);

private:
    RowSet &m_naplo;
    const Dialect &m_d;
    bool m_tabla;
    QSqlQuery m_iras;
};

// After a run: a failed run's events (its rollback took them) go back into the event table,
// then hibaSzoveg with the message and code (%1, %2). Returns r.
RoutineResult hibaUtan(const QSqlDatabase &db, RoutineResult r, const QString &hibaSzoveg);

} // namespace CsopFuttatas
