#pragma once
// Welfare rules shared by several windows: the statutory pension age, income captions,
// procedural acts and benefit-kind sets.

#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

class Dataset;

// The date on which a person born on szulDatum reaches the statutory pension age
// (an invalid date for an invalid birth date).
QDate getNyugdijKorhatar(const QDate &szulDatum);
// "<Nev> yyyy.MM.dd napon éri el a nyugdíjkorhatárt"; empty for a Null birth date.
QString ShowNyugdijKorInfo(const QString &Nev, const QVariant &szulDatum);
// Only the date as "yyyy.MM.dd"; empty for a Null birth date. Nev is not used.
QString ShowNyugdijKorDatumInfo(const QString &Nev, const QVariant &szulDatum);

// The legend of the income marks, six lines separated by a carriage return.
QString GetJovedelemJelMagyarazat();

// The procedural acts of an application as identifier and name, in order.
QList<QPair<int, QString>> EljarasiCselekmenyLista();
// Creates the in-memory dataset from its declared fields (ID integer and Nev text when it
// declares none) and appends the procedural acts, identifier and name, in order.
void fillEljarasiCselekmeny(Dataset &cds);

// The first year of the school year going on at a date: the year from September on, the year
// before until August.
int TanevKezdoEve(const QDate &date);

// True for a benefit kind reported to the national benefit register.
bool IsPTellEllForma(int ellforma);
// True for an active-age benefit kind.
bool IsAktivKoru(int id);

// The staff record (Dolgozo) of a login account: its DolgozoID, the highest when there are
// several; 0 when the account has none or the connection is closed.
int GetLoginDolgozoID(const QSqlDatabase &db, int UserID);
