#pragma once
// What the welfare settings sheet reads and writes apart from its controls: the decision-number
// mask and the municipality code (DBParams), the archived benefit kinds, and the set-up and
// control of the national register's interface service.
//
// The service's folder is the suite setting Settings/PTellFolder ("ptell" in the program folder
// when empty). Set-up writes there:
//   config.ini             from config_temp.ini, "$1$".."$4$" replaced; mode 0600 (it may hold
//                          the database password, which the service needs)
//   runptell.sh            the start loop: runs the service, and again while it leaves restart.log
//   StartPtellService.sh   starts that loop in the background
// and the per-user autostart entry "PTellInterface.desktop" in the desktop's autostart folder.
// Paths in the scripts are single-quoted; nothing is ever passed through a command line that
// holds the password.

#include "common/model/base/ProgramIdentity.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace GyVSzocPS {

// The right of the administrator pages ("Speciális", "PTELL interfész", "Támogatás archívum").
inline constexpr int AdminJog = 13072;
// The register page lists at most this many databases.
inline constexpr int MaxAdatbazis = 100;
inline const QString AlapMask = QStringLiteral("[FOSZAM]-[ALSZAM]/[EV].");
inline const QString MaskParameter = QStringLiteral("HatarozatszamMask");
inline const QString OnkSzervezetParameter = QStringLiteral("ONKSZERVEZET");
// Commands of PTell_WSPARAMS.JOB.
inline constexpr int JobUjraindit = 5;
inline constexpr int JobLeallit = 6;

// --- database parameters ---
// The mask parameter; the default when it is missing.
QString HatarozatszamMask(const QSqlDatabase &db);
QString OnkSzervezet(const QSqlDatabase &db);
// Writes the mask and, with writeOnk, the municipality code, in one transaction.
void ParameterekIrasa(const QSqlDatabase &db, const QString &mask, bool writeOnk, const QString &onk);

// The register's municipalities (PTell_Kodtabla 'TELEPULESI_ONKORMANYZAT'), by name.
struct Telepules {
    QString kod, nev;
};
QList<Telepules> Telepulesek(const QSqlDatabase &db);

// --- archive ---
struct ArchivTamogatas {
    int id = 0;
    QString nev;
};
// The archive's module of a program type: 2 for the welfare program (14), 3 otherwise.
int ArchivModul(int programTipus);
// The archived benefit kinds of the program, by full name.
QList<ArchivTamogatas> ArchivTamogatasok(const QSqlDatabase &db, int programTipus);
// Gives the archived kind back to the program; false when it is not (or no longer) archived.
bool Visszaallitas(const QSqlDatabase &db, int ellFormaID, int programTipus);

// --- the register's databases ---
struct Adatbazis {
    QString nev; // shown: the office's name and the catalog in parentheses
    QString katalogus; // lower case
    QString adatforras; // lower case
    QString kapcsolat; // the stored connection string
    bool sajat = false; // the program's own catalog
};
struct AdatbazisLista {
    QList<Adatbazis> elemek;
    bool levagva = false; // more qualified than MaxAdatbazis
};
// The database of a connection string in lower case: the catalog of a server, the file name of
// a SQLite file.
QString Katalogus(const QString &connection);
// Whether the database runs on this computer (a SQLite file; a server reached here).
bool HelyiKapcsolat(const QString &connection);
// The offices' stored connections that are local and whose catalog holds "pentavo", in the
// offices' order, at most MaxAdatbazis; the one whose catalog is sajatKatalogus is marked.
AdatbazisLista Adatbazisok(const QList<OfficeEntry> &offices, const QStringList &connections,
                           const QString &sajatKatalogus);
// "Adatbázis információk" of an entry.
QString AdatbazisInfo(const Adatbazis &a);

// --- set-up ---
struct Szolgaltatas {
    QString url; // "$1$"
    QString login; // "$2$"
    QString jelszo; // "$3$"
    QString katalogus; // "$4$"
};
// The service's values of a connection string whose password is in the clear.
Szolgaltatas SzolgaltatasAdatai(const QString &connection);
// The template with "$1$".."$4$" replaced.
QString ConfigSzoveg(QString sablon, const Szolgaltatas &sz);

QString PtellMappa();
// A text in single quotes for the POSIX shell.
QString ShellIdezes(const QString &text);
// The java program of the runtime folder ("java" on the path when the folder is empty).
QString JavaProgram(const QString &jreMappa);
QString RunptellSzoveg(const QString &mappa, const QString &jreMappa);
QString StartSzoveg(const QString &mappa);
QString AutostartSzoveg(const QString &mappa);
QString AutostartFajl();

// The steps of the set-up; each returns false with the reason in *hiba and writes nothing
// (config.ini) or leaves the old file (the others) on failure.
bool SablonOlvasas(const QString &mappa, QString *sablon, QString *hiba);
// Replaces PTell_SoapRequest with the catalogs, Elesbe 1, in one transaction; nothing for the
// live database "pentavo_eles".
void SoapRequestIras(const QSqlDatabase &db, const QString &sajatKatalogus, const QStringList &katalogusok);
bool ConfigIras(const QString &mappa, const QString &tartalom, QString *hiba);
bool SzkriptekIrasa(const QString &mappa, const QString &jreMappa, QString *hiba);
bool AutostartIras(const QString &mappa, QString *hiba);
// Starts the loop in the background; false when it could not be started.
bool Inditas(const QString &mappa);

// --- commands ---
// Writes JOB into every database of the list, each in its own connection and transaction; the
// names of those that could not be opened or written.
QStringList JobIras(const QList<Adatbazis> &adatbazisok, int job);
// Asks for a sign of life when no question is pending.
void PingKerdes(const QSqlDatabase &db);
// The service's answer; invalid while none.
QDateTime PingValasz(const QSqlDatabase &db);

} // namespace GyVSzocPS
