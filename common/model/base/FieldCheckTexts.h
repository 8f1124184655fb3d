#pragma once
// The messages of the field checks, for whoever checks values without their fields (an edit
// session): the same texts the checks of DBCommFunc show, and the same reading of values.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

class Dataset;

// A record's field as its window shows it, for the checks an edit session makes of the record:
// name, caption, value, the text shown and whether the field is required as it stands.
struct RecordField {
    QString name;
    QString label;
    QVariant value;
    QString text;
    bool required = false;
};
// The fields of the dataset's current record, in field order.
QList<RecordField> RecordFields(const Dataset &ds);
// The first required field left empty, in field order (the base's required-field check);
// null when none.
const RecordField *FirstEmptyRequired(const QList<RecordField> &fields);

// A required field of this label left empty.
QString EmptyFieldText(const QString &label);
// Of fields of these labels, filled were filled (more than one, or none) where exactly one
// must be.
QString FillJustOneFieldText(const QStringList &labels, int filled);
// Of fields of these labels, some but not all were filled.
QString FillAllOrNullText(const QStringList &labels);
// A field's value below minValue.
QString ValidMinText(const QString &label, const QVariant &minValue);
// A field's value below the value of the field labelled minLabel, shown as minText.
QString ValidMinFieldText(const QString &label, const QString &minLabel, const QString &minText);
// Empty as the checks read a field: null, or a text holding "".
bool IsEmptyValue(const QVariant &v);
// Two values as the checks compare them (numbers, money exactly, dates, texts); nullopt when
// they cannot be compared.
std::optional<int> CompareFieldValues(const QVariant &a, const QVariant &b);
