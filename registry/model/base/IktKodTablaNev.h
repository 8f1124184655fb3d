#pragma once
// Code tables named by a caller (a menu entry, a picker's argument): a name is taken only from
// the registry's register of editable tables, and only when the table has the columns its editor
// shows; it then reaches SQL quoted as an identifier. The refusal's text is shared by the editors.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

namespace IktKodTablaNev {

// True when the engine's catalogue gives the table every one of the columns (letter case
// aside). Raises DatasetError when the catalogue cannot be read.
bool HasColumns(QSqlDatabase db, const QString &table, const QStringList &columns);

// The row that the register of editable tables (registerTable: ExpKodTabla, IKTSzolgKodTabla)
// holds for name (letter case aside, Modosithato not 0): its TablaNev (trimmed), TablaLeiras
// (trimmed), then the values of extra in order. None when the register has no such row or the
// table lacks one of columns. Raises DatasetError.
std::optional<QVariantList> Szerkesztheto(QSqlDatabase db, const QString &registerTable, const QString &name,
                                          const QStringList &extra, const QStringList &columns);

// "A(z) '<name>' kódtábla nem szerkeszthető."
QString NemSzerkesztheto(const QString &name);

} // namespace IktKodTablaNev
