#pragma once
// The rules every registry window obeys when it makes or changes a case (IktFoszam) or a
// document (IktAlszam): the checks of a save, the number from the schema's numbering
// (IktSzamozas) in the save's transaction, the states and their audit lines, the retention dates
// and their pushes to predecessors and documents, the change flags, the deadlines, the give-back
// and the soft deletion. Every save, deletion and restoring is one transaction; a failure
// changes nothing and takes no number. Inside the caller's open transaction a refused save
// writes nothing (its checks come first, or a savepoint is set), while after a database failure
// the caller rolls its transaction back.

#include "registry/model/registration/IktatasNaplo.h"
#include "registry/model/registration/Megorzes.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>
#include <functional>

// The state values registration writes (IKTFoszamallapot.IktAllapotID).
namespace FoszamAllapot {
constexpr int Iktatott = 1;
constexpr int Folyamatban = 2;
constexpr int Irattarban = 3;
constexpr int Felfuggesztett = 4;
constexpr int Lezart = 5;
constexpr int Kolcsonzott = 6;
constexpr int KolcsonzesbolVissza = 7;
constexpr int Torolt = 10;
} // namespace FoszamAllapot

// IktAlszamallapot.IktAlszamAllapotID.
namespace AlszamAllapot {
constexpr int Iktatott = 1;
constexpr int Felfuggesztett = 2;
constexpr int Elintezett = 3;
constexpr int Lezart = 4;
constexpr int Kolcsonzott = 5;
constexpr int Visszavett = 6;
constexpr int Torolt = 7;
} // namespace AlszamAllapot

// The questions and information texts of deletion and restoring; ugy is the case's number,
// alszam "main/sub".
namespace IktatasKerdes {
QString foszamTorles(const QString &ugy);
QString foszamTorolve(const QString &ugy);
QString foszamVisszaallitas(const QString &ugy);
QString foszamAlszamaiVisszaallitasa(const QString &ugy);
QString alszamTorles(const QString &alszam);
QString alszamVisszaallitas(const QString &alszam);
} // namespace IktatasKerdes

// What refused a save or an action, for the caller to act on without reading its text.
enum class IktatasAkadaly {
    Nincs,
    SelejtezesiEvHibas, // the disposal year typed is not a year
    IrattariTetelHianyzik, // a case without an archive item
    SzervezetiEgysegHianyzik, // a case without a unit
    UgyfelHianyzik, // a case without a client or legal person
    ElintezesBeerkezesElott, // a document handled before it arrived
    FelfuggesztesElintezesUtan, // a suspension ending after the handling
    FelfuggesztesKezdeteElott, // a suspension ending before it began
    NyitottAlszam, // closing a case with a document not handled
    LezarasTetelNelkul, // closing a case without an archive item
    Egyeb,
};

struct IktatasEredmeny {
    enum class Fajta { Nincs, Figyelmeztetes, Informacio, Hiba };
    bool ok = true;
    Fajta fajta = Fajta::Nincs; // how the window shows uzenet
    QString uzenet; // the failure, or an information to show after success
    IktatasAkadaly akadaly = IktatasAkadaly::Nincs; // what refused it
    QString mezo; // the column the refusal is about; empty: none
    qint64 id = 0; // the row saved
    qint64 szam = 0; // its number: IFFoszam or IAAlszam
    bool savokUjraolvasasa = false; // the band had no number left: the window re-reads its bands
    bool adatbazisHiba = false; // the database failed the save: no fault of the user's
};

// A case as the window holds it. Columns that are not given keep their stored value.
struct FoszamMentes {
    qint64 id = 0; // 0: a new case
    int ev = 0; // a new case's year and band
    qint64 savID = 0;
    QVariantMap mezok; // IktFoszam columns
    bool intezmenyi = false; // an institutional registry: no archive item required
    bool ismeretlenUgyfel = false; // the party text shows "<ismeretlen ügyfél>"
    bool megjegyzesGepelve = false; // the note was typed into since editing began
    bool egyebEloiratValtozott = false; // a further predecessor was added or removed
    bool ujLogolva = false; // a new case is saved with its change flag set (batch registration)
    bool egysegSavbol = true; // a new case without a unit takes its band's; false: refused
};

// A document as the window holds it.
struct AlszamMentes {
    qint64 id = 0; // 0: a new document
    qint64 foszamID = 0;
    QVariantMap mezok; // IktAlszam columns
    QVariantMap jogorvoslat; // IAJog... values for IktJogorvoslatMent; empty: none entered
    bool megjegyzesGepelve = false;
    bool mellekletekValtoztak = false; // changed through the attachment actions
    bool teljesUgyFelfuggesztese = false; // yes to "Szeretné a teljes ügyet Felfüggeszteni ?"
    bool teljesUgyFolytatasa = false; // yes to "Szeretné a teljes ügyet folytatni ?"
};

