#pragma once
// Numbering of the registry: main numbers out of a book's bands, collective numbers below the
// first band, sub-numbers per case and the keys of the key table. The numbers are handed out by
// routines registered HandsOutNumbers (SQL scripts call them by name; C++ calls the methods
// below, which run the same bodies); the service takes a number and saves its row in one
// transaction, so a failed save takes none.
//
//   IktUjGetNextFoszam   @Evszam, @SavID, @Mod (1 take, 2 give back), @NextFoszam in/out
//   IktUjGetGyujtoFoszam @Evszam, @IktatoKonyvID, @Mod (1), @NextGyujto in/out
//   GetNextTablaID       @TablaNev, @IDOszlop, @NextID in/out
//   IktGyujtoAtvezetes   @AlszamID, @Ugytipus, @Sav, @UserID, @FoszamID in/out, @Foszam in/out
//
// Out values come back as the one row of the result, its columns named without "@".

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// Results besides 0 and the engine's error numbers.
namespace IktSzamozasHiba {
constexpr int Elutasitva = 1; // no number: wrong year, inactive or closed book, closed year, full band
constexpr int NemAdhatoVissza = 2; // give-back refused: not the band's last number, or its case has documents
constexpr int HibasMod = 3; // an unknown @Mod
constexpr int NincsSav = 1; // IktGyujtoAtvezetes: no band with room
constexpr int NemGyujto = 2; // IktGyujtoAtvezetes: the document is not a collective's
constexpr int Lezart = 3; // IktGyujtoAtvezetes: the collective's book or year is closed
} // namespace IktSzamozasHiba

struct IktSzamozasEredmeny {
    int code = 0; // 0: saved; else the routine's code or a DbError number
    QString message; // the failure in the system's words
    qint64 id = 0; // key of the row saved
    qint64 number = 0; // its number: IFFoszam, IFFoGyujto or IAAlszam
    QString text; // IktGyujtoAtvezetes: the new main number as text
    bool ok() const { return code == 0; }
};

class IktSzamozas {
public:
    explicit IktSzamozas(const QSqlDatabase &db);

    // A new case in the band: takes the band's next number, inserts the case with fields
    // (IktFoszam columns; the number, year, band and book are the service's) and runs
    // InsertIKtfoszam, all in one transaction (a savepoint in the caller's open one). With
    // irattariKod the case's IFIrattariJelKod is its archive item's code (read with the band).
    IktSzamozasEredmeny insertCase(int ev, qint64 savID, const QVariantMap &fields, bool irattariKod = false) const;
    // Gives the band's last number back: deletes its case when it has no document and steps
    // the band back, together (links naming the case are emptied); else NemAdhatoVissza and the
    // case stays.
    IktSzamozasEredmeny giveBackCase(int ev, qint64 savID, qint64 foszam) const;
    // A new collective of the book and year: the highest collective + 1, up to the book's limit.
    IktSzamozasEredmeny insertCollective(int ev, qint64 iktatoKonyvID, const QVariantMap &fields) const;
    // Takes the book's next collective number (IktUjGetGyujtoFoszam, @Mod 1) inside the caller's
    // save; number is -1 when none was given.
    IktSzamozasEredmeny takeCollectiveNumber(int ev, const QVariant &iktatoKonyvID) const;
    // A new document of the case: the next number of the case's counter (never one given
    // before, to a document deleted or lifted out since), the key
    // from GetNextTablaID. foszamZarolva: the caller's open transaction has locked the case
    // already (its read FOR UPDATE), so the call takes no lock of its own.
    IktSzamozasEredmeny insertDocument(qint64 iktFoszamID, const QVariantMap &fields, bool foszamZarolva = false) const;
    // Lifts a collective's document into a case of its own (IktGyujtoAtvezetes).
    IktSzamozasEredmeny liftDocument(qint64 iktAlszamID, qint64 ugytipus, qint64 savID, int userID) const;
    // The next key of a table's key column (GetNextTablaID); 0 with a failure for a pair
    // that takes no keys from the key table.
    IktSzamozasEredmeny nextTablaID(const QString &tablaNev, const QString &idOszlop) const;

private:
    QSqlDatabase m_db;
};

class RoutineCall;

// Empties, on every case, the predecessor and successor links (ids and texts) that name one of
// the cases ugyek selects (a SELECT of IktFoszamID values, with its binds): run in the
// transaction that deletes those cases, before they go.
void IktElozmenyekElengedese(RoutineCall &c, const QString &ugyek, const QVariantList &binds);

// Registers the routines above and the registry's other server-side routines.
void registerIktSzamozasRoutines();
