/*
 * Two tables drive this code: the kinds, from which codes, texts and colours are looked up, and
 * the script columns, which steer both the copying of the rows and the statements written for
 * them. DeclareFields creates the fields that WriteRefreshScript later finds by name, so a name
 * added to ScriptColumns must be declared there too. Apart from lists built once on first use and
 * never changed, nothing is kept between calls. Failures are raised as exceptions, not returned.
 */
#include "common/model/lists/SearchFieldsBrowseService.h"

#include "common/model/lib/CommFunc.h"
#include "common/model/output/SqlScript.h"
#include "platform/data/SqlRun.h"
#include "platform/files/CodePage.h"

#include <QFile>

namespace SearchFieldsBrowse {

namespace {

struct Kind {
    const char *code;
    const char *text;
    bool red;
};
// The order here is the order KindCodes hands out. A kind added here reaches the codes, the texts
// and the colours together. The texts are read as UTF-8, the codes as Latin-1.
const Kind Kinds[] = {
    {"B", "Boolean", false},
    {"C", "Char", false},
    {"D", "Date", false},
    {"I", "Integer", false},
    {"L", "Lookup", false},
    {"S", "String", false},
    {"T", "DateTime", false},
    {"N", "Integer intervallum", true},
    {"X", "*** Ismeretlen ***", true},
};

// The match is exact and case-sensitive, so "b" or an empty code gives null. The pointer leads
// into the constant table and stays valid.
const Kind *kindOf(const QString &code)
{
    for (const Kind &k : Kinds)
        if (code == QLatin1String(k.code))
            return &k;
    return nullptr;
}

// Makes a text fit to stand between single quotes by doubling each quote in it: a'b becomes a''b.
// The enclosing quotes are left to the caller.
QString sqlText(const QString &text)
{
    QString t = text;
    t.replace(QLatin1Char('\''), QLatin1String("''"));
    return t;
}

} // namespace

// One entry per line of the statement. With :all 0 the class comparison alone decides.
QStringList ListSql()
{
    return {QStringLiteral("select * from BaseSearchFields"),
            QStringLiteral("where ((FormClass= :FormClass) or (1= :all))")};
}

void DeclareFields(Dataset &ds)
{
    // The grid's columns first, in its order.
    ds.addField(QStringLiteral("Id"), FieldKind::Integer).setReadOnly(true).setAutoIncrement(true).setVisible(false);
    ds.addField(QStringLiteral("FormClass"), FieldKind::String, 100)
        .setDisplayLabel(QStringLiteral("Form"))
        .setOrigin(QStringLiteral("FormClass"))
        .setRequired(true);
    ds.addField(QStringLiteral("DisplayLabel"), FieldKind::String, 100)
        .setDisplayLabel(QStringLiteral("Felirat"))
        .setOrigin(QStringLiteral("DisplayLabel"));
    ds.addField(QStringLiteral("TableName"), FieldKind::String, 100)
        .setDisplayLabel(QStringLiteral("Tábla"))
        .setOrigin(QStringLiteral("TableName"))
        .setRequired(true);
    ds.addField(QStringLiteral("FieldName"), FieldKind::String, 100)
        .setDisplayLabel(QStringLiteral("Mező"))
        .setOrigin(QStringLiteral("FieldName"))
        .setRequired(true);
    Field &kind = ds.addField(QStringLiteral("FieldType"), FieldKind::String, 1);
    kind.setDisplayLabel(QStringLiteral("Típus")).setOrigin(QStringLiteral("FieldType"));
    // The text is built from the value each time: "S" shows as "String", a code without a kind as
    // itself, and NULL as nothing, without a lookup.
    kind.setOnGetText([](const Field &, const QVariant &v) { return v.isNull() ? QString() : KindText(v.toString()); });
    ds.addField(QStringLiteral("Kategoria"), FieldKind::String, 100)
        .setDisplayLabel(QStringLiteral("Kategória"))
        .setOrigin(QStringLiteral("Kategoria"));
    ds.addField(QStringLiteral("Sorrend"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Sorrend"))
        .setOrigin(QStringLiteral("Sorrend"));
    ds.addField(QStringLiteral("Aktiv"), FieldKind::Boolean)
        .setDisplayLabel(QStringLiteral("Aktív"))
        .setOrigin(QStringLiteral("Aktiv"));
    ds.addField(QStringLiteral("LookupSelect"), FieldKind::String, 500)
        .setDisplayLabel(QStringLiteral("LookupSelect"))
        .setOrigin(QStringLiteral("LookupSelect"))
        .setVisible(false);
    ds.addField(QStringLiteral("Prefix"), FieldKind::String, 100)
        .setDisplayLabel(QStringLiteral("Prefix"))
        .setOrigin(QStringLiteral("Prefix"))
        .setVisible(false);
    ds.addField(QStringLiteral("FieldSize"), FieldKind::Integer)
        .setDisplayLabel(QStringLiteral("Méret"))
        .setOrigin(QStringLiteral("FieldSize"))
        .setVisible(false);
    ds.addField(QStringLiteral("SubSelect"), FieldKind::Memo)
        .setDisplayLabel(QStringLiteral("SubSelect"))
        .setOrigin(QStringLiteral("SubSelect"))
        .setVisible(false);
    ds.addField(QStringLiteral("DetailCondition"), FieldKind::Boolean)
        .setDisplayLabel(QStringLiteral("Detail feltétel"))
        .setOrigin(QStringLiteral("DetailCondition"))
        .setVisible(false);
}

// The order matters beyond looks: the script's exec statement passes the values by position,
// without names, so two names swapped here would put their values into each other's parameters.
const QStringList &ScriptColumns()
{
    static const QStringList columns = {
        QStringLiteral("FormClass"), QStringLiteral("FieldName"),    QStringLiteral("TableName"),
        QStringLiteral("FieldType"), QStringLiteral("DisplayLabel"), QStringLiteral("LookupSelect"),
        QStringLiteral("Prefix"),    QStringLiteral("FieldSize"),    QStringLiteral("Sorrend"),
        QStringLiteral("Kategoria"), QStringLiteral("SubSelect"),    QStringLiteral("DetailCondition"),
        QStringLiteral("Aktiv")};
    return columns;
}

const QStringList &KindCodes()
{
    static const QStringList codes = [] {
        QStringList out;
        for (const Kind &k : Kinds)
            out << QString::fromLatin1(k.code);
        return out;
    }();
    return codes;
}

QString KindText(const QString &code)
{
    const Kind *k = kindOf(code);
    return k ? QString::fromUtf8(k->text) : code;
}

// The missing kind is tested first, as there is no flag to read then; an empty code finds no kind
// and counts as red too.
bool IsRedKind(const QString &code)
{
    const Kind *k = kindOf(code);
    return !k || k->red;
}

// A list of its own, not derived from the kinds: "T", "N" and "X" are kinds but are not offered
// here.
const QStringList &FixedCategories()
{
    static const QStringList categories = {QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                                           QStringLiteral("I"), QStringLiteral("L"), QStringLiteral("S")};
    return categories;
}

QStringList DistinctValues(const QSqlDatabase &db, const QString &column)
{
    static const QStringList allowed = {QStringLiteral("FormClass"), QStringLiteral("TableName"),
                                        QStringLiteral("Prefix"), QStringLiteral("Kategoria")};
    // A column name cannot be bound as a parameter and goes into the statement's text, so only the
    // names listed above get that far. The comparison is case-sensitive.
    if (!allowed.contains(column))
        throw DatasetError(QStringLiteral("Ismeretlen oszlop: %1").arg(column));
    // The one argument replaces all three %1 marks; "order by 1" sorts by the first selected
    // column.
    QSqlQuery q = runStatement(db,
                               QStringLiteral("select distinct %1 from BaseSearchFields where (%1<>'') and (%1 is not "
                                              "null) order by 1")
                                   .arg(column));
    QStringList values;
    while (q.next())
        values << q.value(0).toString();
    return values;
}

// Works in three steps: the rows are copied to a dataset in memory, the exporter writes their
// statements to the file, and the file is then rewritten with the deletes in front. With an empty
// filter and rows of the classes B, A, A the script holds the deletes for A and B, then three exec
// statements.
void WriteRefreshScript(Dataset &ds, const QString &fileName, const QString &formClass)
{
    // The rows in the table's column order, whatever order the list shows its fields in.
    Dataset rows;
    for (const QString &name : ScriptColumns()) {
        // Kind and size are taken over from the source field, so the copy holds the values under
        // the same types.
        const Field *source = ds.fieldByName(name);
        rows.addField(name, source->kind(), source->size());
    }
    rows.createDataSet();
    // Taken once and used for the copying and for gathering the classes, so both cover the same
    // rows.
    const int count = ds.recordCount();
    for (int r = 0; r < count; ++r) {
        rows.append();
        for (const QString &name : ScriptColumns())
            rows.fieldByName(name)->setValue(ds.fieldByName(name)->valueAt(r));
        rows.post();
    }

    TSQLExported writer;
    writer.SetDataSet(&rows);
    writer.SetExportFormat(efValue);
    writer.FormatText = QStringLiteral("exec insert__BaseSearchFields %s");
    writer.Fields = ScriptColumns();
    // Id, the one auto-increment field, is not among the script columns.
    writer.HasAutoInc = false;
    writer.WriteGo = true;
    writer.FileName = fileName;
    writer.SaveToSQLFile(true);

    // The deletes go before the statements: the filter's class, or every class listed.
    QStringList classes;
    // The filter's class is deleted even when the list has no rows, so such a script just empties
    // the class in the other database.
    if (!formClass.isEmpty()) {
        classes << formClass;
    } else {
        const Field *f = ds.fieldByName(QStringLiteral("FormClass"));
        for (int r = 0; r < count; ++r) {
            const QString c = f->valueAt(r).toString();
            if (!classes.contains(c))
                classes << c;
        }
        // Sorted so that the deletes do not depend on the order the rows are listed in.
        classes.sort();
    }
    QString head;
    for (const QString &c : std::as_const(classes))
        head += QStringLiteral("Delete BaseSearchFields Where (lower(FormClass) LIKE lower('%1'))\r\nGO\r\n")
                    .arg(sqlText(c));

    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EConvertError(QStringLiteral("A(z) \"%1\" fájl nem olvasható: %2").arg(fileName, file.errorString()));
    // The statements must be in memory before the file is opened again, as Truncate empties it.
    const QByteArray statements = file.readAll();
    file.close();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EConvertError(QStringLiteral("A(z) \"%1\" fájl nem írható: %2").arg(fileName, file.errorString()));
    // Only the head is encoded here. The statements are joined on as the bytes the exporter wrote,
    // so they are not converted a second time.
    const QByteArray bytes = encodeCodePage(head, CodePage::CP1250) + statements;
    // A short write counts as a failure too.
    if (file.write(bytes) != bytes.size())
        throw EConvertError(QStringLiteral("A(z) \"%1\" fájl nem írható: %2").arg(fileName, file.errorString()));
}

} // namespace SearchFieldsBrowse
