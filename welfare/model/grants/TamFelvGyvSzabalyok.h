#pragma once
// The child-protection grant form's rules that need no database: the start and end of holiday
// meals, the age, the end of payment from a title's term, the school-start transfer type, the
// termination income by reason and the answer of the represented-clients dialog. The texts the
// window shows are kept here so that it shows them exactly.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace TamFelvGyvSzabalyok {

// Fixed benefit kinds of the form.
inline constexpr int PenzbeliForma = 1101;   // regular allowance in money
inline constexpr int RendszeresForma = 1201; // regular child-protection allowance
inline constexpr int BeiskolazasiForma = 5010; // school-start support
inline constexpr int SzunideiForma = 5013;     // holiday meals
inline constexpr int IntezmenyiForma = 5037;   // meals in institutions
// 1101 and 1201: the client picker gets the grant's end; the overlap check looks for them.
bool Rgyvk(int ellForma);
// 5013 and 5037: start and end of meals, overlap check.
bool Etkezteto(int ellForma);

// Texts of the window.
inline const QString JogHibaFelirat = QStringLiteral("Figyelmeztetés");
inline const QString HibaFelirat = QStringLiteral("Hiba");
inline const QString NincsUgyfelUzenet = QStringLiteral("Nincs Ügyfél választva!");
inline const QString NincsCsaladUzenet = QStringLiteral("Az ügyfél nem szerepel családban.");
inline const QString RgyvkKerdes = QStringLiteral(
    "Figyelem: Már van az ügyfélnek rendszeres gyermekvédelmi kedvezménye, Folytatja a mentést?");
inline const QString FelvehetoKerdes =
    QStringLiteral("Az ügyfélnek erre az időszakra már van ilyen rendszeres ellátása. Folytatja a mentést?");
inline const QString NincsEloirasUzenet = QStringLiteral("A támogatáshoz nincs előírás rögzítve!");
inline const QString EletkorCimke = QStringLiteral("Életkor");
// "A megszüntetés után történt <n> kifizetés, ha most folytatja, gondoskodjon a
// visszavonásról!\r\rFolytatja?"
QString KifizetesKerdes(int kifizetesek);
// "A jogosultság kezdete beállítva: 2025.09.01" and "A jogosultság vége beállítva: ...".
QString KezdetInfo(const QDate &kezdete);
QString VegeInfo(const QDate &vege);

// The legal title's columns the rules read (EllJogcim); the school year's dates count by month
// and day only; 0 is "not set" for the numbers.
struct Jogcim {
    bool talalt = false;
    bool rendszeres = false; // Folyositas 'R'
    QDate oktKezdete, oktVege;
    bool dec31ig = false; // meals run until 31 December
    int maxHonap = 0;
    int futamidoEv = 0, futamidoNap = 0;
    bool iskolaiEv() const { return talalt && rendszeres && oktKezdete.isValid() && oktVege.isValid(); }
};

// A changed date and the information the window shows about it.
struct Beallitas {
    QDate datum;
    QString info;
};

// Start of meals after an application is taken over: a decision in August or on 1 September
// starts on the school year's start in the decision's year; a December decision with DEC31IG
// on 1 January of the next year; otherwise nothing (nullopt).
std::optional<Beallitas> EtkezesKezdet(const Jogcim &j, const QDate &felvetelDatuma);

// End of meals on save, only while the end is empty: the school year's end in the next year
// for a start after July, in the same year otherwise; after July DEC31IG ends on 31 December
// of the start's year, else MaxHonap months after the school year's start in that year.
std::optional<Beallitas> EtkezesVege(const Jogcim &j, const QDate &kezdete, const QDate &vege);

// Age by month × 50 + day; -1 and an empty text without a birth date.
struct Eletkor {
    int kor = -1;
    QString szoveg; // what the "Életkor" box shows
};
Eletkor EletKor(const QDate &szuletes, const QDate &ma);

// The end of payment from a term: the start plus the years, then plus the days (from the start
// without years); invalid without a term or a start.
QDate FutamidoVege(const QDate &kezdete, int ev, int nap);

// What the beneficiary picker is given: for 1101 and 1201 the grant key (-1 while inserting)
// and its end, or the end from the title's term when it has none; for other kinds -1 and none.
struct UgyfelValaszto {
    int felvetel = -1;
    QDate vege;
};
UgyfelValaszto UgyfelValasztoAdatok(int ellForma, const QVariant &felvetel, const QDate &vege,
                                    const QDate &futamidoVege);

// A row of a list searched by name.
struct Elem {
    QVariant id;
    QString nev;
};
// ErtekKeres: the first row whose lower-cased name contains the (lower-case) text; -1 when none.
int ErtekKeres(const QList<Elem> &lista, const QString &szoveg);

// The school-start transfer type of kind 5010 by the client's school type (KozoktIntTipus)
// and its keeper (OnkKozoktInt), for a grant of that kind with a beneficiary: 'I' kept by the
// local government the first transfer type holding "természetben"; other 'I', 'K' and 'F' the
// first holding "készpénz"; else nothing.
std::optional<QVariant> BeiskolazasiUtalasTipus(const QList<Elem> &utalasTipusok, const QString &kozoktIntTipus,
                                                bool onkKozoktInt);

// Whether the termination income shows for the reason; nullopt (no change) for a reason not
// in the list.
std::optional<bool> MegszEgyfoLathato(const std::optional<QString> &megszuntetesOka);

// An entitlement-only kind with a regular title and no prescription gets one automatically.
bool JogosultsagEloirasKell(bool jogosultsag, bool rendszeres, int eloirasok);

// The represented-clients dialog's answer ("31,48,"): each id before a ",", in order; a text
// after the last "," and anything that is not a positive number are left out.
QList<int> KepviseltekValasz(const QString &valasz);

} // namespace TamFelvGyvSzabalyok
