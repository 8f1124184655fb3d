/*
 * Turns the lines of a printed list into one record per page and hands the records on as import
 * rows. CreateLstTable has to run first, because DefaultLstFields takes names and labels from the
 * table's fields. ReadLstFieldSettings then overlays the stored positions, and Lstfilefeldolgozasa
 * applies them line by line through fieldText. TLstTableReader walks the same dataset afterwards,
 * moving its current record as it goes.
 */
#include "common/model/output/LstFields.h"

#include "platform/settings/SettingsKey.h"

namespace {

struct LstColumn {
    const char *name;
    int width;
    const char *label;
};

// The label has two uses: it is the display label, and through DefaultLstFields it becomes the
// text searched for in the lines until a setting replaces it.
const LstColumn kColumns[] = {
    {"Ugyfelneve", 20, "Név:"},       {"Targy", 30, "Tárgy:"},           {"TAJ", 20, "TAJ szám:"},
    {"IrSzam", 20, "Irányító szám:"}, {"Telepules", 20, "Lakcím:"},      {"Utca", 20, "Utca"},
    {"Hazszam", 20, "Házszám:"},      {"SzulIdo", 20, "Születési idő:"},
};

// Object name of the table and also the start of every setting name, so changing it detaches the
// settings already stored.
const QString kTable = QStringLiteral("quLst");

// Prefix "Line_" and field "TAJ" give "quLst_Line_TAJ".
QString valueName(const char *prefix, const QString &field)
{
    return kTable + QLatin1Char('_') + QLatin1String(prefix) + field;
}

// The text the settings of one field take from the line; false when none of the cases applies.
bool fieldText(const QString &line, const TLSTField &f, int pageLine, QString &text)
{
    // An empty label counts as not found; indexOf would report it at position 0 of every line.
    const qsizetype p = f.Displayname.isEmpty() ? -1 : line.indexOf(f.Displayname);
    const int start = f.PosStartcolumn;
    const int length = f.PosEndcolumn;
    if (p >= 0) {
        // Label only: everything after the label is taken, spaces included. "TAJ szám: 123" gives
        // " 123".
        if (start == 0 && length == 0) {
            text = line.mid(p + f.Displayname.size());
            return true;
        }
    } else if (!(f.PosLine > 0 && f.PosLine == pageLine)) {
        // Without the label, only the line number can select the line, and PosLine 0 switches that
        // off.
        return false;
    }
    // Columns count from the start of the line even when the label was found; start 5 skips four
    // characters.
    if (start > 0 && length == 0) {
        text = line.mid(start - 1);
        return true;
    }
    // PosEndcolumn is a length here: start 5 and length 3 take characters 5 to 7. A line that is
    // too short gives a shorter or empty text and still counts as read.
    if (start > 0 && length > 0) {
        text = line.mid(start - 1, length);
        return true;
    }
    // A length without a start column, or a matching line number without one, selects nothing.
    return false;
}

} // namespace

void CreateLstTable(Dataset &quLst)
{
    if (quLst.isActive())
        quLst.close();
    quLst.clearFields();
    quLst.setObjectName(kTable);
    for (const LstColumn &c : kColumns)
        quLst.addField(QString::fromLatin1(c.name), FieldKind::String, c.width)
            .setDisplayLabel(QString::fromUtf8(c.label));
    quLst.createDataSet();
}

QList<TLSTField> DefaultLstFields(const Dataset &quLst)
{
    QList<TLSTField> list;
    for (int i = 0; i < quLst.fieldCount(); ++i) {
        TLSTField f;
        f.id = i;
        f.FieldName = quLst.field(i)->fieldName();
        f.Displayname = quLst.field(i)->displayLabel();
        list << f;
    }
    return list;
}

