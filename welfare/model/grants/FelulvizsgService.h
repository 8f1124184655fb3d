#pragma once
// The reviews of a grant while the grant window edits them: the questions the grant's save asks
// of the frame's temporary table, the next review date by the database's date arithmetic, and the
// reset of the reviews not reported to the national register before a review is posted.

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace FelulvizsgService {

// 4 when a review still has to be reported (SubReady 0 and no register decision), else 0.
int Ready(const QSqlDatabase &db, const QString &table);
// Whether a review terminates the benefit (decision type 'M').
bool VanMegszunteto(const QSqlDatabase &db, const QString &table);
// akt plus years, then minus one day, by the database's date arithmetic (29 February plus a
// year is 28 February); null when either is null.
QVariant KovetkezoFelulvizsgalat(const QSqlDatabase &db, const QVariant &akt, const QVariant &ev);
// The next review of the kinds 2116 and 2221 after a review ending on vege: a year later; null
// for other kinds or without an end.
QVariant KovFelulVizsgUtana(const QSqlDatabase &db, int ellFormaID, const QVariant &vege);
// akt plus years by the database's date arithmetic (29 February plus a year is 28 February);
// null when akt is null.
QVariant EvekkelKesobb(const QSqlDatabase &db, const QVariant &akt, int ev);
// Rows not reported are undecided again: SubReady 0 becomes null.
void SubReadyTorles(const QSqlDatabase &db, const QString &table);
// The review reason shows for the kinds 2102 and 2222 only.
bool OkLathato(int ellFormaID);

} // namespace FelulvizsgService

namespace KornyezetService {

// The message of an environment study's dates: the first examination not before the start of
// payment, the repeated one not before the first; empty when they pass.
QString DatumHiba(const QDate &datum1, const QDate &datum2, const QDate &folyositas);

} // namespace KornyezetService
