#pragma once
// Rules and SQL of the interest-free loans: the loans and repayments lists, what the loan editor
// shows and requires by decision, the per-capita work table of a loan (household members with
// their incomes), the per-capita income and the loan's member income rows (join type 6).
// Testable without windows.

#include "platform/core/Currency.h"

#include <QChar>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

class Dataset;
class Dialect;

namespace KolcsonService {

// The join type of a loan's member income rows.
inline constexpr int KolcsonJoinType = 6;
// The loans list shows at most this many rows.
inline constexpr int KolcsonListaMax = 100;

// --- lists ---
// Loans with the client, its birth date, the purpose and the decision's text.
QString KolcsonListSql();
// Repayments of the loan :ID.
QString FizetesListSql();
// Active clients (name, birth date, tax number) by name then birth date; "Nev" is name and
// birth date as the pickers show it.
QString AktivUgyfelekSql(const Dialect &d);
// Purposes by name.
QString FelhCelSql(const Dialect &d);
// The name of a purpose; empty when there is none.
QString FelhCelNev(const QSqlDatabase &db, int felhCelID);
// The active clients of AktivUgyfelekSql as (UgyfelID, name and birth date, birth date, tax
// number) into an in-memory dataset of those fields, emptied first.
void AktivUgyfelek(const QSqlDatabase &db, Dataset &list);

// The text of a decision ('F', 'M', 'E'); empty for another.
QString DontesText(const QString &dontes);

// What the loan editor shows for a decision.
struct DontesMegjelenes {
    // The nine granting pairs (granting number, date, final date, contract number and date,
    // amount, deadline, guarantor, guarantor's tax number).
    bool megallapitas = true;
    // The three rejecting pairs (number, date, final date).
    bool elutasitas = true;
    // The guarantor's picker button.
    bool kezesGomb = true;
    // Fields whose labels turn red (required when saving).
    QStringList voros;
};
DontesMegjelenes Megjelenes(const QString &dontes);

// The fields required when a loan of the decision is saved, in the order they are checked.
QStringList KotelezoMezok(const QString &dontes);

// --- the per-capita work table ---
// Declares the work table's fields on an in-memory dataset and creates it (empty).
void CreateWorkTable(Dataset &work);
// Empties the work table and fills it with every member of the client's household by name,
// counted, with the member's income row of the join type that belongs to the record
// (FelvetelID) or to the application (KerelemID); blank incomes without one.
void FillWorkTable(const QSqlDatabase &db, Dataset &work, int ugyfelID, int joinType, int kerelemID, int recordID);
// The sum of the non-blank categories; none when every one is blank.
std::optional<Currency> KategoriaOsszeg(const QList<std::optional<Currency>> &kategoriak);
// The sum of the counted rows' totals divided by their number, halves away from zero to a
// whole number; nobody counted gives 0.
Currency EgyFoJov(Dataset &work);
// Replaces the loan's member income rows (join type 6) by the work table's counted rows;
// runs inside the caller's transaction when one is open.
void JovedelmekMentese(const QSqlDatabase &db, int kolcsonID, Dataset &work);

// A loan's save in one transaction: postLoan writes the loan row and returns its key; with a
// work table the loan's member income rows are then replaced by its counted rows.
void KolcsonMentese(const QSqlDatabase &db, const std::function<int()> &postLoan, Dataset *work);

// The work table's income fields: the six categories in the order of the grid, then the total.
QStringList KategoriaMezok();
// The short and long texts of the six categories in the order of KategoriaMezok.
QString KategoriaRovid(int index);
QString KategoriaSzoveg(int index);

} // namespace KolcsonService
