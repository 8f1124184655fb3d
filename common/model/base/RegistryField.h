#pragma once
// Per-user values that belong to the fields of a dataset or the columns of a grid, kept in a
// window's section of the program's settings key.
//
//   <owner>_set_<field>   boolean flag: a grid column is shown (owner: the grid's name), or a
//                         new record inherits the field's last saved value (owner: the
//                         dataset's name)
//   <dataset>_<field>     the remembered value, stored by the field's kind
//   <dataset>_<field>Null whether the remembered value is NULL
//
// Value names are compared without regard to case, like every settings name.

#include "platform/data/Dataset.h"
#include "platform/settings/SettingsKey.h"

#include <QString>
#include <QVariant>

// The flag "<Dataset_name>_set_<field name>". With bRead it returns the stored flag (fvalue
// when there is none); otherwise it stores fvalue and returns false.
bool SetRegistryField(SettingsKey &riName, const QString &szRegSectionName, const QString &Dataset_name, bool bRead,
                      bool fvalue, const Field *fdField);
bool SetRegistryField(SettingsKey &riName, const QString &szRegSectionName, const QString &Dataset_name, bool bRead,
                      bool fvalue, const QString &szFieldName);

// Only while DataSet is being edited or inserted, for every field whose flag (dataset's name,
// default false) is on: with bRead the remembered value, when it is not NULL, is assigned to
// the field (fields that cannot be written are passed over); otherwise the field's current
// value is remembered. Nothing is read or written for fields whose flag is off.
void SetDefaultFields(SettingsKey &riName, const QString &szRegSectionName, Dataset *DataSet, bool bRead);

// The remembered value "<Dataset_name>_<field name>" and its "...Null" flag.
// Writing (bRead false) stores value by the field's kind (text: string; integers: integer;
// Boolean; float and money: a number, money in its exact decimal form; date, time and
// date-time: a date) and the flag whether value is NULL; a NULL value leaves no value behind.
// Reading: with the flag stored and on, value becomes NULL; with it stored and off, value is
// read by the field's kind (default: vDefault in that kind, the current date and time for
// dates); without the flag, value becomes vDefault. Kinds with no stored form (blobs) read
// as vDefault. Returns value.
QVariant RegistryFieldvalue(SettingsKey &riName, const QString &szRegSectionName, const QString &Dataset_name,
                            QVariant &value, bool bRead, const QVariant &vDefault, const Field *field);
