/*
 * The dataset is read to its end and then written through a streaming XML writer in two passes
 * over the same field list: the schema with one AttributeType per field, then the rows. rowsetType
 * picks the type the schema declares and rowsetValue formats the values to suit it, so a change to
 * how a field kind is stored belongs in both. The output goes to a QSaveFile, so the target file
 * is replaced only by the final commit.
 */
#include "common/model/lists/RowsetXml.h"

#include "platform/core/Currency.h"
#include "platform/data/Dataset.h"

#include <QDate>
#include <QDateTime>
#include <QSaveFile>
#include <QXmlStreamWriter>

namespace {

// The rowset type of a field kind: data type and, where it has one, the database type.
QPair<QString, QString> rowsetType(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Integer: return {QStringLiteral("int"), QString()};
    case FieldKind::LargeInt: return {QStringLiteral("i8"), QString()};
    case FieldKind::Boolean: return {QStringLiteral("boolean"), QString()};
    case FieldKind::Float: return {QStringLiteral("float"), QString()};
    case FieldKind::Currency: return {QStringLiteral("number"), QStringLiteral("currency")};
    case FieldKind::Date: return {QStringLiteral("date"), QString()};
    case FieldKind::DateTime: return {QStringLiteral("dateTime"), QString()};
    case FieldKind::Time: return {QStringLiteral("time"), QString()};
    case FieldKind::Blob: return {QStringLiteral("bin.hex"), QString()};
    default: return {QStringLiteral("string"), QString()};
    }
}

// Expects a value that is not NULL: the caller filters those out, as a null variant would come out
// here as "False" or "0".
QString rowsetValue(const Field *f, const QVariant &v)
{
    switch (f->kind()) {
    case FieldKind::Boolean: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case FieldKind::Currency:
        if (v.metaType() == QMetaType::fromType<Currency>())
            return v.value<Currency>().toPlainString();
        // 17 significant digits are enough to read the same double back, at the price of longer
        // texts: 0.1 is written as 0.10000000000000001.
        return QString::number(v.toDouble(), 'g', 17);
    case FieldKind::Float: return QString::number(v.toDouble(), 'g', 17);
    case FieldKind::Date: return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case FieldKind::DateTime: return v.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    case FieldKind::Time: return v.toDateTime().time().toString(QStringLiteral("HH:mm:ss"));
    // Two hex digits per byte: the bytes 0A FF become "0aff".
    case FieldKind::Blob: return QString::fromLatin1(v.toByteArray().toHex());
    default: return v.toString();
    }
}

} // namespace

bool WriteRowsetXml(Dataset &ds, const QList<Field *> &fields, const QString &fileName, QString *error)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // Comes after the open, so an unwritable target costs no fetching, and before fetchedRowCount
    // below, which has to count all the rows.
    ds.fetchAll();
    QXmlStreamWriter x(&file);
    x.setAutoFormatting(true);
    x.writeStartElement(QStringLiteral("xml"));
    x.writeAttribute(QStringLiteral("xmlns:s"), QStringLiteral("uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882"));
    x.writeAttribute(QStringLiteral("xmlns:dt"), QStringLiteral("uuid:C2F41010-65B3-11d1-A29F-00AA00C14882"));
    x.writeAttribute(QStringLiteral("xmlns:rs"), QStringLiteral("urn:schemas-microsoft-com:rowset"));
    x.writeAttribute(QStringLiteral("xmlns:z"), QStringLiteral("#RowsetSchema"));
    x.writeStartElement(QStringLiteral("s:Schema"));
    x.writeAttribute(QStringLiteral("id"), QStringLiteral("RowsetSchema"));
    x.writeStartElement(QStringLiteral("s:ElementType"));
    x.writeAttribute(QStringLiteral("name"), QStringLiteral("row"));
    x.writeAttribute(QStringLiteral("content"), QStringLiteral("eltOnly"));
    int number = 0;
    for (const Field *f : fields) {
        const auto type = rowsetType(f->kind());
        x.writeStartElement(QStringLiteral("s:AttributeType"));
        x.writeAttribute(QStringLiteral("name"), f->fieldName());
        x.writeAttribute(QStringLiteral("rs:number"), QString::number(++number));
        x.writeAttribute(QStringLiteral("rs:nullable"), QStringLiteral("true"));
        // The attributes that follow, up to the next element, belong to this empty element. It
        // needs no end of its own, so the writeEndElement below closes s:AttributeType.
        x.writeEmptyElement(QStringLiteral("s:datatype"));
        x.writeAttribute(QStringLiteral("dt:type"), type.first);
        if (!type.second.isEmpty())
            x.writeAttribute(QStringLiteral("rs:dbtype"), type.second);
        // Memo and other kinds that also fall to "string" get no length, nor does a String field
        // declared without a size.
        if (f->kind() == FieldKind::String && f->size() > 0)
            x.writeAttribute(QStringLiteral("dt:maxLength"), QString::number(f->size()));
        x.writeEndElement();
    }
    x.writeEmptyElement(QStringLiteral("s:extends"));
    x.writeAttribute(QStringLiteral("type"), QStringLiteral("rs:rowbase"));
    x.writeEndElement(); // ElementType
    x.writeEndElement(); // Schema
    x.writeStartElement(QStringLiteral("rs:data"));
    const int rows = ds.fetchedRowCount();
    for (int row = 0; row < rows; ++row) {
        x.writeEmptyElement(QStringLiteral("z:row"));
        for (const Field *f : fields) {
            const QVariant v = f->valueAt(row);
            // A NULL is told by its missing attribute; a text that is empty but not NULL still
            // gets one, with an empty value.
            if (!v.isNull())
                x.writeAttribute(f->fieldName(), rowsetValue(f, v));
        }
    }
    x.writeEndElement();
    x.writeEndElement();
    x.writeEndDocument();
    // When the writer has failed, commit is not reached and QSaveFile drops its temporary file on
    // destruction.
    if (x.hasError() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}
