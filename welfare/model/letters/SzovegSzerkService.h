#pragma once
// The merge variables of one grant and/or one application for a decision letter: the master
// lines ("&" + name + "=" + text) in the order they are collected, the memo variables and the
// detail rows of the list variables. Every query runs with bound values; the caller runs them
// in one read transaction.
//
// Merge-line rules (GetValueList): every column gives "&name=text" (empty for NULL); a numeric
// column named "..._B" with a value gives its whole part in Hungarian words instead, and
// "&name_KICSI=" the same in lower case; a date column sets "&name" to "yyyy. mm. dd." and
// "&nameb", "&name_b" to "yyyy. mmmm dd." (Hungarian month names), replacing lines of those
// names; a missing date sets all three to a single blank.

#include "common/model/base/ProgramIdentity.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class Dialect;

namespace SzovegSzerk {

enum class Tipus { Szoveg, Nagybetu, Egesz, Szam, Penz, Datum };

struct Oszlop {
    QString nev;
    Tipus tipus = Tipus::Szoveg;
};

// The client's households (the client's id bound) and their merge columns.
const QString &HaztartasSql();
const QList<Oszlop> &HaztartasOszlopok();
// The client's fields from the birth place to the private pension fund in the order the client
// statements select them, and the code tables those statements take their names from.
QList<Oszlop> UgyfelAlapOszlopok();
QString UgyfelKodtablak();
// The ten office lines of a letter, "&fejlec=" to "&int_telep_kod=", with cime as the address.
QStringList HivatalSorok(const OfficeEntry &o, const QString &cime);
// "2025. 03. 07." and "2025. március 07."; empty for an invalid date.
QString RovidDatum(const QDate &date);
QString HosszuDatum(const QDate &date);
// The line of name in list (names without regard to case) set to value, or appended.
void SetValue(QStringList &list, const QString &name, const QString &value);
// The three date lines of valtozo (without "&").
void AddDatum(QStringList &list, const QString &valtozo, const QDate &date);
// The text of a column's value as the merge lines show it (money without trailing zeros and
// with a decimal comma); empty for NULL.
QString Szoveg(const Dialect &d, Tipus tipus, const QVariant &value);
// The lines of one row (an empty row: every column empty) appended to list by the rules above.
void GetValueList(QStringList &list, const Dialect &d, const QList<Oszlop> &oszlopok, const QVariantList &sor);
// The whole part of an amount in words; empty for NULL.
QString Szavakkal(const Dialect &d, Tipus tipus, const QVariant &value);

struct Kerdes {
    int programType = 0;
    int userId = 0;
    int felvetelId = 0; // 0: no grant
    int kerelemId = 0; // 0: no application
    OfficeEntry office;
    QDate ma;
    // When set, receives every statement run with its values, in order.
    QList<QPair<QString, QVariantList>> *naplo = nullptr;
};

struct Adatok {
    QStringList master;
    // Memo variables in order: name ("ONK_RESZLETEK", "egych", "KER_MEGJ") and its text.
    QList<QPair<QString, QString>> memok;
    // Detail rows numbered from 1 in this order: list variable and its lines.
    QList<QPair<QString, QStringList>> reszletek;
};

// Collects every variable. lepes receives the progress (up to 127) as groups are done.
Adatok Gyujt(const QSqlDatabase &db, const Kerdes &kerdes, const std::function<void(int)> &lepes = {});

} // namespace SzovegSzerk
