/*
 * Keeps field values and per-field flags in a section of a settings key and hands them back to
 * datasets. SetDefaultFields walks the fields of a dataset, asks SetRegistryField whether the flag
 * of each is on, and passes the value of those through RegistryFieldvalue, which chooses between
 * NULL, default and stored value. The conversion itself sits in writeByKind and readByKind, whose
 * cases must stay matched kind for kind. Nothing is cached here, so a value is found again only
 * under the section, dataset name and field name it was written with.
 */
#include "common/model/base/RegistryField.h"

#include "common/model/lib/CommFunc.h"
#include "platform/core/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace {

// The date a time of day is stored with.
const QDate TimeAnchor(1899, 12, 30);

// For owner "Lista" and field "Nev" this gives "Lista_set_Nev"; a changed pattern would orphan the
// flags users already have.
QString flagName(const QString &owner, const QString &fieldName)
{
    return owner + QStringLiteral("_set_") + fieldName;
}

QString valueName(const QString &datasetName, const QString &fieldName)
{
    return datasetName + QLatin1Char('_') + fieldName;
}

void writeByKind(SettingsKey &ri, const QString &section, const QString &name, FieldKind kind, const QVariant &value)
{
    switch (kind) {
    case FieldKind::String:
    case FieldKind::Memo:
    case FieldKind::Guid:
    case FieldKind::Unknown: ri.writeString(section, name, value.toString()); break;
    case FieldKind::Integer: ri.writeInteger(section, name, value.toInt()); break;
    // Kept as text because the integer case above goes through toInt(), which cannot hold 64 bits.
    case FieldKind::LargeInt: ri.writeString(section, name, QString::number(value.toLongLong())); break;
    case FieldKind::Boolean: ri.writeBool(section, name, value.toBool()); break;
    case FieldKind::Float: ri.writeFloat(section, name, value.toDouble()); break;
    case FieldKind::Currency: {
        // A variant that already holds a Currency is used as it is; only other types take the
        // detour through a double.
        const Currency c = value.metaType() == QMetaType::fromType<Currency>() ? value.value<Currency>()
                                                                               : Currency::fromDouble(value.toDouble());
        ri.writeString(section, name, c.toPlainString(4, QLatin1Char('.')));
        break;
    }
    case FieldKind::Date: ri.writeDate(section, name, value.toDate()); break;
    case FieldKind::DateTime: ri.writeDateTime(section, name, value.toDateTime()); break;
    // Only the time matters: readByKind drops the date part again, so the anchor day never reaches
    // a field.
    case FieldKind::Time: ri.writeDateTime(section, name, QDateTime(TimeAnchor, value.toTime())); break;
    // Nothing is stored for a blob, though RegistryFieldvalue still writes its NULL flag; reading
    // then falls through to vDefault.
    case FieldKind::Blob: break;
    }
}

QVariant readByKind(const SettingsKey &ri, const QString &section, const QString &name, FieldKind kind,
                    const QVariant &vDefault)
{
    switch (kind) {
    case FieldKind::String:
    case FieldKind::Memo:
    case FieldKind::Guid:
    case FieldKind::Unknown: return ri.readString(section, name, vDefault.isNull() ? QString() : vDefault.toString());
    case FieldKind::Integer: return ri.readInteger(section, name, vDefault.toInt());
    case FieldKind::LargeInt: {
        bool ok = false;
        // Missing or non-numeric text leaves ok false and gives the default, which is 0 when
        // vDefault is empty.
        const qlonglong v = ri.readString(section, name).trimmed().toLongLong(&ok);
        return ok ? v : vDefault.toLongLong();
    }
    case FieldKind::Boolean: return ri.readBool(section, name, vDefault.toBool());
    case FieldKind::Float: return ri.readFloat(section, name, vDefault.toDouble());
    case FieldKind::Currency: {
        const auto c = Currency::parse(ri.readString(section, name).trimmed());
        if (c)
            return QVariant::fromValue(*c);
        if (vDefault.metaType() == QMetaType::fromType<Currency>())
            return vDefault;
        return QVariant::fromValue(Currency::fromDouble(vDefault.toDouble()));
    }
    // For the three date and time kinds vDefault is ignored: the fallback is the current moment.
    case FieldKind::Date: return ri.readDate(section, name, QDate::currentDate());
    case FieldKind::DateTime: return ri.readDateTime(section, name, QDateTime::currentDateTime());
    case FieldKind::Time: {
        const QDateTime dt = ri.readDateTime(section, name);
        return dt.isValid() ? dt.time() : QTime::currentTime();
    }
    case FieldKind::Blob: break;
    }
    return vDefault;
}

} // namespace

