#pragma once
// What the printed invoices read and count: the issued invoice's header and items, the office
// parameters of the A4 invoice, the print counter, and the texts the prints make of the data
// (titles, grouped account and tax numbers, the payable in words, the three-in-one headings and
// period line).

#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

// The header of an issued invoice as the prints show it. The lot numbers come with their
// caption ("Hrsz.: 12", ", Hrsz.: 12"), empty without one.
struct SzamlaNyomtatasFej {
    int SzamlaID = 0;
    QString Szamlaszam;
    QString SzallitoNev, SzallitoIrsz, SzallitoTelepules, SzallitoUtca, SzallitoHazszam, SzallitoHrsz;
    QString SzallitoAdoszam, SzallitoSzamlaszam, SzallitoBank;
    QString VevoNev, VevoIrsz, VevoTelepules, VevoUtca, VevoHazszam, VevoHrsz;
    QString VevoAdoszam, VevoSzamlaszam;
    QString FizetesiMod;
    QDate SzamlaKelte, FizetesiHatarido, TeljesitesIdeje;
    int Peldanyszam = 0;
    int Nyomtatva = 0;
    bool StornoSzamla = false;
    bool JovairoSzamla = false;
    QString Megjegyzes;
    QString PenzNemRovidNev;
    int Tipus = 0;
    QString MegrendelesSzama;
    Currency KerekitesMerteke;
};

// An item of an issued invoice; Kulcs and Rnev are of its VAT rate (0 and empty without one).
struct SzamlaNyomtatasTetel {
    int TetelID = 0;
    QString AruCikkNev, SZJ, MEgyseg, Rnev;
    int AfaID = 0;
    Currency EgysegAr, AfaTartalom, Mennyiseg, Kulcs, Kedvezmeny;
    Currency Netto, AfaErtek, Brutto;
    Currency KedvezmenyEgysegAr, KedvezmenyNetto, KedvezmenyAfa, KedvezmenyBrutto;
    Currency BaseNetto, BaseAfa, BaseBrutto;
    // Three-in-one only: the copy kind the row prints on.
    int PeldanyID = 0;
    QString PeldanyNev;
};

// The office parameters of the A4 invoice.
struct SzamlaRiportBeallitas {
    QString ZaroSor; // SZLAMEGJ2
    int CimzesForma = 0; // SzlaCimzesForma: 0 normal, 1 address page, 2 enlarged buyer block
    QString Cim; // SzlaCR_qrBase.Title
    bool SzallitoFelkover = false;
    bool VevoFelkover = false;
    int VevoCimBetu = 0; // SzlaCR_QRLabel31.Font.Bold: 1 underlined, else bold and underlined
    bool CimKeret = false;
    unsigned CimSzin = 0xFFFFFF; // RGB
    // The page footer's issuer lines: name, address, telephone and fax, web page, e-mail;
    // empty where the office gave none.
    QStringList Lablec;
};

class SzamlaNyomtatasService {
public:
    explicit SzamlaNyomtatasService(QSqlDatabase db)
        : m_db(std::move(db))
    {
    }

    std::optional<SzamlaNyomtatasFej> fej(int szamlaID) const;
    // The items in their order.
    QList<SzamlaNyomtatasTetel> tetelek(int szamlaID) const;
    // Every item once per active copy kind, by copy kind; the net, VAT and gross by RoundValue.
    QList<SzamlaNyomtatasTetel> haromTetelek(int szamlaID) const;
    int tetelDarab(int szamlaID) const;
    // Items of the reverse-charge VAT rate (1001).
    int forditottAdozasu(int szamlaID) const;
    // The print format; -1 when there is no such invoice.
    int tipus(int szamlaID) const;
    // One more print run, counted in the database (concurrent runs add up).
    void nyomtatvaNovel(int szamlaID) const;
    SzamlaRiportBeallitas beallitas() const;

private:
    QSqlDatabase m_db;
};

namespace SzamlaNyomtatas {

// The reverse-charge VAT rate.
constexpr int ForditottAfaID = 1001;

inline const QString JogiNyilatkozat = QStringLiteral(
    "A számla megfelel a hatályos jogszabályi rendelkezéseknek,különös tekintettel a 2007. évi CXXVII. tv. 169§ "
    "vonatkozó rendelkezéseire.");
inline const QString KerekitesMegjegyzes = QStringLiteral("A számla kerekített összegeket tartalmazhat.");
inline const QString Atutalas = QStringLiteral("Átutalás");
inline const QString IsmeretlenFormatum = QStringLiteral("Ismeretlen számlaformátum! (TfrmQRSzamla3in1.FormCreate)");

// "STORNÓSZÁMLA", "JÓVÁÍRÓ SZÁMLA", else the office's title ("SZÁMLA" when empty).
QString cim(bool storno, bool jovairo, const QString &alap);
// The print job's title: "<title>: <number>, <buyer> 1 pld.".
QString nyomtatasiCim(const QString &cim, const QString &szamlaszam, const QString &vevo);
// A bank account grouped by eight: 8-8 up to 16 characters, 8-8-8 up to 24; hyphens and blanks
// stored with it are left out first. Longer ones, and those of eight characters or fewer, as
// stored.
QString bankszamla(const QString &szam);
// An 11-character tax number grouped 8-1-2; any other as stored.
QString adoszam(const QString &szam);
// "azaz: " ["minusz "] + the whole part in words + " " + currency [+ " " + hundredths + "/100"].
QString azaz(Currency osszeg, const QString &penznem);
// The reverse-charge line (when the invoice has such an item) over the message.
QString megjegyzes(int forditottAdozasu, const QString &vevoAdoszam, const QString &uzenet);
// The message of section "Szamla", value "uzenet" of the user's "zimra.ini".
QString uzenet();

// The three-in-one heading: by type 2 or 3 and the storno and credit marks; empty for another type.
QString haromCim(int tipus, bool storno, bool jovairo);
// Type 2: "YYYY. <month> havi" of the performance date; type 3: "Számla kelte: " + the invoice date.
QString idoszak(int tipus, const QDate &teljesites, const QDate &kelte);
// The captions by type (2 / 3): buyer, supplier, item, unit price, total.
struct HaromFeliratok {
    QString Vevo, Szallito, Aru, EgysegAr, Osszesen;
};
HaromFeliratok haromFeliratok(int tipus);

} // namespace SzamlaNyomtatas
