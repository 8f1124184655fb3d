/*
 * Checks, runs and exports query texts. A small scanner finds out whether a text holds any
 * statement at all, and the connection's Dialect then judges whether it is a single query. Running
 * a text needs that judgement to be favourable, then opens the dataset inside a read-only
 * transaction and fetches all rows before the transaction ends. Storing a text goes through a
 * looser check joined with the visibility rule. Exporting works on an open dataset and writes only
 * its visible fields.
 */
#include "common/model/lists/PrintSQLService.h"

#include "common/model/lists/RowsetXml.h"
#include "platform/core/Currency.h"
#include "platform/data/Dialect.h"
#include "platform/files/CsvWriter.h"
#include "platform/files/XlsxWriter.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QSqlError>

namespace {

bool writeCsv(const QList<Field *> &fields, int rows, const QString &fileName, CodePageLoss *loss, QString *error)
{
    CsvWriter csv;
    if (!csv.open(fileName, QLatin1Char(';'), CodePage::CP1250, error))
        return false;
    QStringList line;
    for (const Field *f : fields)
        line << f->fieldName();
    csv.writeRow(line);
    for (int row = 0; row < rows; ++row) {
        line.clear();
        for (const Field *f : fields)
            line << f->displayTextAt(row);
        csv.writeRow(line);
    }
    // Read after the last row, so it covers the header and all the data.
    if (loss)
        *loss = csv.loss();
    return csv.close(error);
}

// Numbers as numbers, every other value as the grid shows it.
bool writeXlsx(const QList<Field *> &fields, int rows, const QString &fileName, QString *error)
{
    XlsxWriter xlsx;
    if (!xlsx.open(fileName, QStringLiteral("Adatok"), error))
        return false;
    xlsx.setAutofit(true);
    for (int c = 0; c < fields.size(); ++c)
        xlsx.writeString(0, c, fields.at(c)->fieldName());
    for (int row = 0; row < rows; ++row)
        for (int c = 0; c < fields.size(); ++c) {
            const Field *f = fields.at(c);
            const QVariant v = f->valueAt(row);
            // A null value writes no cell at all, which keeps it distinct from a zero or an empty
            // text.
            if (v.isNull() || !v.isValid())
                continue;
            switch (f->kind()) {
            case FieldKind::Integer:
            case FieldKind::LargeInt:
            // Data rows are shifted by one because sheet row 0 holds the field names.
            case FieldKind::Float: xlsx.writeNumber(row + 1, c, v.toDouble()); break;
            case FieldKind::Currency:
                xlsx.writeNumber(row + 1, c, v.value<Currency>().toDouble(), QStringLiteral("#,##0.00"));
                break;
            default: xlsx.writeString(row + 1, c, f->displayTextAt(row)); break;
            }
        }
    return xlsx.close(error);
}

} // namespace

QString PrintSQLService::ResultFileFilter()
{
    return QStringLiteral("CSV pontosvesszővel tagolt (*.csv);;XML Dokumentum (*.xml);;Excel file (*.xlsx)");
}

PrintSQLService::ResultFile PrintSQLService::ResultFileKind(int filterIndex)
{
    switch (filterIndex) {
    case int(ResultFile::Xml): return ResultFile::Xml;
    case int(ResultFile::Xlsx): return ResultFile::Xlsx;
    default: return ResultFile::Csv;
    }
}

QString PrintSQLService::ResultFileName(const QString &fileName, ResultFile kind)
{
    const QString extension = kind == ResultFile::Xml ? QStringLiteral(".xml")
        : kind == ResultFile::Xlsx                    ? QStringLiteral(".xlsx")
                                                      : QStringLiteral(".csv");
    // For the XML kind "lista" becomes "lista.xml" and "LISTA.XML" stays as it is, while
    // "lista.csv" becomes "lista.csv.xml", since another kind's extension is not replaced.
    return fileName.endsWith(extension, Qt::CaseInsensitive) ? fileName : fileName + extension;
}

