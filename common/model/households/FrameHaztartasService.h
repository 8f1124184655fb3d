#pragma once
// The statements of the household and family frames and of the two household warnings, apart
// from the widgets: the household tab (its household, counts and members), the grant window's
// member list, the excluding members (TfKizaroTagok) and the household grants of a period
// (ShowLakasfHaztartas2). Every value is bound; an open end reads as open.

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace FrameHaztartasService {

// The client's household; 0 when none.
int UgyfelHaztartasa(const QSqlDatabase &db, const QVariant &ugyfelID);

struct HaztartasAdatai {
    QVariant Egyuttlakok, GyermekekSzama, HaztartasID; // all null for no household
};
HaztartasAdatai Adatok(const QSqlDatabase &db, int haztartasID);

// The household tab's members (Nev, szulido, anyjaneve, Szerepkor: the role, or the own
// wording for "egyéb" and for no role) of :HID.
QString TagokSql(const QSqlDatabase &db);
// The grant window's members (Nev, szulido, anyjaneve, RokoniAg) of the household of :UgyfelID,
// the client included.
QString HaztartasTagokSql(const QSqlDatabase &db);

// The excluding members: household members (the client excluded; with haztartas false also of
// the client's Csaladszama) with a running grant of the kind whose title is paid regularly,
// not ended, whose payment period holds the date. Columns Hatarozatszam, Nev, szulido,
// FolyositasDatum, MegszunesDatuma; binds in order.
QString KizaroTagokSql(const QSqlDatabase &db, bool haztartas);
QVariantList KizaroTagokBinds(const QSqlDatabase &db, const QVariant &ugyfelID, const QVariant &ellFormaID,
                              const QDate &datum, bool haztartas);

// The end of the period ShowLakasfHaztartas2 checks: the end date when the grant is marked
// ended and has one, else open (invalid).
QDate LakasfVege(const QDate &vege, bool megszunt);
// The other members' regularly paid grants of the kinds overlapping [kezdete, vege] (vege
// invalid: open). Columns Nev, FelvetelDatuma, FelvUgyiratszam, FolyositasDatum, Jogcim,
// MegszunesDatuma, Megszunt; binds in order.
QString LakasfSql(const QSqlDatabase &db, qsizetype formak, bool nyitott);
QVariantList LakasfBinds(const QSqlDatabase &db, const QVariant &ugyfelID, const QList<int> &formak,
                         const QDate &kezdete, const QDate &vege);

} // namespace FrameHaztartasService
