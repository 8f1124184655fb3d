#pragma once
// The invoicing settings: the database parameters every user shares (DBParams, read and written
// through the data module) and the names of the per-user values of the program's "Settings"
// section, which the settings sheet edits and the invoice windows read.

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

class TDataModule1;

namespace SzlaBeallitasok {

// --- database parameters ---
inline const QString ParKerekites = QStringLiteral("SzlaKerekites"); // 1 up, 2 down, 3 nearest
inline const QString ParTizedesek = QStringLiteral("SzlaTizedesek");
inline const QString ParPrint0FT = QStringLiteral("SzlaPrint0FT");
inline const QString ParMegjegyzes = QStringLiteral("SZLAMEGJ2");
inline constexpr int AlapKerekites = 3;
inline constexpr int AlapTizedesek = 2;
inline const QString AlapMegjegyzes = QStringLiteral("Köszönjük hogy nálunk vásárolt!");

// --- per-user values (section "Settings") ---
inline const QString SzjKotelezo = QStringLiteral("SZJ szám kötelező");
inline const QString KerekitesMerteke = QStringLiteral("KEREKITES_MERTEKE");
inline const QString KerekitesMertekeKP = QStringLiteral("KEREKITES_MERTEKE_KP");
inline const QString DefMennyisegEgysegeKell = QStringLiteral("DefMennyisegEgysegeKell");
inline const QString DefMennyisegEgysege = QStringLiteral("DefMennyisegEgysege");
inline const QString MennyisegEgysegeListaNev = QStringLiteral("MennyisegEgysegeListaNev");
inline const QString KesedelmiMerteke = QStringLiteral("KESEDELMI_MERTEKE");
inline const QString AlairasHitelesitette = QStringLiteral("Aláírás -hitelesítette");
inline const QString HajtogatasjelKell = QStringLiteral("Hajtogatásjel -kell");
inline const QString Hajtogatasjel1 = QStringLiteral("Hajtogatásjel -1");
inline const QString Hajtogatasjel2 = QStringLiteral("Hajtogatásjel -2");
// The dates a new invoice proposes; the main window writes today into both at each start.
inline const QString KeltDatuma = QStringLiteral("Kelt dátuma");
inline const QString TeljesitesDatuma = QStringLiteral("Teljesítés dátuma");
// Followed by a supplier's id: the name of the supplier's payment mode.
inline const QString FizetesiModSzallito = QStringLiteral("Fizetési mód SzallitoID=");

inline constexpr double AlapKerekitesMertek = 5;
inline constexpr double AlapKesedelmiMertek = 2;
inline constexpr int AlapHajtogatasjel1 = 90;
inline constexpr int AlapHajtogatasjel2 = 195;
// The largest rounding step accepted.
inline constexpr double MaxKerekitesMertek = 1000000;

struct Parameterek {
    // The rounding mode; 0 when the stored one is outside 1 to 3.
    int Kerekites = AlapKerekites;
    int Tizedesek = AlapTizedesek;
    bool Print0FT = true;
    QString Megjegyzes = AlapMegjegyzes;
};

// The rounding choice of a stored mode: the mode minus one for the modes 1 to 3 (the low byte of
// the rounded value), -1 for any other.
int KerekitesValasztas(double stored);
// The four parameters; the print of zero totals is on only for a stored 1.
Parameterek Olvasas(TDataModule1 &dm);
// Writes the four parameters in one transaction: all of them or, raising DatasetError, none. A
// rounding mode outside 1 to 3 (no item chosen) leaves the stored one.
void Iras(TDataModule1 &dm, const Parameterek &p);

// A number as typed, with "," or "." as the decimal separator; none for an empty or unreadable
// text.
std::optional<double> Szam(const QString &text);
// A rounding step as typed: none when unreadable, not above 0 or above MaxKerekitesMertek.
std::optional<double> KerekitesMertek(const QString &text);
// A number as the sheet shows it: the shortest text, with a decimal comma ("2,5").
QString SzamSzoveg(double value);

// The suppliers that have a payment mode, with its name, by supplier id.
struct SzallitoFizetesiMod {
    int SzallitoID = 0;
    QString Megnevezes;
};
QList<SzallitoFizetesiMod> SzallitoFizetesiModok(const QSqlDatabase &db);

} // namespace SzlaBeallitasok
