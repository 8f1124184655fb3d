#pragma once
// The tax authority's import file "Apeh_Export.imp" of form 07T1010: "name=value" lines in code
// page 1250 with CR LF, 19 header lines with the office's data, then 30 lines per client of
// the month (code "[" n "]=" value). Names and house numbers are cleaned on the way.

#include "platform/core/Currency.h"
#include "platform/data/RowSet.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

// One row of the client query.
struct APEHUgyfel {
    QString ugyfelnev, vezNev, utoNev;
    QDate felvetelDatuma;
    QString irSzam, telepulesNev, utcaNev, hazszam;
    Currency felvEgyFoJov;
    QString neme; // "F" or "N"
    QString leanykoriNev, szulhely;
    QDate szulIdo;
    QString anyjaNeve;
};

// The office's data and the window's other boxes that the file prints.
struct APEHBejelento {
    QString cegNev, adoszam, irsz, telepules, utca, kozteruletJellege, hazszam, epulet, lepcsohaz, emelet, ajto;
    QString helyseg;
    QDate datum;
    QString megjegyzes;
    // With no birth name, the birth family and first given name come from the current name.
    bool szuletesiNevPotlas = false;
};

namespace APEH {

// Removes every "dr.", "ifj.", "id." and "özv." (any case) and trims.
QString nevcleaner(const QString &nev);
// Whether "dr" belongs to the person of the name: for sex "F" any "dr."; otherwise the last
// "dr." must stand at or after the first "né" (or the name has no "né").
bool dre(const QString &nev, const QString &neme);
// Word x (from 1) of the trimmed name; empty when the blanks run out.
QString namepartXthfromname(const QString &nev, int x);
// "u." and "ucca" -> "utca", "ut" -> "út", "krt" and "krt." -> "körút"; any other stays.
QString ValidateKozteruletJellege(const QString &jelleg);
// The street name (before the last blank) and its public-space type (after it, lowered and
// normalised) of a street text.
void UtcaBontas(const QString &utcaNev, QString &nev, QString &jelleg);
// At most three characters of a house number: "12." 12, "12/A" 12A, "12 A" 12, "12-14" 12,
// "1039" 10, "5/B" 5/B.
QString HazszamCleaner(const QString &hazszam);
QString stringmaxlength(const QString &s, int n);
// A whole number of forints, halves to the even number.
qint64 kerekit(Currency c);

// The file's lines (without line ends).
// haladas gets each client's number.
QStringList Sorok(const APEHBejelento &b, const QList<APEHUgyfel> &ugyfelek,
                  const std::function<void(int)> &haladas = {});
// Writes the lines in code page 1250 with CR LF, replacing the file; false when it cannot.
bool Iras(const QString &fajl, const QStringList &sorok);

// The client query: grants of kind 2219 recorded from :tol1 / :tol2 (inclusive) to :ig1 /
// :ig2 (exclusive), ordered by name.
QString UgyfelSql(const QSqlDatabase &db);
// The first moment of the month and of the next one.
std::pair<QDateTime, QDateTime> Honap(const QDate &honap);
// The rows of a result of UgyfelSql.
QList<APEHUgyfel> Ugyfelek(const QSqlDatabase &db, const RowSet &rows);
// Runs the query for the month.
QList<APEHUgyfel> Ugyfelek(const QSqlDatabase &db, const QDate &honap);

// "15730888207" -> "15730888-2-07"; other lengths stay.
QString AdoszamMaszk(const QString &adoszam);

} // namespace APEH
