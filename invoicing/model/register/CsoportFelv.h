#pragma once
// Group recording over the issued invoices register: the ordinary invoices of the register's
// list copied into a connection-private table (the list's columns, without the partial
// payments) by one INSERT ... SELECT of the list's own statement with its bound values; the
// routine SzlaCsoportFelv that makes a working invoice of each row, all or none; and putting
// the table back when the batch was not finished.

#include "database/Routines.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

struct Param;

namespace CsoportFelv {

// A fresh name for the table: "temp_SzlaKimentSzamlaFej_<n>".
QString UjTablaNev();

// Creates the table and fills it with the ordinary invoices (no storno, cancelled, credit or
// credited one) that the list statement listaSql gives with params, in the list's order. The
// number of rows; with none the table is dropped again.
int Letrehozas(const QSqlDatabase &db, const QString &tabla, const QString &listaSql, const QList<Param> &params);
// Drops the table; a connection already gone took it with it.
void Eldobas(const QSqlDatabase &db, const QString &tabla);

// The window's list and delete statement over the table (parameter SzamlaID), in list order.
QString ListaSql(const QString &tabla);
QString TorlesSql(const QString &tabla);

// The suppliers of the table's rows, each once.
QList<int> Szallitok(const QSqlDatabase &db, const QString &tabla);

// For every row of the table a working invoice copying the source's supplier, buyer (its
// current name and address when the buyer is a customer, legal person or employee still on
// file, else the source's), payment mode, currency, print type, rounding step, copies, remark
// and items (at the source's prices), with the three dates; the new ids go into the table's
// SzamlaID. 0, Szla::HibaSzallito (a supplier is missing), Szla::HibaKelte (kelte is before a
// supplier's latest invoice of its year), or a DbError number; any failure makes nothing.
RoutineResult SzlaCsoportFelv(QSqlDatabase db, const QString &tabla, const QDate &kelte, const QDate &hatarido,
                              const QDate &teljesites);

// After a batch that was not finished: the working invoices the table names removed and the
// source ids put back, in one transaction.
void Visszaallitas(const QSqlDatabase &db, const QString &tabla);

} // namespace CsoportFelv
