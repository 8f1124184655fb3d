#pragma once
// The outgoing letters (dispatch-book entries, IktFeladokonyvtetelek) apart from their window:
// the texts the window shows and logs, the entry-state rules as one function of the entry's
// state, the key filters of the item identifier and the cash-on-delivery voucher, and the
// writes: what an entry's save does beside the row itself (the audit line of a new entry, the
// recipient row following the entry, the receipt's state and line, the kind and service rows),
// the delete toggle of an entry with its recipient, and the reads the window's actions need.
// The writes run inside the caller's transaction, or in one of their own.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

class PostaiSzolgaltatasSzabalyok;

namespace LevelkuldesSzoveg {
inline const QString Cim = QStringLiteral("Kimenő levelek");
inline constexpr int Jog = 11017;
inline const QString KozonsegesLevel = QStringLiteral("Közönséges levél");
inline const QString Kotojel = QStringLiteral("-");
inline const QString Torol = QStringLiteral("Töröl");
inline const QString Visszaallitas = QStringLiteral("Visszaállítás");
inline const QString NincsPostazva = QStringLiteral("A küldemény nincs postázva.");
inline const QString Postazva = QStringLiteral("A küldemény postázva.");
inline const QString PostazvaAtveve = QStringLiteral("A küldemény postázva és átvéve.");
inline const QString NincsFeladandoLevel = QStringLiteral("Nincs feladandó levél!");
// The wait window's steps while the window opens, in their order.
QStringList varakozasLepesek();
// "Szeretne felvinni a(z) <book> nevű feladókönyvbe Közönséges levél küldeményt felvinni ?"
QString kozonsegesKerdes(const QString &konyv);
QString torlesKerdes(const QString &konyv, int sorszam);
QString visszaallitasKerdes(const QString &konyv, int sorszam);
// Asked when another entry carries the same recipient.
QString visszaallitasMasikKerdes(const QString &konyv, int sorszam);
// The audit lines (type 15 of a new entry, type 13 of a receipt).
QString kozonsegesNaplo(const QString &ablak);
QString rogzitesNaplo(const QString &ablak, const QString &nev, const QString &azonosito);
QString atvetelNaplo(const QString &ablak, const QString &nev, const QString &azonosito);
// The hint of a list row.
QString racsTipp(bool postazva, bool atveve);
} // namespace LevelkuldesSzoveg

// What the window shows and allows for the current entry.
struct LevelAllapot {
    enum class Szerkesztes { Bongeszes, Modositas, Beszuras };
    struct Be {
        bool masterBongeszes = true;
        Szerkesztes tetel = Szerkesztes::Bongeszes;
        bool ures = true; // the book has no entry
        bool postazva = false, atveve = false, aktiv = true, kozonseges = false;
        bool valaszto = false; // picker mode
        bool zartKonyv = false;
        bool jog = true; // the user holds the window's right
        bool konyv = true; // a book is current
        bool atvetel = false; // "Átvették" put the entry into edit
    };
    bool modosithato = false; // the entry may be edited
    bool beszurhato = false; // an entry may be added to the book
    bool torolheto = false; // the delete toggle may be used
    bool kuldesiIdo = false; // the posting-date picker is enabled
    bool boritek = false, atvettek = false, kozonsegesKuldemeny = false, ujTetelek = false, feladokonyv = false;
    bool atvetelLap = false;
    bool ugyiratLap = true; // the "Ügyirat" page and the item identifier; the piece count otherwise
    QString torlesFelirat;

    static LevelAllapot szamol(const Be &be);
};

namespace LevelkuldesBevitel {
// The character a key of the item identifier puts at the caret (0 the first place), or a null
// QChar when the key is dropped: letters at the first two places, letters and digits after
// them, lower case turned into capitals, nothing from the seventeenth place on.
QChar azonositoKarakter(int kurzor, QChar c);
// Whether a key of the cash-on-delivery voucher passes: nothing from the fourteenth place on.
bool bizonylatKarakter(int kurzor, QChar c);
} // namespace LevelkuldesBevitel

// What an entry's save writes beside the row.
struct LevelMentes {
    qint64 tetelID = 0;
    qint64 kapjaID = 0;
    bool uj = false;
    bool kozonseges = false;
    bool postazva = false, atveve = false;
    bool atvetel = false; // "Átvették" was chosen for this save
    QString nev, azonosito;
};

class LevelkuldesService {
public:
    // ablak: the caption the audit lines name; userID: the user; programType: the audit lines'
    // module.
    LevelkuldesService(const QSqlDatabase &db, const QString &ablak, int userID, int programType);

    static QString evekSql();
    static QString konyvekSql();
    static QString tetelekSql();

    // The save's work inside the caller's transaction: the new entry's audit line, the
    // recipient row's posted and taken-over flags with the user, on a receipt its state 4 and
    // the receipt's line, then the kind and service rows (szabalyok may be null). A recipient
    // id 0 changes no row. Raises DatasetError.
    void mentes(const LevelMentes &m, PostaiSzolgaltatasSzabalyok *szabalyok) const;

    // The number of entries (active or not, in any book) made for the recipient.
    int kapjaBejegyzesek(qint64 kapjaID) const;
    // Marks the entry deleted (aktiv false) or restores it, with its recipient's
    // IKPFeladoKonyvbe, in one transaction. Raises DatasetError.
    void torlesValtas(qint64 tetelID, bool aktiv) const;
    // The book of the recipient's newest entry; 0 when it has none.
    qint64 kapjaKonyve(qint64 kapjaID) const;
    // The book's name and year (0 for no book).
    QString konyvNev(qint64 konyvID) const;
    int konyvEve(qint64 konyvID) const;
    // Recipients outside the office waiting for a dispatch book.
    int varakozoCimzettek() const;
    // The case of a sub-number with its client and legal person (0 when none).
    struct Ugyirat {
        qint64 foszamID = 0, ugyfelID = 0, jogiSzemelyID = 0;
    };
    Ugyirat ugyirat(qint64 alszamID) const;

private:
    QSqlDatabase m_db;
    QString m_ablak;
    int m_userID;
    int m_programType;
};
