#pragma once
// Readers that stream a file as a table: a row of column names, then one row of values
// at a time, so a file of any length is read without holding its rows.
//
//   std::unique_ptr<TableReader> r = openSpreadsheetReader(path, &error);
//   QVariantList row;
//   while (r->next(row)) { ... }
//   if (r->failed()) { ... r->errorString() ... }

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <memory>

class TableReader {
public:
    virtual ~TableReader() = default;

    // The columns, in file order (open succeeded).
    virtual QStringList columnNames() const = 0;
    // The number of data rows (the header not counted). May read the file once.
    virtual qint64 rowCount() = 0;
    // The next data row, one value per column (NULL for an empty cell); false at the end
    // or on an error (failed() tells which).
    virtual bool next(QVariantList &row) = 0;
    // Back to the first data row.
    virtual bool rewind() = 0;

    bool failed() const { return !m_error.isEmpty(); }
    QString errorString() const { return m_error; }

protected:
    void setError(const QString &error) { m_error = error; }
    void clearError() { m_error.clear(); }

private:
    QString m_error;
};

// The first worksheet of a spreadsheet file: xlsx (a zip package) or the older binary
// .xls, told apart by the file's first bytes, not by its name. nullptr with the reason in
// error when the file cannot be opened as either.
std::unique_ptr<TableReader> openSpreadsheetReader(const QString &fileName, QString *error);

// A value as text for logs and text fields: dates "yyyy.MM.dd", date-times
// "yyyy.MM.dd hh:mm:ss", booleans "True"/"False", numbers with a decimal comma (whole
// numbers without decimals); NULL is "".
QString tableValueText(const QVariant &value);
