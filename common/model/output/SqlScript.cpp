/*
 * Writes one SQL statement per record of a dataset into a text file. SetDataSet and
 * SetExportFormat prepare the field lists, the table name and the format text, which the caller
 * may then change. SaveToSQLFile walks the records, turns values into literals with FieldLiteral,
 * puts them into the format text with FormatSQLText and appends the encoded bytes. A running line
 * count ties lost characters to their place in the file.
 */
#include "common/model/output/SqlScript.h"

#include "common/model/base/DBCommFunc.h"
#include "common/model/lib/CommFunc.h"
#include "common/model/output/ExportWalk.h"
#include "platform/data/DatasetUtils.h"
#include "platform/files/CodePage.h"

#include <QFile>

namespace {

// Letter case is ignored, so a list entry "id" selects the field "ID".
bool containsName(const QStringList &names, const QString &name)
{
    for (const QString &n : names)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Quotes inside the text are doubled: O'Neil becomes 'O''Neil'.
QString quotedText(const QString &text)
{
    QString t = text;
    t.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

// The closing CR LF is added before encoding; replaced receives the number of characters the code
// page lacks.
QByteArray scriptLine(const QString &text, int *replaced)
{
    return encodeCodePage(text + QLatin1String("\r\n"), CodePage::CP1250, replaced);
}

// The lines of an existing file, for a script appended to it.
int lineCount(QFile &file)
{
    int lines = 0;
    file.seek(0);
    while (!file.atEnd())
        lines += int(file.read(1 << 16).count('\n'));
    return lines;
}

} // namespace

// Scans the format once from left to right. Inserted arguments are not scanned again, so a "%"
// inside a value stays as it is. Arguments left over at the end are ignored.
QString FormatSQLText(const QString &format, const QStringList &args)
{
    QString out;
    int next = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c != QLatin1Char('%')) {
            out += c;
            continue;
        }
        // Tested before the placeholder: "100%% %s" with the argument "a" gives "100% a".
        if (i + 1 < format.size() && format.at(i + 1) == QLatin1Char('%')) {
            out += QLatin1Char('%');
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format.at(i + 1).toLower() == QLatin1Char('s') && next < args.size()) {
            out += args.at(next++);
            ++i;
            continue;
        }
        // Reached by a "%" at the very end, by an unknown letter after it, and by a "%s" for which
        // no argument is left.
        throw EConvertError(
            QStringLiteral("A(z) '%1' formátum érvénytelen, vagy nem illik az argumentumokhoz.").arg(format));
    }
    return out;
}

TSQLExported::TSQLExported(QObject *owner)
    : QObject(owner),
      FormatText(DefaultFormatText(efInsert))
{
}

// The number of "%s" in each text equals the number of arguments SaveToSQLFile passes for that
// form: one, two, three and three.
QString TSQLExported::DefaultFormatText(TSQLExportedFormat format)
{
    switch (format) {
    case efValue: return QStringLiteral("%s");
    case efNameValue: return QStringLiteral("%s %s");
    case efInsert: return QStringLiteral("INSERT INTO %s (%s)\r\nVALUES(%s)");
    case efUpdate: return QStringLiteral("UPDATE %s SET %s WHERE %s");
    }
    return QString();
}

// Setting the form already in use returns early and keeps a FormatText changed by the caller. A
// real change overwrites it, so a custom text has to be set after the form.
void TSQLExported::SetExportFormat(TSQLExportedFormat format)
{
    if (format == m_format)
        return;
    m_format = format;
    FormatText = DefaultFormatText(format);
}

// Only the pointer is kept, so the dataset must outlive its use here. Null leaves the earlier
// field lists and table name in place, and so does a dataset without fields or without an update
// table for the part it lacks.
void TSQLExported::SetDataSet(Dataset *dataSet)
{
    m_dataSet = dataSet;
    if (!dataSet)
        return;
    if (dataSet->fieldCount() > 0) {
        Fields.clear();
        Wherefields.clear();
        for (const Field *f : dataSet->fields()) {
            Fields << f->fieldName();
            Wherefields << f->fieldName();
        }
    }
    if (!dataSet->updateTable().isEmpty())
        DateSetTableName = dataSet->updateTable();
}

