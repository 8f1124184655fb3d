#pragma once
// The prescriptions of a grant apart from the frame: the kinds' code sets, the calculator a
// grant's kind binds, the legal title's proposed amount, the post checks that read the frame's
// table, the housing supplement, the income bands, the calculators' parameter rows of this
// program instance and the public health care allowances written to the add-on values.

#include "welfare/model/meanstest/KerelemSzamitasService.h"
#include "welfare/model/meanstest/LakTamKiegService.h"
#include "platform/core/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <optional>

namespace EloirasService {

bool AktivKoru(int ellForma); // 2102, 2116, 2221, 2222
bool LakasFenntartas(int ellForma); // 2103, 2201, 5001, 5002
bool Ovodaztatasi(int ellForma); // 1210, 1211
bool Kozgyogy(int ellForma); // 5027, 5007, 2210

// The calculator behind the "..." button beside the amount.
enum class Kalkulator { Nincs, Ovodaztatasi, LakasFenntartas, FogyEgyseg, JovSavok };
struct KalkulatorKotes {
    Kalkulator kalkulator = Kalkulator::Nincs;
    QString hint; // "Összeg számolása" unless a kind names its own
    bool enabled() const { return kalkulator != Kalkulator::Nincs; }
};
// The first matching line wins: 2116/2221 and 2102/2222 bind none (with their hints), 1210/1211
// the kindergarten check, JovSzamolas 1 with SzamolasTip 1 the housing calculation for the
// housing kinds only, JovSzamolas 1 with SzamolasTip 0 or 2 the consumption-unit income,
// JovSzamolas 0 with SzamolasTip 2 the bands.
KalkulatorKotes KalkulatorValasztas(int ellForma, int jovSzamolas, int szamolasTip);

// The legal title's dated amount valid on a day: the latest row starting on or before it.
struct JogcimOsszegJavaslat {
    bool talalt = false; // a row exists
    std::optional<Currency> osszeg; // the amount to take; none when a formula failed
    QVariant penznem; // the row's currency, when set
    bool kepletHiba = false; // the row names a formula and EllGetFunctionValue failed
};
JogcimOsszegJavaslat JogcimOsszeg(const QSqlDatabase &db, const QVariant &jogcimID, const QDate &datum);

// Check 8: the empty text when the amount lies within the title's limits (null: none).
QString OsszegHatarUzenet(Currency osszeg, const QVariant &minOsszeg, const QVariant &maxOsszeg);
// The latest prescription date of the table, leaving out the row sajatID (null: none);
// null when there is no other row.
QVariant LegutobbiDatum(const QSqlDatabase &db, const QString &table, const QVariant &sajatID);
// Rows of the table dated datum, leaving out the row sajatID.
int AzonosDatumu(const QSqlDatabase &db, const QString &table, const QDateTime &datum, const QVariant &sajatID);
int Sorok(const QSqlDatabase &db, const QString &table);

// The housing calculation's result A with the supplement rule, the normative flag N and the
// dialog's supplement S: with A > 0 and N not 4 the rule of the settings, with N 4 S as it
// stands; nothing for A not above 0.
LftKiegEredmeny LakasKiegeszites(const LftKiegSzabaly &szabaly, Currency A, int normativ, Currency S);

// The income per consumption unit as the grant stores it: a whole number, halves to even.
Currency FogyEgysegJovKerekitve(Currency jov);

// The banded calculation of a grant's kind for an income and legal status.
struct SavEredmeny {
    bool talalt = false;
    QString savSzoveg;
    std::optional<Currency> osszeg; // none: the title's amount is missing
    bool jogcimOsszegHianyzik = false;
};
SavEredmeny SavSzamitas(const QSqlDatabase &db, int ellForma, const QVariant &jogcimID, const QDate &folyositas,
                        Currency egyfoJov, const QVariant &jogallas);
// The OK/Cancel question of the band's amount.
QString SavKerdes(bool fogyEgyseg, Currency egyfoJov, const QString &savSzoveg, Currency osszeg);

// After a post: this instance's parameter rows (token) get the prescription's date. For the
// active-age kinds, while the grant itself is edited, the other rows of the grant (or of its
// application) for that month go first.
void ParameterHonap(const QSqlDatabase &db, int ellForma, qint64 token, const QDate &datum, const QVariant &felvetelID,
                    const QVariant &kerelemID, bool felvetelSzerkesztes);
// On cancel: this instance's parameter rows of the kind go.
void ParameterElvetes(const QSqlDatabase &db, int ellForma, qint64 token);
// On a cancel of the grant: this instance's housing and regular-aid parameter rows go.
void ParameterElvetesMind(const QSqlDatabase &db, qint64 token);
// Empties the frame's table.
void TablaUrites(const QSqlDatabase &db, const QString &table);

// The consumption-unit data of the calculations accepted for a grant in one edit, stored as the
// grant's inside its save: the calculation row this instance recorded (token) is attached to the
// grant, and for each month (yyyymm) the member rows of the window's snapshot replace the
// grant's member rows of that month. Nothing without months.
void FogyEgysegTarolas(const QSqlDatabase &db, const QVariant &felvetelID, qint64 token, qint64 snapshot,
                       const QList<int> &honapok);

// The public health care allowances of a prescription onto the grant's add-on values: Field1 of
// kind 40 and Field3 of kind 50.
void PostKYGAdatok(const QSqlDatabase &db, const QVariant &felvetelID, const QVariant &egyeni, const QVariant &eseti);

// The note after a calculator: the previous note, a space and the dialog's lines.
using KerelemSzamitas::MegjegyzesHozzafuzve;

} // namespace EloirasService
