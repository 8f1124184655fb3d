#pragma once
// TSQLExported writes the records of a dataset into a text file as SQL statements, one per
// record (INSERT, UPDATE, or lines of a free format text such as a procedure call), in code
// page 1250 with CR LF lines.

#include "platform/data/Dataset.h"
#include "platform/files/CodePage.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

enum TSQLExportedFormat { efValue, efNameValue, efInsert, efUpdate };

class TSQLExported : public QObject {
    Q_OBJECT
public:
    using TSQLExportProgress = std::function<void(QObject *Sender, int nPosition)>;

    explicit TSQLExported(QObject *owner = nullptr);

    Dataset *DataSet() const { return m_dataSet; }
    // Fills Fields and Wherefields with every field name; an updatable list gives its table.
    void SetDataSet(Dataset *dataSet);
    QString DateSetTableName;
    TSQLExportedFormat ExportFormat() const { return m_format; }
    // Another form brings its default format text.
    void SetExportFormat(TSQLExportedFormat format);
    QString FileName;
    QStringList Fields;
    QString FormatText;
    bool HasAutoInc = false;
    bool WriteGo = true;
    QStringList Wherefields;
    QString Whereandor;
    TSQLExportProgress OnProgress;
    // Replaces DateSetTableName in the script when not empty.
    void SetTableName(const QString &tableName) { m_TableName = tableName; }
    QString TableName() const { return m_TableName; }

    // Writes the script: a new file, or appended to an existing one when bNewFile is false.
    // A format text that does not fit the form's arguments raises EConvertError; the file
    // keeps the statements written so far. The dataset's position is kept. Characters code
    // page 1250 lacks are written as "?" and counted in Loss (the row is the file's line).
    void SaveToSQLFile(bool bNewFile);
    CodePageLoss Loss;

    static QString DefaultFormatText(TSQLExportedFormat format);
    // The literal of the field's current value ("NULL" for NULL).
    static QString FieldLiteral(const Field *field);

private:
    Dataset *m_dataSet = nullptr;
    TSQLExportedFormat m_format = efInsert;
    QString m_TableName;
};

// Delphi-style formatting of "%s" (and "%%") with the arguments in order; a placeholder
// without an argument or of another kind raises EConvertError.
QString FormatSQLText(const QString &format, const QStringList &args);
