#pragma once
// The rules of the register books and their main-number bands, as the books-and-bands window
// keeps them, without widgets. The chain of a book's bands is always computed from all of its
// bands, whatever units the user may see. A band's save runs its checks inside the save's
// transaction after locking the book and its bands as the numbering does (Zarol), so a band
// saved here and a number taken at another workstation never cross; the schema's triggers
// refuse the same breaches (547) on any other path.

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <optional>

// A band as the window saves it.
struct IktSavAdat {
    QVariant savID; // null for a new band
    qint64 konyvID = 0;
    QString megnev;
    QVariant alsoHatar;
    QVariant felsoHatar;
    bool kellFelsoHatar = false;
};

struct IktSavEllenorzes {
    // The refusal in the system's words; empty when the band may be saved.
    QString uzenet;
    // The refusal is the name taken by another band of the book (shown on the name).
    bool nevFoglalt = false;
    // The band's next number is to follow its lower limit (a new band, or one not in use).
    bool kovetkezoAlsoHatarra = false;
    bool rendben() const { return uzenet.isEmpty(); }
};

class IktKonyvSavService {
public:
    static const QString NincsFelsoHatar;
    static const QString AlsoKisebbEgynel;
    static const QString HibasHatarok;
    static const QString NemABeallitottAlso;
    static const QString MarRogzitve;
    static const QString GyujtoszamAlatt;
    // A band or book with cases, by name.
    static QString SavraIktattak(const QString &savNev);
    static QString KonyvbeIktattak(const QString &konyvNev);

    // The earliest year listed when no active book exists.
    static constexpr int AlapLegkorabbiEv = 2005;

    explicit IktKonyvSavService(const QSqlDatabase &db);

    // --- years ---
    // From the processing year down to the earliest year of the active books (2005 without one).
    QList<int> Evek(int feldolgozasEve) const;
    // The year a typed text selects: empty or later than the processing year gives the
    // processing year, a four-digit year before 1990 the earliest listed year.
    static int EvSzovegbol(const QString &szoveg, int feldolgozasEve, int legkorabbiEv);
    // A year is closed when IktEvzaras holds one row or more for it.
    bool EvLezart(int ev) const;

    // --- bands ---
    // The lower limit a new band of the book starts at: 0 (typed by the user) for a book
    // without bands, the upper limit + 1 of the band with the highest lower limit; none when
    // that band has no upper limit.
    std::optional<qint64> ElvartAlsoHatar(qint64 konyvID) const;
    // The band's lower limit may still change: its next number stands at the lower limit (or
    // 0) and no case was numbered from it.
    bool AlsoHatarSzerkesztheto(qint64 savID) const;
    bool VanIktatasSavra(qint64 savID) const;
    bool VanIktatasKonyvre(qint64 konyvID) const;
    int SavokSzama(qint64 konyvID) const;

    // Locks the book and its bands as the numbering takes them; call inside the save's
    // transaction, before reading the bands.
    void Zarol(qint64 konyvID) const;
    // The checks of a band's save, in order, on the book's bands as they are now; locks
    // first. Raises DatasetError when a statement fails.
    IktSavEllenorzes SavEllenorzes(const IktSavAdat &sav) const;
    // After a band's row was written, in the same transaction: the book's collectives lie
    // below its lowest band (IKGyujtoFelsoHatar := its lower limit - 1); the next collective
    // returns to 1 only while the book has none.
    void GyujtoTartomany(qint64 konyvID) const;

    // The physical deletions, each in one transaction under the lock; empty when done, else the
    // refusal. Raises DatasetError when a statement fails.
    QString SavTorles(qint64 savID) const;
    QString KonyvTorles(qint64 konyvID) const;

    // --- books ---
    // Closes (lezart) or opens a book.
    void KonyvLezaras(qint64 konyvID, bool lezart) const;

private:
    QSqlDatabase m_db;
};
