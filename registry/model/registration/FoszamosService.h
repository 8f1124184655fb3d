#pragma once
// The main-number registration window apart from its widgets: the statements of its lists (the
// cases of a year, the documents of a case, the bands, books, officers, units and code lists),
// the window's settings, whether the year and book accept registrations, the counts behind the
// "Új" menus, the note search, the audit texts, and the gating: one plain function from the
// window's state to what is shown and enabled. Values are bound; a condition that depends on a
// choice (every year, one book, the user's units, a note) changes the statement's shape, never
// its text with a value. Statements raise DatasetError.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

class Dialect;
class SettingsKey;

namespace FoszamosJog {
constexpr int Iktatas = 11009; // registering and modifying
constexpr int Torles = 11010; // deleting and restoring
constexpr int Lezaras = 11035; // closing and reopening cases
constexpr int MindenEgyseg = 11047; // every organisational unit
} // namespace FoszamosJog

// The settings the window reads ("Settings" of the program key unless noted).
struct FoszamosBeallitasok {
    // The remedy pages.
    bool tsFellebezes = true, tsbiroiszint = true, tsfelugyeletiszin = true, tsugyesziszint = true,
         tsJogorvVegrehajtszint = true;
    int DefaultEloado = 0; // the window's own section
    bool EloadoiIvA3nyomtatas = false, A3nyomtatasMagyarazattal = false;
    bool IrattarijelUgytipusbol = false;
    bool Eladoiviratmintabol = false;
    int Alapertelemezetteloadoiv = 0;
    bool Alapertelemezetteloadoivbellitasa = false, Alapertelemezetteloadoivnyomtatasikep = true;
    QString Alszamtargy = QStringLiteral("Tárgy");
    bool UtolsoElintezveUgyiratHelyeChecked = false;
    int UtolsoElintezveUgyiratHelyeKey = 0;
    bool UjalszamUgyiratHelyeChecked = false;
    int UjalszamUgyiratHelyeKey = 0, UjalszamUgyiratRegiHelyeKey = 0;
    bool EgyIktatoKonyvLatszodik = false;
    bool Defaulteloadomegjegyzese = true;
    bool Adatokviewlogolas = false;
    bool UjFoszamUjalszam = false; // as the settings sheet and the group wizard default it
    bool KulsoSzovegszerkeszto = false;
    // The class section's strings.
    bool MindenEv = false;
    int MegjelenitendoTetelek = 0;

    // Reads them; section is the window's own section ("Classes\TfrmFoszamosIktatas"). A
    // MindenEv or MegjelenitendoTetelek that does not convert is written back as "0".
    static FoszamosBeallitasok olvas(SettingsKey &key, const QString &section);
    // What the window writes when it closes: DefaultEloado (when an officer is chosen, eloado
    // not 0) and the five page flags.
    void ir(SettingsKey &key, const QString &section, int eloado) const;
    // The class section's two strings.
    static void irMindenEv(SettingsKey &key, const QString &section, bool on);
    static void irMegjelenitendoTetelek(SettingsKey &key, const QString &section, int index);
};

// The rows combo's items and their limits.
namespace FoszamosSorok {
QStringList tetelek(); // "50", "500", "5000", "Mind"
// The row limit of an item index: 50, 500, 5000; 0 (none) for "Mind"; 50 for anything else.
int korlat(int index);
inline const QString Ujranyitas =
    QStringLiteral("Kérem zárja be az ablakot, majd nyissa meg újra, hogy a beállítások érvénybe lépjenek!");
} // namespace FoszamosSorok

namespace FoszamosSzoveg {
inline const QString Cim = QStringLiteral("Főszámos iktatás ügyiratai");
inline const QString NemTalalt = QStringLiteral("Nem sikerült visszakeresni a beszúrt sort.");
inline const QString MegjegyzesKeresCim = QStringLiteral("Megjegyzésben keresés");
inline const QString MegjegyzesKeresKerdes = QStringLiteral("Kérem adja meg a keresendő szöveget :");
inline const QString HibasTetel = QStringLiteral(" | hibás, irattáritétel éve=");
// "A(z) %s nevű ablakon  %s db főszámot talált." (type 6)
QString talalt(const QString &ablak, int db);
// "A(z) %s nevű ablakon  %s főszám adatait megtekintette." (type 14)
QString megtekintette(const QString &ablak, const QString &foszam);
constexpr int TalaltEsemeny = 6;
constexpr int MegtekintesEsemeny = 14;
} // namespace FoszamosSzoveg

