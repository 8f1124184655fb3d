#pragma once
// The rules of the stored list queries ("Általános listázás") without widgets: how many
// statements a text holds, running one read-only, who may see or change a text, and writing a
// result to a file.
//
// A stored text runs alone in a read-only transaction: a text of more than one statement is
// refused, and the database refuses any change the statement would make. A text marked not
// visible (SQLVisible 0) runs and prints, but only an administrator sees and edits it.

#include "platform/data/Dataset.h"
#include "platform/data/Dialect.h"
#include "platform/files/CodePage.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

class PrintSQLService {
public:
    static inline const QString HiddenSqlText = QStringLiteral("< Az SQL kifejezés nem nyilvános >");
    static inline const QString MultiStatementMessage = QStringLiteral(
        "Az SQL parancs csak egyetlen utasítást tartalmazhat!");
    static inline const QString HiddenChangeMessage = QStringLiteral(
        "Nem nyilvános SQL parancsot csak rendszergazda módosíthat!");
    static inline const QString OnlyQueryMessage = QStringLiteral("Csak lekérdezés futtatható!");
    static inline const QString EmptyMessage = QStringLiteral("Az SQL parancs üres!");

    // The kinds of result file of the save dialog, in the order of its filter.
    enum class ResultFile { Csv = 1, Xml = 2, Xlsx = 3 };
    // The save dialog's filter: semicolon-separated text, the XML rowset, a spreadsheet.
    static QString ResultFileFilter();
    // The kind the filter picked in the dialog names (from 1; CSV for any other).
    static ResultFile ResultFileKind(int filterIndex);
    // The file name with the kind's extension added unless it ends in it (in any case).
    static QString ResultFileName(const QString &fileName, ResultFile kind);

    // The number of statements in an SQL text as a reader sees it (";" outside quotes and
    // comments separates them; empty statements do not count). A hint for messages only:
    // whether a text may run is the engine's answer (CheckQueryText).
    static int CountSqlStatements(const QString &sql);

    // Why a typed text may not run as a list, empty when it may: the engine parses it, and it
    // must be exactly one statement that returns rows. Refusals in the system's words; a fault
    // of the statement itself carries the engine's text after the sentence.
    static QString CheckQueryText(const QSqlDatabase &db, const QString &sql);
    // The engine's reading of a typed text (Dialect::typedQuery); an empty text is no query.
    static Dialect::TypedQuery QueryTextKind(const QSqlDatabase &db, const QString &sql,
                                             QString *engineText = nullptr);

    // Runs one statement in a read-only transaction and reads all its rows into ds (left open,
    // read-only). False with the reason in error when the text is refused or fails; ds is
    // closed then.
    static bool RunReadOnlyQuery(Dataset &ds, const QString &sql, QString *error = nullptr);

    // Whether a stored SQLVisible value lets the text be shown (Null counts as visible).
    static bool IsVisible(const QVariant &sqlVisible);
    // The text a user sees of a row: the SQL for an administrator or a visible row, the notice
    // otherwise.
    static QVariant ShownText(bool admin, const QVariant &sqlCommand, const QVariant &sqlVisible);
    // Why a save is refused, empty when it may go on: a text the engine does not take as one
    // query (CheckQueryText), or a non-administrator's change of the text or the visibility of
    // a hidden row (oldVisible: the stored value; a new row has none).
    static QString CheckSave(const QSqlDatabase &db, bool admin, bool modifying, const QVariant &sqlCommand, const QVariant &oldSqlCommand,
                             const QVariant &sqlVisible, const QVariant &oldVisible);

    // Writes every row of ds, its visible fields in order, the field names first: CSV as
    // semicolon-separated text in code page 1250 (a value holding a semicolon, a quote or a
    // line break in quotes; the characters the code page lacks written as "?" and counted in
    // loss), XML as an XML rowset, a spreadsheet as an xlsx workbook (numbers as numbers).
    // False with the reason when the file cannot be written or ds is not open.
    static bool SaveResult(Dataset &ds, const QString &fileName, ResultFile kind, QString *error = nullptr,
                           CodePageLoss *loss = nullptr);
};
