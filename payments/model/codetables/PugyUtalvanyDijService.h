#pragma once
// The money-order fee bands (PugyUtalvanyDij): the statements of their window, the bounds of a
// new band, the rule that only the band added last is deleted, the check that no two bands
// overlap, and the join that gives a payable amount its band.
//
// A band holds the amounts from its lower bound up to the next band's lower bound (exclusive);
// the last band up to its own upper bound (inclusive). So with 0-5,000 and 5,001-10,000 an
// amount of 5,000.50 falls in the first, 10,000.99 in none.

#include "platform/core/Currency.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <optional>

namespace PugyUtalvanyDij {

inline const QString Table = QStringLiteral("PugyUtalvanyDij");
inline const QString Key = QStringLiteral("UtalvanyDijID");

QString ListSql();
QString DeleteSql();

// The bounds a new band starts with: 0 when there is no band or the greatest upper bound is 0,
// else the greatest upper bound plus 1; the upper bound one above the lower.
struct UjSav {
    Currency alsoHatar;
    Currency felsoHatar;
};
UjSav UjSavHatarai(const QSqlDatabase &db);

// "Csak az utolsó rekordot lehet törölni" when a band added after the band id exists; none
// when the band may be deleted.
std::optional<QString> TorlesHiba(const QSqlDatabase &db, const QVariant &id);
inline const QString CsakAzUtolso = QStringLiteral("Csak az utolsó rekordot lehet törölni");

// Inside the saving transaction, after the band was written: the message when two bands share
// an amount, none when they do not. Holds the bands' lock until the transaction ends, so two
// workstations saving at once are checked one after the other.
std::optional<QString> AtfedesHiba(const QSqlDatabase &db);
inline const QString Atfedes = QStringLiteral("A sáv határai átfednek egy már rögzített sávot!");

// The join that adds the band of amountSql (an expression of the statement it joins) under
// alias: " JOIN PugyUtalvanyDijSav <alias> ON ..."; a row whose amount lies in no band drops out
// (the single-item run), or with RowsWithoutBand::Keep stays with empty band columns (the summed
// run). The alias's columns: UtalvanyDijID, AlsoHatar, FelsoHatar, UtalvanyDij.
enum class RowsWithoutBand { Drop, Keep };
QString SavJoin(const QString &amountSql, const QString &alias = QStringLiteral("U"),
                RowsWithoutBand withoutBand = RowsWithoutBand::Drop);

} // namespace PugyUtalvanyDij