// The shape of the case list's statement; the values go to its parameters (:FLEv, :IktKonyvID,
// :UserID, :IFmegjegyzes).
struct FoszamosListaFeltetel {
    bool mindenEv = false; // no year condition
    bool egyKonyv = false; // only :IktKonyvID
    bool sajatEgysegek = false; // only the units of :UserID (without right 11047)
    bool megjegyzes = false; // the note search: IFMegjegyzes like :IFmegjegyzes
};

// The case list's columns in their grid order.
struct FoszamosOszlop {
    const char *mezo;
    const char *felirat;
    const char *forras; // the expression the filter row and the ordering use
};

class FoszamosService {
public:
    explicit FoszamosService(QSqlDatabase db);

    // --- lists ---
    static const QList<FoszamosOszlop> &MasterOszlopok();
    static const QList<FoszamosOszlop> &DetailOszlopok();
    // The hidden columns the lists read for the pages and the gating.
    static const QStringList &MasterRejtettOszlopok();
    static const QStringList &DetailRejtettOszlopok();
    // The cases (IFFoGyujto is NULL), with the list builder's row-limit marker, with their band, party, state, archive item, type, nature,
    // location and officer.
    static QString MasterSql(const Dialect &d, const FoszamosListaFeltetel &f);
    // The documents of :IktFoszamID; with megjegyzes only those whose note is like
    // :IAmegjegyzes.
    static QString DetailSql(const Dialect &d, bool megjegyzes);
    // The note search's bound pattern: the text anywhere, "%" and "_" taken literally; empty
    // for no search.
    static QString MegjegyzesMinta(const QString &szoveg);
    // Bands of the active books of :Ev: without an upper limit, not yet past it, or the band
    // :Sav of the current case; narrowed to :IktKonyvID and to the units of :UserID as asked.
    static QString SavokSql(bool egyKonyv, bool sajatEgysegek);
    // Active books of :Ev, by the user's units as asked; kodmegnevezes "IKKod | IKNev".
    static QString IktatoKonyvSql(const Dialect &d, bool sajatEgysegek);
    // The distinct years of the active books (FLEv), newest first.
    static QString IktatasiEvSql();
    // Active staff of type 1 (of the user's units as asked); units likewise.
    static QString EloadoSql(bool sajatEgysegek);
    static QString SzervEgysegSql(bool sajatEgysegek);
    static QString UgytipusSql();
    static QString UgyiratHelyeSql();
    static QString EljarasJellegeSql(const Dialect &d);
    static QString EljarastInditottaSql();
    // Active archive items of :IFEv with a branch, by valid code; KodMegnev, skod, lkod.
    static QString IrattariJelSql(const Dialect &d);
    static QString FoszamAllapotSql(); // :IktAllapotID
    static QString AlszamAllapotSql(); // :IktAlszamAllapotID

    // --- the year ---
    // Closed: one row or more in IktEvzaras.
    bool evLezart(int ev) const;
    // The year and book accept registrations: not closed, it has bands (of the book when
    // iktatoKonyvID is not 0) and the book is not closed.
    bool evNyitott(int ev, qint64 iktatoKonyvID) const;

    // --- the "Új" menus ---
    int foszamSablonDb() const;
    int alszamSablonDb() const;
    // Incoming post of the year not yet registered: 0 until the post subsystem registers its
    // counter (VarakozoPostaSzamlalo).
    int varakozoPostaDb(int ev) const;
    static inline std::function<int(const QSqlDatabase &db, int ev)> VarakozoPostaSzamlalo;

    // The archive item's text for a case whose item is not in the year's list.
    QString hibasTetelSzoveg(qint64 irattariJel) const;

private:
    QSqlDatabase m_db;
};

// Which entries of the "Új" pop-ups of the two grids show.
struct FoszamosUjMenu {
    bool foszamKozvetlen = false; // the case list's "Új" inserts at once, no pop-up
    bool foszamSablonbol = true; // "Új főszám sablonból"
    bool foszamBejottbol = true; // "Új főszám bejött küldeményekből"
    bool foszamKotegelt = true; // the case list's "Sablon alapján történő kötegelt iktatás"
    bool alszamKozvetlen = false;
    bool alszamSablonbol = true; // "Új alszám sablonból"
    bool alszamBejottbol = true; // "Új alszám bejövő küldeményekből"
    bool alszamKotegelt = true; // the document list's "Sablon alapján történő kötegelt iktatás"
};
FoszamosUjMenu foszamosUjMenu(int foszamSablonok, int alszamSablonok, int varakozoPosta);

