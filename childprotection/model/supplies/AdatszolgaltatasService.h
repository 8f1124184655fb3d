#pragma once
// What the guardianship office hands to others once a year: the voucher order list (the one-off
// 5800 forint supplement per representative), the treasury list of children entitled on their
// 7th or 14th birthday, and the statements and parameter file the spreadsheet converter runs.
// The regular allowance is the benefit kinds 1101 and 1201.
//
// The files are Windows-1250 text with CR LF lines, fields joined by ";" without quoting: a
// ";" or a line break inside a value is written as a blank.

#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class Dialect;

namespace Adatszolgaltatas {

// The voucher's amount: items of exactly this much are counted, one per entitled child.
inline constexpr qint64 UtalvanyOsszeg = 5800;

// A value as a field of the semicolon files: ";", CR and LF become blanks.
QString mezo(const QString &value);
// An amount as the files write it: whole forints without grouping ("17400"), otherwise two
// decimals after a comma.
QString osszegSzoveg(Currency value);
// Writes the lines to the file (replaced), Windows-1250, each ending in CR LF. False with the
// reason in error.
bool mentes(const QString &fileName, const QStringList &lines, QString *error = nullptr);

// --- vouchers ---

struct UtalvanySor {
    QString nev, irSzam, telepules, utca;
    Currency osszeg;
    int jogosultak = 0;
};

// The representatives paid the voucher amount by items of the one-off titles of the regular
// allowance (child protection) due from tol to ig (both days whole), summed per representative,
// by name. Raises DatasetError.
QList<UtalvanySor> utalvanyok(const QSqlDatabase &db, const QDate &tol, const QDate &ig);
// The header and one numbered line per representative.
QStringList utalvanyLines(const QList<UtalvanySor> &sorok);
// "Utalvanyok_" + yyyy.MM.dd + ".csv".
QString utalvanyFajlNev(const QDate &nap);

// --- the treasury list ---

struct KincstarSor {
    QString vezNev, utoNev, adoszam, anyjaVezNev, anyjaUtoNev, szulIdo, szulHely, gyamhiv;
    // The printed list's columns.
    QString ugyfelNev, anyjaNeve;
};

// The statement of the active children whose regular allowance runs on their 7th or 14th
// birthday falling in the year; the birth date as yyyy.mm.dd; the office (quoted by the
// dialect) as the last column "gyamhiv". Every value is in the text, as the converter runs it.
QString kincstarSql(const Dialect &d, int ev, const QString &hivatal);
// The list itself, with the year bound. Raises DatasetError.
QList<KincstarSor> kincstar(const QSqlDatabase &db, int ev, const QString &hivatal);
// The two header lines and one line per child.
QStringList kincstarLines(const QList<KincstarSor> &sorok);
// "gyvklista" + extension in folder.
QString kincstarFajlNev(const QString &folder, const QString &kiterjesztes);

// --- the life-start support supply ---

// The statement of the children whose regular child-protection allowance runs on their 7th
// birthday falling in the year: text columns A to I, the office and the case officer quoted by
// the dialect.
QString eletkezdSql(const Dialect &d, int ev, const QString &hivatal, const QString &ugyintezo);
// The user's full name; empty when none. Raises DatasetError.
QString teljesNev(const QSqlDatabase &db, int userId);

// --- the converter ---

// The five lines of the converter's parameter file: template, connection, statement (on one
// line), target, mode.
struct CelvaroParameterek {
    QString sablon, kapcsolat, utasitas, cel, mod;
    QStringList lines() const;
};
// The statement on one line: every line break becomes a blank.
QString egySorban(const QString &sql);
// Writes the file readable by its owner only (0600), Windows-1250, CR LF. False with the reason.
bool celvaroFajl(const QString &fileName, const CelvaroParameterek &p, QString *error = nullptr);

} // namespace Adatszolgaltatas
