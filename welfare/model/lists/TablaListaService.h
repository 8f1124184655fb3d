#pragma once
// The table list's statement without widgets: the column boxes with the text each adds to
// the select list (in this engine's form), the statement built from the list builder's one
// (its FROM and WHERE kept, the select list replaced), and the service user's own text,
// which runs only as one SELECT in a read-only transaction.

#include "platform/data/Dataset.h"

#include <QList>
#include <QString>
#include <QStringList>

class Dialect;

class TablaListaService {
public:
    enum Csoport { Ugyfel, Ellatas, Penzugy };

    struct Oszlop {
        QString name; // the box's component name
        QString caption;
        Csoport csoport;
        QString szoveg; // what it adds to the select list; empty: nothing
    };

    static inline const QString CsakLekerdezes = QStringLiteral("Csak lekérdezés futtatható!");

    // Every box in the window's order.
    static QList<Oszlop> Oszlopok(const Dialect &d);
    // The boxes that join the national register's table.
    static bool PtellOszlop(const QString &name);
    // Whether the payment columns fit the statement (it joins the payment items).
    static bool PenzugyEnabled(const QString &sql);

    // The statement for the ticked boxes (names), in the order of Oszlopok: "select
    // UV.ugyfelid", their texts, a blank and the received statement from its first FROM with
    // the extended client view in place of the list's. A register column joins the register's
    // table as a left join, so grants without a register row stay.
    static QString Lekerdezes(const Dialect &d, const QString &s_sql, const QStringList &ticked);

    // Whether a text is one SELECT statement, as the engine reads it.
    static bool EgyLekerdezes(const QSqlDatabase &db, const QString &sql);

    // Opens ds on the statement built from the boxes; the money expressions are read as money
    // and the income per head rounded to forints. DatasetError when the server rejects it.
    static void Futtat(Dataset &ds, const QString &sql, const QStringList &ticked);
    // Runs the service user's own text: one SELECT only, read-only. False with the reason
    // (CsakLekerdezes for any other text) in error; ds is closed then.
    static bool FuttatSajat(Dataset &ds, const QString &sql, const QStringList &ticked, QString *error);

private:
    static void declare(Dataset &ds, const QStringList &ticked);
};
