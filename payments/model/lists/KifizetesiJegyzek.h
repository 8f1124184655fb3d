#pragma once
// The rules the printed payment lists share: the item numbering with its summary lines at page
// ends and group footers, the deduction lines of the run's items (read in one query) with their
// per-item block and the list-wide summary, the signature band, the remark texts of the
// handover lists, the ordered signature captions and the options of the list settings, and the
// rows of the handover-takeover list. Testable without windows.

#include "payments/model/runs/PugyRun.h"
#include "platform/core/Currency.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class SettingsKey;

namespace KifizetesiJegyzek {

// --- numbering and the "Összesítés" blocks ---
// Follows the list as it prints: group headers, items, page ends and group footers. The running
// total of a group is exact money.
class Szamozas {
public:
    explicit Szamozas(bool ujraKezd = false)
        : m_ujraKezd(ujraKezd)
    {
    }
    // Before the list prints: counters at 0, blocks empty.
    void kezdes();
    // After a group header printed: the group's text; the numbering restarts when asked.
    void csoportFejlec(const QString &csoportSzoveg);
    // Before an item prints: its number.
    int tetel(Currency osszeg);
    // After the item painted on its page: it joins the running total.
    void tetelNyomtatva();
    // The end of a page (oldalSzoveg is the page header's "Oldal: n"); adds a line when items
    // printed since the last one, up to the last item painted with the total so far. An item
    // that was numbered and moved on to the next page opens the next range.
    void oldalVege(const QString &oldalSzoveg);
    // After a group footer printed with its sum and currency texts.
    void csoportLablec(const QString &oldalSzoveg, const QString &osszegSzoveg, const QString &penznem);

    int szamlalo() const { return m_szamlalo; }
    Currency reszosszeg() const { return m_reszosszeg; }
    // The three blocks side by side: page and group, item range, amount.
    const QStringList &oldalak() const { return m_oldalak; }
    const QStringList &tartomanyok() const { return m_tartomanyok; }
    const QStringList &osszegek() const { return m_osszegek; }

private:
    bool m_ujraKezd;
    int m_szamlalo = 0;
    int m_elso = 0;
    int m_nyomtatott = 0; // number of the last item painted
    Currency m_reszosszeg; // of the items painted in the group
    Currency m_varo; // amount of the item numbered and not yet painted
    bool m_fuggo = false;
    QString m_csoport;
    QString m_penznem; // printed last in a group footer
    QStringList m_oldalak, m_tartomanyok, m_osszegek;
};

// "#,##0.##": thousands grouped by a blank, up to two decimals with a decimal comma.
QString OsszegSzoveg(Currency c);

// --- deductions ---
struct LevonasSor {
    QString jogcim;
    Currency osszeg;
};
// The deduction lines of the given items (split title 12 is not a deduction), keyed by item, in
// the order of their split rows. The ids are bound; one statement per thousand items.
QHash<qint64, QList<LevonasSor>> LevonasSorok(const QSqlDatabase &db, const QList<qint64> &pugyIds);
// "Levonások:", one line per deduction (title to 25 then 30 wide, ": ", amount 7 wide) and a blank
// closing line; nothing without deductions.
QStringList LevonasBlokk(const QList<LevonasSor> &sorok);
// The amount as the deduction lines show it: whole forints without decimals.
QString LevonasOsszegSzoveg(Currency c);

// Distinct deduction titles in order of first appearance with their totals; no limit on titles.
class LevonasOsszesito {
public:
    void clear()
    {
        m_jogcimek.clear();
        m_osszegek.clear();
    }
    void add(const QList<LevonasSor> &sorok);
    bool isEmpty() const { return m_jogcimek.isEmpty(); }
    // "Levonások összesítése" and one line per title; empty when no deduction printed.
    QStringList sorok() const;

private:
    QStringList m_jogcimek;
    QList<Currency> m_osszegek;
};

// --- signatures ---
// Height of the signature band for the captions used (six places, three a row).
int AlairasSavMagassag(int feliratok);
inline const QStringList KezdoAlairasok = {
    QStringLiteral("Kimutatást készítette"), QStringLiteral("Kimutatást ellenőrizte"),
    QStringLiteral("Kifizetést engedélyezte"), QStringLiteral("Kifizetést ellenőrizte")};
struct Alairas {
    QString felirat;
    bool bejelolt = true;
    bool operator==(const Alairas &) const = default;
};
// The signature captions of a run window's section, in the order the user left them; the four
// initial captions checked when none were saved.
QList<Alairas> AlairasokBetoltese(const SettingsKey &key, const QString &section);
void AlairasokMentese(SettingsKey &key, const QString &section, const QList<Alairas> &alairasok);

// --- remarks ---
// Handover list: each non-empty remark followed by "; ".
QString AtadoKozlemeny(const QString &k1, const QString &k2, const QString &k3);
// Dispatch list: the three remarks joined by "; ", empty ones included.
QString FeladoKozlemeny(const QString &k1, const QString &k2, const QString &k3);

// --- the list settings of a run window ---
// The options of the settings frame, kept under the run window's section.
struct JegyzekOpciok {
    bool atvevoNeveBold = false; // "AtvevoNeveBold"
    bool forceNewPage = false; // "ForceNewPage"
    bool resetAfterPrint = false; // "ResetAfterPrint"
    bool jogcimenkent = false; // "JOGCIMENKENTI_LISTA"
    int sorkoz = 0; // "TetelSorkoz": index of "1" ... "4" (0-6)
    bool signList = false; // "SignList"
    bool ellatasbanReszesul = false; // "EllatasbanReszesul", single-item window only

