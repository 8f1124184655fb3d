#pragma once
// The rules and statements of the client register (SzeUgyfel), kept apart from the window so
// they run without widgets: the list and person-list statements, the name composition, the
// program-type and legal-status rules, the display formats, the duplicate and representative
// checks, the qualification work table and the steps after a client is saved (qualifications,
// death rule, leaving the household). Every value reaches SQL bound; a failing statement
// raises DatasetError with the engine's message and mapped code.

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <span>

enum class FieldKind;

namespace UgyfelService {

// Program type codes that carry the window.
constexpr int TipusGyermekvedelem = 13;
constexpr int TipusSzocialis = 14;
constexpr int TipusPenzugy = 15;

// The list statement of the window: the client with its title, birth place, primary address,
// household and legal-status name; "/*MindenTetel*/" is the row-limit hook, :AKTIV,
// :TipusID1 and :TipusID2 its fixed condition.
QStringList listSql();
// The address text of an address row c with its settlement t and street u (aliases of the
// statement): postal code, settlement, street, house number, "Hrsz:" parcel number.
QString CimSzovegSql(const QString &c, const QString &t, const QString &u);
// The person list of the representative and spouse boxes: every client with its birth place
// and date, permanent address (type 1) and place of stay (type 2), by name and birth date.
QStringList kepviseloSql();
// The transfer address types of the program whose module bit is modulBit.
QString utalasiCimTipusSql(int modulBit);
// The clients a client represents, for the information grid (the id is a whole number).
QString kepviseltekSql(int ugyfelId);
// The list's order after a save under the row limit: newest first.
QString UjakElolRendezes();
// A field of a client list: name, kind, size, label, shown in the grid, grid width in pixels
// (0: the default) and the statement's column it reads (none when empty).
struct ListaMezo {
    const char *name;
    FieldKind kind;
    int size;
    const char *label;
    bool visible;
    int width;
    const char *origin;
};
// The fields of the list statement: the grid's columns in order, then the fields the pages
// edit.
std::span<const ListaMezo> listaMezok();

// "family given", with the title in front when there is one; cut to 50 characters.
QString UgyfelNev(const QString &titulus, const QString &vezNev, const QString &utoNev);
// Two name parts joined by a blank (mother's name, birth name); cut to 50 characters.
QString KetReszesNev(const QString &vezNev, const QString &utoNev);

// Date of coming of age: 18 years after the birth date (29 February to 28 February); null
// for a null date.
QDate NagykoruvaValas(const QDate &szulido);
// The TAJ number is required in programs 13 and 14 unless one of the two declarations is set.
bool TajKotelezo(int programType, bool nincsTaj, bool tajNemKell);

// Display formats: "123-456-789" for 9 characters; "12345678-12345678" for 16 and
// "12345678-12345678-12345678" for 24 characters; other texts as they are.
QString TajDisplay(const QString &taj);
QString SzamlaszamDisplay(const QString &szamlaszam);
// Sex: "1" "Férfi", "2" "Nő", anything else empty; and back.
QString NemeDisplay(const QString &neme);
QString NemeFromText(const QString &text);
// Keys the TAJ and tax-id boxes accept: backspace, "-" and digits.
bool SzamKarakter(QChar c);

// The program-type table of the window.
struct ProgramBeallitas {
    bool nagykorusag = false; // date of majority on the personal page
    bool gyamsag = false; // "Gyámság alatt áll"
    bool haztartasLap = false; // household page shown (and loaded)
    bool hhhLap = false; // disadvantaged-status page used (status "L" and "J")
    bool jogallasKepviseloModban = true; // legal-status label and box in representative mode
    bool jovOsszesito = false; // "Jövedelem összesítő"
    bool tajKotelezo = false; // TAJ required unless declared
    bool kepviseltek = false; // "Képviseltek lekérdezése" for status "K"
    bool kepviseloHianyzik = false; // missing-representative warning label
    bool kozoktatas = false; // public-education institution for status "L"
};
ProgramBeallitas programBeallitas(int programType);

// What was visible when the window was first shown (the rules enable only those).
struct OrigLathatosagok {
    bool csaladiAllapot = true;
    bool nincsTaj = true;
    bool nagykorusag = true;
    bool szulHely = true;
    bool anyjaNeve = true;
    bool leanykoriNev = true;
};

// The legal-status rules (VisibleByTipusID); an empty status counts as "J".
struct TipusLathatosag {
    bool kepviseloLap = false; // representative page: "L" of an active client
    bool kepviselo = false; // representative labels, box and picker: "L"
    bool kepviseltek = false; // "Képviseltek lekérdezése": "K" in 13 and 14
    bool csaladiAllapot = false; // enabled for "J" and "K"
    bool tizennegyAlatt = false; // enabled for "J" and "K"
    bool gondnoksag = false; // enabled for "J" and "K"
    bool nincsTaj = false; // enabled for "J" and "L"
    bool nagykorusag = false;
    bool szulHely = false;
    bool anyjaNeve = false;
    bool leanykoriNev = false;
    bool gyamsag = false; // enabled for "L"
    bool kozoktatas = false; // shown for "L" where the program has it
};
TipusLathatosag VisibleByTipusID(int programType, const QString &tipusId, bool aktiv,
                                 const OrigLathatosagok &orig = {});

// In program 13 a child lacks a representative while none is set and the date of majority is
// empty or still to come.
bool KepviseloHianyzik(int programType, const QString &tipusId, const QVariant &kepviseloId,
                       const QDate &nagykoruvaValas, const QDate &ma);

// --- the database ---

// The representative of a client (0 for none or no such client).
int KepviseloKepviseloje(QSqlDatabase db, int kepviseloId);
// Whether a client is active (false for none).
bool UgyfelAktiv(QSqlDatabase db, int ugyfelId);
// Other clients (not exceptId) with the same name, birth date and mother's name; with the
// same name only.
int AzonosAdatokSzama(QSqlDatabase db, const QString &ugyfelNev, const QDate &szulido, const QString &anyjaNeve,
                      const QVariant &exceptId);
int AzonosNevSzama(QSqlDatabase db, const QString &ugyfelNev, const QVariant &exceptId);
// Clients naming this one as their representative.
int KepviseltekSzama(QSqlDatabase db, int ugyfelId);
// The citizenship named "magyar" (any letter case); null when there is none.
QVariant MagyarAllampolgarsag(QSqlDatabase db);
// The smallest settlement id with the name of the given settlement (the birth-place list has
// one row per name); null when there is none.
QVariant SzulHelyTelepules(QSqlDatabase db, const QVariant &telepulesId);
// The marital states that mean living together with a spouse or partner (no register pairing
// here: the states named so, and every state but "egyedülálló").
QList<int> HazastarsiAllapotok(QSqlDatabase db);

// Death rule: the client's grants that are not marked ended, end after the date or never,
// and whose legal title pays regularly ("R") end on the date. The number of grants ended.
int HalalSzabaly(QSqlDatabase db, int ugyfelId, const QDate &datum);
// The client leaves its household (its member row is deleted).
void HaztartasbolKivesz(QSqlDatabase db, int ugyfelId);

// The qualification work table of one window: a connection-private temporary table
// (SzakKepzID identity, SzakkepzettsegID), loaded from and written back to
// SzeUgyfelSzakkepzettseg.
class SzakkepzettsegTabla {
public:
    explicit SzakkepzettsegTabla(QSqlDatabase db);
    ~SzakkepzettsegTabla();
    SzakkepzettsegTabla(const SzakkepzettsegTabla &) = delete;
    SzakkepzettsegTabla &operator=(const SzakkepzettsegTabla &) = delete;

    QString name() const { return m_name; }
    // The grid's statement: the rows with their names.
    QString listSql() const;
    // Replaces the rows with the client's qualifications (none for 0).
    void load(int ugyfelId);
    // Adds a qualification that is not listed yet; false when it was.
    bool add(int szakkepzettsegId);
    void remove(int szakkepzettsegId);
    // Makes the client's stored qualifications equal to the rows.
    void writeBack(int ugyfelId);
    QList<int> ids() const;

private:
    QSqlDatabase m_db;
    QString m_name;
};

} // namespace UgyfelService