// --- gating ---

enum class FoszamosLista { Zarva, Bongeszes, Szerkesztes, Beszuras };

// The case's pages and the document's pages, in their order.
enum class FoszamosUgyLap { Foadatok, Adatok, Besorolas, Szereles, Megjegyzes, Hataridok };
enum class FoszamosIratLap {
    Foadatok,
    Adatok,
    Cimzettek,
    Felfuggesztes,
    Csatolmanyok,
    Fellebbezes,
    Biroi,
    Felugyeleti,
    Ugyeszi,
    Vegrehajtas,
    Elintezes
};

// The state rows' flags (IKTFoszamallapot, IktAlszamallapot).
struct FoszamosUgyJelzok {
    bool CanModify = false, CanDelete = false, CanClose = false, CanOpen = false, CanRent = false,
         CanIratminta = false, CanModifyDetail = false;
};
struct FoszamosIratJelzok {
    bool CanModify = false, CanDelete = false;
};

struct FoszamosHelyzet {
    // the current case (none: an empty list)
    bool vanUgy = false;
    int ugyAllapot = 0;
    bool ugyTorolt = false; // Aktiv false
    bool ujUgy = false; // a case being inserted
    FoszamosUgyJelzok ugy;
    bool vanTetel = false; // its archive item is set
    bool tetelKozpontiEsVan = false; // ... and central
    // the current document
    bool vanIrat = false;
    int iratAllapot = 0;
    bool iratTorolt = false;
    bool iratElintezett = false; // IAElintezve set
    FoszamosIratJelzok irat;
    // rights
    bool jog11009 = false, jog11010 = false, jog11035 = false;
    bool evNyitott = false;
    FoszamosLista ugyLista = FoszamosLista::Zarva;
    FoszamosLista iratLista = FoszamosLista::Zarva;
    bool intezmenyi = false;
    int ablakEv = 0;
    int iktatasiEv = 0; // the processing date's year
    FoszamosUgyLap ugyLap = FoszamosUgyLap::Foadatok;
    FoszamosIratLap iratLap = FoszamosIratLap::Foadatok;
    bool adatpanelRejtve = false; // the data panels hidden by Adatokviewlogolas
};

struct FoszamosKapuk {
    bool ujUgy = false; // shown and enabled: "Új" of the case list
    bool eloadoiIv = false;
    bool ugyModosit = false; // the base's modify of the case list
    bool csakUtoirat = false; // on "Szerelés" of a closed year only the successor is edited
    bool ugyTorolLathato = false, ugyTorol = false;
    bool ugyVisszaallitas = false; // the delete action's caption "Visszaállítás"
    bool lezarasLathato = false, lezaras = false;
    bool nyitasLathato = false, nyitas = false;
    bool lezarasGombNyitas = false; // the close button runs "Főszám nyitás"
    bool ugyKolcsonzes = false;
    bool ugyKolcsonzesVissza = false; // caption "Irat visszavétele"
    bool iratKeszites = false;
    bool atvezetes = false;
    bool ujIrat = false;
    bool iratModosit = false;
    bool iratTorolLathato = false, iratTorol = false;
    bool iratVisszaallitas = false;
    bool elintezes = false;
    bool elintezesLap = false;
    bool iratKolcsonzes = false;
    bool iratKolcsonzesVissza = false; // caption "Visszavétel a kölcsönzésből"
    bool ugyBeszurJog = false, ugyModositJog = false; // the base's permissions
    bool iratBeszurJog = false, iratModositJog = false;
    bool ugyValasztok = false; // the pickers of the case's pages
    bool iratValasztok = false;
    bool savValaszto = false; // the band combo
    bool evKonyvValaszto = false; // year and book choosers
    bool selejtezesiEv = false; // the disposal-year edit
    bool szetszedes = false;
    bool ugySelejtezesDatum = false; // disposal date editable
    bool ugyLeveltariHatarido = false; // transfer deadline editable
    bool ugyDatumokSzurke = false; // both greyed and read-only while browsing
    bool iratSelejtezesCsakOlvas = false;
};

FoszamosKapuk foszamosKapuk(const FoszamosHelyzet &h);