// Scans once, with content telling whether anything besides whitespace and comments was seen since
// the last semicolon. In "SELECT 1; ; -- x" the first semicolon counts one, the second finds
// content false, and the comment adds nothing, so the result is 1.
int PrintSQLService::CountSqlStatements(const QString &sql)
{
    int count = 0;
    bool content = false;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        const QChar next = i + 1 < n ? sql.at(i + 1) : QChar();
        if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            // Stops on the line feed itself, and the outer loop's increment then steps past it.
            while (i < n && sql.at(i) != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const qsizetype close = sql.indexOf(QLatin1String("*/"), i + 2);
            i = close < 0 ? n : close + 1;
            continue;
        }
        if (c == QLatin1Char(';')) {
            if (content)
                ++count;
            content = false;
            continue;
        }
        if (c.isSpace())
            continue;
        content = true;
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[') || c == QLatin1Char('`')) {
            // A bracketed name ends at "]", the other quotes at their own character. Semicolons in
            // between are skipped, and an unclosed quote runs to the end of the text.
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            ++i;
            while (i < n && sql.at(i) != close)
                ++i;
            continue; // a doubled quote closes and opens again
        }
        if (c == QLatin1Char('$')) { // PostgreSQL $tag$ ... $tag$
            const qsizetype end = sql.indexOf(QLatin1Char('$'), i + 1);
            if (end > i) {
                const QString tag = sql.mid(i, end - i + 1);
                bool plain = true;
                for (QChar t : tag.mid(1, tag.size() - 2))
                    plain = plain && (t.isLetterOrNumber() || t == QLatin1Char('_'));
                // "$$" and "$body$" open a quoted block, but "$1$" does not, because a tag cannot
                // start with a digit and $1 is a parameter. After a block, i rests on the last
                // character of its closing tag.
                if (plain && !(tag.size() > 2 && tag.at(1).isDigit())) {
                    const qsizetype close = sql.indexOf(tag, end + 1);
                    i = close < 0 ? n : close + tag.size() - 1;
                }
            }
        }
    }
    // The last statement needs no semicolon after it to be counted.
    return content ? count + 1 : count;
}

bool PrintSQLService::RunReadOnlyQuery(Dataset &ds, const QString &sql, QString *error)
{
    // Every refusal below leaves through here, which keeps the dataset closed whenever false is
    // returned, even if the failure came after it was opened.
    auto fail = [&](const QString &text) {
        if (ds.isActive())
            ds.close();
        if (error)
            *error = text;
        return false;
    };
    if (ds.isActive())
        ds.close();
    QSqlDatabase db = ds.database();
    const Dialect &d = ds.dialect();
    // The read-only transaction has to be this method's own, so a transaction already running on
    // the connection refuses the query.
    if (d.inTransaction(db))
        return fail(QStringLiteral("A lekérdezés most nem futtatható: folyamatban lévő mentés."));
    suspendPendingReads(ds.connectionName(), &ds);
    // Checked before the transaction begins, so a refused text leaves none to be ended.
    const QString refused = CheckQueryText(db, sql);
    if (!refused.isEmpty())
        return fail(refused);
    QSqlError begin;
    if (!d.beginReadOnlyTransaction(db, &begin))
        return fail(begin.text());
    try {
        ds.setSql(sql);
        ds.open();
        // All rows are read while the transaction is still open; both handlers end it before the
        // dataset is closed.
        ds.fetchAll();
    } catch (const DatasetError &e) {
        d.endReadOnlyTransaction(db);
        return fail(e.message());
    } catch (const EAbort &) {
        d.endReadOnlyTransaction(db);
        // An abort gives an empty reason, so a caller must go by the return value and not by the
        // error text.
        return fail(QString());
    }
    d.endReadOnlyTransaction(db);
    if (error)
        error->clear();
    return true;
}

bool PrintSQLService::IsVisible(const QVariant &sqlVisible)
{
    return sqlVisible.isNull() || sqlVisible.toBool();
}

QVariant PrintSQLService::ShownText(bool admin, const QVariant &sqlCommand, const QVariant &sqlVisible)
{
    return admin || IsVisible(sqlVisible) ? sqlCommand : QVariant(HiddenSqlText);
}

Dialect::TypedQuery PrintSQLService::QueryTextKind(const QSqlDatabase &connection, const QString &sql,
                                                   QString *engineText)
{
    // A text of blanks, comments or bare semicolons is settled here, without suspending reads or
    // asking the engine.
    if (CountSqlStatements(sql) == 0)
        return Dialect::TypedQuery::NotAQuery;
    QSqlDatabase db = connection;
    suspendPendingReads(db.connectionName());
    return Dialect::of(db).typedQuery(db, sql, engineText);
}

QString PrintSQLService::CheckQueryText(const QSqlDatabase &db, const QString &sql)
{
    // QueryTextKind would report an empty text as NotAQuery, the same as a statement that returns
    // no rows; testing it first gives it its own message.
    if (CountSqlStatements(sql) == 0)
        return EmptyMessage;
    QString engineText;
    switch (QueryTextKind(db, sql, &engineText)) {
    case Dialect::TypedQuery::OneQuery: return QString();
    case Dialect::TypedQuery::Several: return MultiStatementMessage;
    case Dialect::TypedQuery::NotAQuery: return OnlyQueryMessage;
    case Dialect::TypedQuery::Refused: break;
    }
    return QStringLiteral("Az SQL parancs hibás.") + (engineText.isEmpty() ? QString() : u'\n' + engineText);
}

QString PrintSQLService::CheckSave(const QSqlDatabase &db, bool admin, bool modifying, const QVariant &sqlCommand,
                                   const QVariant &oldSqlCommand, const QVariant &sqlVisible,
                                   const QVariant &oldVisible)
{
    // The stored visibility decides, not the new one, so making a hidden row visible is itself a
    // refused change. Saves that leave both values alone pass.
    if (modifying && !admin && !IsVisible(oldVisible)
        && (sqlCommand != oldSqlCommand || sqlVisible.toBool() != oldVisible.toBool()))
        return HiddenChangeMessage;
    // An empty text may be stored, although CheckQueryText would not let it run.
    if (sqlCommand.isNull() || CountSqlStatements(sqlCommand.toString()) == 0)
        return QString();
    // A text the engine cannot run yet (a table still to come) may be stored; one that is not
    // a single query may not.
    switch (QueryTextKind(db, sqlCommand.toString())) {
    case Dialect::TypedQuery::Several: return MultiStatementMessage;
    case Dialect::TypedQuery::NotAQuery: return OnlyQueryMessage;
    default: return QString();
    }
}

bool PrintSQLService::SaveResult(Dataset &ds, const QString &fileName, ResultFile kind, QString *error,
                                 CodePageLoss *loss)
{
    // Reset first, so a failed save or a kind other than CSV does not leave an earlier count
    // behind.
    if (loss)
        *loss = CodePageLoss();
    if (!ds.isActive()) {
        if (error)
            *error = QStringLiteral("Nincs menthető eredmény.");
        return false;
    }
    // Must come before fetchedRowCount, which gives the CSV and spreadsheet writers their number
    // of rows.
    ds.fetchAll();
    QList<Field *> fields;
    for (Field *f : ds.fields())
        if (f->isVisible())
            fields << f;
    const int rows = ds.fetchedRowCount();
    switch (kind) {
    case ResultFile::Xml: return WriteRowsetXml(ds, fields, fileName, error);
    case ResultFile::Xlsx: return writeXlsx(fields, rows, fileName, error);
    case ResultFile::Csv: break;
    }
    return writeCsv(fields, rows, fileName, loss, error);
}