// A check a save fails, found without writing: what, the column, how it is shown and its text.
struct IktatasProblema {
    IktatasAkadaly akadaly = IktatasAkadaly::Egyeb;
    QString mezo;
    IktatasEredmeny::Fajta fajta = IktatasEredmeny::Fajta::Hiba;
    QString uzenet;
};

class IktatasService {
public:
    // ablak: the window's caption (audit texts); userID: the window's user; programType: the
    // running program's type (the audit lines' module).
    IktatasService(const QSqlDatabase &db, const QString &ablak, int userID, int programType);

    // --- cases ---
    // The checks mentFoszam makes, in its order, read without writing or locking.
    QList<IktatasProblema> foszamProblemai(const FoszamMentes &foszam) const;
    IktatasEredmeny mentFoszam(const FoszamMentes &foszam) const;
    // Gives a new case's number back; the case row goes with it. Refused: the system's text and
    // the row stays.
    IktatasEredmeny visszaadFoszam(int ev, qint64 savID, qint64 foszam) const;
    IktatasEredmeny torolFoszam(qint64 foszamID) const;
    // Restores a deleted case (state 2); with alszamokIs its documents too (state 1, handled 3).
    IktatasEredmeny visszaallitFoszam(qint64 foszamID, bool alszamokIs) const;

    // --- documents ---
    // The provisional number shown when a row is created: the case's rows (deleted ones
    // counted) + 1. The final number is given at the save.
    qint64 ideiglenesAlszam(qint64 foszamID) const;
    // The values of a new document of the case on the processing date.
    QVariantMap ujAlszam(qint64 foszamID, const QDate &iktatasDatuma) const;
    // The checks mentAlszam makes, in its order, read without writing or locking.
    QList<IktatasProblema> alszamProblemai(const AlszamMentes &alszam) const;
    IktatasEredmeny mentAlszam(const AlszamMentes &alszam) const;
    // Deleting the only live document deletes its case too (state 10, documents 7).
    IktatasEredmeny torolAlszam(qint64 alszamID) const;
    // Restores the document (state 1); a case without a live document is restored (state 2);
    // the case's handled documents are marked 3 again.
    IktatasEredmeny visszaallitAlszam(qint64 alszamID) const;

    // --- deadlines ---
    // ElintezesHatarido of a processing time counted from the arrival date.
    QDate hatarido(const QVariant &elintIdo, const QDate &beerkezes) const;
    // HatraVanNap of a document (IktAlszam columns); null for a handled one.
    QVariant hatraVanNap(const QVariantMap &alszam, const QDate &iktatasDatuma) const;

    // --- retention ---
    // The archive item's years and transfer code; zeros for no item.
    IrattariTetelAdat irattariTetel(const QVariant &irattariJel) const;

private:
    // The case made or given a new document last in the caller's open transaction, as that save
    // left it, locked (or unseen by others), and the connection's statement mark after it: the
    // case's next new document reuses the row and the lock while nothing else has run on the
    // connection since.
    struct ZaroltUgy {
        qint64 foszamID = 0;
        quint64 jel = 0;
        QVariantMap sor; // the columns mentAlszam reads, lower case
    };

    QSqlDatabase m_db;
    QString m_ablak;
    int m_userID;
    int m_programType;
    mutable ZaroltUgy m_zarolt;
};

// Runs work as the service runs its own saves: one transaction that takes the write lock at once
// (a savepoint of the caller's open one), run again when the database was busy, the routines
// inside without savepoints of their own. A DatasetError work raises rolls back and comes back
// as a failed result with its message.
IktatasEredmeny iktatasTranzakcio(const QSqlDatabase &db, const std::function<IktatasEredmeny()> &work);

// --- closing and reopening a case ---

namespace IktatasLezaras {
inline const QString Kerdes = QStringLiteral("Szeretné az ügyet lezárni ?");
inline const QString NyitasKerdes = QStringLiteral("Szeretné az ügyet megnyitni ?");
inline const QString NyitottAlszam =
    QStringLiteral("Az ügyet nem lehet lezárni, nincs az összes alszám elintézve !");
inline const QString NincsTetel =
    QStringLiteral("Az ügyet nem lehet lezárni, nincs megadva az irattári tételszám !");
} // namespace IktatasLezaras

// What keeps a case from being closed (an information result with one of the two texts), or
// ok. In an institutional registry nothing does. Deleted documents never count.
IktatasEredmeny foszamLezarasAkadalya(const QSqlDatabase &db, qint64 foszamID, bool intezmenyi);
// Closes the case in one transaction: the same checks again, state 5 with its audit line, the
// live documents 4, and the closing's audit line.
IktatasEredmeny foszamLezarasa(const QSqlDatabase &db, const QString &ablak, int userID, int programType,
                               qint64 foszamID, bool intezmenyi);
// Reopens it likewise: state 2 with its audit line, the live documents 3, the audit line.
IktatasEredmeny foszamMegnyitasa(const QSqlDatabase &db, const QString &ablak, int userID, int programType,
                                 qint64 foszamID);
