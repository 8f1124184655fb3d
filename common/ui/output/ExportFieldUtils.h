#pragma once
// Field values as the export routines write them, and filling an XML document from a query.

#include "platform/data/Dataset.h"
#include "platform/files/XmlWriter.h"

#include <QObject>
#include <QString>
#include <QVariant>

// The field has a lookup: it names a lookup dataset.
bool FieldHasLookup(const Field *field);
// The lookup result of the current record: the lookup dataset is searched (without regard
// to case, partial key) on the lookup key fields for the values of the field's key fields.
// Invalid, with found false, when no record is found. Raises DatasetError.
QVariant FieldLookupResult(const Field *field, bool *found);

// nullText when the field is NULL, else its text; for a field with a lookup whose Tag
// carries flag 32, the lookup result when a record is found. An error of the search is
// written to the error log and the text obtained so far is returned.
QString GetFieldLookupvaluestring(const Field *field, const QString &nullText);

// A value as an XML file holds it: texts as they are, numbers with a decimal point,
// booleans "true"/"false", dates "yyyy-MM-dd", date-times "yyyy-MM-ddTHH:mm:ss", times
// "HH:mm:ss"; empty for NULL.
QString XmlValueText(const QVariant &value);

// Fills XMLDoc from DataSet: a document element named RootName and, for every record, one
// child per field directly under it, named by the field name made XML-safe and holding the
// field's text with "<" and ">" as "-*" (the quotes written as entities, everything escaped once). Opens the query when
// it is closed (and closes it again), shows the progress window "XML Fájl készül ..." and returns to the record where
// the query stood.
void DataSetToDOMroot(QObject *owner, const QString &RootName, XmlDocument &XMLDoc, Dataset &DataSet);
