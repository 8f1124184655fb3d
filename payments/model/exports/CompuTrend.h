#pragma once
// The monthly turnover of the benefit accounts for the outside accounting system: the routine
// that fills CompuTrend_transit for a month, and the dBase file "segelyYYMM.dbf" written from it.

#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace CompuTrend {

// Replaces the month's rows of CompuTrend_transit in one transaction: one row per benefit kind
// (tam; code the kind's id, name its full name) or legal title with turnover or a balance.
// Novekedes: amounts of items due in [kezdete, vege]; Csokkenes: split rows recorded in it;
// Nyito: due before kezdete less recorded before it; Zaro = Nyito + Novekedes - Csokkenes.
// 0, or non-zero with the reason in uzenet.
int Adatlevalogatas(const QSqlDatabase &db, const QDate &kezdete, const QDate &vege, bool tam,
                    QString *uzenet = nullptr);

// "segely" + two year digits + two month digits + ".dbf".
QString FileName(int ev, int honap);

struct Eredmeny {
    bool ok = false;
    QString path; // the file written
    QString hiba; // why nothing was written
    int sorok = 0;
};

// Runs the routine for the month and writes its rows into folder (a trailing "/" or none),
// replacing a file of the same name.
Eredmeny Export(const QSqlDatabase &db, int ev, int honap, bool tam, const QString &folder);

// "Az adatexport elkészült: " + the folder and name.
QString KeszUzenet(const QString &path);

} // namespace CompuTrend
