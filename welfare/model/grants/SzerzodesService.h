#pragma once
// The housing grant on tender: the list of accepted tenders the grant window picks from, the
// grant's contract row (one per grant) and what its dates mean at the grant's save. A disposal in
// mode D within ten years of the contract or of the occupancy permit, or a new home bought within
// a year of the decision, obliges the client to repay; the dates are added by the database.

#include <QDate>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace SzerzodesService {

// The accepted tenders, newest first: ID, Datum, Iktatoszam, UgyfelID, EgyFoJov.
QString PalyazatListaSql();

// The disposal modes by key (A-D), in order.
QList<QPair<QString, QString>> ElidegenitesModjai();

// The contract row of a grant; an invalid date stands for an empty one.
struct Szerzodes {
    QVariant ID; // null: not stored yet
    QDate SzerzodesDatum;
    QDate HasznVetelEng;
    bool Elidegenites = false;
    QString ElidegenitesModja;
    QDate ElidegenitesDatum;
    QDate UjIngatlan;
    bool operator==(const Szerzodes &) const = default;
};

// The grant's row; an empty one (null ID) when it has none.
Szerzodes Betolt(const QSqlDatabase &db, const QVariant &felvetelID);
// Writes the grant's row (inserted or updated); the caller's transaction holds it. Returns its key.
QVariant Ment(const QSqlDatabase &db, const QVariant &felvetelID, const Szerzodes &sz);

// What the dates of a saved contract oblige to.
struct Visszafizetes {
    QDate elidegenites; // disposal date + 30 days, when the disposal counts
    QDate ujIngatlan; // new-home date + 30 days, when it counts
    QDate tudomas; // the later of the two
    QDate hatarido; // tudomas + 30 days
    bool kell() const { return tudomas.isValid(); }
};
// The dates of sz against the grant's decision date (FelvetelDatuma).
Visszafizetes Kiertekeles(const QSqlDatabase &db, const Szerzodes &sz, const QDate &hatarozat);

// The question asked when a repayment is due.
QString Kerdes(const QDate &hatarido);

} // namespace SzerzodesService