bool SetRegistryField(SettingsKey &riName, const QString &szRegSectionName, const QString &Dataset_name, bool bRead,
                      bool fvalue, const QString &szFieldName)
{
    // When reading, fvalue is the default; when writing, it is the value stored, and the false
    // returned says nothing about it.
    const QString name = flagName(Dataset_name, szFieldName);
    if (bRead)
        return riName.readBool(szRegSectionName, name, fvalue);
    riName.writeBool(szRegSectionName, name, fvalue);
    return false;
}

bool SetRegistryField(SettingsKey &riName, const QString &szRegSectionName, const QString &Dataset_name, bool bRead,
                      bool fvalue, const Field *fdField)
{
    // Without a field there is no name to build, so reading gives the default and writing does
    // nothing.
    if (!fdField)
        return bRead ? fvalue : false;
    return SetRegistryField(riName, szRegSectionName, Dataset_name, bRead, fvalue, fdField->fieldName());
}

QVariant RegistryFieldvalue(SettingsKey &riName, const QString &szRegSectionName, const QString &Dataset_name,
                            QVariant &value, bool bRead, const QVariant &vDefault, const Field *field)
{
    if (!field)
        return value;
    const QString name = valueName(Dataset_name, field->fieldName());
    const QString nullName = name + QStringLiteral("Null");
    if (!bRead) {
        const bool isNull = VarIsNull(value);
        // The old value is removed so that it cannot outlive the NULL; the flag written below then
        // tells "saved as NULL" from "never saved".
        if (isNull)
            riName.deleteValue(szRegSectionName, name);
        else
            writeByKind(riName, szRegSectionName, name, field->kind(), value);
        riName.writeBool(szRegSectionName, nullName, isNull);
        return value;
    }
    // The flag decides whether anything was saved, not the value, because a saved NULL leaves no
    // value to find.
    if (!riName.valueExists(szRegSectionName, nullName)) {
        value = vDefault;
        return value;
    }
    if (riName.readBool(szRegSectionName, nullName, false)) {
        value = QVariant();
        return value;
    }
    value = readByKind(riName, szRegSectionName, name, field->kind(), vDefault);
    return value;
}

void SetDefaultFields(SettingsKey &riName, const QString &szRegSectionName, Dataset *DataSet, bool bRead)
{
    if (!DataSet || !DataSet->isEditing())
        return;
    const QString datasetName = DataSet->objectName();
    for (Field *field : DataSet->fields()) {
        // The flag is read in both directions, hence the fixed true; the caller's bRead governs
        // only the value.
        if (!SetRegistryField(riName, szRegSectionName, datasetName, true, false, field))
            continue;
        if (bRead) {
            // Read-only and lookup fields take no value; a remembered value is no reason to
            // refuse a new record.
            if (field->isReadOnly() || field->isLookup() || field->isCalculated())
                continue;
            QVariant value;
            RegistryFieldvalue(riName, szRegSectionName, datasetName, value, true, QVariant(), field);
            // The default passed is empty, so a value never saved and one saved as NULL both end
            // here, and the field keeps what it has.
            if (VarIsNull(value))
                continue;
            try {
                field->setValue(value);
            } catch (const DatasetError &) {
                // A stored value the field cannot take (edited by hand) is left out.
            }
        } else {
            // The test for read-only, lookup and calculated fields applies to reading only; with
            // the flag on, their values are remembered too.
            QVariant value = field->value();
            RegistryFieldvalue(riName, szRegSectionName, datasetName, value, false, QVariant(), field);
        }
    }
}
