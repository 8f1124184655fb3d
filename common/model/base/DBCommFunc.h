#pragma once
// Routines on datasets and fields that the database windows and the data module share:
// the checks a before-post handler runs on the record being saved, the audit columns,
// record-count text, code lists, re-opening a dataset in place, CREATE TABLE text, a
// field's value in the settings store, a grid as delimited text, the current row's values,
// the password entry of a stored connection string and SQL literals.
//
// A check that fails shows its message (field names are display labels), moves the focus to
// the control of the offending field and reports the failure; a field whose value is null
// passes every check but the emptiness checks. The checks never raise.

#include "platform/data/Dataset.h"
#include "platform/settings/SettingsKey.h"

#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>


// Moving the focus to the control that edits a field: whoever binds controls to fields
// installs the handler; without one the focus stays where it is. Returns the previous one.
using FieldFocusHandler = std::function<void(Field *field)>;
FieldFocusHandler setFieldFocusHandler(FieldFocusHandler handler);
void FocusField(Field *field);

// --- database errors the program goes on from ---
// Writes "Dátum: <date and time>, Hiba: '<message>'" to the error log and, when show, shows
// the message in an error box (the wait window closed first).
void ReportDatabaseError(const QString &message, bool show = true);

// --- field checks ---
// True (after the warning) when the field is null or a text field holding "".
bool IsEmptyField(Field *fValue);
// The first required field in field order that is empty (IsEmptyField); true when one was.
bool IsEmptyFields(Dataset *DataSet);
// How many of the fields are null or text fields holding "".
int EmptyFieldCount(const QList<Field *> &faValues);
// True when none or all of the fields are empty.
bool IsFillAllOrNull(const QList<Field *> &faValues);
// True when exactly one of the fields is filled.
bool IsFillJustOneField(const QList<Field *> &faValues);
// True when null or vRange1 <= value <= vRange2 (numbers, dates and texts).
bool IsValidRange(Field *fValue, const QVariant &vRange1, const QVariant &vRange2);
// True when null or value >= vMinValue (value > vMinValue with bEqual).
bool IsValidMin(Field *fValue, const QVariant &vMinValue, bool bEqual = false);
// True when null or the value is not less than the value of fMinValue.
bool IsValidMin(Field *fValue, const Field &fMinValue);
// True when null or value <= vMaxValue.
bool IsValidMax(Field *fValue, const QVariant &vMaxValue);
// True when null or the field's text is at least nSize characters long.
bool IsValidSize(Field *fValue, int nSize);
// True (after the warning) when GetFieldCount finds at least one such row.
bool HasDuplicateValue(const QString &szTableName, const QList<Field *> &faSelect, Field *fUnSelect, bool bOR);
// The invoicing program's form: the same answer, focusing the first field without a message.
bool HasDuplicateValueNoMessage(const QString &szTableName, const QList<Field *> &faSelect, Field *fUnSelect,
                                bool bOR);
// Rows of the table whose columns named as the fields of faSelect hold the fields' current
// values (all of them, or any with bOR; a null value matches NULL; a Boolean or binary value
// adds no condition), leaving out the row whose column fUnSelect holds its value. -1 for an
// empty faSelect. Values are bound; runs on the first field's connection; SQL errors raise.
int GetFieldCount(const QString &szTableName, const QList<Field *> &faSelect, Field *fUnSelect, bool bOR);

// --- record and field values ---
// Copies every field of fsSource into the writable data field of the same name in fsDest.
bool CopyFields(Dataset *fsSource, Dataset *fsDest);
// In edit or insert state: RogzitoID := nUserId and RogzitesDatuma := now, for the fields
// that exist and are not read-only.
void PostAdminData(Dataset *DataSet, int nUserId);
void PostAdminRogzitesDatuma(Dataset *DataSet, int nUserId);
// "Rekordok száma: <n>." in browse state, otherwise empty.
QString GetRecordNumStr(Dataset *DataSet);
// Locates vValue in the column szField (the first field when empty): vValue when found
// (the dataset stands on it), null otherwise.
QVariant CheckFieldValue(Dataset *ds, const QVariant &vValue, const QString &szField);

// --- code lists: the i-th text belongs to the i-th code; case counts; first match ---
void FieldSetText(const QString &szText, const QStringList &ssItems, const QString &chValues, QVariant &Value);
void FieldGetText(const Field *fdField, const QStringList &ssItems, const QString &chValues, QString &Text);
void FieldSetTextFromInt(const QString &szText, const QStringList &ssItems, const QList<int> &nValues, QVariant &Value);
void FieldGetTextFromInt(const Field *fdField, const QStringList &ssItems, const QList<int> &nValues, QString &Text);

// --- datasets and tables ---
// Re-opens the dataset and returns to the record it stood on (by its key fields, else by
// position) when that still exists. bReadOnly: the dataset layer has no read-only switch;
// a dataset is writable exactly when it has an update table.
void RefreshDataSet(Dataset *DataSet, bool bReadOnly);
// CREATE TABLE text of a dataset's data fields for its update table (empty without one).
QString GetCreateTableStr(Dataset *dsTable);
// "CREATE TABLE <name> (<field> <type> [NOT NULL], ...)", types from the dialect of the
// dataset's connection; empty for an empty name.
QString GetCreateTableStr(Dataset *dsTable, const QString &szTableName);
// Runs GetCreateTableStr(dsTable) on the dataset's connection; raises DatasetError on failure.
void CreateTable(Dataset *dsTable);

// Keeps a field's value in the settings key, section szRegSectionName, under the field's
// display label, with the Boolean companion "<label>Null" telling whether it was null.
// Writing returns null; reading returns the stored value, null, or vDefValue when there is
// no companion or no field.
QVariant SerializeField(SettingsKey &riName, const QString &szRegSectionName, Field *fdField, const QVariant &vDefValue,
                        bool bRead);

// A text to bind: never NULL (a null QString binds as NULL).
inline QString BoundText(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

// --- connection texts ---
// The entry szParam of a connection string (entries separated by ";"): with szDefValue,
// reading appends szParam=szDefValue and writing deletes the entry; without it, reading
// unscrambles and writing scrambles the entry's value (CodeTextNew).
QString CodeConnectionText(const QString &szText, const QString &szParam, bool bRead, const QString &szDefValue);
// The form a connection string is stored in the settings: without its Password entry, the
// password (in the clear or scrambled in the text) moved into the keyring or the password
// file (platform/data/PasswordStore.h). When it cannot be moved, the text keeps the password
// scrambled and false comes back with the reason in *error (which never holds the password).
bool StoredConnectionText(const QString &szText, QString &szStored, QString *error = nullptr);
// A stored connection string with its password in the clear: its own Password entry
// unscrambled when it still has one, otherwise the stored password when there is one.
QString ReadStoredConnectionText(const QString &szStored);

// --- SQL literals (no quotes added) ---
QString DateTimeToSQL(const QDateTime &dtValue); // "yyyy-MM-dd HH:mm:ss"
QString DateToSQL(const QDate &dtValue); // "yyyy-MM-dd"
QString FloatToSQL(double dValue); // shortest form, "." as separator