    bool operator==(const JegyzekOpciok &) const = default;
    // The summed window never prints the beneficiary line.
    static JegyzekOpciok olvas(const SettingsKey &key, const QString &section, bool osszesitett);
    void ir(SettingsKey &key, const QString &section, bool osszesitett) const;
};
inline constexpr int SorkozMax = 6;

// What a printed list is made with: the settings frame's options and checked captions, and the
// institution frame's supplement-amount and summary boxes.
struct Beallitasok {
    bool ellatasban = false; // beneficiary line
    QStringList alairasok; // captions of the signature band, in order
    bool kiegeszitesOsszege = false; // column "Kiegészítés összege"
    bool alairas = false; // print the signature band
    bool osszesito = false; // the "Összesítés" blocks
    int sorkoz = 0; // spacer under each item: index × 8
    bool ujraKezd = false; // numbering restarts per group
    bool ujOldal = false; // each group on a new page
    bool felkover = false; // payee in bold
    bool jogcimenkent = false; // grouped by benefit kind and legal title
    QString osszegMezo = PugyRun::KerekitettMezo; // the run amount field

    // The frame's part: the options and the checked captions.
    static Beallitasok of(const JegyzekOpciok &o, const QList<Alairas> &alairasok);
};

// The normative and supplement columns: the integer database parameter named by the suite
// setting Settings/KiegParameterNev ("LFT_ChB_Van_kieg" when unset) is not 0.
inline const QString KiegParameterNevBeallitas = QStringLiteral("KiegParameterNev");
inline const QString KiegParameterAlap = QStringLiteral("LFT_ChB_Van_kieg");
QString KiegParameterNev();
bool VanKiegeszites(const QSqlDatabase &db);

// The denominations of the denomination summary, largest first, and the counts' columns
// ("C20000" ...).
inline const QList<int> Cimletek = {20000, 10000, 5000, 2000, 1000, 500, 200, 100, 50, 20, 10, 5, 2, 1};
QString CimletMezo(int cimlet);
// "20000 Ft-os"
QString CimletFelirat(int cimlet);

// The columns of PugyTetelekView the printed lists read, each prefixed by alias and a dot (the
// denomination counts only when asked): a run window's selection for its lists reads no more.
QString ListaOszlopok(const QString &alias, bool cimletek = false);

// --- the handover-takeover list ---
// The payer's name and four signature captions (empty: the place is not used).
struct TJegyzekRec {
    QString KifizetoNeve;
    QStringList Alairasok; // up to four
};
// One represented person of the list: the payee, the person and the amount.
struct AtaAtvSor {
    qint64 cimzettUgyfelId = 0;
    QString cimzettUgyfelNev;
    QDate szulIdo; // the payee's
    QString telepulesNev; // the payee's birthplace
    QString anyjaNeve; // the payee's mother
    QString utalasCim;
    QString ugyfelNev;
    QDate kepvszul; // the represented person's birth date
    Currency utalasOsszeg;
};
// The represented persons on the run's own unpaid rows due in the range (dates bound), by
// payee (name, then id), then by person.
QList<AtaAtvSor> AtaAtvSorok(const QSqlDatabase &db, qint64 runId, const QDate &tol, const QDate &ig);
// Each payee's sum over the same rows, in one statement.
QHash<qint64, Currency> AtaAtvCimzettOsszegek(const QSqlDatabase &db, qint64 runId, const QDate &tol, const QDate &ig);

} // namespace KifizetesiJegyzek
