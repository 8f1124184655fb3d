#pragma once
// The save of a grant apart from the window: the ordered rules that run before the row is
// written, and the statements that make the window's temporary rows the grant's after it. Both
// run on the caller's connection inside the save's one transaction, so a stopped rule or a
// failing statement leaves nothing behind. Every value is bound; the database's routines are
// called by name.

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <functional>

namespace TamFelvMentes {

// --- the rules ---

// One rule of the save: its place in the order and its check; false stops the save.
struct Szabaly {
    int sorszam = 0;
    std::function<bool()> ellenoriz;
};
// Runs the rules in the order of their numbers until one stops; the number of the rule that
// stopped, 0 when all passed. The numbers of the rules run are added to lefutott when given.
int Futtat(QList<Szabaly> szabalyok, QList<int> *lefutott = nullptr);

// The question about the client's payment address; empty when the client has a payment address
// type that is among the types of its addresses.
QString UtalasiCimKerdes(const QSqlDatabase &db, const QVariant &ugyfel);

// "Megszüntetés előtt adja meg a megállapítás jogerő dátumát."
QString JogeroHianyUzenet();

// The message of the decision's dates (issue, final, receipt), compared without time; empty
// when their order is right.
QString DatumHiba(const QDate &kiadmanyozas, const QDate &jogero, const QDate &visszaerkezes);

// The legal title expects deductions (EllJogcim.Ellkeres), and the question when none is given.
bool LevonasKell(const QSqlDatabase &db, const QVariant &jogcim);
QString LevonasKerdes();

// Another grant of the same application; the base message of the duplicate.
bool KerelemFoglalt(const QSqlDatabase &db, const QVariant &kerelem, const QVariant &felvetel);
QString DuplikaltUzenet();

// "A támogatáshoz nincs előírás rögzítve!"
QString NincsEloirasUzenet();

// The question when the cared-for person already has a carer in another grant; empty when not.
QString ApoltKerdes(const QSqlDatabase &db, const QVariant &apolt, const QVariant &felvetel);

// The end of payment of a grant saved without one: the fixed day for the housing-maintenance
// kinds until it passes, else the start plus the title's term in years, then days; invalid when
// the title has no term.
QDate FolyositasVege(const QSqlDatabase &db, int ellForma, const QVariant &jogcim, const QDate &kezdete,
                     const QDate &ma);

// The valid-until date of the latest review row of the review page's table (by its date);
// invalid when there is none or it has no such date.
QDate UtolsoErvenyesIg(const QSqlDatabase &db, const QString &tabla);

// The next review date of a regular grant saved without one: the last review's valid-until date
// or, with no review row, the decision date, plus the kind's review period (years) less a day;
// invalid without a period.
QDate KovetkezoFelulvizsgalat(const QSqlDatabase &db, int ellForma, const QDate &utolsoErvenyesIg,
                              bool vanFelulvizsgalat, const QDate &felvetelDatuma);

// The kinds whose household grants of the period the save lists before a housing grant: the
// housing kinds when the prescriptions are computed by the housing-maintenance calculator,
// kind 2102 (and its negative) for itself; none for other kinds.
QList<int> LakasfHaztartasFormak(bool lakasFenntartas, int ellForma);

// The legal title offers its twelve monthly amounts on a new grant (EllJogcim.GenOsszeg12).
bool TizenketHavi(const QSqlDatabase &db, const QVariant &jogcim);

// --- after the row is written ---

// Ellfelvetel_InsTrig_Potlek (@FelvetelID) after a new grant; raises DatasetError on a failure.
inline const QString InsTrigPotlekName = QStringLiteral("Ellfelvetel_InsTrig_Potlek");
void InsTrigPotlek(const QSqlDatabase &db, const QVariant &felvetel);

// The member parameter rows of the calculators: the ones this instance marked with its token
// become the grant's (token released), then those of the application. Active-age kinds write
// EllRSzSParameter, the housing-maintenance kinds EllLftParameter; other kinds none.
void ParameterAtvetel(const QSqlDatabase &db, int ellForma, const QVariant &felvetel, qint64 token,
                      const QVariant &kerelem);

// The grant's income rows computed in this edit (by the window's token): the decision's
// (JoinType 1) and the termination's (2) replace the grant's rows of their kind and carry the
// grant and its application. What else the token marked goes.
void JovedelemAtvetel(const QSqlDatabase &db, const QVariant &felvetel, const QVariant &kerelem, qint64 handle,
                      bool hatarozat, bool megszuntetes);

// The debt-settlement rows of the application become the grant's.
void AdossagAtvetel(const QSqlDatabase &db, const QVariant &felvetel, const QVariant &kerelem);

// After a new grant of an application: the application's income rows (JoinType 3) become the
// grant's decision rows unless the grant already has one. True when rows were copied.
bool KerelemJovedelemMasolas(const QSqlDatabase &db, const QVariant &felvetel, const QVariant &kerelem);

} // namespace TamFelvMentes
