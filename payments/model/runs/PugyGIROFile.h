#pragma once
// The GIRO group-transfer file (transfer kind 4, sent through Erste Bank, a savings cooperative
// or Raiffeisen Bank): a header "01" of 174 characters, one item "02" of 249 characters per row
// and a trailer "03" of 24, each line CR LF in the code page of "PugyKodTabla".
//
// Everything is checked and built before the file is created: the identifier, the daily
// sequence (it names the file), that the run holds every row, and that every amount fits its
// field. The trailer's total adds the items as written.

#include "payments/model/runs/PugyIrasSor.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace PugyRun {

struct GIROParameterek {
    bool erste = true; // "Erste Bank vagy Takarékszövetkezet", else "Raiffeisen Bank"
    int napiSorszam = 1;
    QString jogcimKod; // the group-order legal title
    QString azonosito; // the initiator's technical identifier
    QString utaloNeve; // the payer's name; empty: the office's name
    qint64 runId = 0;
    bool osszesitett = false;
    bool eredeti = true;
    QString szamlaszam; // the office account
    QString kozlemeny; // the initiator's remark to its bank
    QDate terhelesDatum;
    QDate eloallitasDatum;
};

QString GIROFej(const GIROParameterek &p);
// The item of a row, numbered from 1.
QString GIROTetel(const GIROParameterek &p, const IrasSor &s, int sorszam);
QString GIROZaro(const QList<IrasSor> &lista);
// The file's name in folder: "MU", the first five digits of the office account, the sequence's
// character, "." and the production date's day of the year (Erste) or "121".
QString GIROFajlNev(const QString &folder, const GIROParameterek &p);

// What stops the writer before any file: empty when it may write.
QString GIROHiba(const QSqlDatabase &db, const GIROParameterek &p, const QList<IrasSor> &lista);

// Writes the file into the transfer files' folder; true when it was written.
bool WriteGIROFile(const QSqlDatabase &db, const GIROParameterek &p, const QList<IrasSor> &lista, IrasKezelo &kezelo);

} // namespace PugyRun
