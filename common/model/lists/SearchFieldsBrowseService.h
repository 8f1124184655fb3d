#pragma once
// Rules of the search-field definitions window (TfrmSearchFieldsBrowse) without widgets: the
// list statement, the fields in the table's column order, the field kinds and their colour,
// the combos' statements and the refresh script that replaces a class's definitions in
// another database.

#include "platform/data/Dataset.h"

#include <QString>
#include <QStringList>

namespace SearchFieldsBrowse {

// "select * from BaseSearchFields where ((FormClass= :FormClass) or (1= :all))": the class's
// rows, or every row with :all 1.
QStringList ListSql();
// The fields of the list with their labels: the grid's columns in its order (class, label,
// table, field, kind, category, order, active), then the hidden ones.
void DeclareFields(Dataset &ds);
// The columns the refresh script writes, in order (every column but Id).
const QStringList &ScriptColumns();

// The kinds' codes in the kind combo's order, and their texts ("B" "Boolean" ... "X"
// "*** Ismeretlen ***"); an unknown code's text is the code itself.
const QStringList &KindCodes();
QString KindText(const QString &code);
// Rows of kinds "N", "X" and of any code outside the normal kinds are drawn red.
bool IsRedKind(const QString &code);
// The categories the category combo always offers.
const QStringList &FixedCategories();

// The distinct filled values of a column of BaseSearchFields, ordered; column is one of
// FormClass, TableName, Prefix, Kategoria (anything else is refused).
QStringList DistinctValues(const QSqlDatabase &db, const QString &column);

// Writes the refresh script of ds's rows to fileName (code page 1250, CR LF): first
// "Delete BaseSearchFields Where (lower(FormClass) LIKE lower('<class>'))" and "GO" for the
// class filter, or, with an empty filter, one such delete per class among the rows; then per
// row "exec insert__BaseSearchFields <values>" (ScriptColumns in order, texts quoted with
// quotes doubled, Booleans 1 and 0, NULL for empty values), "GO" and an empty line. Raises
// EConvertError when the file cannot be written.
void WriteRefreshScript(Dataset &ds, const QString &fileName, const QString &formClass);

} // namespace SearchFieldsBrowse