void ReadLstFieldSettings(const SettingsKey &key, const QString &section, QList<TLSTField> &fields, Dataset &quLst)
{
    for (TLSTField &f : fields) {
        Field *field = quLst.findField(f.FieldName);
        // The label shown now is the default, so a field without a stored label keeps it. Missing
        // positions become 0 and a missing check mark becomes true.
        const QString def = field ? field->displayLabel() : f.Displayname;
        f.Displayname = key.readString(section, valueName("Displaylabel_", f.FieldName), def);
        if (field)
            field->setDisplayLabel(f.Displayname);
        f.PosLine = key.readInteger(section, valueName("Line_", f.FieldName), 0);
        f.PosStartcolumn = key.readInteger(section, valueName("Startpos_", f.FieldName), 0);
        f.PosEndcolumn = key.readInteger(section, valueName("Endpos_", f.FieldName), 0);
        f.Checked = key.readBool(section, valueName("Check_", f.FieldName), true);
    }
}

void WriteLstFieldSettings(SettingsKey &key, const QString &section, const QList<TLSTField> &fields)
{
    for (const TLSTField &f : fields) {
        key.writeString(section, valueName("Displaylabel_", f.FieldName), f.Displayname);
        key.writeInteger(section, valueName("Line_", f.FieldName), f.PosLine);
        key.writeInteger(section, valueName("Startpos_", f.FieldName), f.PosStartcolumn);
        key.writeInteger(section, valueName("Endpos_", f.FieldName), f.PosEndcolumn);
        key.writeBool(section, valueName("Check_", f.FieldName), f.Checked);
    }
}

QString LstFieldItemText(const QString &label, const QString &line, const QString &start, const QString &length)
{
    return label + QStringLiteral("-sor-") + line + QStringLiteral("-Kezdő oszlop-") + start + QStringLiteral("-vége-")
        + length;
}

QString LstFieldItemText(const TLSTField &f)
{
    return LstFieldItemText(f.Displayname, QString::number(f.PosLine), QString::number(f.PosStartcolumn),
                            QString::number(f.PosEndcolumn));
}

// A record opens at each marker line and is posted when the next marker or the end of the lines is
// reached. Lines before the first marker are skipped.
void Lstfilefeldolgozasa(const QStringList &lines, const QList<TLSTField> &fields, Dataset &quLst)
{
    if (!quLst.isActive())
        quLst.open();
    quLst.emptyDataSet();
    // With fewer than two lines, or an empty second line, there is no marker and the table stays
    // empty.
    const QString marker = lines.size() > 1 ? lines.at(1) : QString();
    int pageLine = 1;
    bool filling = false;
    quLst.disableControls();
    try {
        for (const QString &line : lines) {
            if (!marker.isEmpty() && line.contains(marker)) {
                if (filling)
                    quLst.post();
                quLst.append();
                filling = true;
                // The marker is the second line of the file, so counting restarts at 2 on every
                // page; the line after it is 3.
                pageLine = 2;
            }
            if (filling) {
                // Every line of the page is tried for every field, so when several lines match,
                // the last one's text stays.
                for (const TLSTField &f : fields) {
                    QString text;
                    if (f.Checked && fieldText(line, f, pageLine, text))
                        quLst.fieldByName(f.FieldName)->setValue(text);
                }
            }
            ++pageLine;
        }
        if (filling)
            quLst.post();
        quLst.first();
    } catch (...) {
        // Drops the half-filled record; pages posted before the failure remain in the table.
        quLst.cancel();
        quLst.enableControls();
        throw;
    }
    quLst.enableControls();
}

QStringList TLstTableReader::columnNames() const
{
    QStringList names;
    for (int i = 0; i < m_ds.fieldCount(); ++i)
        names << m_ds.field(i)->fieldName();
    return names;
}

qint64 TLstTableReader::rowCount()
{
    return m_ds.isActive() ? m_ds.recordCount() : 0;
}

bool TLstTableReader::next(QVariantList &row)
{
    row.clear();
    // The reader keeps its own index and positions the dataset on each call, so rewind only has to
    // reset the index.
    if (!m_ds.isActive() || !m_ds.moveTo(m_row))
        return false;
    ++m_row;
    for (int i = 0; i < m_ds.fieldCount(); ++i) {
        const QVariant v = m_ds.field(i)->value();
        // Empty text is passed on as a null value.
        row << (v.toString().isEmpty() ? QVariant() : v);
    }
    return true;
}

bool TLstTableReader::rewind()
{
    m_row = 0;
    return true;
}
