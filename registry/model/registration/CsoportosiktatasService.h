#pragma once
// The group registration wizard's choices without its window: the persons of the address view
// and the cases of a book and year in two working tables of the connection's own (one pair per
// wizard), choosing and unchoosing a row, choosing and unchoosing every row of a filtered list
// and renumbering the chosen rows 1..n, each one set-based statement with bound values. The
// wizard's settings and chosen keys go to the run registered at program start.

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <memory>

class ListFilter;

namespace CsoportosSzoveg {
inline const QString Cim = QStringLiteral("Csoportos Iktatás");
inline const QString FutasKerdes =
    QStringLiteral("A beállítások alapján biztos, hogy szeretné elindítani a kötegelt iktatást ?");
inline const QString Kesz = QStringLiteral("Kötegelt Iktatás kész!");
// "%s db ügyfél kijelölve."
QString KijeloltDb(int db);
} // namespace CsoportosSzoveg

// What the wizard hands to the run.
struct CsoportosBeallitas {
    int mod = 1; // 1 new cases, 2 new documents under chosen cases, 3 the same from the collective window
    int ev = 0;
    qint64 iktFoszamID = 0; // the caller's current case (collective in mode 3)
    qint64 iktatoKonyvID = 0;
    qint64 savID = 0; // the band of new cases (mode 1)
    qint64 szervEgysegID = 0;
    bool elintezve = false;
    QDate elintezesDatuma;
    bool ujFoszamUjalszam = false; // every new case gets its first document too
    int ugyiratHelye = 0; // location of every new case (0: none)
    qint64 foszamSablonID = 0; // mode 1
    qint64 alszamSablonID = 0;
    QList<qint64> kozosIDk; // chosen persons (legal persons negative) in position order
    QList<qint64> foszamIDk; // chosen cases in position order (modes 2 and 3)
};

// The run of the wizard's choices; true when it registered.
class CsoportosFuttato {
public:
    virtual ~CsoportosFuttato() = default;
    virtual bool Futtat(QObject *owner, int user, const CsoportosBeallitas &beallitas) = 0;
};

// One of the wizard's two working tables: its name, key column and the list over it.
struct CsoportosTabla {
    QString nev;
    QString kulcs; // KozosID / IktFoszamID
    QString oszlopok; // the list's columns
    QString forras; // FROM ... [WHERE ...] of the list; the working table's alias is A
    QString listaSql() const { return QStringLiteral("SELECT ") + oszlopok + QStringLiteral("\n") + forras; }
};

class CsoportosiktatasService {
public:
    // Fresh table names, unique in the process; nothing is created yet.
    explicit CsoportosiktatasService(const QSqlDatabase &db);

    const CsoportosTabla &Ugyfelek() const { return m_ugyfelek; }
    const CsoportosTabla &Foszamok() const { return m_foszamok; }

    // Both tables made and filled: every person of the address view; every case of the book
    // and year (one INSERT ... SELECT each, values bound).
    void Letrehoz(qint64 iktatoKonyvID, int ev);
    // Both tables dropped.
    void Torol();

    // Toggles a row: a chosen row is unchosen and the rest renumbered; an unchosen row gets the
    // position after the last. One transaction.
    void Valt(const CsoportosTabla &t, qint64 kulcs);
    // Every row of the filtered list gets the next position in the list's order (orderTerm,
    // e.g. "A.sorszam ASC"), chosen rows of the list included; rows outside keep theirs.
    void Mindet(const CsoportosTabla &t, const ListFilter &filter, const QString &orderTerm);
    // Every row of the filtered list unchosen, then the chosen rest renumbered. One transaction.
    void Egyiksem(const CsoportosTabla &t, const ListFilter &filter);
    // The chosen rows renumbered 1..n in their order; unchosen rows at 0.
    void Szamoz(const CsoportosTabla &t);
    // The last position given (the number of chosen rows after a renumbering).
    int UtolsoSorszam(const CsoportosTabla &t) const;
    int Kijelolt(const CsoportosTabla &t) const;
    // The chosen keys in position order.
    QList<qint64> KijeloltKulcsok(const CsoportosTabla &t) const;

    // Persons recorded since the table was filled become choosable (not chosen).
    int UjSzemelyek();
    // Chosen persons (jogi: legal persons, else clients).
    int KijeloltUgyfelek(bool jogi) const;
    // Chosen persons still in the address view.
    int KijeloltCimViewban() const;

    // The wizard's other lists. The main templates with their names read by joins and their
    // archive item's year (ItemEv); the active sub-templates with theirs.
    QString FoszamSablonSql() const;
    QString AlszamSablonSql() const;
    // The caller's book (:IktatoKonyvID) if it is of the year (:Ev) and active, and without
    // right 11047 (:Jog11047 = 1) one of the user's (:UserID) units' books.
    QString IktatoKonyvSql() const;
    // Bands of the year's active books with free numbers; with :KellIktKonyvID = 1 only those
    // of :IktKonyvID; without right 11047 only the user's units'. Display SavNev.
    QString SavokSql() const;
    // Units (all with right 11047, else the user's).
    QString SzervEgysegSql() const;
    // The archive items of the year (:Ev) by their valid code.
    QString IrattariJelSql() const;

    // The summary's "Tovább": chosen persons in the address view; else chosen import rows with
    // an organisation unit; in mode 2 a chosen case instead.
    static bool OsszegzesTovabb(int mod, int kijeloltUgyfel, int kijeloltImport, qint64 szervEgysegID,
                                int kijeloltFoszam);

private:
    QSqlDatabase m_db;
    qint64 m_konyvID = 0;
    int m_ev = 0;
    CsoportosTabla m_ugyfelek;
    CsoportosTabla m_foszamok;
};

// The run registered at program start (none: the wizard's entries stay hidden).
void SetCsoportosFuttato(std::shared_ptr<CsoportosFuttato> futtato);
CsoportosFuttato *GetCsoportosFuttato();
