#pragma once
// The registry listings: the sixteen list kinds with the filter groups each shows, the per-window
// snapshot of a registration year (IkTfoszamkimutatas / IkTAlszamkimutatas under the window's
// session key) and the pick lists of the filters. Every value a list depends on is bound.

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <functional>

class Dialect;

namespace Kimutatas {

// The filter groups of the window.
enum Csoport : unsigned {
    CsA = 1u << 0, // main-number range
    CsB = 1u << 1, // sub-number range
    CsC = 1u << 2, // deadline, unit, completion
    CsD = 1u << 3, // case data
    CsE = 1u << 4, // arrival and registration dates
    CsF = 1u << 5, // suspended cases
    CsG = 1u << 6, // data-sheet points
    CsO = 1u << 7, // ordering
};

// Where a kind reads its rows.
enum class Forras {
    FoLista, // the main list over the snapshot
    HianyzoAdatlap, // missing data sheets
    EloadoOsszesito,
    IrattariTetelek,
    Selejtezendok,
    Leveltarozandok,
    AdatlapLista,
    IrattariTetelesFoszamok,
};

// Which rows of group E a kind shows.
enum class EValtozat { Teljes, DatumokEsEgyszeru, EgyszeruNelkul };

struct Fajta {
    int index = 0;
    QString felirat;
    unsigned csoportok = 0;
    Forras forras = Forras::FoLista;
    QChar foszamTipus; // 'F', 'G', or none
    bool gyujtoFelirat = false; // group A reads "Gyűjtőre szűkítés"
    EValtozat e = EValtozat::Teljes;
    bool dCsakEloado = false; // group D shows its officer row only
    bool konyvRejtve = false; // the book box is hidden
};

// The sixteen kinds in list order.
const QList<Fajta> &fajtak();

// The book to choose among the year's books (in list order): none without a book, the only one,
// else the remembered one when it is there, else the first.
int konyvValasztas(const QList<int> &konyvek, int megjegyzett);

class KimutatasService {
public:
    explicit KimutatasService(QSqlDatabase db);

    // Replaces the rows of munkamenet with the main numbers and collectives of the year and their
    // documents, in one transaction. lepes is told each step's text before it runs. Raises
    // DatasetError; the rows stay as they were then, also when the copies run longer than
    // FeltoltesIdotullepesMp seconds.
    static constexpr int FeltoltesIdotullepesMp = 3000;
    void Feltoltes(qint64 munkamenet, int ev, const std::function<void(const QString &)> &lepes = {}) const;
    // Removes the rows of munkamenet.
    void Torles(qint64 munkamenet) const;

    // The active books of the year the user may list (all of them with jog11047 0), by name.
    QList<int> konyvek(int ev, int userID, int jog11047) const;
    // The latest year of the disposal view / of the archive-transfer view; null without rows.
    QVariant utolsoSelejtezesiEv() const;
    QVariant utolsoLeveltarozasiEv() const;

    // Pick-list statements; parameters by name.
    static QString evekSql();
    static QString selejtezesiEvekSql();
    static QString leveltarozasiEvekSql();
    static QString konyvekSql(); // :Ev, :UserID, :Jog11047
    static QString savokSql(); // :IktKonyvID, :UserID, :Jog11047
    static QString eloadokSql(); // :UserID, :Jog11047
    static QString szervekSql(); // :UserID, :Jog11047
    static QString ugyiratHelyeSql();
    static QString ugyTipusSql();
    static QString ugyfelekSql(const Dialect &d);
    // The year's active archive items with their valid code; "code - name" as KodMegnev. :Ev
    static QString irattariTetelekSql(const Dialect &d);
    // The year's branch groups and branches; "letter name" as Nev. :Ev
    static QString agazatCsoportokSql(const Dialect &d);
    static QString agazatokSql(const Dialect &d);
    // A data-sheet code list: "kod | Megnevezes" as KodMegnevezes; empty for a table outside them.
    static QString adatlapKodSql(const Dialect &d, const QString &tabla);
    // The tables of the data-sheet points 2-9 and 11 in order, with the field each is titled by.
    struct AdatlapPont {
        QString tabla;
        QString mezo;
        QString felirat;
    };
    static const QList<AdatlapPont> &adatlapPontok();

private:
    QSqlDatabase m_db;
};

} // namespace Kimutatas
