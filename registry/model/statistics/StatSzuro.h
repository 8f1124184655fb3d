#pragma once
// The stored condition (szuro) of a statistics field definition: SQL over the "A" data-sheet
// code list's aliases (A IktAlszam, F IktFoszam, adatlap IktAdatlap, Irattarijel IktIrattariJel,
// agazatok IktAgazatok) that other sessions run inside their lists and counts. Before one is
// stored, and before one read back is run, it is checked: no ";", no comment marker, quotes
// and parentheses closed inside it, and the engine must accept it in
// "SELECT count(*) FROM <code list> WHERE 1=0 AND (<szuro>)", run in a read-only transaction.
// Every statement that carries a stored condition runs in a read-only transaction too
// (StatSzuro::Olvasas).

#include <QSqlDatabase>
#include <QString>

namespace StatSzuro {

// The refusal shown to the user ("%1": why).
inline const QString Uzenet = QStringLiteral("A szűrő nem használható: %1");

// The FROM part of the code list, with its aliases.
QString KodlistaFrom();

// What is wrong with the text alone (no engine asked); empty when nothing.
QString SzovegHiba(const QString &szuro);
// Why the condition cannot be stored or run; empty when it can. An empty condition is usable
// (it selects nothing more). Must not be called inside an open transaction of the connection
// (a save's): the check then refuses, since it can run read-only only on its own.
QString Hiba(QSqlDatabase db, const QString &szuro);
// The refusal text for a condition; empty when usable.
QString Ellenoriz(QSqlDatabase db, const QString &szuro);

// A read-only transaction held while a statement that carries a stored condition runs; joins
// nothing: inside an open transaction it throws DatasetError.
class Olvasas {
public:
    explicit Olvasas(QSqlDatabase db);
    ~Olvasas();
    Olvasas(const Olvasas &) = delete;
    Olvasas &operator=(const Olvasas &) = delete;

private:
    QSqlDatabase m_db;
};

} // namespace StatSzuro
