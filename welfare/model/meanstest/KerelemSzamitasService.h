#pragma once
// The means test of an application, apart from the window: the choice of the income and amount
// methods by the benefit kind, the state after a calculation, the housing supplement on the
// formula's amount, the income bands with their text and confirmation, the look-ups the
// calculation needs, and the binding of the rows the calculators left (on save) or their
// removal (on cancel), each in one transaction with bound values.

#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace KerelemSzamitas {

enum class JovSzamolasEnum { EgyFoJov, FogyEgysegJov, SemmiJov };
enum class OsszegSzamolasEnum { FixOsszeg, LFTKeplet, JovSavok, Semmi };

struct Modszer {
    OsszegSzamolasEnum osszeg = OsszegSzamolasEnum::Semmi;
    JovSzamolasEnum jov = JovSzamolasEnum::SemmiJov;
};
// The methods of a kind (its id, JovSzamolas, SzamolasTip): the first matching rule decides.
Modszer ModszerValasztas(int ellFormaID, int jovSzamolas, int szamolasTip);

// The state after a calculation: N for a new application paying in cash ('P') whose amount is
// set and 0; E otherwise.
QString SzamoltAllapot(bool uj, const std::optional<Currency> &osszeg, const QString &fizetes);

// "Jövedelem és összeg számítás előtt adja meg az alábbi mezőt: "<caption>"." with the
// field's caption as shown.
QString HianyzoMezoUzenet(const QString &felirat);

// The notes after the formula: the previous notes, a space and the dialog's lines.
QString MegjegyzesHozzafuzve(const QString &elozo, const QStringList &sorok);

// Household status of a consumption-unit calculation: 1 ("családos") for two or more persons.
inline int JogallasSzemelyekbol(int szemelyek)
{
    return szemelyek >= 2 ? 1 : 3;
}

// One income band as the calculation reads it.
struct JovSavSor {
    Currency JovSavMin;
    std::optional<Currency> JovSavSzazalekMin;
    std::optional<Currency> JovSavMax; // as stored
    std::optional<Currency> JovSavSzazalekMax;
    std::optional<Currency> Osszeg;
    bool JogcimOsszegSet = false;
    QVariant PlusFeltetel; // null or 0: no extra condition
};
// The winning band of bands in reading order: every match replaces the previous one (the last
// matching band wins). Limits inclusive; a missing maximum reads as 99,999,999.
std::optional<JovSavSor> JovSavValasztas(const QList<JovSavSor> &savok, Currency egyfoJov, const QVariant &jogallas);
// "min(pct%) - max(pct%)", a missing percentage without its bracket, a missing maximum empty.
QString JovSavSzoveg(const JovSavSor &sav);
// The confirmation text of a band's amount.
QString JovSavMegerosites(Currency egyfoJov, const QString &savSzoveg, const std::optional<Currency> &osszeg);
// Amounts as the band texts show them: whole numbers plain, otherwise with a decimal comma.
QString OsszegSzoveg(Currency c);

// The kind's settings the calculation reads.
struct FormaBeallitas {
    bool talalt = false;
    int JovSzamolas = 2;
    int SzamolasTip = 0;
    QString Fizetes;
};

class Szamitas {
public:
    explicit Szamitas(const QSqlDatabase &db);

    FormaBeallitas Forma(const QVariant &ellFormaID) const;
    // The client's household (SzeTag) or, for child protection, family (SzeCsaladTag); null
    // when the client is in none.
    QVariant Haztartas(const QVariant &ugyfelID) const;
    QVariant Csalad(const QVariant &ugyfelID) const;
    // The kind's bands in reading order: the extra condition descending with an empty one
    // last (on both engines), then the lower limit.
    QList<JovSavSor> JovSavok(int ellFormaID) const;
    // The legal title's amount valid on the date (latest Kezdete not after it); nullopt when
    // none.
    std::optional<Currency> JogcimOsszeg(const QVariant &jogcimID, const QDate &datum) const;
    // The income per consumption unit of this instance's newest formula row not yet bound to an
    // application or grant: OsszJov over the unit (a unit of 0 counts as 1), rounded half to
    // even to a whole number. nullopt without such a row.
    std::optional<Currency> LftEgyfoJov(qint64 peldany) const;
    // Whether a grant refers to the application.
    bool VanFelvetel(int kerelemID) const;

    // Binding on save, in one transaction: kinds 2103 and 2201 take this instance's housing
    // parameter rows; with jovSorok the income rows of the window's marker (join type 3) go to
    // the application.
    void Kotes(int kerelemID, int ellFormaID, qint64 peldany, qint64 ablak, bool jovSorok) const;
    // Clean-up on cancel, in one transaction: this instance's housing and regular-aid parameter
    // rows not bound yet; with jovSorok the marker's pending income rows.
    void Elvetes(qint64 peldany, qint64 ablak, bool jovSorok) const;

private:
    QSqlDatabase m_db;
};

} // namespace KerelemSzamitas
