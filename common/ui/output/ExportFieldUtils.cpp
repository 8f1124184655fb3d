/*
 * Turns field values into the texts and lookup results that the export routines write, and builds
 * an XML document from a whole dataset. FieldLookupResult does the search in the lookup dataset,
 * and GetFieldLookupvaluestring wraps it with a fallback to the field's own text. Both work on the
 * current record of the field's dataset, so the caller has to position it first.
 */
#include "common/ui/output/ExportFieldUtils.h"

#include "common/model/base/ErrorLog.h"
#include "common/ui/base/Progress.h"
#include "common/model/lib/XmlNevek.h"
#include "platform/data/DatasetUtils.h"

#include <QPointer>

bool FieldHasLookup(const Field *field)
{
    return field && field->lookupDataset() != nullptr;
}

QVariant FieldLookupResult(const Field *field, bool *found)
{
    *found = false;
    Dataset *lookup = field->lookupDataset();
    if (!lookup)
        return {};
    // A closed lookup dataset is opened at its first use and left open, so the following records
    // don't open it again.
    if (!lookup->isActive())
        lookup->open();
    const QStringList keys = field->keyFields().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QVariant values;
    // One key field is searched by its plain value, several by a list in the order of keyFields:
    // "A;B" gives the values of A and B, which must match the order of the lookup key fields.
    if (keys.size() == 1) {
        values = field->dataset()->fieldByName(keys.first().trimmed())->value();
    } else {
        QVariantList list;
        for (const QString &k : keys)
            list << field->dataset()->fieldByName(k.trimmed())->value();
        values = list;
    }
    const int row = lookup->findRow(field->lookupKeyFields(), values, Dataset::CaseInsensitive | Dataset::PartialKey);
    if (row < 0)
        return {};
    *found = true;
    return lookup->fieldByName(field->lookupResultField())->valueAt(row);
}

QString GetFieldLookupvaluestring(const Field *field, const QString &nullText)
{
    if (field->isNull())
        return nullText;
    QString text = field->asString();
    if (FieldHasLookup(field) && FindFieldtag(field, 32, false)) {
        try {
            bool found = false;
            const QVariant v = FieldLookupResult(field, &found);
            // A record that is found but holds NULL gives an empty text, not nullText and not the
            // field's own text.
            if (found)
                text = v.isNull() ? QString() : v.toString();
        } catch (const DatasetError &e) {
            AppendErrorLog(QStringLiteral("Dátum: %1, Hiba: %2")
                               .arg(ErrorLogDateTime(), QStringLiteral("\"%1\"").arg(e.message())));
        }
    }
    return text;
}

QString XmlValueText(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    // Four decimals are written and the zeros at the end cut: "12.5000" becomes "12.5" and
    // "100.0000" becomes "100". The zeros of the whole part survive because the cutting stops at
    // the point.
    if (v.metaType() == QMetaType::fromType<Currency>()) {
        QString s = v.value<Currency>().toPlainString(4);
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
        return s;
    }
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Double:
    // Fifteen significant digits hide the binary rounding of a double, so 0.1 is written as "0.1".
    case QMetaType::Float: return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    case QMetaType::QTime: return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    default: return v.toString();
    }
}

void DataSetToDOMroot(QObject *owner, const QString &RootName, XmlDocument &XMLDoc, Dataset &DataSet)
{
    const bool wasActive = DataSet.isActive();
    if (!wasActive)
        DataSet.open();
    const int bookmark = DataSet.recNo();
    DataSet.disableControls();
    const int count = DataSet.recordCount();
    const int step = std::max(1, count / 100);
    QPointer<TfrmProgress> progress = ShowProgressFrm(owner, QStringLiteral("XML Fájl készül ..."),
                                                      count < 100 ? count : 100, 0);
    XMLDoc.root = XmlElement{ConvertFieldNameToXML(ConvertFieldToXML(RootName)), QString(), {}};
    XMLDoc.quoteEntities = true;
    QList<QString> names;
    // The element names are converted once, before the walk, and picked by field index for each
    // record.
    for (const Field *f : DataSet.fields())
        names << XmlWriter::elementName(ConvertFieldNameToXML(ConvertFieldToXML(f->fieldName())));
    try {
        int n = 0;
        for (DataSet.first(); !DataSet.eof(); DataSet.next()) {
            for (int i = 0; i < DataSet.fieldCount(); ++i) {
                const Field *f = DataSet.field(i);
                XMLDoc.root.addChild(names.at(i), f->isNull() ? QString() : ConvertFieldToXMLText(f->asString()));
            }
            if (++n % step == 0 && progress)
                progress->SetPosition(count < 100 ? n : n / step);
        }
    } catch (...) {
        if (progress)
            progress->close();
        DataSet.enableControls();
        throw;
    }
    if (progress)
        progress->close();
    // The position is restored before the controls are enabled, so they come back on the old
    // record.
    if (bookmark >= 0)
        DataSet.moveTo(bookmark);
    DataSet.enableControls();
    if (!wasActive)
        DataSet.close();
}
