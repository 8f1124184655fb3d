#pragma once
// The recipients of a document as the registration window edits them: rows of the window's own
// work table (IktTempTables::createIktkapjaktmp), loaded from and written back to Iktkapjak by
// the routine IktkapjaktempCreate. Muvelet marks a row: 0 unchanged, 1 added, 2 modified,
// 3 deleted (kept, hidden, until the document's save writes it back).

#include <QSqlDatabase>
#include <QString>

namespace CimzettekSzoveg {
inline const QString AdatbazisHiba = QStringLiteral("Hiba történt az adatbázis kezelésben!\r Hibakód : ");
inline const QString MarRogzitett = QStringLiteral("A megadott adat már rögzítve lett!");
inline const QString TorliARekordot = QStringLiteral("Törli a rekordot?");
// The kind label.
inline const QString Ugyfel = QStringLiteral("Ügyfél");
inline const QString JogiSzemely = QStringLiteral("Jogi Személy");
inline const QString Eloado = QStringLiteral("Előadó");
inline const QString Szervezet = QStringLiteral("Szervezeti egység");
} // namespace CimzettekSzoveg

enum class CimzettFajta { Nincs, Ugyfel, JogiSzemely, Eloado, Szervezet };

// The text of the kind label; empty for none.
QString cimzettFajtaNev(CimzettFajta f);
// The error of a failed load or write-back: the message and the code.
QString cimzettekHibaSzoveg(int kod);

// One row of the work table.
struct Cimzett {
    qint64 kulcs = 0; // IktKapjaID: the stored key, or a key of the table's own for a new row
    qint64 alszamID = 0;
    int sorszam = 0;
    int ev = 0;
    int allapot = 1;
    QString allapotNev;
    int muvelet = 0;
    qint64 ugyfel = 0, jogiSzemely = 0, eloado = 0, szervezet = 0;
    QString nev, irszam, telepules, utca, hazszam;

    CimzettFajta fajta() const;
    bool ures() const { return fajta() == CimzettFajta::Nincs; }
};

struct CimzettekBetoltes {
    int kod = 0; // the routine's result; 0: loaded
    int maxSorszam = 0;
    qint64 maxKulcs = 0;
};

class CimzettekService {
public:
    CimzettekService(const QSqlDatabase &db, const QString &tabla);

    // The rows shown: the ones not marked deleted, by position.
    QString listaSql() const;

    // IktkapjaktempCreate mode 1: the document's recipients into the table, and the counters.
    CimzettekBetoltes betolt(qint64 alszamID, int userID) const;
    // Mode 2: the table's changes written to the document; the routine's result (0: written).
    // Run inside the document's save: its writes go and come with the save.
    int visszair(qint64 alszamID, int userID) const;
    // Empties the table (before a new document).
    void urit() const;

    // The state's name (IktAllapot).
    QString allapotNev(int allapot) const;
    // Name and address of the chosen recipient: a client and a legal person with the address of
    // their address view, an officer and a unit by name only.
    void valasztva(Cimzett &c, CimzettFajta f, qint64 id) const;

    enum class Mentes { Rendben, Ures, MarRogzitett };
    // Saves the row into the table (a row with its key is changed, else added): Muvelet 2 unless
    // it is 1. A row without a recipient is refused, and so is a recipient another row of the
    // table already has, rows marked deleted included.
    Mentes ment(Cimzett c) const;
    // The row of the key; an empty row (kulcs 0) when there is none.
    Cimzett sor(qint64 kulcs) const;
    // Drops a row added in this editing (before it is entered anew).
    void elvet(qint64 kulcs) const;
    // "Töröl": a row added in this editing goes, another is marked 3; the shown rows are then
    // numbered 1..n. The number of rows shown.
    int torol(qint64 kulcs) const;
    // Numbers the shown rows 1..n in their order, a renumbered row counting as modified; n.
    int sorszamozas() const;

private:
    QSqlDatabase m_db;
    QString m_tabla;
};

// The write-back of the save as the document save runs it: a failure throws DatasetError with
// the message and code, so the save is rolled back.
void cimzettekVisszairasa(const QSqlDatabase &db, const QString &tabla, qint64 alszamID, int userID);
