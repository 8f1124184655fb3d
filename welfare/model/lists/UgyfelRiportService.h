#pragma once
// The data and the fixed texts of the client reports: the client list, the address list, the
// master sheet "Nyilvántartó lap" and the income summary. Every value is bound; dates are
// compared as date values and an open end is NULL.

#include "platform/data/RowSet.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace UgyfelRiport {

// "yyyy.MM.dd"; empty for a missing date.
QString datum(const QDate &date);
// A date value read from the database, as datum().
QString datum(const QSqlDatabase &db, const QVariant &value);
// An amount as "#,###.##": thousands grouped by a blank, a decimal comma and at most two
// decimals; empty for NULL.
QString osszeg(const QVariant &value);
// A money column's value as osszeg().
QString osszeg(const QSqlDatabase &db, const QVariant &value);
// An amount as "# ### ### ##0.## Ft." (text that is not a number counts as 0).
QString ftOsszeg(const QVariant &value);

// The mark of an address type on the address list, by the seeded types' meaning: the home
// address (1) "L:", the place of stay (2) "T:", the transfer address (4) "U:", any other "E:".
// No seeded type is a billing ("SZM:") or delivery ("SZL:") address.
QString cimTipusJel(int cimTipusId);
// The legend lines under the address list's title.
QStringList cimListaJelmagyarazat();

// A review line: the date, 8 blanks, the file number padded to 20, the income right-aligned
// in 20, " " and the currency.
QString felulvizsgalatSor(const QString &datum, const QString &ugyiratszam, const QString &egyFoJov,
                          const QString &penznem);
inline const QString FelulvizsgalatFejlec = QStringLiteral(
    "Dátum          Határozatszám         Egy főre eső jövedelem");
// A suspension line: start, 6 blanks, the start decision number padded to 37, the end (nothing
// when open), 6 blanks, the end decision number padded to 39, the reason.
QString szunetSor(const QString &kezdete, const QString &kezdeteHatSzam, const QString &vege,
                  const QString &vegeHatSzam, const QString &ok);
inline const QString SzunetFejlec = QStringLiteral(
    "Kezdete        Határozatszám                           Vége        Határozatszám              Oka");

// Postal code, settlement, ", " street and house number; a missing part is left out with its
// separator (a settlement-level address is "postal code settlement").
QString teljesCim(const QVariant &irszam, const QVariant &telepules, const QVariant &utca, const QVariant &hazszam);

// --- the master sheet ---

// The client's row (UgyfelNev, SzulNev, SzulHely, szulido, anyjaneve, Cim, THCim,
// Allampolgarsag, tajszam, adoszam, KepviseloID, Vegzettseg, szakkepzettseg, Tartozkodas,
// Ugyfel2H, Ugyfel3H); the marks are "[X]" for a period of the kind valid on the day.
RowSet torzslapUgyfel(const QSqlDatabase &db, int ugyfelId, const QDate &nap);
// The representative (Nev, SzulHely, szulido, anyjaneve, Cim): the client of kepviseloId and
// the legal person of jogiKepviseloId; no row without either.
RowSet torzslapKepviselo(const QSqlDatabase &db, const QVariant &kepviseloId, const QVariant &jogiKepviseloId);
// The client's own grants by date (FelvetelID, EllFormaID, KerelemID, EllForma,
// JogcimTeljesNev, FelvetelDatuma, FelvUgyiratszam, MegszunesDatuma, MegszUgyiratszam,
// FelvEgyFoJov, Penznem).
RowSet torzslapTamogatasok(const QSqlDatabase &db, int ugyfelId);
// The review lines of a grant.
QStringList felulvizsgalatSorok(const QSqlDatabase &db, int felvetelId);
// The suspension lines of a grant.
QStringList szunetSorok(const QSqlDatabase &db, int felvetelId);
// The household line of a grant: from the latest housing-support calculation for kinds 2103
// and 2201, from the latest regular-aid calculation for the active-age kinds; empty otherwise.
QString haztartasSor(const QSqlDatabase &db, int ellFormaId, int felvetelId, const QVariant &kerelemId);
// The rejected applications block: four lines per application; empty without one.
QStringList elutasitottKerelmek(const QSqlDatabase &db, int ugyfelId);

// --- the lists ---

// The address list's rows for the clients of the list, in the list's order (grouped by client):
// UgyfelID, ugyfelnev, CimTipusID, Jel, Cim (settlement, ", " street " " house number), irszam.
RowSet cimLista(const QSqlDatabase &db, const QList<int> &ugyfelIds);
// The 20 newest qualifying income rows of the client (Datum "yyyy.MM.dd", Income,
// IncomeWage, IncomeBusiness, IncomeSick, IncomeRetired, IncomeAutonomy, IncomeOther,
// Ugyiratszam, EllatasTipus, TIP).
RowSet jovedelemOsszesito(const QSqlDatabase &db, int ugyfelId);
// The legend of the income marks, lines separated by "\n".
QString jovedelemJelmagyarazat();

} // namespace UgyfelRiport
