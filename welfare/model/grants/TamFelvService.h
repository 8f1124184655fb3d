#pragma once
// Rules and statements of the grant decision window (EllFelvetel), apart from the window: the
// list statement and its parameters, the row colours, which pages and controls a grant shows,
// the fields a new row copies from the selected one and the texts of the window. Every value is
// bound; a missing end of payment is NULL and counts as open.

#include "platform/core/Rgb.h"
#include <QDate>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

class Dialect;

namespace TamFelvService {

// The window's right and help context.
inline constexpr int TamFelvJog = 12011;
inline constexpr int TamFelvHelp = 13011;
// The module whose grants the window lists and writes.
inline constexpr int TamFelvModul = 14;
// The add-on kind whose date is "elhelyezkedett", and the date shown when the grant has none.
inline constexpr int ElhelyezkedettKind = 39;
inline QDate ElhelyezkedettNincs() { return QDate(2099, 12, 31); }
// The page size of the list.
inline constexpr int ListaSorok = 100;
// The list's statement time-out in seconds.
inline constexpr int ListaTimeout = 90;

// The master list: grants of :MODULID with the client, kind, title and register columns.
// :NALL 1 lists every payment mode, else the title's mode must be :FOLYOSITAS; :AKTELLTIP 0
// keeps active clients and kinds only; :NAKTIV1 1 keeps the grants running this year (a
// regular grant not terminated, or any grant whose end is missing or not before :EVELEJE);
// :KIAD, :NKIAD, :JOGE, :NJOGE, :MEGSZ, :NMEGSZ the narrowing list's choice. "elhelyezkedett"
// is the add-on date of kind 39, :ELHELYEZKEDETT (2099.12.31) without one. Starts with the
// row-limit marker.
QString ListSql(const Dialect &d);
// Its columns and joins without the conditions (the one-grant dialog adds its own).
QString ListSelectSql(const Dialect &d);
// The statements of the edit area's pickers: the representatives, the legal persons, the
// decided applications of :MODULID (:MIND 0 the free ones only), the termination reasons of
// :MODUL and :ELLFORMAID, the grant's suspensions (:FELVETELID), the family branches and the
// kinds' suspendable flag.
struct OldalListaSql {
    QString kepviselo, jogiSzemely, kerelem, megszOka, szunet, rokoniAg, ellFormaAll;
};
OldalListaSql OldalListak(const Dialect &d);

// The filters of the window as the list reads them.
struct ListaSzurok {
    enum Mod { Mind, Rendszeres, Egyszeri };
    Mod folyositas = Mind;
    bool csakAktivTipusok = true; // "Csak aktív ellátástípusok"
    bool aktivEllatasok = true;   // "Aktív ellátások"
    int szukites = 0;             // the narrowing list's index: 0 none, 1 "Kiadmányozva" .. 6
};
// The parameters of the list for the filters on the day.
QList<QPair<QString, QVariant>> ListaParameterek(const ListaSzurok &szurok, const QDate &ma);
// The narrowing list's entries: "", "Kiadmányozva", ... "Nincs megszűntetve".
QStringList SzukitesSzovegek();
// "Támogatásra felvett ügyfelek (aktív ellátások)" / "(összes ellátás)".
QString Felirat(bool aktivEllatasok);
inline QString AlapFelirat() { return QStringLiteral("Támogatásra felvett ügyfelek"); }

// The colours of a row: text and background (invalid: the grid's own).
struct SorSzin {
    Rgb szoveg;
    Rgb hatter;
};
SorSzin SorSzine(bool megszunt, const QString &folyositas, int dbTipus);

// Whether a grant of the title's installation type may be changed by a user with the right.
bool Modosithato(bool jog, const QVariant &dbTipus);

// Which pages and controls a grant shows, by its kind and payment mode (the title's).
struct Lapok {
    bool adossag = false;          // "Települési adósságrendezési támogatás adatai" (5033, 5035)
    bool jogosultMezok = true;     // entitled person and legal person (not for debt settlement)
    bool folyositasVege = true;    // "Folyósítás vége:" (not for one-off grants)
    bool palyazat = false;         // the tender panel instead of the application panel (5030)
    bool szerzodes = false;        // the contract page (with the tender panel)
    QString egyebAdatCim;          // "Egyéb adat", "Megjegyzés" while the contract page shows
    bool apolasi = false;          // "Ápolási díj adatai" (2104, 5009)
    bool felulvizsgalat = false;   // the review page: regular grants not on a tender
    bool kornyezet = false;        // the environment study: active-age and housing kinds, no tender
    bool megszuntetes = false;     // the termination page: regular payment mode
    bool szunetelesek = false;     // "Szünetelések" (2116, 2221, 2102, 2222)
    bool jogosultsagVege = false;  // "Jogosultság vége:" for regular grants and kind 5033
    bool egyebIntezkedes = true;   // the other-measure controls (not for tender grants)
};
Lapok LapokAllapota(int ellForma, const QString &folyositas, bool uresLista);

// The fields "Új a kiválasztott alapján" copies into the new row.
QStringList UjMasoltMezok();
// "FelvetelID:%d\rEllFormaID:%d\rUgyfelID:%d".
QString SpecialisAdatok(const QVariant &felvetel, const QVariant &ellForma, const QVariant &ugyfel);
// The cared-for person's line: "Szül: ...; Anyja neve: ...; Tajszám: ...\nLakcím: ..."; empty
// without a person. Prepares its statement once and runs it again for every person (the
// nursing page reads it on every move).
class ApoltOlvaso {
public:
    explicit ApoltOlvaso(const QSqlDatabase &db);
    QString Adatok(const QVariant &apolt);

private:
    QSqlDatabase m_db;
    QSqlQuery m_q;
    bool m_prepared = false;
};

// The income label by the kind's computation kind.
QString JovedelemFelirat(int jovSzamolas);

// The side lists both grant windows open alike: the currencies, the active case officers and
// other measures, the installation's transfer types (:DBTIPUS) and every title with its
// payment mode.
struct KozosListaSql {
    QString penznem, ugyintezo, intezkedes, utalasTipus, jogcimAll;
};
KozosListaSql KozosListak(const Dialect &d);
// The active clients with the first primary address ("Cim"), by name and birth; more columns
// (", U.X, U.Y") may follow the address.
QString UgyfelListaSql(const Dialect &d, const QString &tovabbiOszlopok = QString());

} // namespace TamFelvService