QString TSQLExported::FieldLiteral(const Field *f)
{
    // Tested before the kind, so an empty value of any kind becomes NULL and not an empty text or
    // a zero.
    if (f->isNull())
        return QStringLiteral("NULL");
    switch (f->kind()) {
    case FieldKind::String:
    case FieldKind::Memo:
    case FieldKind::Guid:
    case FieldKind::Unknown: return quotedText(f->value().toString());
    case FieldKind::Integer:
    case FieldKind::LargeInt: return QString::number(f->asLargeInt());
    case FieldKind::Boolean: return f->asBoolean() ? QStringLiteral("1") : QStringLiteral("0");
    case FieldKind::Float:
    // A decimal comma would read as a separator between two values in the statement, so 12,5 is
    // written as 12.5.
    case FieldKind::Currency: return f->asString().replace(QLatin1Char(','), QLatin1Char('.'));
    case FieldKind::Date:
    case FieldKind::DateTime:
    // All three kinds share one pattern, so a date carries a time part and a time carries a date
    // part.
    case FieldKind::Time: return quotedText(f->asDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    case FieldKind::Blob:
        // Bytes 0A and FF become X'0AFF'.
        return QStringLiteral("X'") + QString::fromLatin1(f->value().toByteArray().toHex().toUpper())
            + QLatin1Char('\'');
    }
    return QStringLiteral("NULL");
}

void TSQLExported::SaveToSQLFile(bool bNewFile)
{
    if (!m_dataSet)
        return;
    Dataset &original = *m_dataSet;
    if (!original.isActive())
        original.open();
    const int bookmark = original.recNo();
    original.disableControls();
    // Back to the record the list stood on; a failure is logged, and shown unless the export
    // itself failed (its own error reaches the caller).
    const auto restore = [&](bool exportFailed) {
        // This also runs while an export error is being handled; an exception leaving it would
        // take that error's place.
        try {
            if (bookmark >= 0 && original.isActive() && original.recNo() != bookmark)
                original.moveTo(bookmark);
        } catch (const DatasetError &e) {
            ReportDatabaseError(e.message(), !exportFailed);
        }
        original.enableControls();
    };
    try {
        ExportWalk walk(original);
        Dataset &ds = walk.source();
        // Data fields named in Fields, dataset order; identity columns only with HasAutoInc.
        QList<const Field *> columns;
        // The field pointers stay the same during the walk and give the values of whichever record
        // the walk stands on. Names and pointers are collected together, so the column list and
        // the value list have the same order.
        QStringList columnNames;
        for (const Field *f : ds.fields()) {
            if (!f->isDataField() || !containsName(Fields, f->fieldName()))
                continue;
            if (f->isAutoIncrement() && !HasAutoInc)
                continue;
            columns << f;
            columnNames << f->fieldName();
        }
        const QString columnList = columnNames.join(QLatin1Char(','));
        // The default name is stored in the property, so the caller can read afterwards where the
        // script went.
        if (FileName.isEmpty())
            FileName = QStringLiteral("Sqlexport.sql");
        const QString table = m_TableName.isEmpty() ? DateSetTableName : m_TableName;
        QFile file(FileName);
        const bool create = bNewFile || !file.exists();
        // Appending opens the file for reading too, because lineCount has to read what is already
        // there.
        if (!file.open(create ? (QIODevice::WriteOnly | QIODevice::Truncate)
                              : (QIODevice::ReadWrite | QIODevice::Append)))
            throw EConvertError(QStringLiteral("A(z) \"%1\" fájl nem írható: %2").arg(FileName, file.errorString()));
        // Losses are counted anew for each run.
        Loss = CodePageLoss();
        int lines = create ? 0 : lineCount(file);
        const QString joiner = QLatin1Char(' ') + Whereandor.trimmed() + QLatin1Char(' ');
        int record = 0;
        for (bool more = walk.first(); more; more = walk.next()) {
            QString line;
            if (m_format == efUpdate) {
                QStringList assignments;
                QString condition;
                for (const Field *f : ds.fields()) {
                    if (!f->isDataField())
                        continue;
                    const QString pair = f->fieldName() + QLatin1Char('=') + FieldLiteral(f);
                    // An identity column is left out of SET unless HasAutoInc is on. It may still
                    // stand in the WHERE part below, where it picks out the record.
                    if (containsName(Fields, f->fieldName()) && (HasAutoInc || !f->isAutoIncrement()))
                        assignments << pair;
                    if (containsName(Wherefields, f->fieldName())) {
                        if (!condition.isEmpty())
                            condition += joiner;
                        condition += pair;
                    }
                }
                line = FormatSQLText(FormatText, {table, assignments.join(QLatin1Char(',')), condition});
            } else {
                QStringList values;
                for (const Field *f : std::as_const(columns))
                    values << FieldLiteral(f);
                const QString valueList = values.join(QLatin1Char(','));
                // The arguments must fit the form: values only, columns and values, or table,
                // columns and values.
                switch (m_format) {
                case efValue: line = FormatSQLText(FormatText, {valueList}); break;
                case efNameValue: line = FormatSQLText(FormatText, {columnList, valueList}); break;
                default: line = FormatSQLText(FormatText, {table, columnList, valueList}); break;
                }
            }
            int replaced = 0;
            QByteArray bytes = scriptLine(line, &replaced);
            // Losses are noted at the first line of the statement, counted from 1, even when the
            // lost character stands further down.
            Loss.note(replaced, lines + 1);
            if (WriteGo)
                bytes += "GO\r\n";
            bytes += "\r\n";
            lines += int(bytes.count('\n'));
            if (file.write(bytes) != bytes.size())
                throw EConvertError(
                    QStringLiteral("A(z) \"%1\" fájl nem írható: %2").arg(FileName, file.errorString()));
            // Raised before the callback, so progress starts at 1.
            ++record;
            if (OnProgress)
                OnProgress(this, record);
        }
        file.close();
    } catch (...) {
        restore(true);
        throw;
    }
    restore(false);
}

