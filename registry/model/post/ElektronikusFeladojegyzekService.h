#pragma once
// The electronic dispatch list of a posting day (ADAT.XML and UGYFEL.XML): the four working
// tables of the wizard's connection (the sender and the three item groups), the two routines
// that fill them, the franking-machine counters of the office row, and the statements the
// files are written from.
//
// Iktpostaugyfel (no parameters): the sender row from IkTIntezmeny.
// Iktpostaadat (@kuldesiido, @FeladokonyvID): the book's active, unposted and selected entries
// of the day; an ordinary letter goes to the ordinary group, an ordinary letter with feedback
// (FLe_visszajelzes) to the feedback group, every other entry to the registered group;
// sorszam 1, 2, ... per group in serial order. alapszolg is the post code of the entry's
// active kind, kulonszolgok the post codes of its active services by code joined by ",",
// meret the size marking's post code, viszonylat the relation code of FLOrszagID (else of the
// single domestic row), orszagkod that relation's country code, kezelesi_mod '2', dij
// FLOsszesen; every text is cut to its column's width here.

#include "database/Routines.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace ElektronikusFeladojegyzekSzoveg {
inline const QString Kerdes = QStringLiteral("Szeretné a elektronikus feladójegyzék elkészüljön ?");
inline const QString Elkeszult = QStringLiteral("Az elektronikus feladójegyzék elkészült .");
inline const QString NemKeszultEl = QStringLiteral("A feladójegyzék Nem készült el .");
inline const QString Keszites = QStringLiteral("Elektronikus feladójegyzék elkészítése");
inline const QString AdatMegjelenites = QStringLiteral("ADAT.XML fájl megjelenítése");
inline const QString UgyfelMegjelenites = QStringLiteral("UGYFEL.XML fájl megjelenítése");
inline const QString AdatFajl = QStringLiteral("ADAT.XML");
inline const QString UgyfelFajl = QStringLiteral("UGYFEL.XML");
inline const QString NincsTabla = QStringLiteral("Az elektronikus feladójegyzék munkatáblái nem léteznek.");
} // namespace ElektronikusFeladojegyzekSzoveg

class Dataset;

// The sender and the three item groups.
enum class ElektronikusCsoport { Ugyfel, Kozonseges, Nyilvantartott, Evisszajelzes };

// The four working tables of one wizard: connection-private temporary tables
// (temp_IKttmpugyfel_<n> and its kin), created with letrehoz() and dropped with eldob(). While
// they exist, the routines called by name on that connection fill them.
class ElektronikusTablak {
public:
    explicit ElektronikusTablak(const QSqlDatabase &db);
    ~ElektronikusTablak();
    ElektronikusTablak(const ElektronikusTablak &) = delete;
    ElektronikusTablak &operator=(const ElektronikusTablak &) = delete;

    QSqlDatabase database() const { return m_db; }
    QString ugyfel() const { return m_ugyfel; }
    QString kozonseges() const { return m_kozonseges; }
    QString nyilvantartott() const { return m_nyilvantartott; }
    QString evisszajelzes() const { return m_evisszajelzes; }

    // Runs the statements in turn; the first failure stops the rest and is handed back with its
    // statement ("" when all ran).
    QString letrehoz();
    QString eldob();

    // The SELECT a file part is written from, its columns in the file's order (Kezdoallas and
    // Zaroallas keep their capitals on both engines), the items by sorszam.
    QString sql(ElektronikusCsoport csoport) const;
    // Declares the group's columns on ds in their order, with their kinds and widths.
    static void mezok(Dataset &ds, ElektronikusCsoport csoport);

    // The tables of the connection while they exist (for calls by name); nullptr when none.
    static const ElektronikusTablak *of(const QSqlDatabase &db);

private:
    QString futtat(const QStringList &utasitasok) const;

    QSqlDatabase m_db;
    QString m_ugyfel, m_kozonseges, m_nyilvantartott, m_evisszajelzes;
    bool m_letrejott = false;
};

namespace ElektronikusFeladojegyzek {

// The routines on the tables (one transaction each; the tables emptied first).
RoutineResult Iktpostaugyfel(QSqlDatabase db, const ElektronikusTablak &tablak);
RoutineResult Iktpostaadat(QSqlDatabase db, const ElektronikusTablak &tablak, const QDate &kuldesiido,
                           qint64 feladokonyvID);

// The office row's end counter as a whole number (0 when empty, missing or not a number).
qint64 kezdoSzamlalo(const QSqlDatabase &db);
// Stores both counters as text into the office row. Raises DatasetError.
void szamlalokMentese(const QSqlDatabase &db, qint64 kezdo, qint64 zaro);

// The folder and a file name joined with one separator.
QString fajlUtvonal(const QString &mappa, const QString &fajl);

} // namespace ElektronikusFeladojegyzek

// Registers "Iktpostaugyfel" and "Iktpostaadat" (@kuldesiido, @FeladokonyvID) for calls by name.
void registerElektronikusFeladojegyzekRoutines();
