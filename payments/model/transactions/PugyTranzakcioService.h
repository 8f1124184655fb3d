#pragma once
// The transactions browser: the recorded runs of a month (a bound range of the run's time) or
// all of them, the paid rows of one run, the rows of its printout, and its printed title.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace PugyTranzakcioService {

// Which runs the list shows: none before the first refresh, those of honap's month, or every one.
struct Szures {
    bool elsoNyitas = false;
    bool honapSzerint = true;
    QDate honap;
};

// A statement with its positional values.
struct Lekerdezes {
    QString sql;
    QVariantList binds;
};

// TranzakcioID, pTrID, RogzitesDatuma, RogzitoID, Utalas_Tipus, TeljesNev; conditions go after it
// as a WHERE.
QString TranzakciokSql();
// The conditions of sz on TranzakciokSql; the month is the range of PugyPenzugyService::Honap
// on the run's time, its two ends bound as PugyPenzugyService::EsedekesTolParam and
// EsedekesIgParam (their values from RogzitesParams).
QStringList Feltetelek(const Szures &sz);
// The named values the month condition binds: {name, value} for the engine of db.
QList<QPair<QString, QVariant>> RogzitesParams(const QSqlDatabase &db, const QDate &honap);
// The paid rows of the transaction named by :pTrID (the list's parameter from the transaction's
// pTrID), columns as Tetelek.
QString TetelekSql();
// The paid rows of transaction trId: PugyBontasID, PugyID, pPugyID, CimzettNev, Osszeg,
// UtalasDatum, EsedekesDatum, TranzakcioID, EllForma, UgyfelNev, CimzettSzamlaszam, UtalasCim,
// Jogcim, Folyositas, FelvUgyiratSzam.
Lekerdezes Tetelek(qint64 trId);
// The printout's rows, by benefit kind, legal title and recipient: CimzettNev, Cim, SzulIdo,
// EsedekesDatum, Osszeg, CimzettSzamlaszam, EllForma, Jogcim.
Lekerdezes NyomtatasSorok(qint64 trId);

// "<id>. sorszámú tranzakció. <yyyy.MM.dd hh:mm:ss> <kind> utalás."
QString NyomtatasCim(qint64 trId, const QDateTime &rogzites, const QString &utalasTipus);

// The questions and texts of the window.
QString TorlesKerdes(qint64 trId);
QString SorTorlesKerdes(const QString &cimzett);
// A routine's non-zero result as the user reads it.
QString RutinHiba(int eredmeny);

} // namespace PugyTranzakcioService
