#pragma once
// The printed list (LST) as an import source: the in-memory table quLst with one record
// per page, the position settings of its fields, their storage in the import window's
// settings section, and the parser that fills the table from the file's lines.

#include "platform/data/Dataset.h"
#include "platform/files/TableReader.h"

#include <QList>
#include <QString>
#include <QStringList>

class SettingsKey;

// Where one field of quLst is found on a page.
struct TLSTField {
    int id = 0; // the field's position in quLst
    QString FieldName;
    QString Displayname; // the label searched in the lines (and the display label)
    int PosLine = 0; // line within a page (the marker line is line 2); 0 none
    int PosStartcolumn = 0; // first character, from 1; 0 none
    int PosEndcolumn = 0; // characters to take; 0 to the end of the line
    bool Checked = true; // only checked fields are read
};

// Declares the fields of quLst (all text) with their default labels and opens it empty.
void CreateLstTable(Dataset &quLst);
// One setting per field of quLst, in field order, with the defaults.
QList<TLSTField> DefaultLstFields(const Dataset &quLst);

// Reads the settings of every field from the section (value names "quLst_" + prefix +
// field name); the label becomes the field's display label too.
void ReadLstFieldSettings(const SettingsKey &key, const QString &section, QList<TLSTField> &fields, Dataset &quLst);
void WriteLstFieldSettings(SettingsKey &key, const QString &section, const QList<TLSTField> &fields);

// "<label>-sor-<line>-Kezdő oszlop-<start>-vége-<length>"
QString LstFieldItemText(const TLSTField &field);
QString LstFieldItemText(const QString &label, const QString &line, const QString &start, const QString &length);

// Empties quLst and fills it from the lines: the file's second line marks every page,
// one record per page, each checked field read by its label or its line and columns.
void Lstfilefeldolgozasa(const QStringList &lines, const QList<TLSTField> &fields, Dataset &quLst);

// quLst read as an import source (its records from the first; its fields as columns).
class TLstTableReader : public TableReader {
public:
    explicit TLstTableReader(Dataset &quLst)
        : m_ds(quLst)
    {
    }
    QStringList columnNames() const override;
    qint64 rowCount() override;
    bool next(QVariantList &row) override;
    bool rewind() override;

private:
    Dataset &m_ds;
    int m_row = 0;
};
